#pragma once
// Where a window that stands beside the work opens (the history player, the Probe window,
// the XY plot): on the screen, clear of what the user reads and works while it is up.
#include <vector>

#include <wx/gdicmn.h>

struct WindowPlaceRequest {
    wxSize size;                   // the window's, frame included
    wxRect view;                   // the view, on the screen
    wxRect workArea;               // the screen's, bars of the desktop left out
    wxPoint start;                 // where it would stand with nothing in its way
    std::vector<wxRect> keepClear;  // the legend, the title, the time, the bars, other windows
};

// The place nearest to `start` where the window covers nothing of `keepClear` and stays in
// the work area: inside the view, clear of its middle (the mesh the user works) if it can;
// else anywhere on the screen; else inside the view over its middle; else where it covers
// the least of them.
wxPoint ClearWindowPlace(const WindowPlaceRequest& request);
