// The road of a new case from terrain to two launched runs, on a copy of the example
// through the real frame: a DEM with no data over a third of its cells imported into the
// flood model kind, a rectangular mesh generated over it (the nodes over no data made
// inactive, and the user told), its two ends made boundary lines, an inlet string given a
// measured hydrograph with blank lines (edited and saved in the real "Spread Sheet" editor)
// and a bed load, an outlet string given a water level, flow and sediment parameters set in
// their sheets, then "Run Simulation..." for a flow run and, from its result, a sediment
// run with the test model program. What the model reads is read back from the case folder
// by the program's own readers. Last, a second case is loaded and the terrain follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "boundary/boundary_condition_file.h"
#include "boundary/boundary_series_file.h"
#include "boundary/series_file_checks.h"
#include "boundary/ui/boundary_condition_pages.h"
#include "datastore/data_set.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/run_table.h"
#include "datastore/spread_sheet_model.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/ui/ps_set_parameters.h"
#include "project/run_simulation_model.h"
#include "project/ui/run_simulation_dialog.h"
#include "shell/dlg_xy_plot_test.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "shell/sheet_base.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/support/mesh_file_check.h"
#include "tests/ui/roads/run_road.h"
#include "tools/mesh_generation.h"
#include "tools/mesh_tool_dialogs.h"

namespace {

using orva::test::LogLines;
using orva::test::Words;

constexpr int kFloodKind = 33070, kImportDem = 33063, kGenerateMesh = 33074, kCaseNew = 32973, kCaseLoad = 32975;
// A measured hydrograph as a spreadsheet exports it: blank lines after the count and
// between the rows.
constexpr const char* kMeasured = "3\n\n0 40\n\n3600 120\n7200 80\n\n";
// What the editor saves after the user added a fourth row.
constexpr const char* kSaved = "4\n0\t40\n3600\t120\n7200\t80\n10800\t60\n";
constexpr const char* kBedLoad = "1 3\n0 0.5 1\n3600 0.75 1\n7200 0.5 1\n";

// Terrain over the example reach as a national survey exports it: 10 m cells projected to
// metres, the bed rising to the east in a valley, and no data (-32768) beyond a border
// that cuts into the reach's northern bank halfway down (the reach's ends stay on data).
const orva::test::AsciiGridHeader kGrid{221, 81, -200, -400, 10, -32768};
std::optional<double> TerrainAt(double x, double y)
{
    if (y > 40 + 0.2 * std::abs(x - 900))
        return std::nullopt;
    return 100 + 0.01 * x + 0.00002 * y * y;
}
// A grid value's point, the centre of its cell: column c east of the lower-left corner, row
// r of the file from the north.
const double kFirstX = kGrid.xllcorner + 0.5 * kGrid.cellSize, kFirstY = kGrid.yllcorner + 0.5 * kGrid.cellSize;
double PointX(int c) { return kFirstX + c * kGrid.cellSize; }
double PointY(int r) { return kFirstY + (kGrid.rows - 1 - r) * kGrid.cellSize; }
std::optional<double> GridValue(int c, int r) { return TerrainAt(PointX(c), PointY(r)); }

// How many of the four grid points around (x, y) hold data; with none, no bed can be taken there.
int PointsWithData(double x, double y)
{
    const int c = std::clamp(static_cast<int>(std::floor((x - kFirstX) / kGrid.cellSize)), 0, kGrid.columns - 2);
    const int below = std::clamp(static_cast<int>(std::floor((y - kFirstY) / kGrid.cellSize)), 0, kGrid.rows - 2);
    int n = 0;
    for (int dc : {0, 1})
        for (int db : {0, 1})
            n += TerrainAt(PointX(c + dc), kFirstY + (below + db) * kGrid.cellSize).has_value();
    return n;
}
bool OverNoData(double x, double y) { return PointsWithData(x, y) == 0; }
bool OverData(double x, double y) { return PointsWithData(x, y) == 4; }

class SetupRoad : public RunRoadTest {
protected:
    void SetUp() override
    {
        RunRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string asc = orva::test::AsciiGridText(kGrid, GridValue);
        dem = folder.WriteFile("terrain/reach.asc", asc);
        for (int r = 0; r < kGrid.rows; ++r)
            for (int c = 0; c < kGrid.columns; ++c)
                if (const std::optional<double> z = GridValue(c, r)) {
                    terrainMin = std::min(terrainMin, *z);
                    terrainMax = std::max(terrainMax, *z);
                } else {
                    ++noDataCells;
                }
        measured = folder.WriteFile("measured/upstream inflow.dhg", kMeasured);
        bedLoad = folder.WriteFile("measured/upstream load.bbc", kBedLoad);
    }
    CWHDataSet& Data() { return *view->m_wareHouse->GetDataSet(0); }
    std::string dem, measured, bedLoad;
    double terrainMin = 1e300, terrainMax = -1e300;
    int noDataCells = 0;
    std::wstring inletSeries;
};

}

