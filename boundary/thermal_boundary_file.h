#pragma once
// The thermal boundary strings' series and the temperature profile files ("*.thg") that
// the thermal page loads and rewrites. The ".thermal" reader and writer are members of
// CFFOrva2d_eem (thermal_boundary_file.cpp).
#include <string>

class CWHFieldSet;

inline constexpr int kThermalSeriesCount = 5;
// Ids 0 to 4: time, surface temperature, surface elevation, bed temperature, bed elevation.
extern const wchar_t* const kThermalSeriesNames[kThermalSeriesCount];

// Loads a profile file into `series`: the row count n, then n rows of five numbers. When
// n is above 0 every series of the set is replaced by the five, n rows each. Returns n (so
// the caller raises the case's thermal series length), or -1 when the file cannot be
// opened or cannot hold n rows (the set is then unchanged).
int LoadTemperatureProfile(const std::wstring& path, CWHFieldSet& series);

// Rewrites a profile file from the five series as they are now (the row count of series 0,
// fixed notation with 8 decimals, TAB-separated). Only a file inside `caseFolder` is ever
// rewritten; false when the path lies elsewhere or the file could not be written.
bool RewriteTemperatureProfile(const std::wstring& path, const std::wstring& caseFolder, CWHFieldSet& series);
