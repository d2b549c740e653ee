#pragma once
#include <optional>
#include <string>

#include "gridcontrol/control/quadrel_cell.h"
#include "gridcontrol/control/quadrel_ctrl.h"

namespace quadrel {

struct Pen {
  Colour colour = kBlack;
  int width = 1;
};

// The drawing surface of the grid: a window's back buffer, a picture, a printer page or,
// in tests, a recording.
class QuadrelCanvas {
 public:
  virtual ~QuadrelCanvas() = default;
  virtual void FillRect(const CellRect& rect, Colour colour) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, const Pen& pen) = 0;
  // Outline with the pen, filled when a fill colour is given.
  virtual void Rectangle(const CellRect& rect, const Pen& pen, std::optional<Colour> fill) = 0;
  // Top and left edges in one colour, bottom and right in the other, inside the rectangle.
  virtual void Frame3D(const CellRect& rect, Colour topLeft, Colour bottomRight) = 0;
  // One line of 8-bit text centred in the rectangle and clipped to it, on a transparent background.
  virtual void CentredText(const CellRect& rect, const std::string& text, Colour colour) = 0;
  // The metrics of the grid's font (Arial, 12 pixels).
  virtual TextMetrics Metrics() = 0;
};

}  // namespace quadrel
