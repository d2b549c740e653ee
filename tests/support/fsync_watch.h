#pragma once
// Every fsync of a test program that uses the watch passes through it, so a test can see
// what reached the disk and when, and make the syncs of files fail as a full or broken
// disk does.
#include <sys/types.h>

#include <string>
#include <vector>

namespace orva::test {

struct SyncRecord {
    ino_t inode;
    bool folder;
    bool alreadyInPlace;  // the synced file was already one of the targets' files
};

struct SyncWatch {
    bool on = false;
    std::vector<std::string> targets;
    std::vector<SyncRecord> records;
    bool failFiles = false;
};

SyncWatch& FsyncWatch();

// The watch on over `targets` for its life; off again at the end of the scope.
class WatchedSyncs {
public:
    explicit WatchedSyncs(std::vector<std::string> targets, bool failFiles = false);
    ~WatchedSyncs();
    WatchedSyncs(const WatchedSyncs&) = delete;
    WatchedSyncs& operator=(const WatchedSyncs&) = delete;
    const std::vector<SyncRecord>& Records() const { return FsyncWatch().records; }
    // True when the file now at `path` was synced before it took its place, and the
    // folder that holds it was synced after that.
    bool ReachedTheDiskBeforeItsPlace(const std::string& path) const;
};

}
