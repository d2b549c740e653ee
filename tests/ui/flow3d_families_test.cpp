// The 3D families of the load hub on the real window: the example case made 3D, its
// newest 3D run (flow, suspended load and the bed-load fractions of its sediment results)
// loaded by the case "Load" command, then a thermal history and a concentration history
// through the hub, each shown on the 3D planes with its title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "playback/history_frame_readers.h"
#include "render/renderer.h"
#include "tests/support/result_files.h"
#include "tests/ui/example_view.h"

namespace r = orva::test::results;

namespace {

constexpr int kCaseLoad = 32975;

class Flow3DFamiliesTest : public ExampleViewTest {
protected:
    void MakeThreeDimensional()
    {
        ExampleViewTest::MakeThreeDimensional();
        ASSERT_EQ(view->Global().m_modelKind, 6);
        manager = view->CaseManager();
        ASSERT_NE(manager, nullptr);
        nodes = MeshNodeTypes();
    }
    const double* Values(const std::wstring& name)
    {
        CWHScalarField* f = manager->m_fieldSet->GetScalarField(name);
        return f ? f->GetValues() : nullptr;
    }
    static float Layer(int frame, int, int i, int j, int k) { return float(frame) + 0.01f * float(i + j) + float(k); }

    CFFOrva2d_eem* manager = nullptr;
    r::NodeTypes nodes;
};

}

TEST_F(Flow3DFamiliesTest, TheNewest3dRunAndTheThermalAndConcentrationHistoriesShowOnThePlanes)
{
    MakeThreeDimensional();
    CGlobalData& g = view->Global();
    ASSERT_EQ(g.m_levelCount, 3);
    seams.messageBox.Clear();

    const std::string flw3d = CaseFile("_Run-1(0).flw3d");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-1(0).flw3d",
                     r::Flow3DResultText(nodes, 3, {5400, 0, 0, 0, 0},
                                         [](int, int i, int, int k) {
                                             return r::Level3D{0, 0.5f + 0.01f * float(i), 0.25f, 0, 0.1f, 0};
                                         },
                                         [](int, int, int) { return r::Trailer3D{12, 10, 0.5f, 0.5f, 0}; }));
    // The run's suspended load per size class, and its sediment results for the bed-load
    // fractions.
    r::LayerHistory suspended;
    suspended.layout = r::LayerLayout::SuspendedLoad;
    suspended.nodes = nodes;
    suspended.levels = 3;
    suspended.classes = 2;  // the classes of the bed file
    suspended.value = Layer;
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-1(0).sdm3d", suspended.ResultText());
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.bed", r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
    r::Sediment sediment;
    sediment.nodes = nodes;
    sediment.window = r::Window::Whole(nodes);
    sediment.values = [](int, int, int) {
        r::SedimentValues v;
        v.composition = {0.5, 0.5};
        v.bedLoadFractions = {0.25, 0.75};
        return v;
    };
    const std::string sdm = CaseFile("_Run-1(0).sdm");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-1(0).sdm", sediment.ResultText());

    Command(kCaseLoad);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_NE(manager->m_fieldSet->GetVectorField(L"Suspended Load Fractional Concentration_KI_4"), nullptr);
    EXPECT_NE(Values(L"Suspended Load Concentration_JK_3"), nullptr);
    EXPECT_EQ(g.m_sediment3dResultState, 2);
    // Family 11 read the sediment results: the path is its.
    EXPECT_NE(manager->m_fieldSet->GetVectorField(L"Bed Load Fractional Transport Rate"), nullptr);
    EXPECT_EQ(view->m_sedimentFilePath, orva::Widen(sdm));
    EXPECT_EQ(g.m_fractionResultState, 2);
    EXPECT_EQ(g.m_flow3dResultState, 2);
    EXPECT_EQ(view->m_flowFilePath, orva::Widen(flw3d));
    EXPECT_NE(Values(L"Velocity Magnitude_IJ_2"), nullptr);
    EXPECT_EQ(manager->m_fieldSet->GetScalarField(L"Velocity Magnitude_IJ_0")->m_time, 5400.0);
    EXPECT_EQ(view->m_currentTime, 100.0);  // the sediment results, loaded last
    // The whole-mesh plane carries the depths.
    CGLPlaneSet* set0 = view->m_renderer->FindPlaneSetByIndex(0);
    ASSERT_NE(set0, nullptr);
    CGLStructuredMeshPlane* whole = set0->FindPlane(g.m_projectKey);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->m_depths, Values(L"Water Depth"));

    // A thermal history with the default variable: the IJ plane at level 1 shows it.
    r::LayerHistory thermal;
    thermal.nodes = nodes;
    thermal.levels = 3;
    thermal.value = Layer;
    const std::string his = CaseFile("_Run-1(0).thermal_his");
    r::WriteFrames(his, 3, [&](int f) { return thermal.Frame(f); });
    g.m_scalarVariable.clear();
    view->LoadDataFile(17, orva::Widen(his), 3);
    EXPECT_EQ(g.m_thermalResultState, 3);
    EXPECT_EQ(view->m_currentHistoryKind, kThermal3DHistory);
    EXPECT_EQ(manager->History(kThermal3DHistory).m_frameCount, 3);
    EXPECT_EQ(g.m_scalarVariable, L"Water Temperature");
    EXPECT_EQ(Title(0), L"Water Temperature (degree)");
    EXPECT_EQ(view->m_currentTime, 60.0);
    EXPECT_EQ(Title(1), TimeTitle(60.0));
    ASSERT_NE(view->m_current3dPlane, nullptr);
    EXPECT_EQ(view->m_current3dPlane->m_values, Values(L"Water Temperature_IJ_" + std::to_wstring(view->m_planePositionIJ - 1)));

    // A concentration history: state 4 of the 3D flow.
    r::LayerHistory concentration = thermal;
    concentration.layout = r::LayerLayout::Concentration;
    const std::string con = CaseFile("_Run-1(0).con3d_his");
    r::WriteFrames(con, 2, [&](int f) { return concentration.Frame(f); });
    g.m_scalarVariable.clear();
    view->LoadDataFile(8, orva::Widen(con), 4);
    EXPECT_EQ(g.m_flow3dResultState, 4);
    EXPECT_EQ(g.m_scalarVariable, L"Concentration");
    EXPECT_EQ(view->m_current3dPlane->m_values, Values(L"Concentration_IJ_" + std::to_wstring(view->m_planePositionIJ - 1)));
    // The player reaches the frame reader of the kind through its table.
    ASSERT_TRUE(HistoryFrameReaders().Read(view->m_currentHistoryKind, *manager, 0, 2, L"", 0, 0, 0));
    EXPECT_EQ(manager->m_fieldSet->GetScalarField(L"Concentration_IJ_0")->m_time, 120.0);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // The Run Simulation dialog's time reset of a 3D result is served.
    ASSERT_TRUE(ViewServices().resetFlow3DResultsTime);
    ViewServices().resetFlow3DResultsTime(*view, orva::Widen(flw3d));
    EXPECT_EQ(Read("_Run-1(0).flw3d").rfind("0.00000000e+00\t", 0), 0u);
}

