#include "platform/wx/wx_message_box.h"

#include <wx/msgdlg.h>

#include "platform/wx/wx_dialog_owner.h"

namespace orva {

long WxMessageStyle(MessageIcon icon, MessageButtons buttons)
{
    long style = 0;
    switch (buttons) {
    case MessageButtons::Ok: style = wxOK; break;
    case MessageButtons::OkCancel: style = wxOK | wxCANCEL; break;
    case MessageButtons::YesNo: style = wxYES_NO; break;
    case MessageButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
    case MessageButtons::YesNoDefaultNo: style = wxYES_NO | wxNO_DEFAULT; break;
    // wx has no Retry button: the OK button is relabelled.
    case MessageButtons::RetryCancel: style = wxOK | wxCANCEL; break;
    }
    switch (icon) {
    case MessageIcon::None: style |= wxICON_NONE; break;
    case MessageIcon::Warning: style |= wxICON_WARNING; break;
    case MessageIcon::Error: style |= wxICON_ERROR; break;
    case MessageIcon::Information: style |= wxICON_INFORMATION; break;
    case MessageIcon::Question: style |= wxICON_QUESTION; break;
    }
    return style;
}

int MessageAnswerFromWx(int wxAnswer, MessageButtons buttons)
{
    switch (wxAnswer) {
    case wxID_OK: return buttons == MessageButtons::RetryCancel ? kAnswerRetry : kAnswerOk;
    case wxID_YES: return kAnswerYes;
    case wxID_NO: return kAnswerNo;
    default: break;
    }
    // Closing the box by its title bar counts as its non-destructive answer.
    switch (buttons) {
    case MessageButtons::Ok: return kAnswerOk;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo: return kAnswerNo;
    default: return kAnswerCancel;
    }
}

int WxMessageBox::Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon,
                       MessageButtons buttons)
{
    wxMessageDialog dialog(DialogOwner(m_owner), wxString(text), wxString(caption), WxMessageStyle(icon, buttons));
    if (buttons == MessageButtons::RetryCancel)
        dialog.SetOKCancelLabels(_("&Retry"), _("Cancel"));
    return MessageAnswerFromWx(dialog.ShowModal(), buttons);
}

}
