// Where the points of an ESRI ASCII grid lie: a grid written by gdal_translate (whose header
// gives the outer corner, "xllcorner") read as the DEM and as its bounding mesh puts every
// point at the centre of its cell, where gdallocationinfo finds the point's value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "tests/datastore/geo_case_fixture.h"
#include "tests/support/ascii_grid_check.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/support/tool_output.h"

namespace {

// 7 columns, 5 rows of 10 m from the corner (1000, 2000); the value grows east and south,
// so that a point half a cell off reads a neighbour's value; one cell without data.
constexpr int kColumns = 7, kRows = 5;
std::optional<double> CornerTerrain(int column, int row)
{
    if (column == 3 && row == 2)
        return std::nullopt;
    return 100.0 + 2.0 * column + 0.5 * row;
}

std::string TranslatedByGdal(const orva::test::TempFolder& folder)
{
    const std::string source =
        folder.WriteFile("source.asc", orva::test::AsciiGridText({kColumns, kRows, 1000, 2000, 10, -9999}, CornerTerrain));
    const std::string out = folder / "gdal.asc";
    int status = -1;
    orva::test::ToolOutput("gdal_translate -q -of AAIGrid '" + source + "' '" + out + "' 2>&1", &status);
    EXPECT_EQ(status, 0);
    return out;
}

}

TEST(AsciiGridCorner, AGdalGridsPointsLieAtItsCellCentres)
{
    if (!orva::test::HasTool("gdal_translate") || !orva::test::HasTool("gdallocationinfo"))
        GTEST_SKIP() << "GDAL's tools are not installed";
    GeoCase c;
    const std::string grid = TranslatedByGdal(c.folder);
    const std::string text = c.folder.ReadFile("gdal.asc");
    ASSERT_NE(text.find("xllcorner"), std::string::npos) << text.substr(0, 120);
    const orva::test::GdalGrid layout = orva::test::ReadWithGdal(grid);
    ASSERT_TRUE(layout.read);
    EXPECT_DOUBLE_EQ(layout.originX, 1000);
    EXPECT_DOUBLE_EQ(layout.originY, 2050);

    // The DEM import: each point with data holds the value GDAL gives at the point.
    ASSERT_TRUE(c.manager.ReadDemGrid(orva::Widen(grid)));
    const CWHStructuredMesh* dem = c.DataSet().GetStructuredMeshById(1000);
    ASSERT_NE(dem, nullptr);
    ASSERT_EQ(dem->GetNodeCount(), kColumns * kRows);
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < dem->GetNodeCount(); ++k)
        points.emplace_back(dem->GetNode(k)->m_x, dem->GetNode(k)->m_y);
    const std::vector<double> gdal = orva::test::GdalValuesAt(grid, points);
    for (int k = 0; k < dem->GetNodeCount(); ++k) {
        const int column = k % kColumns, row = k / kColumns;
        EXPECT_DOUBLE_EQ(dem->GetNode(k)->m_x, 1005.0 + 10.0 * column) << k;
        EXPECT_DOUBLE_EQ(dem->GetNode(k)->m_y, 2045.0 - 10.0 * row) << k;
        if (CornerTerrain(column, row)) {
            EXPECT_DOUBLE_EQ(gdal[static_cast<std::size_t>(k)], dem->GetNode(k)->m_z) << "column " << column << ", row " << row;
        }
    }

    // The bounding mesh of the same grid: its corners are the outer cells' centres.
    const std::string geo = c.folder / "bounded.geo";
    ASSERT_TRUE(c.manager.WriteDemBoundingMesh(orva::Widen(geo), orva::Widen(grid)));
    const std::string mesh = c.folder.ReadFile("bounded.geo");
    EXPECT_EQ(mesh.substr(0, mesh.find('\n', mesh.find('\n') + 1)),
              "2\t2\n1005.00000000\t2045.00000000\t1.00000000\t100.00000000\t-20000\t0.02500000");
    EXPECT_NE(mesh.find("1065.00000000\t2005.00000000\t"), std::string::npos) << mesh;
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());
}

TEST(AsciiGridCorner, TheKeywordDecidesInEachDirection)
{
    // The last value of line 3 and 4 is the corner or the first centre, by the keyword.
    const struct {
        const char *x, *y;
        double firstX, lastY;
    } cases[] = {
        {"xllcorner", "yllcorner", 105, 225}, {"XLLCORNER", "YLLCORNER", 105, 225},
        {"xllcenter", "yllcenter", 100, 220}, {"xllcorner", "yllcenter", 105, 220},
        {"xllcenter", "yllcorner", 100, 225}, {"x", "y", 100, 220},
    };
    for (const auto& k : cases) {
        GeoCase c;
        const std::string text = std::string("ncols 3\nnrows 3\n") + k.x + " 100\n" + k.y +
                                 "\t200\ncellsize 10\nNODATA_value -9999\n1 2 3\n4 5 6\n7 8 9\n";
        ASSERT_TRUE(c.manager.ReadDemGrid(orva::Widen(c.folder.WriteFile("k.asc", text))));
        const CWHStructuredMesh* dem = c.DataSet().GetStructuredMeshById(1000);
        ASSERT_NE(dem, nullptr);
        EXPECT_DOUBLE_EQ(dem->GetNode(0)->m_x, k.firstX) << k.x;
        EXPECT_DOUBLE_EQ(dem->GetNode(0)->m_y, k.lastY) << k.y;
        EXPECT_DOUBLE_EQ(dem->GetNode(8)->m_x, k.firstX + 20) << k.x;
        EXPECT_DOUBLE_EQ(dem->GetNode(8)->m_y, k.lastY - 20) << k.y;
    }
}
