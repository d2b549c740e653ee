#include "platform/wx/wx_box_placement.h"

#include <wx/app.h>
#include <wx/dialog.h>

namespace orva {

namespace {

constexpr int kMargin = 8;

bool CoversAny(const wxRect& r, const std::vector<wxRect>& avoid)
{
    for (const wxRect& a : avoid)
        if (r.Intersects(a))
            return true;
    return false;
}

}

wxRect ClearOf(const wxRect& box, const std::vector<wxRect>& avoid, const wxRect& home, const wxRect& screen)
{
    if (!CoversAny(box, avoid))
        return box;
    std::vector<wxRect> places;
    places.push_back(wxRect(home.x + (home.width - box.width) / 2, home.y + (home.height - box.height) / 2,
                            box.width, box.height));
    for (const wxRect& a : avoid) {
        if (!box.Intersects(a))
            continue;
        places.push_back(wxRect(a.x - box.width - kMargin, box.y, box.width, box.height));
        places.push_back(wxRect(a.GetRight() + 1 + kMargin, box.y, box.width, box.height));
        places.push_back(wxRect(box.x, a.GetBottom() + 1 + kMargin, box.width, box.height));
        places.push_back(wxRect(box.x, a.y - box.height - kMargin, box.width, box.height));
    }
    for (const wxRect& place : places)
        if (screen.Contains(place) && !CoversAny(place, avoid))
            return place;
    return box;
}

std::vector<wxRect> ModelessWindowRects(const wxTopLevelWindow& box)
{
    const wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    std::vector<wxRect> rects;
    for (const wxWindow* window : wxTopLevelWindows) {
        if (window == &box || window == main || !window->IsShown() || window->IsBeingDeleted())
            continue;
        // A modal dialog is what the box answers for; it stands over it.
        if (const auto* dialog = dynamic_cast<const wxDialog*>(window); dialog && dialog->IsModal())
            continue;
        rects.push_back(window->GetScreenRect());
    }
    return rects;
}

}
