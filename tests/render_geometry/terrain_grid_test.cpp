#include <gtest/gtest.h>

#include <cmath>

#include "datastore/global_data.h"
#include "datastore/mesh_node.h"
#include "platform/number_format.h"
#include "render/terrain_grid.h"
#include "tests/support/temp_folder.h"

namespace {

class TerrainGridTest : public ::testing::Test {
protected:
    std::wstring Path(const char* name) { return orva::Widen(m_folder / name); }
    std::wstring Write(const char* name, const std::string& text) { return orva::Widen(m_folder.WriteFile(name, text)); }
    CGlobalDataOwner m_global;
    orva::test::TempFolder m_folder;
};

TEST_F(TerrainGridTest, GeometryBetweenFourCorners)
{
    CGLTerrainGrid grid;
    EXPECT_EQ(grid.m_gridColumns, 2);
    EXPECT_EQ(grid.m_gridRows, 2);
    EXPECT_FALSE(grid.HasGrid());
    // Row 0 from (0, 0) to (40, 0), the last row from (0, 20) to (40, 30).
    const double xc[4] = {0, 0, 40, 40}, yc[4] = {0, 20, 30, 0};
    grid.SetGridGeometry(xc, yc, 5, 3);
    ASSERT_EQ(grid.m_gridX.size(), 15u);
    EXPECT_EQ(grid.m_gridColumns, 5);
    EXPECT_EQ(grid.m_gridRows, 3);
    EXPECT_DOUBLE_EQ(grid.X(0, 4), 40);
    EXPECT_DOUBLE_EQ(grid.Y(0, 4), 0);
    EXPECT_DOUBLE_EQ(grid.X(2, 2), 20);
    EXPECT_DOUBLE_EQ(grid.Y(2, 2), 25);
    EXPECT_DOUBLE_EQ(grid.Y(1, 4), 15);
    EXPECT_DOUBLE_EQ(grid.m_gridX[1 * 5 + 1], 10);  // index r x columns + c

    grid.SetGridGeometry(xc, yc, 2, 9);  // too small: refused
    grid.SetGridGeometry(xc, nullptr, 4, 4);
    EXPECT_EQ(grid.m_gridColumns, 5);
    EXPECT_EQ(grid.m_gridX.size(), 15u);
}

// A 3 x 2 mesh over x 0..20, y 0..10 with z = x, the middle node of the top row inactive.
std::vector<CWHMeshNode> SmallMesh()
{
    std::vector<CWHMeshNode> nodes(6);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            nodes[static_cast<size_t>(i + 3 * j)].Set(10.0 * i, 10.0 * j, 10.0 * i, j == 1 && i == 1 ? -10000 : 0);
    return nodes;
}

TEST_F(TerrainGridTest, InterpolationInsideCellsAndNearestNodeOutside)
{
    const std::vector<CWHMeshNode> nodes = SmallMesh();
    CGLTerrainGrid grid;
    EXPECT_FALSE(grid.InterpolateGridFromMesh(nodes.data(), 3, 2, Path("none.img_geo")));  // no grid yet
    const double xc[4] = {5, 5, 35, 35}, yc[4] = {5, 11, 11, 5};
    grid.SetGridGeometry(xc, yc, 3, 3);  // columns at x 5, 20, 35; rows at y 5, 8, 11
    EXPECT_FALSE(grid.InterpolateGridFromMesh(nullptr, 3, 2, Path("g.img_geo")));
    ASSERT_TRUE(grid.InterpolateGridFromMesh(nodes.data(), 3, 2, Path("g.img_geo")));

    // (5, 5) is the centre of the first cell: the four corners weigh the same.
    EXPECT_NEAR(grid.Z(0, 0), 5.0, 1e-9);
    // (20, 5) lies on the mesh's east edge, which is outside: of the two nearest nodes
    // (20, 0) and (20, 10) the first counts.
    EXPECT_DOUBLE_EQ(grid.Z(0, 1), 20);
    // (5, 8): weights 1/d to corners at distances sqrt(89), sqrt(89), sqrt(29), sqrt(29).
    const double wFar = 1 / std::sqrt(89.0), wNear = 1 / std::sqrt(29.0);
    EXPECT_NEAR(grid.Z(1, 0), (wFar * 0 + wFar * 10 + wNear * 10 + wNear * 0) / (2 * wFar + 2 * wNear), 1e-9);
    EXPECT_DOUBLE_EQ(grid.Z(0, 2), 20);  // (35, 5): node (20, 0)
    EXPECT_DOUBLE_EQ(grid.Z(2, 1), 20);  // (20, 11): node (20, 10)
    EXPECT_DOUBLE_EQ(grid.Z(2, 0), 0);   // (5, 11): (0, 10) and (10, 10) tie, the first counts

    // Node types are not consulted: (10, 12) takes the inactive node (10, 10).
    CGLTerrainGrid above;
    const double xa[4] = {10, 10, 30, 30}, ya[4] = {12, 14, 14, 12};
    above.SetGridGeometry(xa, ya, 3, 3);
    ASSERT_TRUE(above.InterpolateGridFromMesh(nodes.data(), 3, 2, Path("a.img_geo")));
    EXPECT_DOUBLE_EQ(above.Z(0, 0), 10);

    // The 3D model lowers everything by a tenth of the bed range.
    m_global->m_modelKind = 6;
    m_global->m_extentZMin = -5;
    m_global->m_extentZMax = 15;
    ASSERT_TRUE(grid.InterpolateGridFromMesh(nodes.data(), 3, 2, Path("g.img_geo")));
    EXPECT_NEAR(grid.Z(0, 0), 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(grid.Z(0, 2), 18);
}

TEST_F(TerrainGridTest, GridFileRoundTripReadsTenLower)
{
    const std::vector<CWHMeshNode> nodes = SmallMesh();
    CGLTerrainGrid grid;
    const double xc[4] = {0, 0, 20, 20}, yc[4] = {0, 10, 10, 0};
    grid.SetGridGeometry(xc, yc, 3, 3);
    ASSERT_TRUE(grid.InterpolateGridFromMesh(nodes.data(), 3, 2, Path("g.img_geo")));
    const std::string text = m_folder.ReadFile("g.img_geo");
    EXPECT_EQ(text.substr(0, 62), "3\t3\r\n0.00000000\t0.00000000\t0.00000000\r\n10.00000000\t0.00000000\t");

    CGLTerrainGrid back;
    ASSERT_TRUE(back.LoadXyzGrid(Path("g.img_geo")));
    ASSERT_EQ(back.m_gridColumns, 3);
    ASSERT_EQ(back.m_gridRows, 3);
    for (size_t p = 0; p < 9; ++p) {
        EXPECT_DOUBLE_EQ(back.m_gridX[p], grid.m_gridX[p]);
        EXPECT_DOUBLE_EQ(back.m_gridY[p], grid.m_gridY[p]);
        EXPECT_NEAR(back.m_gridZ[p], grid.m_gridZ[p] - 10, 1e-8);
    }
    EXPECT_FALSE(grid.InterpolateGridFromMesh(nodes.data(), 3, 2, Path("no/folder/g.img_geo")));
}

TEST_F(TerrainGridTest, DamagedGridFilesLeaveTheGrid)
{
    CGLTerrainGrid grid;
    ASSERT_TRUE(grid.LoadXyzGrid(Write("ok.img_geo", "1 2\n1 2 3\n4 5 6\n")));
    for (const char* text : {"", "2\t2\n1 2 3\n", "2000000000 2000000000\n1 2 3\n", "-1 3\n", "1 1\n1 x 3\n"}) {
        EXPECT_FALSE(grid.LoadXyzGrid(Write("bad.img_geo", text))) << text;
        EXPECT_EQ(grid.m_gridColumns, 1);
        EXPECT_EQ(grid.m_gridRows, 2);
        EXPECT_DOUBLE_EQ(grid.m_gridZ[1], -4);
    }
    EXPECT_FALSE(grid.LoadXyzGrid(Path("missing.img_geo")));
}

TEST_F(TerrainGridTest, AsciiGridRowsRunNorthToSouth)
{
    const double extent[4] = {0, 100, 0, 50};
    CGLTerrainGrid grid;
    ASSERT_TRUE(grid.LoadAsciiGrid(Write("d.asc",
                                         "ncols 4\nnrows 3\nxllcorner 100\nyllcorner\t200\ncellsize 10\nNODATA_value -9999\n"
                                         "1 2 3 4\n5 -9999 7 8\n9 10 11 12\n"),
                                   1, 1, 1, extent));
    EXPECT_EQ(grid.m_gridColumns, 4);
    EXPECT_EQ(grid.m_gridRows, 3);
    // The points are the cell centres, half a cell inside the corner.
    EXPECT_DOUBLE_EQ(grid.Y(0, 0), 205);  // row 0 from the last line of values
    EXPECT_DOUBLE_EQ(grid.X(0, 0), 105);
    EXPECT_DOUBLE_EQ(grid.Z(0, 0), 9);
    EXPECT_DOUBLE_EQ(grid.X(0, 3), 135);
    EXPECT_DOUBLE_EQ(grid.Z(2, 3), 4);
    EXPECT_DOUBLE_EQ(grid.Y(2, 3), 225);
    EXPECT_TRUE(std::isnan(grid.Z(1, 1)));  // NODATA is missing, not an elevation of -9999

    ASSERT_TRUE(grid.LoadAsciiGrid(Write("s.asc", "a 3\nb 3\nc 1\nd 2\ne 0.5\nf -1\n1 2 3\n4 5 6\n7 8 9\n"), 2, 3, 10,
                                   extent));
    EXPECT_DOUBLE_EQ(grid.X(0, 2), (1 + 2 * 0.5) * 2);
    EXPECT_DOUBLE_EQ(grid.Y(2, 0), (2 + 2 * 0.5) * 3);
    EXPECT_DOUBLE_EQ(grid.Z(0, 0), 70);

    // Too small, short or missing: the grid stays.
    for (const char* text : {"ncols 2\nnrows 5\nx 0\ny 0\nc 1\nn -1\n1 2\n3 4\n5 6\n7 8\n9 10\n",
                             "ncols 3\nnrows 3\nx 0\ny 0\nc 1\nn -1\n1 2 3\n"}) {
        EXPECT_FALSE(grid.LoadAsciiGrid(Write("bad.asc", text), 1, 1, 1, extent));
        EXPECT_EQ(grid.m_gridColumns, 3);
        EXPECT_DOUBLE_EQ(grid.Z(0, 0), 70);
    }
    EXPECT_FALSE(grid.LoadAsciiGrid(Path("missing.asc"), 1, 1, 1, extent));
}

}
