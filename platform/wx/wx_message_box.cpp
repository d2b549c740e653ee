#include "platform/wx/wx_message_box.h"

#include <algorithm>
#include <functional>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/wx/wx_box_placement.h"
#include "platform/wx/wx_dialog_owner.h"
#include "platform/wx/wx_plain_label.h"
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
    case MessageButtons::YesNoCancelDefaultCancel: style = wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT; break;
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

bool IsPathSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The longest head of `word` that fits on `line` (may be empty): up to and with a path
// separator; with `anywhere`, else up to any character. 0 when none fits.
std::size_t FittingHead(const std::wstring& line, const std::wstring& word, int width, bool anywhere,
                        const std::function<int(const std::wstring&)>& measure)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < word.size(); ++k) {
        if (!anywhere && !IsPathSeparator(word[k - 1]))
            continue;
        if (measure(line + word.substr(0, k)) > width)
            break;
        best = k;
    }
    return best;
}

void WrapParagraph(const std::wstring& text, int width, const std::function<int(const std::wstring&)>& measure,
                   std::vector<std::wstring>& lines)
{
    std::wstring line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begins = text.find_first_not_of(L' ', at);
        if (begins == std::wstring::npos)
            break;
        std::size_t ends = text.find(L' ', begins);
        if (ends == std::wstring::npos)
            ends = text.size();
        std::wstring word = text.substr(begins, ends - begins);
        const std::wstring joined = line + text.substr(at, begins - at);
        at = ends;
        if (measure(joined + word) <= width) {
            line = joined + word;
            continue;
        }
        // A word too long for a line of its own (a path) begins where the line has room.
        std::wstring head = measure(word) > width ? joined : std::wstring();
        if (head.empty() && !line.empty())
            lines.push_back(line);
        while (measure(head + word) > width) {
            std::size_t cut = FittingHead(head, word, width, false, measure);
            if (cut == 0 && head.empty())
                cut = std::max<std::size_t>(FittingHead(head, word, width, true, measure), 1);
            if (cut > 0) {
                lines.push_back(head + word.substr(0, cut));
                word.erase(0, cut);
            } else if (!line.empty()) {
                lines.push_back(line);
            }
            head.clear();
        }
        line = head + word;
    }
    lines.push_back(line);
}

constexpr int kBorder = 10;

// Lays out a message with its icon and buttons as wx's generic box does, its text wrapped to
// the screen's work area and, when taller than that, scrolled inside the box above its
// buttons. Escape and the title bar's close box give the box's harmless answer.
class WrappingMessageBox : public wxMessageDialogBase {
public:
    WrappingMessageBox(wxWindow* owner, const wxString& text, const wxString& caption, long style,
                       MessageButtons buttons)
        : wxMessageDialogBase(owner, text, caption, style), m_buttons(buttons)
    {
    }

    int ShowModal() override
    {
        if (!m_made) {
            m_made = true;
            Make();
        }
        return wxMessageDialogBase::ShowModal();
    }

private:
    void Make()
    {
        wxDialog::Create(m_parent, wxID_ANY, m_caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
        const wxRect area = wxDisplay(m_parent ? m_parent : this).GetClientArea();
        // The frame the window manager puts round the box, as far as it is known yet.
        const wxSize decoration(std::max(GetSize().x - GetClientSize().x, 2 * kBorder),
                                std::max(GetSize().y - GetClientSize().y, 3 * GetCharHeight()));

        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* iconAndText = new wxBoxSizer(wxHORIZONTAL);
        int iconWidth = 0;
        if (m_dialogStyle & wxICON_MASK) {
            auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetMessageBoxIcon(m_dialogStyle));
            iconAndText->Add(icon, wxSizerFlags().Top().Border(wxRIGHT, 2 * kBorder));
            iconWidth = icon->GetBestSize().x + 2 * kBorder;
        }
        wxSizer* buttonSizer = MakeButtons();
        const int buttonsHeight = buttonSizer->CalcMin().y + 2 * kBorder;
        const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);

        // A readable line; wider when the caption needs it; never wider than the work area.
        const int around = decoration.x + 2 * kBorder + iconWidth;
        const int widest = area.width - around - scrollBar;
        const int readable = std::max(70 * GetCharWidth(), CaptionFitWidth(*this, m_caption) - around);
        const int width = std::max(std::min(readable, widest), 10 * GetCharWidth());
        const auto measure = [this](const std::wstring& line) { return GetTextExtent(wxString(line)).x; };
        std::wstring wrapped;
        for (const std::wstring& line : WrapLines(m_message.ToStdWstring(), width, measure))
            wrapped += (wrapped.empty() ? L"" : L"\n") + line;

