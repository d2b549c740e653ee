/*
 * Lets plot code drive the graph through an interface, without knowing the control's class. The
 * adapter adds nothing but a reference to the control, so two adapters over one control act on the
 * same series.
 */
#pragma once
// The graph control of the "XY Plot" bar as the graph calls of the view's plot code.
#include "render/view/displayed_variable.h"

// The declaration is enough for a reference; the control's own header is needed just where the
// calls are made, in the .cpp.
class CDGraph2DQOR_64;

class GraphSectionPlot : public IXYSectionPlot {
public:
    // Does not take ownership: the graph must outlive this object.
    explicit GraphSectionPlot(CDGraph2DQOR_64& graph) : m_graph(graph) {}

    int GetSeriesCount() override;
    void SetBaseSeries(const std::wstring& name, short number) override;
    void SetTitle(const std::wstring& title) override;
    void SetYAxisTitle(const std::wstring& title) override;
    void SetY2AxisTitle(const std::wstring& title) override;
    void SetXAxisTitle(const std::wstring& title) override;
    void SetAxisRanges(double x0, double x1, double y0, double y1) override;
    void SetSectionPointCount(short series, int count) override;
    void SetYRange(double minimum, double maximum) override;
    void SetY2Range(double minimum, double maximum) override;
    void ShowY2Axis(short show) override;
    void SetSeriesData(const std::wstring& name, short series, int count, const double* x, const double* y) override;
    void CreateSeries(const std::wstring& name, short series, int count) override;
    // The index is a short and so ends at 32767, although CreateSeries takes its count as an int.
    void SetPoint(short series, short point, double x, double y) override;
    void SetSeriesName(short series, const std::wstring& name) override;
    short SeriesExists(const std::wstring& name) override;
    void AddSectionEntry(const std::wstring& name, short number) override;
    void RenameSeries(const std::wstring& name, short number) override;
    void DeleteSeries(const std::wstring& name) override;
    void SetSeriesColor(short series, unsigned colour) override;
    void SetSeriesLineColor(short series, unsigned colour) override;
    void SetSeriesStyle(short series, short style) override;
    void SetSeriesOption(short series, short axis) override;
    void SetSeriesLabel(const std::wstring& name, short axis) override;
    void SetPlotSwitch1(short value) override;
    void SetPlotSwitch2(short value) override;
    void SetPlotSwitch3(short value) override;
    void SetPlotSwitch4(short value) override;
    void SetPlotSwitch5(short value) override;
    void SetPlotSwitch6(short value) override;
    double GetSeriesXMin(short series) override;
    double GetSeriesXMax(short series) override;
    double GetSeriesYMin(short series) override;
    double GetSeriesYMax(short series) override;
    void RemoveAllSeries() override;
    void SetTimeMarker(double time) override;
    // With override on these methods, a signature changed in IXYSectionPlot fails to compile here
    // until it is changed too.
    void Redraw() override;

private:
    // A reference cannot be bound again, so another control needs another adapter.
    CDGraph2DQOR_64& m_graph;
};
