/*
 * Chooses where a window opens by three searches, each tried only when the one before found
 * nothing: a clear place inside the view, a clear place in the whole work area, then the place
 * that covers least. Both clear searches avoid the same merged list of rectangles, while the last
 * takes the groups apart so that they can be ranked.
 */
#include "shell/window_places.h"

#include <functional>

#include "platform/wx/wx_clear_place.h"

namespace {

constexpr int kMargin = 8;  // kept from the view's edges

}

wxPoint ClearWindowPlace(const WindowPlaceRequest& r)
{
    const wxRect inView = wxRect(r.view).Deflate(kMargin).Intersect(r.workArea);
    const WindowPlaceClearance& c = r.clear;
    std::vector<wxRect> mesh = c.mesh;
    // With no mesh shown, one pixel stands in for it: a view at left 100, 800 wide, gives x = 500.
    if (mesh.empty())
        mesh.emplace_back(wxPoint(r.view.GetLeft() + r.view.GetWidth() / 2, r.view.GetTop() + r.view.GetHeight() / 2),
                          wxSize(1, 1));
    std::vector<wxRect> all = c.texts;
    for (const std::vector<wxRect>& more : {std::cref(c.windows), std::cref(mesh), std::cref(c.bars)})
        all.insert(all.end(), more.begin(), more.end());
    using orva::ClearPlaceRequest;
    if (auto place = orva::NearestClearPlace(ClearPlaceRequest{r.size, r.start, inView, all}))
        return *place;
    if (auto place = orva::NearestClearPlace(ClearPlaceRequest{r.size, r.start, r.workArea, all}))
        return *place;
    // The texts go in as the request's own obstacles, the other groups in falling order of weight.
    return orva::LeastCoveringPlace(ClearPlaceRequest{r.size, r.start, r.workArea, c.texts}, {mesh, c.windows, c.bars},
                                    inView);
}
