/*
 * Lays out and draws the whole plot through the canvas interface, so it needs no window. Paint
 * first reserves margins from measured text, builds the geometry for the remaining area, then
 * draws in layers: title and axes, the clipped series and time marker, and the legend on top. The
 * parts share the canvas state, so each sets the pen and brush it needs, while the text colour is
 * expected to be black between them. Text is measured with the canvas's current font, which must
 * be in place before Paint.
 */
#include "shell/xy_plot_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrid = 0xDCDCDC;
constexpr std::uint32_t kMarker = 0x0000FF;  // red
constexpr int kTickLength = 4;
constexpr int kGap = 6;

// NaN would pass through the clamp, so values must be real numbers: PaintSeries drops non-finite
// points first and InsideX turns a NaN time away.
int ToPixel(double value)
{
    // Far-off values stay far off without overflowing the integer.
    return static_cast<int>(std::lround(std::clamp(value, -1.0e6, 1.0e6)));
}

// The height of one digit stands for a line of text throughout the layout.
int TextHeight(const IXYPlotCanvas& canvas)
{
    int width = 0, height = 0;
    canvas.TextExtent(L"0", width, height);
    return height;
}

int MaxLabelWidth(const IXYPlotCanvas& canvas, const std::vector<double>& ticks)
{
    int widest = 0;
    for (double tick : ticks) {
        int width = 0, height = 0;
        canvas.TextExtent(XYPlotPainter::TickLabel(tick), width, height);
        widest = std::max(widest, width);
    }
    return widest;
}

}

std::uint32_t XYPlotPainter::DefaultColour(int series)
{
    static const std::uint32_t palette[] = {0xFF0000, 0x0000FF, 0x00A000, 0x9664C8, 0x00C0C0,
                                            0xFF00FF, 0xC0C000, 0x00009B, 0x009B00, 0x9B0000};
    const int count = static_cast<int>(std::size(palette));
    // The double remainder keeps negative numbers in the palette: with 10 colours, series 12 takes
    // entry 2 and series -1 entry 9.
    return palette[((series % count) + count) % count];
}

// Used both for measuring and for drawing labels, so the margins match the text that appears.
std::wstring XYPlotPainter::TickLabel(double value)
{
    return orva::Widen(orva::FormatGeneral(value, 6));
}

orva::PixelRect XYPlotPainter::PlotArea(const XYPlotModel& model, const IXYPlotCanvas& canvas, int width, int height)
{
    const int text = TextHeight(canvas);
    // Label widths depend on the ticks, which depend on the area: estimate from the ranges.
    const XYPlotGeometry estimate = XYPlotGeometry::FromModel(model, orva::PixelRect{0, 0, width, height});
    // Eight ticks stand in for the count that PaintAxes later derives from the height of the area.
    const int leftLabels = MaxLabelWidth(canvas, XYPlotGeometry::Ticks(estimate.Y(), 8));
    const int rightLabels = model.Y2AxisShown() ? MaxLabelWidth(canvas, XYPlotGeometry::Ticks(estimate.Y2(), 8)) : 0;

    orva::PixelRect area;
    // From the window edge inwards: gap, title line, labels, tick, gap. With text 15 high, a title
    // and labels 30 wide this is 6 + 21 + 30 + 4 + 6 = 67; without the title it is 46.
    area.left = kGap + (model.YAxisTitle().empty() ? 0 : text + kGap) + leftLabels + kTickLength + kGap;
    // Half a line is kept even without a title, because the label of a tick at the top edge is
    // centred on it and reaches above the area.
    area.top = kGap + (model.Title().empty() ? text / 2 : text + kGap);
    area.right = width - kGap * 2 -
                 (model.Y2AxisShown() ? rightLabels + kTickLength + kGap + (model.Y2AxisTitle().empty() ? 0 : text + kGap) : 0);
    // Mirrors the rows PaintAxes draws below the area: tick, labels, then the title. At height 300
    // and text 15 the bottom is 269, or 248 with a title.
    area.bottom = height - kGap - text - kTickLength - kGap - (model.XAxisTitle().empty() ? 0 : text + kGap);
    // A window too small for the margins still gets a plot area of its own.
    area.right = std::max(area.right, area.left + 10);
    // Both minimum sizes count from the left and top edges, so a tiny window may have its area
    // reach past the window border.
    area.bottom = std::max(area.bottom, area.top + 10);
    return area;
}

