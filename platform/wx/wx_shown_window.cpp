#include "platform/wx/wx_shown_window.h"

#include <functional>
#include <memory>

#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "platform/wx/wx_work_in_progress.h"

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

    // Runs the window's events until `done` holds or `limitMs` have passed, and twice at
    // least: what came while the caller worked (the window's own showing, whose pictures
    // go nowhere before it) is taken first, and what that brought about after it.
    void RunUntil(const std::function<bool()>& done)
    {
        m_waiting = true;
        struct Done {
            bool& waiting;
            ~Done() { waiting = false; }
        } over{m_waiting};
        const wxStopWatch running;
        for (int round = 0; running.Time() < m_limitMs; ++round) {
            // Inside long work, the windows' own events only: the work's data may be half made.
            if (WorkInProgress::Active())
                WorkInProgress::PaintNow();
            else
                wxYield();
            if (round > 0 && done())
                break;
            wxMilliSleep(5);
        }
    }
    // Whether its events are being run: what they do (a paint's draw) does not wait again.
    bool Waiting() const { return m_waiting; }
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
    wxStopWatch m_sinceChange;
    bool m_shown = false;
    bool m_waiting = false;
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
    // Not from inside the showing's own wait (a paint it lets run), which goes on after.
    if (Unsettled() && Unsettled()->Waiting())
        return;
    // Taken first: a box the events raise while this waits does not wait again.
    if (std::unique_ptr<Showing> showing = std::move(Unsettled()))
        showing->WaitSettled();
}

}
