#pragma once
// Coordinate axes with numbered ticks: in the 2D view a frame along the left and bottom of
// the plot area with the georeferenced coordinates of the visible window; in the 3D view
// three back walls of a box around the mesh with grid lines and outline labels.
#include <array>
#include <memory>
#include <string>

#include "render/gl_text.h"
#include "render/glyph_device.h"

class CGLPlotXYZAxis {
public:
    // Reserves the axes' 256 glyph lists: an OpenGL context must be current.
    CGLPlotXYZAxis();
    virtual ~CGLPlotXYZAxis();
    CGLPlotXYZAxis(const CGLPlotXYZAxis&) = delete;
    CGLPlotXYZAxis& operator=(const CGLPlotXYZAxis&) = delete;

    void SetDeviceContext(CGLGlyphDevice* device) { m_device = device; }
    // The five label sets "X Axis", "Y Axis", "X Axis", "Y Axis", "Z Axis" with n labels each.
    void BuildLabels(int n);
    void SetViewSpan(double width, double height)
    {
        m_spanWidth = width;
        m_spanHeight = height;
    }
    void SetPanOffset(int dx, int dy)
    {
        m_panX = dx;
        m_panY = dy;
    }
    void MoveOrigin(int relative, int dx, int dy);
    void UpdateTickLabels();
    void Draw2D();
    void Draw3D();

    CGLTextSet* LabelSet(int k) { return k >= 0 && k < 5 ? m_labels[static_cast<std::size_t>(k)].get() : nullptr; }
    // Decimals of the labels for a range of size a.
    static int DecimalsFor(double a);
    static std::wstring LabelText(double value, int decimals);

    CGLGlyphDevice* m_device = nullptr;
    double m_spanWidth = 0, m_spanHeight = 0;
    int m_originOffsetX = 0, m_originOffsetY = 0;
    int m_panX = 0, m_panY = 0;
    int m_labelOffsetX = 0, m_labelOffsetY = 0;
    int m_tickCount = 100;
    double m_xLow = 0, m_yLow = 0, m_xHigh = 0, m_yHigh = 0;
    unsigned m_listBase = 0;

private:
    CGLText* Label(int set, int k);
    void PlaceLabels();
    void ComputeRange();

    std::array<std::unique_ptr<CGLTextSet>, 5> m_labels;
};
