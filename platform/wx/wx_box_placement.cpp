#include "platform/wx/wx_box_placement.h"

#include "platform/wx/wx_clear_place.h"

#include <wx/app.h>
#include <wx/dialog.h>

namespace orva {

wxRect ClearOf(const wxRect& box, const std::vector<wxRect>& avoid, const wxRect& home, const wxRect& screen)
{
    // Where the toolkit put it, when that is clear; else the nearest clear place to the
    // middle of its owner, by the rule the windows beside the view follow.
    const ClearPlaceRequest request{box.GetSize(),
                                    wxPoint(home.x + (home.width - box.width) / 2, home.y + (home.height - box.height) / 2),
                                    screen, avoid};
    if (CoversNone(box, avoid, request.spacing))
        return box;
    if (const auto place = NearestClearPlace(request))
        return wxRect(*place, box.GetSize());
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
