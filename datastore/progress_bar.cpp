#include "datastore/progress_bar.h"

#include <algorithm>

namespace {

// The framework's idle message.
const wchar_t kIdleMessage[] = L"Ready";

}

CProgressBar::CProgressBar(const std::wstring& message, int maximum, int smooth)
    : m_message(message)
{
    m_statusBar = orva::Seams().statusBar;
    if (!m_statusBar)
        return;
    m_control = m_statusBar->CreateProgressControl(smooth != 0, m_statusBar->PaneRect(m_pane));
    if (!m_control)
        return;
    m_control->SetRange(0, maximum);
    m_control->SetStep(1);
    m_control->Show(true);
    m_sizePercent = 95;
    m_previousPaneText = m_statusBar->GetPaneText(m_pane);
    PlaceBar();
}

CProgressBar::~CProgressBar()
{
    if (!m_control)
        return;
    m_control->Show(false);
    m_statusBar->SetPaneText(m_pane, m_pane == 0 ? std::wstring(kIdleMessage) : m_previousPaneText);
    m_statusBar->RepaintNow();
}

void CProgressBar::StepIt()
{
    if (!m_control)
        return;
    m_control->Show(true);
    m_control->StepIt();
}

void CProgressBar::OnEraseBackground()
{
    if (m_control)
        PlaceBar();
}

void CProgressBar::PlaceBar()
{
    if (m_control->IsVisible()) {
        m_statusBar->SetPaneText(m_pane, m_message);
        m_statusBar->RepaintNow();
    }
    // The message as the pane shows it (a long path shortened to leave the bar its room).
    const int messageWidth = m_statusBar->TextWidth(m_statusBar->ShownPaneText(m_pane));
    const int blankWidth = m_statusBar->TextWidth(L" ");

    orva::PixelRect rect = m_statusBar->PaneRect(m_pane);
    if (!m_message.empty())
        rect.left += messageWidth + 4 * blankWidth;
    rect.right -= (100 - m_sizePercent) * (rect.right - rect.left) / 100;
    rect.right = std::max(rect.right, rect.left);
    const int margin = rect.Height() / 10;
    rect.top += margin;
    rect.bottom -= margin;

    if (rect != m_lastRect) {
        m_control->Move(rect);
        m_lastRect = rect;
    }
}
