#pragma once
// The pictures of the commands' tool-bar buttons: our SVG drawings (resources/icons,
// compiled in) and, for the standard actions, the theme's icons.
#include <string>
#include <vector>

#include <wx/bmpbndl.h>

// The bundle drawn at 16 pixels and sharp at any multiple. A command without a picture
// of its own gets the fallback.
wxBitmapBundle CommandPicture(int commandId);
// One of our SVG pictures by name; invalid for an unknown name.
wxBitmapBundle SvgPicture(const std::string& name);
std::vector<std::string> SvgPictureNames();
// The neutral square shown for a command without a picture.
wxBitmapBundle FallbackPicture();
