/*
 * Draws the grid's fills, lines, frames and centred labels on a wxDC that the canvas only refers
 * to, so the DC must outlive it. The constructor sets the font and transparent text background
 * once; after that each drawing call sets the pen, brush or text colour it needs, so calls do not
 * depend on one another's leftovers. Rectangles are half-open: right and bottom lie one pixel past
 * the filled area.
 */
#include "gridcontrol/window/wx_canvas.h"

#include <wx/brush.h>
#include <wx/pen.h>

namespace quadrel {

wxFont GridFont() {
  wxFont font(wxFontInfo(wxSize(0, 12)).FaceName("Arial").Family(wxFONTFAMILY_SWISS));
  font.SetNumericWeight(100);
  return font;
}

// Red sits in the low byte: 0xFF8000 gives red 0, green 128, blue 255.
wxColour ToWxColour(Colour colour) { return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

wxString FromLatin1(const std::string& text) {
  wxString result;
  result.reserve(text.size());
  // Reading bytes as unsigned keeps 0x80 to 0xFF in range: 0xE9 becomes U+00E9, where a signed
  // char would go negative.
  for (unsigned char c : text) result += static_cast<wxUniChar>(c);
  return result;
}

WxQuadrelCanvas::WxQuadrelCanvas(wxDC& dc) : dc_(dc) {
  dc_.SetFont(GridFont());
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void WxQuadrelCanvas::FillRect(const CellRect& rect, Colour colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(ToWxColour(colour)));
  dc_.DrawRectangle(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void WxQuadrelCanvas::Line(int x1, int y1, int x2, int y2, const Pen& pen) {
  dc_.SetPen(wxPen(ToWxColour(pen.colour), pen.width));
  dc_.DrawLine(x1, y1, x2, y2);
}

void WxQuadrelCanvas::Rectangle(const CellRect& rect, const Pen& pen, std::optional<Colour> fill) {
  dc_.SetPen(wxPen(ToWxColour(pen.colour), pen.width));
  dc_.SetBrush(fill ? wxBrush(ToWxColour(*fill)) : *wxTRANSPARENT_BRUSH);
  dc_.DrawRectangle(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void WxQuadrelCanvas::Frame3D(const CellRect& rect, Colour topLeft, Colour bottomRight) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  // The topLeft strips stop one pixel short, which leaves the top right and bottom left corners to
  // bottomRight.
  FillRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
  FillRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
  FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
  FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void WxQuadrelCanvas::CentredText(const CellRect& rect, const std::string& text, Colour colour) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (text.empty() || w <= 0 || h <= 0) return;
  const wxString label = FromLatin1(text);
  wxCoord tw = 0;
  wxCoord th = 0;
  dc_.GetTextExtent(label, &tw, &th);
  dc_.SetTextForeground(ToWxColour(colour));
  // Oversized text gets a negative offset: a 30 pixel label in a 20 pixel cell starts 5 pixels
  // left of it, and the clipper below cuts both ends evenly.
  const int x = rect.left + (w - tw) / 2;
  const int y = rect.top + (h - th) / 2;
  if (tw <= w && th <= h) {
    dc_.DrawText(label, x, y);
    return;
  }
  wxDCClipper clip(dc_, rect.left, rect.top, w, h);
  dc_.DrawText(label, x, y);
}

TextMetrics WxQuadrelCanvas::Metrics() {
  const wxFontMetrics m = dc_.GetFontMetrics();
  return {m.averageWidth, m.height};
}

}  // namespace quadrel
