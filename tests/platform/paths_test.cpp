#include <filesystem>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/path_resolution.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

using namespace orva;

TEST(Paths, SplittingAcceptsBothSeparators)
{
    struct Case {
        const char* path;
        const char* parent;
        const char* name;
        const char* ext;
        const char* stem;
    };
    const Case cases[] = {
        {"C:\\a\\b.geo", "C:\\a", "b.geo", ".geo", "C:\\a\\b"},
        {"/data/river/reach.geo", "/data/river", "reach.geo", ".geo", "/data/river/reach"},
        {"mixed/dir\\case.flw_pmt", "mixed/dir", "case.flw_pmt", ".flw_pmt", "mixed/dir\\case"},
        {"b.geo", "", "b.geo", ".geo", "b"},
        {"dir.v2/noext", "dir.v2", "noext", "", "dir.v2/noext"},
        {"/top", "/", "top", "", "/top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ParentFolder(c.path), c.parent);
        EXPECT_EQ(FileNamePart(c.path), c.name);
        EXPECT_EQ(Extension(c.path), c.ext);
        EXPECT_EQ(WithoutExtension(c.path), c.stem);
    }
    EXPECT_EQ(JoinPath("a/", "b"), "a/b");
    EXPECT_EQ(JoinPath("a", "/abs"), "/abs");
    EXPECT_EQ(NormalizeSeparators(std::string("a\\b\\c")), "a/b/c");
    EXPECT_EQ(ResolveAgainst("/p/case", "series.dhg"), "/p/case/series.dhg");
    EXPECT_EQ(ResolveAgainst("/p/case", "sub\\series.dhg"), "/p/case/sub/series.dhg");
    EXPECT_EQ(ResolveAgainst("/p/case", "D:\\old\\series.dhg"), "/p/case/series.dhg");
}

TEST(Paths, AFileOfAMovedFolderIsFoundAtTheSamePlaceInIt)
{
    test::TempFolder folder;
    folder.WriteFile("river.geo", "");
    folder.WriteFile("river_Case-2/river.geo", "");
    folder.WriteFile("river_Case-2/LocalMesh_1/local.geo", "");
    const std::string base = folder.Path();
    const struct {
        const char* stored;
        std::string found;
    } rows[] = {
        {"/old/place/river_Case-2/river.geo", base + "/river_Case-2/river.geo"},
        {"/old/river_all/place/river_Case-2/river.geo", base + "/river_Case-2/river.geo"},
        {"D:\\old\\river_Case-2\\river.geo", base + "/river_Case-2/river.geo"},
        {"/old/place/river_Case-2/LocalMesh_1/local.geo", base + "/river_Case-2/LocalMesh_1/local.geo"},
        {"/old/place/river.geo", base + "/river.geo"},
        {"river_Case-2/river.geo", base + "/river_Case-2/river.geo"},
        // A case that is gone is not replaced by the project's namesake.
        {"/old/place/river_Case-3/river.geo", "/old/place/river_Case-3/river.geo"},
        {"/old/place/gone.geo", "/old/place/gone.geo"},  // nowhere: the stored path, for the message
        {"gone.geo", base + "/gone.geo"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ResolveMoved(base, row.stored, "river_"), row.found) << row.stored;
    // A file that is where it says stays there, even with a namesake in the base folder.
    const std::string elsewhere = folder.WriteFile("other/river.geo", "");
    EXPECT_EQ(ResolveMoved(base, elsewhere, "river_"), elsewhere);
}

TEST(Paths, AbsolutePathTakesARelativeNameInTheCurrentFolder)
{
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(AbsolutePath("p3d/tank.geo"), here + "/p3d/tank.geo");
    EXPECT_EQ(AbsolutePath("./p3d/../p3d\\tank.geo"), here + "/p3d/tank.geo");
    EXPECT_EQ(AbsolutePath("/a/b/../c.geo"), "/a/c.geo");
    EXPECT_EQ(AbsolutePath(""), "");
}

TEST(Paths, ListFolderMatchesLiteralTextCaseInsensitively)
{
    test::TempFolder folder;
    folder.WriteFile("river[1]*.geo", "");
    folder.WriteFile("river1x.geo", "");
    folder.WriteFile("RIVER[1]*_Run-2.FLW", "");
    folder.WriteFile("other.geo", "");
    MakeDirectories(folder / "river[1]*_Case-1");

    // The project name's glob characters are plain text: only its own files match.
    auto geo = ListFolder(folder.Path(), "river[1]*", ".geo", ListKind::Files);
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_EQ(geo[0], "river[1]*.geo");
    auto flw = ListFolder(folder.Path(), "river[1]*_Run-", ".flw");
    ASSERT_EQ(flw.size(), 1u);
    auto dirs = ListFolder(folder.Path(), "river[1]*_Case-", "", ListKind::Folders);
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_TRUE(ListFolder(folder / "missing").empty());
}

TEST(Paths, WildcardMatch)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.flw", "a.FLW", true},     {"*.flw", "a.flw_pmt", false}, {"a?c", "abc", true},
        {"a?c", "ac", false},         {"*", "", true},               {"**x", "yyx", true},
        {"case*_Run-*.sdm", "case_Run-12.sdm", true}, {"", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Paths, FileQueries)
{
    test::TempFolder folder;
    std::string f = folder.WriteFile("x.txt", "12345");
    EXPECT_TRUE(IsRegularFile(f));
    EXPECT_FALSE(IsDirectory(f));
    EXPECT_FALSE(IsExecutableFile(f));
    EXPECT_EQ(FileSize(f), 5);
    EXPECT_EQ(FileSize(folder / "none"), -1);
    EXPECT_TRUE(CopyFileTo(f, folder / "y.txt", false));
    EXPECT_FALSE(CopyFileTo(f, folder / "y.txt", false));  // never overwrites silently
    EXPECT_FALSE(RemoveFile(folder.Path()));              // only regular files
    EXPECT_TRUE(RemoveFile(folder / "y.txt"));
}

// A copy over a file (the run copies of a case's inputs, a mesh's backup) replaces it whole:
// a link that kept the old file (the case folder's snapshot) keeps the old content, and a
// copy the disk cannot take leaves the old file as it was.
TEST(Paths, ACopyOverAFileReplacesItAndNeverRewritesItInPlace)
{
    test::TempFolder folder;
    const std::string source = folder.WriteFile("model.sh", "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(chmod(source.c_str(), 0755), 0);
    const std::string target = folder.WriteFile("copy.sh", "old");
    ASSERT_EQ(link(target.c_str(), (folder / "kept").c_str()), 0);
    ASSERT_TRUE(CopyFileTo(source, target, true));
    EXPECT_EQ(folder.ReadFile("copy.sh"), "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(folder.ReadFile("kept"), "old");
    EXPECT_TRUE(IsExecutableFile(target));  // the source's permissions, as a plain copy gives
    // Into a new file too.
    ASSERT_TRUE(CopyFileTo(source, folder / "new.sh", true));
    EXPECT_TRUE(IsExecutableFile(folder / "new.sh"));

    const std::string larger = folder.WriteFile("larger", std::string(64, 'x'));
    {
        test::FileSizeLimit full(8);
        EXPECT_FALSE(CopyFileTo(larger, target, true));
    }
    EXPECT_EQ(folder.ReadFile("copy.sh"), "#!/bin/sh\nexit 0\n");
    EXPECT_FALSE(CopyFileTo(folder / "none", target, true));
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFileTo(folder / "pipe", target, true));  // not opened for a read that never ends
    EXPECT_EQ(folder.ReadFile("copy.sh"), "#!/bin/sh\nexit 0\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// The stamp a window compares to tell another program's write from its own.
TEST(FileStamp, ASameSizeRewriteByRenameIsSeenWithItsTimeSetBack)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("case.nsg", "strings of one window\n");
    const orva::FileStamp before = orva::StampOfFile(path);
    ASSERT_EQ(before.size, 22);
    struct stat old {};
    ASSERT_EQ(::stat(path.c_str(), &old), 0);

    // The other window's rewrite: the same size, through a temporary file renamed over it,
    // given back the old file's time (a coarse clock's same tick).
    const std::string temp = folder.WriteFile("case.nsg.tmp", "strings of two windows");
    std::filesystem::rename(temp, path);
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const orva::FileStamp after = orva::StampOfFile(path);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modifiedNs, before.modifiedNs);
    EXPECT_FALSE(after == before) << "the rename made another file";

    // What a reader opened is stamped as the file it read.
    orva::RegularFile opened(path);
    ASSERT_TRUE(opened.IsOpen());
    EXPECT_TRUE(orva::StampOfDescriptor(opened.Descriptor()) == after);
    EXPECT_EQ(orva::StampOfFile(folder / "missing").size, -1);
}
