/*
 * Implements the plot interface without drawing. Calls are listed with their arguments, and those
 * that create, fill, name or remove series also change a small list of series, which answers the
 * counts, name lookups and extremes. Tests read both lists directly, and can clear the calls
 * between two steps while the series stay.
 */
#pragma once
// A graph of the "XY Plot" bar that records every call in order and keeps just enough of
// the series (name, number, points) to answer the queries the plot code makes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/view/displayed_variable.h"

namespace orva::test {

class RecordingXYPlot : public IXYSectionPlot {
public:
    // One recorded call. Numbers of differing types are all widened to double, so that a test
    // compares a single kind of list.
    struct Call {
        std::string method;
        std::wstring text;         // the name or title argument, if any
        std::vector<double> args;  // the numeric arguments in order
    };
    // A stored curve. The methods here keep x and y at the same length, which SetPoint relies on
    // when it checks the length of x alone.
    struct Series {
        int index = 0;
        std::wstring name;
        std::vector<double> x, y;
        bool base = false;  // made by SetBaseSeries; the name lookups pass it by
    };

    // Base series are counted as well, though the name lookups skip them.
    int GetSeriesCount() override
    {
        Record("GetSeriesCount");
        return static_cast<int>(series.size());
    }
    void SetBaseSeries(const std::wstring& name, short number) override
    {
        Record("SetBaseSeries", name, {double(number)});
        // Make returns a fresh entry with base false, so the mark has to be set after it.
        Make(name, number, 0).base = true;
    }
    void SetTitle(const std::wstring& t) override { Record("SetTitle", t); }
    void SetYAxisTitle(const std::wstring& t) override { Record("SetYAxisTitle", t); }
    void SetY2AxisTitle(const std::wstring& t) override { Record("SetY2AxisTitle", t); }
    void SetXAxisTitle(const std::wstring& t) override { Record("SetXAxisTitle", t); }
    void SetAxisRanges(double a, double b, double c, double d) override { Record("SetAxisRanges", L"", {a, b, c, d}); }
    void SetSectionPointCount(short s, int n) override { Record("SetSectionPointCount", L"", {double(s), double(n)}); }
    void SetYRange(double a, double b) override { Record("SetYRange", L"", {a, b}); }
    void SetY2Range(double a, double b) override { Record("SetY2Range", L"", {a, b}); }
    void ShowY2Axis(short show) override { Record("ShowY2Axis", L"", {double(show)}); }
    // Replaces a series of the same name and number. The points are copied during the call, so the
    // caller's arrays need not live on; the record holds just the number and the count. A negative
    // count is recorded as given but stores no points.
    void SetSeriesData(const std::wstring& name, short s, int count, const double* x, const double* y) override
    {
        Record("SetSeriesData", name, {double(s), double(count)});
        Series& made = Make(name, s, 0);
        made.x.assign(x, x + std::max(count, 0));
        made.y.assign(y, y + std::max(count, 0));
    }
    // The points exist from the start but hold no y value until SetPoint fills them.
    void CreateSeries(const std::wstring& name, short s, int count) override
    {
        Record("CreateSeries", name, {double(s), double(count)});
        Make(name, s, count);
    }
    // Point numbers start at 0. An unknown series number is counted, and recorded if wanted, but
    // stores nothing.
    void SetPoint(short s, short point, double x, double y) override
    {
        ++pointCalls;
        if (recordPoints)
            Record("SetPoint", L"", {double(s), double(point), x, y});
        if (Series* found = Find(s)) {
            const std::size_t p = static_cast<std::size_t>(std::max<int>(point, 0));
            // Grows the series to reach the point: with 3 points stored, setting point 5 makes
            // six, and points 3 and 4 stay at x 0 and y NaN.
            if (p >= found->x.size()) {
                found->x.resize(p + 1);
                found->y.resize(p + 1, NAN);
            }
            found->x[p] = x;
            found->y[p] = y;
        }
    }
    // Goes by number, so where several series share one, the last added gets the name, be it a
    // base series or not.
    void SetSeriesName(short s, const std::wstring& name) override
    {
        Record("SetSeriesName", name, {double(s)});
        if (Series* found = Find(s))
            found->name = name;
    }
    // Answers 0 when just a base series has the name.
    short SeriesExists(const std::wstring& name) override
    {
        Record("SeriesExists", name);
        return std::any_of(series.begin(), series.end(), [&](const Series& e) { return !e.base && e.name == name; })
                   ? 1
                   : 0;
    }
    void AddSectionEntry(const std::wstring& name, short n) override { Record("AddSectionEntry", name, {double(n)}); }
    // Recorded only: the stored series keeps its name, unlike with SetSeriesName.
    void RenameSeries(const std::wstring& name, short n) override { Record("RenameSeries", name, {double(n)}); }
    // Removes the series of this name whatever their numbers; a base series of the same name
    // stays.
    void DeleteSeries(const std::wstring& name) override
    {
        Record("DeleteSeries", name);
        std::erase_if(series, [&](const Series& e) { return !e.base && e.name == name; });
    }
    // The setters from here to SetPlotSwitch6 are recorded only; no colour, style or axis is kept
    // with the series.
    void SetSeriesColor(short s, unsigned c) override { Record("SetSeriesColor", L"", {double(s), double(c)}); }
    void SetSeriesLineColor(short s, unsigned c) override { Record("SetSeriesLineColor", L"", {double(s), double(c)}); }
    void SetSeriesStyle(short s, short style) override { Record("SetSeriesStyle", L"", {double(s), double(style)}); }
    void SetSeriesOption(short s, short axis) override { Record("SetSeriesOption", L"", {double(s), double(axis)}); }
    void SetSeriesLabel(const std::wstring& name, short axis) override { Record("SetSeriesLabel", name, {double(axis)}); }
    void SetPlotSwitch1(short v) override { Record("SetPlotSwitch1", L"", {double(v)}); }
    void SetPlotSwitch2(short v) override { Record("SetPlotSwitch2", L"", {double(v)}); }
    void SetPlotSwitch3(short v) override { Record("SetPlotSwitch3", L"", {double(v)}); }
    void SetPlotSwitch4(short v) override { Record("SetPlotSwitch4", L"", {double(v)}); }
    void SetPlotSwitch5(short v) override { Record("SetPlotSwitch5", L"", {double(v)}); }
    void SetPlotSwitch6(short v) override { Record("SetPlotSwitch6", L"", {double(v)}); }
    // The four extremes are answered without a record, so asking for them does not alter the list
    // that a test compares.
    double GetSeriesXMin(short s) override { return Extreme(s, true, true); }
    double GetSeriesXMax(short s) override { return Extreme(s, true, false); }
    double GetSeriesYMin(short s) override { return Extreme(s, false, true); }
    double GetSeriesYMax(short s) override { return Extreme(s, false, false); }
    // Base series go too, unlike with DeleteSeries.
    void RemoveAllSeries() override
    {
        Record("RemoveAllSeries");
        series.clear();
    }
    void SetTimeMarker(double t) override { Record("SetTimeMarker", L"", {t}); }
    void Redraw() override { Record("Redraw"); }

