#include "platform/wx/wx_shown_window.h"

#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace orva {

void ShowOnScreen(wxTopLevelWindow& window, long limitMs)
{
    // The manager's last size change is over once none has come for a while.
    constexpr long kSettledMs = 150;
    bool shown = false;
    wxStopWatch sinceChange;
    auto onShow = [&](wxShowEvent& event) {
        shown = shown || event.IsShown();
        sinceChange.Start();
        event.Skip();
    };
    auto onSize = [&](wxSizeEvent& event) {
        sinceChange.Start();
        event.Skip();
    };
    window.Bind(wxEVT_SHOW, onShow);
    window.Bind(wxEVT_SIZE, onSize);
    window.Show();
    const wxStopWatch overall;
    while (overall.Time() < limitMs && (!shown || sinceChange.Time() < kSettledMs)) {
        wxYield();
        wxMilliSleep(5);
    }
    window.Unbind(wxEVT_SHOW, onShow);
    window.Unbind(wxEVT_SIZE, onSize);
    window.Update();
}

}
