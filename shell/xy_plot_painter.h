#pragma once
// Paints an XY plot model onto a canvas: title, frame, grid, ticks and their labels,
// axis titles, the series, the time marker and the legend.
#include "shell/xy_plot_canvas.h"
#include "shell/xy_plot_geometry.h"
#include "shell/xy_plot_model.h"

class XYPlotPainter {
public:
    // Colours of series the caller gave none, by series index.
    static std::uint32_t DefaultColour(int series);
    // The plot area inside a window of that size, leaving room for titles and labels.
    static orva::PixelRect PlotArea(const XYPlotModel& model, const IXYPlotCanvas& canvas, int width, int height);
    // Paints the whole plot; returns the geometry it used.
    static XYPlotGeometry Paint(const XYPlotModel& model, IXYPlotCanvas& canvas, int width, int height);
    static std::wstring TickLabel(double value);

private:
    static void PaintAxes(const XYPlotModel& model, const XYPlotGeometry& geometry, IXYPlotCanvas& canvas);
    static void PaintSeries(const XYPlotModel& model, const XYPlotGeometry& geometry, IXYPlotCanvas& canvas);
    static void PaintTimeMarker(const XYPlotModel& model, const XYPlotGeometry& geometry, IXYPlotCanvas& canvas);
    static void PaintLegend(const XYPlotModel& model, const XYPlotGeometry& geometry, IXYPlotCanvas& canvas);
};
