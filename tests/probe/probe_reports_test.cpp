// The probe reports read back: the line, station-file and polyline layouts, the discharge
// through a section against hand-computed cases, the level-file lookup of the K line, and
// bad station files.
#include <cmath>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "probe/cell_sampler.h"
#include "probe/line_reports.h"
#include "probe/report_layouts.h"
#include "probe/section_reports.h"
#include "probe/station_file.h"
#include "tests/datastore/mesh_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

using probe::ReportKind;

std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n")
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = text.find(end, at);
        if (next == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return lines;
}

std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        cells.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos)
            return cells;
        at = tab + 1;
    }
}

double Number(const std::string& cell)
{
    return std::stod(cell);
}

class ReportTest : public testing::Test {
protected:
    // An I x J mesh with nodes dx and dy apart from (x0, y0).
    void Mesh(int I, int J, double dx = 1, double dy = 1, double x0 = 0, double y0 = 0)
    {
        mesh_fixtures::MakeGrid(mesh, I, J, dx, dy, x0, y0);
        mesh.BuildElements();
        fields.Setup(L"key", 1, I, J, 1);
    }
    // A scalar field whose value at node k is value(k).
    void Field(const std::wstring& name, const std::function<double(int)>& value)
    {
        CWHScalarField* f = fields.AddScalarField(name, ++ids, mesh.GetI(), mesh.GetJ(), 1);
        for (int k = 0; k < mesh.GetNodeCount(); ++k)
            f->GetValues()[k] = value(k);
    }
    void Uniform(const std::wstring& name, double v)
    {
        Field(name, [v](int) { return v; });
    }
    // Flow results of depth h (surface over a bed at 0) and velocity (u, v) everywhere.
    void Flow(double h, double u, double v)
    {
        Uniform(L"Flw Bed Elevation", 0);
        Uniform(L"Water Surface", h);
        Uniform(L"U Velocity (x)", u);
        Uniform(L"V Velocity (y)", v);
    }
    probe::ReportContext Context(int source) { return probe::ReportContext{g, mesh, &fields, source, 1}; }
    std::wstring Path(const char* name) { return orva::Widen(folder / name); }

    std::string Station(int source, const std::string& stations)
    {
        const std::wstring report = Path("station.txt");
        EXPECT_TRUE(probe::WriteStationReport(report, probe::ParseStationFile(stations), L"s.txt", Context(source)));
        return folder.ReadFile("station.txt");
    }
    // The |Q| of each "Flow Flux = " line of a station report.
    static std::vector<double> Fluxes(const std::string& report)
    {
        std::vector<double> q;
        for (const std::string& line : Lines(report, "\r\n"))
            if (auto at = line.find("Flow Flux = "); at != std::string::npos)
                q.push_back(Number(line.substr(at + 12)));
        return q;
    }

    CGlobalData g;
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
    int ids = 0;
    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
};

}