XYPlotGeometry XYPlotPainter::Paint(const XYPlotModel& model, IXYPlotCanvas& canvas, int width, int height)
{
    const XYPlotGeometry geometry = XYPlotGeometry::FromModel(model, PlotArea(model, canvas, width, height));
    canvas.Clear(kWhite);
    canvas.SetTextColour(kBlack);
    if (!model.Title().empty()) {
        int w = 0, h = 0;
        canvas.TextExtent(model.Title(), w, h);
        canvas.DrawText(model.Title(), (width - w) / 2, kGap);
    }
    PaintAxes(model, geometry, canvas);
    const orva::PixelRect& area = geometry.PlotArea();
    // A clip rectangle leaves out its right and bottom edges; the extra pixel keeps points that
    // lie exactly on the maximum or on the bottom line.
    canvas.SetClip(orva::PixelRect{area.left, area.top, area.right + 1, area.bottom + 1});
    PaintSeries(model, geometry, canvas);
    PaintTimeMarker(model, geometry, canvas);
    // The legend box can be wider than a small plot area and would otherwise be cut off.
    canvas.ResetClip();
    if (model.GetSwitch(XYPlotModel::kLegend))
        PaintLegend(model, geometry, canvas);
    return geometry;
}

void XYPlotPainter::PaintAxes(const XYPlotModel& model, const XYPlotGeometry& geometry, IXYPlotCanvas& canvas)
{
    const orva::PixelRect& area = geometry.PlotArea();
    const int text = TextHeight(canvas);
    // Allows about one tick per 80 pixels across and one per 40 down, as labels are wider than
    // high: an area 640 wide asks for at most about 8.
    const auto xTicks = XYPlotGeometry::Ticks(geometry.X(), std::max(2, area.Width() / 80));
    const auto yTicks = XYPlotGeometry::Ticks(geometry.Y(), std::max(2, area.Height() / 40));

    // The grid comes first so that the frame and the curves cover it.
    if (model.GetSwitch(XYPlotModel::kVerticalGrid) || model.GetSwitch(XYPlotModel::kHorizontalGrid)) {
        canvas.SetPen(kGrid, 1, IXYPlotCanvas::LineStyle::Dotted);
        if (model.GetSwitch(XYPlotModel::kVerticalGrid))
            for (double tick : xTicks)
                canvas.DrawLine(ToPixel(geometry.PixelX(tick)), area.top, ToPixel(geometry.PixelX(tick)), area.bottom);
        if (model.GetSwitch(XYPlotModel::kHorizontalGrid))
            for (double tick : yTicks)
                canvas.DrawLine(area.left, ToPixel(geometry.PixelY(tick)), area.right, ToPixel(geometry.PixelY(tick)));
    }

    canvas.SetPen(kBlack, 1, IXYPlotCanvas::LineStyle::Solid);
    // Unfilled, or the frame would paint over the grid just drawn.
    canvas.SetBrush(kWhite, false);
    // A rectangle of n pixels ends at start + n - 1, so the extra pixel puts the far edges on
    // area.right and area.bottom, where the ticks begin.
    canvas.DrawRectangle(area.left, area.top, area.Width() + 1, area.Height() + 1);

    for (double tick : xTicks) {
        const int x = ToPixel(geometry.PixelX(tick));
        canvas.DrawLine(x, area.bottom, x, area.bottom + kTickLength);
        const std::wstring label = TickLabel(tick);
        int w = 0, h = 0;
        canvas.TextExtent(label, w, h);
        canvas.DrawText(label, x - w / 2, area.bottom + kTickLength + 2);
    }
    for (double tick : yTicks) {
        const int y = ToPixel(geometry.PixelY(tick));
        canvas.DrawLine(area.left - kTickLength, y, area.left, y);
        const std::wstring label = TickLabel(tick);
        int w = 0, h = 0;
        canvas.TextExtent(label, w, h);
        canvas.DrawText(label, area.left - kTickLength - 2 - w, y - h / 2);
    }
    // Five minor steps make one major step, which takes two major ticks to measure.
    if (model.GetSwitch(XYPlotModel::kMinorTicks) && xTicks.size() > 1) {
        const double step = (xTicks[1] - xTicks[0]) / 5.0;
        // Starts a whole major step early to fill the stretch before the first tick. For
        // -0.5..10.5 with ticks at 0, 2, 4 the step is 0.4; counting starts at -2 and the first
        // mark drawn is at -0.4.
        for (double value = xTicks[0] - step * 5; value <= geometry.X().maximum; value += step)
            if (geometry.InsideX(value)) {
                const int x = ToPixel(geometry.PixelX(value));
                canvas.DrawLine(x, area.bottom, x, area.bottom + kTickLength / 2);
            }
    }
    if (model.Y2AxisShown()) {
        // The right axis has ticks of its own, which need not line up with the horizontal grid;
        // that follows the left axis.
        for (double tick : XYPlotGeometry::Ticks(geometry.Y2(), std::max(2, area.Height() / 40))) {
            const int y = ToPixel(geometry.PixelY(tick, 1));
            canvas.DrawLine(area.right, y, area.right + kTickLength, y);
            const std::wstring label = TickLabel(tick);
            int w = 0, h = 0;
            canvas.TextExtent(label, w, h);
            canvas.DrawText(label, area.right + kTickLength + 2, y - h / 2);
        }
    }

    if (!model.XAxisTitle().empty()) {
        int w = 0, h = 0;
        canvas.TextExtent(model.XAxisTitle(), w, h);
        canvas.DrawText(model.XAxisTitle(), (area.left + area.right - w) / 2, area.bottom + kTickLength + text + kGap);
    }
    if (!model.YAxisTitle().empty()) {
        int w = 0, h = 0;
        canvas.TextExtent(model.YAxisTitle(), w, h);
        // Turned by 90 degrees the text runs upwards from its anchor, so it starts half its width
        // below the middle: for an area from 20 to 220 and a width of 100 it runs from 170 up to
        // 70.
        canvas.DrawRotatedText(model.YAxisTitle(), kGap, (area.top + area.bottom + w) / 2, 90.0);
    }
    if (model.Y2AxisShown() && !model.Y2AxisTitle().empty()) {
        int w = 0, h = 0;
        canvas.TextExtent(model.Y2AxisTitle(), w, h);
        // Measured on the same ticks as drawn above, so the title clears the actual labels.
        int labels = MaxLabelWidth(canvas, XYPlotGeometry::Ticks(geometry.Y2(), std::max(2, area.Height() / 40)));
        // At 270 degrees the text runs downwards and its height extends to the left of the anchor,
        // hence the added h and the start half a width above the middle.
        canvas.DrawRotatedText(model.Y2AxisTitle(), area.right + kTickLength + labels + kGap + h,
                               (area.top + area.bottom - w) / 2, 270.0);
    }
}

