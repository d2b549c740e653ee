#pragma once
// What the XY plot shows: its series, titles, axis ranges, the right value axis, the
// section entries, the display switches and the time marker. No drawing here.
// A series is made by its name and number together (two rating curves share a name,
// a section of constant I and one of constant J share a number); a call naming only the
// number reaches the newest series of that number. The base series (SetBaseSeries) is
// the one the plot starts from: it shows the chosen section under that section's name,
// so the calls that look for sections by name (SeriesExists, DeleteSeries) pass it by.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct XYPlotRange {
    double minimum = 0.0;
    double maximum = 0.0;
    bool operator==(const XYPlotRange&) const = default;
};

struct XYPlotSeries {
    int index = 0;  // the caller's series number; several series may share one
    bool base = false;  // made by SetBaseSeries
    std::wstring name;
    std::vector<double> x, y;  // a point not set yet has y = NaN and is not drawn
    std::uint32_t colour = 0;      // point markers, 0x00BBGGRR
    std::uint32_t lineColour = 0;  // the line, 0x00BBGGRR
    bool colourSet = false, lineColourSet = false;
    int style = 0;  // 0 line, 1 points only, 2 line and points, 3 dashed line
    int axis = 0;   // 0 left value axis, 1 right value axis
};

class XYPlotModel {
public:
    // Display switches (set 55 to 61 of the control).
    enum Switch { kLegend, kHorizontalGrid, kVerticalGrid, kPointMarkers, kMinorTicks, kMarkerLabel,
                  kLineWidth, kSwitchCount };

    void SetAxisRanges(double x0, double x1, double y0, double y1);
    void SetYRange(double minimum, double maximum);
    void SetY2Range(double minimum, double maximum);
    void SetXAxisTitle(const std::wstring& text) { m_xTitle = text; }
    void SetYAxisTitle(const std::wstring& text) { m_yTitle = text; }
    void SetY2AxisTitle(const std::wstring& text) { m_y2Title = text; }
    void SetTitle(const std::wstring& text) { m_title = text; }
    void ShowY2Axis(bool show) { m_showY2 = show; }
    void SetTimeMarker(double time) { m_timeMarker = time; }

    // Loads a whole series, replacing one of the same name and number. False when
    // refused (negative count, missing arrays).
    bool SetSeriesData(const std::wstring& name, int series, int count, const double* x, const double* y);
    // A series of `count` points still to be set with SetPoint.
    bool CreateSeries(const std::wstring& name, int series, int count);
    bool SetPoint(int series, int point, double x, double y);
    void SetSeriesColour(int series, std::uint32_t colour);
    void SetSeriesLineColour(int series, std::uint32_t colour);
    void SetSeriesStyle(int series, int style);
    void SetSeriesAxis(int series, int axis);
    // Every series of that name goes to that value axis.
    void SetSeriesAxisByName(const std::wstring& name, int axis);
    void SetSeriesName(int series, const std::wstring& name);
    // The section entry of that name takes that number; no series changes (sections of
    // constant I and J share numbers, so renaming a series by number would take over the
    // other direction's section).
    void RenameSeries(const std::wstring& name, int number);
    // Series by name, the base series aside.
    void DeleteSeries(const std::wstring& name);
    bool SeriesExists(const std::wstring& name) const;
    int SeriesCount() const { return static_cast<int>(m_series.size()); }
    // Points of a series (a created one grows or shrinks to `count`).
    bool SetSeriesPointCount(int series, int count);
    // The series the control starts from when it holds none.
    void SetBaseSeries(const std::wstring& name, int series);
    // Removes every series; ranges become automatic again.
    void RemoveAllSeries();
    // Back to the state of a new control, keeping nothing.
    void Reset();

    // A section that may be plotted: listed, not drawn. Plotting a series of the same
    // name takes it off the list.
    void AddSectionEntry(const std::wstring& name, int number);
    const std::map<std::wstring, int>& SectionEntries() const { return m_sectionEntries; }

    void SetSwitch(Switch which, int value);
    int GetSwitch(Switch which) const { return m_switches[which]; }

    // Extremes of the set points of a series; 0 for an unknown or empty series.
    double SeriesXMin(int series) const;
    double SeriesXMax(int series) const;
    double SeriesYMin(int series) const;
    double SeriesYMax(int series) const;

    // In the order they were made, which is the order they are drawn in.
    const std::vector<XYPlotSeries>& Series() const { return m_series; }
    const XYPlotSeries* FindSeries(int series) const;
    const std::wstring& Title() const { return m_title; }
    const std::wstring& XAxisTitle() const { return m_xTitle; }
    const std::wstring& YAxisTitle() const { return m_yTitle; }
    const std::wstring& Y2AxisTitle() const { return m_y2Title; }
    bool Y2AxisShown() const { return m_showY2; }
    std::optional<double> TimeMarker() const { return m_timeMarker; }
    // Ranges set by the caller; empty: fitted to the data.
    const std::optional<XYPlotRange>& XRange() const { return m_xRange; }
    const std::optional<XYPlotRange>& YRange() const { return m_yRange; }
    const std::optional<XYPlotRange>& Y2Range() const { return m_y2Range; }

private:
    XYPlotSeries& Prepare(const std::wstring& name, int series);
    XYPlotSeries* Find(int series);
    enum class Extreme { XMin, XMax, YMin, YMax };
    double SeriesExtreme(int series, Extreme which) const;

    std::vector<XYPlotSeries> m_series;
    std::map<std::wstring, int> m_sectionEntries;
    std::wstring m_title, m_xTitle, m_yTitle, m_y2Title;
    std::optional<XYPlotRange> m_xRange, m_yRange, m_y2Range;
    std::optional<double> m_timeMarker;
    bool m_showY2 = false;
    int m_switches[kSwitchCount] = {0, 0, 0, 0, 0, 0, 1};
};