TEST(ProbeReportLayouts, ColumnsPerSourceAndKind)
{
    struct Case {
        ReportKind report;
        int source, kind;
        std::size_t column;
        const wchar_t* header;  // empty: the column has no name
        const wchar_t* field;   // the value's field, empty for coordinates and depth
        std::size_t headers, values;
    };
    const Case cases[] = {
        {ReportKind::Line, 0, 0, 2, L"Ini_Bed_Elevation_(m)", L"", 5, 5},
        {ReportKind::Line, 0, 6, 2, L"Z_Coordinate_(m)", L"Initial Bed Elevation_IJ_2", 3, 3},
        {ReportKind::Line, 3, 0, 10, L"Organic Phosphorus (OP) (mg/l)", L"Organic Phosphorus (OP)", 11, 11},
        {ReportKind::Line, 6, 0, 6, L"Bed_Changes_(m)", L"Bed Changes", 7, 7},
        {ReportKind::Line, 7, 0, 4, L"Max_Water_Depth", L"Max Water Depth", 5, 5},
        {ReportKind::Line, 1, 3, 11, L"Peak_Velocity(m/s)", L"Peak Velocity", 16, 16},
        {ReportKind::Line, 1, 0, 15, L"Froude_Number)", L"Froude Number", 16, 16},
        {ReportKind::Line, 1, 6, 9, L"Pressure_(Pa))", L"Pressure_IJ_2", 10, 10},
        // The 3D sediment header keeps the class columns its rows leave out.
        {ReportKind::Line, 2, 6, 8, L"Sus_Concentration_Class-1", L"", 16, 8},
        {ReportKind::Station, 0, 0, 2, L"Ini_Bed_Elevation_(m)", L"Initial Bed Elevation", 5, 6},
        {ReportKind::Station, 0, 6, 2, L"Z_Coodinate_(m)", L"Initial Bed Elevation_IJ_2", 3, 4},
        {ReportKind::Station, 3, 0, 3, L"Ammonia Nitrogen (NH3) (mg/l)", L"Ammonia Nitrogen (NH3)", 11, 11},
        {ReportKind::Station, 6, 0, 3, L"X Sed.Trans.Rate (m^2/s)", L"X Sediment Transport Rate", 7, 7},
        {ReportKind::Station, 7, 0, 2, L"Bed_Elevation_(m)", L"Flw Bed Elevation", 5, 5},
        {ReportKind::Station, 1, 6, 3, L"Water_Surface_(m)", L"Water Surface", 10, 11},
        // The station's chemical header names nine columns; its rows add the layers.
        {ReportKind::Station, 4, 0, 8, L"Particulate Fraction (bed)", L"Particulate Fraction (bed)", 9, 15},
        {ReportKind::Polyline, 0, 6, 2, L"Ini_Bed_Elevation_(m)", L"Initial Bed Elevation_IJ_2", 3, 3},
        {ReportKind::Polyline, 1, 6, 3, L"U_Velocity_(m/s)", L"U Velocity (x)_IJ_2", 9, 9},
        {ReportKind::Polyline, 4, 0, 9, L"Concentration in mg/l (bed)-Lay_1", L"Concentration in mg/l (bed)", 15, 15},
        {ReportKind::Polyline, 2, 0, 8, L"Sus_Concentration_Class-1", L"Suspended Load Fractional Concentration", 16, 16},
    };
    for (const Case& c : cases) {
        CGlobalData g;
        g.m_modelKind = c.kind;
        g.m_sizeClassCount = 2;
        g.m_chemicalBedLayerCount = 2;
        probe::ReportLayout layout;
        ASSERT_TRUE(probe::ReportLayoutOf(c.report, c.source, g, 3, layout));
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.report) << " source " << c.source << " kind " << c.kind);
        EXPECT_EQ(layout.headers.size(), c.headers);
        EXPECT_EQ(layout.values.size(), c.values);
        ASSERT_LT(c.column, layout.headers.size());
        EXPECT_EQ(layout.headers[c.column], c.header);
        if (*c.field && c.column < layout.values.size()) {
            EXPECT_EQ(layout.values[c.column].field, c.field);
        }
    }
    CGlobalData g;
    probe::ReportLayout layout;
    EXPECT_FALSE(probe::ReportLayoutOf(ReportKind::Line, 9, g, 1, layout));

    // Cohesive with 2 classes and 3 layers: 4 + 2 + 3 * 3 + 6 columns, the fractions by
    // layer then class.
    g.m_cohesiveClassCount = 2;
    g.m_cohesiveBedLayerCount = 3;
    ASSERT_TRUE(probe::ReportLayoutOf(ReportKind::Line, 8, g, 1, layout));
    ASSERT_EQ(layout.headers.size(), 21u);
    EXPECT_EQ(layout.headers[15], L"Cohesive_Fractions_Lay-1_Class-1");
    EXPECT_EQ(layout.headers[16], L"Cohesive_Fractions_Lay-1_Class-2");
    EXPECT_EQ(layout.headers[17], L"Cohesive_Fractions_Lay-2_Class-1");
    EXPECT_EQ(layout.values[17].component, 2);
    EXPECT_TRUE(layout.headerTrailingTab && layout.rowTrailingTab);

    // Coastal maxima columns follow the two flags.
    g.m_coastMaxHasWaves = 1;
    g.m_coastMaxHasSediment = 1;
    ASSERT_TRUE(probe::ReportLayoutOf(ReportKind::Line, 7, g, 1, layout));
    EXPECT_EQ(layout.headers.size(), 9u);
    EXPECT_EQ(layout.headers[8], L"Max_Erosion_(m)");
}

