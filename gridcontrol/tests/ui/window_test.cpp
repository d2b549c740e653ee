// The control's real window: scroll bars, caret, mouse capture and paint under a display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/caret.h>

#include "gridcontrol/control/quadrel_ctrl.h"
#include "gridcontrol/window/quadrel_window.h"

namespace {

using quadrel::CQuadrelCtrl;
using quadrel::QuadrelWindow;

// Puts a real QuadrelWindow in a frame and sends it events directly, so no test depends on a user
// or on where the pointer is. The control is a member of the fixture and outlives the window,
// whose destructor still calls it to detach itself.
class QuadrelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(420, 320));
    window = new QuadrelWindow(frame, ctrl);
    frame->Show();
    Paint();
  }
  void TearDown() override {
    window->Destroy();
    frame->Destroy();
    // A frame's Destroy only schedules the deletion; idle processing carries it out, so no frame
    // lingers into the next test.
    wxTheApp->ProcessIdle();
  }
  void Paint() {
    window->Refresh();
    // Refresh only marks the window as dirty. Update paints it at once, and wxYield handles events
    // still in the queue.
    window->Update();
    wxYield();
  }
  void Scroll(wxEventType type, int orientation, int position = 0) {
    wxScrollWinEvent e(type, position, orientation);
    e.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(e);
  }
  void Mouse(wxEventType type, int x, int y, bool left) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(x, y));
    // A hand-made event reports the buttons as up unless told otherwise, and the control reads the
    // button state while the mouse moves.
    e.m_leftDown = left;
    e.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(e);
  }

  CQuadrelCtrl ctrl;
  wxFrame* frame = nullptr;
  QuadrelWindow* window = nullptr;
};

TEST_F(QuadrelWindowTest, PaintSetsTheScrollBarsAndStoresTheCells) {
  const wxSize client = window->GetClientSize();
  // The client area must be narrower than the grid, or there would be nothing to scroll. The width
  // is 36 + 10 * 72 = 756, and the vertical range is 50 rows of 18, or 900.
  ASSERT_LT(client.x, 756);
  EXPECT_EQ(window->GetScrollRange(wxHORIZONTAL), 756);
  EXPECT_EQ(window->GetScrollThumb(wxHORIZONTAL), ctrl.HorizontalPage());
  EXPECT_EQ(window->GetScrollRange(wxVERTICAL), 900);
  EXPECT_EQ(ctrl.getCellLeft(0, 0), 36);
  EXPECT_GT(ctrl.Metrics().averageCharWidth, 0);
  EXPECT_GT(ctrl.Metrics().height, 0);
}

TEST_F(QuadrelWindowTest, ScrollEventsMoveTheGridAndAPaintReturnsItToTheCorner) {
  Scroll(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
  EXPECT_EQ(ctrl.getHScrollPos(), 8);
  EXPECT_EQ(window->GetScrollPos(wxHORIZONTAL), 8);
  // Cell positions include the scroll offset: 36 - 8 = 28.
  EXPECT_EQ(ctrl.getCellLeft(0, 0), 28);
  Scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 90);
  EXPECT_EQ(ctrl.getVScrollPos(), 90);
  EXPECT_EQ(ctrl.getCellTop(0, 0), 18 - 90);
  Scroll(wxEVT_SCROLLWIN_TOP, wxVERTICAL);  // not a step the control takes
  EXPECT_EQ(ctrl.getVScrollPos(), 90);
  // The size handler marks the buffer as stale, so the next paint runs PaintControl, which puts
  // both scroll positions back to zero. Redraws caused by scrolling keep them.
  window->SetSize(window->GetSize() + wxSize(0, 1));  // a window paint, as after any exposure
  Paint();
  EXPECT_EQ(ctrl.getHScrollPos(), 0);
  EXPECT_EQ(ctrl.getVScrollPos(), 0);
  EXPECT_EQ(window->GetScrollPos(wxHORIZONTAL), 0);
}

