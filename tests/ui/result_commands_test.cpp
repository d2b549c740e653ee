// The intermediate and final result commands on the real view of the example: the case's
// files found and loaded through the hub, the run chosen through a scripted chooser, the
// menu items' enable and tick rules, the contour labels removed, the 3D messages.
#include <gtest/gtest.h>

#include <string>

#include "datastore/case_data.h"
#include "platform/dialog_seam.h"
#include "playback/result_chooser_model.h"
#include "render/gl_text.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "render/renderer.h"
#include "tests/ui/example_view.h"
#include "tests/ui/shown_text.h"

namespace r = orva::test::results;

namespace {

// Works on the example's real view. The result files are written into the case folder to fit the
// loaded mesh, and menu commands then find and load them as they would for a user.
class ResultCommandsTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        // The base opens the view, so it has to run before the case manager and the mesh's node
        // types can be read.
        ExampleViewTest::SetUp();
        manager = view->CaseManager();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->m_mesh, nullptr);
        nodes = MeshNodeTypes();
        view->Global().m_scalarVariable.clear();  // the results' own variable, timed by the file
    }
    // Writes a flow result for the example's Case-1, with the given time in its header. The first
    // value grows with i by 0.1 per node, and the others are the same at every node.
    void WriteFlow(const std::string& name, double time)
    {
        folder.WriteFile("river_reach/river_reach_Case-1/" + name,
                         r::FlowResultText(nodes, {time, 0.5, 3}, [](int, int i, int) {
                             return r::FlowValues{0.1f * float(i), 0.1f, 0.01f, 3.0f, 1.0f, 0.2f, 0.3f, 0};
                         }));
    }
    // Looked up anew at each call, so a count taken after a load is that of the plane set the
    // renderer holds then.
    CGLTextSet* Labels() { return view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->ContourLabels(); }

    CFFOrva2d_eem* manager = nullptr;
    // Node types of the example's mesh, from which WriteFlow builds its files.
    r::NodeTypes nodes;
};

}

// State 2 stands for loaded intermediate flow results, where the final ones give 3. The time comes
// from the file's header, and only the item of the loaded kind is ticked.
TEST_F(ResultCommandsTest, FlowIntermediateLoadsTheCasesResultsAndTicksItsItem)
{
    WriteFlow("river_reach.mdw", 1800);
    CGlobalData& g = view->Global();
    g.m_sedimentResultState = 1;  // an ".mds" loaded before, gone now
    // Seven labels are put on the plane first, so the count of 0 after the command shows that
    // loading removed them.
    for (int id = 0; id < 7; ++id)
        Labels()->AddText(view->GlyphDevice(), L"label", id);
    Command(32775);
    // Stops here if a box was shown, with its text as the failure message, since the checks below
    // need a loaded file.
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().front());
    EXPECT_EQ(g.m_flowResultState, 2);
    EXPECT_EQ(g.m_sedimentResultState, 0);
    EXPECT_EQ(view->m_currentTime, 1800.0);
    EXPECT_EQ(Labels()->Count(), 0);
    EXPECT_TRUE(Checked(32775));
    EXPECT_FALSE(Checked(32776));
    EXPECT_FALSE(Checked(32779));

    // Without shown content the four items are disabled and keep their marks.
    g.m_geometryLoaded = 0;
    for (int id : {32775, 32776, 32779, 32780})
        EXPECT_FALSE(Enabled(id)) << id;
    g.m_geometryLoaded = 1;
    for (int id : {32775, 32776, 32779, 32780})
        EXPECT_TRUE(Enabled(id)) << id;
}

