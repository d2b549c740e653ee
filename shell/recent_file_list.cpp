/*
 * Keeps the recent files in a wxFileHistory and mirrors them to the settings store. Load fills the
 * history from the store, Add and Remove change it and save at once, and ShowIn ties it to one
 * menu at a time.
 */
#include "shell/recent_file_list.h"

#include <wx/menu.h>

#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/settings.h"

CRecentFileList::CRecentFileList() : m_history(kSize, kFirstCommand)
{
}

std::string CRecentFileList::Key(int index)
{
    // Appended, not joined with +: GCC 12 takes the join for an overflow (its bug 109299).
    return std::string(orva::SettingsStore::kProfileSection)
        .append("/Recent File List/File")
        .append(std::to_string(index + 1));
}

void CRecentFileList::Load()
{
    while (m_history.GetCount() > 0)
        m_history.RemoveFileFromHistory(0);
    // Added oldest first, so File1 ends up at the top.
    for (int index = kSize - 1; index >= 0; --index) {
        // Empty entries are skipped, so gaps close: if only File1 and File3 are stored, they
        // become indexes 0 and 1.
        const std::string path = orva::Settings().GetString(Key(index));
        if (!path.empty())
            m_history.AddFileToHistory(wxString::FromUTF8(path));
    }
}

void CRecentFileList::Save() const
{
    for (int index = 0; index < kSize; ++index) {
        // Keys past the end are removed, or a shortened list would bring back old paths at the
        // next Load.
        if (index < static_cast<int>(m_history.GetCount()))
            orva::Settings().SetString(Key(index), m_history.GetHistoryFile(index).utf8_string());
        else
            orva::Settings().Remove(Key(index));
    }
    if (std::string reason; !orva::Settings().Save(&reason))
        orva::ShowMessage(orva::WriteFailureText(L"The list of recent files cannot be saved.",
                                                 orva::Widen(orva::Settings().FilePath()), reason),
                          L"ORVA_GUI", orva::MessageIcon::Warning);
}

void CRecentFileList::ShowIn(wxMenu* menu)
{
    // Each pass drops the first menu, so the loop ends when none is left.
    while (wxList::compatibility_iterator first = m_history.GetMenus().GetFirst())
        m_history.RemoveMenu(static_cast<wxMenu*>(first->GetData()));
    if (!menu)
        return;
    // UseMenu only registers the menu for later changes; AddFilesToMenu puts in the entries
    // already held.
    m_history.UseMenu(menu);
    m_history.AddFilesToMenu(menu);
}

void CRecentFileList::Add(const std::wstring& path)
{
    // A path already in the history moves to the top; a fifth path pushes out the last.
    m_history.AddFileToHistory(wxString(path));
    Save();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < Count()) {
        m_history.RemoveFileFromHistory(index);
        Save();
    }
}

std::wstring CRecentFileList::Path(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_history.GetCount()))
        return {};
    return m_history.GetHistoryFile(index).ToStdWstring();
}
