#pragma once
// The series files of the boundary strings as the XY plot draws them: a count n, then n
// rows whose first two values are x (a time in seconds, or a discharge for a rating curve)
// and y. Names stored in the node-string file are taken in the case folder unless they are
// absolute paths of this system; the file is only read.
#include <string>
#include <vector>

struct HydrographSeries {
    std::vector<double> x, y;
};

// The file a stored series name means: an absolute path as it is; a relative name or a
// Windows path with a drive letter in the case folder; either separator.
std::wstring HydrographSeriesPath(const std::wstring& caseFolder, const std::wstring& storedName);

// The series of the file; empty when the file cannot be opened or does not hold the rows
// its count promises (the count is checked against the file's size before any room is
// taken for it).
HydrographSeries ReadHydrographSeries(const std::wstring& path);