TEST_F(QuadrelWindowTest, FocusCreatesAndDestroysTheCaret) {
  Mouse(wxEVT_LEFT_DOWN, 60, 40, true);
  Mouse(wxEVT_LEFT_UP, 60, 40, false);
  // Focus events are sent by hand, because a window manager may not give the test window real
  // focus.
  wxFocusEvent gained(wxEVT_SET_FOCUS);
  window->GetEventHandler()->ProcessEvent(gained);
  ASSERT_NE(window->GetCaret(), nullptr);
  EXPECT_TRUE(window->GetCaret()->IsVisible());
  EXPECT_EQ(window->GetCaret()->GetPosition(), wxPoint(ctrl.CaretX(), ctrl.CaretY()));
  EXPECT_EQ(window->GetCaret()->GetSize().y, ctrl.Metrics().height);
  wxFocusEvent lost(wxEVT_KILL_FOCUS);
  window->GetEventHandler()->ProcessEvent(lost);
  EXPECT_EQ(window->GetCaret(), nullptr);
}

TEST_F(QuadrelWindowTest, MouseCaptureLastsFromButtonDownToButtonUp) {
  // The point lies in column (150 - 36) / 72 = 1 and row (45 - 18) / 18 = 1. The later point 230,
  // 100 gives column 2 and row 4, the far corner of the selection.
  Mouse(wxEVT_LEFT_DOWN, 150, 45, true);
  EXPECT_TRUE(window->HasCapture());
  EXPECT_EQ(ctrl.getRowSelect(), 1);
  EXPECT_EQ(ctrl.getColSelect(), 1);
  Mouse(wxEVT_MOTION, 230, 100, true);
  EXPECT_EQ(ctrl.SelectKind(), quadrel::kSelectRectangle);
  Mouse(wxEVT_LEFT_UP, 230, 100, false);
  EXPECT_FALSE(window->HasCapture());
  EXPECT_EQ(ctrl.Selection().lastRow, 4);
  EXPECT_EQ(ctrl.Selection().lastColumn, 2);
}

TEST_F(QuadrelWindowTest, CharHookKeysAndCharactersReachTheControl) {
  ctrl.setCellValue(1, 1, "12.5");
  Mouse(wxEVT_LEFT_DCLICK, 150, 45, true);
  wxKeyEvent ch(wxEVT_CHAR);
  ch.m_keyCode = '7';
  // OnChar takes the character from the Unicode field, so setting the key code alone would deliver
  // nothing.
  ch.m_uniChar = '7';
  window->GetEventHandler()->ProcessEvent(ch);
  EXPECT_EQ(ctrl.getCellValue(1, 1), "12.57");
  wxKeyEvent right(wxEVT_CHAR_HOOK);
  right.m_keyCode = WXK_RIGHT;
  window->GetEventHandler()->ProcessEvent(right);
  EXPECT_EQ(ctrl.getColSelect(), 2);
  wxKeyEvent del(wxEVT_CHAR_HOOK);
  del.m_keyCode = WXK_LEFT;
  // Goes back from column 2 to column 1 first, so that Delete acts on the cell edited above.
  window->GetEventHandler()->ProcessEvent(del);
  del.m_keyCode = WXK_DELETE;
  window->GetEventHandler()->ProcessEvent(del);
  EXPECT_EQ(ctrl.getCellValue(1, 1), "");
}

TEST_F(QuadrelWindowTest, MenuCommandsCutAndPaste) {
  ctrl.setCellValue(0, 0, "moved");
  for (int id : {quadrel::kIdEditCut}) {
    wxCommandEvent e(wxEVT_MENU, id);
    window->GetEventHandler()->ProcessEvent(e);
  }
  EXPECT_EQ(ctrl.getCellValue(0, 0), "");
  // Moves the row only. The column is still 0 from the start, so the paste lands in cell 5 0.
  ctrl.setRowSelect(5);
  wxCommandEvent paste(wxEVT_MENU, quadrel::kIdEditPaste);
  window->GetEventHandler()->ProcessEvent(paste);
  EXPECT_EQ(ctrl.getCellValue(5, 0), "moved");
}

}  // namespace