        const int tallest = area.height - decoration.y - buttonsHeight - 2 * kBorder;
        auto* shown = new wxStaticText(this, wxID_ANY, PlainLabel(wrapped));
        if (shown->GetBestSize().y <= tallest) {
            iconAndText->Add(shown, wxSizerFlags().Centre());
        } else {
            shown->Destroy();
            auto* pane = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
            auto* label = new wxStaticText(pane, wxID_ANY, PlainLabel(wrapped));
            auto* inPane = new wxBoxSizer(wxVERTICAL);
            inPane->Add(label);
            pane->SetSizer(inPane);
            pane->SetScrollRate(0, GetCharHeight());
            pane->SetMinSize(wxSize(label->GetBestSize().x + scrollBar, std::max(tallest, 3 * GetCharHeight())));
            pane->FitInside();
            iconAndText->Add(pane, wxSizerFlags(1).Expand());
        }
        top->Add(iconAndText, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, kBorder));
        top->Add(CaptionFitWidth(*this, m_caption), 0);
        top->Add(buttonSizer, wxSizerFlags().Border(wxALL, kBorder).Expand());
        SetSizer(top);
        top->SetSizeHints(this);
        top->Fit(this);
        Place(area);
    }

    wxSizer* MakeButtons()
    {
        auto* sizer = new wxStdDialogButtonSizer();
        const auto add = [&](int id, const wxString& label) {
            auto* button = new wxButton(this, id, label);
            button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { EndModal(id); });
            sizer->AddButton(button);
            return button;
        };
        wxButton* preferred = nullptr;
        if (m_dialogStyle & wxYES_NO) {
            wxButton* yes = add(wxID_YES, GetYesLabel());
            wxButton* no = add(wxID_NO, GetNoLabel());
            preferred = (m_dialogStyle & wxNO_DEFAULT) ? no : yes;
            SetAffirmativeId(wxID_YES);
        }
        if (m_dialogStyle & wxOK)
            preferred = add(wxID_OK, GetOKLabel());
        if (m_dialogStyle & wxCANCEL) {
            wxButton* cancel = add(wxID_CANCEL, GetCancelLabel());
            if (m_dialogStyle & wxCANCEL_DEFAULT)
                preferred = cancel;
        }
        sizer->Realize();
        if (preferred) {
            preferred->SetDefault();
            preferred->SetFocus();
        }
        // Escape and the close box: No where there is no Cancel, else Cancel; OK alone.
        switch (m_buttons) {
        case MessageButtons::Ok: SetEscapeId(wxID_OK); break;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoDefaultNo: SetEscapeId(wxID_NO); break;
        default: SetEscapeId(wxID_CANCEL); break;
        }
        return sizer;
    }

    // Centred on its owner as the window manager has placed it, moved off the modeless
    // windows beside the view, and kept on the work area.
    void Place(const wxRect& area)
    {
        Centre(wxBOTH);
        const wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        wxRect placed = ClearOf(GetScreenRect(), ModelessWindowRects(*this), main ? main->GetScreenRect() : area, area);
        placed.x = std::max(area.x, std::min(placed.x, area.GetRight() + 1 - placed.width));
        placed.y = std::max(area.y, std::min(placed.y, area.GetBottom() + 1 - placed.height));
        if (placed.GetPosition() != GetScreenPosition())
            Move(placed.GetPosition());
    }

    MessageButtons m_buttons;
    bool m_made = false;
};

}

std::vector<std::wstring> WrapLines(const std::wstring& text, int width,
                                    const std::function<int(const std::wstring&)>& measure)
{
    std::vector<std::wstring> lines;
    std::size_t at = 0;
    for (;;) {
        const std::size_t ends = text.find(L'\n', at);
        WrapParagraph(text.substr(at, ends == std::wstring::npos ? std::wstring::npos : ends - at), width, measure,
                      lines);
        if (ends == std::wstring::npos)
            return lines;
        at = ends + 1;
    }
}

int WxMessageBox::Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon,
                       MessageButtons buttons)
{
    // A box centres on its owner as the window manager has placed it.
    SettleShownWindow();
    WrappingMessageBox dialog(DialogOwner(m_owner), wxString(text), wxString(caption),
                              WxMessageStyle(icon, buttons) | wxCENTRE, buttons);
    if (buttons == MessageButtons::RetryCancel)
        dialog.SetOKCancelLabels(_("&Retry"), _("Cancel"));
    return MessageAnswerFromWx(dialog.ShowModal(), buttons);
}

}
