#pragma once
// The one rule by which a window stands clear of what the user reads and works: a message
// box clear of the modeless windows, and the windows beside the view (the history player,
// the Probe window, the XY plot) clear of the legend, the title, the time, the bars and of
// one another.
#include <optional>
#include <vector>

#include <wx/gdicmn.h>

namespace orva {

struct ClearPlaceRequest {
    wxSize size;                    // the window's, frame included
    wxPoint start;                  // where it would stand with nothing in its way
    wxRect area;                    // where it may stand
    std::vector<wxRect> keepClear;  // what it must not cover, each widened by `spacing`
    int spacing = 4;
};

// Whether `place` covers none of `keepClear`, each widened by `spacing`.
bool CoversNone(const wxRect& place, const std::vector<wxRect>& keepClear, int spacing);

// The place in `area` nearest to `start` (the start itself, else places 8 px apart) where the
// window covers none of `keepClear`; none when every place covers something.
std::optional<wxPoint> NearestClearPlace(const ClearPlaceRequest& request);

// The place in `area` where the window covers the least of `keepClear`; of those the one
// that covers the least of the first of `lesser`, then of the next, and so on (what matters
// less and less); then one inside `preferred`; then the nearest to `start`.
wxPoint LeastCoveringPlace(const ClearPlaceRequest& request, const std::vector<std::vector<wxRect>>& lesser = {},
                           const wxRect& preferred = wxRect());

}
