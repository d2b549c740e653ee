/*
 * Finds a place for a window among rectangles by trying the points of a grid over the area.
 * NearestClearPlace takes only places that cover nothing, spacing included, while
 * LeastCoveringPlace accepts overlap and ranks places by a list of costs. Both keep the first of
 * equally good places, in rows from the top and from left to right.
 */
#include "platform/wx/wx_clear_place.h"

#include <cstdlib>
#include <limits>

namespace orva {

namespace {

constexpr int kStep = 8;  // the places tried stand this far apart

// Horizontal plus vertical distance: 30 across and 40 down count as 70, not 50.
long Distance(const wxPoint& a, const wxPoint& b) { return std::labs(long(a.x) - b.x) + std::labs(long(a.y) - b.y); }

bool Clear(const ClearPlaceRequest& r, const wxPoint& at)
{
    const wxRect place(at, r.size);
    return r.area.Contains(place) && CoversNone(place, r.keepClear, r.spacing);
}

// Calls visit(x, y) for every place of the grid over the area where the window fits.
template <typename Visit>
void EachPlace(const ClearPlaceRequest& r, Visit visit)
{
    const wxRect& area = r.area;
    // GetBottom is the last row inside, hence the + 1: in an area of top 0 and height 100 it is
    // 99, and a window 20 high may still stand at y = 80. A window larger than the area gets no
    // visit.
    for (int y = area.GetTop(); y + r.size.y <= area.GetBottom() + 1; y += kStep)
        for (int x = area.GetLeft(); x + r.size.x <= area.GetRight() + 1; x += kStep)
            visit(wxPoint(x, y));
}

}

bool CoversNone(const wxRect& place, const std::vector<wxRect>& keepClear, int spacing)
{
    for (const wxRect& other : keepClear)
        if (place.Intersects(wxRect(other).Inflate(spacing)))
            return false;
    return true;
}

std::optional<wxPoint> NearestClearPlace(const ClearPlaceRequest& r)
{
    if (Clear(r, r.start))
        return r.start;
    std::optional<wxPoint> best;
    long bestCost = std::numeric_limits<long>::max();
    EachPlace(r, [&](const wxPoint& at) {
        const long cost = Distance(at, r.start);
        // The cheap distance test comes first, so overlaps are checked only for places that would
        // win.
        if (cost < bestCost && Clear(r, at)) {
            best = at;
            bestCost = cost;
        }
    });
    return best;
}

wxPoint LeastCoveringPlace(const ClearPlaceRequest& r, const std::vector<std::vector<wxRect>>& lesser,
                           const wxRect& preferred)
{
    // How much a place covers of each list in turn, whether it lies outside `preferred`, and
    // its distance from the start: compared in that order.
    std::vector<long> best;
    wxPoint bestPlace = r.start;
    std::vector<long> cost(lesser.size() + 3);
    const auto covered = [](const wxRect& place, const std::vector<wxRect>& rects) {
        long area = 0;
        for (const wxRect& other : rects)
            if (const wxRect common = place.Intersect(other); !common.IsEmpty())
                area += long(common.width) * common.height;
        return area;
    };
    EachPlace(r, [&](const wxPoint& at) {
        const wxRect place(at, r.size);
        // Plain overlap in square pixels; spacing plays no part here.
        cost[0] = covered(place, r.keepClear);
        for (std::size_t k = 0; k < lesser.size(); ++k)
            cost[k + 1] = covered(place, lesser[k]);
        cost[lesser.size() + 1] = preferred.IsEmpty() || preferred.Contains(place) ? 0 : 1;
        cost[lesser.size() + 2] = Distance(at, r.start);
        // Vectors compare element by element, so an earlier cost outweighs all later ones: {0,
        // 500, 1, 90} beats {1, 0, 0, 0}. With no place visited, the start is returned.
        if (best.empty() || cost < best) {
            best = cost;
            bestPlace = at;
        }
    });
    return bestPlace;
}

}
