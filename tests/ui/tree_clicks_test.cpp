// The project tree's click protocol: the open request left in the shared state and the
// update that reaches the view.
#include <gtest/gtest.h>

#include "datastore/file_catalogue.h"
#include "datastore/global_data.h"
#include "platform/settings.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/orva_gui_view.h"
#include "shell/tree_view_bar.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_test_support.h"

// Checks how a click in the project tree becomes a request in the shared global data, and how a
// case file's path is turned into the sub-kind such a request carries. The fixture builds a real
// frame, fills its tree with a small project and gives the tree a catalogue whose names match the
// item labels, since paths are looked up there. A stub takes the view's place in serving requests
// and counts them, so a test can tell a click that reached the view from one that only changed
// state. Requests and counts carry over from click to click within a test.
TEST(CaseFileSubKindTest, FirstPassingTestDecides)
{
    // Several names contain a shorter extension that has its own kind, so the order of the tests
    // matters: r.geo_his must give 12 and not the 0 of .geo, and r.sed_pmt 6 and not the 9 of
    // .sed. The upper-case names must give the same kinds as lower-case ones.
    const struct {
        const wchar_t* path;
        int kind;
    } cases[] = {
        {L"/p/r_Case-1/r.geo", 0},        {L"/p/r_Case-1/r.geo_his", 12},   {L"/p/r_Case-1/r.nsg", 1},
        {L"/p/r_Case-1/r.flw_pmt", 2},    {L"/p/r_Case-1/r.mdw", 3},        {L"/p/r_Case-1/r.his", 5},
        {L"/p/r_Case-1/r.wq_his1", 15},   {L"/p/r_Case-1/r.WQ_HIS1", 15},   {L"/p/r_Case-1/r.sed_pmt", 6},
        {L"/p/r_Case-1/r.mds", 7},        {L"/p/r_Case-1/r.sed", 9},        {L"/p/r_Case-1/r.wq_opt", 13},
        {L"/p/r_Case-1/r.WQ_MDW", 14},    {L"/p/r_Case-1/r.ch_opt", 16},    {L"/p/r_Case-1/r.ch_mdw", 17},
        {L"/p/r_Case-1/r.CH_HIS", 18},    {L"/p/r_Case-1/r.cs_sgp", 19},    {L"/p/r_Case-1/r.cs_mdw", 20},
        {L"/p/r_Case-1/r.cs_con1", 21},   {L"/p/r_Case-1/r.flw3d_his", 22}, {L"/p/r_Case-1/r.pmt3d", 2},
        {L"/p/r_Case-1/r.txt", 42},
    };
    // The second argument comes back when no test passes, as r.txt shows with 42.
    for (const auto& c : cases)
        EXPECT_EQ(CaseFileSubKind(c.path, 42), c.kind) << c.path;
}

