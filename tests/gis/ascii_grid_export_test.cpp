// The ESRI ASCII grid export: the file text on small meshes, both methods, the refusals,
// and every written grid read back by gdalinfo.
#include <gtest/gtest.h>

#include <cmath>

#include "datastore/field_set.h"
#include "gis/raster_grid.h"
#include "platform/paths.h"
#include "tests/gis/grid_case.h"
#include "tests/gis/literal_grid.h"

using namespace orva::test;

namespace {

// One cell, the square 0..10 (x = 10 j, y = 10 i).
void OneSquare(GridCase& c, double value)
{
    c.SetMesh(2, 2, [](int i, int j) {
        CWHMeshNode n;
        n.Set(10.0 * j, 10.0 * i, 0, 0);
        return n;
    });
    c.AddField(L"Initial Bed Elevation", [=](int, int) { return value; });
}

// Laid out for the regular method: J along x from 0, I along y from the top down.
void Rectangle(GridCase& c, int I, int J, double dx, double dy)
{
    c.SetMesh(I, J, [=](int i, int j) {
        CWHMeshNode n;
        n.Set(dx * j, dy * (I - 1 - i), 0, 0);
        return n;
    });
}

}

TEST(AsciiGridExport, GeneralMethodTextOfTwoCellsApart)
{
    // Two cells along J: 0..10 and 10..100 in x, 0..10 in y, the nodes at x = 10 inactive.
    // The field is x / 10. Over 0..100 the margins are 1 and 0.1: 12 x 3 cells sampled at
    // x = -1 + 10 c, y = -0.1 + 10 (2 - r). The corners that fall into the grid lie in
    // columns 0 and 10; columns 2 to 7 are farther than two cells from all of them.
    GridCase c;
    const double xs[] = {0, 10, 100};
    c.SetMesh(2, 3, [&](int i, int j) {
        CWHMeshNode n;
        n.Set(xs[j], 10.0 * i, 0, j == 1 ? -10000 : 0);
        return n;
    });
    c.AddField(L"Initial Bed Elevation", [&](int, int j) { return xs[j] / 10; });
    c.global->m_scalarVariable.clear();
    const std::string far = "-9999\t-9999\t-9999\t-9999\t-9999\t-9999\t";
    const std::string miss = "-9999.000\t";
    const std::string expected =
        "ncols\t12\nnrows\t3\nxllcenter\t-1.000\nyllcenter\t-0.100\ncellsize\t10.000\nNODATA_value\t-9999\n" +
        miss + miss + far + miss + miss + miss + miss + "\n" +
        miss + "0.900\t" + far + "7.900\t8.900\t9.900\t" + miss + "\n" +
        miss + miss + far + miss + miss + miss + miss + "\n";
    EXPECT_EQ(c.Export(10.0, 0), expected);
    EXPECT_TRUE(c.written);
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());
    // No variable shown: the bed elevation is exported and becomes the shown one.
    EXPECT_EQ(c.global->m_scalarVariable, L"Initial Bed Elevation");

    const std::string path = c.Path("grid.asc");
    ExpectGdalReadsGrid(path, 12, 3, -1.0, -0.1, 10.0);
    const GdalGrid g = ReadWithGdal(path);
    ASSERT_TRUE(g.hasStatistics);
    EXPECT_NEAR(g.minimum, 0.9, 1e-6);
    EXPECT_NEAR(g.maximum, 9.9, 1e-6);
    EXPECT_NEAR(g.validPercent, 100.0 * 4 / 36, 0.01);
    const std::vector<double> values = GdalValuesAt(path, {{9, 9.9}, {79, 9.9}, {49, 9.9}, {9, 19.9}});
    EXPECT_NEAR(values[0], 0.9, 1e-6);
    EXPECT_NEAR(values[1], 7.9, 1e-6);
    EXPECT_EQ(values[2], -9999.0);
    EXPECT_EQ(values[3], -9999.0);
}

TEST(AsciiGridExport, RegularMethodTextOfAConstantField)
{
    GridCase c;
    Rectangle(c, 3, 3, 10, 10);
    c.AddField(L"Bed Roughness", [](int, int) { return 2.5; });
    c.global->m_scalarVariable = L"Bed Roughness";
    const std::string row = "2.500\t2.500\t2.500\t2.500\t\n";
    EXPECT_EQ(c.Export(10.0, 1),
              "ncols\t4\nnrows\t4\nxllcenter\t-0.200\nyllcenter\t-0.200\ncellsize\t10.000\nNODATA_value\t-9999\n" +
                  row + row + row + row);
    ExpectGdalReadsGrid(c.Path("grid.asc"), 4, 4, -0.2, -0.2, 10.0);
}