TEST_F(Flow3DFamiliesTest, FlowIntermediateFileReadsTheCasesConcentrationsBesideThe3dFlow)
{
    MakeThreeDimensional();
    CGlobalData& g = view->Global();
    seams.messageBox.Clear();
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.mdw3d",
                     r::Flow3DResultText(nodes, 3, {900, 0, 0, 0, 0},
                                         [](int, int i, int, int) {
                                             return r::Level3D{0, 0.5f + 0.01f * float(i), 0.25f, 0, 0.1f, 0};
                                         },
                                         [](int, int, int) { return r::Trailer3D{12, 10, 0.5f, 0.5f, 0}; }));
    Command(32775);  // "Flow Intermediate File": no ".con3d" yet, and no message for it
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_flow3dResultState, 1);
    const auto largest = [&](const std::wstring& name) {
        CWHScalarField* f = manager->m_fieldSet->GetScalarField(name);
        return f ? *std::max_element(f->GetValues(), f->GetValues() + f->GetValueCount()) : -1.0;
    };
    EXPECT_EQ(largest(L"Concentration_IJ_2"), 0.0);  // the zero planes of the 3D flow

    r::LayerHistory concentration;
    concentration.layout = r::LayerLayout::Concentration;
    concentration.nodes = nodes;
    concentration.levels = 3;
    concentration.value = Layer;
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.con3d", concentration.ResultText());
    Command(32775);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    // Level k + 1 of frame 1 holds 1 + k + 0.01 (i + j) at each node.
    EXPECT_GE(largest(L"Concentration_IJ_2"), 3.0);
    EXPECT_NEAR(largest(L"Concentration_IJ_2") - largest(L"Concentration_IJ_0"), 2.0, 1e-5);
}

TEST_F(Flow3DFamiliesTest, AFlowHistoryAfterAConcentrationHistoryShowsItsOwnVariable)
{
    MakeThreeDimensional();
    CGlobalData& g = view->Global();
    seams.messageBox.Clear();
    r::LayerHistory concentration;
    concentration.layout = r::LayerLayout::Concentration;
    concentration.nodes = nodes;
    concentration.levels = 3;
    concentration.value = Layer;
    r::WriteFrames(CaseFile(".con3d_his"), 2, [&](int f) { return concentration.Frame(f); });
    Command(33118);  // "Concentration History File"
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    ASSERT_EQ(g.m_scalarVariable, L"Concentration");

    // The flow history holds no concentration: it shows its own variable, not the flat
    // zeros its load leaves in the concentration planes.
    r::Flow3DHistory flow;
    flow.nodes = nodes;
    flow.levels = 3;
    flow.level = [](int f, int i, int, int) { return r::Level3D{0, 0.5f * float(f) + 0.01f * float(i), 0.25f, 0, 0.1f, 0}; };
    flow.trailer = [](int, int, int) { return r::Trailer3D{12, 10, 0.5f, 0.5f, 0}; };
    r::WriteFrames(CaseFile(".flw3d_his"), 2, [&](int f) { return flow.Frame(f); });
    Command(32777);  // "Flow History File"
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_flow3dResultState, 3);
    EXPECT_EQ(g.m_scalarVariable, L"Velocity Magnitude");
    EXPECT_EQ(Title(0).rfind(L"Velocity Magnitude", 0), 0u) << orva::Narrow(Title(0));
    ASSERT_NE(view->m_current3dPlane, nullptr);
    EXPECT_EQ(view->m_current3dPlane->m_values,
              Values(L"Velocity Magnitude_IJ_" + std::to_wstring(view->m_planePositionIJ - 1)));
}
