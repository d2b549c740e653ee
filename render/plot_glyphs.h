#pragma once
// Two small glyphs of the mesh plane sharing one colour rule: point markers over a node
// range and the 3D arrow with a four-barbed head drawn at a node.
#include "render/colour_ref.h"

// The markers' colour rule: scheme 1 the five-band rainbow, scheme 0 a grey ramp to 0.9;
// other schemes leave r, g, b as they were.
void MarkerColor(int scheme, int invert, double value, double min, double max, float& r, float& g, float& b);

class CGLPlotPoints {
public:
    CGLPlotPoints() = default;
    virtual ~CGLPlotPoints() = default;

    void GetColor(double value, double min, double max, float& r, float& g, float& b) const
    {
        MarkerColor(m_colorScheme, m_colorInvert, value, min, max, r, g, b);
    }
    void DrawPoint(double x, double y, double z, double value, double min, double max);

    int m_colorScheme = 1;
    int m_colorInvert = 0;
    unsigned char m_color[3] = {0, 0, 0};  // red, green, blue
    int m_colorByValue = 0;
    float m_sizeFactor = 50.0f;
};

// The points of an arrow, for drawing and for tests.
struct CGLArrowShape {
    bool drawn = false;
    double tip[3] = {}, neck[3] = {};
    double h3[3] = {}, h4[3] = {};  // horizontal barbs
    double v1[3] = {}, v2[3] = {};  // vertical barbs
};

class CGLPlotVectorAtNode {
public:
    CGLPlotVectorAtNode() = default;
    virtual ~CGLPlotVectorAtNode() = default;

    void SetScale(const double& scale) { m_scale = scale; }
    void SetHeadLength(const double& length) { m_headLength = length; }
    void SetHeadType(const int& type) { m_headType = type; }
    void SetColorType(const int& type) { m_colorType = type; }
    void SetColor(const int& color) { m_color = static_cast<COLORREF>(color); }
    void SetLineWidth(const float& width) { m_lineWidth = width; }

    void GetColor(double value, double min, double max, float& r, float& g, float& b) const
    {
        MarkerColor(m_colorScheme, m_colorInvert, value, min, max, r, g, b);
    }
    CGLArrowShape Shape(double x, double y, double z, double u, double v, double w, double verticalScale,
                        double reference1, double reference2) const;
    void Draw(double x, double y, double z, double u, double v, double w, double min, double max,
              double verticalScale, double reference1, double reference2);

    int m_colorScheme = 1;
    int m_colorInvert = 0;
    int m_lengthMode = 1;
    double m_scale = 0.5;
    double m_headAngle = 20.0;
    double m_headLength = 0.2;
    int m_colorType = 0;
    COLORREF m_color = 0;
    float m_lineWidth = 3.0f;
    int m_headType = 2;
};
