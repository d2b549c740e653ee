/*
 * Passes the plot's drawing calls on to a wxDC, which must outlive the canvas. Pen, brush, font,
 * text colour and clip are state of that DC, so each has to be set before the shapes or texts it
 * is meant for and stays in force until changed. Coordinates pass through as they are; colours and
 * point lists are converted to wx types on the way.
 */
#include "shell/xy_plot_canvas.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

namespace {

// The lowest byte is red: 0x0000FF gives wxColour(255, 0, 0). Bits above the lower 24 are ignored.
wxColour Colour(std::uint32_t rgb)
{
    return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

}

void WxDcPlotCanvas::Clear(std::uint32_t colour)
{
    m_dc.SetBackground(wxBrush(Colour(colour)));
    m_dc.Clear();
}

void WxDcPlotCanvas::SetPen(std::uint32_t colour, int width, LineStyle style)
{
    wxPenStyle penStyle = wxPENSTYLE_SOLID;
    if (style == LineStyle::Dashed)
        penStyle = wxPENSTYLE_SHORT_DASH;
    else if (style == LineStyle::Dotted)
        penStyle = wxPENSTYLE_DOT;
    m_dc.SetPen(wxPen(Colour(colour), width, penStyle));
}

void WxDcPlotCanvas::SetBrush(std::uint32_t colour, bool filled)
{
    // wxDC fills shapes with whatever brush is set, so an outline alone needs the transparent one.
    m_dc.SetBrush(filled ? wxBrush(Colour(colour)) : *wxTRANSPARENT_BRUSH);
}

void WxDcPlotCanvas::SetTextColour(std::uint32_t colour)
{
    m_dc.SetTextForeground(Colour(colour));
}

void WxDcPlotCanvas::DrawLine(int x1, int y1, int x2, int y2)
{
    m_dc.DrawLine(x1, y1, x2, y2);
}

void WxDcPlotCanvas::DrawLines(const std::vector<XYPlotPoint>& points)
{
    if (points.size() < 2)
        return;
    std::vector<wxPoint> wxPoints;
    wxPoints.reserve(points.size());
    for (const auto& point : points)
        wxPoints.emplace_back(point.x, point.y);
    m_dc.DrawLines(static_cast<int>(wxPoints.size()), wxPoints.data());
}

void WxDcPlotCanvas::DrawRectangle(int x, int y, int width, int height)
{
    m_dc.DrawRectangle(x, y, width, height);
}

void WxDcPlotCanvas::DrawPolygon(const std::vector<XYPlotPoint>& points)
{
    // Fewer than three points enclose no area. wxDC joins the last point to the first itself, so
    // no closing point is added here, unlike in the base class.
    if (points.size() < 3)
        return;
    std::vector<wxPoint> wxPoints;
    wxPoints.reserve(points.size());
    for (const auto& point : points)
        wxPoints.emplace_back(point.x, point.y);
    m_dc.DrawPolygon(static_cast<int>(wxPoints.size()), wxPoints.data());
}

void WxDcPlotCanvas::SetFont(const std::wstring& face, int pixelHeight, int weight)
{
    // Width 0 leaves the character width to wx; a height of 0 or less becomes 1 pixel.
    m_dc.SetFont(wxFont(wxFontInfo(wxSize(0, pixelHeight > 0 ? pixelHeight : 1)).FaceName(face).Weight(weight)));
}

void WxDcPlotCanvas::DrawText(const std::wstring& text, int x, int y)
{
    m_dc.DrawText(wxString(text), x, y);
}

void WxDcPlotCanvas::DrawRotatedText(const std::wstring& text, int x, int y, double degrees)
{
    m_dc.DrawRotatedText(wxString(text), x, y, degrees);
}

void WxDcPlotCanvas::TextExtent(const std::wstring& text, int& width, int& height) const
{
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(wxString(text), &w, &h);
    width = w;
    height = h;
}

void WxDcPlotCanvas::SetClip(const orva::PixelRect& rect)
{
    // wxDC intersects a new region with the one in force, so ResetClip has to come between two
    // unrelated clips.
    m_dc.SetClippingRegion(rect.left, rect.top, rect.Width(), rect.Height());
}

void WxDcPlotCanvas::ResetClip()
{
    m_dc.DestroyClippingRegion();
}
