#pragma once
// Owner window of a modal box: the one set, else the application's top window.
#include <wx/app.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace orva {

inline wxWindow* DialogOwner(const wxWeakRef<wxWindow>& owner)
{
    if (owner)
        return owner.get();
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}
