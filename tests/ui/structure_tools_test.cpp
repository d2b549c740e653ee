// The structure and point-discharge tools in the real frame: each command sets its mode
// with its check mark, and clicks on the view place, edit and delete a bridge and a point
// discharge, with the dialogs answered by script and the case files written.
#include <gtest/gtest.h>

#include <wx/event.h>

#include <filesystem>

#include "boundary/point_discharge_dialog_model.h"
#include "boundary/structure_dialog_models.h"
#include "boundary/structure_files.h"
#include "datastore/case_data.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/example_view.h"

namespace {

// Drives the structure and point-discharge tools with synthetic mouse events at the pixels of mesh
// nodes, then checks the view's mode, the case's node-string sets and the files written. A test
// scripts its dialogs first, sends a menu command to choose the tool, then clicks: two node clicks
// place an item, and one click within it edits or deletes it. Dialogs and confirmations open
// during a click, so their scripts and queued answers must exist before it.
class StructureToolsUiTest : public ExampleViewTest {
protected:
    // The event is handled before ProcessWindowEvent returns, so the caller can check the outcome
    // at once. `left` is the button's state during the event: true for a press, false for a
    // release.
    void Mouse(wxEventType type, const wxPoint& p, bool left)
    {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetLeftDown(left);
        event.SetEventObject(view);
        view->ProcessWindowEvent(event);
    }
    // A click on mesh node (i, j), or with `inside` halfway to node (i + 1, j + 1), in the
    // view's client pixels.
    void Click(int i, int j, bool inside = false)
    {
        // A failed ASSERT here leaves Click alone, not the test that called it, so the test's
        // later expectations still run.
        CFFOrva2d_eem* manager = view->CaseManager();
        ASSERT_NE(manager, nullptr);
        const CWHMeshNode* node = manager->m_mesh->GetNode(i, j);
        // Fetched even when `inside` is false, so (i, j) must have a neighbour at (i + 1, j + 1):
        // the last row or column cannot be clicked.
        const CWHMeshNode* next = manager->m_mesh->GetNode(i + 1, j + 1);
        ASSERT_TRUE(node && next);
        const double x = inside ? (node->m_x + next->m_x) / 2 : node->m_x;
        const double y = inside ? (node->m_y + next->m_y) / 2 : node->m_y;
        double sx = 0, sy = 0, sz = 0;
        view->WorldToScreen(x - view->Global().m_originX, y - view->Global().m_originY, sx, sy, sz);
        // The projected y grows upwards and the window's y grows downwards, hence the flip. In a
        // viewport 600 high, sy = 149.6 rounds to 150 and gives pixel 450.
        const wxPoint p(static_cast<int>(sx + 0.5), view->Global().m_viewportHeight - static_cast<int>(sy + 0.5));
        Mouse(wxEVT_LEFT_DOWN, p, true);
        Mouse(wxEVT_LEFT_UP, p, false);
        orva::test::PumpEvents(1);
    }
    // Both accessors look the set up again at each call and need a case manager, which they don't
    // check for.
    CWHBndNodeStringSet& Structures() { return *view->CaseManager()->m_structureStrings; }
    CWHBndNodeStringSet& Discharges() { return *view->CaseManager()->m_dischargeStrings; }
};

// The define-structure dialog's answer: the type and orientation a user picks, after checking
// whether the pick made a region.
auto DefineStructure(int regionFlag, int type, int orientation)
{
    // Captured by value, because the script runs during a later click, when this function's
    // parameters are gone.
    return [=](CDefineStructureModel& m) {
        EXPECT_EQ(m.m_regionFlag, regionFlag);
        m.OnInitDialog();
        m.OnSelchangeType(type);
        m.OnOrientation(orientation);
        return orva::kDialogOk;
    };
}

}

