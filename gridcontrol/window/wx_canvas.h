#pragma once
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include "gridcontrol/control/quadrel_canvas.h"

namespace quadrel {

// Arial at 12 pixels (fontconfig gives a metric twin where Arial itself is missing).
wxFont GridFont();
wxColour ToWxColour(Colour colour);
wxString FromLatin1(const std::string& text);

// The grid drawn with a wx device context: a memory DC on the window's back buffer,
// a picture's DC or a printer's.
class WxQuadrelCanvas final : public QuadrelCanvas {
 public:
  explicit WxQuadrelCanvas(wxDC& dc);
  void FillRect(const CellRect& rect, Colour colour) override;
  void Line(int x1, int y1, int x2, int y2, const Pen& pen) override;
  void Rectangle(const CellRect& rect, const Pen& pen, std::optional<Colour> fill) override;
  void Frame3D(const CellRect& rect, Colour topLeft, Colour bottomRight) override;
  void CentredText(const CellRect& rect, const std::string& text, Colour colour) override;
  TextMetrics Metrics() override;

 private:
  wxDC& dc_;
};

}  // namespace quadrel
