/*
 * Wraps a plot control in a window and forwards the calls to that control's model, writes through
 * Edit() and reads through Model(). Both dereference m_plot, so Create must have succeeded before
 * any of these calls. Forwarding setters change the model alone; Redraw and SetTimeMarker also
 * address the control itself. OnSize keeps the plot as large as the client area.
 */
#include "shell/dgraph2dqor_64.h"

// Second step after the default constructor, which makes no window. On failure m_plot stays null.
bool CDGraph2DQOR_64::Create(const wxString&, const wxString& windowName, long style, const wxRect& rect,
                             wxWindow* parent, wxWindowID id)
{
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), style, windowName))
        return false;
    // The plot is a child of this window, which destroys it with itself; m_plot must not be
    // deleted here.
    m_plot = new XYPlotCtrl(this, wxID_ANY, wxPoint(0, 0), GetClientSize());
    Bind(wxEVT_SIZE, &CDGraph2DQOR_64::OnSize, this);
    return true;
}

void CDGraph2DQOR_64::OnSize(wxSizeEvent& event)
{
    if (m_plot)
        m_plot->SetSize(GetClientSize());
    // Skipping lets the toolkit's own size handling run as well.
    event.Skip();
}

void CDGraph2DQOR_64::SetAxisRanges(double xMin, double xMax, double yMin, double yMax)
{
    Edit().SetAxisRanges(xMin, xMax, yMin, yMax);
}

void CDGraph2DQOR_64::SetYRange(double minimum, double maximum) { Edit().SetYRange(minimum, maximum); }
void CDGraph2DQOR_64::SetXAxisTitle(const std::wstring& title) { Edit().SetXAxisTitle(title); }
void CDGraph2DQOR_64::SetYAxisTitle(const std::wstring& title) { Edit().SetYAxisTitle(title); }
void CDGraph2DQOR_64::SetTitle(const std::wstring& title) { Edit().SetTitle(title); }

void CDGraph2DQOR_64::SetSeriesData(const std::wstring& name, short series, int count, const double* x,
                                    const double* y)
{
    Edit().SetSeriesData(name, series, count, x, y);
}

void CDGraph2DQOR_64::SetY2Range(double minimum, double maximum) { Edit().SetY2Range(minimum, maximum); }
void CDGraph2DQOR_64::SetY2AxisTitle(const std::wstring& title) { Edit().SetY2AxisTitle(title); }
void CDGraph2DQOR_64::SetSeriesColor(short series, unsigned colour) { Edit().SetSeriesColour(series, colour); }
void CDGraph2DQOR_64::SetSeriesLineColor(short series, unsigned colour) { Edit().SetSeriesLineColour(series, colour); }
void CDGraph2DQOR_64::SetSeriesStyle(short series, short style) { Edit().SetSeriesStyle(series, style); }

void CDGraph2DQOR_64::CreateSeries(const std::wstring& name, short series, int count)
{
    Edit().CreateSeries(name, series, count);
}

// Any value but 0 shows the axis, so both 1 and -1 count as true.
void CDGraph2DQOR_64::ShowY2Axis(short show) { Edit().ShowY2Axis(show != 0); }

// Refresh only marks the plot for repainting, so several moves before the next paint event cost
// one paint; false leaves the background unerased.
void CDGraph2DQOR_64::SetTimeMarker(double time)
{
    Edit().SetTimeMarker(time);
    // Callers move the marker without asking for a redraw.
    m_plot->Refresh(false);
}

// The index is a short, so this call reaches point 32767 at most, while SetSeriesData takes an int
// count and whole arrays.
void CDGraph2DQOR_64::SetPoint(short series, short point, double x, double y) { Edit().SetPoint(series, point, x, y); }
void CDGraph2DQOR_64::RemoveAllSeries() { Edit().RemoveAllSeries(); }
void CDGraph2DQOR_64::Redraw() { m_plot->Redraw(); }
void CDGraph2DQOR_64::SetLabelNumber(const std::wstring& label, short number) { Edit().SetBaseSeries(label, number); }
void CDGraph2DQOR_64::SetSectionPointCount(short series, int count) { Edit().SetSeriesPointCount(series, count); }
void CDGraph2DQOR_64::SetSeriesName(short series, const std::wstring& name) { Edit().SetSeriesName(series, name); }
// Const methods read through Model(), because Edit() is not const and cannot be called from them.
int CDGraph2DQOR_64::GetSeriesCount() const { return Model().SeriesCount(); }
// The name comes first here and the number first in SetSeriesName. The two reach different model
// calls, so don't swap one for the other.
void CDGraph2DQOR_64::RenameSeries(const std::wstring& name, short series) { Edit().RenameSeries(name, series); }
void CDGraph2DQOR_64::DeleteSeries(const std::wstring& name) { Edit().DeleteSeries(name); }
void CDGraph2DQOR_64::ResetAfterRemoveAll() { Edit().Reset(); }
short CDGraph2DQOR_64::SeriesExists(const std::wstring& name) const { return Model().SeriesExists(name) ? 1 : 0; }
void CDGraph2DQOR_64::AddSectionEntry(const std::wstring& name, short number) { Edit().AddSectionEntry(name, number); }
// The seven switches differ only in the enumerator they pass. The value goes on as it is, not
// reduced to 0 or 1, because SetPlotSwitch7 carries a width: 3 must arrive as 3.
void CDGraph2DQOR_64::SetPlotSwitch1(short value) { Edit().SetSwitch(XYPlotModel::kLegend, value); }
void CDGraph2DQOR_64::SetPlotSwitch2(short value) { Edit().SetSwitch(XYPlotModel::kHorizontalGrid, value); }
void CDGraph2DQOR_64::SetPlotSwitch3(short value) { Edit().SetSwitch(XYPlotModel::kVerticalGrid, value); }
void CDGraph2DQOR_64::SetPlotSwitch4(short value) { Edit().SetSwitch(XYPlotModel::kPointMarkers, value); }
void CDGraph2DQOR_64::SetPlotSwitch5(short value) { Edit().SetSwitch(XYPlotModel::kMinorTicks, value); }
void CDGraph2DQOR_64::SetPlotSwitch6(short value) { Edit().SetSwitch(XYPlotModel::kMarkerLabel, value); }
void CDGraph2DQOR_64::SetPlotSwitch7(short value) { Edit().SetSwitch(XYPlotModel::kLineWidth, value); }
// Sets the value axis by series number; SetSeriesLabel does the same by series name, and neither
// touches a label.
void CDGraph2DQOR_64::SetSeriesOption(short series, short axis) { Edit().SetSeriesAxis(series, axis); }
double CDGraph2DQOR_64::GetSeriesXMin(short series) const { return Model().SeriesXMin(series); }
double CDGraph2DQOR_64::GetSeriesXMax(short series) const { return Model().SeriesXMax(series); }
double CDGraph2DQOR_64::GetSeriesYMin(short series) const { return Model().SeriesYMin(series); }
double CDGraph2DQOR_64::GetSeriesYMax(short series) const { return Model().SeriesYMax(series); }
void CDGraph2DQOR_64::SetSeriesLabel(const std::wstring& name, short axis) { Edit().SetSeriesAxisByName(name, axis); }