TEST_F(StructureToolsUiTest, CommandsSetTheirModes)
{
    // Pairs of command id and the interaction mode it must set.
    const std::pair<int, int> modes[] = {{33007, 35}, {33008, 36}, {33119, 55}, {33043, 41}, {33044, 42}, {33045, 43}};
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    for (auto [id, mode] : modes) {
        // Cleared on each pass, so a 1 seen below was set by this command and not left by the one
        // before. The three structure tools show the node strings; the three discharge tools leave
        // the flag at 0.
        plane->m_showNodeStrings = 0;
        EXPECT_TRUE(Update(id).GetEnabled()) << id;
        Command(id);
        EXPECT_EQ(view->m_interactionMode, mode) << id;
        EXPECT_TRUE(Checked(id)) << id;
        EXPECT_EQ(plane->m_showNodeStrings, id == 33007 || id == 33008 || id == 33119 ? 1 : 0) << id;
    }
    view->Global().m_modelKind = 7;
    EXPECT_FALSE(Update(33008).GetEnabled());
    EXPECT_FALSE(Update(33044).GetEnabled()) << "the point discharges are off in the hybrid kind too";
    // Back to a kind that allows the tool, so the next refusal can come from the missing geometry
    // alone.
    view->Global().m_modelKind = 0;
    EXPECT_TRUE(Update(33044).GetEnabled());
    view->Global().m_geometryLoaded = 0;
    EXPECT_FALSE(Update(33044).GetEnabled());
}

TEST_F(StructureToolsUiTest, BridgePlacedEditedAndDeletedWithTheMouse)
{
    // The picks (5, 20) and (8, 24) differ in both i and j, so the dialog must see region flag 1.
    orva::ScriptedDialog<CDefineStructureModel> define(DefineStructure(1, 3, 1));  // "Bridge"
    orva::ScriptedDialog<CBridgeInfoModel> bridge([](CBridgeInfoModel& m) {
        m.m_values[0] = 7.5;
        orva::ScriptedControls c;
        // The value is set before the controls are loaded from the model, since OnOK is handed the
        // controls.
        orva::LoadControls(m, c);
        return m.OnOK(c) ? orva::kDialogOk : orva::kDialogCancel;
    });
    Command(33007);
    Click(5, 20);
    // The first pick leaves the tool waiting at step 1; the second completes the bridge and
    // returns it to 0, ready for another.
    EXPECT_EQ(view->m_toolStep, 1);
    Click(8, 24);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(define.Runs(), 1);
    EXPECT_EQ(bridge.Runs(), 1);
    ASSERT_EQ(Structures().GetStringCount(), 1);
    CWHBndNodeString& s = *Structures().GetHead();
    EXPECT_EQ(s.m_kind, boundary::kBridge);
    EXPECT_EQ(std::vector<int>({s.m_i1, s.m_j1, s.m_i2, s.m_j2}), std::vector<int>({5, 20, 8, 24}));
    EXPECT_EQ(Read(".weir").substr(0, 2), "1\n");
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showPointMarkers, 0);

    Command(33119);
    // Node (6, 22) is neither of the picked corners but lies between them, 5 to 8 in i and 20 to
    // 24 in j, so the hit test must cover the whole region.
    Click(6, 22);
    EXPECT_EQ(bridge.Runs(), 2);

    Command(33008);
    // Queued ahead of the click, as the deletion asks for confirmation while the click is being
    // handled.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Click(6, 22);
    EXPECT_EQ(Structures().GetStringCount(), 0);
    EXPECT_EQ(Read(".weir"), "0\n");
    EXPECT_EQ(Read(".ldk"), "");  // no structure left: created empty
}

// A weir and a levee breaching picked along one row: each refused by name, with the
// warning the weir has, nothing added, no dialog of its values and no file written.
TEST_F(StructureToolsUiTest, AWeirOrALeveePickedAlongOneRowIsRefusedAndWritesNothing)
{
    const struct {
        int selection;
        const wchar_t* refusal;
    } cases[] = {
        {4, L"A Weir must be picked as a region at least three lines wide."},
        {2, L"A Levee Breaching must be picked as a region at least two lines wide."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(orva::Narrow(c.refusal));
        // The message box keeps its calls between passes; without this the second pass would count
        // two warnings instead of one.
        seams.messageBox.Clear();
        orva::ScriptedDialog<CDefineStructureModel> define(DefineStructure(0, c.selection, 2));
        orva::ScriptedDialog<CBridgeInfoModel> info([](CBridgeInfoModel&) { return orva::kDialogOk; });
        orva::ScriptedDialog<CLeveeBreachModel> levee([](CLeveeBreachModel&) { return orva::kDialogOk; });
        // Taken before the tool is chosen, so a file touched by the command, the clicks or the
        // refusal would show as changed.
        const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "river_reach");
        Command(33007);
        Click(5, 20);
        // Both picks have j = 20, so they span a line and no region: the define dialog must see
        // flag 0.
        Click(9, 20);
        EXPECT_EQ(define.Runs(), 1);
        EXPECT_EQ(info.Runs() + levee.Runs(), 0);
        EXPECT_EQ(Structures().GetStringCount(), 0);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.refusal);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")),
                  std::vector<std::string>{});
    }
}

