#pragma once
// An ESRI ASCII grid as read: its six header values and its values, nothing per point. The
// DEM mesh keeps one of these instead of a node per value (a 4000 x 4000 grid is 128 MB of
// values, against 512 MB of nodes), and the scatter-point display draws from it.
#include <cstddef>
#include <vector>

struct AsciiGrid {
    int columns = 0;
    int rows = 0;
    // The centre of the south-western cell: the header's "xllcenter" as written, or its
    // "xllcorner" plus half a cell (the same for y).
    double xLowerLeft = 0.0;
    double yLowerLeft = 0.0;
    double cellSize = 0.0;
    double noData = 0.0;
    std::vector<double> values;  // rows x columns, northernmost row first, west to east

    std::size_t Count() const { return values.size(); }
    // The position of value i + j * columns: x = xll + i * cellsize, y = yll + (rows - 1 - j)
    // * cellsize (row 0 is the northernmost).
    double X(int i) const { return xLowerLeft + i * cellSize; }
    double Y(int j) const { return yLowerLeft + (rows - 1 - j) * cellSize; }
    bool HoldsData(std::size_t k) const { return values[k] != noData; }
};
