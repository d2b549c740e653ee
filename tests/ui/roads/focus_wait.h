#pragma once
// The wait of a desktop user for a window the program has just shown: until the window
// manager has given it the focus and placed it, one timer tick at a time, clicking it once
// as a user does when the manager leaves it unfocused.
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "tests/ui/roads/road_screen.h"

namespace orva::test {

class FocusWait {
public:
    enum class Outcome { Waiting, Ready, GaveUp };

    // Ready once `window` is active and its frame (`frame`, with its close box at
    // `closeBox`) stood still for three ticks; the click for the focus lands on `focusClick`.
    Outcome Tick(wxTopLevelWindow& window, const wxPoint& focusClick, wxRect& frame, wxPoint& closeBox)
    {
        const bool placed =
            window.IsActive() && ActiveWindowFrame(frame, closeBox) && frame.Contains(window.GetScreenPosition());
        // The manager places a window after the toolkit has shown it: it is worked once it stands still.
        m_still = placed && frame == m_lastFrame ? m_still + 1 : 0;
        m_lastFrame = frame;
        if (m_still >= 3) {
            Reset();
            return Outcome::Ready;
        }
        if (++m_waited == 25) {
            wxUIActionSimulator user;
            user.MouseMove(focusClick);
            user.MouseClick();
        } else if (m_waited > 250) {
            Reset();
            return Outcome::GaveUp;
        }
        return Outcome::Waiting;
    }

private:
    void Reset()
    {
        m_still = 0;
        m_waited = 0;
    }

    wxRect m_lastFrame;
    int m_still = 0, m_waited = 0;
};

}  // namespace orva::test
