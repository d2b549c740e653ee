#pragma once
// What this window last saw of the case files it writes from what it holds (node strings
// and the inputs compiled from them, structures, point discharges, the mesh): each file's
// size and time at its last read or write here. A second window on the same case may have
// written one since; a command that would replace it asks first (CFFOrva2d_eem::
// CheckCaseFiles).
#include <map>
#include <string>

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
