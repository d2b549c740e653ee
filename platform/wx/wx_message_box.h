#pragma once
// Message boxes: wx's own box, made at least as wide as its caption needs in a title bar.
#include <wx/string.h>
#include <wx/window.h>
#include <wx/weakref.h>

#include "platform/seams.h"

namespace orva {

// wx dialog style bits for an icon and a button set.
long WxMessageStyle(MessageIcon icon, MessageButtons buttons);
// The framework's answer value for what wxMessageDialog::ShowModal returned.
int MessageAnswerFromWx(int wxAnswer, MessageButtons buttons);
// Width a window needs so that a window manager's title bar shows `caption` whole: the
// caption in a bold title font, the title bar's buttons and its margins; at most most of the
// screen.
int CaptionFitWidth(const wxWindow& window, const wxString& caption);

class WxMessageBox : public IMessageBox {
public:
    int Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon,
             MessageButtons buttons) override;
    // Owner of the boxes (the main view); none: the top window.
    void SetOwner(wxWindow* owner) { m_owner = owner; }

private:
    wxWeakRef<wxWindow> m_owner;
};

}
