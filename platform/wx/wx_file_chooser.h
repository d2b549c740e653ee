#pragma once
// File and folder choosers through wxFileDialog and wxDirDialog.
#include <wx/string.h>
#include <wx/window.h>
#include <wx/weakref.h>

#include "platform/seams.h"

namespace orva {

// The framework's filter "desc|*.a;*.b|desc|*.*||" as wx wants it: no closing "||",
// and "*.*" (which on GTK matches only names with a dot) as "*". Empty: every file.
wxString WxFileFilter(const std::wstring& filter);
// The chosen name with ".ext" added when it has no extension of its own, as the
// framework's save dialog does.
std::wstring WithDefaultExtension(const std::wstring& path, const std::wstring& extension);

class WxFileChooser : public IFileChooser {
public:
    bool Choose(const FileChooserRequest& request, std::vector<std::wstring>& paths) override;
    bool ChooseFolder(const std::wstring& caption, const std::wstring& initialFolder, std::wstring& folder) override;
    void SetOwner(wxWindow* owner) { m_owner = owner; }

private:
    wxWindow* Owner() const;
    wxWeakRef<wxWindow> m_owner;
};

}
