#pragma once
// Working a dialog's controls in the user-interface tests as a user would: pressing a
// button, choosing a radio button or a list entry, typing into an edit; and reading them.
#include <gtest/gtest.h>

// The controls the tests reach in the dialogs they open.
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace orva::test {

inline void Press(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

inline void Radio(wxWindow* dialog, int id)
{
    auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
    ASSERT_NE(radio, nullptr) << id;
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(event);
}

inline void Choose(wxWindow* dialog, int id, int selection)
{
    auto* combo = dynamic_cast<wxComboBox*>(dialog->FindWindow(id));
    ASSERT_NE(combo, nullptr) << id;
    combo->SetSelection(selection);
    wxCommandEvent event(wxEVT_COMBOBOX, id);
    event.SetInt(selection);
    event.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(event);
}

inline void Type(wxWindow* dialog, int id, const char* text)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetValue(text);
}

// An edit's text, "<none>" where the dialog has no such edit.
inline wxString Text(wxWindow* dialog, int id)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    return edit ? edit->GetValue() : wxString("<none>");
}

inline bool Checked(wxWindow* dialog, int id)
{
    auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
    return radio && radio->GetValue();
}

}
