#pragma once
// Small helpers of the user-interface tests.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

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

// Whether a user can give `window` the command `id`: as its update handler says where it
// has one, else as the item of `bar` (when given) shows it; a command of no bar and no
// handler (a tree's context menu) is offered whenever its menu is.
inline bool UserCanChoose(wxWindow& window, int id, const wxMenuBar* bar = nullptr)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
    if (event.GetSetEnabled())
        return event.GetEnabled();
    if (bar)
        if (const wxMenuItem* item = bar->FindItem(id))
            return item->IsEnabled();
    return true;
}

// The command `id` as a menu item, a tool button or a key gives it to `window`, whatever
// its item shows: Command below and MainFrameTest::CommandEvenIfDisabled say first whether
// the user can choose it.
inline void SendCommand(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
    PumpEvents(2);
}

// A command as the user gives it to `window` (the frame's menus and tool bars, a dialog's
// Edit commands and keys): one shown disabled cannot be chosen, so giving it fails the test.
inline void Command(wxWindow& window, int id, const wxMenuBar* bar = nullptr)
{
    ASSERT_TRUE(UserCanChoose(window, id, bar)) << "command " << id << " is shown disabled: a user cannot choose it";
    SendCommand(window, id);
}

// A top-level window a test made, destroyed when the test leaves its scope, a failed
// assertion included: a window left open would keep drawing and handling events for
// models the test has already freed, and crash the tests after it.
class DestroyAtExit {
public:
    explicit DestroyAtExit(wxWindow* window) : m_window(window) {}
    DestroyAtExit(const DestroyAtExit&) = delete;
    DestroyAtExit& operator=(const DestroyAtExit&) = delete;
    ~DestroyAtExit()
    {
        if (m_window && !m_window->IsBeingDeleted()) {
            m_window->Destroy();
            PumpEvents(1);
        }
    }

private:
    wxWeakRef<wxWindow> m_window;
};

// The text a control's label draws: "&" marks a mnemonic there ("&&" is drawn as "&"), so
// the label's own member is not what the user reads.
inline wxString LabelShown(const wxWindow* window)
{
    const auto* control = dynamic_cast<const wxControl*>(window);
    return control ? control->GetLabelText() : wxString("<not a control>");
}

// A key press as GTK delivers it: the char hook goes up from the focused window to its
// dialog; unless a handler swallowed it there, the key-down reaches the focused window.
inline void PressKey(wxWindow* focused, int key)
{
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = key;
    hook.SetEventObject(focused);
    const bool handled = focused->ProcessWindowEvent(hook);
    if (handled && !hook.IsNextEventAllowed())
        return;
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = key;
    down.SetEventObject(focused);
    focused->GetEventHandler()->ProcessEvent(down);
}

// A control of a window used as the user uses it: a choice set to `selection`, a radio
// checked, then the control's command event of `type` sent (it goes up to the window).
inline void SendControlEvent(wxWindow& window, wxEventType type, int id, int selection = 0)
{
    wxWindow* control = window.FindWindow(id);
    if (!control)
        return;
    if (auto* choice = dynamic_cast<wxChoice*>(control))
        choice->SetSelection(selection);
    if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        radio->SetValue(true);
    wxCommandEvent event(type, id);
    event.SetInt(selection);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
    PumpEvents(1);
}

// A window of the view's opened beside the view: on the screen, clear of the view's middle
// (the reach it shows; the desktop roads look at the whole reach as drawn).
inline void ExpectBesideTheView(const wxWindow& view, const wxWindow& window)
{
    const wxRect v = view.GetScreenRect(), w = window.GetScreenRect();
    EXPECT_FALSE(w.Contains(v.GetLeft() + v.GetWidth() / 2, v.GetTop() + v.GetHeight() / 2))
        << "over the middle of the view";
    EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(w)) << "off the screen";
}

// A click on the button `id` of a window, as the button sends it.
inline void PressButton(wxWindow* window, int id)
{
    wxWindow* button = window->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

}