TEST_F(StructureToolsUiTest, AThreeDDischargesLayersSurviveKindSwitches)
{
    MakeThreeDimensional();
    int runs = 0;
    orva::ScriptedDialog<CPointDischargeModel> dialog([&runs](CPointDischargeModel& m) {
        m.OnInitDialog();
        orva::ScriptedControls c;
        // `runs` is 0 only here in the first run and is 1 by the test below. The first run
        // therefore picks the type and enters layers 1 and 2; the second finds `runs` at 2 and
        // accepts the dialog as it opened.
        if (runs++ == 0)
            m.OnSelchangeType(1);
        orva::LoadControls(m, c);
        if (runs == 1) {
            // Entered after LoadControls, which would otherwise write the model's own values over
            // them.
            c.SetText(CPointDischargeModel::kLowerLayer, L"1");
            c.SetText(CPointDischargeModel::kUpperLayer, L"2");
        }
        return m.OnOK(c) ? orva::kDialogOk : orva::kDialogCancel;
    });
    Command(33043);
    Click(3, 10);
    Click(4, 11);
    ASSERT_EQ(dialog.Runs(), 1);
    const std::string written = Read(".pdis");
    ASSERT_NE(written.find("\t1\t2\n"), std::string::npos) << written;

    // To the 2D kind and back: the file stays as the 3D kind wrote it, the layers with it.
    Command(33068);
    ASSERT_EQ(view->Global().m_modelKind, 0);
    // Comparing the whole text shows that the switch neither dropped the layer columns nor rewrote
    // them.
    EXPECT_EQ(Read(".pdis"), written);
    ASSERT_EQ(Discharges().GetStringCount(), 1);
    EXPECT_EQ(Discharges().GetHead()->m_layerLow, 1);
    EXPECT_EQ(Discharges().GetHead()->m_layerHigh, 2);
    Command(33087);
    ASSERT_EQ(view->Global().m_modelKind, 6);
    EXPECT_EQ(Read(".pdis"), written);
    // The next 3D write (the dialog answered as it opened) keeps them.
    Command(33045);
    // Halfway between the two picked nodes, so the click falls inside the discharge and not on a
    // corner.
    Click(3, 10, true);
    EXPECT_EQ(dialog.Runs(), 2);
    // The second run typed no layers, so 1 and 2 can come only from what the discharge kept
    // through both switches.
    EXPECT_NE(Read(".pdis").find("\t1\t2\n"), std::string::npos) << Read(".pdis");
}

TEST_F(StructureToolsUiTest, PointDischargePlacedSelectedAndDeletedWithTheMouse)
{
    orva::ScriptedDialog<CPointDischargeModel> dialog([](CPointDischargeModel& m) {
        m.OnInitDialog();
        m.OnSelchangeType(1);
        return orva::kDialogOk;
    });
    Command(33043);
    Click(3, 10);
    Click(4, 11);
    EXPECT_EQ(dialog.Runs(), 1);
    ASSERT_EQ(Discharges().GetStringCount(), 1);
    EXPECT_EQ(Discharges().GetHead()->m_kind, -1);
    // Eight characters cover the first four lines, each one digit and a line break.
    EXPECT_EQ(Read(".pdis").substr(0, 8), "4\n0\n1\n1\n");

    Command(33045);
    Click(3, 10, true);
    // Selecting the discharge opens the same dialog again, so the script above answers both times.
    EXPECT_EQ(dialog.Runs(), 2);

    Command(33044);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Click(3, 10, true);
    EXPECT_EQ(Discharges().GetStringCount(), 0);
    EXPECT_EQ(Read(".pdis"), "0\n");
}
