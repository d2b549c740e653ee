#pragma once
// An ESRI ASCII grid read back the ways users check one: gdalinfo -stats for its layout and
// statistics, gdallocationinfo for values at world points; and its cells as written.
#include <string>
#include <utility>
#include <vector>

namespace orva::test {

// What gdalinfo -stats reports of a grid file.
struct GdalGrid {
    bool read = false;
    std::string driver;
    long long columns = 0, rows = 0;
    double originX = 0, originY = 0, pixelX = 0, pixelY = 0;
    bool hasNoData = false;
    double noData = 0;
    bool hasStatistics = false;
    double minimum = 0, maximum = 0, validPercent = 0;
};
GdalGrid ReadWithGdal(const std::string& path);
// gdallocationinfo's values at world points (NaN where it reports none).
std::vector<double> GdalValuesAt(const std::string& path, const std::vector<std::pair<double, double>>& points);
inline double GdalValueAt(const std::string& path, double x, double y)
{
    return GdalValuesAt(path, {{x, y}}).at(0);
}
// The cells of a grid file's rows, by row from the top.
std::vector<std::vector<std::string>> GridCells(const std::string& text);
// Whether gdalinfo reads the grid with the origin and cell of the header and the no-data value -9999.
void ExpectGdalReadsGrid(const std::string& path, long long columns, long long rows, double x0, double y0,
                         double cell);

}
