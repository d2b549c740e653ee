#pragma once

namespace quadrel {

enum class Orientation { Horizontal, Vertical };

// What the window-free control asks of the window showing it. Every call may be made
// while no window exists; then the control has no view and nothing is asked.
class QuadrelView {
 public:
  virtual ~QuadrelView() = default;
  // Draws the grid at once (into the back buffer, then onto the screen).
  virtual void Redraw() = 0;
  // Positions run 0 .. range - 1; a page of 0 hides the bar.
  virtual void SetScrollBarState(Orientation bar, int range, int page, int position) = 0;
  virtual void SetScrollBarPosition(Orientation bar, int position) = 0;
  virtual void CreateCaret(int width, int height) = 0;
  virtual void MoveCaret(int x, int y) = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void DestroyCaret() = 0;
  virtual void BeginMouseCapture() = 0;
  virtual bool HasMouseCapture() = 0;
  virtual void EndMouseCapture() = 0;
  virtual void TrackPopupMenu(int x, int y) = 0;
};

}  // namespace quadrel