namespace {

// Holds the frame, the tree and the catalogue of one test. The tree keeps a pointer to
// `catalogue`, and the settings store is used through a raw pointer, so the frame is closed in
// TearDown while both members still exist.
class TreeClicksTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The resources and the settings store are in place before the frame is created.
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        store = std::make_unique<orva::SettingsStore>(folder / "settings.ini");
        orva::SetSettingsStore(store.get());
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create());
        orva::test::PumpEvents();
        // Installed after the start-up events are pumped, so they don't count in `updates`.
        ViewServices().serveOpenRequest = [this](CORVA_GUIView&) { ++updates; };
        tree = &frame->FileViewBar()->Tree();

        // A project of two cases; case 2 has a flow run result.
        orva::ITreeControl& control = tree->Control();
        // The nesting matters as well as the labels: a click finds its case from the items above
        // it.
        const orva::TreeItem root = control.InsertItem(orva::kTreeRoot, L"Project:: r", 0, 0);
        simulation = control.InsertItem(root, L"Simulation", 0, 0);
        case1 = control.InsertItem(simulation, L"Case-1", 0, 0);
        mesh = control.InsertItem(case1, L"Mesh", 0, 0);
        history = control.InsertItem(case1, L"Flow History Results", 0, 0);
        case2 = control.InsertItem(simulation, L"Case-2", 0, 0);
        const orva::TreeItem flow = control.InsertItem(case2, L"Flow Final Results", 0, 0);
        run = control.InsertItem(flow, L"Run-12(3)", 0, 0);
        const orva::TreeItem layers = control.InsertItem(root, L"Auxiliary Layers", 0, 0);
        scatter = control.InsertItem(layers, L"Scatter Points", 0, 0);
        const orva::TreeItem shapes = control.InsertItem(layers, L"Shape Files", 0, 0);
        shape = control.InsertItem(shapes, L"roads.shp", 0, 0);
        // Left out of the shapefiles added below, so this label matches no layer.
        unknownShape = control.InsertItem(shapes, L"rivers.shp", 0, 0);

        CFMFileSet* sim = catalogue.AddSet(L"Simulation");
        CFMFileSet* c1 = sim->AddSubSet(L"Case-1");
        c1->AddFile(L"Mesh", 1)->SetPath(L"/p/r_Case-1/r.geo");
        c1->AddFile(L"Flow History Results", 1)->SetPath(L"/p/r_Case-1/r.his");
        CFMFileSet* c2 = sim->AddSubSet(L"Case-2");
        // The chain of set, subset and file repeats the tree's path down to the run, which lets
        // the click on that item find this path.
        c2->AddSubSet(L"Flow Final Results")->AddFile(L"Run-12(3)", 2)->SetPath(L"/p/r_Case-2/r_Run-12(3).flw");
        tree->SetFileManager(&catalogue);
        tree->SetCaseCount(2);

        g = g_pGlobalData;
        // Two files with the same name in different folders, at indices 0 and 1, so a lookup by
        // label has to choose between them.
        g->AddShapeFile(L"/a/roads.shp");
        g->AddShapeFile(L"/b/roads.shp");
    }
    void TearDown() override
    {
        // Drops the stub first, as it captures this fixture and must not be called while the frame
        // closes.
        ViewServices() = CViewServices();
        frame->Close(true);
        // Closing a frame only schedules its deletion; pumping the events carries it out before
        // the next test.
        orva::test::PumpEvents();
        // The store belongs to the fixture and dies with it, so the global pointer is cleared
        // first.
        orva::SetSettingsStore(nullptr);
    }
    static wxTreeItemId Id(orva::TreeItem item) { return orva::WxTreeControl::Id(item); }

    orva::test::TempFolder folder;
    std::unique_ptr<orva::SettingsStore> store;
    CMainFrame* frame = nullptr;
    CMyTree* tree = nullptr;
    CFMFileManager catalogue;
    CGlobalData* g = nullptr;
    int updates = 0;
    orva::TreeItem simulation{}, case1{}, mesh{}, history{}, case2{}, run{}, scatter{}, shape{}, unknownShape{};
};

}

