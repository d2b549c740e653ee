#include "platform/wx/wx_clear_place.h"

#include <cstdlib>
#include <limits>

namespace orva {

namespace {

constexpr int kStep = 8;  // the places tried stand this far apart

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
        if (cost < bestCost && Clear(r, at)) {
            best = at;
            bestCost = cost;
        }
    });
    return best;
}

wxPoint LeastCoveringPlace(const ClearPlaceRequest& r)
{
    wxPoint best = r.start;
    long bestCovered = std::numeric_limits<long>::max(), bestCost = std::numeric_limits<long>::max();
    EachPlace(r, [&](const wxPoint& at) {
        const wxRect place(at, r.size);
        long covered = 0;
        for (const wxRect& other : r.keepClear)
            if (const wxRect common = place.Intersect(other); !common.IsEmpty())
                covered += long(common.width) * common.height;
        const long cost = Distance(at, r.start);
        if (covered < bestCovered || (covered == bestCovered && cost < bestCost)) {
            best = at;
            bestCovered = covered;
            bestCost = cost;
        }
    });
    return best;
}

}
