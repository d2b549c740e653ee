#include "platform/wx/wx_shown_window.h"

#include <functional>
#include <memory>

#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace orva {

namespace {

// A window shown whose manager may still be applying its state.
class Showing {
public:
    Showing(wxTopLevelWindow& window, long limitMs) : m_window(window), m_limitMs(limitMs)
    {
        m_onShow = [this](wxShowEvent& event) {
            m_shown = m_shown || event.IsShown();
            m_sinceChange.Start();
            event.Skip();
        };
        m_onSize = [this](wxSizeEvent& event) {
            m_sinceChange.Start();
            event.Skip();
        };
        m_window.Bind(wxEVT_SHOW, m_onShow);
        m_window.Bind(wxEVT_SIZE, m_onSize);
        m_window.Show();
    }
    ~Showing()
    {
        m_window.Unbind(wxEVT_SHOW, m_onShow);
        m_window.Unbind(wxEVT_SIZE, m_onSize);
    }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

    // Runs the window's events until `done` holds or the time is up.
    void RunUntil(const std::function<bool()>& done)
    {
        while (m_overall.Time() < m_limitMs && !done()) {
            wxYield();
            wxMilliSleep(5);
        }
    }
    void WaitShown()
    {
        RunUntil([this] { return m_shown; });
    }
    // The manager's last size change is over once none has come for a while.
    void WaitSettled()
    {
        constexpr long kSettledMs = 150;
        RunUntil([this] { return m_shown && m_sinceChange.Time() >= kSettledMs; });
        m_window.Update();
    }

private:
    wxTopLevelWindow& m_window;
    const long m_limitMs;
    const wxStopWatch m_overall;
    wxStopWatch m_sinceChange;
    bool m_shown = false;
    std::function<void(wxShowEvent&)> m_onShow;
    std::function<void(wxSizeEvent&)> m_onSize;
};

std::unique_ptr<Showing>& Unsettled()
{
    static std::unique_ptr<Showing> showing;
    return showing;
}

}  // namespace

void ShowOnScreen(wxTopLevelWindow& window, long limitMs)
{
    ShowOnScreenSettlingLater(window, limitMs);
    SettleShownWindow();
}

void ShowOnScreenSettlingLater(wxTopLevelWindow& window, long limitMs)
{
    SettleShownWindow();
    Unsettled() = std::make_unique<Showing>(window, limitMs);
    Unsettled()->WaitShown();
}

void SettleShownWindow()
{
    // Taken first: a box the events raise while this waits does not wait again.
    if (std::unique_ptr<Showing> showing = std::move(Unsettled()))
        showing->WaitSettled();
}

}
