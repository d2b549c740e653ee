#pragma once
// What File > Import's items need before they are enabled, said where the user looks: in
// each item's status text, and, since a disabled item of a GTK menu cannot be highlighted to
// show its own, in the status bar as the Import menu opens with its items disabled.
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/string.h>

// The status text of the Import items, each with what enables it.
void ApplyImportMenuHelp(wxMenuBar& menuBar);
// The status bar's text while the Import menu is open with its DEM item disabled.
wxString ImportMenuHint();
// For the frame's menu-open event: the hint shown when `opened` is the Import menu and
// its items are disabled (their update rules asked first).
void ShowImportMenuHint(wxFrame& frame, wxMenu* opened);
