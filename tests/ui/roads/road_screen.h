#pragma once
// A picture of the screen, read from the X server: GTK 3's screen device context gives a
// copy of the screen as it was at its first use.
#include <memory>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

namespace orva::test {

// The part of the screen in `area` (clipped to the screen); not Ok when it cannot be read.
wxImage ScreenPicture(wxRect area);

// The window's whole client area as the screen shows it, once the paints owed are done.
wxImage ClientOnScreen(wxWindow& window);

// Pixels of another colour in the two pictures (all of them for pictures of other sizes).
int PixelsUnlike(const wxImage& a, const wxImage& b);

// The titles of the top-level windows the window manager shows (mapped), as it names them.
std::vector<std::string> ShownWindowTitles();

// The window manager's frame round the active window (title bar and borders included), and
// the middle of the frame's close box (the rightmost button of its title bar, as openbox
// lays it out); false when no window is active or the manager frames none.
bool ActiveWindowFrame(wxRect& frame, wxPoint& closeBox);

// While it lives, a dock (as a desktop's panel) holds the screen's right and bottom edges
// beyond `workArea`, so that the window manager's work area is the screen's top-left
// `workArea`; Ok once the manager has said so.
class ScreenEdgesTaken {
public:
    explicit ScreenEdgesTaken(const wxSize& workArea);
    ~ScreenEdgesTaken();
    ScreenEdgesTaken(const ScreenEdgesTaken&) = delete;
    ScreenEdgesTaken& operator=(const ScreenEdgesTaken&) = delete;
    bool Ok() const { return m_ok; }

private:
    struct Dock;
    std::unique_ptr<Dock> m_dock;
    bool m_ok = false;
};

// The width from the first to the last column of `picture` holding dark (text) pixels, its
// edge of `frame` pixels left out; 0 when there are none.
int InkWidth(const wxImage& picture, int frame);

}
