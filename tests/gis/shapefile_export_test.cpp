// The four shapefile sets of the export on a 3 x 3 mesh with inactive nodes, read back by
// ogrinfo: types, counts, columns, values and the arrow geometry; the sets an export leaves
// alone; a set that cannot be written; the dBase names and numbers; the empty point
// shapefile.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gis/shape_exporter_model.h"
#include "gis/shapefile_export.h"
#include "gis/shapefile_store.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "tests/gis/gis_case.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/fsync_watch.h"

namespace {

using gis_test::OgrInfo;
using gis_test::Bytes;

// The lines of ogrinfo's listing from the layer's extent on (the part that describes the
// file, without the path of the file).
std::string Listing(const std::string& path)
{
    const std::string all = OgrInfo(path);
    const std::size_t from = all.find("Geometry: ");
    return from == std::string::npos ? all : all.substr(from);
}

struct Segment {
    double x0, y0, x1, y1;
};

// The two-vertex lines of a listing, in feature order.
std::vector<Segment> Segments(const std::string& listing)
{
    std::vector<Segment> lines;
    for (std::size_t at = listing.find("LINESTRING ("); at != std::string::npos;
         at = listing.find("LINESTRING (", at + 1)) {
        Segment s{};
        if (std::sscanf(listing.c_str() + at, "LINESTRING (%lf %lf,%lf %lf)", &s.x0, &s.y0, &s.x1, &s.y1) == 4)
            lines.push_back(s);
    }
    return lines;
}

void ExpectSegments(const std::vector<Segment>& lines, std::size_t first, const std::vector<Segment>& expected)
{
    ASSERT_LE(first + expected.size(), lines.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Segment& a = lines[first + k];
        const Segment& e = expected[k];
        EXPECT_NEAR(a.x0, e.x0, 1e-9) << first + k;
        EXPECT_NEAR(a.y0, e.y0, 1e-9) << first + k;
        EXPECT_NEAR(a.x1, e.x1, 1e-9) << first + k;
        EXPECT_NEAR(a.y1, e.y1, 1e-9) << first + k;
    }
}

class ShapefileExport : public gis_test::GisCase {
protected:
    void SetUp() override
    {
        if (!orva::test::HasTool("ogrinfo"))
            GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
        CWHStructuredMesh& mesh = MakeMesh();
        mesh.SetNodeType(6, mesh.GetInactiveCode());
        AddField(L"Water Depth", {0.5, 0.75, 1.0, 1.25, 1.5, -0.1, 2.0, 2.25, 2.5});
        AddField(L"Dissolved Fraction (water)", {0, 0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008});
        AddField(L"Dissolved Fraction (bed)", {1, 0.99, 0.98, 0.97, 0.96, 0.95, 0.94, 0.93, 0.92});
        global->m_flowResultState = 1;
        global->m_chemicalResultState = 2;
    }
    void AddVelocities()
    {
        // (1, 0) everywhere but node 4 (0, 2) and node 2 (at rest).
        AddField(L"U Velocity (x)", {1, 1, 0, 1, 0, 1, 1, 1, 1});
        AddField(L"V Velocity (y)", {0, 0, 0, 0, 2, 0, 0, 0, 0});
        AddField(L"Velocity Magnitude", {1, 1, 0, 1, 2, 1, 1, 1, 1});
    }
    // The exporter's user: the named variables chosen in this order, then OK.
    static int Choose(CShapeExporterModel& model, const std::vector<std::wstring>& names)
    {
        orva::ScriptedControls controls;
        model.OnInitDialog(controls);
        model.OnRemoveAll(controls);
        for (const std::wstring& name : names) {
            const auto& offered = model.Offered();
            controls.SetState(CShapeExporterModel::kAvailable,
                              static_cast<int>(std::find(offered.begin(), offered.end(), name) - offered.begin()));
            model.OnAdd(controls);
        }
        model.OnOK();
        return orva::kDialogOk;
    }
    bool Export(int scaleToVelocity = 1, int skip = 1)
    {
        return manager.ExportShapefiles(orva::Widen(Path("out.SHP")), scaleToVelocity, 10.0, 2.0, 0.5, skip, skip);
    }
};

TEST_F(ShapefileExport, MeshCellsAndBoundaryEdges)
{
    orva::ScriptedDialog<CShapeExporterModel> cancel([](CShapeExporterModel&) { return orva::kDialogCancel; });
    ASSERT_TRUE(Export());
    EXPECT_EQ(cancel.Runs(), 1);
    EXPECT_FALSE(orva::PathExists(Path("out.SHP")));
    EXPECT_FALSE(orva::PathExists(Path("out_FIELD.shp")));
    EXPECT_FALSE(orva::PathExists(Path("out_VEL.shp")));  // no velocity components

    // Every cell of the cell list, those at inactive nodes too, closed by its first corner.
    EXPECT_EQ(Listing(Path("out_GEO.shp")),
              "Geometry: Polygon\n"
              "Feature Count: 4\n"
              "Extent: (100.000000, 200.000000) - (120.000000, 220.000000)\n"
              "Layer SRS WKT:\n"
              "(unknown)\n"
              "Node 1: Integer (9.0)\n"
              "Node 2: Integer (9.0)\n"
              "Node 3: Integer (9.0)\n"
              "Node 4: Integer (9.0)\n"
              "OGRFeature(out_GEO):0\n"
              "  Node 1 (Integer) = 1\n"
              "  Node 2 (Integer) = 2\n"
              "  Node 3 (Integer) = 5\n"
              "  Node 4 (Integer) = 4\n"
              "  POLYGON ((100 200,110 200,110 210,100 210,100 200))\n"
              "\n"
              "OGRFeature(out_GEO):1\n"
              "  Node 1 (Integer) = 2\n"
              "  Node 2 (Integer) = 3\n"
              "  Node 3 (Integer) = 6\n"
              "  Node 4 (Integer) = 5\n"
              "  POLYGON ((110 200,120 200,120 210,110 210,110 200))\n"
              "\n"
              "OGRFeature(out_GEO):2\n"
              "  Node 1 (Integer) = 4\n"
              "  Node 2 (Integer) = 5\n"
              "  Node 3 (Integer) = 8\n"
              "  Node 4 (Integer) = 7\n"
              "  POLYGON ((100 210,110 210,110 220,100 220,100 210))\n"
              "\n"
              "OGRFeature(out_GEO):3\n"
              "  Node 1 (Integer) = 5\n"
              "  Node 2 (Integer) = 6\n"
              "  Node 3 (Integer) = 9\n"
              "  Node 4 (Integer) = 8\n"
              "  POLYGON ((110 210,120 210,120 220,110 220,110 210))\n"
              "\n");
    // The corner cell writes only its first boundary edge (1-2, not 4-1); the cells whose
    // boundary edges end at inactive nodes write none.
    EXPECT_EQ(Listing(Path("out_BND.shp")),
              "Geometry: Line String\n"
              "Feature Count: 2\n"
              "Extent: (100.000000, 200.000000) - (120.000000, 200.000000)\n"
              "Layer SRS WKT:\n"
              "(unknown)\n"
              "Node 1: Integer (9.0)\n"
              "Node 2: Integer (9.0)\n"
              "OGRFeature(out_BND):0\n"
              "  Node 1 (Integer) = 1\n"
              "  Node 2 (Integer) = 2\n"
              "  LINESTRING (100 200,110 200)\n"
              "\n"
              "OGRFeature(out_BND):1\n"
              "  Node 1 (Integer) = 2\n"
              "  Node 2 (Integer) = 3\n"
              "  LINESTRING (110 200,120 200)\n"
              "\n");
    // The shapefile header's 16-bit length and the dBase record widths.
    EXPECT_EQ(Bytes(Path("out_GEO.shp")).size(), 100u + 4 * (8 + 44 + 4 + 80));
    EXPECT_EQ(Bytes(Path("out_GEO.shx")).size(), 100u + 4 * 8);
    // Header, four field descriptors and their end mark, four records of 1 + 4 x 9 bytes,
    // the end-of-file mark.
    EXPECT_EQ(Bytes(Path("out_GEO.dbf")).size(), 32u + 4 * 32 + 1 + 4 * 37 + 1);
}

TEST_F(ShapefileExport, ChosenFieldsAtTheWrittenNodes)
{
    orva::ScriptedDialog<CShapeExporterModel> dialog([](CShapeExporterModel& m) {
        return Choose(m, {L"Water Depth", L"Froude Number", L"Dissolved Fraction (water)", L"Dissolved Fraction (bed)"});
    });
    ASSERT_TRUE(Export());
    // Inactive nodes 6 and 8 and node 5 of negative depth are left out; the measure is the
    // first variable; "Froude Number" has no field and holds nulls; the two names cut to
    // "Dissolved " are told apart.
    const std::string listing = Listing(Path("out_FIELD.shp"));
    EXPECT_EQ(listing.substr(0, listing.find("OGRFeature(out_FIELD):1")),
              "Geometry: Measured Point\n"
              "Feature Count: 6\n"
              "Extent: (100.000000, 200.000000) - (120.000000, 220.000000)\n"
              "Layer SRS WKT:\n"
              "(unknown)\n"
              "Water Dept: Real (15.6)\n"
              "Froude Num: Real (15.6)\n"
              "Dissolved : Real (15.6)\n"
              "Dissolve_1: Real (15.6)\n"
              "OGRFeature(out_FIELD):0\n"
              "  Water Dept (Real) = 0.500000\n"
              "  Froude Num (Real) = (null)\n"
              "  Dissolved  (Real) = 0.000000\n"
              "  Dissolve_1 (Real) = 1.000000\n"
              "  POINT M (100 200 0.5)\n"
              "\n");
    for (const char* point : {"POINT M (110 200 0.75)", "POINT M (120 200 1)", "POINT M (100 210 1.25)",
                              "POINT M (110 210 1.5)", "POINT M (110 220 2.25)"})
        EXPECT_NE(listing.find(point), std::string::npos) << point;
    EXPECT_EQ(listing.find("POINT M (120 210"), std::string::npos);
    EXPECT_NE(listing.find("  Dissolve_1 (Real) = 0.930000\n  POINT M (110 220 2.25)"), std::string::npos);
}

TEST_F(ShapefileExport, VelocityArrowsInFivePieces)
{
    AddVelocities();
    orva::ScriptedDialog<CShapeExporterModel> cancel([](CShapeExporterModel&) { return orva::kDialogCancel; });
    ASSERT_TRUE(Export());
    const std::string listing = Listing(Path("out_VEL.shp"));
    EXPECT_NE(listing.find("X Vel (m/s: Real (15.6)\nY Vel (m/s: Real (15.6)\nTotal (m/s: Real (15.6)\n"),
              std::string::npos);
    // Active nodes 0, 1, 3, 4, 5 and 7; node 2 is at rest.
    const std::vector<Segment> lines = Segments(listing);
    ASSERT_EQ(lines.size(), 30u) << listing;
    // Node 0, (1, 0) scaled by 0.5 x 10 / mean speed 2: the tip 2.5 to the east, the head's
    // foot at 80 %, the barbs 0.2 x 2.5 x tan(0.349066) (20 degrees) to either side, then
    // the base.
    const double w = 0.5 * std::tan(0.349066);
    const std::vector<Segment> node0 = {{102.5, 200, 102, 200},
                                        {102.5, 200, 102, 200},
                                        {102.5, 200, 102, 200 - w},
                                        {102.5, 200, 102, 200 + w},
                                        {102.5, 200, 100, 200}};
    ExpectSegments(lines, 0, node0);
    // Node 4, the fourth arrow, points north: (0, 2) makes the tip 5 up and the barbs across.
    const double w4 = 0.2 * 5 * std::tan(0.349066);
    ExpectSegments(lines, 15, {{110, 215, 110, 214}, {110, 215, 110, 214}, {110, 215, 110 + w4, 214},
                               {110, 215, 110 - w4, 214}, {110, 215, 110, 210}});
    EXPECT_NE(listing.find("OGRFeature(out_VEL):15\n  X Vel (m/s (Real) = 0.000000\n  Y Vel (m/s (Real) = 2.000000\n"
                           "  Total (m/s (Real) = 2.000000\n"),
              std::string::npos);
}

TEST_F(ShapefileExport, UniformArrowsSkippedLinesAndComputedSpeed)
{
    AddField(L"U Velocity (x)", {3, 1, 1, 1, 1, 1, 1, 1, 1});
    AddField(L"V Velocity (y)", {4, 0, 0, 0, 0, 0, 0, 0, 0});
    orva::ScriptedDialog<CShapeExporterModel> cancel([](CShapeExporterModel&) { return orva::kDialogCancel; });
    // Every second line: nodes 0, 2, 6 and 8, of which 6 and 8 are inactive. Unscaled, the
    // arrow is 0.5 x 10 long whatever the speed; without a magnitude field the speed is computed.
    ASSERT_TRUE(Export(0, 2));
    const std::string listing = Listing(Path("out_VEL.shp"));
    const std::vector<Segment> lines = Segments(listing);
    ASSERT_EQ(lines.size(), 10u) << listing;
    EXPECT_NEAR(lines[4].x0, 103, 1e-9);
    EXPECT_NEAR(lines[4].y0, 204, 1e-9);
    EXPECT_NEAR(lines[9].x0, 125, 1e-9);
    EXPECT_NE(listing.find("  Total (m/s (Real) = 5.000000\n"), std::string::npos);
}

TEST_F(ShapefileExport, SetsNotWrittenStayAsTheyWere)
{
    // An earlier export with every set.
    AddVelocities();
    orva::ScriptedDialog<CShapeExporterModel> choose([](CShapeExporterModel& m) { return Choose(m, {L"Water Depth"}); });
    ASSERT_TRUE(Export());
    const std::string field = Bytes(Path("out_FIELD.shp")), velocity = Bytes(Path("out_VEL.dbf"));

    // Cancelled: "_FIELD" stays, the others are written anew.
    orva::ScriptedDialog<CShapeExporterModel> cancel([](CShapeExporterModel&) { return orva::kDialogCancel; });
    manager.m_fieldSet->GetScalarField(L"U Velocity (x)")->SetValue(0, 7);
    ASSERT_TRUE(Export());
    EXPECT_EQ(Bytes(Path("out_FIELD.shp")), field);
    EXPECT_NE(Bytes(Path("out_VEL.dbf")), velocity);

    // A result without velocity components leaves the old "_VEL".
    const std::string newerVelocity = Bytes(Path("out_VEL.dbf"));
    manager.m_fieldSet = nullptr;
    ASSERT_TRUE(Export());
    EXPECT_EQ(Bytes(Path("out_VEL.dbf")), newerVelocity);
    // No temporary file is left beside them.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(ShapefileExport, ASetThatCannotBeWrittenIsToldAndReplacesNothing)
{
    orva::ScriptedDialog<CShapeExporterModel> cancel([](CShapeExporterModel&) { return orva::kDialogCancel; });
    ASSERT_TRUE(Export());
    const std::string geometry = Bytes(Path("out_GEO.shp"));
    // The table's name is taken by a folder: the ".shp" and ".shx" were written, the set is not.
    orva::RemoveFile(Path("out_GEO.dbf"));
    ASSERT_TRUE(orva::MakeDirectories(Path("out_GEO.dbf")));
    manager.m_mesh = nullptr;
    seams.messageBox.Clear();
    EXPECT_FALSE(Export());
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    // The file that failed and the system's reason on the second line.
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The shape file " + orva::Widen(Path("out_GEO.shp")) +
                                                    L" cannot be written.\n" + orva::Widen(Path("out_GEO.dbf")) +
                                                    L": Is a directory");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
    EXPECT_EQ(Bytes(Path("out_GEO.shp")), geometry);
    EXPECT_EQ(cancel.Runs(), 1);  // the export ended there
    EXPECT_EQ(manager.m_mesh, data->GetStructuredMesh(key));

    // A folder that does not exist.
    seams.messageBox.Clear();
    EXPECT_FALSE(manager.ExportShapefiles(orva::Widen(Path("gone/out.SHP")), 1, 1, 1, 1, 1, 1));
    ASSERT_EQ(seams.messageBox.Texts().size(), 1u);
    EXPECT_EQ(seams.messageBox.Texts()[0], L"The shape file " + orva::Widen(Path("gone/out_GEO.shp")) +
                                               L" cannot be written.\n" + orva::Widen(Path("gone/out_GEO.shp")) +
                                               L": No such file or directory");

    // A full disk: the set stays as it was.
    std::filesystem::remove_all(Path("out_GEO.dbf"));
    manager.m_mesh = data->GetStructuredMesh(key);
    ASSERT_TRUE(Export());
    const std::string table = Bytes(Path("out_GEO.dbf"));
    manager.m_mesh->SetNodeXY(0, manager.m_mesh->GetNode(0)->m_x + 0.5, manager.m_mesh->GetNode(0)->m_y);
    seams.messageBox.Clear();
    {
        orva::test::FileSizeLimit full(120);
        EXPECT_FALSE(Export());
    }
    ASSERT_EQ(seams.messageBox.Texts().size(), 1u);
    const std::wstring told = seams.messageBox.Texts()[0];
    EXPECT_EQ(told.rfind(L"The shape file " + orva::Widen(Path("out_GEO.shp")) + L" cannot be written.\n" +
                             orva::Widen(Path("out_GEO.")),
                         0),
              0u)
        << orva::Narrow(told);
    EXPECT_EQ(told.substr(told.size() - 16), L": File too large") << orva::Narrow(told);
    EXPECT_EQ(Bytes(Path("out_GEO.dbf")), table);
}

TEST_F(ShapefileExport, EverySetReachesTheDiskBeforeItReplacesAnOlderOne)
{
    orva::ScriptedDialog<CShapeExporterModel> cancel([](CShapeExporterModel&) { return orva::kDialogCancel; });
    ASSERT_TRUE(Export());
    const std::vector<std::string> files = {Path("out_GEO.shp"), Path("out_GEO.shx"), Path("out_GEO.dbf")};
    std::vector<std::string> before;
    for (const std::string& file : files)
        before.push_back(Bytes(file));
    manager.m_mesh->SetNodeXY(0, manager.m_mesh->GetNode(0)->m_x + 0.5, manager.m_mesh->GetNode(0)->m_y);
    {
        // A disk that cannot take them: told, and the old set stays whole.
        orva::test::WatchedSyncs watch(files, true);
        seams.messageBox.Clear();
        EXPECT_FALSE(Export());
        EXPECT_EQ(seams.messageBox.Texts().size(), 1u);
    }
    for (std::size_t k = 0; k < files.size(); ++k)
        EXPECT_EQ(Bytes(files[k]), before[k]) << files[k];
    {
        orva::test::WatchedSyncs watch(files);
        ASSERT_TRUE(Export());
        for (const std::string& file : files)
            EXPECT_TRUE(watch.ReachedTheDiskBeforeItsPlace(file)) << file;
    }
    EXPECT_NE(Bytes(files[0]), before[0]);
    EXPECT_NE(Listing(files[0]).find("POLYGON"), std::string::npos);
}

TEST_F(ShapefileExport, EmptyPointShapefile)
{
    CSHPShapeLib store;
    ASSERT_TRUE(gis::WriteEmptyPointShapefile(store, orva::Widen(Path("empty.SHAPE"))));
    EXPECT_EQ(Bytes(Path("empty.shp")).size(), 100u);
    EXPECT_EQ(Bytes(Path("empty.shx")).size(), 100u);
    EXPECT_EQ(Bytes(Path("empty.dbf")).size(), 34u);
    EXPECT_EQ(store.m_shapeFile, nullptr);
    EXPECT_EQ(store.m_table, nullptr);
    EXPECT_EQ(Listing(Path("empty.shp")), "Geometry: Point\nFeature Count: 0\nExtent: (0.000000, 0.000000) - (0.000000, 0.000000)\n"
              "Layer SRS WKT:\n(unknown)\n");
}

TEST(ShapefileDbase, ColumnNamesAndNumbers)
{
    EXPECT_EQ(gis::DbaseColumnNames({L"Water Surface", L"Dissolved Fraction (water)", L"Dissolved Fraction (bed)",
                                     L"Dissolved Fraction (air)", L"DISSOLVE_1x", L"Depth", L"depth "}),
              (std::vector<std::string>{"Water Surf", "Dissolved ", "Dissolve_1", "Dissolve_2", "DISSOLVE_3", "Depth",
                                        "depth_1"}));
    struct Case {
        int width, decimals;
        double value;
        const char* text;
    };
    const Case cases[] = {{9, 0, 12, "       12"},           {15, 6, -0.5, "      -0.500000"},
                          {15, 6, 12345678.5, "12345678.500000"}, {15, 6, 1e8, "***************"},
                          {15, 6, NAN, "***************"},    {15, 6, 123456.75, "  123456.750000"}};
    for (const Case& c : cases) {
        std::string field(static_cast<std::size_t>(c.width), '?');
        gis::FormatDbaseNumber(field.data(), c.width, c.decimals, c.value);
        EXPECT_EQ(field, std::string(c.text).substr(0, c.width)) << c.value;
    }
}

}
