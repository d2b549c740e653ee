/*
 * Connects the grid control to a wxWidgets window in both directions. Mouse, key, scroll, focus
 * and menu events are translated and passed to the control, which calls back through the view
 * methods for scroll bars, caret, capture and redraws. Drawing goes to an off-screen bitmap first,
 * and bufferCurrent_ tells OnPaint whether the bitmap already holds the picture or must be painted
 * in full. The control is held by reference and must outlive the window.
 */
#include "gridcontrol/window/quadrel_window.h"

#include <wx/caret.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "gridcontrol/control/quadrel_painter.h"
#include "gridcontrol/window/wx_canvas.h"

namespace quadrel {

namespace {
// Numeric keypad keys map to the same values as their main counterparts, and unlisted keys become
// Key::Other.
Key KeyOf(int code) {
  switch (code) {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return Key::Delete;
    case WXK_BACK: return Key::Back;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return Key::Left;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return Key::Right;
    case WXK_UP:
    case WXK_NUMPAD_UP: return Key::Up;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return Key::Down;
    default: return Key::Other;
  }
}

// Event types are not compile-time constants in wxWidgets, so a switch cannot be used. Top, bottom
// and thumb release are bound as well but arrive as Other.
ScrollCode ScrollCodeOf(wxEventType type) {
  if (type == wxEVT_SCROLLWIN_LINEUP) return ScrollCode::LineUp;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return ScrollCode::LineDown;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return ScrollCode::PageUp;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return ScrollCode::PageDown;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) return ScrollCode::ThumbTrack;
  return ScrollCode::Other;
}

MouseButtons ButtonsOf(const wxMouseEvent& e) { return {e.LeftIsDown(), e.MiddleIsDown(), e.RightIsDown()}; }
}  // namespace

QuadrelWindow::QuadrelWindow(wxWindow* parent, CQuadrelCtrl& ctrl)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(), wxHSCROLL | wxVSCROLL | wxWANTS_CHARS),
      ctrl_(ctrl) {
  // OnPaint covers the whole client area, so erasing the background first would only cause
  // flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(GridFont());
  ctrl_.SetView(this);
  Bind(wxEVT_PAINT, &QuadrelWindow::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    bufferCurrent_ = false;
    Refresh(false);
    e.Skip();
  });
  for (const auto& t : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(t, &QuadrelWindow::OnScroll, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    e.Skip();
    // Takes the focus so that typing after a click reaches the grid.
    SetFocus();
    ctrl_.OnLButtonDown(e.GetX(), e.GetY());
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    e.Skip();
    ctrl_.OnLButtonUp();
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    e.Skip();
    ctrl_.OnLButtonDblClk(e.GetX(), e.GetY());
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    e.Skip();
    ctrl_.OnMouseMove(ButtonsOf(e), e.GetX(), e.GetY());
  });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
    e.Skip();
    ctrl_.OnRButtonDown(e.GetX(), e.GetY());
  });
  Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) {
    e.Skip();
    ctrl_.OnRButtonUp(e.GetX(), e.GetY());
  });
  // The capture is already gone; nothing to release.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    ctrl_.OnSetFocus();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    ctrl_.OnKillFocus();
  });
  Bind(wxEVT_CHAR_HOOK, &QuadrelWindow::OnCharHook, this);
  Bind(wxEVT_CHAR, &QuadrelWindow::OnChar, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ctrl_.OnEditCut(); }, kIdEditCut);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ctrl_.OnEditCopy(); }, kIdEditCopy);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ctrl_.OnEditPaste(); }, kIdEditPaste);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ctrl_.OnEditDelete(); }, kIdEditDelete);
}

// Gives up the mouse, since a window must not be destroyed while it holds the capture, and
// detaches itself so that the control keeps no pointer to a dead view.
QuadrelWindow::~QuadrelWindow() {
  if (HasCapture()) ReleaseMouse();
  ctrl_.SetView(nullptr);
}

// Provides a bitmap of exactly the client size. It returns false for an empty area, such as a
// window shrunk to nothing, and callers then skip drawing. A new bitmap has no picture yet, so it
// is marked as not current.
bool QuadrelWindow::EnsureBuffer() {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return false;
  if (!buffer_.IsOk() || buffer_.GetSize() != size) {
    buffer_ = wxBitmap(size.x, size.y, 24);
    bufferCurrent_ = false;
  }
  return buffer_.IsOk();
}

