#include "playback/ui/view_page_print.h"

#include <cstring>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "playback/page_picture_layout.h"
#include "render/view/offscreen_target.h"
#include "render/view/screen_bitmap.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

bool PrintViewPage(CORVA_GUIView& view, wxDC& dc, int /*page*/)
{
    const CGlobalData& g = view.Global();
    const int w = g.m_viewportWidth, h = g.m_viewportHeight;
    const wxSize device = dc.GetSize();
    const int pageWidth = dc.DeviceToLogicalXRel(device.x), pageHeight = dc.DeviceToLogicalYRel(device.y);
    const PagePictureRect place = PlacePictureOnPage(w, h, pageWidth, pageHeight);
    if (place.width <= 0 || place.height <= 0 || !view.MakeCurrent())
        return true;
    // Drawn in the view's own context, so texts and textures (display lists and texture
    // objects of that context) appear as on the screen, into a framebuffer of its own (the
    // back buffer where the context has none), so nothing covering the view shows through.
    bool drawn = false;
    std::vector<unsigned char> rgb;
    {
        COffscreenTarget target(w, h);
        if (!ReadViewPixels(w, h, [&] { drawn = view.RenderScene(true); }, rgb, nullptr) || !drawn)
            return true;
    }
    wxImage image(w, h, false);
    unsigned char* out = image.GetData();
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y)  // the read rows are bottom-up
        std::memcpy(out + row * static_cast<std::size_t>(y), rgb.data() + row * static_cast<std::size_t>(h - 1 - y),
                    row);
    wxBitmap bitmap(image, 24);
    wxMemoryDC source(bitmap);
    dc.StretchBlit(place.left, place.top, place.width, place.height, &source, 0, 0, w, h, wxCOPY);
    return true;
}

void InstallViewPagePrinting()
{
    ViewServices().printPage = PrintViewPage;
}
