/*
 * Runs the modal file and folder dialogs and prepares what goes into them and comes out. Choose
 * turns the request into style bits, a starting name, a folder and a wx filter, shows the dialog,
 * then completes saved names with the default extension. The default folder and stem come from
 * callbacks asked at each call, so they follow the program's current state; an unset callback
 * counts as an empty string. Both choosers write their result only after OK.
 */
#include "platform/wx/wx_file_chooser.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/tokenzr.h>

#include "platform/wx/wx_dialog_owner.h"

namespace orva {

wxString WxFileFilter(const std::wstring& filter)
{
    // The '\0' turns off wxSplit's escape character, by default a backslash, so that one in the
    // filter stays an ordinary character.
    wxArrayString parts = wxSplit(wxString(filter), '|', '\0');
    // The closing "||" leaves empty parts at the end. "Video|*.a; *.b|All|*.*||" is cut to four
    // parts and comes out as "Video|*.a;*.b|All|*".
    while (!parts.empty() && parts.back().empty())
        parts.pop_back();
    wxString out;
    // Pairs of description and patterns; a description without patterns is dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        wxArrayString patterns = wxSplit(parts[i + 1], ';', '\0');
        for (auto& pattern : patterns) {
            pattern.Trim().Trim(false);
            if (pattern == "*.*")
                pattern = "*";
        }
        if (!out.empty())
            out += "|";
        out += parts[i] + "|" + wxJoin(patterns, ';', '\0');
    }
    return out.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : out;
}

std::wstring WithDefaultExtension(const std::wstring& path, const std::wstring& extension)
{
    if (extension.empty())
        return path;
    const auto slash = path.find_last_of(L"/\\");
    const auto dot = path.find_last_of(L'.');
    // Only a dot after the last separator starts an extension: with "avi", "/a.b/film" becomes
    // "/a.b/film.avi", while "film.mp4" stays.
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
        return path;
    return path + L"." + extension;
}

std::wstring ChooserStartFolder(const std::wstring& requested, const std::wstring& fallback)
{
    if (!requested.empty())
        return requested;
    // Only the fallback is checked for existence; a requested folder is passed on as it is.
    return !fallback.empty() && wxDirExists(wxString(fallback)) ? fallback : std::wstring();
}

std::wstring ChooserInitialName(bool save, const std::wstring& requested, const std::wstring& stem)
{
    if (!save || requested.size() < 2 || requested.compare(0, 2, L"*.") != 0)
        return requested;
    // Dropping just the "*" keeps the dot: "*.avi" with the stem "Flood" gives "Flood.avi".
    return stem.empty() ? std::wstring() : stem + requested.substr(1);
}

wxWindow* WxFileChooser::Owner() const
{
    return DialogOwner(m_owner);
}

std::wstring WxFileChooser::StartFolder(const std::wstring& requested) const
{
    return ChooserStartFolder(requested, m_defaultFolder ? m_defaultFolder() : std::wstring());
}

bool WxFileChooser::Choose(const FileChooserRequest& request, std::vector<std::wstring>& paths)
{
    long style = request.save ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (request.save && request.overwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    if (!request.save && request.allowMultiple)
        style |= wxFD_MULTIPLE;
    wxString caption = request.caption.empty() ? wxString(request.save ? _("Save As") : _("Open"))
                                               : wxString(request.caption);
    const std::wstring name =
        ChooserInitialName(request.save, request.initialName, m_defaultStem ? m_defaultStem() : std::wstring());
    wxFileDialog dialog(Owner(), caption, wxString(StartFolder(request.initialFolder)), wxString(name),
                        WxFileFilter(request.filter), style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    paths.clear();
    // GetPath serves single selection only, so a dialog with wxFD_MULTIPLE is read through
    // GetPaths.
    wxArrayString chosen;
    if (style & wxFD_MULTIPLE)
        dialog.GetPaths(chosen);
    else
        chosen.push_back(dialog.GetPath());
    for (const auto& path : chosen) {
        std::wstring text = path.ToStdWstring();
        paths.push_back(request.save ? WithDefaultExtension(text, request.defaultExtension) : text);
    }
    return !paths.empty();
}

bool WxFileChooser::ChooseFolder(const std::wstring& caption, const std::wstring& initialFolder, std::wstring& folder)
{
    wxDirDialog dialog(Owner(), wxString(caption), wxString(StartFolder(initialFolder)),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    folder = dialog.GetPath().ToStdWstring();
    return true;
}

}