void QuadrelWindow::Redraw() {
  if (!EnsureBuffer()) return;
  {
    // The inner block ends the memory DC before the bitmap is used elsewhere; a bitmap should not
    // be drawn while still selected into a DC.
    wxMemoryDC dc(buffer_);
    WxQuadrelCanvas canvas(dc);
    DrawGrid(ctrl_, canvas);
  }
  bufferCurrent_ = true;
  Refresh(false);
}

void QuadrelWindow::OnPaint(wxPaintEvent&) {
  // Created before any early return, because a paint handler has to make a wxPaintDC even when it
  // draws nothing.
  wxPaintDC dc(this);
  if (!EnsureBuffer()) return;
  if (!bufferCurrent_) {
    wxMemoryDC mdc(buffer_);
    WxQuadrelCanvas canvas(mdc);
    const wxSize size = buffer_.GetSize();
    PaintControl(ctrl_, canvas, {0, 0, size.x, size.y});
  }
  // One Redraw serves one paint. After a scroll to 8 the next paint copies the bitmap as it is,
  // but a later exposure finds the flag cleared and runs PaintControl, which returns the grid to
  // the corner.
  bufferCurrent_ = false;
  dc.DrawBitmap(buffer_, 0, 0);
}

void QuadrelWindow::OnScroll(wxScrollWinEvent& event) {
  const ScrollCode code = ScrollCodeOf(event.GetEventType());
  if (event.GetOrientation() == wxHORIZONTAL)
    ctrl_.OnHScroll(code, event.GetPosition());
  else
    ctrl_.OnVScroll(code, event.GetPosition());
}

// Runs ahead of OnChar, so Backspace reaches the control twice: here as Key::Back, then as
// character code 8.
void QuadrelWindow::OnCharHook(wxKeyEvent& event) {
  ctrl_.PreTranslateKeyDown(KeyOf(event.GetKeyCode()));
  // On to normal dispatch, which makes the character message.
  event.Skip();
}

void QuadrelWindow::OnChar(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  unsigned code = 0;
  if (key == WXK_BACK)
    code = 8;
  else if (event.GetUnicodeKey() != WXK_NONE)
    code = static_cast<unsigned>(event.GetUnicodeKey());
  else {
    // Keys without a character, such as function keys, are left to the default handling.
    event.Skip();
    return;
  }
  if (!ctrl_.PreTranslateChar(code)) event.Skip();
}

void QuadrelWindow::SetScrollBarState(Orientation bar, int range, int page, int position) {
  // wxWidgets wants position, thumb size and range in that order, the reverse of this method's
  // parameters.
  SetScrollbar(bar == Orientation::Horizontal ? wxHORIZONTAL : wxVERTICAL, position, page, range, true);
}

void QuadrelWindow::SetScrollBarPosition(Orientation bar, int position) {
  SetScrollPos(bar == Orientation::Horizontal ? wxHORIZONTAL : wxVERTICAL, position, true);
}

// The window owns its caret and deletes the former one. A new caret is hidden until ShowCaret is
// called.
void QuadrelWindow::CreateCaret(int width, int height) { SetCaret(new wxCaret(this, width, height)); }

void QuadrelWindow::MoveCaret(int x, int y) {
  if (wxCaret* caret = GetCaret()) caret->Move(x, y);
}

// Shown and hidden like the system caret: showing a visible caret changes nothing.
void QuadrelWindow::ShowCaret() {
  // wxCaret counts calls, so two Show calls would need two Hide calls. The check keeps the count
  // at one at most.
  if (wxCaret* caret = GetCaret(); caret != nullptr && !caret->IsVisible()) caret->Show();
}

void QuadrelWindow::HideCaret() {
  if (wxCaret* caret = GetCaret(); caret != nullptr && caret->IsVisible()) caret->Hide();
}

void QuadrelWindow::DestroyCaret() { SetCaret(nullptr); }

void QuadrelWindow::BeginMouseCapture() {
  // A second capture by the same window is an error in wxWidgets, so repeated requests are
  // ignored.
  if (!HasCapture()) CaptureMouse();
}

bool QuadrelWindow::HasMouseCapture() { return HasCapture(); }

void QuadrelWindow::EndMouseCapture() {
  if (HasCapture()) ReleaseMouse();
}

void QuadrelWindow::TrackPopupMenu(int x, int y) {
  wxMenu edit;
  edit.Append(kIdEditCut, "Cut");
  edit.Append(kIdEditCopy, "Copy");
  edit.Append(kIdEditPaste, "Paste");
  edit.Append(kIdEditDelete, "Delete");
  // Returns only once the menu is closed, so the local menu lives long enough. The chosen command
  // arrives through the menu handlers bound in the constructor.
  PopupMenu(&edit, x, y);
}

}  // namespace quadrel
