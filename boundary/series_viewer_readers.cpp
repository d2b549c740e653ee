/*
 * Reads series files into column tables for the viewers. Each public reader first fills in the
 * names, caption and axis labels, then ReadCountedRows adds the numbers, and a failure there drops
 * the whole table. FlowSeriesColumnCount is a separate pass over the file, whose result serves as
 * the column count for ReadFlowSeries.
 */
#include "boundary/series_viewer_readers.h"

#include "platform/number_format.h"
#include "platform/text_reader.h"

namespace {

// n, then n rows of `columns` numbers into table.columns, the missing ones 0. A count above
// the characters left is refused before anything is allocated.
bool ReadCountedRows(const std::wstring& path, int columns, bool readValues, SeriesTable& table)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return false;
    orva::TokenScanner scan(text);
    int n = 0;
    if (!scan.ReadInt(n) || n <= 0)
        return false;
    // A loose upper bound, as a row needs at least one character: with 10 characters left, a count
    // of 11 passes and 12 is refused. It keeps a wrong header from asking for huge columns.
    if (static_cast<std::size_t>(n) > text.size() - scan.Position() + 1)
        return false;
    table.rows = n;
    table.columns.assign(static_cast<std::size_t>(columns), std::vector<double>(static_cast<std::size_t>(n), 0.0));
    if (!readValues)
        return true;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < columns; ++c) {
            double v = 0.0;
            // Values are taken in file order without regard to line ends, so a short row is filled
            // from the next one: "0 1", "2", "3 4" become (0, 1), (2, 3), (4, 0). The first value
            // that cannot be read ends the reading and leaves the rest 0.
            if (!scan.ReadDouble(v))
                return true;
            table.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = v;
        }
    return true;
}

std::optional<SeriesTable> ReadPairs(const std::wstring& path, SeriesTable table)
{
    if (!ReadCountedRows(path, 2, true, table))
        return std::nullopt;
    return table;
}

}

int FlowSeriesColumnCount(const std::wstring& path)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return 0;
    orva::LineReader lines(text);
    std::string_view line;
    lines.Next(line);
    // Lines without values after the count are no rows (the compile reads them so too).
    do {
        if (!lines.Next(line))
            return 0;
    } while (orva::Trim(line).empty());
    // A value cut by the limit still counts as one.
    line = line.substr(0, 100);
    int count = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        if (pos < line.size())
            ++count;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
            ++pos;
    }
    return count;
}

std::optional<SeriesTable> ReadFlowSeries(const std::wstring& path, int columnCount)
{
    SeriesTable table;
    const bool three = columnCount == 3;
    table.names = three ? std::vector<std::wstring>{L"f1", L"f2", L"f3"} : std::vector<std::wstring>{L"f1", L"f2"};
    table.caption = three ? L"Discharge+WS Hydrograph" : L"Discharge Hydrograph";
    table.xLabel = L"Time (sec)";
    table.yLabel = L"Discharge (cms)";
    // With any other column count, such as the 0 of a file without rows, the table still gets two
    // columns of N zeros.
    if (!ReadCountedRows(path, three ? 3 : 2, columnCount == 2 || three, table))
        return std::nullopt;
    return table;
}

namespace {

std::optional<SeriesTable> ReadNamedPairs(const std::wstring& path, const wchar_t* first, const wchar_t* second,
                                          const wchar_t* caption, const wchar_t* xLabel, const wchar_t* yLabel)
{
    SeriesTable table;
    table.names = {first, second};
    table.caption = caption;
    table.xLabel = xLabel;
    table.yLabel = yLabel;
    return ReadPairs(path, std::move(table));
}

}

std::optional<SeriesTable> ReadRatingCurve(const std::wstring& path)
{
    auto table = ReadNamedPairs(path, L"Stage", L"Discharge", L"Rating Curve", L"Stage (m)", L"Discharge (cms)");
    if (table)
        table->timeColumn = false;
    return table;
}

std::optional<SeriesTable> ReadStageHydrograph(const std::wstring& path)
{
    return ReadNamedPairs(path, L"Time", L"value", L"Stage Hydrograph", L"Time (sec)", L"Stage (m)");
}
