/*
 * Holds the plot's series and settings and answers queries about them; the geometry and the
 * painter read it through its const accessors. Loading or creating a series goes through Prepare,
 * which settles its identity and its place in the order, while the setters by number go through
 * Find and do nothing for an unknown number. The x and y arrays of a series are kept at equal
 * length, which the loops over points rely on. A name that gets plotted leaves the section
 * entries.
 */
#include "shell/xy_plot_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// No plot needs more; a larger count is a caller's fault, not a reason to allocate.
constexpr int kMaxPoints = 10'000'000;

// Marks a y value as not set. NaN compares unequal even to itself, so test for it with std::isnan.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

}

void XYPlotModel::SetAxisRanges(double x0, double x1, double y0, double y1)
{
    m_xRange = XYPlotRange{x0, x1};
    m_yRange = XYPlotRange{y0, y1};
}

void XYPlotModel::SetYRange(double minimum, double maximum)
{
    m_yRange = XYPlotRange{minimum, maximum};
}

void XYPlotModel::SetY2Range(double minimum, double maximum)
{
    m_y2Range = XYPlotRange{minimum, maximum};
}

// Searches from the back, as Prepare puts the newest series last. The pointer is good until series
// are added or removed.
XYPlotSeries* XYPlotModel::Find(int series)
{
    for (auto it = m_series.rbegin(); it != m_series.rend(); ++it)
        if (it->index == series)
            return &*it;
    return nullptr;
}

const XYPlotSeries* XYPlotModel::FindSeries(int series) const
{
    // The cast is harmless because Find changes nothing; the result is handed out as const again.
    return const_cast<XYPlotModel*>(this)->Find(series);
}

// Finds or makes the series of that name and number and moves it to the end of the list. One made
// again keeps its colours, style, axis and base flag, and also its old points, so the caller has
// to fill x and y anew. The reference holds until the list next changes.
XYPlotSeries& XYPlotModel::Prepare(const std::wstring& name, int series)
{
    m_sectionEntries.erase(name);
    auto same = std::find_if(m_series.begin(), m_series.end(),
                             [&](const XYPlotSeries& entry) { return entry.index == series && entry.name == name; });
    XYPlotSeries entry;
    if (same != m_series.end()) {
        // Made again, it becomes the newest of its number.
        entry = std::move(*same);
        m_series.erase(same);
    }
    entry.index = series;
    entry.name = name;
    m_series.push_back(std::move(entry));
    return m_series.back();
}

bool XYPlotModel::SetSeriesData(const std::wstring& name, int series, int count, const double* x, const double* y)
{
    // Checked before Prepare, so a refused call leaves the model as it was. Null arrays are
    // accepted for a count of 0.
    if (count < 0 || count > kMaxPoints || (count > 0 && (!x || !y)))
        return false;
    XYPlotSeries& entry = Prepare(name, series);
    entry.x.assign(x, x + count);
    entry.y.assign(y, y + count);
    return true;
}

bool XYPlotModel::CreateSeries(const std::wstring& name, int series, int count)
{
    if (count < 0 || count > kMaxPoints)
        return false;
    XYPlotSeries& entry = Prepare(name, series);
    // Until SetPoint gives real values, x is the point's index: a count of 3 gives 0, 1, 2.
    entry.x.assign(static_cast<std::size_t>(count), 0.0);
    for (int i = 0; i < count; ++i)
        entry.x[static_cast<std::size_t>(i)] = i;
    entry.y.assign(static_cast<std::size_t>(count), kUnset);
    return true;
}

// Points that remain keep their values. New ones get their index as x and an unset y, as in
// CreateSeries.
bool XYPlotModel::SetSeriesPointCount(int series, int count)
{
    XYPlotSeries* found = Find(series);
    if (!found || count < 0 || count > kMaxPoints)
        return false;
    XYPlotSeries& entry = *found;
    const std::size_t old = entry.x.size();
    entry.x.resize(static_cast<std::size_t>(count));
    entry.y.resize(static_cast<std::size_t>(count), kUnset);
    for (std::size_t i = old; i < entry.x.size(); ++i)
        entry.x[i] = static_cast<double>(i);
    return true;
}

bool XYPlotModel::SetPoint(int series, int point, double x, double y)
{
    XYPlotSeries* found = Find(series);
    if (!found || point < 0)
        return false;
    XYPlotSeries& entry = *found;
    // A point past the end extends the series, as filling a section point by point does.
    if (static_cast<std::size_t>(point) >= entry.x.size()) {
        // Tested before point + 1 is formed, which therefore cannot overflow.
        if (point >= kMaxPoints)
            return false;
        // Setting point 5 of a 3-point series grows it to 6; points 3 and 4 stay unset and leave a
        // gap in the line. Growing does not move the series in the list, so entry remains valid.
        SetSeriesPointCount(series, point + 1);
    }
    entry.x[static_cast<std::size_t>(point)] = x;
    entry.y[static_cast<std::size_t>(point)] = y;
    return true;
}

