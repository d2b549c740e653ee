#pragma once
// The regular grid on which the grid exports sample a mesh: it covers the nodes that are
// not inactive with a margin of 1 % of their extent on every side and is at least 2 x 2
// cells. Rows count from the top; each cell is sampled at a point of the grid's lattice,
// (x0, y0) being the sample point of the lower-left cell. Counts are 64-bit: a small cell
// size over a large mesh gives more cells than an int holds.
#include <cstdint>

class CWHStructuredMesh;

namespace gis {

struct RasterGrid {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // the extent of the nodes used
    double x0 = 0, y0 = 0;
    double cellSize = 1;
    std::int64_t columns = 0, rows = 0;

    std::uint64_t CellCount() const { return static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows); }
    double SampleX(std::int64_t column) const { return x0 + static_cast<double>(column) * cellSize; }
    double SampleY(std::int64_t row) const { return y0 + static_cast<double>(rows - 1 - row) * cellSize; }
    // The cell that a mesh corner falls in: the last column c below columns - 1 with
    // x0 + c cs <= x <= x0 + (c + 1) cs, and the last row r below rows - 1 with
    // y0 + (rows - 2 - r) cs <= y <= y0 + (rows - 1 - r) cs; -1 when there is none.
    std::int64_t ColumnOf(double x) const;
    std::int64_t RowOf(double y) const;
};

enum class RasterGridResult { kOk, kNoNodes, kBadCellSize, kTooLarge };

// The grid of the mesh's first I x J nodes (all of them when there are fewer) whose type
// is not the inactive code; nodes without finite coordinates are left out. kTooLarge when
// a count or the number of cells does not fit in 63 bits.
RasterGridResult MakeRasterGrid(const CWHStructuredMesh& mesh, double cellSize, RasterGrid& grid);

}
