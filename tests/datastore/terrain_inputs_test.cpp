/*
 * Writes small text files into a case folder, imports them through the manager and checks what
 * lands in the data set: height grids as structured mesh 1000, scatter points and cross sections
 * as point cloud 0. A good import replaces the mesh of that id. A refused one must show a single
 * message box with the file's path and the reason, and must leave the earlier mesh object and its
 * settings in place. Some tests also call the parsers directly, for the exact reason text or the
 * progress steps. Each test builds its own case, so no data passes from one test to another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "datastore/structured_mesh.h"
#include "datastore/terrain_inputs.h"
#include "platform/mapped_file.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/datastore/geo_case_fixture.h"

namespace {

// Three rows of four values with CRLF line ends, the last row split by tabs rather than blanks.
// The no-data value stands in row 1, column 2, counted from zero, so it becomes node 1 * 4 + 2 =
// 6. The refusal test below imports this grid first, to have a DEM that must survive.
const char* kGrid = "ncols 4\r\n"
                    "nrows 3\r\n"
                    "xllcenter 100.0\r\n"
                    "yllcenter 200.0\r\n"
                    "cellsize 10\r\n"
                    "NODATA_value -9999\r\n"
                    "1 2 3 4\r\n"
                    "5 6 -9999 8\r\n"
                    "9\t10\t11\t12\r\n";

}

TEST(TerrainInputs, AsciiGridBecomesTheDemMesh)
{
    GeoCase c;
    const std::string path = c.folder.WriteFile("dem.asc", kGrid);
    c.manager.ReadDemGrid(orva::Widen(path));
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    CWHStructuredMesh* dem = c.DataSet().GetStructuredMeshById(1000);
    ASSERT_NE(dem, nullptr);
    EXPECT_EQ(dem->GetName(), L"DEM");
    EXPECT_EQ(dem->GetNodeCount(), 12);
    EXPECT_EQ(c.manager.m_demCellSize, 10.0);
    // The first value read is the north-west corner.
    EXPECT_EQ(dem->GetNode(0)->m_x, 100.0);
    // Rows run from north to south, so the first row lies two cells above yllcenter: 200 + (3 - 1)
    // * 10 = 220. Node 11, in the last row, lies on yllcenter itself.
    EXPECT_EQ(dem->GetNode(0)->m_y, 220.0);
    EXPECT_EQ(dem->GetNode(0)->m_z, 1.0);
    EXPECT_EQ(dem->GetNode(11)->m_y, 200.0);
    EXPECT_EQ(dem->GetNode(6)->m_z, -9999.0);  // no-data cells keep their value, typed as holding none
    // Each comparison adds 0 or 1. Of the 4 x 3 nodes just 5 and 6 have neighbours on all sides,
    // which leaves 10 on the rim with type -20000.
    int rim = 0;
    for (int k = 0; k < 12; ++k)
        rim += dem->GetNode(k)->m_type == -20000;
    EXPECT_EQ(rim, 10);
    EXPECT_EQ(dem->GetNode(5)->m_type, 0);
    EXPECT_EQ(dem->GetNode(6)->m_type, -10000) << "no-data is inactive, and stays so";

    // A second import replaces the mesh.
    const std::string second = c.folder.WriteFile("dem2.asc", "a 2\nb 2\nc 0\nd 0\ne 1\nf -1\n1 2\n3 4\n");
    // The header words of this file are single letters, so the six header values are taken by
    // their position and not by name. It describes 2 x 2 values, hence four nodes.
    c.manager.ReadDemGrid(orva::Widen(second));
    EXPECT_EQ(c.DataSet().GetStructuredMeshById(1000)->GetNodeCount(), 4);
    // The whole list is counted because a lookup by id returns one mesh and would not show an old
    // DEM left beside the new one.
    int dems = 0;
    for (auto& mesh : c.DataSet().StructuredMeshes())
        dems += mesh.GetId() == 1000;
    EXPECT_EQ(dems, 1);
}

TEST(TerrainInputs, TheDemHoldsTheFileValuesExactlyAndItsNoData)
{
    // Values of more digits than a float keeps, exponents, signs and the no-data value.
    const char* tokens[] = {"0.1", "-0.25", "1e-3", "123456.789012345678", "7.25", "-9999", "2.5E2",
                            "-3.14159265358979", "-9999.0", "4000.000001", "1.7976931348623157e308", "-9999"};
    // The step of 0.1 has no exact binary form, so the coordinates checked below agree exactly
    // only if they are computed as origin plus index times cell size, not by adding up steps.
    std::string text = "ncols 4\nnrows 3\nxllcenter 0.5\nyllcenter -7\ncellsize 0.1\nNODATA_value -9999\n";
    // A line ends after tokens 3, 7 and 11, which gives the three rows of four that the header
    // announces.
    for (int k = 0; k < 12; ++k)
        text += std::string(tokens[k]) + (k % 4 == 3 ? "\n" : " ");
    GeoCase c;
    ASSERT_TRUE(c.manager.ReadDemGrid(orva::Widen(c.folder.WriteFile("exact.asc", text))));
    const CWHStructuredMesh* dem = c.DataSet().GetStructuredMeshById(1000);
    ASSERT_NE(dem, nullptr);
    ASSERT_NE(dem->GetGrid(), nullptr);
    // The reference is taken before any node is asked for, so that its address can later show that
    // the mesh still holds this same grid object and not an equal copy.
    const AsciiGrid& grid = *dem->GetGrid();
    ASSERT_EQ(grid.Count(), 12u);
    EXPECT_EQ(dem->GetElementCount(), 0) << "no cells";
    for (int k = 0; k < 12; ++k) {
        // The comparison is exact, so the reader must round each token to the same double as
        // strtod. The token 1.7976931348623157e308 is the largest finite double and would become
        // infinite in a float.
        const double value = std::strtod(tokens[k], nullptr);
        EXPECT_EQ(grid.values[static_cast<std::size_t>(k)], value) << tokens[k];
        // No-data is decided by value and not by spelling: token 8, written -9999.0, counts as
        // no-data just like tokens 5 and 11.
        EXPECT_EQ(grid.HoldsData(static_cast<std::size_t>(k)), value != -9999.0) << tokens[k];
        // The nodes, made when asked for, carry the same values and the types of the reader.
        const CWHMeshNode& n = *dem->GetNode(k);
        EXPECT_EQ(n.m_z, value) << tokens[k];
        EXPECT_EQ(n.m_x, 0.5 + (k % 4) * 0.1);
        // Row 0 is the northernmost, so the row index is turned round: token 5 is in row 1 and
        // gets y = -7 + (2 - 1) * 0.1.
        EXPECT_EQ(n.m_y, -7 + (2 - k / 4) * 0.1);
        // No-data is tested before the rim. Nodes 8 and 11 lie on the rim but get -10000, and so
        // does inner node 5. That leaves node 6 as the one inner node with data, of type 0.
        const int type = value == -9999.0 ? -10000 : (k == 5 || k == 6) ? 0 : -20000;
        EXPECT_EQ(n.m_type, type) << tokens[k];
    }
    EXPECT_EQ(dem->GetGrid().get(), &grid) << "asking for nodes keeps the grid";

    // A change to the DEM's nodes is the mesh's own: the grid goes, the other nodes stay.
    CWHStructuredMesh* edited = c.DataSet().GetStructuredMeshById(1000);
    // This shared pointer keeps the grid alive after the mesh lets go of it, as a display would.
    // Without it the values could not be read after the edit.
    const std::shared_ptr<const AsciiGrid> shown = edited->GetGrid();
    edited->SetNodeZ(0, 5.0);
    EXPECT_EQ(edited->GetGrid(), nullptr);
    EXPECT_EQ(edited->GetNodeCount(), 12);
    EXPECT_EQ(edited->GetNode(0)->m_z, 5.0);
    EXPECT_EQ(edited->GetNode(3)->m_z, 123456.789012345678);
    EXPECT_EQ(shown->values[0], 0.1) << "a display sharing the grid keeps what it showed";
}

TEST(TerrainInputs, BadAsciiGridsAreRefusedAndKeepTheDem)
{
    const std::string header = "ncols 4\nnrows 3\nxll 0\nyll 0\ncellsize 1\nnodata -9999\n";
    // The field what names the case in a failure report. The huge counts ask for 100000 x 100000 =
    // 10^10 values, more than a 32-bit int can hold, while the file has three; the missing values
    // case stops at 11 of 12.
    struct Row {
        const char* what;
        std::string text;
    } rows[] = {
        {"short header", "ncols 4\nnrows 3\n"},
        {"text for a count", "ncols four\nnrows 3\nxll 0\nyll 0\ncellsize 1\nnodata -9999\n1 2 3 4\n"},
        {"zero rows", "ncols 4\nnrows 0\nxll 0\nyll 0\ncellsize 1\nnodata -9999\n"},
        {"huge counts", "ncols 100000\nnrows 100000\nxll 0\nyll 0\ncellsize 1\nnodata -9999\n1 2 3\n"},
        {"missing values", header + "1 2 3 4\n5 6 7 8\n9 10 11\n"},
        {"text for a value", header + "1 2 3 4\n5 6 x 8\n9 10 11 12\n"},
        {"empty header value", "ncols\nnrows 3\nxll 0\nyll 0\ncellsize 1\nnodata -9999\n1 2 3 4\n"},
    };
    for (const Row& row : rows) {
        // A new case for each row keeps the message count at one per refusal, and the good import
        // gives each refusal a DEM to preserve.
        GeoCase c;
        c.manager.ReadDemGrid(orva::Widen(c.folder.WriteFile("ok.asc", kGrid)));
        CWHStructuredMesh* before = c.DataSet().GetStructuredMeshById(1000);
        const std::wstring bad = orva::Widen(c.folder.WriteFile("bad.asc", row.text));
        c.manager.ReadDemGrid(bad);
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u) << row.what;
        EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
        // rfind with position 0 can match only at the start, so this is a starts-with test. The
        // reason after the path is left open here because it differs from row to row.
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text.rfind(L"File cannot be loaded!\n" + bad + L"\n", 0), 0u)
            << orva::Narrow(c.seams.messageBox.Calls()[0].text);
        // Comparing pointers shows that the mesh was not removed and made again with equal
        // content.
        EXPECT_EQ(c.DataSet().GetStructuredMeshById(1000), before) << row.what;
        EXPECT_EQ(before->GetNodeCount(), 12);
        // The refused files carry a cell size of 1, so a 10 here shows that nothing of their
        // header was stored.
        EXPECT_EQ(c.manager.m_demCellSize, 10.0);
    }
    AsciiGrid grid;
    std::wstring error;
    EXPECT_FALSE(ParseAsciiGrid(header + "1 2 3 4\n5 6 x 8\n9 10 11 12\n", grid, error));
    EXPECT_EQ(error.rfind(L"Line 8: value 7 of 12", 0), 0u) << orva::Narrow(error);
}

TEST(TerrainInputs, ScatterPointsReplaceTheCloud)
{
    GeoCase c;
    // The cloud first gets a poly-line from a cross section, so that the count of zero after the
    // scatter import shows a real replacement.
    c.manager.ReadMeasuredCrossSections(orva::Widen(c.folder.WriteFile("a.mesh_mcs", "1\n1 2\n0 0 1\n1 1 2\n")));
    ASSERT_EQ(c.DataSet().GetPointCloudById(0)->GetPolyLineCount(), 1);
    c.manager.ReadScatterPoints(orva::Widen(c.folder.WriteFile("p.mesh_xyz", "3\n1 2 3\n4 5 6\n7 8 9\n")));
    CWHUnStructuredMesh* cloud = c.DataSet().GetPointCloudById(0);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetName(), L"Scatter Points");
    EXPECT_EQ(cloud->GetNodeCount(), 3);
    EXPECT_EQ(cloud->GetPolyLineCount(), 0);
    EXPECT_EQ(cloud->GetNode(2)->m_z, 9.0);
    // The type of a scatter point is its index in the file, counted from zero.
    EXPECT_EQ(cloud->GetNode(2)->m_type, 2);

    // In turn: more points announced than given, no count at all, a word in place of a coordinate,
    // and a count of 900 million with one point behind it.
    for (const char* bad : {"5\n1 2 3\n", "x\n", "2\n1 2 3\n4 five 6\n", "900000000\n1 2 3\n"}) {
        // All the refusals share one case, so the record is emptied before each; otherwise the
        // count of one would fail from the second file on.
        c.seams.messageBox.Clear();
        const std::wstring path = orva::Widen(c.folder.WriteFile("bad.mesh_xyz", bad));
        c.manager.ReadScatterPoints(path);
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u) << bad;
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text.rfind(L"File cannot be loaded!\n" + path + L"\n", 0), 0u)
            << orva::Narrow(c.seams.messageBox.Calls()[0].text);
        EXPECT_EQ(c.DataSet().GetPointCloudById(0), cloud) << bad;
    }
}

TEST(TerrainInputs, CrossSectionsWithFlagsRunTheSameWay)
{
    GeoCase c;
    // The third number of a section line is the flag. With 0 the points stay in file order; with 1
    // they are turned round, so heights 4, 5, 6 are stored as 6, 5, 4. The word after the section
    // count is accepted and ignored.
    const std::string flagged = "2 sections\n1 3 0\n0 0 1\n1 0 2\n2 0 3\n2 3 1\n0 5 4\n1 5 5\n2 5 6\n";
    ASSERT_EQ(c.manager.ReadMeasuredCrossSections(orva::Widen(c.folder.WriteFile("f.mesh_mcs", flagged))), 1);
    CWHUnStructuredMesh* cloud = c.DataSet().GetPointCloudById(0);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetNodeCount(), 6);
    EXPECT_EQ(cloud->m_largestPolyLine, 3);
    const CWHPolyLine* second = cloud->GetPolyLine(1);
    ASSERT_EQ(second->GetPointCount(), 3);
    EXPECT_EQ(second->GetPoint(0)->m_z, 6.0);
    // Point types follow the stored order, not the file's: the point that came last in the file is
    // now first and has type 0.
    EXPECT_EQ(second->GetPoint(0)->m_type, 0);
    EXPECT_EQ(second->GetPoint(2)->m_z, 4.0);
    // The cloud's own nodes are turned round as well. The first section fills nodes 0 to 2, so
    // node 3 is the first stored point of the second.
    EXPECT_EQ(cloud->GetNode(3)->m_z, 6.0);
    EXPECT_EQ(cloud->GetNode(3)->m_type, 3);
    EXPECT_EQ(cloud->GetPolyLine(0)->GetPoint(0)->m_z, 1.0);

    // The same points without the flag column: the second section then starts with height 4, as
    // written.
    const std::string plain = "2\n1 3\n0 0 1\n1 0 2\n2 0 3\n2 3\n0 5 4\n1 5 5\n2 5 6\n";
    ASSERT_EQ(c.manager.ReadMeasuredCrossSections(orva::Widen(c.folder.WriteFile("p.mesh_mcs", plain))), 1);
    EXPECT_EQ(c.DataSet().GetPointCloudById(0)->GetPolyLine(1)->GetPoint(0)->m_z, 4.0);

    // An empty section gives an empty poly-line.
    ASSERT_EQ(c.manager.ReadMeasuredCrossSections(orva::Widen(c.folder.WriteFile("e.mesh_mcs", "2\n1 0\n2 1\n0 0 0\n"))), 1);
    EXPECT_EQ(c.DataSet().GetPointCloudById(0)->GetPolyLine(0)->GetPointCount(), 0);
    EXPECT_EQ(c.DataSet().GetPointCloudById(0)->GetPolyLine(1)->GetPointCount(), 1);
}

TEST(TerrainInputs, RefusedCrossSectionFilesLeaveTheWarehouse)
{
    GeoCase c;
    ASSERT_EQ(c.manager.ReadMeasuredCrossSections(orva::Widen(c.folder.WriteFile("ok.mesh_mcs", "1\n1 1\n0 0 0\n"))), 1);
    CWHUnStructuredMesh* cloud = c.DataSet().GetPointCloudById(0);
    // These go beyond the limits for the first number and the point count of a section, give a
    // section line four numbers, end before the announced sections are complete, or put a word
    // where a number belongs.
    for (const char* bad : {"1\n1 1000001\n0 0 0\n", "1\n-1 1\n0 0 0\n", "1\n1000001 1\n0 0 0\n", "1\n1 2 3 4\n0 0 0\n",
                            "2\n1 1\n0 0 0\n", "1\n1 2\n0 0 0\n1 x 1\n", "9999999\n1 1\n0 0 0\n"}) {
        c.seams.messageBox.Clear();
        const std::wstring path = orva::Widen(c.folder.WriteFile("bad.mesh_mcs", bad));
        EXPECT_EQ(c.manager.ReadMeasuredCrossSections(path), 0) << bad;
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u) << bad;
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text.rfind(L"File cannot be loaded!\n" + path + L"\n", 0), 0u)
            << orva::Narrow(c.seams.messageBox.Calls()[0].text);
        EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
        EXPECT_EQ(c.DataSet().GetPointCloudById(0), cloud) << bad;
    }
    // A million points per section is still accepted by the header check.
    CrossSectionFile file;
    std::wstring error;
    // Parsing still fails, since one point follows instead of a million, but not for the count
    // itself. Together with the refused 1000001 above this pins the limit at exactly 1000000.
    EXPECT_FALSE(ParseCrossSections("1\n1 1000000\n0 0 0\n", file, error));
    EXPECT_EQ(error.find(L"out of range"), std::wstring::npos) << orva::Narrow(error);
}

TEST(TerrainInputs, LargeGridsReadWholeInEveryLayout)
{
    // 1100 x 1000 values, enough to be read in pieces where the lines allow it: one row a
    // line, rows split over two lines, a bad value in the last rows, a value missing.
    constexpr int columns = 1100, rows = 1000;
    // Quarters are exact both in a double and in the six decimals of to_string, so values can be
    // compared for equality after reading. The period of 977 does not divide 1100, so neighbouring
    // rows differ and a misplaced row shows.
    auto value = [](std::size_t k) { return static_cast<double>(k % 977) * 0.25 - 3.0; };
    // A split of 0 puts a whole row on one line; 550 breaks each row of 1100 into two lines. The
    // indexes bad and missing pick the value to spoil or to leave out.
    auto grid = [&](int split, std::size_t bad, std::size_t missing) {
        std::string text = "ncols 1100\nnrows 1000\nxllcorner 0\nyllcorner 0\ncellsize 2\nNODATA_value -9999\n";
        for (std::size_t k = 0; k < std::size_t(columns) * rows; ++k) {
            if (k == missing)
                continue;
            text += k == bad ? std::string("1.x5") : std::to_string(value(k));
            const std::size_t i = k % columns;
            // The end of a row is tested first, so it gets CRLF even where the split would also
            // break. The check for a split above 0 keeps the remainder from dividing by zero.
            text += i + 1 == columns ? "\r\n" : split > 0 && (i + 1) % split == 0 ? "\n" : " ";
        }
        return text;
    };
    // The largest size_t equals no index in the grid, so it switches off bad or missing.
    const std::size_t none = std::size_t(-1), last = std::size_t(columns) * rows - 1;
    struct Row {
        const char* what;
        std::string text;
        std::wstring error;  // the start of the reason, empty when read
    } cases[] = {
        {"one row a line", grid(0, none, none), L""},
        {"rows over two lines", grid(550, none, none), L""},
        {"a bad value near the end", grid(0, last - 5, none), L"Line 1006: value 1099995 of 1100000: not a number."},
        {"a value missing", grid(0, none, 12345), L"Line 1006: value 1100000 of 1100000: the file ends"},
    };
    for (const Row& row : cases) {
        AsciiGrid parsed;
        std::wstring error;
        int begun = 0, steps = 0;
        ParseProgress progress;
        progress.begin = [&](int n) { begun = n; };
        progress.step = [&] { ++steps; };
        const bool read = ParseAsciiGrid(row.text, parsed, error, progress);
        if (!row.error.empty()) {
            EXPECT_FALSE(read) << row.what;
            EXPECT_EQ(error.rfind(row.error, 0), 0u) << row.what << ": " << orva::Narrow(error);
            continue;
        }
        ASSERT_TRUE(read) << row.what << ": " << orva::Narrow(error);
        ASSERT_EQ(parsed.Count(), std::size_t(columns) * rows) << row.what;
        // Mismatches are counted and reported once, since a check per value could print over a
        // million failures.
        std::size_t wrong = 0;
        for (std::size_t k = 0; k < parsed.Count(); ++k)
            wrong += parsed.values[k] != value(k);
        EXPECT_EQ(wrong, 0u) << row.what;
        EXPECT_EQ(begun, rows) << row.what;
        // The steps follow the grid's rows and not the lines of text: the layout with 2000 value
        // lines also gives 1000.
        EXPECT_EQ(steps, rows) << row.what << ": one step a row";
    }
    // The program's import of the large grid.
    GeoCase c;
    ASSERT_TRUE(c.manager.ReadDemGrid(orva::Widen(c.folder.WriteFile("large.asc", cases[0].text))));
    const CWHStructuredMesh* dem = c.DataSet().GetStructuredMeshById(1000);
    ASSERT_NE(dem, nullptr);
    EXPECT_EQ(dem->GetNodeCount(), columns * rows);
    EXPECT_EQ(dem->GetGrid()->values[last], value(last));
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());
}

namespace {

// A status bar whose progress bar runs `atFirstStep` at the first step it is given: the
// moment a program cuts the file short while the import reads it.
class CuttingStatusBar : public orva::RecordingStatusBar {
public:
    // Must be set before the import starts, and is empty once it has run.
    std::function<void()> atFirstStep;
    std::unique_ptr<orva::IProgressControl> CreateProgressControl(bool, const orva::PixelRect&) override
    {
        class Control : public orva::RecordingProgressControl {
        public:
            // The control refers to the bar's own function, not to a copy, so clearing it holds
            // for every control the bar makes. The bar must therefore outlive its controls.
            explicit Control(std::function<void()>& cut) : m_cut(cut) {}
            void StepIt() override
            {
                RecordingProgressControl::StepIt();
                Cut();
            }
            // Progress may be shown by steps or by positions, so whichever comes first triggers
            // the cut.
            void SetPosition(int position) override
            {
                RecordingProgressControl::SetPosition(position);
                Cut();
            }

        private:
            void Cut()
            {
                // exchange empties the function before the old one is called, so it runs once and
                // later steps find nothing to do.
                if (m_cut)
                    std::exchange(m_cut, nullptr)();
            }
            std::function<void()>& m_cut;
        };
        return std::make_unique<Control>(atFirstStep);
    }
};

}

// Another program cuts the grid short while the import reads it: the import is refused with
// the file and the reason the mesh reader gives, and no DEM is made of the zeros read.
TEST(TerrainInputs, AGridCutShortWhileItIsImportedIsRefusedAsCutShort)
{
    GeoCase c;
    std::string text = "ncols 1000\nnrows 1000\nxllcenter 0\nyllcenter 0\ncellsize 1\nNODATA_value -9999\n";
    // Each row takes 1000 * 5 + 1 = 5001 bytes, about 5 MB in all. The cut to 8192 bytes leaves
    // the header and less than two rows.
    for (int row = 0; row < 1000; ++row) {
        for (int column = 0; column < 1000; ++column)
            text += "12.5 ";
        text += '\n';
    }
    const std::string path = c.folder.WriteFile("cut.asc", text);
    CuttingStatusBar bar;
    bar.atFirstStep = [&] { std::filesystem::resize_file(path, 8192); };
    orva::Seams().statusBar = &bar;
    const bool read = c.manager.ReadDemGrid(orva::Widen(path));
    // The case's own bar is put back before any check, because a failing ASSERT leaves the test at
    // once and the global seam would then point to a destroyed local object. That is why the
    // result is stored first and checked afterwards.
    orva::Seams().statusBar = &c.seams.statusBar;
    EXPECT_FALSE(read);
    EXPECT_EQ(c.DataSet().GetStructuredMeshById(1000), nullptr);
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(c.seams.messageBox.Calls()[0].text.find(orva::Widen(path)), std::wstring::npos);
    EXPECT_NE(c.seams.messageBox.Calls()[0].text.find(orva::kFileCutShort), std::wstring::npos)
        << orva::Narrow(c.seams.messageBox.Calls()[0].text);
}
