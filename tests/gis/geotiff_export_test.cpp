// The GeoTIFF export of the shown variable: the raster of a 0..100 x 0..50 mesh placed
// where its samples lie (read back by gdalinfo, listgeo and gdallocationinfo), its world
// file, the values of the indexed triangle search against the literal search on small
// folded and holed meshes, and the refusals, which write nothing (as when libgeotiff cannot
// be loaded).
#include <gtest/gtest.h>

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "datastore/polygon_tests.h"
#include "gis/geotiff_export.h"
#include "gis/geotiff_library.h"
#include "gis/raster_grid.h"
#include "gis/triangle_interpolation.h"
#include "gis/world_file.h"
#include "platform/paths.h"
#include "tests/gis/grid_case.h"
#include "tests/support/ascii_grid_check.h"
#include "tests/support/geotiff_check.h"

using namespace orva::test;

namespace {

// The raster as libtiff reads it, rows from the top.
std::vector<float> Floats(const std::string& path)
{
    std::vector<float> out;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return out;
    std::uint32_t width = 0, length = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length);
    std::vector<float> row(width);
    for (std::uint32_t y = 0; y < length; ++y)
        if (TIFFReadScanline(tif, row.data(), y, 0) == 1)
            out.insert(out.end(), row.begin(), row.end());
    TIFFClose(tif);
    return out;
}

// The search as the method reads: the candidate ranges of every raster cell from the mesh
// cells' corners, then every mesh cell of the window about them with an active corner
// cut into its four triangles, J-cell by J-cell and I-cell by I-cell within, the last
// triangle holding the sample point giving the value.
std::vector<float> LiteralGeoTiff(const CWHStructuredMesh& mesh, double cellSize, const double* values)
{
    gis::RasterGrid grid;
    gis::MakeRasterGrid(mesh, cellSize, grid);
    const long long cols = grid.columns, rows = grid.rows;
    const double x0 = grid.x0, y0 = grid.y0, cs = grid.cellSize;
    const int I = mesh.GetI(), J = mesh.GetJ();
    const CWHMeshNode* nodes = mesh.GetNodes();
    std::vector<std::array<int, 4>> table(static_cast<std::size_t>(cols * rows), {-1, -1, -1, -1});
    auto take = [&](long long r, long long c, int i, int j) {
        std::array<int, 4>& t = table[static_cast<std::size_t>(r * cols + c)];
        t = t[0] == -1 ? std::array<int, 4>{i, i, j, j}
                       : std::array<int, 4>{std::min(t[0], i), std::max(t[1], i), std::min(t[2], j), std::max(t[3], j)};
    };
    for (int j = 0; j < J - 1; ++j)
        for (int i = 0; i < I - 1; ++i) {
            long long aMin = 1LL << 60, aMax = -1, rMin = 1LL << 60, rMax = -1;
            for (int node : {i + j * I, i + 1 + j * I, i + 1 + (j + 1) * I, i + (j + 1) * I}) {
                if (nodes[node].m_type == -10000)
                    continue;
                long long a = -1, r = -1;
                for (long long k = 0; k <= cols - 2; ++k)
                    if (x0 + k * cs <= nodes[node].m_x && nodes[node].m_x <= x0 + (k + 1) * cs)
                        a = k;
                for (long long m = 0; m <= rows - 2; ++m)
                    if (y0 + (rows - m - 2) * cs <= nodes[node].m_y && nodes[node].m_y <= y0 + (rows - m - 1) * cs)
                        r = m;
                if (a < 0 || r < 0)
                    continue;
                take(r, a, i, j);
                aMin = std::min(aMin, a);
                aMax = std::max(aMax, a);
                rMin = std::min(rMin, r);
                rMax = std::max(rMax, r);
            }
            for (long long r = std::max(rMin - 2, 0LL); r < std::min(rMax + 2, rows); ++r)
                for (long long c = std::max(aMin - 2, 0LL); c < std::min(aMax + 2, cols); ++c)
                    take(r, c, i, j);
        }
    std::vector<float> out;
    for (long long r = 0; r < rows; ++r)
        for (long long k = 0; k < cols; ++k) {
            const std::array<int, 4>& t = table[static_cast<std::size_t>(r * cols + k)];
            const double x = x0 + k * cs, y = y0 + (rows - 1 - r) * cs;
            double value = -9999;
            if (t[0] != -1)
                for (int j = std::max(0, t[2] - 20); j < std::min(J - 1, t[3] + 20); ++j)
                    for (int i = std::max(0, t[0] - 20); i < std::min(I - 1, t[1] + 20); ++i) {
                        const int corner[5] = {i + j * I, i + 1 + j * I, i + 1 + (j + 1) * I, i + (j + 1) * I,
                                               i + j * I};
                        bool active = false;
                        double cx = 0, cy = 0, cv = 0;
                        for (int n = 0; n < 4; ++n) {
                            active = active || nodes[corner[n]].m_type == 0;
                            cx += nodes[corner[n]].m_x / 4;
                            cy += nodes[corner[n]].m_y / 4;
                            cv += values[corner[n]] / 4;
                        }
                        if (!active)
                            continue;
                        for (int n = 0; n < 4; ++n) {
                            const CWHMeshNode& a = nodes[corner[n]];
                            const CWHMeshNode& b = nodes[corner[n + 1]];
                            const double xs[3] = {a.m_x, b.m_x, cx}, ys[3] = {a.m_y, b.m_y, cy};
                            if (PointInPolygon(3, x, y, xs, ys))
                                value = InterpolateInTriangle(a.m_x, a.m_y, values[corner[n]], b.m_x, b.m_y,
                                                              values[corner[n + 1]], cx, cy, cv, x, y);
                        }
                    }
            out.push_back(static_cast<float>(value));
        }
    return out;
}

