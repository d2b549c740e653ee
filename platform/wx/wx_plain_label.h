#pragma once
// A text shown in a label as it stands. A control's label takes "&" as the mark of a
// mnemonic ("R&D Flood" shows "RD Flood", "Flood & Coast" underlines the blank); a path, a
// file, a case, a project or a user's name is set through these, so "&" is a character.
#include <string>

#include <wx/string.h>

class wxWindow;

namespace orva {

// `text` as a label's text that shows it unchanged.
wxString PlainLabel(const std::wstring& text);

// Shows `text` in `window`'s label unchanged (a control's label text; another window's label).
void SetPlainLabel(wxWindow& window, const std::wstring& text);

// The text a label shows (a control's label without its mnemonic marks).
std::wstring ShownLabel(const wxWindow& window);

}  // namespace orva
