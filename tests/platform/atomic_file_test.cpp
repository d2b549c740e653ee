#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "tests/support/atomic_saves.h"
#include "tests/support/fsync_watch.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

using namespace orva;

TEST(AtomicFileWriter, ReplacesOnlyOnCommit)
{
    test::TempFolder folder;
    std::string path = folder.WriteFile("case.flw_pmt", "old");
    {
        AtomicFileWriter w(path);
        ASSERT_TRUE(w.IsOpen());
        EXPECT_TRUE(w.Write("new content"));
        EXPECT_EQ(folder.ReadFile("case.flw_pmt"), "old");  // not yet
        EXPECT_TRUE(w.Commit());
    }
    EXPECT_EQ(folder.ReadFile("case.flw_pmt"), "new content");
    {
        AtomicFileWriter w(path);
        w.Write("abandoned");
    }  // destroyed without commit
    EXPECT_EQ(folder.ReadFile("case.flw_pmt"), "new content");
    // No temporary files are left behind either way.
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
}

TEST(AtomicFileWriter, FailureIsReportedAndOldFileKept)
{
    test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "no_such_folder/x.txt", "x", &error));
    EXPECT_FALSE(error.empty());

    std::string path = folder.WriteFile("keep.txt", "precious");
    {
        test::UnwritableFolder readOnly(folder.Path());
        ASSERT_TRUE(readOnly.Holds());
        std::string reason;
        EXPECT_FALSE(WriteFileAtomically(path, "lost", &error, &reason));
        EXPECT_EQ(reason, "Permission denied");
    }
    EXPECT_EQ(folder.ReadFile("keep.txt"), "precious");
    AtomicFileWriter never;
    EXPECT_FALSE(never.Commit());
}

TEST(AtomicFileWriter, KeepsPermissionsOfTheReplacedFile)
{
    test::TempFolder folder;
    std::string path = folder.WriteFile("script.sh", "#!/bin/sh\n");
    chmod(path.c_str(), 0750);
    ASSERT_TRUE(WriteFileAtomically(path, "#!/bin/sh\necho\n"));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
}