TEST(AsciiGridExport, TheGridIsAtLeastTwoByTwoAndReachesBeyondTheMesh)
{
    GridCase c;
    c.SetMesh(1, 1, [](int, int) {
        CWHMeshNode n;
        n.Set(5, 7, 0, 0);
        return n;
    });
    c.AddField(L"Initial Bed Elevation", [](int, int) { return 1.0; });
    // No cell: every grid cell lies away from the mesh.
    EXPECT_EQ(c.Export(1.0, 0), "ncols\t2\nnrows\t2\nxllcenter\t5.000\nyllcenter\t7.000\ncellsize\t1.000\n"
                                "NODATA_value\t-9999\n-9999\t-9999\t\n-9999\t-9999\t\n");
    ExpectGdalReadsGrid(c.Path("grid.asc"), 2, 2, 5, 7, 1);

    // A mesh over 0..100 x 0..50: margins 1 and 0.5, 104 x 53 cells; the last column and the
    // top row are sampled beyond the extent with its margin.
    gis::RasterGrid grid;
    Rectangle(c, 6, 11, 10, 10);
    ASSERT_EQ(gis::MakeRasterGrid(c.Mesh(), 1.0, grid), gis::RasterGridResult::kOk);
    EXPECT_EQ(grid.columns, 104);
    EXPECT_EQ(grid.rows, 53);
    EXPECT_EQ(grid.x0, -1.0);
    EXPECT_EQ(grid.y0, -0.5);
    EXPECT_GT(grid.SampleX(grid.columns - 1), 101.0);
    EXPECT_GT(grid.SampleY(0), 50.5);
    EXPECT_EQ(grid.SampleY(grid.rows - 1), -0.5);
}

TEST(AsciiGridExport, TheVariableIsAScalarFieldOrAComponentOfTheShownVector)
{
    GridCase c;
    OneSquare(c, 4.0);
    c.AddVectorField(L"Velocity", {L"X Velocity", L"Y Velocity"}, [](int k, int, int) { return k == 0 ? 1.5 : -2.0; });
    c.global->m_vectorVariable = L"Velocity";
    c.global->m_scalarVariable = L"Y Velocity";
    const std::string text = c.Export(10.0, 0);
    EXPECT_NE(text.find("\t-2.000\t"), std::string::npos) << text;
    ExpectGdalReadsGrid(c.Path("grid.asc"), 3, 3, -0.1, -0.1, 10.0);

    // Neither: the message, and an existing file stays as it was.
    c.folder.WriteFile("grid.asc", "old");
    c.global->m_scalarVariable = L"Water Surface";
    c.global->m_vectorVariable = L"Sediment";
    EXPECT_EQ(c.Export(10.0, 0), "old");
    EXPECT_FALSE(c.written);
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"Current field cannot be loaded!");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
}

TEST(AsciiGridExport, CellsOfBoundaryAndInactiveCornersAreNeverUsed)
{
    // Two cells side by side along J; the second has only boundary and inactive corners.
    GridCase c;
    c.SetMesh(2, 3, [](int i, int j) {
        CWHMeshNode n;
        n.Set(10.0 * j, 10.0 * i, 0, j == 0 ? 0 : (i == 0 && j == 2 ? -10000 : -20000));
        return n;
    });
    c.AddField(L"Initial Bed Elevation", [](int, int j) { return 3.0 + j; });
    c.global->m_scalarVariable = L"Initial Bed Elevation";
    const std::string text = c.Export(5.0, 0);
    // Margins 0.2 and 0.1: 6 x 4 cells sampled at x = -0.2 + 5 c, y = -0.1 + 5 (3 - r).
    const auto cells = GridCells(text);
    ASSERT_EQ(cells.size(), 4u);
    for (std::size_t r : {1u, 2u}) {
        SCOPED_TRACE(r);
        ASSERT_EQ(cells[r].size(), 6u);
        for (std::size_t col : {1u, 2u}) {  // x = 4.8 and 9.8: in the first cell
            const double v = std::stod(cells[r][col]);
            EXPECT_GE(v, 3.0);
            EXPECT_LE(v, 4.0);
        }
        EXPECT_EQ(cells[r][3], "-9999.000");  // x = 14.8 and 19.8: in the second cell only
        EXPECT_EQ(cells[r][4], "-9999.000");
    }
    EXPECT_EQ(text, LiteralGeneralGrid(c.Mesh(), 5.0,
                                       c.manager.m_fieldSet->GetScalarField(L"Initial Bed Elevation")->GetValues(),
                                       nullptr, 0));
    ExpectGdalReadsGrid(c.Path("grid.asc"), 6, 4, -0.2, -0.1, 5.0);
}

