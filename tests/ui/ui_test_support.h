#pragma once
// Small helpers of the user-interface tests.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

namespace orva::test {

// Lets pending events, sizes and paints happen.
inline void PumpEvents(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
        wxMilliSleep(5);
    }
}

}
