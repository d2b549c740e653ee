#pragma once
// The user of one of the program's dialogs on a desktop (a display with a window manager):
// while a DialogUser lives, the dialog of its template shown on the screen (modal or not) is
// closed with a real Escape key or a click on its title bar's close box, once the manager
// has given it the focus. It notes the code the dialog ended with: Escape and the close box
// never end a dialog with OK.
#include <gtest/gtest.h>

#include <string>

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
    DialogUser(int templateId, CloseWay way) : m_templateId(templateId), m_way(way)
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

    // Pumps events until the dialog was closed and no dialog of the template is shown.
    bool WaitUntilClosed()
    {
        for (int k = 0; k < 500 && (closed.empty() || Shown()); ++k) {
            PumpEvents(1);
            wxMilliSleep(10);
        }
        return !closed.empty() && !Shown();
    }

private:
    wxDialog* Shown() const
    {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(top);
                dialog && dialog->GetId() == m_templateId && dialog->IsShownOnScreen())
                return dialog;
        return nullptr;
    }

    void Tick()
    {
        if (m_busy)
            return;
        m_busy = true;
        wxDialog* dialog = Shown();
        if (closed.empty()) {
            if (dialog)
                Work(*dialog);
        } else if (dialog && ++m_unclosed > 100) {
            // The key or click did not close it: the road goes on, failed.
            ADD_FAILURE() << "dialog " << m_templateId << " stayed after " << CloseWayName(m_way);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            else
                dialog->Hide();
        }
        m_busy = false;
    }

    void Work(wxDialog& dialog)
    {
        wxRect frame;
        wxPoint closeBox;
        switch (m_focus.Tick(dialog, FocusPoint(dialog), frame, closeBox)) {
        case FocusWait::Outcome::Waiting: return;
        case FocusWait::Outcome::GaveUp:
            ADD_FAILURE() << "dialog " << m_templateId << " never took the focus";
            closed = "(never focused)";
            dialog.Close();
            return;
        case FocusWait::Outcome::Ready: break;
        }
        closed = dialog.GetTitle().utf8_string();
        m_closing = &dialog;
        dialog.Bind(wxEVT_SHOW, &DialogUser::OnShow, this);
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

    // Where a click only focuses the dialog: on one of its labels, else its top left corner.
    static wxPoint FocusPoint(wxDialog& dialog)
    {
        for (wxWindow* child : dialog.GetChildren())
            if (dynamic_cast<wxStaticText*>(child) && child->IsShownOnScreen())
                return child->GetScreenRect().GetPosition() + wxPoint(2, 2);
        return dialog.GetScreenRect().GetPosition() + wxPoint(2, 2);
    }

    int m_templateId;
    CloseWay m_way;
    wxTimer m_timer;
    bool m_busy = false;
    int m_unclosed = 0;
    FocusWait m_focus;
    wxWeakRef<wxDialog> m_closing;
};

}  // namespace orva::test
