/*
 * Turns one variable's vertical profile at a node into chart data: values per level, axis ranges,
 * a value-to-pixel map, tick positions and tick labels. SetLevelCount sizes the buffers that
 * LoadProfile fills, and both LoadProfile and SetGeometry end by recomputing the scale, so either
 * may come first. LayoutTicks and FormatTickLabels use the same index for a tick and its label and
 * must keep the same split of the indices.
 */
#include "probe/profile_chart.h"

#include <algorithm>
#include <cmath>

#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "platform/number_format.h"

namespace probe {

// Narrower ranges get more digits so neighbouring labels stay distinct. The limits are inclusive:
// a range of 10 gives 3 digits, 10.5 gives 2.
int TickLabelDigits(double range)
{
    if (range <= 0.01)
        return 5;
    if (range <= 1)
        return 4;
    if (range <= 10)
        return 3;
    if (range <= 100)
        return 2;
    return 1;
}

// For left = 10, width = 400 and areaHeight = 500 the chart is 490 high and the plot box runs from
// x 70 to 390 and y 79 to 495.
void ProfileChart::SetGeometry(int left, int width, int areaHeight)
{
    constexpr int top = 30;
    m_chartWidth = width;
    m_chartHeight = static_cast<int>(0.98 * areaHeight);
    const int height = m_chartHeight;
    m_chartFrame = {left, top, left + width, top + height};
    m_plotLeft = static_cast<int>(left + 0.15 * width);
    m_plotRight = static_cast<int>(left + width - 0.05 * width);
    m_plotTop = static_cast<int>(top + 0.1 * height);
    m_plotBottom = static_cast<int>(top + height - 0.05 * height);
    // A profile loaded before the chart had its place (node 1, as the window opens) is
    // drawn in the new one.
    SetChartScale(m_xMin, m_yMin, m_xMax, m_yMax);
}

// Wipes any earlier profile to zero. A negative count is treated as no levels.
void ProfileChart::SetLevelCount(int levelCount)
{
    m_levelCount = levelCount > 0 ? levelCount : 0;
    m_profileValues.assign(static_cast<std::size_t>(m_levelCount) + 3, 0.0);
    m_profileElevations.assign(static_cast<std::size_t>(m_levelCount) + 3, 0.0);
}

int ProfileChart::BaseLine() const
{
    return m_plotBottom - static_cast<int>(0.05 * m_chartHeight);
}

void ProfileChart::LoadProfile(const std::wstring& variable, int nodeNumber, CWHFieldSet* fields)
{
    for (const auto& entry : kProfileVariables)
        if (variable == entry[0])
            m_axisTitles[0] = variable + entry[1];
    m_axisTitles[1] = L"Elevation (m)";
    m_axisTitles[2] = L"Node = " + std::to_wstring(nodeNumber);
    // Start values beyond any expected data, so the first level replaces both ends of each range.
    m_xMin = m_yMin = 1e20;
    m_xMax = m_yMax = -1e20;
    auto value = [&](const std::wstring& name) {
        CWHScalarField* f = fields ? fields->GetScalarField(name) : nullptr;
        return f ? f->GetValue(nodeNumber - 1) : 0.0;
    };
    // The vector size caps the loop, so it cannot write past the buffers.
    const int levels = std::min<int>(m_levelCount, static_cast<int>(m_profileValues.size()));
    for (int i = 0; i < levels; ++i) {
        const std::wstring slice = L"_IJ_" + std::to_wstring(i);
        const double elevation = value(display_name::kInitialBedElevation + slice);
        const double v = value(variable + slice);
        m_profileElevations[static_cast<std::size_t>(i)] = elevation;
        m_profileValues[static_cast<std::size_t>(i)] = v;
        m_yMin = std::min(m_yMin, elevation);
        m_yMax = std::max(m_yMax, elevation);
        m_xMin = std::min(m_xMin, v);
        m_xMax = std::max(m_xMax, v);
    }
    auto margins = [](double& low, double& high) {
        double r = high - low;
        // A profile with the same value at each level has no range to scale by. Using 10 instead
        // turns a constant 2 into the axis 1.5 to 2.5 and avoids a division by zero in
        // SetChartScale.
        if (r < 1e-15)
            r = 10;
        low -= 0.05 * r;
        high += 0.05 * r;
    };
    margins(m_xMin, m_xMax);
    margins(m_yMin, m_yMax);
    SetChartScale(m_xMin, m_yMin, m_xMax, m_yMax);
}

// Maps the middle of each range to the middle of the plot. With x from 0 to 10 and a plot from 70
// to 390, the scale is 32 and the shift 70, so 0 lands on 70 and 10 on 390. The two ends of a
// range must differ.
void ProfileChart::SetChartScale(double xMin, double yMin, double xMax, double yMax)
{
    const int L = m_plotLeft, R = m_plotRight, T = m_plotTop;
    const int P = BaseLine() - T;
    m_yScale = P / (yMax - yMin);
    m_xScale = (R - L) / (xMax - xMin);
    m_xShift = (R - L) * 0.5 - (xMin + xMax) * 0.5 * m_xScale + L;
    m_yShift = (yMin + yMax) * 0.5 * m_yScale + P * 0.5 + T;
}

void ProfileChart::ValueToPixel(double x, double y, double& px, double& py) const
{
    px = m_xScale * x + m_xShift + m_xPan;
    // Subtracted because pixel rows grow downward while elevation grows upward. The pan is added
    // apart from the shift, so rescaling does not lose it.
    py = m_yShift - m_yScale * y + m_yPan;
}

void ProfileChart::LayoutTicks(int ox, int oy)
{
    m_tickOriginX = ox;
    m_tickOriginY = oy;
    const int L = m_plotLeft, R = m_plotRight, T = m_plotTop, B = m_plotBottom;
    // Indices 47 to 52 are the six ticks inside the plot box; the two loops after this continue
    // the same spacing outside it. Multiplying before dividing keeps integer truncation from
    // adding up from tick to tick.
    for (int i = 0; i <= 5; ++i) {
        m_xTickPos[static_cast<std::size_t>(47 + i)] = (R - L) * i / 5 + ox + L;
        m_yTickPos[static_cast<std::size_t>(47 + i)] = (B - T) * i / 5 + T - oy;
    }
    for (int k = 0; k <= 46; ++k) {
        const int a = 47 - k;
        m_xTickPos[static_cast<std::size_t>(k)] = ox + L - (R - L) * a / 5;
        m_yTickPos[static_cast<std::size_t>(k)] = T - (B - T) * a / 5 - oy;
    }
    for (int k = 53; k < kTickCount; ++k) {
        const int b = k - 52;
        m_xTickPos[static_cast<std::size_t>(k)] = b * (R - L) / 5 + ox + R;
        m_yTickPos[static_cast<std::size_t>(k)] = b * (B - T) / 5 + B - oy;
    }
}

void ProfileChart::FormatTickLabels()
{
    m_xDigits = TickLabelDigits(std::fabs(m_xMax - m_xMin));
    m_yDigits = TickLabelDigits(std::fabs(m_yMax - m_yMin));
    auto labels = [](std::array<std::wstring, kTickCount>& out, double low, double high, int digits) {
        const double d = (high - low) / 5;
        for (int k = 0; k < kTickCount; ++k) {
            // For an axis from 0 to 10 the step is 2: index 46 gives -2, 47 gives 0, 52 gives 10
            // and 53 gives 12.
            const double v = k <= 46 ? low - (47 - k) * d : k <= 52 ? low + (k - 47) * d : high + (k - 52) * d;
            out[static_cast<std::size_t>(k)] = orva::Widen(orva::FormatFixed(v, digits));
        }
    };
    labels(m_xTickLabels, m_xMin, m_xMax, m_xDigits);
    labels(m_yTickLabels, m_yMin, m_yMax, m_yDigits);
}

}
