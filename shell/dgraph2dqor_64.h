#pragma once
// Window wrapper of the 2-D graph control that draws the program's XY plots; every
// call of the control's dispatch table is one method here (integer widths as the
// table gives them: short for I2, int for I4, unsigned for UI4).
#include <string>

#include <wx/window.h>

#include "shell/xy_plot_ctrl.h"

class CDGraph2DQOR_64 : public wxWindow {
public:
    CDGraph2DQOR_64() = default;

    // Creates the window and the plot inside it; the class name is ignored.
    bool Create(const wxString& className, const wxString& windowName, long style, const wxRect& rect,
                wxWindow* parent, wxWindowID id);

    void SetAxisRanges(double xMin, double xMax, double yMin, double yMax);      // 2
    void SetYRange(double minimum, double maximum);                              // 4
    void SetXAxisTitle(const std::wstring& title);                               // 6
    void SetYAxisTitle(const std::wstring& title);                               // 7
    void SetTitle(const std::wstring& title);                                    // 8
    void SetSeriesData(const std::wstring& name, short series, int count, const double* x, const double* y);  // 9
    void SetY2Range(double minimum, double maximum);                             // 14
    void SetY2AxisTitle(const std::wstring& title);                              // 15
    void SetSeriesColor(short series, unsigned colour);                          // 16
    void SetSeriesLineColor(short series, unsigned colour);                      // 20
    void SetSeriesStyle(short series, short style);                              // 22
    void CreateSeries(const std::wstring& name, short series, int count);        // 24
    void ShowY2Axis(short show);                                                 // 26
    void SetTimeMarker(double time);                                             // 30
    void SetPoint(short series, short point, double x, double y);                // 38
    void RemoveAllSeries();                                                      // 39
    void Redraw();                                                               // 40
    // Names the series `number` (creating it empty when missing): the base series.
    void SetLabelNumber(const std::wstring& label, short number);                // 41
    // Number of points of series `series` (0 at the call sites).
    void SetSectionPointCount(short series, int count);                          // 42
    void SetSeriesName(short series, const std::wstring& name);                  // 43
    int GetSeriesCount() const;                                                  // 45
    void RenameSeries(const std::wstring& name, short series);                   // 46
    void DeleteSeries(const std::wstring& name);                                 // 47
    // Back to the state of a new control: no series, entries, titles or marker.
    void ResetAfterRemoveAll();                                                  // 49
    short SeriesExists(const std::wstring& name) const;                          // 50
    // A section listed as available without being drawn.
    void AddSectionEntry(const std::wstring& name, short number);                // 54
    // Switches: 1 legend, 2 horizontal grid, 3 vertical grid, 4 point markers,
    // 5 minor ticks, 6 time-marker label, 7 line width in pixels.
    void SetPlotSwitch1(short value);                                            // 55
    void SetPlotSwitch2(short value);                                            // 56
    void SetPlotSwitch3(short value);                                            // 57
    void SetPlotSwitch4(short value);                                            // 58
    void SetPlotSwitch5(short value);                                            // 59
    void SetPlotSwitch6(short value);                                            // 60
    void SetPlotSwitch7(short value);                                            // 61
    // Value axis of a series: 0 left, 1 right.
    void SetSeriesOption(short series, short axis);                              // 64
    double GetSeriesXMin(short series) const;                                    // 65
    double GetSeriesXMax(short series) const;                                    // 66
    double GetSeriesYMin(short series) const;                                    // 67
    double GetSeriesYMax(short series) const;                                    // 68
    // Value axis of the series of that name: 0 left, 1 right.
    void SetSeriesLabel(const std::wstring& name, short axis);                   // 69

    XYPlotCtrl* Plot() const { return m_plot; }
    const XYPlotModel& Model() const { return m_plot->Model(); }

private:
    XYPlotModel& Edit() { return m_plot->Model(); }
    void OnSize(wxSizeEvent& event);

    XYPlotCtrl* m_plot = nullptr;  // child window
};
