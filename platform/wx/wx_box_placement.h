#pragma once
// Where a message box stands: clear of the modeless windows the user works beside the view
// (the history player, the probe, a floating plot), so that a box never hides the window
// whose state it talks about.
#include <vector>

#include <wx/gdicmn.h>
#include <wx/toplevel.h>

namespace orva {

// The rectangle for a box of `box`'s size first put at `box` (centred on its owner): that
// one when it covers none of `avoid`, else the place on `screen` nearest to the middle of
// `home` that covers none (platform/wx/wx_clear_place.h); `box` when no place is free.
wxRect ClearOf(const wxRect& box, const std::vector<wxRect>& avoid, const wxRect& home, const wxRect& screen);

// The screen rectangles of the shown modeless top-level windows other than `box` and the
// application's main window.
std::vector<wxRect> ModelessWindowRects(const wxTopLevelWindow& box);

}