    // The calls of one method, in order.
    std::vector<Call> CallsOf(const std::string& method) const
    {
        // The result holds copies, so it stays valid after Clear or further calls.
        std::vector<Call> found;
        for (const Call& c : calls)
            if (c.method == method)
                found.push_back(c);
        return found;
    }
    int Count(const std::string& method) const { return static_cast<int>(CallsOf(method).size()); }
    // The method names in order, leaving out the queries.
    std::vector<std::string> Methods() const
    {
        std::vector<std::string> names;
        // SetPoint entries stay in the result while recordPoints is on.
        for (const Call& c : calls)
            if (c.method != "GetSeriesCount" && c.method != "SeriesExists")
                names.push_back(c.method);
        return names;
    }
    // Searches from the back, so the last added of several series with one number is found: after
    // a base series 1 and a curve 1, Find(1) gives the curve. The pointer holds only until the
    // series list next changes.
    Series* Find(int s)
    {
        for (auto it = series.rbegin(); it != series.rend(); ++it)
            if (it->index == s)
                return &*it;
        return nullptr;
    }
    // Leaves the series and pointCalls as they are, so a test can look at the calls of one step
    // alone.
    void Clear() { calls.clear(); }

    std::vector<Call> calls;
    std::vector<Series> series;
    // SetPoint is called once per node; the big cases count the calls only.
    bool recordPoints = true;
    long long pointCalls = 0;

private:
    void Record(const char* method, const std::wstring& text = L"", std::vector<double> args = {})
    {
        calls.push_back({method, text, std::move(args)});
    }
    // Number and name together identify a series: an equal pair is replaced and moves to the end,
    // while the same number under another name stays beside it. The reference returned holds until
    // the list next changes.
    Series& Make(const std::wstring& name, int s, int count)
    {
        std::erase_if(series, [&](const Series& e) { return e.index == s && e.name == name; });
        // With a count of 3, x starts as three zeros and y as three NaN, so a point not yet set
        // differs from a real 0.
        Series made{s, name, std::vector<double>(static_cast<std::size_t>(count)),
                    std::vector<double>(static_cast<std::size_t>(count), NAN)};
        series.push_back(std::move(made));
        return series.back();
    }
    double Extreme(int s, bool xAxis, bool low)
    {
        Series* found = Find(s);
        // An unknown or empty series gives 0; without this check the element searches below would
        // return an end iterator, which must not be read.
        if (!found || found->x.empty())
            return 0.0;
        const std::vector<double>& v = xAxis ? found->x : found->y;
        return low ? *std::min_element(v.begin(), v.end()) : *std::max_element(v.begin(), v.end());
    }
};

}
