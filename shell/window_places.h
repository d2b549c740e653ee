#pragma once
// Where a window that stands beside the work opens (the history player, the Probe window,
// the XY plot): on the screen, clear of what the user reads and works while it is up.
#include <vector>

#include <wx/gdicmn.h>

// What a window beside the view keeps clear of, on the screen, from what matters most to
// what matters least.
struct WindowPlaceClearance {
    std::vector<wxRect> texts;    // the view's legend, title and time
    std::vector<wxRect> mesh;     // where the view shows the mesh (none: the view's middle)
    std::vector<wxRect> windows;  // the program's other windows up
    std::vector<wxRect> bars;     // the frame's menu bar, tool bars, docked bars, status bar
};

struct WindowPlaceRequest {
    wxSize size;      // the window's, frame included
    wxRect view;      // the view, on the screen
    wxRect workArea;  // the screen's, bars of the desktop left out
    wxPoint start;    // where it would stand with nothing in its way
    WindowPlaceClearance clear;
};

// The place nearest to `start`, in the work area, where the window covers none of `clear`:
// inside the view if it can, else anywhere on the screen. Where every place covers
// something, the one that covers the least of the view's work (its texts, then the mesh the
// user works), then of the other windows, then of the bars, inside the view if that makes no
// difference.
wxPoint ClearWindowPlace(const WindowPlaceRequest& request);
