/*
 * Reads and writes the controls of a window by id, picking the wx calls by the control's runtime
 * type. Each access looks the control up afresh through Find, so no control pointer is kept
 * between calls. A missing id gives a null pointer, on which the dynamic_cast chains fail one by
 * one down to the default.
 */
#include "platform/wx/wx_dialog_controls.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "platform/wx/wx_plain_label.h"

namespace orva {

wxWindow* WxDialogControls::Find(int id) const
{
    return m_window ? m_window->FindWindow(id) : nullptr;
}

std::wstring WxDialogControls::GetText(int id) const
{
    wxWindow* window = Find(id);
    if (!window)
        return {};
    // An editable combo box is a wxTextEntry as well, so its typed text is read here and not its
    // label.
    if (auto* text = dynamic_cast<wxTextEntry*>(window))
        return text->GetValue().ToStdWstring();
    return ShownLabel(*window);
}

void WxDialogControls::SetText(int id, const std::wstring& text)
{
    wxWindow* window = Find(id);
    if (!window)
        return;
    // ChangeValue: loading a control is no edit, so it marks no page modified.
    if (auto* entry = dynamic_cast<wxTextEntry*>(window))
        entry->ChangeValue(wxString(text));
    else
        SetPlainLabel(*window, text);
}

int WxDialogControls::GetState(int id) const
{
    wxWindow* window = Find(id);
    if (auto* check = dynamic_cast<wxCheckBox*>(window))
        return check->GetValue() ? 1 : 0;
    if (auto* radio = dynamic_cast<wxRadioButton*>(window))
        return radio->GetValue() ? 1 : 0;
    // wxItemContainer is the common base of choices, list boxes and combo boxes. No selection
    // reads as -1, since 0 is the first item.
    if (auto* items = dynamic_cast<wxItemContainer*>(window))
        return items->GetSelection() == wxNOT_FOUND ? -1 : items->GetSelection();
    if (auto* slider = dynamic_cast<wxSlider*>(window))
        return slider->GetValue();
    return 0;
}

void WxDialogControls::SetState(int id, int state)
{
    // For lists an index out of range clears the selection: with three items, 2 selects the last,
    // while 3 and -1 select none.
    wxWindow* window = Find(id);
    if (auto* check = dynamic_cast<wxCheckBox*>(window))
        check->SetValue(state != 0);
    else if (auto* radio = dynamic_cast<wxRadioButton*>(window))
        radio->SetValue(state != 0);
    else if (auto* items = dynamic_cast<wxItemContainer*>(window))
        items->SetSelection(state >= 0 && static_cast<unsigned>(state) < items->GetCount() ? state : wxNOT_FOUND);
    else if (auto* slider = dynamic_cast<wxSlider*>(window))
        slider->SetValue(state);
}

void WxDialogControls::Focus(int id)
{
    if (wxWindow* window = Find(id)) {
        window->SetFocus();
        // With the old text selected, typing replaces it.
        if (auto* text = dynamic_cast<wxTextEntry*>(window))
            text->SelectAll();
    }
}

void WxDialogControls::SetItems(int id, const std::vector<std::wstring>& items)
{
    if (auto* list = dynamic_cast<wxItemContainer*>(Find(id))) {
        // Clearing also drops the selection, so SetState has to come after SetItems.
        list->Clear();
        for (const std::wstring& item : items)
            list->Append(wxString(item));
    }
}

}
