/*
 * Compares a raster grid's column and row lookup with a plain scan over the same intervals, then
 * counts cells on a grid too wide for an int. Each Literal helper tries the intervals in ascending
 * index, and its result must equal what ColumnOf or RowOf returns for that coordinate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "gis/raster_grid.h"

namespace {

// The method's words: the last index whose interval holds the coordinate.
std::int64_t LiteralColumn(const gis::RasterGrid& g, double x)
{
    std::int64_t found = -1;
    // N lattice columns bound N - 1 intervals, so the last index is columns - 2. A later match
    // overwrites an earlier one, so a shared border goes to the higher column.
    for (std::int64_t c = 0; c <= g.columns - 2; ++c)
        if (g.x0 + c * g.cellSize <= x && x <= g.x0 + (c + 1) * g.cellSize)
            found = c;
    return found;
}

// Row 0 has the largest y: with 4 rows it spans y0 + 2 to y0 + 3 cells, and row 2 spans y0 to y0 +
// 1 cell.
std::int64_t LiteralRow(const gis::RasterGrid& g, double y)
{
    std::int64_t found = -1;
    for (std::int64_t r = 0; r <= g.rows - 2; ++r)
        if (g.y0 + (g.rows - 2 - r) * g.cellSize <= y && y <= g.y0 + (g.rows - 1 - r) * g.cellSize)
            found = r;
    return found;
}

}

TEST(RasterGrid, CornersFallInTheLastIntervalThatHoldsThem)
{
    struct Grid {
        double x0, y0, cell;
        std::int64_t columns, rows;
    };
    const Grid grids[] = {{-0.1, -0.1, 10, 4, 4}, {-1, -0.5, 1, 104, 53}, {1234.567, -88.125, 0.3, 57, 31},
                          {1e6 - 0.7, 2e6 + 0.1, 0.1, 40, 2}};
    std::uint64_t state = 7;
    for (const Grid& s : grids) {
        gis::RasterGrid g;
        g.x0 = s.x0;
        g.y0 = s.y0;
        g.cellSize = s.cell;
        g.columns = s.columns;
        g.rows = s.rows;
        std::vector<double> xs, ys;
        // Lattice lines exactly, a rounding step either side, outside values, random values.
        for (std::int64_t k = -2; k <= s.columns + 1; ++k) {
            const double x = s.x0 + k * s.cell;
            xs.insert(xs.end(), {x, std::nextafter(x, -1e300), std::nextafter(x, 1e300), x + s.cell / 3});
        }
        for (std::int64_t k = -2; k <= s.rows + 1; ++k) {
            const double y = s.y0 + k * s.cell;
            ys.insert(ys.end(), {y, std::nextafter(y, -1e300), std::nextafter(y, 1e300), y + s.cell / 7});
        }
        for (int k = 0; k < 300; ++k) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The shift leaves 53 bits and the divisor is 2^53, giving [0, 1); stretched to [-0.1,
            // 1.1), some values miss the grid on either side.
            xs.push_back(s.x0 + (static_cast<double>(state >> 11) / 9007199254740992.0 * 1.2 - 0.1) * s.cell * s.columns);
            ys.push_back(s.y0 + (static_cast<double>(state >> 13) / 2251799813685248.0 * 1.2 - 0.1) * s.cell * s.rows);
        }
        for (double x : xs)
            ASSERT_EQ(g.ColumnOf(x), LiteralColumn(g, x)) << std::hexfloat << x;
        for (double y : ys)
            ASSERT_EQ(g.RowOf(y), LiteralRow(g, y)) << std::hexfloat << y;
    }
}

TEST(RasterGrid, CountsAre64BitAndBoundedByTheirExactness)
{
    // More cells than an int holds are still counted.
    gis::RasterGrid g;
    g.columns = 3000000000LL;
    g.rows = 4;
    EXPECT_EQ(g.CellCount(), 12000000000ull);
    EXPECT_EQ(g.SampleY(0), g.y0 + 3 * g.cellSize);
}
