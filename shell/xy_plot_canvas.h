#pragma once
// The drawing surface the XY plot paints on: a wxDC in the window, a recording in tests.
#include <cstdint>
#include <string>
#include <vector>

#include <wx/dc.h>

#include "platform/seams.h"

struct XYPlotPoint {
    int x = 0, y = 0;
    bool operator==(const XYPlotPoint&) const = default;
};

class IXYPlotCanvas {
public:
    enum class LineStyle { Solid, Dashed, Dotted };
    virtual ~IXYPlotCanvas() = default;
    // Colours are 0x00BBGGRR.
    virtual void Clear(std::uint32_t colour) = 0;
    virtual void SetPen(std::uint32_t colour, int width, LineStyle style) = 0;
    virtual void SetBrush(std::uint32_t colour, bool filled) = 0;
    virtual void SetTextColour(std::uint32_t colour) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawLines(const std::vector<XYPlotPoint>& points) = 0;
    virtual void DrawRectangle(int x, int y, int width, int height) = 0;
    // A closed polygon outlined with the pen and filled with the brush; a canvas that
    // cannot fill draws the outline.
    virtual void DrawPolygon(const std::vector<XYPlotPoint>& points)
    {
        if (points.empty())
            return;
        std::vector<XYPlotPoint> ring = points;
        ring.push_back(points.front());
        DrawLines(ring);
    }
    // The font of the texts that follow: face, character height in pixels, weight (400
    // normal, 700 bold). A canvas without fonts keeps its own.
    virtual void SetFont(const std::wstring& face, int pixelHeight, int weight) {}
    // Text with its top-left corner at (x, y); rotated text turns counter-clockwise
    // about that corner by `degrees`.
    virtual void DrawText(const std::wstring& text, int x, int y) = 0;
    virtual void DrawRotatedText(const std::wstring& text, int x, int y, double degrees) = 0;
    virtual void TextExtent(const std::wstring& text, int& width, int& height) const = 0;
    virtual void SetClip(const orva::PixelRect& rect) = 0;
    virtual void ResetClip() = 0;
};

class WxDcPlotCanvas : public IXYPlotCanvas {
public:
    explicit WxDcPlotCanvas(wxDC& dc) : m_dc(dc) {}
    void Clear(std::uint32_t colour) override;
    void SetPen(std::uint32_t colour, int width, LineStyle style) override;
    void SetBrush(std::uint32_t colour, bool filled) override;
    void SetTextColour(std::uint32_t colour) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawLines(const std::vector<XYPlotPoint>& points) override;
    void DrawRectangle(int x, int y, int width, int height) override;
    void DrawPolygon(const std::vector<XYPlotPoint>& points) override;
    void SetFont(const std::wstring& face, int pixelHeight, int weight) override;
    void DrawText(const std::wstring& text, int x, int y) override;
    void DrawRotatedText(const std::wstring& text, int x, int y, double degrees) override;
    void TextExtent(const std::wstring& text, int& width, int& height) const override;
    void SetClip(const orva::PixelRect& rect) override;
    void ResetClip() override;

private:
    wxDC& m_dc;
};
