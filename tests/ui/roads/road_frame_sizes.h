#pragma once
// Waiting, as a user does, for a size the window manager was asked for.
#include <chrono>
#include <functional>

#include <wx/utils.h>

#include "shell/orva_gui_view.h"
#include "tests/ui/ui_test_support.h"

namespace orva::test {

// Until `done` holds and the view has laid itself out at its new client size (with the
// manager's last configure and the paints after it); false when that did not come within 5 s.
inline bool WaitForFrameSize(CORVA_GUIView& view, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        PumpEvents(1);
        const wxSize client = view.GetClientSize() * view.GetContentScaleFactor();
        if (done() && view.Global().m_viewportWidth == client.GetWidth() &&
            view.Global().m_viewportHeight == client.GetHeight()) {
            for (int k = 0; k < 4; ++k) {
                wxMilliSleep(20);
                PumpEvents(1);
            }
            return true;
        }
        wxMilliSleep(10);
    }
    return false;
}

}