TEST(AsciiGridExport, APlanarFieldIsReproducedInsideASkewedMesh)
{
    // A sheared, stretched mesh with a plane as its field: every sample point inside the mesh
    // takes the plane's value, whichever triangle holds it.
    GridCase c;
    const int I = 12, J = 15;
    c.SetMesh(I, J, [](int i, int j) {
        CWHMeshNode n;
        n.Set(1000.0 + 7.0 * j + 2.0 * i, 500.0 + 5.0 * i - 1.5 * j + 0.02 * j * j, 0, 0);
        return n;
    });
    auto plane = [](double x, double y) { return 0.25 * x - 0.5 * y + 10.0; };
    c.AddField(L"Water Surface", [&](int i, int j) {
        const CWHMeshNode* n = c.Mesh().GetNode(i, j);
        return plane(n->m_x, n->m_y);
    });
    c.global->m_scalarVariable = L"Water Surface";
    ASSERT_NE(c.Export(1.5, 0), "<none>");
    gis::RasterGrid grid;
    ASSERT_EQ(gis::MakeRasterGrid(c.Mesh(), 1.5, grid), gis::RasterGridResult::kOk);
    ExpectGdalReadsGrid(c.Path("grid.asc"), grid.columns, grid.rows, grid.x0, grid.y0, 1.5);
    int inside = 0;
    for (std::int64_t r = 5; r < grid.rows; r += 9)
        for (std::int64_t col = 5; col < grid.columns; col += 11) {
            const double x = grid.SampleX(col), y = grid.SampleY(r);
            const double v = GdalValueAt(c.Path("grid.asc"), x, y);
            ASSERT_FALSE(std::isnan(v));
            if (v == -9999.0)
                continue;
            ++inside;
            EXPECT_NEAR(v, plane(x, y), 1e-3 + 1e-6 * std::fabs(v)) << x << " " << y;
        }
    EXPECT_GT(inside, 10);
}

TEST(AsciiGridExport, DryPlacesAreNoDataTheDepthsOwnIncluded)
{
    GridCase c;
    Rectangle(c, 5, 5, 10, 10);
    c.AddField(L"Initial Bed Elevation", [](int i, int j) { return 1.0 * i + 2.0 * j; });
    // Dry (depth at or below the dry depth) on the left half of the mesh.
    c.AddField(L"Water Depth", [](int, int j) { return j <= 1 ? 0.0 : 1.0; });
    c.global->m_minDepth = 0.04;
    c.global->m_scalarVariable = L"Initial Bed Elevation";
    const double* bed = c.manager.m_fieldSet->GetScalarField(L"Initial Bed Elevation")->GetValues();
    const double* depth = c.manager.m_fieldSet->GetScalarField(L"Water Depth")->GetValues();
    const std::string text = c.Export(2.0, 0);
    EXPECT_EQ(text, LiteralGeneralGrid(c.Mesh(), 2.0, bed, depth, 0.04));
    // The dry cells carry no decimals; wet ones and misses do.
    EXPECT_NE(text.find("\t-9999\t"), std::string::npos);
    // Sample points -0.4 + 2 c: x = 3.6 lies where the mesh is dry, 31.6 where it is wet.
    const std::vector<double> values = GdalValuesAt(c.Path("grid.asc"), {{3.6, 19.6}, {31.6, 19.6}});
    EXPECT_EQ(values[0], -9999.0);
    EXPECT_NEAR(values[1], 1.0 * (4 - 19.6 / 10) + 2.0 * 31.6 / 10, 1e-3);
    ExpectGdalReadsGrid(c.Path("grid.asc"), 22, 22, -0.4, -0.4, 2.0);

    // The depth exported: its dry cells are no data too (no depth, let alone a negative one).
    c.global->m_scalarVariable = L"Water Depth";
    EXPECT_EQ(c.Export(2.0, 0), LiteralGeneralGrid(c.Mesh(), 2.0, depth, depth, 0.04));
    ExpectGdalReadsGrid(c.Path("grid.asc"), 22, 22, -0.4, -0.4, 2.0);
}

