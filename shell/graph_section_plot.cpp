/*
 * Forwards the plot calls of IXYSectionPlot to a CDGraph2DQOR_64 control, one call for one call.
 * Arguments are passed on in the same order and results come back as the control gives them.
 * Series numbers, counts and pointers are not checked on the way, so the caller must meet whatever
 * the control requires.
 */
#include "shell/graph_section_plot.h"

#include "shell/dgraph2dqor_64.h"

int GraphSectionPlot::GetSeriesCount() { return m_graph.GetSeriesCount(); }
// The one method whose name differs from the control's: a search for SetBaseSeries does not lead
// to SetLabelNumber.
void GraphSectionPlot::SetBaseSeries(const std::wstring& name, short number) { m_graph.SetLabelNumber(name, number); }
void GraphSectionPlot::SetTitle(const std::wstring& title) { m_graph.SetTitle(title); }
void GraphSectionPlot::SetYAxisTitle(const std::wstring& title) { m_graph.SetYAxisTitle(title); }
void GraphSectionPlot::SetY2AxisTitle(const std::wstring& title) { m_graph.SetY2AxisTitle(title); }
void GraphSectionPlot::SetXAxisTitle(const std::wstring& title) { m_graph.SetXAxisTitle(title); }
// Takes both ends of x and then both ends of y, not two corner points: x from 0 to 10 with y from
// -1 to 1 is (0, 10, -1, 1).
void GraphSectionPlot::SetAxisRanges(double x0, double x1, double y0, double y1) { m_graph.SetAxisRanges(x0, x1, y0, y1); }
void GraphSectionPlot::SetSectionPointCount(short series, int count) { m_graph.SetSectionPointCount(series, count); }
void GraphSectionPlot::SetYRange(double minimum, double maximum) { m_graph.SetYRange(minimum, maximum); }
void GraphSectionPlot::SetY2Range(double minimum, double maximum) { m_graph.SetY2Range(minimum, maximum); }
void GraphSectionPlot::ShowY2Axis(short show) { m_graph.ShowY2Axis(show); }

// Both pointers go on as they are, with one count for the two, so x and y must each hold at least
// count values.
void GraphSectionPlot::SetSeriesData(const std::wstring& name, short series, int count, const double* x,
                                     const double* y)
{
    m_graph.SetSeriesData(name, series, count, x, y);
}

void GraphSectionPlot::CreateSeries(const std::wstring& name, short series, int count)
{
    m_graph.CreateSeries(name, series, count);
}

void GraphSectionPlot::SetPoint(short series, short point, double x, double y) { m_graph.SetPoint(series, point, x, y); }
void GraphSectionPlot::SetSeriesName(short series, const std::wstring& name) { m_graph.SetSeriesName(series, name); }
short GraphSectionPlot::SeriesExists(const std::wstring& name) { return m_graph.SeriesExists(name); }
void GraphSectionPlot::AddSectionEntry(const std::wstring& name, short number) { m_graph.AddSectionEntry(name, number); }
void GraphSectionPlot::RenameSeries(const std::wstring& name, short number) { m_graph.RenameSeries(name, number); }
void GraphSectionPlot::DeleteSeries(const std::wstring& name) { m_graph.DeleteSeries(name); }
void GraphSectionPlot::SetSeriesColor(short series, unsigned colour) { m_graph.SetSeriesColor(series, colour); }
// The colour is a Windows RGB value with red in the lowest byte: 0xFF0000 is blue and 0x0000FF is
// red.
void GraphSectionPlot::SetSeriesLineColor(short series, unsigned colour) { m_graph.SetSeriesLineColor(series, colour); }
void GraphSectionPlot::SetSeriesStyle(short series, short style) { m_graph.SetSeriesStyle(series, style); }
// Picks the series by number, while SetSeriesLabel below also takes an axis but picks it by name.
void GraphSectionPlot::SetSeriesOption(short series, short axis) { m_graph.SetSeriesOption(series, axis); }
void GraphSectionPlot::SetSeriesLabel(const std::wstring& name, short axis) { m_graph.SetSeriesLabel(name, axis); }
// Switches 1 to 6 are offered here; the control's SetPlotSwitch7 is reached by calling the control
// itself, as CDLGXYPLOTTEST::OnPlot does.
void GraphSectionPlot::SetPlotSwitch1(short value) { m_graph.SetPlotSwitch1(value); }
void GraphSectionPlot::SetPlotSwitch2(short value) { m_graph.SetPlotSwitch2(value); }
void GraphSectionPlot::SetPlotSwitch3(short value) { m_graph.SetPlotSwitch3(value); }
void GraphSectionPlot::SetPlotSwitch4(short value) { m_graph.SetPlotSwitch4(value); }
void GraphSectionPlot::SetPlotSwitch5(short value) { m_graph.SetPlotSwitch5(value); }
void GraphSectionPlot::SetPlotSwitch6(short value) { m_graph.SetPlotSwitch6(value); }
double GraphSectionPlot::GetSeriesXMin(short series) { return m_graph.GetSeriesXMin(series); }
double GraphSectionPlot::GetSeriesXMax(short series) { return m_graph.GetSeriesXMax(series); }
double GraphSectionPlot::GetSeriesYMin(short series) { return m_graph.GetSeriesYMin(series); }
double GraphSectionPlot::GetSeriesYMax(short series) { return m_graph.GetSeriesYMax(series); }
void GraphSectionPlot::RemoveAllSeries() { m_graph.RemoveAllSeries(); }
void GraphSectionPlot::SetTimeMarker(double time) { m_graph.SetTimeMarker(time); }
// No other method here asks for a redraw, so a caller ends its batch of changes with this one.
void GraphSectionPlot::Redraw() { m_graph.Redraw(); }