void XYPlotPainter::PaintSeries(const XYPlotModel& model, const XYPlotGeometry& geometry, IXYPlotCanvas& canvas)
{
    const int width = model.GetSwitch(XYPlotModel::kLineWidth);
    for (const XYPlotSeries& series : model.Series()) {
        // An own line colour wins, then the marker colour, then the palette. PaintLegend repeats
        // this choice and must stay in step.
        const std::uint32_t lineColour =
            series.lineColourSet ? series.lineColour : (series.colourSet ? series.colour : DefaultColour(series.index));
        const std::uint32_t pointColour = series.colourSet ? series.colour : lineColour;
        const bool line = series.style != 1;
        const bool points = series.style == 1 || series.style == 2 || model.GetSwitch(XYPlotModel::kPointMarkers);
        // Must match the axis choice in XYPlotGeometry::Fitted.
        const int axis = series.axis != 0 && model.Y2AxisShown() ? 1 : 0;

        // run collects the points since the last gap, for the line; all keeps every drawable
        // point, for the markers.
        std::vector<XYPlotPoint> run;
        std::vector<XYPlotPoint> all;
        canvas.SetPen(lineColour, width, series.style == 3 ? IXYPlotCanvas::LineStyle::Dashed : IXYPlotCanvas::LineStyle::Solid);
        auto flush = [&]() {
            // A lone point between two gaps gives no line and shows only if markers are on.
            if (line && run.size() > 1)
                canvas.DrawLines(run);
            run.clear();
        };
        for (std::size_t i = 0; i < series.x.size(); ++i) {
            if (!std::isfinite(series.x[i]) || !std::isfinite(series.y[i])) {
                flush();  // a point not set breaks the line
                continue;
            }
            XYPlotPoint point{ToPixel(geometry.PixelX(series.x[i])), ToPixel(geometry.PixelY(series.y[i], axis))};
            run.push_back(point);
            all.push_back(point);
        }
        // The last stretch has no gap after it to end it.
        flush();
        // Markers come after the line so that they lie on top of it. They are 5 pixels square,
        // from 2 before the point to 2 after it.
        if (points) {
            canvas.SetPen(pointColour, 1, IXYPlotCanvas::LineStyle::Solid);
            canvas.SetBrush(pointColour, true);
            for (const auto& point : all)
                canvas.DrawRectangle(point.x - 2, point.y - 2, 5, 5);
        }
    }
}

