// The 2D sediment families on the real view: the case "Load" command loads the newest
// run, here a generated sediment result with its bed file; the history loads through the
// hub and plays in the history player; the history exports and Run Simulation's time
// reset run through the view's services.
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/aui/auibar.h>
#include <wx/slider.h>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "render/renderer.h"
#include "tests/support/result_files.h"
#include "playback/ui/history_player_dialog.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_player_steps.h"

namespace r = orva::test::results;

namespace {

class SedimentFamilyTest : public ExampleViewTest {
protected:
    r::Sediment Layout(const r::NodeTypes& nodes)
    {
        r::Sediment s;
        s.nodes = nodes;
        s.window = r::Window::Whole(nodes);
        s.mode = 3;
        s.classes = 2;
        s.time = [](int f) { return 3600.0 * f; };
        s.values = [](int f, int i, int) {
            r::SedimentValues v;
            v.composition = {0.5, 0.5};
            v.bedChange = 0.01 * f + 0.001 * i;
            v.d50 = 0.002;
            v.bedLoad = 0.1 * f;
            v.suspended = 0.2 * f;
            return v;
        };
        return s;
    }
};

}

TEST_F(SedimentFamilyTest, TheCaseLoadShowsTheNewestSedimentRunAndItsHistoryPlaysAndExports)
{
    ASSERT_NE(view->CaseManager(), nullptr);
    const r::NodeTypes nodes = MeshNodeTypes();
    const r::Sediment layout = Layout(nodes);
    Write(CaseFile(".bed"), r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
    const std::string sdm = CaseFile("_Run-1(0).sdm");
    Write(sdm, layout.ResultText());

    // The case's "Load" command loads the newest run: the sediment results of run 1.
    Command(32975);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    CGlobalData& g = view->Global();
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(g.m_sedimentResultState, 2);
    EXPECT_EQ(view->m_sedimentFilePath, orva::Widen(sdm));
    EXPECT_EQ(g.m_sedimentTransportMode, 3);
    const CWHScalarField* change = manager->m_fieldSet->GetScalarField(L"Bed Change");
    ASSERT_NE(change, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(change->GetValue(nodes.ni + 2)), 0.012f);
    EXPECT_EQ(change->m_time, 3600.0);

    // The history of the run with its flow history, through the hub.
    r::FlowHistory flow;
    flow.nodes = nodes;
    flow.window = r::Window::Whole(nodes);
    flow.header = [](int f) { return r::FrameHeader{3600.0 * f, 0.5}; };
    flow.values = [](int f, int, int) {
        r::FlowValues v;
        v.surface = 101.0f + float(f);
        v.bed = 100.0f;
        return v;
    };
    r::WriteFrames(CaseFile(".his"), 4, [&](int f) { return flow.Frame(f); });
    const std::string sed = CaseFile(".sed");
    r::WriteFrames(sed, 3, [&](int f) { return layout.Frame(f); });
    g.m_scalarVariable.clear();
    view->LoadDataFile(3, orva::Widen(sed), 3);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_sedimentResultState, 3);
    EXPECT_EQ(view->m_currentHistoryKind, kSedimentHistory);
    EXPECT_EQ(manager->History(kSedimentHistory).m_frameCount, 3);
    EXPECT_EQ(Title(0), L"Bed Elevation (m)");
    // "History File Editor" opens the player on it; Next shows frame 2 with flow frame 2.
    Command(32846);
    CDLGHistoryEditor* player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Slider()->GetMax(), 3);
    orva::test::PressPlayerTool(*player, 32932);  // Next
    EXPECT_EQ(manager->History(kSedimentHistory).m_currentFrame, 2);
    EXPECT_EQ(manager->m_fieldSet->GetScalarField(L"Water Surface")->GetValue(nodes.ni + 2), 103.0);
    EXPECT_FLOAT_EQ(static_cast<float>(change->GetValue(nodes.ni + 2)), 0.022f);
    EXPECT_EQ(Title(1), TimeTitle(7200.0));
    view->OnCloseHistoryPlayer();

    ASSERT_TRUE(ViewServices().exportSedimentHistory);
    const std::string exported = CaseFile("_sediment_export.txt");
    EXPECT_TRUE(ViewServices().exportSedimentHistory(*view, orva::Widen(exported)));
    std::string text;
    ASSERT_TRUE(orva::ReadWholeFile(exported, text));
    EXPECT_EQ(text.substr(0, 17), "3\n3.60000000e+03\n");
    EXPECT_TRUE(ViewServices().extractSedimentHistoryPoints(*view, orva::Widen(CaseFile("_points.txt"))));
    EXPECT_TRUE(ViewServices().exportFlowHistory(*view, orva::Widen(CaseFile("_flow_export.txt"))));
    Write(CaseFile(".mon"), r::MonitorPointsText({{3, 2}}));
    EXPECT_TRUE(ViewServices().extractMonitorPoints(*view, orva::Widen(CaseFile(".his"))));
    EXPECT_TRUE(orva::IsRegularFile(CaseFile(".mnt_1")));

    // Run Simulation's restart from the results: loaded, then their time reset.
    ViewServices().loadSedimentResultFile(*view, orva::Widen(sdm));
    ViewServices().saveSedimentResultFile(*view, g.m_projectKey, 1);
    ASSERT_TRUE(orva::ReadWholeFile(sdm, text));
    EXPECT_EQ(text.substr(0, 23), "0.000000000000000E+000\n");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}