TEST_F(ReportTest, LineReportsOnAThreeByFourMeshHoldTheLinesNodes)
{
    Mesh(3, 4, 10, 100);
    Field(L"Initial Water Surface", [](int k) { return 1000 + k; });
    // I line through I = 2: nodes 1, 4, 7, 10; J line through J = 3: nodes 6, 7, 8.
    const struct {
        probe::MeshLine line;
        int index;
        std::vector<int> nodes;
    } cases[] = {{probe::MeshLine::I, 2, {1, 4, 7, 10}}, {probe::MeshLine::J, 3, {6, 7, 8}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(probe::WriteLineReport(Path("line.txt"), c.line, c.index, Context(0)));
        const auto lines = Lines(folder.ReadFile("line.txt"));
        ASSERT_EQ(lines.size(), c.nodes.size() + 1);
        EXPECT_EQ(lines[0], "X_Coordinate_(m)\tY_Coordinate_(m)\tIni_Bed_Elevation_(m)\tIni_Water_Surface_(m)\tBed_Roughness");
        for (std::size_t r = 0; r < c.nodes.size(); ++r) {
            const int k = c.nodes[r];
            const auto cells = Cells(lines[r + 1]);
            ASSERT_EQ(cells.size(), 5u);
            EXPECT_EQ(Number(cells[0]), (k % 3) * 10.0);
            EXPECT_EQ(Number(cells[1]), (k / 3) * 100.0);
            EXPECT_EQ(Number(cells[2]), mesh.GetNode(k)->m_z);
            EXPECT_EQ(Number(cells[3]), 1000.0 + k);
            EXPECT_EQ(cells[4], "0.00000000e+000");  // a missing field writes 0
        }
    }
    // The number form of every line report: 8 digits, the exponent of three.
    const auto lines = Lines(folder.ReadFile("line.txt"));
    EXPECT_EQ(Cells(lines[1])[0], "0.00000000e+000");
    EXPECT_EQ(Cells(lines[2])[0], "1.00000000e+001");
    EXPECT_EQ(Cells(lines[1])[1], "2.00000000e+002");

    // Every source has as many rows as the line has nodes; the trailing-TAB sources end
    // their lines with a TAB.
    g.m_sizeClassCount = 1;
    for (int source = 0; source <= 8; ++source) {
        ASSERT_TRUE(probe::WriteLineReport(Path("line.txt"), probe::MeshLine::I, 2, Context(source)));
        const auto rows = Lines(folder.ReadFile("line.txt"));
        const bool flux = source == 1;
        EXPECT_EQ(rows.size(), 5u + (flux ? 1 : 0)) << source;
        const bool tab = source == 2 || source == 4 || source == 8;
        EXPECT_EQ(rows[0].back() == '\t', tab) << source;
        EXPECT_EQ(rows[1].back() == '\t', tab) << source;
        EXPECT_EQ(Cells(rows[0]).size(), Cells(rows[1]).size()) << source;
    }
}

TEST_F(ReportTest, LineFluxIsTheTrapezoidSumOfDepthTimesNormalVelocity)
{
    // The I line of three nodes 2 m apart along y, U = 1.
    struct Case {
        std::function<double(int)> surface;
        double u, v, flux;
    };
    const Case cases[] = {
        {[](int) { return 1.0; }, 1, 0, 4},                            // d = 1, 2, 1
        {[](int k) { return 1.0 + k / 2; }, 1, 0, 1 * 1 + 2 * 2 + 3 * 1},  // depths 1, 2, 3
        {[](int k) { return k / 2 == 1 ? -5.0 : 1.0; }, 1, 0, 2},      // the dry middle node adds nothing
        {[](int) { return 1.0; }, 0, 3, 0},                            // flow along the line
    };
    for (const Case& c : cases) {
        fields.Clear();
        Mesh(2, 3, 5, 2);
        Uniform(L"Flw Bed Elevation", 0);
        Field(L"Water Surface", c.surface);
        Uniform(L"U Velocity (x)", c.u);
        Uniform(L"V Velocity (y)", c.v);
        ASSERT_TRUE(probe::WriteLineReport(Path("line.txt"), probe::MeshLine::I, 1, Context(1)));
        const auto lines = Lines(folder.ReadFile("line.txt"));
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines.back(), "Flow Flux = " + orva::FormatScientificExp3(c.flux, 8));
        // A dry node's depth column is 0, never negative.
        if (c.flux == 2) {
            EXPECT_EQ(Cells(lines[2])[4], "0.00000000e+000");
        }
    }
}

