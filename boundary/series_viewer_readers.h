#pragma once
// What the boundary pages' series viewers show: a series file read into columns with the
// editor's caption, axis labels and column names. The viewers hand the table to the
// "Spread Sheet" editor and keep nothing of what the user changes there.
#include <optional>
#include <string>
#include <vector>

struct SeriesTable {
    int rows = 0;
    std::vector<std::wstring> names;           // one per column
    std::vector<std::vector<double>> columns;  // rows values each
    std::wstring caption;
    std::wstring xLabel;
    std::wstring yLabel;
    bool timeColumn = true;  // the first column holds times (not a rating curve's stages)
};

// The number of values on the first line after the count that holds any (first 100
// characters) of a ".dhg" or ".dsg" file, the column count its viewer is given; 0 when the
// file cannot be opened or holds no row.
int FlowSeriesColumnCount(const std::wstring& path);

// A ".dhg" (2 columns) or ".dsg" (3 columns) file: N, then N rows. Columns "f1", "f2" and,
// with 3 columns, "f3"; another column count reads no values. Nothing when the file cannot
// be opened, its count cannot be read or is not positive, or the file cannot hold N rows;
// values missing at the end read as 0.
std::optional<SeriesTable> ReadFlowSeries(const std::wstring& path, int columnCount);

// ".rcv" (columns "Stage", "Discharge") and ".shg" (columns "Time", "value"): n, then n pairs.
std::optional<SeriesTable> ReadRatingCurve(const std::wstring& path);
std::optional<SeriesTable> ReadStageHydrograph(const std::wstring& path);
