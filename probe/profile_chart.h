#pragma once
// The vertical profile chart of the Probe dialog without its drawing: the profile of one
// 3D variable at the probed node, the value-to-pixel map, the tick positions and their
// labels. Pixel arithmetic is done in ints (division truncating toward zero), so the
// chart lands on the same pixels on every display.
#include <array>
#include <string>
#include <vector>

#include "platform/seams.h"

class CWHFieldSet;

namespace probe {

// The entries of the profile variable list, and their units for the X title.
inline constexpr const wchar_t* kProfileVariables[][2] = {
    {L"U Velocity (x)", L"(m/s)"},  {L"V Velocity (y)", L"(m/s)"},
    {L"W Velocity (z)", L"(m/s)"},  {L"Velocity Magnitude", L"(m/s)"},
    {L"Eddy Viscosity", L"(m^2/s)"}, {L"Pressure", L"(Pa)"},
    {L"Concentration", L"(mg/l)"},  {L"Suspended Load Concentration", L"(kg/m^3)"},
};
inline constexpr int kDefaultProfileVariable = 3;

// Digits after the point of the tick labels of an axis spanning `range`.
int TickLabelDigits(double range);

struct ProfileChart {
    static constexpr int kTickCount = 100;

    orva::PixelRect m_chartFrame;
    int m_chartWidth = 0, m_chartHeight = 0;
    int m_fontHeight = 12;
    int m_fontWeight = 400;
    std::wstring m_fontFace = L"HELVETICA";
    std::array<std::wstring, 3> m_axisTitles{L"Vel. (m/s)", L"Elevation (m)", L"Node = 1"};
    int m_xLabelStep = 1, m_yLabelStep = 1;
    std::array<std::wstring, kTickCount> m_xTickLabels, m_yTickLabels;
    std::array<int, kTickCount> m_xTickPos{}, m_yTickPos{};
    double m_xMin = 0, m_yMin = 0, m_xMax = 10, m_yMax = 10;
    double m_xScale = 1, m_yScale = 1;
    double m_xPan = 0, m_yPan = 0;
    int m_plotLeft = 0, m_plotRight = 0, m_plotTop = 0, m_plotBottom = 0;
    int m_xDigits = 0, m_yDigits = 0;
    int m_tickOriginX = 0, m_tickOriginY = 0;
    double m_xShift = 0, m_yShift = 0;
    int m_levelCount = 0;
    // m_levelCount + 3 entries each once the dialog is in the 3D kind; empty otherwise.
    std::vector<double> m_profileValues, m_profileElevations;

    // The frame and the plot box from the chart area (its left edge in the dialog's
    // coordinates, its width and height in pixels).
    void SetGeometry(int left, int width, int areaHeight);
    // Room for the profile of `levelCount` levels.
    void SetLevelCount(int levelCount);
    // The axis base line Yb = B - trunc(0.05 H).
    int BaseLine() const;

    // The profile of `variable` at 1-based node `nodeNumber` from the IJ slice fields (0 for a
    // missing field), the titles, the ranges with their margins and the scale.
    void LoadProfile(const std::wstring& variable, int nodeNumber, CWHFieldSet* fields);
    void SetChartScale(double xMin, double yMin, double xMax, double yMax);
    void ValueToPixel(double x, double y, double& px, double& py) const;
    void LayoutTicks(int originX, int originY);
    void FormatTickLabels();
};

}
