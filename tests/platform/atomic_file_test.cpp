#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "tests/support/temp_folder.h"

using namespace orva;

namespace {

// Every fsync of this program passes here, so a test can see what reached the disk and
// when, and make one of them fail as a full or broken disk does.
struct SyncRecord {
    ino_t inode;
    bool folder;
    bool alreadyInPlace;  // the synced file was already the target's file
};

struct SyncWatch {
    bool on = false;
    std::string target;
    std::vector<SyncRecord> records;
    bool failFiles = false;
};

SyncWatch& Watch()
{
    static SyncWatch watch;
    return watch;
}

}

extern "C" int fsync(int fd)
{
    SyncWatch& w = Watch();
    if (w.on) {
        struct stat synced {}, target {};
        fstat(fd, &synced);
        const bool inPlace = stat(w.target.c_str(), &target) == 0 && target.st_ino == synced.st_ino;
        w.records.push_back({synced.st_ino, S_ISDIR(synced.st_mode), inPlace});
        if (w.failFiles && !S_ISDIR(synced.st_mode)) {
            errno = EIO;
            return -1;
        }
    }
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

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
    if (geteuid() != 0) {
        chmod(folder.Path().c_str(), 0500);
        EXPECT_FALSE(WriteFileAtomically(path, "lost", &error));
        chmod(folder.Path().c_str(), 0700);
        EXPECT_EQ(folder.ReadFile("keep.txt"), "precious");
    }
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
    SyncWatch& watch = Watch();
    watch = {true, path, {}, false};
    const bool saved = WriteFileAtomically(path, "new mesh");
    watch.on = false;
    ASSERT_TRUE(saved);
    struct stat file {}, dir {};
    ASSERT_EQ(stat(path.c_str(), &file), 0);
    ASSERT_EQ(stat(folder.Path().c_str(), &dir), 0);
    // The file's data first, while the old file is still in place; then the folder that
    // holds the rename.
    ASSERT_EQ(watch.records.size(), 2u);
    EXPECT_EQ(watch.records[0].inode, file.st_ino);
    EXPECT_FALSE(watch.records[0].folder);
    EXPECT_FALSE(watch.records[0].alreadyInPlace);
    EXPECT_EQ(watch.records[1].inode, dir.st_ino);
    EXPECT_TRUE(watch.records[1].folder);

    // A disk that cannot take the data: the save fails and the old file stays.
    watch = {true, path, {}, true};
    std::string error, reason;
    const bool failed = !WriteFileAtomically(path, "lost mesh", &error, &reason);
    watch.on = false;
    EXPECT_TRUE(failed);
    EXPECT_EQ(reason, "Input/output error");
    EXPECT_EQ(error, "cannot write " + path + ": Input/output error");
    EXPECT_EQ(folder.ReadFile("case.geo"), "new mesh");
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
}