class GeoTiffExportTest : public testing::Test {
protected:
    bool Export(double cell, const std::string& name = "depth")
    {
        return c.manager.ExportGeoTiff(orva::Widen(c.Path(name + ".tif")), orva::Widen(c.Path(name + ".tfw")), cell);
    }
    GridCase c;
};

TEST_F(GeoTiffExportTest, TheMeshOf100By50MetresOnCellsOfOneMetre)
{
    // Nodes every 10 m over 0..100 x 0..50; the field is linear, so every triangle gives it exactly.
    c.SetMesh(6, 11, [](int i, int j) {
        CWHMeshNode n;
        n.Set(10.0 * j, 10.0 * i, 0, 0);
        return n;
    });
    c.AddField(L"Water Surface", [](int i, int j) { return 0.1 * (10.0 * j) + 2.0 * (10.0 * i) + 100; });
    c.global->m_scalarVariable = L"Water Surface";
    ASSERT_TRUE(Export(1.0));
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());
    const std::string tif = c.Path("depth.tif");

    const GdalGeoTiff g = ReadGeoTiffWithGdal(tif);
    ASSERT_TRUE(g.read);
    EXPECT_EQ(g.columns, 104);
    EXPECT_EQ(g.rows, 53);
    EXPECT_EQ(g.type, "Float32");
    EXPECT_EQ(g.compression, "LZW");
    EXPECT_EQ(g.blockRows, 1);
    EXPECT_EQ(g.geoTransform, (std::array<double, 6>{-1.5, 1, 0, 52.0, 0, -1}));
    EXPECT_TRUE(g.hasNoData);
    EXPECT_EQ(g.noData, -9999.0);
    EXPECT_EQ(g.crs.rfind("ENGCRS[\"ORVA-GUI Export\"", 0), 0u) << g.crs;
    EXPECT_NE(ListGeo(tif).find("ModelTypeProjected"), std::string::npos);

    // The world file names the centre of the top-left pixel, whose corner the tags place.
    EXPECT_EQ(c.folder.ReadFile("depth.tfw"),
              "\t1.00000000\n\t0.00000000\n\t0.00000000\n\t-1.00000000\n\t-1.00000000\n\t51.50000000\n");

    // The values lie where they were sampled (x = -1 + k, y = -0.5 + m): inside the mesh,
    // and no data outside it.
    auto field = [](double x, double y) { return 0.1 * x + 2.0 * y + 100; };
    const std::vector<double> at = GdalValuesAt(tif, {{1.0, 0.5}, {37.0, 21.5}, {99.0, 49.5}, {-1.0, 51.5}});
    EXPECT_NEAR(at[0], field(1, 0.5), 1e-4);
    EXPECT_NEAR(at[1], field(37, 21.5), 1e-4);
    EXPECT_NEAR(at[2], field(99, 49.5), 1e-4);
    EXPECT_EQ(at[3], -9999.0);  // the margin outside the mesh
}