TEST_F(ReportTest, StationFluxOfAnObliqueSectionIsDepthTimesTheNormalFlow)
{
    Mesh(11, 11, 1, 1, 100, 200);
    const double h = 2, u = 0.5, v = -0.25;
    Flow(h, u, v);
    // Oblique, along a grid line, reversed (|Q| is the same).
    const struct {
        double x1, y1, x2, y2;
    } sections[] = {{101, 201.5, 108.5, 209}, {103, 200, 103, 210}, {109, 203, 102, 207}};
    std::string stations = std::to_string(std::size(sections)) + "\r\n";
    for (const auto& s : sections)
        stations += "7 " + std::to_string(s.x1) + " " + std::to_string(s.y1) + " " + std::to_string(s.x2) + " " +
                    std::to_string(s.y2) + "\r\n";
    const std::string report = Station(1, stations);
    const auto q = Fluxes(report);
    ASSERT_EQ(q.size(), std::size(sections));
    for (std::size_t k = 0; k < q.size(); ++k) {
        const auto& s = sections[k];
        EXPECT_NEAR(q[k], std::fabs(h * (u * (s.y2 - s.y1) - v * (s.x2 - s.x1))), 1e-6) << k;
    }
    // A section along a grid line is sampled, not lost, and the flux lines are numbered.
    EXPECT_EQ(report.find("-99999"), std::string::npos);
    const auto lines = Lines(report, "\r\n");
    EXPECT_EQ(lines[1], "3");
    EXPECT_EQ(lines[2], "0\t40");
    EXPECT_EQ(lines[43].rfind("1\tFlow Flux = ", 0), 0u);
    EXPECT_EQ(report.back(), '\n');
    EXPECT_NE(report.find("\r\n"), std::string::npos);
}

TEST_F(ReportTest, StationSectionPartlyOutsideAddsOnlyItsInsideSamples)
{
    // Nodes 0..10 along x and y; the section runs from x = -9.5 to x = 10 at y = 5: with
    // 40 samples 0.5 m apart, samples 19..39 (x = 0 .. 10) lie inside.
    Mesh(11, 11);
    const double h = 1, u = 0, v = 2;
    Flow(h, u, v);
    const std::string report = Station(1, "1\n1 -9.5 5 10 5\n");
    const auto lines = Lines(report, "\r\n");
    ASSERT_EQ(lines.size(), 3u + 40u + 1u);
    int outside = 0;
    for (int j = 0; j < 40; ++j)
        if (lines[3 + j].find("-99999") != std::string::npos) {
            ++outside;
            EXPECT_EQ(lines[3 + j], orva::FormatFixed(-9.5 + 0.5 * j, 8) + "\t5.00000000\t-99999");
        }
    EXPECT_EQ(outside, 19);
    // 20 inner samples of the full share and the last of half: -v dx with dx = 0.5.
    const auto q = Fluxes(report);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0], h * v * 0.5 * (20 + 0.5), 1e-9);
}

