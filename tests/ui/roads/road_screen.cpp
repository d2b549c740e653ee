#include "tests/ui/roads/road_screen.h"

#include <wx/utils.h>

#include "tests/ui/ui_test_support.h"

// Xlib's macros (None, Bool, Status) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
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

std::vector<std::string> ShownWindowTitles()
{
    std::vector<std::string> titles;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return titles;
    const Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", True);
    const Atom name = XInternAtom(display, "_NET_WM_NAME", True);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* list = nullptr;
    if (clients != 0 && XGetWindowProperty(display, DefaultRootWindow(display), clients, 0, 4096, False, XA_WINDOW,
                                           &type, &format, &count, &after, &list) == Success && list) {
        const auto* windows = reinterpret_cast<const Window*>(list);
        for (unsigned long k = 0; k < count; ++k) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, windows[k], &attributes) || attributes.map_state != IsViewable)
                continue;
            unsigned char* text = nullptr;
            unsigned long length = 0;
            if (name != 0 && XGetWindowProperty(display, windows[k], name, 0, 1024, False, utf8, &type, &format,
                                                &length, &after, &text) == Success && text) {
                titles.emplace_back(reinterpret_cast<const char*>(text), length);
                XFree(text);
            }
        }
        XFree(list);
    }
    XCloseDisplay(display);
    return titles;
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
