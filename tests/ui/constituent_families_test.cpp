// The water-quality, chemical and cohesive families on the real view: the case "Load"
// command loads the newest run's ".ch_mdw" and ".wq_mdw" beside it, the histories load
// through the hub and play in the history player, and the exports and the save of edited
// results run through the view's services.
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/vector_field.h"
#include "playback/ui/history_player_dialog.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "shell/shown_data.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_player_steps.h"

namespace r = orva::test::results;

namespace {

using ConstituentFamiliesTest = ExampleViewTest;

}

// One long sequence on one view: later steps use what earlier ones loaded, and the save near the
// end writes all three families. The generators wq, ch and cs make both the result files and the
// history frames, so the expected values follow from their formulas, with result files holding
// frame 1.
TEST_F(ConstituentFamiliesTest, NewestRunResultsHistoriesAndExportsThroughTheRealView)
{
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);
    CGlobalData& g = view->Global();
    const r::NodeTypes nodes = MeshNodeTypes();
    // Finds the first record node, counting row by row: with 10 nodes in a row, index 23 is i = 3,
    // j = 2. The mesh must have at least one record node, or the loop does not end.
    int firstRecord = 0;
    while (!nodes.IsRecord(firstRecord % nodes.ni, firstRecord / nodes.ni))
        ++firstRecord;

    r::WaterQuality wq;
    wq.nodes = nodes;
    wq.time = [](int f) { return 3600.0 * f; };
    // The value depends on the frame and the constituent alone, so any record node will do.
    // Dissolved oxygen is constituent 6: 0.5 * 6 + 1 = 4 in frame 1.
    wq.values = [](int f, int, int, int c) { return 0.5 * c + f; };
    Write(CaseFile(".wq_mdw"), wq.ResultText());
    r::Chemical ch;
    ch.nodes = nodes;
    ch.time = [](int f) { return 1800.0 * f; };
    ch.values = [](int f, int i, int) {
        r::ChemicalNode n;
        n.number = i;
        n.concentration = 2.0 * f;
        n.layers = {{1, 0.5, 0.5, 3, 0}};
        return n;
    };
    Write(CaseFile(".ch_mdw"), ch.ResultText());

    // The case's "Load" command loads the newest run with the results beside it.
    Command(32975);
    // The text after << is evaluated only when the check fails, so Calls()[0] is not reached on an
    // empty list.
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_wqResultState, 1);
    EXPECT_EQ(g.m_chemicalResultState, 1);
    EXPECT_EQ(view->m_wqFilePath, orva::Widen(CaseFile(".wq_mdw")));
    EXPECT_EQ(view->m_chemicalFilePath, orva::Widen(CaseFile(".ch_mdw")));
    EXPECT_EQ(Value(L"Dissolved Oxygen (DO)", firstRecord), 4.0);
    EXPECT_EQ(Value(L"Concentration in mg/l (water)", firstRecord), 2.0);

    // The water-quality history with its flow history, through the hub, played.
    r::FlowHistory flow;
    flow.nodes = nodes;
    flow.window = r::Window::Whole(nodes);
    // The times equal those of the water-quality frames, so frame n of one history belongs to
    // frame n of the other.
    flow.header = [](int f) { return r::FrameHeader{3600.0 * f, 0.5}; };
    flow.values = [](int f, int, int) { return r::FlowValues{0, 0, 0, 101.0f + float(f), 100.0f, 0, 0, 0}; };
    r::WriteFrames(CaseFile(".his"), 3, [&](int f) { return flow.Frame(f); });
    // The history frames carry these two constituents only, and the count set below has to agree
    // with them.
    wq.numbers = {1, 6};
    r::WriteFrames(CaseFile(".wq_his1"), 3, [&](int f) { return wq.Frame(f); });
    g.m_wqConstituentCount = 2;
    // With no variable chosen beforehand, Title(0) below tells which one the load picked.
    g.m_scalarVariable.clear();
    // The first argument picks the family, 4 for water quality, 5 for chemical and 6 for cohesive.
    // The last is 1 for results and 3 for a history, and a successful load leaves it in the
    // family's result state.
    view->LoadDataFile(4, orva::Widen(CaseFile(".wq_his1")), 3);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_wqResultState, 3);
    EXPECT_EQ(view->m_currentHistoryKind, kWaterQualityHistory);
    EXPECT_EQ(Title(0), L"Ammonia Nitrogen (NH3)(mg/l)");
    ASSERT_TRUE(Enabled(32846));
    Command(32846);
    CDLGHistoryEditor* player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetTitle(), "Water Quality History File");
    orva::test::PressPlayerTool(*player, 32932);  // Next: frame 2
    EXPECT_EQ(manager->History(kWaterQualityHistory).m_currentFrame, 2);
    // Frame 2 gives 0.5 * 6 + 2 = 5, compared in single precision.
    EXPECT_FLOAT_EQ(static_cast<float>(Value(L"Dissolved Oxygen (DO)", firstRecord)), 5.0f);

    // Calling a hook that is not set would break off the run instead of failing this check.
    ASSERT_TRUE(ViewServices().exportWaterQualityHistory);
    const std::string wqExport = CaseFile("_wq_export.txt");
    EXPECT_TRUE(ViewServices().exportWaterQualityHistory(*view, orva::Widen(wqExport)));
    std::string text;
    ASSERT_TRUE(orva::ReadWholeFile(wqExport, text));
    // The first 22 characters are the frame count (2 with its line end), the first frame's time
    // (15) and the constituent numbers (5).
    EXPECT_EQ(text.substr(0, 22), "3\n3.60000000e+03\n1\t6\t\n");

    // The chemical history and its export.
    r::WriteFrames(CaseFile(".ch_his"), 2, [&](int f) { return ch.Frame(f); });
    view->LoadDataFile(5, orva::Widen(CaseFile(".ch_his")), 3);
    EXPECT_EQ(g.m_chemicalResultState, 3);
    EXPECT_EQ(manager->History(kChemicalHistory).m_frameCount, 2);
    view->OnHistoryFileEditor();
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    orva::test::PressPlayerTool(*view->HistoryPlayer(), 32934);  // Last
    // The last of the two frames: 2.0 * 2 = 4.
    EXPECT_EQ(Value(L"Concentration in mg/l (water)", firstRecord), 4.0);
    EXPECT_TRUE(ViewServices().exportChemicalHistory(*view, orva::Widen(CaseFile("_ch_export.txt"))));

    // The cohesive results and history; the player is opened as the project tree opens it.
    r::Cohesive cs;
    cs.nodes = nodes;
    // Must equal the number of layers the generator below gives each node, and be set before the
    // files are loaded.
    g.m_cohesiveBedLayerCount = 1;
    cs.values = [](int f, int, int) {
        r::CohesiveNode n;
        n.total = 0.25 * f;
        n.classes = {0.125, 0.125};
        n.layers = {{0.1, 1000, 0.5, {0.5, 0.5}}};
        return n;
    };
    Write(CaseFile(".cs_mdw"), cs.ResultText());
    g.m_scalarVariable.clear();
    view->LoadDataFile(6, orva::Widen(CaseFile(".cs_mdw")), 1);
    EXPECT_EQ(g.m_cohesiveResultState, 1);
    EXPECT_EQ(Title(0), L"Cohesive Total Concentration");
    r::WriteFrames(CaseFile(".cs_con"), 3, [&](int f) { return cs.Frame(f); });
    view->LoadDataFile(6, orva::Widen(CaseFile(".cs_con")), 3);
    EXPECT_EQ(g.m_cohesiveResultState, 3);
    view->OpenHistoryPlayer(manager->History(kCohesiveHistory).m_frameCount);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->GetTitle(), "Cohesive Sediment History File");
    orva::test::PressPlayerTool(*view->HistoryPlayer(), 32934);  // Last
    // 0.25 * 3 = 0.75, which a double holds exactly, so an exact comparison works.
    EXPECT_EQ(Value(L"Cohesive Total Concentration", firstRecord), 0.75);

    // Save Changes writes the loaded results into the run.
    ASSERT_TRUE(ViewServices().saveConstituentResults);
    // The save takes a path without an extension and adds each family's own.
    const std::string stem = CaseFile("_Run-2");
    EXPECT_TRUE(ViewServices().saveConstituentResults(*view, orva::Widen(stem)));
    EXPECT_TRUE(orva::IsRegularFile(stem + ".wq_mdw"));
    EXPECT_TRUE(orva::IsRegularFile(stem + ".ch_mdw"));
    EXPECT_TRUE(orva::IsRegularFile(stem + ".cs_mdw"));
    // No message so far, so the single one counted at the end belongs to the refused file.
    EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);

    // A refused chemical result changes nothing: the chemical results shown stay.
    const int chemical = g.m_chemicalResultState;
    const std::wstring shownPath = view->m_chemicalFilePath;
    // If nothing were loaded, an unchanged state would not show that results were kept.
    ASSERT_NE(chemical, 0);
    Write(CaseFile("_bad.ch_mdw"), "-5000\t1\n");
    EXPECT_FALSE(LoadTaken(*view, 5, orva::Widen(CaseFile("_bad.ch_mdw")), 1));
    EXPECT_EQ(g.m_chemicalResultState, chemical);
    EXPECT_EQ(view->m_chemicalFilePath, shownPath);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
}
