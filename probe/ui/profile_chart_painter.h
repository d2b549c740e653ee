#pragma once
// Draws the Probe dialog's vertical profile chart on a plot canvas: frame, profile with
// its level markers, plot box, titles (the Y title turned upright), tick labels, major
// and minor ticks and the dotted grid.
#include "probe/profile_chart.h"
#include "shell/xy_plot_canvas.h"

namespace probe {

// Lays the ticks out and formats their labels first, as every drawing does.
void DrawProfileChart(IXYPlotCanvas& canvas, ProfileChart& chart);
void DrawProfile(IXYPlotCanvas& canvas, const ProfileChart& chart);

}