TEST_F(GeoTiffExportTest, DepthGridsAreNoDataAtDryCellsAndOtherVariablesKeepTheirValues)
{
    // A reach over 0..100 x 0..50 whose bed rises along x above a level surface at 5 m: the
    // depth, surface minus bed, is negative beyond x = 50.
    c.SetMesh(6, 11, [](int i, int j) {
        CWHMeshNode n;
        n.Set(10.0 * j, 10.0 * i, 0, 0);
        return n;
    });
    c.AddField(L"Water Surface", [](int, int) { return 5.0; });
    c.AddField(L"Water Depth", [](int, int j) { return 5.0 - 1.0 * j; });
    c.global->m_minDepth = 0.04;
    const struct {
        const char* what;
        bool geoTiff;
        const wchar_t* variable;
        double wet, dry;  // the values at x = 20 and x = 80 (-9999: no data)
    } cases[] = {
        // The cell of (20.5, 20.5) is sampled at x = 21: 5 - 2.1.
        {"GeoTIFF of the depth", true, L"Water Depth", 2.9, -9999},
        {"ESRI grid of the depth", false, L"Water Depth", 2.9, -9999},
        {"GeoTIFF of the surface", true, L"Water Surface", 5.0, 5.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c.global->m_scalarVariable = k.variable;
        std::string path;
        if (k.geoTiff) {
            ASSERT_TRUE(Export(1.0));
            path = c.Path("depth.tif");
        } else {
            c.Export(1.0, 0);
            ASSERT_TRUE(c.written);
            path = c.Path("grid.asc");
        }
        EXPECT_TRUE(c.seams.messageBox.Calls().empty());
        const orva::test::GdalGrid g = orva::test::ReadWithGdal(path);
        ASSERT_TRUE(g.hasStatistics);
        // No cell of a depth grid holds a depth below the dry depth.
        EXPECT_GE(g.minimum, k.dry == -9999 ? 0.04 : k.dry - 1e-6);
        const std::vector<double> at = orva::test::GdalValuesAt(path, {{20.5, 20.5}, {80.5, 20.5}});
        EXPECT_NEAR(at[0], k.wet, 1e-3);
        EXPECT_NEAR(at[1], k.dry, 1e-3);
    }
}

TEST_F(GeoTiffExportTest, TheIndexedSearchGivesTheLiteralSearchsValues)
{
    struct Shape {
        const char* name;
        int I, J;
        double cell;
        std::function<CWHMeshNode(int, int)> node;
    };
    const Shape shapes[] = {
        {"warped", 7, 9, 0.7,
         [](int i, int j) {
             CWHMeshNode n;
             n.Set(3.0 * j + 0.8 * std::sin(i * 1.3), 2.0 * i + 0.6 * std::cos(j * 0.9), 0, 0);
             return n;
         }},
        {"inactive holes", 8, 8, 0.45,
         [](int i, int j) {
             CWHMeshNode n;
             n.Set(1.5 * j, 1.5 * i, 0, (i * 3 + j) % 5 == 0 ? -10000 : (i + j) % 4 == 0 ? -20000 : 0);
             return n;
         }},
        {"folded over itself", 5, 12, 0.5,
         [](int i, int j) {
             CWHMeshNode n;
             const double x = j < 6 ? 2.0 * j : 2.0 * (11 - j) + 0.7;  // the mesh turns back over its first half
             n.Set(x, 1.7 * i + (j < 6 ? 0 : 0.5), 0, 0);
             return n;
         }},
        {"wider than the window", 3, 60, 0.9,
         [](int i, int j) {
             CWHMeshNode n;
             n.Set(j % 30 * 1.0 + i * 0.1, i * 1.0 + (j / 30) * 0.5, 0, 0);
             return n;
         }},
    };
    for (const Shape& s : shapes) {
        c.SetMesh(s.I, s.J, s.node);
        c.AddField(L"Initial Bed Elevation", [](int i, int j) { return std::sin(0.7 * i) * 10 + j * 0.25; });
        c.global->m_scalarVariable = L"Initial Bed Elevation";
        ASSERT_TRUE(Export(s.cell, "indexed")) << s.name;
        const double* values = c.manager.m_fieldSet->GetScalarField(L"Initial Bed Elevation")->GetValues();
        const std::vector<float> literal = LiteralGeoTiff(c.Mesh(), s.cell, values);
        EXPECT_EQ(Floats(c.Path("indexed.tif")), literal) << s.name;
        EXPECT_GT(std::count_if(literal.begin(), literal.end(), [](float v) { return v != -9999.0f; }), 20) << s.name;
    }
}

TEST_F(GeoTiffExportTest, RefusalsWriteNothingAndKeepTheOldFiles)
{
    c.SetMesh(3, 3, [](int i, int j) {
        CWHMeshNode n;
        n.Set(5.0 * j, 5.0 * i, 0, 0);
        return n;
    });
    c.folder.WriteFile("depth.tif", "old raster");
    c.folder.WriteFile("depth.tfw", "old world");

    // No field of the shown variable.
    c.global->m_scalarVariable = L"Velocity Magnitude";
    EXPECT_FALSE(Export(1.0));
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"Current field cannot be loaded!");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    c.seams.messageBox.Clear();

    // A cell size that is no size.
    c.AddField(L"Velocity Magnitude", [](int i, int j) { return i + j; });
    EXPECT_FALSE(Export(0.0));
    EXPECT_EQ(c.seams.messageBox.Texts(), std::vector<std::wstring>{L"The cell size must be a positive number!"});
    c.seams.messageBox.Clear();

    // A world file that cannot be written is told; the raster is in place.
    ASSERT_TRUE(orva::MakeDirectories(c.Path("blocked.tfw/inside")));
    EXPECT_FALSE(Export(1.0, "blocked"));
    EXPECT_EQ(c.seams.messageBox.Texts(),
              std::vector<std::wstring>{L"The world file could not be written.\n" + orva::Widen(c.Path("blocked.tfw")) +
                                        L": Is a directory"});
    EXPECT_TRUE(ReadGeoTiffWithGdal(c.Path("blocked.tif")).read);
    EXPECT_EQ(c.folder.ReadFile("depth.tif"), "old raster");
    EXPECT_EQ(c.folder.ReadFile("depth.tfw"), "old world");
}