TEST_F(ReportTest, StationSamplesTakeCornerValuesAndDistances)
{
    Mesh(3, 3, 10, 10);
    Field(L"Initial Bed Elevation", [](int k) { return 100.0 * k; });
    // A section from node 0 to node 8 diagonally: sample 0 on node 0, sample 39 on node 8.
    const std::string report = Station(0, "1 5 0 0 20 20");
    const auto lines = Lines(report, "\r\n");
    ASSERT_EQ(lines.size(), 3u + 40u);
    EXPECT_EQ(lines[0], "X_Coordinate_(m)\tY_Coordinate_(m)\tIni_Bed_Elevation_(m)\tIni_Water_Surface_(m)\tBed_Roughness");
    const auto first = Cells(lines[3]);
    const auto last = Cells(lines[42]);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[2], "0.00000000");
    EXPECT_EQ(last[2], "800.00000000");
    EXPECT_EQ(first[5], "0.00000000");
    EXPECT_NEAR(Number(last[5]), std::hypot(20, 20), 1e-7);
    // Between nodes the value is the inverse-distance mean of the cell's four corners
    // (nodes 0, 1, 3, 4 at 2.5, 7.5, |(2.5, 10)| and |(7.5, 10)| from the sample).
    probe::CCellSampler sampler(mesh);
    probe::NodeSample s;
    ASSERT_TRUE(sampler.Sample(2.5, 0, s));
    const double w[] = {1 / 2.5, 1 / 7.5, 1 / std::hypot(2.5, 10.0), 1 / std::hypot(7.5, 10.0)};
    const double expected = (0 * w[0] + 100 * w[1] + 300 * w[2] + 400 * w[3]) / (w[0] + w[1] + w[2] + w[3]);
    EXPECT_NEAR(s.Interpolate([](int k) { return 100.0 * k; }), expected, 1e-9);
}

TEST_F(ReportTest, StationFileLayoutsOfSourcesTwoAndFour)
{
    Mesh(3, 3);
    g.m_chemicalBedLayerCount = 2;
    fields.AddVectorField(L"Concentration in mg/l (bed)", 90, 2, 3, 3, 1, 7.5);
    auto lines = Lines(Station(2, "0"), "\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "");  // the empty line after the sediment header
    EXPECT_EQ(lines[2], "0");
    lines = Lines(Station(4, "1\n1 0.5 0.5 0.5 0.5\n"), "\r\n");
    EXPECT_EQ(Cells(lines[0]).size(), 10u);  // nine names, each with its TAB
    const auto row = Cells(lines[3]);
    ASSERT_EQ(row.size(), 9u + 6u + 1u);
    EXPECT_EQ(row[9], "7.50000000");
    EXPECT_EQ(row[10], "7.50000000");
    EXPECT_EQ(row[11], "0.00000000");
    EXPECT_EQ(row.back(), "");
    // A section whose end points coincide: n identical rows.
    EXPECT_EQ(lines[3], lines[42]);
}

TEST_F(ReportTest, BadStationFiles)
{
    Mesh(3, 3);
    Flow(1, 1, 0);
    struct Case {
        std::string text;
        std::size_t sections;
        bool message;
    };
    const Case cases[] = {
        {"", 0, false},
        {"abc 1 2 3", 0, false},
        {"-4\n1 0 0 1 1\n", 0, false},
        {"2\r\n1 0 0 1 1\r\n2 0 1 2 1\r\n", 2, false},
        {"999999999999\n1 0 0 1 1\n", 1, true},
        {"3\n1 0 0 1 1\n2 0 1 2 x\n3 0 0 2 2\n", 1, true},
        {"2\n1 0 0 1 1\n#2 0 0 1 1\n", 1, true},
    };
    for (const Case& c : cases) {
        seams.messageBox.Clear();
        const auto lines = Lines(Station(1, c.text), "\r\n");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], std::to_string(c.sections)) << c.text;
        EXPECT_EQ(lines.size(), 2 + c.sections * 42) << c.text;
        ASSERT_EQ(seams.messageBox.Calls().size(), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_EQ(seams.messageBox.Calls()[0].text.rfind(L"The station file s.txt holds only 1 of ", 0), 0u);
            EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Probe Error");
        }
    }
    const probe::StationFile huge = probe::ParseStationFile("2147483647000 1 0 0 1 1");
    EXPECT_EQ(huge.declared, 2147483647000LL);
    EXPECT_LE(huge.sections.capacity(), 16u);
}

