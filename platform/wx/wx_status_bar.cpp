/*
 * Shows pane texts and a progress bar on a wxStatusBar. The progress control keeps its position in
 * the caller's own range; each change ends in Update, which hands the gauge the offset from the
 * minimum and lets the windows repaint when a repaint is due. Both classes reach their windows
 * through weak references and test them before use, so once the bar is destroyed calls change
 * nothing on screen and queries give empty values.
 */
#include "platform/wx/wx_status_bar.h"

#include <algorithm>
#include <string>

#include <wx/settings.h>

namespace orva {

namespace {

// The work a bar stands for disables the windows (input is dropped meanwhile), and the
// theme draws a disabled bar's fill not at all: the bar would stand empty on the screen
// however far the work got. Its fill keeps the look of an enabled bar's.
class WorkGauge : public wxGauge {
public:
    WorkGauge(wxWindow* parent, int range, const wxPoint& position, const wxSize& size, long style)
        : wxGauge(parent, wxID_ANY, range, position, size, style)
    {
#ifdef __WXGTK3__
        // The colour is read once here, so a bar already made keeps it when the theme changes.
        const std::string fill(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT).GetAsString(wxC2S_HTML_SYNTAX).utf8_str());
        // Two selectors, as the disabled state may sit on the bar or on its fill.
        const std::string css = "progressbar:disabled progress, progressbar progress:disabled { background-color: " +
                                fill + "; border-color: " + fill + "; }";
        GTKApplyCssStyle(css.c_str());
#endif
    }
};

}

WxProgressControl::WxProgressControl(wxWindow* parent, bool smooth, const PixelRect& rect)
{
    long style = wxGA_HORIZONTAL | (smooth ? wxGA_SMOOTH : 0);
    // The range of 100 matches the default minimum 0 and maximum 100, so the bar is right before
    // any SetRange.
    auto* gauge = new WorkGauge(parent, 100, wxPoint(rect.left, rect.top),
                                wxSize(std::max(1, rect.Width()), std::max(1, rect.Height())), style);
    // Hidden until Show(true), though m_work, a member, has already begun the work by now.
    gauge->Hide();
    m_gauge = gauge;
}

WxProgressControl::~WxProgressControl()
{
    if (m_gauge)
        m_gauge->Hide();
    // The window painted without the bar, and what the user did meanwhile dropped.
    m_work.reset();
    // Tested again, as the events run by the reset above may have destroyed the bar and its gauge.
    if (m_gauge)
        m_gauge->Destroy();
}

void WxProgressControl::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses onto it. With 10 to 60 and position 80, the position
    // becomes 60 and the gauge gets range 50, value 50.
    m_maximum = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_minimum, m_maximum);
    if (m_gauge)
        m_gauge->SetRange(std::max(1, m_maximum - m_minimum));
    Update();
}

void WxProgressControl::StepIt()
{
    // Landing on the maximum shows a full bar; only passing it wraps. In 0 to 100 with step 10, 95
    // goes to 105 and then to 5.
    m_position += m_step;
    // Stepped past its end, a progress control starts over from the beginning.
    if (m_position > m_maximum)
        m_position = m_minimum + (m_position - m_maximum);
    Update();
}

void WxProgressControl::SetPosition(int position)
{
    m_position = std::clamp(position, m_minimum, m_maximum);
    Update();
}

void WxProgressControl::Update()
{
    if (m_gauge)
        m_gauge->SetValue(std::clamp(m_position - m_minimum, 0, m_gauge->GetRange()));
    WorkInProgress::KeepPainted();
}

void WxProgressControl::Show(bool visible)
{
    if (m_gauge) {
        // Read before the change, so a repeated Show(true) forces no further paint.
        const bool was = m_gauge->IsShown();
        m_gauge->Show(visible);
        if (visible)
            m_gauge->Raise();
        // The bar and its message on the screen at once.
        if (visible && !was)
            WorkInProgress::PaintNow();
    }
}

bool WxProgressControl::IsVisible() const
{
    return m_gauge && m_gauge->IsShown();
}

void WxProgressControl::Move(const PixelRect& rect)
{
    if (m_gauge)
        m_gauge->SetSize(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
}

int WxStatusBar::PaneCount() const
{
    return m_bar ? m_bar->GetFieldsCount() : 0;
}

std::wstring WxStatusBar::GetPaneText(int pane) const
{
    return ValidPane(pane) ? m_bar->GetStatusText(pane).ToStdWstring() : std::wstring();
}

void WxStatusBar::SetPaneText(int pane, const std::wstring& text)
{
    if (ValidPane(pane))
        m_bar->SetStatusText(wxString(text), pane);
}

void WxStatusBar::SetPaneTextWithPaths(int pane, const std::wstring& text, const std::vector<TextSpan>& paths)
{
    if (!ValidPane(pane))
        return;
    // The paths go first, since they describe the text the pane is given next.
    if (auto* fitted = dynamic_cast<IShownStatusText*>(m_bar.get()))
        fitted->SetTextPaths(pane, text, paths);
    m_bar->SetStatusText(wxString(text), pane);
}

PixelRect WxStatusBar::PaneRect(int pane) const
{
    wxRect rect;
    if (!ValidPane(pane) || !m_bar->GetFieldRect(pane, rect))
        return {};
    // Right and bottom are exclusive: x 10 with width 50 gives right 60.
    return PixelRect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

int WxStatusBar::TextWidth(const std::wstring& text) const
{
    return m_bar ? m_bar->GetTextExtent(wxString(text)).GetWidth() : 0;
}

std::wstring WxStatusBar::ShownPaneText(int pane) const
{
    if (const auto* fitted = dynamic_cast<const IShownStatusText*>(m_bar.get()); fitted && ValidPane(pane))
        return fitted->ShownText(pane);
    return GetPaneText(pane);
}

void WxStatusBar::RepaintNow()
{
    if (m_bar)
        WorkInProgress::Repaint(*m_bar);
}

std::unique_ptr<IProgressControl> WxStatusBar::CreateProgressControl(bool smooth, const PixelRect& rect)
{
    // Callers must expect null once the bar is gone.
    if (!m_bar)
        return nullptr;
    return std::make_unique<WxProgressControl>(m_bar.get(), smooth, rect);
}

}
