/*
 * Converts between literal text and control labels, in which "&" marks a mnemonic.
 */
#include "platform/wx/wx_plain_label.h"

#include <wx/control.h>

namespace orva {

wxString PlainLabel(const std::wstring& text)
{
    return wxControl::EscapeMnemonics(wxString(text));
}

void SetPlainLabel(wxWindow& window, const std::wstring& text)
{
    // SetLabelText escapes "&" itself, so it gets the raw text; passing it through PlainLabel
    // first would show "&&".
    if (auto* control = dynamic_cast<wxControl*>(&window))
        control->SetLabelText(wxString(text));
    else
        window.SetLabel(wxString(text));
}

std::wstring ShownLabel(const wxWindow& window)
{
    if (auto* control = dynamic_cast<const wxControl*>(&window))
        return control->GetLabelText().ToStdWstring();
    return window.GetLabel().ToStdWstring();
}

}  // namespace orva
