/*
 * Each call opens the clipboard through its own wxClipboardLocker, which closes it again on
 * return; a clipboard that cannot be opened gives false.
 */
#include "platform/wx/wx_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace orva {

bool WxClipboard::HasText() const
{
    wxClipboardLocker locker;
    return !!locker && (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT));
}

bool WxClipboard::GetText(std::string& utf8)
{
    wxClipboardLocker locker;
    if (!locker)
        return false;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return false;
    utf8 = data.GetText().utf8_string();
    return true;
}

bool WxClipboard::SetText(const std::string& utf8)
{
    wxClipboardLocker locker;
    // SetData takes over the new object; testing the locker first means none is made without an
    // open clipboard.
    return !!locker && wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
}

}
