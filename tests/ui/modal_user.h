#pragma once
// The user of a modal window that a command opens and runs to its end: the window is looked
// for at the next idle times, worked by the user once it shows, and closed afterwards
// (Cancel) whatever failed, so that the command returns.
#include <functional>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "tests/ui/ui_test_support.h"

namespace orva::test {

// `user` works the next modal window of type Dialog, looked for up to `tries` more times;
// `shown` counts the windows worked and must outlive the command.
template <class Dialog>
void WorkNextModal(std::function<void(Dialog&)> user, int& shown, int tries = 100)
{
    wxTheApp->CallAfter([user, &shown, tries] {
        Dialog* dialog = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* d = dynamic_cast<Dialog*>(top); d && d->IsModal())
                dialog = d;
        if (!dialog) {
            if (tries > 0)
                WorkNextModal<Dialog>(user, shown, tries - 1);
            return;
        }
        ++shown;
        user(*dialog);
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    });
}

// For a user of real keys and clicks: the window drawn on the screen (the keys reach it
// then), and the window's modal run ended by what the user did, each waited for a while.
inline void WaitTillShownOnScreen(wxDialog& dialog)
{
    for (int k = 0; k < 100 && !dialog.IsShownOnScreen(); ++k)
        PumpEvents(1);
    PumpEvents(3);
}

inline void WaitTillModalEnds(wxDialog& dialog)
{
    for (int k = 0; k < 200 && dialog.IsModal(); ++k)
        PumpEvents(1);
}

}  // namespace orva::test