void XYPlotPainter::PaintTimeMarker(const XYPlotModel& model, const XYPlotGeometry& geometry, IXYPlotCanvas& canvas)
{
    const auto time = model.TimeMarker();
    // A time outside the x range is not drawn at all, rather than moved to the edge.
    if (!time || !geometry.InsideX(*time))
        return;
    const orva::PixelRect& area = geometry.PlotArea();
    const int x = ToPixel(geometry.PixelX(*time));
    canvas.SetPen(kMarker, 1, IXYPlotCanvas::LineStyle::Dashed);
    canvas.DrawLine(x, area.top, x, area.bottom);
    if (model.GetSwitch(XYPlotModel::kMarkerLabel)) {
        canvas.SetTextColour(kMarker);
        canvas.DrawText(TickLabel(*time), x + 3, area.top + 2);
        // PaintLegend draws its names in the current text colour and does not set one.
        canvas.SetTextColour(kBlack);
    }
}

void XYPlotPainter::PaintLegend(const XYPlotModel& model, const XYPlotGeometry& geometry, IXYPlotCanvas& canvas)
{
    std::vector<std::pair<std::wstring, std::uint32_t>> entries;
    int widest = 0;
    for (const XYPlotSeries& series : model.Series()) {
        // A nameless series or one without points gets no entry, such as a base series just made
        // empty. A series whose points are all still unset is listed.
        if (series.name.empty() || series.x.empty())
            continue;
        const std::uint32_t colour =
            series.lineColourSet ? series.lineColour : (series.colourSet ? series.colour : DefaultColour(series.index));
        entries.emplace_back(series.name, colour);
        int w = 0, h = 0;
        canvas.TextExtent(series.name, w, h);
        widest = std::max(widest, w);
    }
    if (entries.empty())
        return;
    const int text = TextHeight(canvas);
    const orva::PixelRect& area = geometry.PlotArea();
    // Gap, 20-pixel line sample, gap, name, gap: with a widest name of 50 the box is 88 wide.
    // Three entries of text height 15 make it 6 + 3 * 17 = 57 high.
    const int boxWidth = 20 + kGap * 3 + widest;
    const int boxHeight = kGap + static_cast<int>(entries.size()) * (text + 2);
    const int left = area.right - kGap - boxWidth;
    const int top = area.top + kGap;
    canvas.SetPen(kBlack, 1, IXYPlotCanvas::LineStyle::Solid);
    // Filled, so that curves behind the box do not run through the names.
    canvas.SetBrush(kWhite, true);
    canvas.DrawRectangle(left, top, boxWidth, boxHeight);
    // Half the gap goes above the first row, which leaves the other half below the last.
    int y = top + kGap / 2;
    for (const auto& [name, colour] : entries) {
        canvas.SetPen(colour, 2, IXYPlotCanvas::LineStyle::Solid);
        canvas.DrawLine(left + kGap, y + text / 2, left + kGap + 20, y + text / 2);
        canvas.DrawText(name, left + kGap * 2 + 20, y);
        y += text + 2;
    }
}
