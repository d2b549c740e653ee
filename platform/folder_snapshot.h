#pragma once
// The regular files of one folder as they are now, so that a command that writes several
// files into it can put the folder back when it fails half way: each file is kept by a
// hard link in a hidden folder inside it (no data is copied), so a file the command
// replaced through a temporary file and a rename comes back whole, and every file the
// command made is removed again. (A file rewritten in place shares its link and cannot be
// put back: the writers of a case write through temporary files.)
#include <set>
#include <string>

namespace orva {

class FolderSnapshot {
public:
    explicit FolderSnapshot(const std::string& folder);
    // Drops the links; the folder stays as it is now.
    ~FolderSnapshot();
    FolderSnapshot(const FolderSnapshot&) = delete;
    FolderSnapshot& operator=(const FolderSnapshot&) = delete;

    // The folder's regular files as they were when the snapshot was taken: those made
    // since are removed, those replaced or removed since are put back. A folder that
    // could take no links (read-only) can have had no file replaced; its new files go.
    void Restore();

private:
    std::string m_folder;
    std::string m_keep;  // the hidden folder of the links; empty when none could be made
    std::set<std::string> m_names;
};

}
