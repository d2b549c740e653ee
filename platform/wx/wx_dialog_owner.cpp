#include "platform/wx/wx_dialog_owner.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace orva {

wxWindow* DialogOwner(const wxWeakRef<wxWindow>& owner)
{
    // A sheet initialising its first page while it is being shown counts already; one being
    // destroyed does not.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (auto* dialog = dynamic_cast<wxDialog*>(*it); dialog && dialog->IsShown() && !dialog->IsBeingDeleted())
            return dialog;
    if (owner)
        return owner.get();
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}
