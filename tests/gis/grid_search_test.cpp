// The general method's search through the index of mesh cells against the search of the
// method's two windows cell by cell: the same bytes on meshes made to trip it (cells
// folded over each other, sample points on shared edges and corners, cells much larger
// than the rest, degenerate cells, every kind of node type).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "datastore/field_set.h"
#include "gis/mesh_cell_index.h"
#include "gis/raster_grid.h"
#include "tests/gis/grid_case.h"
#include "tests/gis/literal_grid.h"

using namespace orva::test;

namespace {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    double Uniform(double from, double to) { return from + (to - from) * static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    int Type()
    {
        const int k = static_cast<int>(Next() % 10);
        return k < 6 ? 0 : k < 8 ? -20000 : -10000;
    }

private:
    std::uint64_t m_state;
};

const double* Values(GridCase& c, const wchar_t* name)
{
    return c.manager.m_fieldSet->GetScalarField(name)->GetValues();
}

// The export of each cell size against the literal search, with and without the dry rule.
void ExpectSameAsLiteral(GridCase& c, std::initializer_list<double> cellSizes)
{
    for (double cell : cellSizes) {
        SCOPED_TRACE(cell);
        c.global->m_scalarVariable = L"Initial Bed Elevation";
        const double* depth = c.manager.m_fieldSet->GetScalarField(L"Water Depth")
                                  ? Values(c, L"Water Depth")
                                  : nullptr;
        const std::string literal = LiteralGeneralGrid(c.Mesh(), cell, Values(c, L"Initial Bed Elevation"), depth,
                                                       c.global->m_minDepth);
        ASSERT_EQ(c.Export(cell, 0), literal);
        gis::RasterGrid grid;
        ASSERT_EQ(gis::MakeRasterGrid(c.Mesh(), cell, grid), gis::RasterGridResult::kOk);
        ExpectGdalReadsGrid(c.Path("grid.asc"), grid.columns, grid.rows, grid.x0, grid.y0, cell);
    }
}

}

TEST(GridSearch, PointsOnSharedEdgesAndCornersOfAnAlignedMesh)
{
    // Mesh lines on the grid's lattice: over 0..100 the margin is 1, so with cell sizes 1,
    // 2 and 5 the sample points -1 + k c fall on vertical lines x = 10 j, on the cells'
    // diagonals through their centres and on the nodes.
    GridCase c;
    Random random(1);
    std::vector<int> types;
    for (int k = 0; k < 11 * 11; ++k)
        types.push_back(random.Type());
    c.SetMesh(11, 11, [&](int i, int j) {
        CWHMeshNode n;
        n.Set(10.0 * j, 10.0 * i, 0, types[static_cast<std::size_t>(i + 11 * j)]);
        return n;
    });
    // Values that differ across each shared edge once rounded, so the last triangle shows.
    c.AddField(L"Initial Bed Elevation", [](int i, int j) { return std::sin(1.0 + i * 0.7) * 3.0 + j * 1.1; });
    ExpectSameAsLiteral(c, {1.0, 2.0, 5.0, 10.0, 3.3});
}

TEST(GridSearch, AFoldedMeshWithOverlappingCells)
{
    // J line 2 turns back over J line 1 and J line 4 over line 3: cells of later J-cells
    // lie over earlier ones, and the later must win wherever both hold the point.
    GridCase c;
    const double xs[] = {0, 20, 8, 30, 14, 40};
    c.SetMesh(5, 6, [&](int i, int j) {
        CWHMeshNode n;
        n.Set(xs[j] + 0.5 * i, 6.0 * i + (j % 2) * 1.5, 0, (i + j) % 7 == 3 ? -20000 : 0);
        return n;
    });
    c.AddField(L"Initial Bed Elevation", [](int i, int j) { return 10.0 * j + i; });
    c.AddField(L"Water Depth", [](int i, int j) { return (i + 2 * j) % 3 == 0 ? 0.0 : 0.5; });
    c.global->m_minDepth = 0.04;
    ExpectSameAsLiteral(c, {0.5, 1.0, 2.0, 4.0});

    // The overlap is real: a point held by J-cells 0 and 1 takes J-cell 1's triangle.
    const gis::CMeshCellIndex index(c.Mesh());
    const gis::CMeshCellIndex::Hit hit = index.FindLast(12.0, 3.0, 0, 4, 0, 5);
    ASSERT_TRUE(hit.Found());
    EXPECT_EQ(hit.jc, 2);  // J-cells 0, 1 and 2 all cover x = 12 near the bottom
    const gis::CMeshCellIndex::Hit earlier = index.FindLast(12.0, 3.0, 0, 4, 0, 2);
    ASSERT_TRUE(earlier.Found());
    EXPECT_EQ(earlier.jc, 1);
}

