// The road of the model input, on a copy of the example through the real frame: the reach's
// two ends made boundary lines, an inlet string on the upstream line and an outlet string
// on the downstream line drawn with the node-string mouse steps, the inlet given a
// discharge hydrograph and the outlet a water level in the real boundary-condition sheet,
// the simulation time and time step set in "Set Flow Parameters...", the project saved and
// "Run Simulation..." launching the test model program. Then what the model reads is read
// back from the case folder by the program's own readers, and the run's result shows in
// the project tree.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "boundary/boundary_condition_file.h"
#include "boundary/boundary_series_file.h"
#include "boundary/boundary_sheet_request.h"
#include "boundary/ui/boundary_condition_pages.h"
#include "boundary/ui/ps_inlet_bc.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/node_string.h"
#include "datastore/spread_sheet_model.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/paths.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/result_choosers.h"
#include "project/model_launch.h"
#include "project/run_simulation_model.h"
#include "project/ui/run_simulation_dialog.h"
#include "shell/sheet_base.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/roads/run_road.h"

namespace {

constexpr double kOutletLevel = 98.5;
constexpr const char* kHydrograph = "3\n0 40\n3600 120\n7200 80\n";

using orva::test::Words;
using orva::test::LogLines;

class ModelInputRoad : public RunRoadTest {
protected:
    void SetUp() override
    {
        RunRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        hydrograph = folder.WriteFile("measured/upstream inflow.dhg", kHydrograph);
    }

    std::string hydrograph;
    std::wstring inletSeriesName;
};

}

