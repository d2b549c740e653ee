#include "tests/ui/roads/road_screen.h"

#include <wx/utils.h>

#include "tests/ui/ui_test_support.h"

// Xlib's macros (None, Bool, Status) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orva::test {

wxImage ClientOnScreen(wxWindow& window)
{
    for (int k = 0; k < 10; ++k) {
        PumpEvents(1);
        wxMilliSleep(10);
    }
    return ScreenPicture(wxRect(window.GetScreenPosition(), window.GetClientSize()));
}

int PixelsUnlike(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return a.GetWidth() * a.GetHeight();
    int unlike = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int k = 0; k < a.GetWidth() * a.GetHeight() * 3; k += 3)
        unlike += p[k] != q[k] || p[k + 1] != q[k + 1] || p[k + 2] != q[k + 2];
    return unlike;
}

wxImage ScreenPicture(wxRect area)
{
    area.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    Display* display = area.IsEmpty() ? nullptr : XOpenDisplay(nullptr);
    if (!display)
        return wxImage();
    wxImage image;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), area.GetX(), area.GetY(),
                             static_cast<unsigned>(area.GetWidth()), static_cast<unsigned>(area.GetHeight()), AllPlanes,
                             ZPixmap);
    if (shot && shot->bits_per_pixel == 32 && shot->red_mask == 0xFF0000 && shot->green_mask == 0xFF00 &&
        shot->blue_mask == 0xFF) {
        image.Create(area.GetWidth(), area.GetHeight(), false);
        for (int y = 0; y < area.GetHeight(); ++y)
            for (int x = 0; x < area.GetWidth(); ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                image.SetRGB(x, y, static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                             static_cast<unsigned char>(pixel));
            }
    }
    if (shot)
        XDestroyImage(shot);
    XCloseDisplay(display);
    return image;
}

int InkWidth(const wxImage& picture, int frame)
{
    constexpr int kDark = 110;
    int first = -1, last = -1;
    for (int x = frame; x < picture.GetWidth() - frame; ++x)
        for (int y = frame; y < picture.GetHeight() - frame; ++y)
            if (picture.GetRed(x, y) < kDark && picture.GetGreen(x, y) < kDark && picture.GetBlue(x, y) < kDark) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

}
