#pragma once
// What a user reads of the texts of a window's controls: the toolkit cuts a list's entry
// (ending it with "...") or a box's value in less room than the text needs, and hides a
// label's end behind its edge or a button's behind another button.
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/whole_text.h"
#include "tests/ui/resource_templates.h"

namespace orva::test {

// Whether `control` is a list, or a read-only box whose value the program puts on show (an
// editable field scrolls its value as the user types).
inline bool ShowsAChosenText(const wxWindow& control)
{
    auto* field = dynamic_cast<const wxTextCtrl*>(&control);
    return dynamic_cast<const wxChoice*>(&control) || (field && field->IsSingleLine() && !field->IsEditable());
}

// "what: why" when `control` is narrower than the text it shows, else empty.
inline std::string CutTextFault(wxWindow& control)
{
    const int need = ShownTextSize(control).x, has = control.GetSize().x;
    if (need <= has)
        return {};
    return DescribeWindow(control) + ": its text needs " + std::to_string(need) + " pixels of " + std::to_string(has);
}

// The shown controls under `window` whose text is cut where it shows: a label, a list's
// chosen entry (a combo box's value) or a read-only box's value narrower than its text;
// with `values`, also the value an editable box shows before the user types.
inline void CutTextFaults(wxWindow& window, std::vector<std::string>& faults, bool values = false)
{
    for (wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        CutTextFaults(*child, faults, values);
        const bool label = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                           dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxButton*>(child);
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        const bool value = values && field && field->IsSingleLine() && !field->GetValue().empty();
        if (ShowsAChosenText(*child) || value || (label && !child->GetLabel().empty()))
            if (std::string fault = CutTextFault(*child); !fault.empty())
                faults.push_back(std::move(fault));
    }
}

// Buttons under `window` whose frames run over each other (by more than a pixel or two each
// way), as "what: meets what": the one drawn over hides the other's edge and text.
inline void OverlappingButtonFaults(wxWindow& window, std::vector<std::string>& faults)
{
    std::vector<const wxWindow*> buttons;
    for (wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        OverlappingButtonFaults(*child, faults);
        if (dynamic_cast<wxButton*>(child))
            buttons.push_back(child);
    }
    constexpr int kSlack = 2;
    for (std::size_t a = 0; a < buttons.size(); ++a)
        for (std::size_t b = a + 1; b < buttons.size(); ++b) {
            const wxRect shared = buttons[a]->GetRect().Intersect(buttons[b]->GetRect());
            if (shared.width > kSlack && shared.height > kSlack)
                faults.push_back(DescribeWindow(*buttons[a]) + ": meets " + DescribeWindow(*buttons[b]));
        }
}

}  // namespace orva::test
