#pragma once
// Owner window of a modal box or chooser.
// wx/weakref.h needs the window declared first.
#include <wx/window.h>
#include <wx/weakref.h>

namespace orva {

// The dialog on top (the last one made that is shown), so that a box raised from a dialog
// stands over it; else the window set (the main view, whose frame becomes the parent);
// else the application's top window.
wxWindow* DialogOwner(const wxWeakRef<wxWindow>& owner = {});

}
