#pragma once
// The user of one of the program's dialogs on a desktop (a display with a window manager):
// while a DialogUser lives, the dialog of its template (or another window of the program,
// as a finder names it) shown on the screen, modal or not, is closed with a real Escape key
// or a click on its title bar's close box, once the manager has given it the focus. It notes
// the code a dialog ended with: Escape and the close box never end a dialog with OK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "tests/ui/roads/focus_wait.h"
#include "tests/ui/ui_test_support.h"

namespace orva::test {

enum class CloseWay { Escape, CloseBox };

inline const char* CloseWayName(CloseWay way) { return way == CloseWay::Escape ? "Escape" : "the close box"; }

class DialogUser {
public:
    DialogUser(int templateId, CloseWay way)
        : DialogUser([templateId] { return ShownDialog(templateId); }, "dialog " + std::to_string(templateId), way)
    {
    }
    // The window `shown` gives (none while it is not on the screen), named `name` in failures.
    DialogUser(std::function<wxTopLevelWindow*()> shown, std::string name, CloseWay way)
        : m_shown(std::move(shown)), m_name(std::move(name)), m_way(way)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(40);
    }
    ~DialogUser()
    {
        m_timer.Stop();
        if (m_closing)
            m_closing->Unbind(wxEVT_SHOW, &DialogUser::OnShow, this);
        // The key's release and the manager's focus change after the dialog.
        for (int k = 0; k < 30; ++k) {
            PumpEvents(1);
            wxMilliSleep(10);
        }
    }
    DialogUser(const DialogUser&) = delete;
    DialogUser& operator=(const DialogUser&) = delete;

    // The title of the dialog closed; empty while none was.
    std::string closed;
    // The code the dialog ended with (wxID_OK, wxID_CANCEL, ...), as it stood when the dialog
    // was hidden; kNotEnded while it was not.
    static constexpr int kNotEnded = -1;
    int endedWith = kNotEnded;

    // Pumps events until the window was closed and is no longer shown.
    bool WaitUntilClosed()
    {
        for (int k = 0; k < 500 && (closed.empty() || m_shown()); ++k) {
            PumpEvents(1);
            wxMilliSleep(10);
        }
        return !closed.empty() && !m_shown();
    }

    // The dialog of template `templateId` on the screen.
    static wxTopLevelWindow* ShownDialog(int templateId)
    {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(top);
                dialog && dialog->GetId() == templateId && dialog->IsShownOnScreen())
                return dialog;
        return nullptr;
    }

private:
    void Tick()
    {
        if (m_busy)
            return;
        m_busy = true;
        wxTopLevelWindow* window = m_shown();
        if (closed.empty()) {
            if (window)
                Work(*window);
        } else if (window && ++m_unclosed > 100) {
            // The key or click did not close it: the road goes on, failed.
            ADD_FAILURE() << m_name << " stayed after " << CloseWayName(m_way);
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            else
                window->Close(true);
        }
        m_busy = false;
    }

    void Work(wxTopLevelWindow& window)
    {
        wxRect frame;
        wxPoint closeBox;
        switch (m_focus.Tick(window, FocusPoint(window), frame, closeBox)) {
        case FocusWait::Outcome::Waiting: return;
        case FocusWait::Outcome::GaveUp:
            ADD_FAILURE() << m_name << " never took the focus";
            closed = "(never focused)";
            window.Close();
            return;
        case FocusWait::Outcome::Ready: break;
        }
        closed = window.GetTitle().utf8_string();
        if (auto* dialog = dynamic_cast<wxDialog*>(&window)) {
            m_closing = dialog;
            dialog->Bind(wxEVT_SHOW, &DialogUser::OnShow, this);
        }
        wxUIActionSimulator user;
        if (m_way == CloseWay::Escape) {
            user.Char(WXK_ESCAPE);
        } else {
            user.MouseMove(closeBox);
            user.MouseClick();
        }
    }

    void OnShow(wxShowEvent& event)
    {
        event.Skip();
        if (!event.IsShown() && m_closing)
            endedWith = m_closing->GetReturnCode();
    }

    // Where a click only focuses the window: on one of its labels, else its top left corner.
    static wxPoint FocusPoint(wxTopLevelWindow& window)
    {
        for (wxWindow* child : window.GetChildren())
            if (dynamic_cast<wxStaticText*>(child) && child->IsShownOnScreen())
                return child->GetScreenRect().GetPosition() + wxPoint(2, 2);
        return window.GetScreenRect().GetPosition() + wxPoint(2, 2);
    }

    std::function<wxTopLevelWindow*()> m_shown;
    std::string m_name;
    CloseWay m_way;
    wxTimer m_timer;
    bool m_busy = false;
    int m_unclosed = 0;
    FocusWait m_focus;
    wxWeakRef<wxDialog> m_closing;
};

}  // namespace orva::test
