#pragma once
// The tool bars of the frame, built from their resource tables (128 standard, 134 view,
// 136 view tool, 159 simulation, 157 mesh editing, 161 image editing, 301 shapes, 184 the
// history player's); buttons carry the command ids, their pictures and texts come from
// the command table.
#include <wx/aui/auibar.h>

// nullptr for an unknown resource id. The bar is laid out in `orientation`; it may still be
// docked on any side (a bar turns to its dock when it comes to rest there).
wxAuiToolBar* CreateToolBarResource(wxWindow* parent, wxWindowID windowId, int resourceId,
                                    wxOrientation orientation = wxHORIZONTAL);
// One button of a command: its picture, tool tip and prompt.
void AddCommandTool(wxAuiToolBar& bar, int commandId, bool check);
// While the mouse is over a button its prompt is in the status bar of the frame the bar
// belongs to; "Ready" when the mouse leaves.
void ShowPromptsInStatusBar(wxAuiToolBar& bar);
