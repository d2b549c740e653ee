#pragma once
// What this window last saw of the loaded case's files: each file's stamp (size, time,
// inode) at its last read or write here, a file it looked for and did not find included,
// and which file is the mesh the window holds. A second window on the same case may have
// written one since; a write that would replace it asks first (CCaseFileGuard). Reads come
// from any thread, so every member locks.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/folder_snapshot.h"
#include "platform/paths.h"

class CCaseFileStamps {
public:
    CCaseFileStamps() = default;
    CCaseFileStamps(const CCaseFileStamps& other);
    CCaseFileStamps& operator=(const CCaseFileStamps& other);

    // One key for a path however it was put together ("a//b", "a/./b").
    static std::string Key(const std::wstring& path);
    static std::string Key(const std::string& path);

    // The case whose mesh file is `meshKey`: its folder's files are the ones kept.
    void Watch(const std::string& meshKey);
    std::string MeshKey() const;
    // A file directly in the watched folder (a hidden file of the program's own is none).
    bool InCase(const std::string& key) const;
    bool IsCaseFolder(const std::string& folderKey) const;

    // The file as it now is (a missing file included), just read or written here.
    void Seen(const std::wstring& path);
    void Seen(const std::string& key) { Seen(key, orva::StampOfFile(key)); }
    void Seen(const std::string& key, const orva::FileStamp& stamp);
    // The stamp kept of a file; false when it was never seen here.
    bool Kept(const std::string& key, orva::FileStamp& stamp) const;
    // The file was seen here and is there now, but not as it was seen. A file never seen
    // here, or gone, holds nothing of anyone's that a write would lose.
    bool ChangedOutside(const std::wstring& path) const { return ChangedOutside(Key(path)); }
    bool ChangedOutside(const std::string& key) const;
    // Every file of the case that is changed outside now.
    std::vector<std::string> AllChangedOutside() const;
    // Another case, project or nothing takes the case's place.
    void Forget();

private:
    mutable std::mutex m_lock;
    std::string m_meshKey;
    std::string m_folder;  // of m_meshKey, with its trailing separator
    std::map<std::string, orva::FileStamp> m_seen;
};

// A case folder's files and this window's stamps of them, as they are now: a command that
// writes several files and is refused or fails half way puts both back, so that a file it
// wrote and took back is not taken for another program's at the next write.
class CaseFolderRestorePoint {
public:
    CaseFolderRestorePoint(CCaseFileStamps& stamps, const std::string& folder)
        : m_stamps(stamps), m_seen(stamps), m_folder(folder)
    {
    }
    void Restore()
    {
        m_folder.Restore();
        m_stamps = m_seen;
    }

private:
    CCaseFileStamps& m_stamps;
    CCaseFileStamps m_seen;
    orva::FolderSnapshot m_folder;
};
