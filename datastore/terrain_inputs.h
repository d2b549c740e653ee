#pragma once
// Terrain and survey files as parsed from disk: ESRI ASCII grids, scatter points
// ("*.mesh_xyz") and measured cross sections ("*.mesh_mcs"). Each parser reads the whole
// file and checks it before any data set is touched; the case data manager's readers
// then replace the DEM mesh or the "Scatter Points" cloud.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/ascii_grid.h"
#include "datastore/parse_progress.h"

// "File cannot be loaded!" with the file's path and, when given, the reason on the next line.
std::wstring CannotLoadText(const std::wstring& path, const std::wstring& reason = {});
// The same for a file that cannot be opened: "<path>: <reason>" on the next line, the
// system's reason or that it is no regular file (a FIFO, a device, a folder).
std::wstring CannotOpenText(const std::wstring& path);

// Six header lines, each taken by its last value, then the values. The keyword of lines 3
// and 4 decides where the cell centres lie: "xllcorner" / "yllcorner" give the outer corner
// of the grid (centres half a cell inside), any other ("xllcenter") the first centre.
// False with a reason when a header line holds no value, a count is not a positive
// integer, the file is too short for its counts or a value does not parse. Progress: one
// step per row, with the bytes read so far.
bool ParseAsciiGrid(std::string_view text, AsciiGrid& grid, std::wstring& error, const ParseProgress& progress = {});
// The same, each value handed to each(k, value) in file order (k = row * columns + column)
// and kept nowhere; the header is checked before the first call.
bool ScanAsciiGrid(std::string_view text, AsciiGrid& grid, const std::function<void(std::size_t, double)>& each,
                   std::wstring& error, const ParseProgress& progress = {});

struct SurveyPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The point count, then that many x, y, z.
bool ParseScatterPoints(std::string_view text, std::vector<SurveyPoint>& points, std::wstring& error);

struct CrossSection {
    int id = 0;
    int flag = 0;  // 0 when the headers hold no flag
    std::vector<SurveyPoint> points;
};

struct CrossSectionFile {
    bool withFlags = false;  // the section headers hold id, point count and flag
    std::vector<CrossSection> sections;
    int totalPoints = 0;
    int largestSection = 0;
};

// Sections whose id or point count is negative or beyond 1000000 refuse the file, as do
// first section headers of other than 2 or 3 values.
bool ParseCrossSections(std::string_view text, CrossSectionFile& file, std::wstring& error);
