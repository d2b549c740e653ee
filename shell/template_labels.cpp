#include "shell/template_labels.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace {

bool IsLabel(const wxWindow& window)
{
    return dynamic_cast<const wxStaticText*>(&window) || dynamic_cast<const wxCheckBox*>(&window) ||
           dynamic_cast<const wxRadioButton*>(&window) || dynamic_cast<const wxButton*>(&window);
}

}

void FitLabelsToTheirText(wxWindow& window)
{
    const int room = window.GetClientSize().x;
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (!dynamic_cast<wxStaticBox*>(child))
            FitLabelsToTheirText(*child);
        if (!IsLabel(*child) || child->GetLabel().empty())
            continue;
        const wxRect r = child->GetRect();
        // A static text given room for more than one line wraps its text there, as the
        // original dialogs did.
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text && r.height >= 2 * text->GetCharHeight()) {
            text->Wrap(r.width);
            text->SetSize(r.x, r.y, r.width, r.height);
        }
        const int needed = child->GetBestSize().x;
        if (needed <= r.width)
            continue;
        const int width = room > 0 ? std::min(needed, room - r.x) : needed;
        if (width > r.width)
            child->SetSize(r.x, r.y, width, r.height);
    }
}
