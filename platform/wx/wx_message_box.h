#pragma once
// Message boxes through wxMessageDialog.
#include <wx/window.h>
#include <wx/weakref.h>

#include "platform/seams.h"

namespace orva {

// wx dialog style bits for an icon and a button set.
long WxMessageStyle(MessageIcon icon, MessageButtons buttons);
// The framework's answer value for what wxMessageDialog::ShowModal returned.
int MessageAnswerFromWx(int wxAnswer, MessageButtons buttons);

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