TEST_F(TreeClicksTest, ACaseFileLeavesItsPathAndKind)
{
    // Values that differ from the clicked item's, so that the previous-name checks show the old
    // ones were saved before being overwritten.
    g->m_scalarVariable = L"Water Depth";
    g->m_caseName = L"Case-2";
    tree->ClickLabel(Id(mesh));
    EXPECT_EQ(g->m_requestKind, 1);
    EXPECT_EQ(g->m_requestSubKind, 0);
    EXPECT_EQ(g->m_requestPath, L"/p/r_Case-1/r.geo");
    EXPECT_EQ(g->m_caseIndex, 1);
    EXPECT_EQ(g->m_caseName, L"Case-1");
    EXPECT_EQ(g->m_previousCaseName, L"Case-2");
    EXPECT_EQ(g->m_previousScalarVariable, L"Water Depth");
    // The clicked label becomes the scalar variable and the label of its parent the vector
    // variable.
    EXPECT_EQ(g->m_scalarVariable, L"Mesh");
    EXPECT_EQ(g->m_vectorVariable, L"Case-1");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(tree->GetSelection(), Id(mesh));

    tree->ClickLabel(Id(history));
    // Sub-kind 5 is what CaseFileSubKind gives for a .his path, as 0 is for .geo.
    EXPECT_EQ(g->m_requestSubKind, 5);
    EXPECT_EQ(g->m_caseName, L"Case-1");

    // A run result: the flow run and sub-kind 4.
    tree->ClickLabel(Id(run));
    EXPECT_EQ(g->m_requestKind, 1);
    EXPECT_EQ(g->m_requestSubKind, 4);
    // The run lies two levels below Case-2, so the case is found by going up past the group item.
    EXPECT_EQ(g->m_caseIndex, 2);
    EXPECT_EQ(g->m_flowRunName, L"Run-12(3)");
    EXPECT_EQ(g->m_requestPath, L"/p/r_Case-2/r_Run-12(3).flw");

    // A root item and a group item.
    tree->ClickLabel(tree->GetFirstVisibleItem());
    EXPECT_EQ(g->m_requestKind, 2);
    tree->ClickLabel(Id(simulation));
    EXPECT_EQ(g->m_requestKind, 0);
    // One update for each of the five label clicks, including the group item that leaves kind 0.
    EXPECT_EQ(updates, 5);
}

TEST_F(TreeClicksTest, LayersAndTheirCheckBoxes)
{
    tree->ClickLabel(Id(scatter));
    EXPECT_EQ(g->m_requestKind, 1);
    EXPECT_EQ(g->m_requestSubKind, 11);

    // The box starts clear: the first click checks it and leaves 121, the second clears it and
    // leaves 122.
    tree->ClickCheckBox(Id(scatter));
    EXPECT_EQ(g->m_requestKind, 121);
    EXPECT_TRUE(tree->Control().GetCheck(scatter));
    tree->ClickCheckBox(Id(scatter));
    EXPECT_EQ(g->m_requestKind, 122);
    EXPECT_FALSE(tree->Control().GetCheck(scatter));

    // The later of two shapefiles of the same name is the layer; a click marks a menu.
    tree->ClickLabel(Id(shape));
    EXPECT_EQ(g->m_requestKind, 11);
    // Index 1 is /b/roads.shp, the second of the two added.
    EXPECT_EQ(g->m_selectedShapeLayer, 1);
    EXPECT_EQ(g->m_treeMenuPending, 1);
    tree->ClickCheckBox(Id(shape));
    EXPECT_EQ(g->m_requestKind, 101);

    // A layer no shapefile matches: index -1, no toggle, no code.
    g->m_requestKind = 7;
    // The 7 set beforehand is a marker: still finding it afterwards shows that the click wrote no
    // request kind.
    tree->ClickCheckBox(Id(unknownShape));
    EXPECT_EQ(g->m_selectedShapeLayer, -1);
    EXPECT_FALSE(tree->Control().GetCheck(unknownShape));
    EXPECT_EQ(g->m_requestKind, 7);
    // Two label clicks and four check box clicks. The unmatched layer counts too: the view is told
    // even though nothing was toggled.
    EXPECT_EQ(updates, 6);
}

TEST_F(TreeClicksTest, RightClicksChooseTheContextMenu)
{
    tree->RightClickLabel(Id(case2));
    EXPECT_EQ(g->m_requestKind, 8);
    EXPECT_EQ(g->m_pickedCaseIndex, 2);
    EXPECT_EQ(g->m_pickedCaseName, L"Case-2");
    EXPECT_EQ(g->m_treeMenuPending, 1);

    tree->RightClickLabel(Id(run));
    EXPECT_EQ(g->m_requestKind, 9);
    EXPECT_EQ(g->m_pickedCaseIndex, 2);
    // The "(3)" is cut from the picked run's name, while a left click keeps the full label in
    // m_flowRunName.
    EXPECT_EQ(g->m_pickedFlowRun, L"Run-12");
    EXPECT_EQ(g->m_pickedRunA, L"/p/r_Case-2/r_Run-12(3).flw");

    g->m_requestKind = 0;
    tree->RightClickLabel(Id(mesh));
    // The earlier right clicks left this at 1, so 0 shows that an item without a menu clears it.
    EXPECT_EQ(g->m_treeMenuPending, 0);
    EXPECT_EQ(g->m_requestKind, 0);
    EXPECT_EQ(updates, 0);  // a right click never asks the view
}