TEST_F(ReportTest, DryNodesAddNothingToTheSectionAndPolylineFlux)
{
    // Nodes at x >= 6 are dry, their surface 10 m under the bed, or exactly at the bed.
    // Depth is clamped node by node before it is interpolated, so both give the same flux;
    // a section over dry nodes only gives none.
    const std::string stations = "2\n1 0.25 4.5 9.75 4.5\n2 6.5 2.5 9.5 7.5\n";
    const std::vector<probe::PolylinePoint> across = {{0.25, 4.5, 0}, {9.75, 4.5, 38}};
    std::vector<double> station[2], polyline[2];
    for (int variant = 0; variant < 2; ++variant) {
        fields.Clear();
        Mesh(11, 11);
        Uniform(L"Flw Bed Elevation", 0);
        const double dry = variant == 0 ? -10.0 : 0.0;
        Field(L"Water Surface", [this, dry](int k) { return mesh.GetNode(k)->m_x >= 6 ? dry : 1.0; });
        Uniform(L"U Velocity (x)", 0);
        Uniform(L"V Velocity (y)", 1);
        station[variant] = Fluxes(Station(1, stations));
        ASSERT_TRUE(probe::WritePolylineReport(Path("poly.txt"), across, 0, 0, Context(1)));
        polyline[variant] = Fluxes(folder.ReadFile("poly.txt"));
    }
    ASSERT_EQ(station[0].size(), 2u);
    ASSERT_EQ(polyline[0].size(), 1u);
    EXPECT_NEAR(station[0][0], station[1][0], 1e-12);
    EXPECT_NEAR(polyline[0][0], polyline[1][0], 1e-12);
    EXPECT_NEAR(polyline[0][0], station[0][0], 1e-9);
    EXPECT_EQ(station[0][1], 0.0);
    // Wet at x <= 5 (depth 1, full weight), some of it on to x = 6: more than 5 m of a
    // metre-deep flow at 1 m/s, less than 6 m.
    EXPECT_GT(station[0][0], 5.0 - 0.25);
    EXPECT_LT(station[0][0], 6.0 - 0.25);
}

TEST_F(ReportTest, PolylineSamplesEachSegmentWithBothEnds)
{
    Mesh(11, 11, 1, 1, 5000, 7000);
    Flow(1, 1, 0);
    g.m_originX = 5000;
    g.m_originY = 7000;
    Field(L"Initial Bed Elevation", [this](int k) { return mesh.GetNode(k)->m_x; });
    // Drawing coordinates; the second point asks for 3 samples between, the third none:
    // 5 rows on the first segment and 2 on the second, the middle point twice.
    const std::vector<probe::PolylinePoint> points = {{1, 1, 0}, {5, 1, 3}, {5, 3, 0}};
    ASSERT_TRUE(probe::WritePolylineReport(Path("poly.txt"), points, g.m_originX, g.m_originY, Context(0)));
    auto lines = Lines(folder.ReadFile("poly.txt"), "\r\n");
    ASSERT_EQ(lines.size(), 1u + 5u + 2u);
    const double xs[] = {5001, 5002, 5003, 5004, 5005, 5005, 5005};
    for (std::size_t r = 0; r < std::size(xs); ++r) {
        const auto cells = Cells(lines[r + 1]);
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_NEAR(Number(cells[0]), xs[r], 1e-9);
        // Values at the mesh position, far from the drawing origin.
        EXPECT_NEAR(Number(cells[2]), xs[r], 1e-6);
    }
    EXPECT_EQ(lines[5], lines[6]);
    EXPECT_EQ(Cells(lines[1])[0], "5.00100000e+003");

    // Samples outside the mesh leave no line; fewer than two points give the header and
    // for flow results a zero flux.
    ASSERT_TRUE(probe::WritePolylineReport(Path("poly.txt"), {{-20, 1, 0}, {2, 1, 10}}, g.m_originX, g.m_originY,
                                           Context(0)));
    EXPECT_EQ(Lines(folder.ReadFile("poly.txt"), "\r\n").size(), 1u + 2u);
    ASSERT_TRUE(probe::WritePolylineReport(Path("poly.txt"), {{1, 1, 0}}, g.m_originX, g.m_originY, Context(1)));
    lines = Lines(folder.ReadFile("poly.txt"), "\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Flow Flux = 0.00000000e+000");
}