TEST(AtomicFileWriter, AFailureGivesTheSystemsReasonApartFromTheText)
{
    test::TempFolder folder;
    // A folder where the file should go: the replacement fails, the folder stays.
    const std::string taken = folder / "taken.geo";
    ASSERT_TRUE(MakeDirectories(taken));
    std::string error, reason;
    EXPECT_FALSE(WriteFileAtomically(taken, "mesh", &error, &reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_EQ(error, "cannot replace " + taken + ": Is a directory");
    EXPECT_TRUE(IsDirectory(taken));
    // A folder that does not exist: the reason of the temporary file's creation, and the
    // text never names the hidden temporary file.
    const std::string missing = folder / "missing/a.geo";
    AtomicFileWriter w(missing);
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ(w.Reason(), "No such file or directory");
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
}

TEST(AtomicFileWriter, TheNewContentReachesTheDiskBeforeItReplacesTheOldFile)
{
    test::TempFolder folder;
    const std::string path = folder.WriteFile("case.geo", "old mesh");
    {
        test::WatchedSyncs watch({path});
        ASSERT_TRUE(WriteFileAtomically(path, "new mesh"));
        // The file's data first, while the old file is still in place; then the folder that
        // holds the rename.
        EXPECT_EQ(watch.Records().size(), 2u);
        EXPECT_TRUE(watch.ReachedTheDiskBeforeItsPlace(path));
    }
    {
        // A disk that cannot take the data: the save fails and the old file stays.
        test::WatchedSyncs watch({path}, true);
        std::string error, reason;
        EXPECT_FALSE(WriteFileAtomically(path, "lost mesh", &error, &reason));
        EXPECT_EQ(reason, "Input/output error");
        EXPECT_EQ(error, "cannot write " + path + ": Input/output error");
    }
    EXPECT_EQ(folder.ReadFile("case.geo"), "new mesh");
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
}

TEST(AtomicFileWriter, AFileALibraryWroteReachesTheDiskBeforeItsRename)
{
    test::TempFolder folder;
    const std::string target = folder.WriteFile("layer.shp", "old layer");
    const std::string temp = folder.WriteFile(".layer.shp.tmp1", "new layer");
    {
        test::WatchedSyncs watch({target}, true);
        std::string reason;
        EXPECT_FALSE(SyncToDisk(temp, &reason));
        EXPECT_EQ(reason, "Input/output error");
    }
    {
        test::WatchedSyncs watch({target});
        ASSERT_TRUE(SyncToDisk(temp));
        ASSERT_TRUE(RenameDurably(temp, target));
        EXPECT_TRUE(watch.ReachedTheDiskBeforeItsPlace(target));
    }
    EXPECT_EQ(folder.ReadFile("layer.shp"), "new layer");
    std::string reason;
    EXPECT_FALSE(RenameDurably(folder / "gone", folder / "other", &reason));
    EXPECT_EQ(reason, "No such file or directory");
}

TEST(AtomicFileWriter, ALargeFileWrittenInPiecesReplacesTheOldOneWholeOnlyAtItsCommit)
{
    // Pieces of many sizes past several of the steps in which a large file is handed to the
    // disk while it is still written, over an old file large enough to leave the file cache
    // first: the old content stays readable until the commit, the new one arrives whole.
    test::TempFolder folder;
    const std::string old(std::size_t(40) << 20, 'o');
    const std::string path = folder.WriteFile("big.geo", old);
    std::string expected;
    {
        test::WatchedSyncs watch({path});
        AtomicFileWriter writer(path);
        for (int k = 0; expected.size() < (std::size_t(90) << 20); ++k) {
            const std::string piece(1 + static_cast<std::size_t>(k) * 7919 % (std::size_t(3) << 20),
                                    static_cast<char>('a' + k % 26));
            ASSERT_TRUE(writer.Write(piece)) << k;
            expected += piece;
        }
        EXPECT_TRUE(folder.ReadFile("big.geo") == old) << "the old file changed before the commit";
        ASSERT_TRUE(writer.Commit());
        EXPECT_TRUE(watch.ReachedTheDiskBeforeItsPlace(path));
    }
    const std::string written = folder.ReadFile("big.geo");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
}

// A copy reports each block it has copied (a large file's copy steps a progress bar), and
// copies every byte whatever the size against the block.
TEST(AtomicFileWriter, ACopyReportsEachBlockItCopied)
{
    const std::size_t block = orva::kCopyBlockBytes;
    const struct {
        std::size_t size;
        int blocks;
    } cases[] = {{0, 0}, {1, 1}, {block, 1}, {block + 1, 2}, {3 * block, 3}};
    orva::test::TempFolder folder;
    for (const auto& c : cases) {
        std::string content(c.size, 'x');
        for (std::size_t k = 0; k < content.size(); k += 4093)
            content[k] = static_cast<char>('a' + k % 26);
        const std::string from = folder.WriteFile("from", content);
        int blocks = 0;
        ASSERT_TRUE(orva::CopyFileAtomically(from, folder / "to", nullptr, [&] { ++blocks; })) << c.size;
        EXPECT_EQ(blocks, c.blocks) << c.size;
        EXPECT_EQ(folder.ReadFile("to"), content) << c.size;
    }
}

// A save over a symbolic link keeps the link and replaces the file it leads to, whole, by
// every route of a save; a link that leads nowhere or into a loop is refused with its reason,
// and nothing is left beside the link or its target.
TEST(AtomicFileWriter, ASaveOverALinkReplacesItsTargetAndKeepsTheLink)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        const char* link;       // where the link at "case/case.geo" leads
        const char* reason;     // of the refusal; empty when the save goes through
    } cases[] = {
        {"a link into another folder", "../data/mesh.geo", ""},
        {"a chain of links", "chain.geo", ""},
        {"a link that leads nowhere", "../data/gone.geo", "No such file or directory"},
        {"a link into itself", "case.geo", "Too many levels of symbolic links"},
    };
    for (const test::AtomicSave& save : test::AtomicSaves())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(save.name) + ", " + c.what);
            test::TempFolder folder;
            folder.WriteFile("data/mesh.geo", "old mesh");
            ASSERT_TRUE(MakeDirectories(folder / "case"));
            fs::create_symlink("../data/mesh.geo", folder / "case/chain.geo");
            const std::string link = folder / "case/case.geo";
            fs::create_symlink(c.link, link);

            EXPECT_EQ(save.save(link, "new mesh"), c.reason);
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_EQ(fs::read_symlink(link), c.link);
            EXPECT_EQ(folder.ReadFile("data/mesh.geo"), *c.reason ? "old mesh" : "new mesh");
            EXPECT_EQ(ListFolder(folder / "data").size(), 1u) << "nothing beside the target";
            EXPECT_EQ(ListFolder(folder / "case").size(), 2u) << "nothing beside the link";
        }
}
