#pragma once
// File and folder choosers through wxFileDialog and wxDirDialog.
#include <functional>
#include <string>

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

// The folder a chooser opens in: the one asked for, else `fallback` when it is a folder
// that exists, else none (the toolkit's choice).
std::wstring ChooserStartFolder(const std::wstring& requested, const std::wstring& fallback);

// The name a chooser starts with. A save dialog asked for a pattern ("*.avi") starts with
// a real name, `stem` and the pattern's extension, or with none without a stem, so that no
// pattern has to be deleted first; other names stay as asked.
std::wstring ChooserInitialName(bool save, const std::wstring& requested, const std::wstring& stem);

class WxFileChooser : public IFileChooser {
public:
    bool Choose(const FileChooserRequest& request, std::vector<std::wstring>& paths) override;
    bool ChooseFolder(const std::wstring& caption, const std::wstring& initialFolder, std::wstring& folder) override;
    void SetOwner(wxWindow* owner) { m_owner = owner; }
    // Where a chooser that names no folder opens (the open project's folder), rather than
    // the folder the program was started from.
    void SetDefaultFolder(std::function<std::wstring()> folder) { m_defaultFolder = std::move(folder); }
    // The stem a save dialog's pattern name gives way to (the open project's).
    void SetDefaultStem(std::function<std::wstring()> stem) { m_defaultStem = std::move(stem); }

private:
    wxWindow* Owner() const;
    std::wstring StartFolder(const std::wstring& requested) const;
    wxWeakRef<wxWindow> m_owner;
    std::function<std::wstring()> m_defaultFolder;
    std::function<std::wstring()> m_defaultStem;
};

}
