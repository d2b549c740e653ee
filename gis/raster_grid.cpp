/*
 * Lays a regular lattice over the usable nodes of a mesh and maps coordinates back to its cells.
 * MakeRasterGrid has to fill the grid first; ColumnOf and RowOf then only read it. Both estimate a
 * cell by division and correct it against edges computed in the same form as the sample points.
 */
#include "gis/raster_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "datastore/structured_mesh.h"

namespace gis {

namespace {

// Beyond this a count is no longer exact as a double, and the lattice points repeat.
constexpr double kMaxCount = 9007199254740992.0;  // 2^53

bool CountOf(double span, double cellSize, std::int64_t& count)
{
    const double q = span / cellSize;
    // Tested before the cast, which is undefined for NaN or a value out of range.
    if (!std::isfinite(q) || q < 0 || q > kMaxCount)
        return false;
    // The extra 2 carries the last lattice point past the span: 10 at size 3 gives 5 points, the
    // last at 12, and a zero span gives 2.
    count = static_cast<std::int64_t>(q) + 2;
    return true;
}

std::int64_t StartIndex(double estimate, std::int64_t last)
{
    if (!(estimate > 0))
        return 0;
    return estimate >= static_cast<double>(last) ? last : static_cast<std::int64_t>(estimate);
}

}

std::int64_t RasterGrid::ColumnOf(double x) const
{
    auto edge = [&](std::int64_t c) { return x0 + static_cast<double>(c) * cellSize; };
    const std::int64_t last = columns - 2;
    if (last < 0 || !(edge(0) <= x))
        return -1;
    // The estimate is off by rounding at most; the steps make it the last c with edge(c) <= x.
    const double estimate = std::floor((x - x0) / cellSize);
    std::int64_t c = StartIndex(estimate, last);
    while (c < last && edge(c + 1) <= x)
        ++c;
    while (c > 0 && edge(c) > x)
        --c;
    // With x0 = 0, size 1 and 5 columns, last is 3: x = 4 is still in column 3, while 4.5 stops at
    // 3 and fails here.
    return x <= edge(c + 1) ? c : -1;
}

std::int64_t RasterGrid::RowOf(double y) const
{
    // Row r spans the lattice lines t = rows - 2 - r and t + 1 from the bottom; the last row
    // is the lowest such t.
    auto edge = [&](std::int64_t t) { return y0 + static_cast<double>(t) * cellSize; };
    const std::int64_t last = rows - 2;
    if (last < 0 || !(y <= edge(last + 1)))
        return -1;
    // Ceil less 1 gives a shared edge to the lower t, thus the larger row: with y0 = 0, size 1 and
    // 5 rows, y = 2 gives t = 1 and row 2.
    const double estimate = std::ceil((y - y0) / cellSize) - 1;
    std::int64_t t = StartIndex(estimate, last);
    while (t > 0 && edge(t) >= y)
        --t;
    while (t < last && edge(t + 1) < y)
        ++t;
    return edge(t) <= y ? rows - 2 - t : -1;
}

RasterGridResult MakeRasterGrid(const CWHStructuredMesh& mesh, double cellSize, RasterGrid& grid)
{
    grid = RasterGrid{};
    if (!(cellSize > 0) || !std::isfinite(cellSize))
        return RasterGridResult::kBadCellSize;
    const long long layer = static_cast<long long>(mesh.GetI()) * mesh.GetJ();
    const int count = layer > 0 && layer <= mesh.GetNodeCount() ? static_cast<int>(layer) : mesh.GetNodeCount();
    const CWHMeshNode* nodes = mesh.GetNodes();
    const int inactive = mesh.GetInactiveCode();
    bool found = false;
    for (int k = 0; k < count; ++k) {
        const CWHMeshNode& n = nodes[k];
        if (n.m_type == inactive || !std::isfinite(n.m_x) || !std::isfinite(n.m_y))
            continue;
        // The first usable node sets the extent; the zeros of a fresh grid would otherwise count
        // as a node at the origin.
        if (!found) {
            grid.xMin = grid.xMax = n.m_x;
            grid.yMin = grid.yMax = n.m_y;
            found = true;
            continue;
        }
        grid.xMin = std::min(grid.xMin, n.m_x);
        grid.xMax = std::max(grid.xMax, n.m_x);
        grid.yMin = std::min(grid.yMin, n.m_y);
        grid.yMax = std::max(grid.yMax, n.m_y);
    }
    if (!found)
        return RasterGridResult::kNoNodes;
    const double mx = 0.01 * (grid.xMax - grid.xMin);
    const double my = 0.01 * (grid.yMax - grid.yMin);
    grid.x0 = grid.xMin - mx;
    grid.y0 = grid.yMin - my;
    grid.cellSize = cellSize;
    // On failure the extent and origin stay filled in, so the counts hold only with kOk.
    if (!CountOf(grid.xMax + mx - grid.x0, cellSize, grid.columns) ||
        !CountOf(grid.yMax + my - grid.y0, cellSize, grid.rows))
        return RasterGridResult::kTooLarge;
    std::int64_t cells = 0;
    if (__builtin_mul_overflow(grid.columns, grid.rows, &cells))
        return RasterGridResult::kTooLarge;
    return RasterGridResult::kOk;
}

}