// The chooser lists all three files, the empty Run-5 too, and a file's content is checked only
// when its run is taken. A refused or cancelled choice must leave the run name as it was.
TEST_F(ResultCommandsTest, FlowFinalLoadsTheChosenRunAndAnEmptyRunChangesNothing)
{
    WriteFlow("river_reach_Run-1(0).flw", 3600);
    WriteFlow("river_reach_Run-3(0).flw", 7200);
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-5(0).flw", "");
    // Captured by reference, so changing it later makes the same scripted chooser pick another
    // entry.
    int choice = 1;
    std::vector<std::wstring> listed;
    orva::ScriptedDialog<CResultChooserModel> chooser([&](CResultChooserModel& m) {
        EXPECT_EQ(m.m_kind, CResultChooserModel::Kind::Flow);
        EXPECT_EQ(m.m_mode, CResultChooserModel::kResults);
        // The script does what the dialog would: it fills the list, then reports the selection
        // before OK.
        m.OnInitDialog();
        listed = m.m_entries;
        m.OnSelchangeFileList(choice);
        return orva::kDialogOk;
    });
    CGlobalData& g = view->Global();
    Command(32776);
    EXPECT_EQ(chooser.Runs(), 1);
    // Entries follow the run numbers, and a file without a readable time shows "?". Index 1 is
    // therefore Run-3 with 7200 s, and index 2 the empty Run-5.
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"3600s (Run-1)", L"7200s (Run-3)", L"?s (Run-5)"}));
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(g.m_flowRunName, L"Run-3");
    EXPECT_EQ(g.m_flowResultState, 3);
    EXPECT_EQ(view->m_flowFilePath, orva::Widen(CaseFile("_Run-3(0).flw")));
    EXPECT_EQ(view->m_currentTime, 7200.0);
    EXPECT_TRUE(Checked(32776));

    // The refused run is named nowhere: the loaded run keeps its name.
    choice = 2;
    Command(32776);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);  // the check's own message
    EXPECT_EQ(g.m_flowRunName, L"Run-3");
    EXPECT_EQ(view->m_currentTime, 7200.0);
    EXPECT_EQ(view->m_flowFilePath, orva::Widen(CaseFile("_Run-3(0).flw")));

    // A cancelled chooser changes nothing.
    orva::ScriptedDialog<CResultChooserModel> cancelled([](CResultChooserModel&) { return orva::kDialogCancel; });
    Command(32776);
    EXPECT_EQ(g.m_flowRunName, L"Run-3");
}

// With model kind 6 the same two menu commands look for the 3D files. None exist, so each shows
// one warning and the 3D flow state stays 0.
TEST_F(ResultCommandsTest, The3DCommandsReportMissingIntermediateFiles)
{
    CGlobalData& g = view->Global();
    g.m_modelKind = 6;
    Command(32775);
    Command(32779);
    // Set back before the ASSERT, which leaves the test at once when it fails.
    g.m_modelKind = 0;
    // Must hold before the calls are read by index.
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The 3D Flow Intermediate Results File cannot be found!");
    EXPECT_EQ(seams.messageBox.Calls()[1].text, L"The 3D Sediment Results File cannot be found!");
    for (const auto& call : seams.messageBox.Calls()) {
        EXPECT_EQ(call.caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(call.icon, orva::MessageIcon::Warning);
    }
    EXPECT_EQ(g.m_flow3dResultState, 0);
}

// Neither command may leave a state, a tick or a run name behind when its file is missing or
// empty.
TEST_F(ResultCommandsTest, SedimentCommandsCheckTheirFileAndTheFinalOneNamesOnlyATakenRun)
{
    CGlobalData& g = view->Global();
    Command(32779);  // the case has no ".mds"
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);  // the check's own message
    EXPECT_EQ(g.m_sedimentResultState, 0);
    EXPECT_FALSE(Checked(32779));

    // Cleared so that the count further down holds only the final command's message.
    seams.messageBox.Clear();
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-4(0).sdm", "");
    orva::ScriptedDialog<CResultChooserModel> chooser([](CResultChooserModel& m) {
        EXPECT_EQ(m.m_kind, CResultChooserModel::Kind::Sediment);
        // No selection is reported after the list is filled, so OK takes the entry the chooser
        // presets, here the only one, Run-4.
        m.OnInitDialog();
        return orva::kDialogOk;
    });
    Command(32780);
    EXPECT_EQ(chooser.Runs(), 1);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    // Run-4 was chosen but its file is empty, so its name is not taken over.
    EXPECT_EQ(g.m_sedimentRunName, L"Run-1");
    EXPECT_TRUE(orva::test::ShowsText(frame->GetStatusBar()->GetStatusText(4), L""));  // the refused run is not named
    EXPECT_EQ(g.m_sedimentResultState, 0);
    EXPECT_FALSE(Checked(32780));
}
