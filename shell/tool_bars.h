#pragma once
// The tool bars of the frame, built from their resource tables (128 standard, 134 view,
// 136 view tool, 159 simulation, 157 mesh editing, 161 image editing, 301 shapes, 184 the
// history player's); buttons carry the command ids, the tips are the commands' texts.
#include <wx/aui/auibar.h>
#include <wx/bitmap.h>

// nullptr for an unknown resource id.
wxAuiToolBar* CreateToolBarResource(wxWindow* parent, wxWindowID windowId, int resourceId);
// The little picture of a command's button.
wxBitmap ToolBitmap(int commandId, const wxString& glyph, unsigned colour);
