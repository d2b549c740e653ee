#pragma once
// What a user reads of the texts of a window's controls: the toolkit cuts a list's entry
// (ending it with "...") or a field's value in less room than the text needs, and hides a
// label's end behind its edge.
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "shell/whole_text.h"
#include "tests/ui/resource_templates.h"

namespace orva::test {

// A control whose text is cut where it shows: a list (its longest entry), a single-line
// field (its value) or a label narrower than its whole text, as "what: why".
inline void CutTextFaults(wxWindow& window, std::vector<std::string>& faults)
{
    for (wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        CutTextFaults(*child, faults);
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        const bool list = dynamic_cast<wxChoice*>(child) != nullptr;
        const bool label = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                           dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxButton*>(child);
        if (!list && !label && !(field && field->IsSingleLine()))
            continue;
        if (label && child->GetLabel().empty())
            continue;
        const int need = WholeTextSize(*child).x, has = child->GetSize().x;
        if (need > has)
            faults.push_back(DescribeWindow(*child) + ": its text needs " + std::to_string(need) + " pixels of " +
                             std::to_string(has));
    }
}

}  // namespace orva::test
