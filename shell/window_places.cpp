#include "shell/window_places.h"

#include "platform/wx/wx_clear_place.h"

namespace {

constexpr int kMargin = 8;  // kept from the view's edges

}

wxPoint ClearWindowPlace(const WindowPlaceRequest& r)
{
    const wxRect inView = wxRect(r.view).Deflate(kMargin).Intersect(r.workArea);
    const wxPoint middle(r.view.GetLeft() + r.view.GetWidth() / 2, r.view.GetTop() + r.view.GetHeight() / 2);
    std::vector<wxRect> withMiddle = r.keepClear;
    withMiddle.emplace_back(middle, wxSize(1, 1));
    using orva::ClearPlaceRequest;
    if (auto place = orva::NearestClearPlace(ClearPlaceRequest{r.size, r.start, inView, withMiddle}))
        return *place;
    if (auto place = orva::NearestClearPlace(ClearPlaceRequest{r.size, r.start, r.workArea, withMiddle}))
        return *place;
    if (auto place = orva::NearestClearPlace(ClearPlaceRequest{r.size, r.start, inView, r.keepClear}))
        return *place;
    return orva::LeastCoveringPlace(ClearPlaceRequest{r.size, r.start, r.workArea, r.keepClear});
}
