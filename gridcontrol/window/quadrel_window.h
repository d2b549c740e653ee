#pragma once
#include <wx/bitmap.h>
#include <wx/window.h>

#include "gridcontrol/control/quadrel_ctrl.h"
#include "gridcontrol/control/quadrel_view.h"

namespace quadrel {

// Menu 201's commands.
inline constexpr int kIdEditCut = 57635;
inline constexpr int kIdEditCopy = 57634;
inline constexpr int kIdEditPaste = 57637;
inline constexpr int kIdEditDelete = 32768;

// The control's window: hands every mouse, key, focus, scroll and menu event to the
// window-free control and shows what it asks for, drawing through a back buffer.
class QuadrelWindow final : public wxWindow, public QuadrelView {
 public:
  QuadrelWindow(wxWindow* parent, CQuadrelCtrl& ctrl);
  ~QuadrelWindow() override;

  void Redraw() override;
  void SetScrollBarState(Orientation bar, int range, int page, int position) override;
  void SetScrollBarPosition(Orientation bar, int position) override;
  void CreateCaret(int width, int height) override;
  void MoveCaret(int x, int y) override;
  void ShowCaret() override;
  void HideCaret() override;
  void DestroyCaret() override;
  void BeginMouseCapture() override;
  bool HasMouseCapture() override;
  void EndMouseCapture() override;
  void TrackPopupMenu(int x, int y) override;

 private:
  bool EnsureBuffer();
  void OnPaint(wxPaintEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);

  CQuadrelCtrl& ctrl_;
  wxBitmap buffer_;
  // Set by Redraw: the next paint only shows the freshly drawn buffer.
  bool bufferCurrent_ = false;
};

}  // namespace quadrel
