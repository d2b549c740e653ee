#pragma once
// The regular files of one folder as they are now, so that a command that writes several
// files into it can put the folder back when it fails half way: each file is kept by a
// hard link in a hidden folder inside it (no data is copied), so a file the command
// replaced through a temporary file and a rename comes back whole, and every file the
// command made is removed again. (A file rewritten in place shares its link and cannot be
// put back: the writers of a case write through temporary files.)
#include <set>
#include <string>
#include <vector>

#include "platform/paths.h"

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

// The files of one folder that one command replaced, each kept as it was by a hard link taken
// just before (no data is copied), so that a command the user declined half way can put
// back what it had written; a file it made new goes again. A file written since by anyone
// else is left as it is.
class KeptFiles {
public:
    KeptFiles() = default;
    ~KeptFiles();  // drops the links
    KeptFiles(const KeptFiles&) = delete;
    KeptFiles& operator=(const KeptFiles&) = delete;
    KeptFiles(KeptFiles&& other) noexcept;
    KeptFiles& operator=(KeptFiles&& other) noexcept;

    // Before `path` is replaced; false when it cannot be kept (it is then never put back).
    bool Keep(const std::string& path);
    // `path` was just replaced by the command (the last one kept of that path).
    void Replaced(const std::string& path);
    // The files still as the command left them put back, latest first; their paths.
    std::vector<std::string> PutBack();

private:
    struct Kept {
        std::string path;
        std::string link;  // empty: there was no file
        FileStamp written;
    };
    void Drop();

    std::string m_keep;  // the hidden folder of the links, made at the first file kept
    std::vector<Kept> m_files;
};

}

