#include "datastore/progress_bar.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/main_thread.h"
#include "platform/message_text.h"

namespace {

// The framework's idle message.
const wchar_t kIdleMessage[] = L"Ready";

// Control units per outer step once inner work moves the bar within a step (fewer when the
// outer bar has so many steps that the range would not fit an int).
constexpr long long kUnitsPerStep = 10000;

// Every bar alive, in the order they were made.
std::vector<CProgressBar*>& LiveBars()
{
    static std::vector<CProgressBar*> bars;
    return bars;
}

}

CProgressBar::CProgressBar(const std::wstring& message, int maximum, int smooth)
    : m_message(message), m_maximum(std::max(0, maximum))
{
    m_statusBar = orva::Seams().statusBar;
    if (!m_statusBar)
        return;
    LiveBars().push_back(this);
    if (CProgressBar* outer = Outer()) {
        CProgressBar* outermost = outer->m_control ? outer : outer->Outermost();
        m_inner = true;
        outermost->RefineSteps();
        m_base = outer->Reached();
        const long long outerEnd = outer->m_base + outer->m_span;
        m_span = outer->m_maximum > 0 ? std::min(outer->m_span / outer->m_maximum, outerEnd - m_base) : 0;
        m_span = std::max(0LL, m_span);
        m_previousPaneText = m_statusBar->GetPaneText(outermost->m_pane);
        ShowMessage(ShownMessage());
        return;
    }
    m_control = m_statusBar->CreateProgressControl(smooth != 0, m_statusBar->PaneRect(m_pane));
    if (!m_control)
        return;
    m_control->SetRange(0, maximum);
    m_control->SetStep(1);
    // The message is in the pane when the bar first shows (showing it paints the window).
    m_previousPaneText = m_statusBar->GetPaneText(m_pane);
    m_statusBar->SetPaneText(m_pane, m_message);
    m_control->Show(true);
    m_sizePercent = 95;
    m_span = m_maximum;
    m_shownMessage = m_message;
    PlaceBar();
}

CProgressBar::~CProgressBar()
{
    CProgressBar* outer = m_inner ? Outer() : nullptr;
    auto& bars = LiveBars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    if (m_inner) {
        // The outer work goes on: its message again, the bar where this work left it.
        if (outer) {
            if (!m_closingText.empty())
                outer->m_closingText = m_closingText;
            outer->ShowMessage(outer->ShownMessage());
        }
        return;
    }
    if (!m_control)
        return;
    m_control->Show(false);
    const std::wstring idle = m_closingText.empty() ? std::wstring(kIdleMessage) : m_closingText;
    m_statusBar->SetPaneText(m_pane, m_pane == 0 ? idle : m_previousPaneText);
    m_statusBar->RepaintNow();
}

void CProgressBar::ShowStatusPastWork(const std::wstring& text)
{
    for (CProgressBar* bar : LiveBars())
        if (bar->m_control)
            bar->m_closingText = text;
    orva::ShowStatus(text);
}

CProgressBar* CProgressBar::Outer() const
{
    const auto& bars = LiveBars();
    auto self = std::find(bars.begin(), bars.end(), this);
    while (self != bars.begin()) {
        CProgressBar* bar = *--self;
        if (bar->m_statusBar == m_statusBar && (bar->m_control || (bar->m_inner && bar->Outermost())))
            return bar;
    }
    return nullptr;
}

CProgressBar* CProgressBar::Outermost() const
{
    if (!m_inner)
        return nullptr;
    for (CProgressBar* bar : LiveBars()) {
        if (bar == this)
            break;
        if (bar->m_statusBar == m_statusBar && bar->m_control)
            return bar;
    }
    return nullptr;
}

std::wstring CProgressBar::ShownMessage() const
{
    if (m_inner && m_message.empty())
        if (const CProgressBar* outer = Outer())
            return outer->ShownMessage();
    return m_message;
}

long long CProgressBar::Reached() const
{
    if (m_maximum == 0)
        return m_base;
    return m_base + m_span * std::min(m_steps, m_maximum) / m_maximum;
}

void CProgressBar::RefineSteps()
{
    if (m_unitsPerStep > 1 || m_maximum == 0)
        return;
    const long long units = std::min(kUnitsPerStep, static_cast<long long>(INT_MAX) / m_maximum);
    if (units <= 1)
        return;
    m_unitsPerStep = static_cast<int>(units);
    m_span = m_maximum * units;
    const int position = m_control->Position();
    m_control->SetRange(0, static_cast<int>(m_span));
    m_control->SetPosition(static_cast<int>(position * units));
}

void CProgressBar::StepIt()
{
    // A step of work done on other threads is made by the thread that shows it.
    orva::ExpectMainThread("A progress bar");
    if (m_inner) {
        CProgressBar* outermost = Outermost();
        if (!outermost)
            return;
        m_steps = std::min(m_steps + 1, m_maximum);
        outermost->m_control->Show(true);
        const int reached = static_cast<int>(Reached());
        // Never back: an inner work's steps only move the bar on.
        outermost->m_control->SetPosition(std::max(reached, outermost->m_control->Position()));
        return;
    }
    if (!m_control)
        return;
    m_control->Show(true);
    if (m_unitsPerStep == 1) {
        m_control->StepIt();
        m_steps = m_control->Position();
        return;
    }
    // Stepped past its end, a progress control starts over from the beginning.
    if (++m_steps > m_maximum)
        m_steps -= m_maximum;
    m_control->SetPosition(static_cast<int>(Reached()));
}

void CProgressBar::OnEraseBackground()
{
    if (m_control)
        PlaceBar();
    else if (CProgressBar* outermost = Outermost())
        outermost->PlaceBar();
}

void CProgressBar::ShowMessage(const std::wstring& message)
{
    CProgressBar* outermost = m_control ? this : Outermost();
    if (!outermost)
        return;
    // The message the pane shows already (an inner work without a message of its own, or
    // its end): nothing to paint anew, and painting the bar now costs a few ms each time.
    if (outermost->m_control->IsVisible() && message == outermost->m_shownMessage &&
        m_statusBar->GetPaneText(outermost->m_pane) == message)
        return;
    outermost->m_shownMessage = message;
    outermost->PlaceBar();
}

void CProgressBar::PlaceBar()
{
    if (m_control->IsVisible()) {
        m_statusBar->SetPaneText(m_pane, m_shownMessage);
        m_statusBar->RepaintNow();
    }
    // The message as the pane shows it (a long path shortened to leave the bar its room).
    const int messageWidth = m_statusBar->TextWidth(m_statusBar->ShownPaneText(m_pane));
    const int blankWidth = m_statusBar->TextWidth(L" ");

    orva::PixelRect rect = m_statusBar->PaneRect(m_pane);
    if (!m_shownMessage.empty())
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