TEST_F(TreeClicksTest, AMouseClickOnALabelOrACheckBoxTakesItsBranch)
{
    frame->Show();
    // An item has a bounding rectangle only while it is visible, so the branches are opened and
    // the layout settled before a position is asked for.
    tree->ExpandAll();
    orva::test::PumpEvents();
    wxRect label;
    ASSERT_TRUE(tree->GetBoundingRect(Id(mesh), label, true));
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(label.GetPosition() + wxPoint(label.GetWidth() / 2, label.GetHeight() / 2));
    down.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(down);
    EXPECT_TRUE(tree->GetHitFlags() & wxTREE_HITTEST_ONITEMLABEL);
    EXPECT_EQ(g->m_requestPath, L"/p/r_Case-1/r.geo");
    EXPECT_EQ(updates, 1);

    // Left of the label of a layer with a check box lies its state image.
    tree->Control().SetCheck(scatter, false);
    ASSERT_TRUE(tree->GetBoundingRect(Id(scatter), label, true));
    wxMouseEvent box(wxEVT_LEFT_DOWN);
    box.SetPosition(wxPoint(label.GetLeft() - 8, label.GetTop() + label.GetHeight() / 2));
    box.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(box);
    EXPECT_TRUE(tree->GetHitFlags() & wxTREE_HITTEST_ONITEMSTATEICON);
    EXPECT_EQ(g->m_requestKind, 121);
    EXPECT_EQ(updates, 2);

    // A right click with nothing loaded chooses nothing.
    g->m_geometryLoaded = 0;
    g->m_requestKind = 0;
    ASSERT_TRUE(tree->GetBoundingRect(Id(case2), label, true));
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetPosition(label.GetPosition() + wxPoint(2, 2));
    right.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(g->m_requestKind, 0);
    g->m_geometryLoaded = 1;
    tree->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(g->m_requestKind, 8);
}

// A name wider than the bar shows whole in its tool tip; one that fits has none.
TEST_F(TreeClicksTest, ANameTheBarCutsShowsWholeInItsToolTip)
{
    frame->Show();
    const std::wstring longName = L"Flow History Results of a run whose name no bar of the frame is wide enough for";
    const orva::TreeItem cut = tree->Control().InsertItem(case1, longName, 0, 0);
    tree->ExpandAll();
    orva::test::PumpEvents();
    // Moves the pointer over an item's label. A failed ASSERT leaves the lambda alone, not the
    // test.
    auto hover = [&](orva::TreeItem item) {
        wxRect label;
        ASSERT_TRUE(tree->GetBoundingRect(Id(item), label, true));
        wxMouseEvent motion(wxEVT_MOTION);
        // Ten pixels into the label, but held inside the window. In a tree 200 wide, a label
        // starting at 60 is hovered at 70, and one starting at 195 at 198 instead of 205.
        motion.SetPosition(wxPoint(std::min(label.GetLeft() + 10, tree->GetClientSize().x - 2),
                                   label.GetTop() + label.GetHeight() / 2));
        motion.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(motion);
    };
    hover(cut);
    // Checked first, because a tree that has never had a tip returns null here.
    ASSERT_NE(tree->GetToolTip(), nullptr);
    EXPECT_EQ(tree->GetToolTipText().ToStdWstring(), longName);
    // Hovering a short name straight after the long one shows that the old tip is removed, not
    // just left unset.
    hover(mesh);
    EXPECT_TRUE(tree->GetToolTipText().empty());
}
