#pragma once
// Where the XY plot puts things: the ranges in force (set or fitted to the data), the
// tick values of each axis and the mapping of data values to pixels in the plot area.
// Pure arithmetic, testable without a window.
#include <vector>

#include "platform/seams.h"
#include "shell/xy_plot_model.h"

class XYPlotGeometry {
public:
    // Ranges from the model: a range the caller set stands; otherwise (or when the caller
    // set it inverted, minimum above maximum) the range of the set points of the series on
    // that axis, widened by 5 %. An empty range is widened so that it can be drawn.
    static XYPlotGeometry FromModel(const XYPlotModel& model, const orva::PixelRect& plotArea);
    XYPlotGeometry(const XYPlotRange& x, const XYPlotRange& y, const XYPlotRange& y2, const orva::PixelRect& plotArea);

    // Tick values from `minimum` to `maximum` at a step of 1, 2 or 5 times a power of
    // ten, at most about `maxTicks` of them.
    static std::vector<double> Ticks(const XYPlotRange& range, int maxTicks);
    // The range made drawable: a zero width becomes +-1 (or +-10 % of the value),
    // an inverted one is swapped, non-finite bounds fall back to 0..1.
    static XYPlotRange Drawable(XYPlotRange range);
    static XYPlotRange Fitted(const XYPlotModel& model, int axis, bool xAxis);

    const XYPlotRange& X() const { return m_x; }
    const XYPlotRange& Y() const { return m_y; }
    const XYPlotRange& Y2() const { return m_y2; }
    const orva::PixelRect& PlotArea() const { return m_area; }

    // Pixel of a data value; y on the left (axis 0) or right (axis 1) value axis.
    double PixelX(double x) const;
    double PixelY(double y, int axis = 0) const;
    bool InsideX(double x) const { return x >= m_x.minimum && x <= m_x.maximum; }

private:
    XYPlotRange m_x, m_y, m_y2;
    orva::PixelRect m_area;
};
