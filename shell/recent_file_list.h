#pragma once
// The recent-file list of the File menu: four entries, kept in the settings store under
// the profile section as "Recent File List/File1" to "File4".
#include <memory>
#include <string>

#include <wx/filehistory.h>

class CRecentFileList {
public:
    static constexpr int kSize = 4;
    static constexpr int kFirstCommand = 57616;  // the entries' command ids follow

    CRecentFileList();
    void Load();
    void Save() const;
    void Add(const std::wstring& path);
    void Remove(int index);
    int Count() const { return static_cast<int>(m_history.GetCount()); }
    std::wstring Path(int index) const;
    static std::string Key(int index);  // index 0 -> ".../File1"
    // The entries show in `menu` (the File menu's "Recent Files"), and in no menu when null:
    // the menu of a frame that is gone is forgotten.
    void ShowIn(wxMenu* menu);

    wxFileHistory& History() { return m_history; }

private:
    wxFileHistory m_history;
};
