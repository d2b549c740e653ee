/*
 * Looks at the desktop from outside the toolkit, through Xlib: it copies pixels off the root
 * window, reads the properties in which the window manager publishes its windows, active window
 * and work area, and can narrow that work area for a while. The reading functions open a display
 * connection of their own and close it before they return. ScreenEdgesTaken instead keeps its
 * connection from constructor to destructor, because its dock window lives only as long as the
 * connection. The window manager answers in its own time, so changes to the work area are polled
 * for with a time limit.
 */
#include "tests/ui/roads/road_screen.h"

#include <chrono>
#include <vector>

#include <wx/utils.h>

#include "tests/ui/ui_test_support.h"

// Xlib's macros (None, Bool, Status) stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace orva::test {

// Gives pending paints about 100 ms of event pumping to reach the screen before the copy; without
// it the picture could still show the window's earlier state.
wxImage ClientOnScreen(wxWindow& window)
{
    for (int k = 0; k < 10; ++k) {
        PumpEvents(1);
        wxMilliSleep(10);
    }
    return ScreenPicture(wxRect(window.GetScreenPosition(), window.GetClientSize()));
}

// An exact comparison without tolerance, where a pixel counts once however many of its channels
// differ. Pictures of different sizes count as unlike in every pixel of `a`.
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
    // XGetImage fails for a rectangle that reaches past the root window, so the area is clipped
    // first; the picture can therefore be smaller than the area asked for.
    area.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    Display* display = area.IsEmpty() ? nullptr : XOpenDisplay(nullptr);
    if (!display)
        return wxImage();
    wxImage image;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), area.GetX(), area.GetY(),
                             static_cast<unsigned>(area.GetWidth()), static_cast<unsigned>(area.GetHeight()), AllPlanes,
                             ZPixmap);
    // Only 32-bit pixels laid out as 0xRRGGBB are unpacked: 0x336699 gives red 0x33, green 0x66,
    // blue 0x99. With another layout the image stays invalid, as it does for an empty area or no
    // display.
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

// Counts the columns from the first to the last that holds a dark pixel, gaps between them
// included: dark columns 12 and 40 give 29. `frame` pixels on each side are left out, so a border
// is not taken for ink; 0 means nothing dark was found.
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

namespace {

// The CARDINAL or WINDOW values of `window`'s property `name`; empty when it has none.
std::vector<long> LongProperty(Display* display, Window window, const char* name, Atom type)
{
    std::vector<long> values;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 values. Xlib hands format 32 data over as an array of C longs, even where a
    // long has 64 bits, hence the cast to long.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data)
        XFree(data);
    return values;
}

// The property lists x, y, width and height for each desktop in turn; the first four values are
// the first desktop's. An empty rectangle means that no work area is published.
wxRect WorkArea(Display* display)
{
    const std::vector<long> area = LongProperty(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
    return area.size() >= 4 ? wxRect(area[0], area[1], area[2], area[3]) : wxRect();
}

}

std::vector<std::string> ShownWindowTitles()
{
    std::vector<std::string> titles;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return titles;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (long client : LongProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto window = static_cast<Window>(client);
        XWindowAttributes attributes;
        // Windows that are managed but not on view, such as minimised ones, are passed over.
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long length = 0, after = 0;
        unsigned char* text = nullptr;
        if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &length, &after, &text) ==
                Success &&
            text)
            titles.emplace_back(reinterpret_cast<const char*>(text), length);
        if (text)
            XFree(text);
    }
    XCloseDisplay(display);
    return titles;
}

// Widens the client area by the borders the manager reports. A client of 800x600 at (102, 130)
// with extents 2, 2, 28, 2 gives a frame of 804x630 at (100, 102); the bar is 26 high and the
// close box lies at (888, 117). Both outputs are left untouched when it returns false.
bool ActiveWindowFrame(wxRect& frame, wxPoint& closeBox)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool found = false;
    const std::vector<long> active =
        LongProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // A window id of 0 means that no window is active.
    if (!active.empty() && active[0] != 0) {
        const auto window = static_cast<Window>(active[0]);
        const std::vector<long> extents = LongProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        XWindowAttributes attributes;
        int x = 0, y = 0;
        Window child = 0;
        if (extents.size() == 4 && extents[2] > 0 && XGetWindowAttributes(display, window, &attributes) &&
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
            const long left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
            frame = wxRect(x - left, y - top, attributes.width + left + right, attributes.height + top + bottom);
            // The title bar is the top extent less the border; its buttons are about as wide
            // as it is high, the close box the last.
            const long bar = top - bottom;
            closeBox = wxPoint(frame.GetRight() - right - bar / 2, frame.y + bottom + bar / 2);
            found = true;
        }
    }
    XCloseDisplay(display);
    return found;
}

struct ScreenEdgesTaken::Dock {
    Display* display = nullptr;
    Window window = 0;
    // The work area found before the dock was mapped, which the destructor waits to see again.
    wxRect before;
};

ScreenEdgesTaken::ScreenEdgesTaken(const wxSize& workArea) : m_dock(std::make_unique<Dock>())
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    m_dock->display = display;
    m_dock->before = WorkArea(display);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    // On a 1280x1024 screen a work area of 1000x700 leaves 280 at the right and 324 at the bottom.
    // Both must be above zero, since X refuses a window without width or height.
    const long right = screenWidth - workArea.x, bottom = screenHeight - workArea.y;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    // One dock along the right edge and the bottom one: its window covers the two, the
    // struts say what each edge takes.
    m_dock->window = XCreateWindow(display, DefaultRootWindow(display), workArea.x, workArea.y,
                                   static_cast<unsigned>(right), static_cast<unsigned>(bottom), 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWBackPixel, &attributes);
    // Type and struts are set before the window is mapped, so that the manager finds them when it
    // takes the window on.
    Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, m_dock->window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each along its edge.
    long strut[12] = {0, right, 0, bottom, 0, 0, 0, screenHeight - 1, 0, 0, 0, screenWidth - 1};
    XChangeProperty(display, m_dock->window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    // The older property takes just the first four values of the same array, for managers that
    // don't read the partial one.
    XChangeProperty(display, m_dock->window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 4);
    XMapWindow(display, m_dock->window);
    XFlush(display);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The manager recomputes the work area on its own; m_ok becomes true only once exactly the
    // requested one, starting at the screen's origin, is published within 5 s.
    while (std::chrono::steady_clock::now() < end && !m_ok) {
        wxMilliSleep(20);
        m_ok = WorkArea(display) == wxRect(wxPoint(0, 0), workArea);
    }
    PumpEvents(2);
}

ScreenEdgesTaken::~ScreenEdgesTaken()
{
    // Without a display the constructor created no window, so there is nothing to undo.
    if (!m_dock->display)
        return;
    XDestroyWindow(m_dock->display, m_dock->window);
    XFlush(m_dock->display);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits up to 5 s for the old work area to return, so that what runs next does not start with
    // the narrowed one.
    while (std::chrono::steady_clock::now() < end && WorkArea(m_dock->display) != m_dock->before)
        wxMilliSleep(20);
    XCloseDisplay(m_dock->display);
    PumpEvents(2);
}

}
