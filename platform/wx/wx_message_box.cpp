#include "platform/wx/wx_message_box.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
// After wx/msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "platform/wx/wx_box_placement.h"
#include "platform/wx/wx_dialog_owner.h"
#include "platform/wx/wx_shown_window.h"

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
    case MessageButtons::YesNoCancelDefaultNo: style = wxYES_NO | wxCANCEL | wxNO_DEFAULT; break;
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

int CaptionFitWidth(const wxWindow& window, const wxString& caption)
{
    // Title bars draw their text in a bold face of about the desktop's size; measuring the
    // desktop font bold errs on the wide side. A title bar's buttons (a menu or icon,
    // minimise, maximise, close) are about as wide as the bar is high.
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    int width = 0, height = 0;
    window.GetTextExtent(caption, &width, &height, nullptr, nullptr, &font);
    const int bar = height + 10;
    const int fit = width + 4 * bar + 2 * height;
    const int display = wxDisplay(&window).GetClientArea().GetWidth();
    return display > 0 ? std::min(fit, display * 9 / 10) : fit;
}

namespace {

// wx's generic box lays itself out before it is shown, so its width can be given; the
// toolkit's own box sizes itself to its text and lets a long caption be cut.
class CaptionFittingBox : public wxGenericMessageDialog {
public:
    using wxGenericMessageDialog::wxGenericMessageDialog;

protected:
    void AddMessageDialogDetails(wxSizer* sizer) override { sizer->Add(CaptionFitWidth(*this, GetCaption()), 0); }
    // Centred on its owner as wx puts it, then moved off the modeless windows beside the
    // view (the box laid out, its size known, not yet shown).
    void DoCentre(int direction) override
    {
        wxGenericMessageDialog::DoCentre(direction);
        const wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        const wxRect screen = wxDisplay(this).GetClientArea();
        const wxRect placed =
            ClearOf(GetScreenRect(), ModelessWindowRects(*this), main ? main->GetScreenRect() : screen, screen);
        if (placed.GetPosition() != GetScreenPosition())
            Move(placed.GetPosition());
    }
};

}

int WxMessageBox::Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon,
                       MessageButtons buttons)
{
    // A box centres on its owner as the window manager has placed it.
    SettleShownWindow();
    CaptionFittingBox dialog(DialogOwner(m_owner), wxString(text), wxString(caption),
                             WxMessageStyle(icon, buttons) | wxCENTRE);
    if (buttons == MessageButtons::RetryCancel)
        dialog.SetOKCancelLabels(_("&Retry"), _("Cancel"));
    return MessageAnswerFromWx(dialog.ShowModal(), buttons);
}

}
