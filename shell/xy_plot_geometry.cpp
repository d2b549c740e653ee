/*
 * Turns model ranges into drawable ones, picks round tick values and maps data values to pixels.
 * FromModel takes each range from the caller or from Fitted, and the constructor passes all three
 * through Drawable, so the pixel mappings have a width above zero to divide by. Nothing is cached
 * from the model: after a change to the data or the plot area a new geometry has to be built.
 */
#include "shell/xy_plot_geometry.h"

#include <algorithm>
#include <cmath>

XYPlotRange XYPlotGeometry::Drawable(XYPlotRange range)
{
    if (!std::isfinite(range.minimum) || !std::isfinite(range.maximum))
        return {0.0, 1.0};
    if (range.minimum > range.maximum)
        std::swap(range.minimum, range.maximum);
    // The limit grows with the value, since a tiny difference between large numbers is mere
    // rounding. {5, 5} becomes 4.5..5.5 and {0, 0} becomes -1..1.
    if (range.maximum - range.minimum <= 1e-12 * std::max(1.0, std::fabs(range.minimum))) {
        const double half = range.minimum == 0.0 ? 1.0 : std::fabs(range.minimum) * 0.1;
        range = {range.minimum - half, range.maximum + half};
    }
    return range;
}

// For the x axis every series counts, whichever value axis it uses. A point whose y is unset is
// skipped there too, so the placeholder x values of a created series do not stretch the range.
XYPlotRange XYPlotGeometry::Fitted(const XYPlotModel& model, int axis, bool xAxis)
{
    bool any = false;
    XYPlotRange range;
    for (const XYPlotSeries& series : model.Series()) {
        // While the right axis is hidden its series count for the left one.
        // XYPlotPainter::PaintSeries makes the same choice; the two must agree or curves leave the
        // fitted range.
        const int seriesAxis = series.axis != 0 && model.Y2AxisShown() ? 1 : 0;
        if (!xAxis && seriesAxis != axis)
            continue;
        for (std::size_t i = 0; i < series.x.size(); ++i) {
            const double value = xAxis ? series.x[i] : series.y[i];
            if (std::isnan(series.y[i]) || !std::isfinite(value))
                continue;
            if (!any)
                range = {value, value};
            range.minimum = std::min(range.minimum, value);
            range.maximum = std::max(range.maximum, value);
            any = true;
        }
    }
    if (!any)
        return {0.0, 1.0};
    // Data from 0 to 10 gives -0.5..10.5. A single value gets no pad here and is widened by
    // Drawable.
    const double pad = 0.05 * (range.maximum - range.minimum);
    return Drawable({range.minimum - pad, range.maximum + pad});
}

XYPlotGeometry XYPlotGeometry::FromModel(const XYPlotModel& model, const orva::PixelRect& plotArea)
{
    // A range handed over inverted is one the caller left empty: fit it to the data.
    auto chosen = [&](const std::optional<XYPlotRange>& set, int axis, bool xAxis) {
        // A NaN bound fails the comparison and so counts as set; the constructor then turns that
        // range into 0..1.
        return set && !(set->minimum > set->maximum) ? *set : Fitted(model, axis, xAxis);
    };
    const XYPlotRange x = chosen(model.XRange(), 0, true);
    const XYPlotRange y = chosen(model.YRange(), 0, false);
    const XYPlotRange y2 = chosen(model.Y2Range(), 1, false);
    return XYPlotGeometry(x, y, y2, plotArea);
}

XYPlotGeometry::XYPlotGeometry(const XYPlotRange& x, const XYPlotRange& y, const XYPlotRange& y2,
                               const orva::PixelRect& plotArea)
    : m_x(Drawable(x)), m_y(Drawable(y)), m_y2(Drawable(y2)), m_area(plotArea)
{
}

std::vector<double> XYPlotGeometry::Ticks(const XYPlotRange& given, int maxTicks)
{
    const XYPlotRange range = Drawable(given);
    maxTicks = std::max(2, maxTicks);
    // The step is the smallest of 1, 2, 5 or 10 times a power of ten that reaches the raw step.
    // For 0..10 and 8 ticks raw is 1.25 and power 1, so the step is 2 and the ticks are 0, 2, 4,
    // 6, 8, 10.
    const double raw = (range.maximum - range.minimum) / maxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power * 10.0;
    for (double factor : {1.0, 2.0, 5.0}) {
        if (power * factor >= raw) {
            step = power * factor;
            break;
        }
    }
    std::vector<double> ticks;
    // The small tolerance keeps a tick that lies on a bound but misses it by rounding.
    const double first = std::ceil(range.minimum / step - 1e-9) * step;
    // Each value is computed from the first one, so rounding errors do not add up; the count is
    // capped at 1000.
    for (double value = first; value <= range.maximum + step * 1e-9 && ticks.size() < 1000; value = first + step * static_cast<double>(ticks.size())) {
        // Values that should be zero come out as tiny rests of the multiplication.
        ticks.push_back(std::fabs(value) < step * 1e-9 ? 0.0 : value);
    }
    return ticks;
}

double XYPlotGeometry::PixelX(double x) const
{
    return m_area.left + (x - m_x.minimum) / (m_x.maximum - m_x.minimum) * m_area.Width();
}

double XYPlotGeometry::PixelY(double y, int axis) const
{
    const XYPlotRange& range = axis == 1 ? m_y2 : m_y;
    // Pixels count downwards, so the minimum lies at the bottom: for 0..10, bottom 300 and a
    // height of 200, the value 2.5 lands at 250.
    return m_area.bottom - (y - range.minimum) / (range.maximum - range.minimum) * m_area.Height();
}
