#include "shell/whole_text.h"

#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace {

// A field's frame and padding around its text, as a fresh field of its kind, style and font
// has them: the toolkit's measure of a field in place grows with the room it was given. A
// field keeps a pixel each side for its cursor. Measured once per kind, style and font (the
// view refits its bar at every frame it shows).
template <class Field>
int FieldFrame(const Field& field)
{
    static std::map<std::pair<long, wxString>, int> measured;
    const auto key = std::make_pair(field.GetWindowStyle(), field.GetFont().GetNativeFontInfoDesc());
    if (const auto known = measured.find(key); known != measured.end())
        return known->second;
    auto* twin = new Field;
    twin->Hide();
    if constexpr (std::is_same_v<Field, wxComboBox>)
        twin->Create(field.GetParent(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                     field.GetWindowStyle());
    else
        twin->Create(field.GetParent(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, field.GetWindowStyle());
    twin->SetFont(field.GetFont());
    const int frame = twin->GetSizeFromTextSize(0).x + 2;
    twin->Destroy();
    measured.emplace(key, frame);
    return frame;
}

}

wxSize WholeTextSize(wxWindow& control)
{
    if (auto* combo = dynamic_cast<wxComboBox*>(&control)) {
        int widest = combo->GetTextExtent(combo->GetValue()).x;
        for (unsigned k = 0; k < combo->GetCount(); ++k)
            widest = std::max(widest, combo->GetTextExtent(combo->GetString(k)).x);
        return {widest + FieldFrame(*combo), combo->GetSize().y};
    }
    if (auto* choice = dynamic_cast<wxChoice*>(&control)) {
        int widest = 0;
        for (unsigned k = 0; k < choice->GetCount(); ++k)
            widest = std::max(widest, choice->GetTextExtent(choice->GetString(k)).x);
        return choice->GetSizeFromTextSize(widest);
    }
    if (auto* field = dynamic_cast<wxTextCtrl*>(&control); field && field->IsSingleLine())
        return {field->GetTextExtent(field->GetValue()).x + FieldFrame(*field), field->GetSize().y};
    // A button's own least width (the toolkit's default button size) is no need of its text.
    auto* button = dynamic_cast<wxButton*>(&control);
    const long style = control.GetWindowStyleFlag();
    if (button)
        control.SetWindowStyleFlag(style | wxBU_EXACTFIT);
    const wxSize least = control.GetMinSize();
    control.SetMinSize(wxDefaultSize);
    control.InvalidateBestSize();
    const wxSize need = control.GetBestSize();
    control.SetMinSize(least);
    if (button)
        control.SetWindowStyleFlag(style);
    control.InvalidateBestSize();
    return need;
}

wxSize ShownTextSize(wxWindow& control)
{
    if (auto* combo = dynamic_cast<wxComboBox*>(&control))
        return {combo->GetTextExtent(combo->GetValue()).x + FieldFrame(*combo), combo->GetSize().y};
    if (auto* choice = dynamic_cast<wxChoice*>(&control)) {
        const int chosen = choice->GetSelection();
        const wxString text = chosen == wxNOT_FOUND ? wxString() : choice->GetString(static_cast<unsigned>(chosen));
        return choice->GetSizeFromTextSize(choice->GetTextExtent(text).x);
    }
    return WholeTextSize(control);
}