TEST(AsciiGridExport, RegularMethodWeighsTheFourCornersIgnoringNodeTypes)
{
    GridCase c;
    Rectangle(c, 4, 6, 10, 7);
    // An inactive node inside: its value counts all the same.
    c.Mesh().SetNodeType(2 + 3 * 4, -10000);
    c.AddField(L"Water Depth", [](int i, int j) { return i == 2 && j == 3 ? -50.0 : 0.1 * i - 0.05 * j; });
    c.global->m_scalarVariable = L"Water Depth";
    const double* depth = c.manager.m_fieldSet->GetScalarField(L"Water Depth")->GetValues();
    for (double cell : {10.0, 3.0, 7.0, 0.7}) {
        SCOPED_TRACE(cell);
        const std::string text = c.Export(cell, 1);
        EXPECT_EQ(text, LiteralRegularGrid(c.Mesh(), cell, depth, true));
        gis::RasterGrid grid;
        gis::MakeRasterGrid(c.Mesh(), cell, grid);
        ExpectGdalReadsGrid(c.Path("grid.asc"), grid.columns, grid.rows, grid.x0, grid.y0, cell);
    }
    // Negative depths are no data, written with decimals.
    const std::string text = c.Export(3.0, 1);
    EXPECT_NE(text.find("-9999.000"), std::string::npos);
    EXPECT_EQ(text.find("\t-9999\t"), std::string::npos);
    EXPECT_EQ(text.find("\n-9999\t"), std::string::npos);

    // Other variables keep their negative values.
    c.AddField(L"Initial Bed Elevation", [](int i, int j) { return -1.0 - i - j; });
    c.global->m_scalarVariable = L"Initial Bed Elevation";
    const std::string bed = c.Export(3.0, 1);
    EXPECT_EQ(bed.find("-9999"), bed.find("NODATA_value\t-9999\n") + 13);  // the header's alone
    EXPECT_EQ(bed.find("-9999", bed.find("-9999") + 1), std::string::npos);
}

TEST(AsciiGridExport, RefusalsWriteNothing)
{
    GridCase c;
    OneSquare(c, 1.0);
    c.folder.WriteFile("grid.asc", "old");
    struct Row {
        double extent, cell;
        int regular;
        const wchar_t* startOfMessage;
    };
    const Row rows[] = {
        // About 10^8 x 10^8 cells: far more table than a quarter of any machine's memory.
        {1e7, 0.1, 0, L"A DEM of 10200000"},
        // Counts beyond 63 bits, whichever method.
        {1e300, 0.1, 0, L"A DEM of cell size 0.1 over the current mesh has too many cells"},
        {1e300, 0.1, 1, L"A DEM of cell size 0.1 over the current mesh has too many cells"},
        {10, 0.0, 0, L"The cell size must be a positive number!"},
        {10, -1.0, 1, L"The cell size must be a positive number!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.startOfMessage);
        c.SetMesh(2, 2, [&](int i, int j) {
            CWHMeshNode n;
            n.Set(row.extent * j, row.extent * i, 0, 0);
            return n;
        });
        c.AddField(L"Initial Bed Elevation", [](int, int) { return 1.0; });
        c.seams.messageBox.Clear();
        EXPECT_EQ(c.Export(row.cell, row.regular), "old");
        EXPECT_FALSE(c.written);
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text.rfind(row.startOfMessage, 0), 0u)
            << orva::Narrow(c.seams.messageBox.Calls()[0].text);
        if (row.extent == 1e7) {
            EXPECT_NE(c.seams.messageBox.Texts()[0].find(L" MB for its search, more than a quarter of the memory"),
                      std::wstring::npos);
        }
    }

    // Every node inactive.
    c.SetMesh(2, 2, [](int i, int j) {
        CWHMeshNode n;
        n.Set(i, j, 0, -10000);
        return n;
    });
    c.AddField(L"Initial Bed Elevation", [](int, int) { return 1.0; });
    c.seams.messageBox.Clear();
    EXPECT_EQ(c.Export(1.0, 0), "old");
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"The current mesh has no node that is not inactive!");

    // A folder that cannot take the file.
    OneSquare(c, 1.0);
    c.seams.messageBox.Clear();
    EXPECT_EQ(c.Export(1.0, 0, "missing/grid.asc"), "<none>");
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
    EXPECT_EQ(c.folder.ReadFile("grid.asc"), "old");
}

TEST(AsciiGridExport, TheGeneralMethodShowsItsProgress)
{
    GridCase c;
    Rectangle(c, 4, 6, 10, 10);
    c.AddField(L"Initial Bed Elevation", [](int, int) { return 1.0; });
    ASSERT_NE(c.Export(10.0, 0), "<none>");
    // The bar was made while the export ran and is gone again.
    EXPECT_NE(c.seams.statusBar.m_lastControl, nullptr);
    EXPECT_FALSE(c.seams.statusBar.m_lastControlAlive);
    EXPECT_EQ(c.seams.statusBar.GetPaneText(0), L"Ready");
}

TEST(AsciiGridExport, AFileThatCannotBeWrittenIsSaidWithItsPathAndReason)
{
    GridCase c;
    OneSquare(c, 1.0);
    const struct {
        const char* name;
        const wchar_t* reason;
    } cases[] = {{"no such folder/grid.asc", L"No such file or directory"}, {"folder.asc", L"Is a directory"}};
    ASSERT_TRUE(orva::MakeDirectories(c.Path("folder.asc")));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.seams.messageBox.Clear();
        c.Export(10.0, 0, k.name);
        EXPECT_FALSE(c.written);
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text,
                  L"The \".asc\" file may be write protected or used by other application.\n" +
                      orva::Widen(c.Path(k.name)) + L": " + k.reason);
    }
}