TEST_F(ModelInputRoad, InletAndOutletStringsFlowParametersSaveAndRun)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    const int top = J - 1;

    Step("boundary lines at both ends", [&] { MarkTheEndsAsBoundary(); });

    Step("inlet on the upstream line", [&] {
        std::wstring caption;
        orva::ScriptedDialog<CSelectBoundaryKindModel> kind(
            [](CSelectBoundaryKindModel& m) { return ChooseKind(m, CSelectBoundaryKindModel::kInletRadio); });
        // The imported hydrograph is shown in the spread sheet; the user closes it.
        orva::ScriptedDialog<CSpreadSheetModel> viewer(nullptr);
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            caption = r.caption;
            return RunSheet(r, [&](CPSInletBC& s) {
                CPageBase* flow = s.PageOf(BoundaryPage::FlowSediment);
                ASSERT_NE(flow, nullptr);
                seams.fileChooser.QueueResult({orva::Widen(hydrograph)});
                orva::test::Radio(flow, 1058);
                EXPECT_EQ(seams.fileChooser.Requests().size(), 1u);
                Press(s, wxID_OK);
            });
        });
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the string
        DrawString(0, 0, I - 1, 0);
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        EXPECT_EQ(seams.messageBox.Calls()[0].text.rfind(L"The changes to Case-1 are not saved", 0), 0u)
            << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_EQ(view->m_editRecordCount, 0);
        EXPECT_EQ(kind.Runs(), 1);
        EXPECT_EQ(sheet.Runs(), 1);
        EXPECT_EQ(viewer.Runs(), 1);
        EXPECT_EQ(caption, L"Inlet B.C.---Case-1");
        ASSERT_EQ(Strings().GetStringCount(), 1);
        const CWHBndNodeString& inlet = *Strings().GetHead();
        ExpectRange(inlet, 0, 0, I - 1, 0);
        EXPECT_EQ(inlet.m_kind, 1);
        EXPECT_EQ(inlet.m_flowType, 3) << "a discharge hydrograph";
        inletSeriesName = inlet.GetInletSeriesFile();
        EXPECT_FALSE(inletSeriesName.empty());
        EXPECT_EQ(folder.ReadFile("river_reach/river_reach_Case-1/" + orva::Narrow(inletSeriesName)), kHydrograph)
            << "the series is copied into the case";
    });

    Step("outlet on the downstream line", [&] {
        AddOutletWithLevel(I - 1, top, 0, top, "98.5");
        ASSERT_EQ(Strings().GetStringCount(), 2);
        const CWHBndNodeString* outlet = nullptr;
        for (const auto& s : Strings().GetStrings())
            if (s->m_kind == 2)
                outlet = s.get();
        ASSERT_NE(outlet, nullptr);
        ExpectRange(*outlet, 0, top, I - 1, top);
        EXPECT_EQ(outlet->m_flowType, 1) << "a water surface level";
        EXPECT_DOUBLE_EQ(outlet->m_value, kOutletLevel);
    });

    Step("simulation time and time step", [&] { SetSimulationTime("7200", "2"); });

    Step("save", [&] {
        ASSERT_EQ(view->m_editRecordCount, 0) << "the boundary lines were saved before the inlet";
        SaveIntoCase();
        EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{});
    });

    Step("run the simulation", [&] { StartTheModel(0, L"Run-1"); });

    Step("what the model reads", [&] {
        // The model read "case" in the case folder: the project name, the run option, the
        // runs it starts from, its own run and the model kind.
        const auto log = LogLines(folder.ReadFile("river_reach/river_reach_Case-1/test_model.log"));
        EXPECT_EQ(log.at("cwd"), CaseFolder());
        EXPECT_EQ(log.at("case1"), "river_reach");
        EXPECT_EQ(log.at("case2"), "1");
        EXPECT_EQ(log.at("case3"), "0(0)");
        EXPECT_EQ(log.at("case4"), "1(0)");
        EXPECT_EQ(log.at("case5"), "0");
        EXPECT_EQ(folder.ReadFile("river_reach/river_reach_Case-1/case"), "river_reach\n1\n0(0)\n1(0)\n0\n");

        // The mesh with its boundary lines.
        GeoMeshFile geo;
        std::wstring error;
        ASSERT_TRUE(ReadGeoMeshFile(CaseFile(".geo"), geo, error)) << orva::Narrow(error);
        ASSERT_EQ(geo.ni, I);
        ASSERT_EQ(geo.nj, J);
        for (int j : {0, top})
            for (int i = 0; i < I; ++i)
                EXPECT_EQ(geo.nodes[static_cast<std::size_t>(i + I * j)].m_type, -20000) << i << " " << j;
        EXPECT_EQ(geo.nodes[static_cast<std::size_t>(I / 2 + I * (J / 2))].m_type, 0);

        // The boundary strings.
        std::vector<boundary::BoundaryRecord> records;
        ASSERT_TRUE(boundary::ParseBoundaryConditionFile(Read(".nsg"), {I, J, I * J, (I - 1) * (J - 1)}, records, error))
            << orva::Narrow(error);
        ASSERT_EQ(records.size(), 2u);
        std::map<int, const boundary::BoundaryRecord*> byKind;
        for (const auto& r : records)
            byKind[r.kind] = &r;
        ASSERT_EQ(byKind.count(1), 1u);
        ASSERT_EQ(byKind.count(2), 1u);
        const boundary::BoundaryRecord& in = *byKind[1];
        const boundary::BoundaryRecord& out = *byKind[2];
        EXPECT_EQ(std::vector<int>({in.i1, in.j1, in.i2, in.j2}), std::vector<int>({0, 0, I - 1, 0}));
        EXPECT_EQ(in.flowType, 3);
        EXPECT_EQ(in.files[boundary::ConditionLayout::kInletFile], inletSeriesName);
        EXPECT_EQ(std::vector<int>({out.i1, out.j1, out.i2, out.j2}), std::vector<int>({0, top, I - 1, top}));
        EXPECT_EQ(out.flowType, 1);
        EXPECT_DOUBLE_EQ(out.value, kOutletLevel);

        // The compiled inputs: the strings 1-based, the inlet's hydrograph and the outlet's level.
        EXPECT_EQ(Read(".bnd"), "1\t1\nINLET\n1\t1\t" + std::to_string(I) + "\t1\nOUTLET\n1\t" + std::to_string(J) +
                                    "\t" + std::to_string(I) + "\t" + std::to_string(J) + "\n0\n");
        EXPECT_EQ(Words(Read(".hyd")), orva::test::HydrographWords(kHydrograph));
        EXPECT_EQ(Words(Read(".rat")), (std::vector<std::string>{"1", "OUTLET", "1", "1", "0.00000000", "98.50000000"}));

        // The run parameters, through the record's own readers.
        CFFOrva2d_parameters record;
        record.m_caseFolder = orva::Widen(CaseFolder());
        record.m_fileStem = L"river_reach";
        record.ReadFlowParameters();
        EXPECT_DOUBLE_EQ(record.m_simulationTime, 7200);
        EXPECT_DOUBLE_EQ(record.m_timeStep, 2);
        CFFOrva2d_parameters numerical;
        numerical.m_caseFolder = record.m_caseFolder;
        numerical.m_fileStem = record.m_fileStem;
        numerical.ReadNumericalParameters();
        EXPECT_DOUBLE_EQ(numerical.m_simulationTime, 7200);
        EXPECT_DOUBLE_EQ(numerical.m_timeStep, 2);
    });

    Step("the run in the project tree", [&] {
        ASSERT_NO_FATAL_FAILURE(LetTheModelFinish("_Run-1(0).flw"));
        CFFOrva2d_eem& manager = *view->CaseManager();
        orva::ITreeControl& tree = *manager.m_projectTree;
        const orva::TreeItem caseItem = orva::test::FindTreeItem(tree, L"Case-1");
        ASSERT_NE(caseItem, orva::kTreeNone);
        frame->FileViewBar()->Tree().RightClickLabel(orva::WxTreeControl::Id(caseItem));
        Command(kCaseRefresh);
        const orva::TreeItem results = orva::test::FindTreeItem(tree, L"Flow Final Results", caseItem);
        ASSERT_NE(results, orva::kTreeNone);
        EXPECT_EQ(orva::test::TreeChildren(tree, results), (std::vector<std::wstring>{L"Run-1"}));
        CRMRun* run = manager.GetRunSet(1)->FindRunByName(L"Run-1");
        ASSERT_NE(run, nullptr);
    });
}