TEST_F(ReportTest, PolylineFluxMatchesTheStationFluxOfTheSameSection)
{
    Mesh(21, 21);
    Flow(1.5, 0.75, 0.4);
    // The station file samples 42 points on 21 x 21: a two-point polyline with 40 between.
    const std::string station = Station(1, "1\n1 2.5 3 17 11.5\n");
    ASSERT_TRUE(probe::WritePolylineReport(Path("poly.txt"), {{2.5, 3, 0}, {17, 11.5, 40}}, 0, 0, Context(1)));
    const auto poly = Lines(folder.ReadFile("poly.txt"), "\r\n");
    const auto q = Fluxes(station);
    ASSERT_EQ(q.size(), 1u);
    ASSERT_EQ(poly.size(), 1u + 42u + 1u);
    EXPECT_NEAR(Number(poly.back().substr(12)), q[0], 1e-7);
    EXPECT_NEAR(q[0], 1.5 * std::fabs(0.75 * 8.5 - 0.4 * 14.5), 1e-7);

    // The same section split at a junction: each half counts its end samples half, so
    // the sum is unchanged.
    ASSERT_TRUE(probe::WritePolylineReport(Path("poly.txt"), {{2.5, 3, 0}, {9.75, 7.25, 19}, {17, 11.5, 19}}, 0, 0,
                                           Context(1)));
    const auto split = Lines(folder.ReadFile("poly.txt"), "\r\n");
    EXPECT_NEAR(Number(split.back().substr(12)), q[0], 1e-7);
}

TEST_F(ReportTest, KLineFindsTheLevelFileAndReadsTheNodesBlock)
{
    Mesh(2, 2);
    g.m_levelCount = 3;
    mesh.SetNodeType(0, mesh.GetInactiveCode());
    for (int h = 0; h < 3; ++h)
        Uniform(L"U Velocity (x)_IJ_" + std::to_wstring(h), 10 + h);
    const std::string caseFolder = folder / "case";
    orva::MakeDirectories(caseFolder);
    auto write = [&](const char* name, const std::string& text) { folder.WriteFile(std::string("case/") + name, text); };
    auto report = [&](int i, int j) {
        seams.messageBox.Clear();
        EXPECT_TRUE(probe::WriteKLineReport(Path("k.txt"), i, j, i + (j - 1) * 2, orva::Widen(caseFolder), Context(1)));
        return Lines(folder.ReadFile("k.txt"));
    };
    const std::string heading = "Z_Coordinate_(m)\tU(X)_Velocity_(m/s)\tV(Y)_Velocity_(m/s)\tW(Z)_Velocity_(m/s)";

    // Only the stretching record: the message, the two heading lines.
    write("p.given.fuz", "0\n0.5\n1\n");
    auto lines = report(2, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "For Node I = 2  J = 1");
    EXPECT_EQ(lines[1], heading);
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"The vertical distribution file (*.fuz) can't be found !"});
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");

    // Three active nodes 2, 3, 4 with three levels each; "b.FUZ" is the last by name.
    const std::string levels = "2\t1\t0\t1\t0\n1\n2\n3\n3\t1\t0\t1\t0\n4\n5\n6\n4\t1\t0\t1\t0\n7\n8\n9\n";
    write("a.fuz", "garbage");
    write("b.FUZ", levels);
    lines = report(1, 2);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(lines[2], "4.00000000e+000\t1.00000000e+001\t0.00000000e+000\t0.00000000e+000");
    EXPECT_EQ(Cells(lines[4])[0], "6.00000000e+000");
    EXPECT_EQ(Cells(lines[4])[1], "1.20000000e+001");

    // An inactive node, a file of another mesh (too short; blocks of other nodes).
    lines = report(1, 1);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    write("b.FUZ", "2\t1\t0\t1\t0\n1\n2\n3\n");
    lines = report(2, 2);
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"doesn't fit the mesh"), std::wstring::npos);
    write("b.FUZ", "7\t1\t0\t1\t0\n1\n2\n3\n8\t1\t0\t1\t0\n4\n5\n6\n9\t1\t0\t1\t0\n7\n8\n9\n");
    EXPECT_EQ(report(2, 2).size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    // The case's own "<project>.fuz" is read whenever it is there, not a copy of a mesh
    // saved into the case folder under a later name.
    g.m_projectKey = orva::Widen(folder / "a");
    write("a.fuz", levels);
    write("copy.fuz", "2\t1\t0\t1\t0\n1\n2\n3\n");
    lines = report(1, 2);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(probe::FindLevelFile(orva::Widen(caseFolder), L"a"), orva::Widen(caseFolder) + L"/a.fuz");
    EXPECT_EQ(probe::FindLevelFile(orva::Widen(caseFolder), L"other"), orva::Widen(caseFolder) + L"/copy.fuz");
}