TEST(GridSearch, ACellFoldedBackBeyondTheSearchWindowIsNotSeen)
{
    // A long mesh whose last cell (J-cell 60) reaches from x = 600 back to x = 5, over all
    // the others, its two corners at x = 5 inactive: only its corners at x = 600 mark the
    // grid cells near them. Elsewhere the search windows end before J-cell 60 and the
    // earlier cells give the value; near x = 600 it wins.
    GridCase c;
    c.SetMesh(2, 62, [](int i, int j) {
        CWHMeshNode n;
        n.Set(j == 61 ? 5.0 : 10.0 * j, 10.0 * i, 0, j == 61 ? -10000 : 0);
        return n;
    });
    c.AddField(L"Initial Bed Elevation", [](int, int j) { return static_cast<double>(j); });
    ExpectSameAsLiteral(c, {10.0, 3.0});
    const auto cells = GridCells(c.Export(10.0, 0));  // sampled at x = -6 + 10 c, y = 9.9 in row 1
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1][2], "1.400");            // x = 14 in J-cell 1
    EXPECT_EQ(cells[1][6], "5.400");            // x = 54 in J-cell 5
    EXPECT_GT(std::stod(cells[1][60]), 60.0);   // x = 594: J-cell 60 over J-cell 59
}

TEST(GridSearch, JitteredMeshesWithLargeAndDegenerateCells)
{
    for (int seed = 2; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        GridCase c;
        Random random(static_cast<std::uint64_t>(seed));
        const int I = 6 + seed % 3, J = 9 + seed;
        std::vector<CWHMeshNode> nodes;
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i) {
                CWHMeshNode n;
                n.Set(5.0 * j + random.Uniform(-2.0, 2.0), 4.0 * i + random.Uniform(-1.5, 1.5), 0, random.Type());
                nodes.push_back(n);
            }
        // A far corner stretches its cells over many buckets; a collapsed cell has no area.
        nodes[static_cast<std::size_t>(I * J - 1)].m_x += 300.0;
        nodes[static_cast<std::size_t>(I + 1)].m_x = nodes[static_cast<std::size_t>(I + 2)].m_x;
        nodes[static_cast<std::size_t>(I + 1)].m_y = nodes[static_cast<std::size_t>(I + 2)].m_y;
        // A corner off the finite plane leaves its cells to be tried for every point.
        if (seed == 5)
            nodes[static_cast<std::size_t>(3 * I + 2)].m_x = std::nan("");
        if (seed == 6)
            nodes[static_cast<std::size_t>(4 * I + 1)].m_y = -HUGE_VAL;
        c.SetMesh(I, J, [&](int i, int j) { return nodes[static_cast<std::size_t>(i + j * I)]; });
        c.AddField(L"Initial Bed Elevation", [&](int, int) { return random.Uniform(-5, 5); });
        if (seed % 2 == 0)
            c.AddField(L"Water Depth", [&](int, int) { return random.Uniform(-0.1, 0.3); });
        ExpectSameAsLiteral(c, {0.9, 2.5});
    }
}

TEST(GridSearch, TheIndexFindsTheLastTriangleOfAnyWindow)
{
    // Against every cell of the window in search order, at random points and in random
    // windows of I and J cells (the form the GeoTIFF raster searches with). The second mesh
    // has a corner pulled far out, so that its cells spread over most of the index.
    for (int mesh = 0; mesh < 2; ++mesh) {
        SCOPED_TRACE(mesh);
        GridCase c;
        Random random(11 + mesh);
        const int I = mesh == 0 ? 9 : 30, J = mesh == 0 ? 12 : 30;
        c.SetMesh(I, J, [&](int i, int j) {
            CWHMeshNode n;
            n.Set(3.0 * j + 1.2 * std::sin(i + 2.0 * j), 2.0 * i + (j % 3 == 1 ? -2.5 : 0.0), 0, random.Type());
            if (mesh == 1 && i == 12 && j == 17)
                n.Set(400.0, 350.0, 0, 0);
            return n;
        });
        const gis::CMeshCellIndex index(c.Mesh());
        const CWHMeshNode* nodes = c.Mesh().GetNodes();
        const double xMax = mesh == 0 ? 38 : 410, yMax = mesh == 0 ? 18 : 360;
        for (int trial = 0; trial < 20000; ++trial) {
            const double x = trial % 5 == 0 ? 3.0 * (trial % 13) : random.Uniform(-3, xMax);
            const double y = trial % 7 == 0 ? 2.0 * (trial % 9) : random.Uniform(-4, yMax);
            int iFrom = static_cast<int>(random.Next() % I), iTo = static_cast<int>(random.Next() % I);
            int jFrom = static_cast<int>(random.Next() % J), jTo = static_cast<int>(random.Next() % J);
            if (trial % 3 == 0) {
                iFrom = 0;
                iTo = I - 1;
                jFrom = 0;
                jTo = J - 1;
            }
            gis::CMeshCellIndex::Hit expected;
            for (int jc = jFrom; jc < jTo; ++jc)
                for (int ic = iFrom; ic < iTo; ++ic) {
                    if (!gis::CellTakesPart(nodes, I, ic, jc, 0))
                        continue;
                    gis::CellTriangles t;
                    t.Make(nodes, I, ic, jc);
                    for (int k = 0; k < 4; ++k)
                        if (t.Holds(k, x, y))
                            expected = {ic, jc, k};
                }
            const gis::CMeshCellIndex::Hit found = index.FindLast(x, y, iFrom, iTo, jFrom, jTo);
            ASSERT_EQ(found.triangle, expected.triangle) << x << " " << y;
            ASSERT_EQ(found.ic, expected.ic);
            ASSERT_EQ(found.jc, expected.jc);
        }
    }
}
