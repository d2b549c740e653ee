/*
 * Test doubles that stand between the grid control and a real window. The canvas appends one
 * DrawOp per drawing call, so a test can check what was drawn and in which order. The view turns
 * each request from the control into plain fields a test can read. PaintedControl ties them
 * together: it attaches the view, then paints, and each later Paint or Draw starts from an empty
 * list of operations.
 */
#pragma once
// A canvas that records what the painter draws, and a view that records what the control asks.
#include <string>
#include <vector>

#include "gridcontrol/control/quadrel_canvas.h"
#include "gridcontrol/control/quadrel_ctrl.h"
#include "gridcontrol/control/quadrel_painter.h"

namespace quadrel_test {

using namespace quadrel;

struct DrawOp {
  enum Kind { Fill, Line, Rect, Frame, Text } kind;
  CellRect rect;  // for a line: x1, y1, x2, y2
  Colour colour = 0;
  int penWidth = 0;
  std::optional<Colour> fill;
  std::string text;
};

class RecordingCanvas final : public QuadrelCanvas {
 public:
  void FillRect(const CellRect& r, Colour c) override { ops.push_back({DrawOp::Fill, r, c, 0, {}, {}}); }
  void Line(int x1, int y1, int x2, int y2, const Pen& p) override { ops.push_back({DrawOp::Line, {x1, y1, x2, y2}, p.colour, p.width, {}, {}}); }
  void Rectangle(const CellRect& r, const Pen& p, std::optional<Colour> f) override { ops.push_back({DrawOp::Rect, r, p.colour, p.width, f, {}}); }
  // Only the first of the two frame colours is kept, so a test cannot check the second one through
  // the recording.
  void Frame3D(const CellRect& r, Colour tl, Colour) override { ops.push_back({DrawOp::Frame, r, tl, 0, {}, {}}); }
  void CentredText(const CellRect& r, const std::string& t, Colour c) override { ops.push_back({DrawOp::Text, r, c, 0, {}, t}); }
  // Fixed metrics keep caret and text positions the same on machines with different fonts.
  TextMetrics Metrics() override { return {6, 14}; }

  std::vector<DrawOp> Of(DrawOp::Kind kind) const {
    std::vector<DrawOp> out;
    for (const DrawOp& op : ops)
      if (op.kind == kind) out.push_back(op);
    return out;
  }
  // The pointer leads into ops, so it is valid only until the next Paint or Draw clears the list.
  // Null means no text equal to the whole string was drawn.
  const DrawOp* TextOp(const std::string& text) const {
    for (const DrawOp& op : ops)
      if (op.kind == DrawOp::Text && op.text == text) return &op;
    return nullptr;
  }
  std::vector<DrawOp> ops;
};

class RecordingView final : public QuadrelView {
 public:
  void Redraw() override { ++redraws; }
  void SetScrollBarState(Orientation bar, int range, int page, int position) override {
    (bar == Orientation::Horizontal ? hBar : vBar) = {range, page, position};
  }
  // Replaces only the third element; range and page stay as SetScrollBarState last left them.
  void SetScrollBarPosition(Orientation bar, int position) override { (bar == Orientation::Horizontal ? hBar : vBar)[2] = position; }
  void CreateCaret(int w, int h) override {
    caretExists = true;
    caretSize = {w, h};
  }
  void MoveCaret(int x, int y) override { caret = {x, y}; }
  // Showing has no effect while no caret exists, so a test notices when the control shows it
  // before creating it.
  void ShowCaret() override { caretShown = caretExists; }
  void HideCaret() override { caretShown = false; }
  void DestroyCaret() override { caretExists = caretShown = false; }
  void BeginMouseCapture() override { captured = true; }
  bool HasMouseCapture() override { return captured; }
  void EndMouseCapture() override { captured = false; }
  void TrackPopupMenu(int x, int y) override { popups.push_back({x, y}); }

  int redraws = 0;
  std::vector<int> hBar{0, 0, 0}, vBar{0, 0, 0};  // range, page, position
  bool caretExists = false;
  bool caretShown = false;
  std::vector<int> caretSize{0, 0};
  std::vector<int> caret{0, 0};
  bool captured = false;
  std::vector<std::vector<int>> popups;
};

// A control with a view, painted once into a client rectangle of the given size.
struct PaintedControl {
  explicit PaintedControl(int width = 800, int height = 1000) : bounds{0, 0, width, height} {
    ctrl.SetView(&view);
    Paint();
  }
  void Paint() {
    canvas.ops.clear();
    PaintControl(ctrl, canvas, bounds);
  }
  // Runs DrawGrid alone, the step a view's redraw uses, where Paint goes through PaintControl and
  // the client bounds.
  void Draw() {
    canvas.ops.clear();
    DrawGrid(ctrl, canvas);
  }
  // The middle of a cell's drawn rectangle.
  int X(int column) const { return (ctrl.Cell(0, column).rect.left + ctrl.Cell(0, column).rect.right) / 2; }
  int Y(int row) const { return (ctrl.Cell(row, 0).rect.top + ctrl.Cell(row, 0).rect.bottom) / 2; }

  CQuadrelCtrl ctrl;
  RecordingView view;
  RecordingCanvas canvas;
  CellRect bounds;
};

}  // namespace quadrel_test
