#include "shell/main_status_bar.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/gauge.h>

#include "platform/message_text.h"
#include "platform/wx/wx_work_in_progress.h"

namespace {

// The room a pane's text leaves on either side inside the pane's rectangle.
constexpr int kTextInset = 3;

}

CMainStatusBar::CMainStatusBar(wxWindow* parent, wxWindowID id, long style) : wxStatusBar(parent, id, style)
{
    // The theme's font, taken once: without a font of its own the bar asks the theme for it
    // at every measure and paint, which the readout does at every pointer move.
    SetFont(GetFont());
    SetFieldsCount(kPaneCount);
    Bind(wxEVT_SIZE, &CMainStatusBar::OnSize, this);
}

bool CMainStatusBar::SetFont(const wxFont& font)
{
    m_measured = {};
    return wxStatusBar::SetFont(font);
}

int CMainStatusBar::TextWidth(Measured slot, const wxString& text)
{
    MeasuredText& m = m_measured[static_cast<std::size_t>(slot)];
    if (!m.measured || m.text != text) {
        m.text = text;
        m.width = text.empty() ? 0 : GetTextExtent(text).GetWidth();
        m.measured = true;
    }
    return m.width;
}

bool CMainStatusBar::ProgressShown() const
{
    for (const wxWindow* child : GetChildren())
        if (dynamic_cast<const wxGauge*>(child) && child->IsShown())
            return true;
    return false;
}

int CMainStatusBar::PaneWidthFor(Measured slot, const wxString& text, bool last)
{
    if (text.empty())
        return 0;
    // The pane's rectangle is its width less the bar's border on either side; the toolkit
    // keeps its text off the last pane's size grip.
    const int grip = last && HasFlag(wxSTB_SIZEGRIP) ? GetClientSize().GetHeight() : 0;
    return TextWidth(slot, text) + 2 * (kTextInset + GetBorderX()) + 2 + grip;
}

void CMainStatusBar::LayOutPanes()
{
    if (GetFieldsCount() != kPaneCount)
        return;
    const int caps = TextWidth(Measured::Caps, "CAP") + 12;
    const int num = TextWidth(Measured::Num, "NUM") + 12;
    const std::array<int, kPaneCount> widths = {
        -1, caps, num,
        std::max(PaneWidthFor(Measured::WidestPointInfo, m_widestPointInfo, false),
                 PaneWidthFor(Measured::PointInfo, GetStatusText(kPointInfoPane), false)),
        std::max(kLeastCaseRunWidth, PaneWidthFor(Measured::CaseRun, GetStatusText(kCaseRunPane), true))};
    if (widths == m_widths)
        return;
    m_widths = widths;
    SetStatusWidths(kPaneCount, widths.data());
}

void CMainStatusBar::SetWidestPointInfo(const wxString& text)
{
    // Given at every pointer move: the panes are laid out again only for another text.
    if (text == m_widestPointInfo)
        return;
    m_widestPointInfo = text;
    LayOutPanes();
}

std::wstring CMainStatusBar::ShownText(int pane) const
{
    const std::wstring text = GetStatusText(pane).ToStdWstring();
    wxRect rect;
    if (pane != kMessagePane || !GetFieldRect(pane, rect))
        return text;
    const int room = rect.GetWidth() - 2 * kTextInset - (ProgressShown() ? std::max(100, rect.GetWidth() / 3) : 0);
    // One line: a name's line break shows as "\n" instead of ending the text there.
    const auto measure = [this](const std::wstring& t) {
        return GetTextExtent(wxString(orva::OneLineText(t))).GetWidth();
    };
    if (text == m_pathsText)
        return orva::OneLineText(orva::FitStatusText(text, m_paths, room, measure));
    return orva::OneLineText(orva::FitStatusText(text, room, measure));
}

void CMainStatusBar::SetTextPaths(int pane, const std::wstring& text, const std::vector<orva::TextSpan>& paths)
{
    if (pane != kMessagePane)
        return;
    m_pathsText = text;
    m_paths = paths;
}

void CMainStatusBar::DoUpdateStatusText(int pane)
{
    LayOutPanes();
    if (pane == kMessagePane) {
        const wxString text = GetStatusText(kMessagePane);
        // The whole message, however the pane shows it.
        if (GetToolTipText() != text)
            SetToolTip(text);
    }
    // Not the toolkit's paint at once (a bar just shown would be drawn before it is laid out).
    wxRect rect;
    if (GetFieldRect(pane, rect))
        orva::WorkInProgress::Repaint(*this, &rect);
}

void CMainStatusBar::DrawField(wxDC& dc, int pane, int textHeight)
{
    // A pane outside the part being painted (all but the readout's, at a pointer move) is
    // neither measured nor drawn: the message pane fits its text anew at every drawing.
    wxRect rect;
    if (GetFieldRect(pane, rect) && GetUpdateRegion().Contains(rect) == wxOutRegion)
        return;
    wxStatusBar::DrawField(dc, pane, textHeight);
}

void CMainStatusBar::DrawFieldText(wxDC& dc, const wxRect& rect, int pane, int textHeight)
{
    if (pane != kMessagePane) {
        wxStatusBar::DrawFieldText(dc, rect, pane, textHeight);
        return;
    }
    dc.SetClippingRegion(rect);
    dc.DrawText(wxString(ShownText(pane)), rect.x + kTextInset, rect.y + (rect.height - textHeight) / 2);
    dc.DestroyClippingRegion();
}

void CMainStatusBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The size grip's room follows the bar's height.
    m_widths = {};
    LayOutPanes();
}