void XYPlotModel::SetSeriesColour(int series, std::uint32_t colour)
{
    if (XYPlotSeries* found = Find(series)) {
        // The top byte is dropped. The flag is needed because 0 is a real colour, black, and
        // cannot stand for "not chosen".
        found->colour = colour & 0xFFFFFF;
        found->colourSet = true;
    }
}

void XYPlotModel::SetSeriesLineColour(int series, std::uint32_t colour)
{
    if (XYPlotSeries* found = Find(series)) {
        found->lineColour = colour & 0xFFFFFF;
        found->lineColourSet = true;
    }
}

void XYPlotModel::SetSeriesStyle(int series, int style)
{
    if (XYPlotSeries* found = Find(series))
        found->style = style;
}

void XYPlotModel::SetSeriesAxis(int series, int axis)
{
    if (XYPlotSeries* found = Find(series))
        found->axis = axis != 0 ? 1 : 0;
}

// Reaches the base series as well, unlike the other lookups by name.
void XYPlotModel::SetSeriesAxisByName(const std::wstring& name, int axis)
{
    for (auto& entry : m_series)
        if (entry.name == name)
            entry.axis = axis != 0 ? 1 : 0;
}

void XYPlotModel::SetSeriesName(int series, const std::wstring& name)
{
    if (XYPlotSeries* found = Find(series)) {
        found->name = name;
        // The name is now that of a plotted series, so it leaves the list, as it does in Prepare.
        m_sectionEntries.erase(name);
    }
}

void XYPlotModel::RenameSeries(const std::wstring& name, int number)
{
    if (auto entry = m_sectionEntries.find(name); entry != m_sectionEntries.end())
        entry->second = number;
}

void XYPlotModel::DeleteSeries(const std::wstring& name)
{
    std::erase_if(m_series, [&](const XYPlotSeries& entry) { return !entry.base && entry.name == name; });
}

bool XYPlotModel::SeriesExists(const std::wstring& name) const
{
    return std::any_of(m_series.begin(), m_series.end(),
                       [&](const XYPlotSeries& entry) { return !entry.base && entry.name == name; });
}

void XYPlotModel::SetBaseSeries(const std::wstring& name, int series)
{
    // An empty series is made if the number is unknown. A count of 0 is never refused, so the
    // second Find below cannot return null.
    if (!Find(series))
        CreateSeries(name, series, 0);
    SetSeriesName(series, name);
    Find(series)->base = true;
}

// Titles, switches, series-independent settings such as the time marker, and the section entries
// stay; Reset clears those too.
void XYPlotModel::RemoveAllSeries()
{
    m_series.clear();
    m_xRange.reset();
    m_yRange.reset();
    m_y2Range.reset();
}

void XYPlotModel::Reset()
{
    *this = XYPlotModel();
}

void XYPlotModel::AddSectionEntry(const std::wstring& name, int number)
{
    // The base series does not count as plotted here, so a section it shows can still be listed.
    // Adding a listed name again replaces its number.
    if (!SeriesExists(name))
        m_sectionEntries[name] = number;
}

void XYPlotModel::SetSwitch(Switch which, int value)
{
    // A width of 0 becomes 1 and 20 becomes 8; the other switches take the value as given.
    if (which == kLineWidth)
        value = std::clamp(value, 1, 8);
    m_switches[which] = value;
}


// One loop serves all four extremes. Unset points are skipped for x as well, so placeholder x
// values do not count, and infinite values are passed over.
double XYPlotModel::SeriesExtreme(int series, Extreme which) const
{
    const XYPlotSeries* entry = FindSeries(series);
    if (!entry)
        return 0.0;
    bool any = false;
    double result = 0.0;
    for (std::size_t i = 0; i < entry->x.size(); ++i) {
        if (std::isnan(entry->y[i]))
            continue;
        const double value = (which == Extreme::XMin || which == Extreme::XMax) ? entry->x[i] : entry->y[i];
        if (!std::isfinite(value))
            continue;
        const bool low = which == Extreme::XMin || which == Extreme::YMin;
        // The first value is taken whatever it is; otherwise the starting 0 would win as the
        // minimum of 3 and 5.
        if (!any || (low ? value < result : value > result))
            result = value;
        any = true;
    }
    return result;
}

double XYPlotModel::SeriesXMin(int series) const { return SeriesExtreme(series, Extreme::XMin); }
double XYPlotModel::SeriesXMax(int series) const { return SeriesExtreme(series, Extreme::XMax); }
double XYPlotModel::SeriesYMin(int series) const { return SeriesExtreme(series, Extreme::YMin); }
double XYPlotModel::SeriesYMax(int series) const { return SeriesExtreme(series, Extreme::YMax); }
