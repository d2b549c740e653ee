/*
 * Puts its own fsync in front of the system's for the whole test program and notes the calls made
 * while a watch is on. A WatchedSyncs object fills the one shared SyncWatch, fsync adds records to
 * it, and the records are then checked by inode and order.
 */
#include "tests/support/fsync_watch.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/paths.h"

namespace orva::test {

SyncWatch& FsyncWatch()
{
    static SyncWatch watch;
    return watch;
}

WatchedSyncs::WatchedSyncs(std::vector<std::string> targets, bool failFiles)
{
    // Replacing the whole struct also drops the records of an earlier watch.
    FsyncWatch() = {true, std::move(targets), {}, failFiles};
}

WatchedSyncs::~WatchedSyncs()
{
    FsyncWatch().on = false;
}

// A rename keeps the inode, so a sync made under a temporary name is still found for the file now
// at the path. Records of file then folder give true; folder then file gives false.
bool WatchedSyncs::ReachedTheDiskBeforeItsPlace(const std::string& path) const
{
    struct stat file {}, dir {};
    std::string folder = ParentFolder(path);
    if (stat(path.c_str(), &file) != 0 || stat(folder.empty() ? "." : folder.c_str(), &dir) != 0)
        return false;
    const std::vector<SyncRecord>& records = Records();
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (records[k].folder || records[k].inode != file.st_ino || records[k].alreadyInPlace)
            continue;
        for (std::size_t after = k + 1; after < records.size(); ++after)
            if (records[after].folder && records[after].inode == dir.st_ino)
                return true;
    }
    return false;
}

}

extern "C" int fsync(int fd)
{
    orva::test::SyncWatch& w = orva::test::FsyncWatch();
    if (w.on) {
        struct stat synced {};
        fstat(fd, &synced);
        bool inPlace = false;
        for (const std::string& target : w.targets) {
            struct stat placed {};
            inPlace = inPlace || (stat(target.c_str(), &placed) == 0 && placed.st_ino == synced.st_ino);
        }
        w.records.push_back({synced.st_ino, S_ISDIR(synced.st_mode), inPlace});
        // Comes after the record is written, so a refused sync is listed too; folder syncs still
        // go through.
        if (w.failFiles && !S_ISDIR(synced.st_mode)) {
            errno = EIO;
            return -1;
        }
    }
    using Sync = int (*)(int);
    // RTLD_NEXT finds the fsync behind this one; calling it by name would come back here.
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
