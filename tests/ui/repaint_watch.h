#pragma once
// What a user sees while long work runs, looked at whenever the window system lets the
// program repaint: a small window of the test's own, away from the frame, that asks to be
// painted again at every paint and calls the test's look each time.
#include <functional>
#include <utility>

#include <wx/dcclient.h>
#include <wx/frame.h>

#include "tests/ui/ui_test_support.h"

namespace orva::test {

class RepaintWatch {
public:
    explicit RepaintWatch(std::function<void()> look)
        : m_window(new wxFrame(nullptr, wxID_ANY, "watch", wxPoint(0, 0), wxSize(24, 24), wxBORDER_NONE)),
          m_gone(m_window)
    {
        m_window->Bind(wxEVT_PAINT, [this, look = std::move(look)](wxPaintEvent&) {
            wxPaintDC dc(m_window);
            look();
            m_window->Refresh();
        });
    }
    RepaintWatch(const RepaintWatch&) = delete;
    RepaintWatch& operator=(const RepaintWatch&) = delete;

    void Show(bool shown = true) { m_window->Show(shown); }

private:
    wxFrame* m_window;
    DestroyAtExit m_gone;
};

}
