/*
 * Resolves a stored series name against the case folder and loads the first two columns of the
 * file for plotting. Rows are parsed into a local table and copied once that has succeeded, so a
 * caller gets the full series or an empty one.
 */
#include "probe/hydrograph_series.h"

#include "boundary/boundary_series_file.h"
#include "platform/mapped_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"

std::wstring HydrographSeriesPath(const std::wstring& caseFolder, const std::wstring& storedName)
{
    return orva::Widen(orva::ResolveAgainst(orva::Narrow(caseFolder), orva::Narrow(storedName)));
}

HydrographSeries ReadHydrographSeries(const std::wstring& path)
{
    HydrographSeries series;
    orva::MappedFile file;
    if (!file.Open(orva::Narrow(path)))
        return series;
    // Inflow files may carry a third column (".dsg"); the plot takes the first two.
    boundary::SeriesTable table;
    std::wstring reason;
    // The read fault is asked for after the parse, which is what reads the mapped text; a fault
    // discards even a table that parsed.
    if (!boundary::ParseSeriesFile(file.Text(), boundary::SeriesKind::Inflow, table, reason) ||
        !file.ReadFault().empty())
        return series;
    series.x.reserve(static_cast<std::size_t>(table.rows));
    series.y.reserve(static_cast<std::size_t>(table.rows));
    for (int k = 0; k < table.rows; ++k) {
        series.x.push_back(table.Row(k)[0]);
        series.y.push_back(table.Row(k)[1]);
    }
    return series;
}
