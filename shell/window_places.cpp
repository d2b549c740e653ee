#include "shell/window_places.h"

#include <cstdlib>
#include <limits>
#include <optional>

namespace {

constexpr int kStep = 8;     // the places tried stand this far apart
constexpr int kMargin = 8;   // kept from the view's edges
constexpr int kSpacing = 4;  // kept from what is kept clear

// The place in `area` nearest to the start where the window covers none of `avoid`.
std::optional<wxPoint> Nearest(const WindowPlaceRequest& r, const wxRect& area, const std::vector<wxRect>& avoid)
{
    std::optional<wxPoint> best;
    long bestCost = std::numeric_limits<long>::max();
    for (int y = area.GetTop(); y + r.size.y <= area.GetBottom() + 1; y += kStep)
        for (int x = area.GetLeft(); x + r.size.x <= area.GetRight() + 1; x += kStep) {
            const long cost = std::labs(long(x) - r.start.x) + std::labs(long(y) - r.start.y);
            if (cost >= bestCost)
                continue;
            const wxRect place(wxPoint(x, y), r.size);
            bool clear = true;
            for (const wxRect& other : avoid)
                if (place.Intersects(wxRect(other).Inflate(kSpacing))) {
                    clear = false;
                    break;
                }
            if (clear) {
                best = wxPoint(x, y);
                bestCost = cost;
            }
        }
    return best;
}

// With no clear place: the place on the work area that covers the least of `keepClear`,
// the nearest to the start of those.
wxPoint LeastCovering(const WindowPlaceRequest& r)
{
    wxPoint best = r.start;
    long bestCovered = std::numeric_limits<long>::max(), bestCost = std::numeric_limits<long>::max();
    const wxRect& area = r.workArea;
    for (int y = area.GetTop(); y + r.size.y <= area.GetBottom() + 1; y += kStep)
        for (int x = area.GetLeft(); x + r.size.x <= area.GetRight() + 1; x += kStep) {
            const wxRect place(wxPoint(x, y), r.size);
            long covered = 0;
            for (const wxRect& other : r.keepClear)
                if (const wxRect common = place.Intersect(other); !common.IsEmpty())
                    covered += long(common.width) * common.height;
            const long cost = std::labs(long(x) - r.start.x) + std::labs(long(y) - r.start.y);
            if (covered < bestCovered || (covered == bestCovered && cost < bestCost)) {
                best = wxPoint(x, y);
                bestCovered = covered;
                bestCost = cost;
            }
        }
    return best;
}

}

wxPoint ClearWindowPlace(const WindowPlaceRequest& r)
{
    const wxRect inView = wxRect(r.view).Deflate(kMargin).Intersect(r.workArea);
    const wxPoint middle(r.view.GetLeft() + r.view.GetWidth() / 2, r.view.GetTop() + r.view.GetHeight() / 2);
    std::vector<wxRect> withMiddle = r.keepClear;
    withMiddle.emplace_back(middle, wxSize(1, 1));
    if (auto place = Nearest(r, inView, withMiddle))
        return *place;
    if (auto place = Nearest(r, r.workArea, withMiddle))
        return *place;
    if (auto place = Nearest(r, inView, r.keepClear))
        return *place;
    return LeastCovering(r);
}