TEST_F(GeoTiffExportTest, WithoutLibgeotiffTheUserIsToldWhichLibraryAndTheOldFilesStay)
{
    c.SetMesh(3, 3, [](int i, int j) {
        CWHMeshNode n;
        n.Set(5.0 * j, 5.0 * i, 0, 0);
        return n;
    });
    c.AddField(L"Water Surface", [](int i, int j) { return i + j; });
    c.global->m_scalarVariable = L"Water Surface";
    c.folder.WriteFile("depth.tif", "old raster");
    c.folder.WriteFile("depth.tfw", "old world");

    const gis::CGeoTiffLibrary missing("libgeotiff-not-installed.so.5");
    EXPECT_FALSE(c.manager.ExportGeoTiff(orva::Widen(c.Path("depth.tif")), orva::Widen(c.Path("depth.tfw")), 1.0,
                                         &missing));
    EXPECT_EQ(c.seams.messageBox.Texts(),
              std::vector<std::wstring>{L"The GeoTIFF file could not be written.\n" + orva::Widen(c.Path("depth.tif")) +
                                        L": " + orva::Widen(missing.Error())});
    EXPECT_NE(missing.Error().find("libgeotiff-not-installed.so.5"), std::string::npos) << missing.Error();
    EXPECT_EQ(c.folder.ReadFile("depth.tif"), "old raster");
    EXPECT_EQ(c.folder.ReadFile("depth.tfw"), "old world");
    EXPECT_EQ(orva::ListFolder(c.folder.Path()), (std::vector<std::string>{"depth.tfw", "depth.tif"}));
}

}
