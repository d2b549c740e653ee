#pragma once
// What this window last saw of the case files it writes from what it holds (node strings
// and the inputs compiled from them, structures, point discharges, the mesh): each file's
// size and time at its last read or write here. A second window on the same case may have
// written one since; a command that would replace it asks first (CFFOrva2d_eem::
// CheckCaseFiles).
#include <map>
#include <string>

#include "platform/folder_snapshot.h"
#include "platform/paths.h"

class CCaseFileStamps {
public:
    // The file as it now is (a missing file included), just read or written here.
    void Seen(const std::wstring& path);
    // The file was seen here and is there now, but not as it was seen. A file never seen
    // here, or gone, holds nothing of anyone's that a write would lose.
    bool ChangedOutside(const std::wstring& path) const;
    // Another case, project or nothing takes the case's place.
    void Forget() { m_seen.clear(); }

private:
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
