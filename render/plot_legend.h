#pragma once
// The colour-bar legend: the value-to-colour map shown as a bar of cells with labels, drawn
// in a pixel overlay over the scene.
#include <string>
#include <vector>

#include "render/colour_ref.h"
#include "render/glyph_device.h"

class CGLPlotLegend {
public:
    CGLPlotLegend() = default;
    virtual ~CGLPlotLegend() = default;

    void Initialize(CGLGlyphDevice* device);
    void SetLevelCount(const int& n);
    void SetValueRange(const double& minimum, const double& maximum);
    void SetPosition(const double& x, const double& y);
    void SetHeight(const double& pixels) { m_height = pixels; }
    void SetWidth(const double& pixels) { m_width = pixels; }
    void SetColorMap(const int& scheme) { m_colorScheme = scheme; }
    void SetInvertColors(const int& invert) { m_invert = invert; }
    void SetBoxStyle(const int& style) { m_boxStyle = style; }
    void SetFillColor(const COLORREF& c) { m_fillColor = c; }
    void SetHorizontal(const int& horizontal) { m_horizontal = horizontal; }
    void SetColorType(const int& type) { m_colorType = type; }
    void SetPrecision(const int& decimals) { m_decimals = decimals; }
    void SetVisible(const int& visible) { m_visible = visible; }

    int HitTest(const double& x, const double& y);
    void BeginDrag();
    void GetColor(double value, double minimum, double maximum, float& r, float& g, float& b) const;
    void Draw();

    // The top a draw in a view `viewHeight` pixels high keeps of a legend whose top is at y:
    // what it draws over its top (a 3D case's title, as last drawn) stays in the view, and
    // its top is not below the view's bottom.
    double KeptTop(double y, double viewHeight) const;
    // The left a draw in a view `viewWidth` pixels wide keeps of a legend put at x: what it
    // draws (as last drawn) stays in the view, its right side first.
    double KeptLeft(double x, double viewWidth) const;

    // The label of level i as drawn (fixed notation with the legend's decimals).
    std::wstring LevelLabel(int i) const;

    double m_minimum = 0, m_maximum = 0;
    int m_colorScheme = 1;
    int m_invert = 0;
    int m_selected = 0;
    int m_levelCount = 10;
    int m_boxStyle = 2;
    int m_decimals = 3;
    int m_horizontal = 0;
    int m_colorType = 0;
    double m_height = 150;
    double m_width = 60;
    double m_x = 0, m_y = 0;  // where it is drawn
    // Where SetPosition put it; each draw keeps it in the view from there, so a view that was
    // small for a while does not move it for good.
    double m_placedX = 0, m_placedY = 0;
    double m_dragX = 0, m_dragY = 0;
    std::vector<double> m_labelX, m_labelY;
    COLORREF m_fillColor = 0xFFFFFF;
    CGLGlyphDevice* m_device = nullptr;
    int m_visible = 1;
    double m_reachAbove = 0;  // how far the last draw reached over the top
    // How far the last draw reached left and right of the position (its box, its labels and
    // a 3D case's title).
    double m_reachLeft = 0, m_reachRight = 0;
    int m_fontSize = 16;
    int m_reverseOrder = 0;
    double m_titleColor[3] = {0, 0, 0};
    std::wstring m_title = L"Initial Bed Elevation (m)";

private:
    void ColorOf(double value, double lo, double hi) const;
    void DrawLabel(double x, double y, const std::wstring& text) const;
    // The labels of the levels at the stored label positions moved by (dx, dy).
    void DrawLabels(int levels, double dx, double dy) const;
    void DrawVertical(double lo, double hi, int levels);
    void DrawHorizontal(double lo, double hi, int levels);
};