TEST_F(ReportTest, AReportThatCannotBeWrittenSaysSoAndKeepsTheOldOne)
{
    Mesh(3, 3);
    const std::wstring missing = Path("no/such/folder/r.txt");
    EXPECT_FALSE(probe::WriteLineReport(missing, probe::MeshLine::I, 1, Context(0)));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"could not be written"), std::wstring::npos);
    EXPECT_FALSE(orva::PathExists(orva::Narrow(missing)));
    // A failed report leaves nothing half written; a written one replaces the old.
    folder.WriteFile("old.txt", "old");
    ASSERT_TRUE(probe::WriteLineReport(Path("old.txt"), probe::MeshLine::J, 1, Context(5)));
    EXPECT_EQ(Lines(folder.ReadFile("old.txt")).size(), 4u);
}

TEST(CellSampler, EdgeAndCornerPointsBelongToTheFirstCellHoldingThem)
{
    CWHStructuredMesh mesh;
    mesh_fixtures::MakeGrid(mesh, 3, 3, 2, 2);
    mesh.BuildElements();
    probe::CCellSampler sampler(mesh);
    const struct {
        double x, y;
        int element;
    } cases[] = {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {4, 4, 3}, {3, 2, 1}, {0, 0, 0}, {4.5, 1, -1}, {-0.1, 1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(sampler.Locate(c.x, c.y), c.element) << c.x << " " << c.y;
    EXPECT_EQ(sampler.Locate(std::nan(""), 1), -1);
    // On a corner node that node's weight dominates.
    probe::NodeSample s;
    ASSERT_TRUE(sampler.Sample(2, 2, s));
    int dominant = -1;
    for (int k = 0; k < 4; ++k)
        if (s.weights[k] > 0.999)
            dominant = s.nodes[k];
    EXPECT_EQ(dominant, 4);

    // An inactive corner drops its cells; the sampler agrees with the cells left.
    mesh.SetNodeType(4, mesh.GetInactiveCode());
    mesh.BuildElements();
    probe::CCellSampler fewer(mesh);
    for (int e = 0; e < mesh.GetElementCount(); ++e) {
        const CWHMeshElement& el = mesh.GetElements()[e];
        const CWHMeshNode& a = *mesh.GetNode(el.m_nodes[0]);
        const CWHMeshNode& c = *mesh.GetNode(el.m_nodes[2]);
        EXPECT_EQ(fewer.Locate((a.m_x + c.m_x) / 2, (a.m_y + c.m_y) / 2), e);
    }
}