TEST_F(SetupRoad, TerrainMeshStringsParametersAndAFlowAndASedimentRun)
{
    Step("the DEM in the flood model kind", [&] {
        ASSERT_NEAR(noDataCells, kGrid.columns * kGrid.rows / 3, kGrid.columns * kGrid.rows / 20) << "a third no data";
        Command(kFloodKind);
        ASSERT_EQ(view->Global().m_modelKind, 3);
        seams.messageBox.Clear();
        seams.fileChooser.QueueResult({orva::Widen(dem)});
        Command(kImportDem);
        EXPECT_TRUE(seams.messageBox.Calls().empty());
        const CWHStructuredMesh* grid = Data().GetStructuredMeshById(mesh_generation::kDemMeshId);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetNodeCount(), kGrid.columns * kGrid.rows);
        EXPECT_EQ(view->Global().m_demLoaded, 1);
        // The grid's points are drawn in the colours of the terrain, no data left out.
        ASSERT_NE(grid->GetGrid(), nullptr) << "the DEM is kept as its grid of values";
        EXPECT_EQ(view->m_renderer->m_scatterGrid, grid->GetGrid());
        EXPECT_EQ(view->m_renderer->m_scatterCount, kGrid.columns * kGrid.rows);
        EXPECT_NEAR(view->m_renderer->m_scatterMin, terrainMin, 1e-6);
        EXPECT_NEAR(view->m_renderer->m_scatterMax, terrainMax, 1e-6);
    });

    Step("a rectangular mesh over the reach: the nodes over no data inactive", [&] {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "Do you want to create a new mesh?"
        orva::ScriptedDialog<CGenOptModel> options([](CGenOptModel& m) {
            m.m_cellLengthX = 40;
            m.m_cellLengthY = 50;
            return orva::kDialogOk;
        });
        Command(kGenerateMesh);
        EXPECT_EQ(options.Runs(), 1);
        ASSERT_GE(Mesh().GetI(), 3);
        ASSERT_GE(Mesh().GetJ(), 3);
        EXPECT_NE(Mesh().GetI(), 21) << "the example's mesh was replaced";
        const int n = Mesh().GetI() * Mesh().GetJ();
        int over = 0;
        for (int k = 0; k < n; ++k) {
            const CWHMeshNode& node = *Mesh().GetNode(k);
            over += OverNoData(node.m_x, node.m_y);
            if (OverData(node.m_x, node.m_y)) {
                EXPECT_NE(node.m_type, Mesh().GetInactiveCode()) << k;
                EXPECT_NEAR(node.m_z, *TerrainAt(node.m_x, node.m_y), 0.2) << k << " from the DEM";
            } else if (OverNoData(node.m_x, node.m_y)) {
                EXPECT_NE(node.m_type, Mesh().GetActiveCode()) << k;
            }
            EXPECT_GE(node.m_z, terrainMin - 1e-9) << k;
            EXPECT_LE(node.m_z, terrainMax + 1e-9) << k;
        }
        ASSERT_GT(over, 0) << "the border cuts into the mesh";
        ASSERT_LT(over, n / 4);
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
        // As many as the mesh file holds inactive (the walls beside them are not).
        const int written = orva::test::InactiveNodesOfMeshFile(orva::Narrow(view->m_meshFilePath));
        ASSERT_GT(written, 0);
        EXPECT_LE(written, over);
        EXPECT_EQ(seams.messageBox.Calls()[1].text, std::to_wstring(written) + L" nodes lie over no-data and were made inactive.");
        EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI-Warning");
        // The legend spans the terrain the mesh stands on.
        EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");
        const CGLPlotLegend& legend = *view->m_renderer->Legend();
        EXPECT_GE(legend.m_minimum, terrainMin - 1e-9);
        EXPECT_LE(legend.m_maximum, terrainMax + 1e-9);
        // The mesh file keeps the nodes over no data inactive, with no no-data bed.
        GeoMeshFile geo;
        std::wstring error;
        ASSERT_TRUE(ReadGeoMeshFile(orva::Narrow(view->m_meshFilePath), geo, error)) << orva::Narrow(error);
        ASSERT_EQ(geo.NodeCount(), n);
        int inactive = 0;
        for (const CWHMeshNode& node : geo.nodes) {
            if (node.m_type == -10000) {
                ++inactive;
                EXPECT_TRUE(OverNoData(node.m_x, node.m_y)) << node.m_x << " " << node.m_y;
            }
            EXPECT_GE(node.m_z, terrainMin - 1e-6);
        }
        EXPECT_GT(inactive, 0);
    });

    Step("boundary lines at both ends", [&] { MarkTheEndsAsBoundary(); });

    const int I = Mesh().GetI(), J = Mesh().GetJ();
    const int top = J - 1;

    Step("inlet with the measured hydrograph, edited, and a bed load", [&] {
        orva::ScriptedDialog<CSelectBoundaryKindModel> kind(
            [](CSelectBoundaryKindModel& m) { return ChooseKind(m, CSelectBoundaryKindModel::kInletRadio); });
        // The editor shows the measured rows; the user adds a fourth and saves the sheet.
        orva::ScriptedDialog<CSpreadSheetModel> editor([&](CSpreadSheetModel& model) {
            return Shown<CDLGXYPLOTTEST>(new CDLGXYPLOTTEST(nullptr, model), [&](CDLGXYPLOTTEST& d) {
                wxGridTableBase* table = d.Grid()->GetTable();
                EXPECT_EQ(table->GetValue(2, 0), "7200.000000");
                EXPECT_EQ(table->GetValue(3, 0), "");
                table->SetValue(3, 0, "10800");
                table->SetValue(3, 1, "60");
                seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "Do you want to save the sheet data?"
                Press(d, wxID_OK);
            });
        });
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            return RunSheet(r, [&](CPSInletBC& s) {
                CPageBase* flow = s.PageOf(BoundaryPage::FlowSediment);
                ASSERT_NE(flow, nullptr);
                seams.fileChooser.QueueResult({orva::Widen(measured)});
                orva::test::Radio(flow, 1058);
                seams.fileChooser.QueueResult({orva::Widen(bedLoad)});
                Press(*flow, 1063);  // import the bed load
                Press(s, wxID_OK);
            });
        });
        // Upstream is the high east end of the terrain: the last J line. The boundary lines
        // are saved into the case before the string.
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        DrawString(0, top, I - 1, top);
        EXPECT_EQ(kind.Runs(), 1);
        EXPECT_EQ(sheet.Runs(), 1);
        EXPECT_EQ(editor.Runs(), 1);
        ASSERT_EQ(Strings().GetStringCount(), 1);
        const CWHBndNodeString& inlet = *Strings().GetHead();
        ExpectRange(inlet, 0, top, I - 1, top);
        EXPECT_EQ(inlet.m_flowType, 3);
        EXPECT_EQ(inlet.m_sedimentType, 1);
        inletSeries = inlet.GetInletSeriesFile();
        EXPECT_EQ(folder.ReadFile("river_reach/river_reach_Case-1/" + orva::Narrow(inletSeries)), kSaved)
            << "the edited sheet is the case's series file";
        EXPECT_EQ(folder.ReadFile("measured/upstream inflow.dhg"), kMeasured) << "the measured file stays";
        EXPECT_FALSE(inlet.GetBedLoadFile().empty());
    });

    Step("outlet with a water level", [&] {
        AddOutletWithLevel(I - 1, 0, 0, 0, "101.5");
        ASSERT_EQ(Strings().GetStringCount(), 2);
    });

    Step("flow parameters", [&] { SetSimulationTime("7200", "2"); });

    Step("sediment parameters: one size class, bed load", [&] {
        SetOneSizeClassWithBedLoad();
    });

    Step("save", [&] { SaveIntoCase(); });

    Step("a flow run from rest", [&] {
        ASSERT_NO_FATAL_FAILURE(StartTheModel(0, L"Run-1"));
        const auto log = LogLines(folder.ReadFile("river_reach/river_reach_Case-1/test_model.log"));
        EXPECT_EQ(log.at("case2"), "1");
        EXPECT_EQ(log.at("case4"), "1(0)");
        EXPECT_EQ(log.at("case5"), "3");
        EXPECT_EQ(seams.statusBar.GetPaneText(0).rfind(L"Started ", 0), 0u);
        ASSERT_NO_FATAL_FAILURE(LetTheModelFinish("_Run-1(0).flw"));
        orva::RemoveFile(CaseFolder() + "/go");
        orva::RemoveFile(CaseFolder() + "/test_model.log");
    });

    Step("what the flow run read", [&] {
        std::wstring error;
        GeoMeshFile geo;
        ASSERT_TRUE(ReadGeoMeshFile(CaseFile(".geo"), geo, error)) << orva::Narrow(error);
        EXPECT_EQ(geo.ni, I);
        EXPECT_EQ(geo.nj, J);
        std::vector<boundary::BoundaryRecord> records;
        ASSERT_TRUE(boundary::ParseBoundaryConditionFile(Read(".nsg"), {I, J, I * J, (I - 1) * (J - 1)}, records, error))
            << orva::Narrow(error);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].kind, 2) << "the string drawn last at the head of the set";
        EXPECT_EQ(records[1].kind, 1);
        EXPECT_EQ(records[1].files[boundary::ConditionLayout::kInletFile], inletSeries);
        EXPECT_EQ(std::vector<int>({records[1].i1, records[1].j1, records[1].i2, records[1].j2}),
                  std::vector<int>({0, top, I - 1, top}));
        // The page and the compile read the saved hydrograph alike.
        EXPECT_TRUE(CheckSeriesFile(SeriesFileKind::DischargeHydrograph, orva::Widen(CaseFolder() + "/" + orva::Narrow(inletSeries))).ok);
        EXPECT_EQ(Words(Read(".hyd")), orva::test::HydrographWords(kSaved));
        EXPECT_EQ(Words(Read(".rat")), (std::vector<std::string>{"1", "OUTLET", "1", "1", "0.00000000", "101.50000000"}));
        // The bed load of the inlet, in the size classes of the case.
        EXPECT_EQ(Words(Read(".bdl")), (std::vector<std::string>{"1", "3", "0.00100000", "1", "3", "0.50000000", "0.00000000",
                                                                 "1.00000000", "0.75000000", "3600.00000000", "1.00000000",
                                                                 "0.50000000", "7200.00000000", "1.00000000"}));
    });

    Step("a sediment run from the flow result", [&] {
        // Not from Time = 0.
        ASSERT_NO_FATAL_FAILURE(StartTheModel(2, L"Run-2", L"Do you want to start from Time = 0?"));
        const auto log = LogLines(folder.ReadFile("river_reach/river_reach_Case-1/test_model.log"));
        EXPECT_EQ(log.at("case2"), "5");
        EXPECT_EQ(log.at("case3"), "1(0)");
        EXPECT_EQ(log.at("case4"), "2(1)");
        // The sediment inputs through the record's own readers.
        CFFOrva2d_parameters record;
        record.m_caseFolder = orva::Widen(CaseFolder());
        record.m_fileStem = L"river_reach";
        record.ReadAllFiles();
        EXPECT_EQ(record.m_sedimentTransportOption, 4);
        EXPECT_EQ(record.m_sizeClassCount, 1);
        EXPECT_EQ(Words(Read(".sgp")).at(0), "1");
        EXPECT_TRUE(CaseFileExists(".bed"));
        CRMRunSet* runs = view->CaseManager()->GetRunSet(1);
        ASSERT_NE(runs, nullptr);
        ASSERT_NE(runs->FindRunByName(L"Run-2"), nullptr);
        EXPECT_EQ(runs->FindRunByName(L"Run-2")->m_status, 1);
    });

    Step("a second case loaded: its mesh over the terrain read again", [&] {
        PickCase(1);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // make Case-2
        Command(kCaseNew);
        PickCase(2);
        Command(kCaseLoad);
        ASSERT_EQ(view->Global().m_caseName, L"Case-2");
        const CWHStructuredMesh* grid = Data().GetStructuredMeshById(mesh_generation::kDemMeshId);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->GetGrid(), nullptr);
        EXPECT_EQ(view->m_renderer->m_scatterGrid, grid->GetGrid()) << "the points drawn are the grid's read for the case";
        EXPECT_EQ(view->m_renderer->m_scatterCount, kGrid.columns * kGrid.rows);
        EXPECT_EQ(view->m_renderer->m_scatterVisible, 1);
        EXPECT_NEAR(view->m_renderer->m_scatterMin, terrainMin, 1e-6);
        EXPECT_NEAR(view->m_renderer->m_scatterMax, terrainMax, 1e-6);
    });
}
