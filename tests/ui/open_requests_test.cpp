// The project tree's open requests served by the real view: what each request loads, the
// question before a change of case, the history player opened on the history.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <wx/slider.h>

#include "boundary/node_string_sets.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_sheet_request.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "playback/ui/history_player_dialog.h"
#include "render/bitmap_image.h"
#include "shell/project_seams.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_fixture.h"

namespace r = orva::test::results;

namespace {

class OpenRequestUiTest : public ExampleViewTest {
protected:
    void TearDown() override
    {
        ProjectSeams().openBoundaryList = savedBoundaryList;
        ExampleViewTest::TearDown();
    }
    // The file of case n with that extension.
    std::string InCase(int n, const std::string& extension) const
    {
        return folder / ("river_reach/river_reach_Case-" + std::to_string(n) + "/river_reach" + extension);
    }
    // What the tree does at a click on a file of case `caseIndex`.
    void Request(int kind, int subKind, const std::string& path, int caseIndex = 1)
    {
        CGlobalData& g = view->Global();
        g.m_previousCaseName = g.m_caseName;
        g.m_requestKind = kind;
        g.m_requestSubKind = subKind;
        g.m_requestPath = orva::Widen(path);
        g.m_caseIndex = caseIndex;
        view->OnUpdate(nullptr, CORVA_GUIView::kHintOpenRequest, nullptr);
        orva::test::PumpEvents(2);
    }
    void WriteHistories(int caseNumber)
    {
        const r::NodeTypes nodes = MeshNodeTypes();
        WriteExampleFlowHistory(InCase(caseNumber, ".his"), nodes);
        r::Sediment s;
        s.nodes = nodes;
        s.window = r::Window::Whole(nodes);
        s.mode = 3;
        s.classes = 2;
        s.time = [](int f) { return 600.0 * f; };
        s.values = [](int f, int, int) {
            r::SedimentValues v;
            v.composition = {0.5, 0.5};
            v.bedChange = 0.01 * f;
            v.d50 = 0.002;
            return v;
        };
        r::WriteFrames(InCase(caseNumber, ".sed"), 2, [&](int f) { return s.Frame(f); });
        Write(InCase(caseNumber, ".wq_his1"), "");
        // The sediment check reads the case's bed file.
        Write(InCase(caseNumber, ".bed"), r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
    }
    // A final flow result and a final sediment result of the example's mesh.
    std::string FlowRunText()
    {
        return r::FlowResultText(MeshNodeTypes(), {3600.0, 0.5, 0}, [](int, int, int) {
            return r::FlowValues{0.5f, 0.1f, 0.01f, 101.0f, 100.0f, 0, 0, 0};
        });
    }
    std::string SedimentRunText()
    {
        r::Sediment s;
        s.nodes = MeshNodeTypes();
        s.window = r::Window::Whole(s.nodes);
        s.values = [](int, int, int) {
            r::SedimentValues v;
            v.composition = {0.5, 0.5};
            v.bedChange = 0.02;
            return v;
        };
        return s.ResultText();
    }
    void AddCase2()
    {
        std::filesystem::copy(folder / "river_reach/river_reach_Case-1", folder / "river_reach/river_reach_Case-2",
                              std::filesystem::copy_options::recursive);
    }
    CDLGHistoryEditor* Player() { return view->HistoryPlayer(); }

    std::function<int(CORVA_GUIView&, CWHBndNodeStringSet&, const std::wstring&)> savedBoundaryList =
        ProjectSeams().openBoundaryList;
};

}

TEST_F(OpenRequestUiTest, CheckBoxesAndDisplayOnlyRequests)
{
    CGLRenderer& renderer = *view->m_renderer;
    const struct {
        int kind, subKind;
        int scatter;  // -1: left as it was
    } cases[] = {
        {121, -1, 1}, {122, -1, 0}, {131, -1, 1}, {132, -1, 0}, {141, -1, 1}, {142, -1, 0},
        // Only the distances 1 and 2 from a base act.
        {123, -1, -1}, {103, -1, -1}, {8, -1, -1}, {9, -1, -1}, {11, -1, -1},
        // The scatter-points item of a case; the cohesive parameters open nothing.
        {1, 11, 1}, {1, 19, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.subKind);
        for (int before : {0, 1}) {
            renderer.m_scatterVisible = before;
            Request(c.kind, c.subKind, CaseFile(".geo"));
            EXPECT_EQ(renderer.m_scatterVisible, c.scatter < 0 ? before : c.scatter);
        }
    }
    // Another hint does nothing.
    renderer.m_scatterVisible = 0;
    view->Global().m_requestKind = 121;
    view->OnUpdate(nullptr, 3, nullptr);
    EXPECT_EQ(renderer.m_scatterVisible, 0);
    if (CGLBitmapImage* image = renderer.Image()) {
        Request(111, -1, "");
        EXPECT_EQ(image->m_shown, 1);
        Request(112, -1, "");
        EXPECT_EQ(image->m_shown, 0);
        Request(1, 10, CaseFile(".geo"));
        EXPECT_EQ(image->m_shown, 1);
    }
    // Hiding a layer without shapes changes nothing; showing hands the renderer none.
    view->Global().m_selectedShapeLayer = 0;
    Request(102, -1, "");
    Request(101, -1, "");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(OpenRequestUiTest, HistoriesOfTheCurrentCaseOpenInThePlayer)
{
    WriteHistories(1);
    CGlobalData& g = view->Global();
    const struct {
        int subKind;
        const char* extension;
        int kind;
        int frames;
        int CGlobalData::*state;
        int value;
    } cases[] = {
        {5, ".his", kFlowHistory, 3, &CGlobalData::m_flowResultState, 4},
        {9, ".sed", kSedimentHistory, 2, &CGlobalData::m_sedimentResultState, 3},
        // The water-quality reader refuses the empty file: state, kind and player stay the
        // sediment history's.
        {15, ".wq_his1", kSedimentHistory, 2, &CGlobalData::m_wqResultState, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        seams.messageBox.Clear();
        Request(1, c.subKind, InCase(1, c.extension));
        // The water-quality reader tells why it refuses the empty file; no request message.
        if (c.subKind != 15) {
            ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        } else {
            EXPECT_FALSE(seams.messageBox.Calls().empty());
        }
        EXPECT_EQ(g.*c.state, c.value);
        EXPECT_EQ(view->m_currentHistoryKind, c.kind);
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player()->Model().m_historyKind, c.kind);
        EXPECT_EQ(Player()->Model().m_frameCount, c.frames);
        EXPECT_EQ(g.m_caseName, L"Case-1");
    }

    // Unsaved edit records refuse a history; the case name is the one saved at the click.
    view->OnCloseHistoryPlayer();
    view->m_editRecordCount = 1;
    g.m_caseName = L"Case-1";
    g.m_previousCaseName = L"Case-1";
    for (int subKind : {5, 9}) {
        seams.messageBox.Clear();
        Request(1, subKind, InCase(1, subKind == 5 ? ".his" : ".sed"));
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text,
                  subKind == 5 ? L"Failed to load flow history file !" : L"Failed to the sediment history file !");
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(Player(), nullptr);
    }
    // The water-quality history has no fit test: the edit records do not stop it, its
    // reader refuses the empty file and no player opens.
    seams.messageBox.Clear();
    Request(1, 15, InCase(1, ".wq_his1"));
    EXPECT_FALSE(seams.messageBox.Calls().empty());
    for (const auto& call : seams.messageBox.Calls())
        EXPECT_EQ(call.text.find(L"Failed to"), std::wstring::npos) << orva::Narrow(call.text);
    EXPECT_EQ(Player(), nullptr);
}

TEST_F(OpenRequestUiTest, AnotherCasesHistoryAsksAndSwitchesOnYes)
{
    // The sediment check reads the current case's bed file; case 2 is a copy of case 1.
    WriteHistories(1);
    AddCase2();
    CGlobalData& g = view->Global();
    const int sedimentBefore = g.m_sedimentResultState;

    // No: nothing loaded, still in case 1.
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Request(1, 9, InCase(2, ".sed"), 2);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Now you are in Case-1! \nDo you want to go to Case-2?");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_EQ(g.m_sedimentResultState, sedimentBefore);
    EXPECT_EQ(Player(), nullptr);

    // Yes: case 2 with its geometry, then its sediment history in the player; the terrain
    // layer whose file has gone is offered for a search after the history, No leaves it.
    const std::wstring gone = orva::Widen(folder / "gone.mesh_xyz");
    g.m_scatterPointsLoaded = 1;
    view->m_scatterPointsPath = gone;
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Request(1, 9, InCase(2, ".sed"), 2);
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u) << orva::Narrow(seams.messageBox.Calls().back().text);
    EXPECT_EQ(seams.messageBox.Calls()[1].text, L"The file " + gone + L" can't be found! \nDo you want to search it?");
    EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA-GUI-Question");
    EXPECT_EQ(g.m_caseName, L"Case-2");
    EXPECT_EQ(view->m_meshFilePath, orva::Widen(InCase(2, ".geo")));
    EXPECT_EQ(g.m_sedimentResultState, 3);
    EXPECT_EQ(view->m_flowParameterCase, L"Case-2");
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Model().m_historyKind, kSedimentHistory);
    EXPECT_EQ(Player()->Model().m_frameCount, 2);
    EXPECT_EQ(Player()->Slider()->GetMax(), 2);
}

// Another case's final result clicked with an edit in force (a node moved): after Yes to the
// switch comes the question Load asks, for the switch reads the other case's files in place
// of the edit. Cancel keeps the case, the edit and every file; No drops the edit and switches.
TEST_F(OpenRequestUiTest, AnotherCasesResultWithAnEditInForceAsksAboutTheEditAfterTheSwitch)
{
    AddCase2();
    Write(InCase(2, "_Run-2(0).flw"), FlowRunText());
    CGlobalData& g = view->Global();
    const CWHMeshNode& node = *view->CaseManager()->m_mesh->GetNode(10, 80);
    const CWHMeshNode& beyond = *view->CaseManager()->m_mesh->GetNode(11, 81);
    const double x = node.m_x;
    const wxPoint from = PixelOf(node.m_x, node.m_y);
    const wxPoint to = PixelOf((node.m_x + beyond.m_x) / 2, (node.m_y + beyond.m_y) / 2);
    Command(32892);  // "Move Node", dragged into the cell beside it
    Mouse(wxEVT_LEFT_DOWN, from.x, from.y, true);
    for (int s = 1; s <= 4; ++s)
        Mouse(wxEVT_MOTION, from.x + (to.x - from.x) * s / 4, from.y + (to.y - from.y) * s / 4, true);
    Mouse(wxEVT_LEFT_UP, to.x, to.y, false);
    orva::test::PumpEvents(1);
    Command(32772);
    auto movedX = [&] { return view->CaseManager()->m_mesh->GetNode(10, 80)->m_x; };
    ASSERT_NE(movedX(), x) << "the node moved";
    const double moved = movedX();
    const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "river_reach");
    const std::wstring asked = L"The changes to Case-1 are not saved. Loading Case-2 reads its files in place of them.";

    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);     // go to Case-2
    seams.messageBox.QueueAnswer(orva::kAnswerCancel);  // the edit
    Request(1, 4, InCase(2, "_Run-2(0).flw"), 2);
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u) << orva::Narrow(seams.messageBox.Calls().back().text);
    EXPECT_EQ(seams.messageBox.Calls()[1].text.rfind(asked, 0), 0u) << orva::Narrow(seams.messageBox.Calls()[1].text);
    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_EQ(movedX(), moved) << "the edit stays";
    EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")),
              std::vector<std::string>{});

    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // go to Case-2
    seams.messageBox.QueueAnswer(orva::kAnswerNo);   // drop the edit
    Request(1, 4, InCase(2, "_Run-2(0).flw"), 2);
    ASSERT_GE(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[1].text.rfind(asked, 0), 0u);
    EXPECT_EQ(g.m_caseName, L"Case-2");
    EXPECT_EQ(movedX(), x) << "Case-2's own mesh";
    for (const std::string& name : orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")))
        EXPECT_NE(name.rfind("river_reach_Case-1/", 0), 0u) << name << ": Case-1 keeps its files";
}

TEST_F(OpenRequestUiTest, GeometryNodeStringAndParameterRequests)
{
    CGlobalData& g = view->Global();
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);

    // The node strings: the list dialog on the case's strings, "Save BC" writes the file.
    CWHBndNodeString* inlet = boundary::AddBoundaryString(*manager->m_boundaryStrings);
    inlet->SetIndexRange(0, 0, 20, 0);
    inlet->m_kind = 1;
    inlet->m_flowType = 2;
    manager->WriteBoundaryConditions(orva::Widen(CaseFile(".nsg")));
    manager->m_boundaryStrings->Clear();
    std::remove(CaseFile(".nsg").c_str());
    int listed = -1;
    std::wstring listCase;
    ProjectSeams().openBoundaryList = [&](CORVA_GUIView&, CWHBndNodeStringSet& set, const std::wstring& caseName) {
        listed = set.GetStringCount();
        listCase = caseName;
        return orva::kDialogOk;
    };
    manager->m_boundaryStrings->Clear();
    CWHBndNodeString* outlet = boundary::AddBoundaryString(*manager->m_boundaryStrings);
    outlet->SetIndexRange(0, 160, 20, 160);
    outlet->m_kind = 2;
    manager->WriteBoundaryConditions(orva::Widen(CaseFile(".nsg")));
    seams.messageBox.Clear();
    Request(1, 1, CaseFile(".nsg"));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(listCase, L"Case-1");
    EXPECT_EQ(view->m_boundaryCase, L"Case-1");
    EXPECT_TRUE(orva::IsRegularFile(CaseFile(".nsg")));

    // The flow parameters: the sheet of the current case.
    std::wstring caption;
    orva::ScriptedDialog<ParameterSheetRequest> sheet([&](ParameterSheetRequest& request) {
        caption = request.caption;
        return orva::kDialogCancel;
    });
    Request(1, 2, CaseFile(".flw_pmt"));
    EXPECT_EQ(sheet.Runs(), 1);
    EXPECT_EQ(caption, L"Set Flow Parameters (Case-1)");
    EXPECT_EQ(view->m_flowParameterCase, L"Case-1");

    // The geometry: the mesh loaded again with the newest run.
    view->m_meshFilePath.clear();
    Request(1, 0, CaseFile(".geo"));
    EXPECT_EQ(view->m_meshFilePath, orva::Widen(CaseFile(".geo")));
    EXPECT_EQ(g.m_caseName, L"Case-1");
    // Another case's parameters answered No: asked once, no sheet, still in Case-1.
    AddCase2();
    seams.messageBox.Clear();
    Request(1, 2, InCase(2, ".flw_pmt"), 2);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_EQ(view->m_flowParameterCase, L"Case-1");
    EXPECT_EQ(sheet.Runs(), 1);
}

// A 3D case's "Flow Parameters" clicked in the File View after another item of the case:
// the 3D flow sheet on the case's ".pmt3d", as "Set Flow Parameters..." opens it; another
// case's after Yes to the change, on that case's file.
TEST_F(OpenRequestUiTest, A3dCasesFlowParametersOpenThe3dFlowSheet)
{
    MakeThreeDimensional();
    CGlobalData& g = view->Global();
    CMyTree& tree = frame->FileViewBar()->Tree();
    orva::ITreeControl& control = tree.Control();
    // A left click on the label of the item `text` under case `n` (none: the project's
    // root item, which rescans the case folders), where the mouse finds it.
    auto click = [&](int n, const std::wstring& text) {
        orva::TreeItem item = control.GetFirstChild(orva::kTreeRoot);
        if (n > 0)
            item = orva::test::FindTreeItem(control, text, orva::test::FindTreeItem(control, L"Case-" + std::to_wstring(n)));
        ASSERT_NE(item, orva::kTreeNone) << orva::Narrow(text);
        const wxTreeItemId id = orva::WxTreeControl::Id(item);
        tree.EnsureVisible(id);
        orva::test::PumpEvents(1);
        wxRect label;
        ASSERT_TRUE(tree.GetBoundingRect(id, label, true));
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(label.GetPosition() + wxPoint(label.GetWidth() / 2, label.GetHeight() / 2));
        down.SetEventObject(&tree);
        tree.GetEventHandler()->ProcessEvent(down);
        orva::test::PumpEvents(2);
    };
    // The 3D pages' values of case n, the eddy viscosity coefficient on the third line.
    auto write3dParameters = [&](int n, const char* eddyViscosity) {
        Write(InCase(n, ".pmt3d"), std::string("1.2\t0.05\t1\t0\n1\n3\t") + eddyViscosity + "\n0\t3\n0\t0\t0\t0\t\n0\t0\n");
    };
    struct Opened {
        std::wstring caption;
        int mode = -1;
        double eddyViscosity = 0;
    } opened;
    orva::ScriptedDialog<ParameterSheetRequest> sheet([&](ParameterSheetRequest& request) {
        opened = {request.caption, request.mode, request.record->m_eddyViscosityCoefficient};
        return orva::kDialogCancel;
    });
    constexpr int k3dFlowSheet = 5;

    write3dParameters(1, "2.5");
    click(0, L"");
    click(1, L"Mesh");
    ASSERT_EQ(sheet.Runs(), 0);
    seams.messageBox.Clear();
    click(1, L"Flow Parameters");
    EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    ASSERT_EQ(sheet.Runs(), 1);
    EXPECT_EQ(opened.caption, L"Set Flow Parameters (Case-1)");
    EXPECT_EQ(opened.mode, k3dFlowSheet);
    EXPECT_EQ(opened.eddyViscosity, 2.5);

    AddCase2();
    write3dParameters(2, "4.5");
    click(0, L"");
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    click(2, L"Flow Parameters");
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << orva::Narrow(seams.messageBox.Calls().back().text);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Now you are in Case-1! \nDo you want to go to Case-2?");
    EXPECT_EQ(g.m_caseName, L"Case-2");
    ASSERT_EQ(sheet.Runs(), 2);
    EXPECT_EQ(opened.caption, L"Set Flow Parameters (Case-2)");
    EXPECT_EQ(opened.mode, k3dFlowSheet);
    EXPECT_EQ(opened.eddyViscosity, 4.5);
}

TEST_F(OpenRequestUiTest, AVariableRequestRemovesEveryContourLabelFirst)
{
    CGLStructuredMeshPlane* plane = view->m_renderer->GetFirstPlaneSet()->GetFirstPlane();
    ASSERT_NE(plane, nullptr);
    CGLTextSet* labels = plane->ContourLabels();
    ASSERT_NE(labels, nullptr);
    for (int id = 0; id < 12; ++id)
        labels->AddText(view->GlyphDevice(), L"label", id);
    ASSERT_EQ(labels->Count(), 12);
    view->Global().m_scalarVariable = L"Initial Bed Elevation";
    Request(0, -1, "");
    EXPECT_EQ(labels->Count(), 0);
    EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");
}

TEST_F(OpenRequestUiTest, FlowAndSedimentRunsLoadWithTheirCompanions)
{
    CGlobalData& g = view->Global();
    const r::NodeTypes nodes = MeshNodeTypes();
    Write(InCase(1, ".bed"), r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
    const std::string flow = InCase(1, "_Run-2(final).flw"), sediment = InCase(1, "_Run-2(final).sdm");
    const std::string flowText = FlowRunText(), sedimentText = SedimentRunText();
    const struct {
        int subKind;
        bool companion;
        int flowState, sedimentState;
    } cases[] = {
        // A flow run loads the sediment results of the same name beside it, or clears them.
        {4, true, 3, 2},
        {4, false, 3, 0},
        // A sediment run likewise with the flow results.
        {8, true, 3, 2},
        {8, false, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.subKind << (c.companion ? " with" : " without") << " companion");
        std::remove(flow.c_str());
        std::remove(sediment.c_str());
        if (c.subKind == 4 || c.companion)
            Write(flow, flowText);
        if (c.subKind == 8 || c.companion)
            Write(sediment, sedimentText);
        g.m_flowResultState = g.m_sedimentResultState = 0;
        g.m_flowRunName = L"Run-2";
        g.m_sedimentRunName = L"Run-2";
        seams.messageBox.Clear();
        Request(1, c.subKind, c.subKind == 4 ? flow : sediment);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_EQ(g.m_flowResultState, c.flowState);
        EXPECT_EQ(g.m_sedimentResultState, c.sedimentState);
        EXPECT_EQ(g.m_caseName, L"Case-1");
        if (c.flowState == 3) {
            EXPECT_EQ(view->m_flowFilePath, orva::Widen(flow));
        }
        if (c.sedimentState == 2) {
            EXPECT_EQ(view->m_sedimentFilePath, orva::Widen(sediment));
        }
    }
}

TEST_F(OpenRequestUiTest, The3dRunsOfACaseLoadTheirResults)
{
    MakeThreeDimensional();
    CGlobalData& g = view->Global();
    ASSERT_EQ(g.m_modelKind, 6);
    CFFOrva2d_eem* manager = view->CaseManager();
    const r::NodeTypes nodes = MeshNodeTypes();
    const std::string flow = InCase(1, "_Run-2(0).flw3d");
    Write(flow, r::Flow3DResultText(nodes, 3, {1800, 0, 0, 0, 0},
                                    [](int, int i, int, int) { return r::Level3D{0, 0.5f + 0.01f * float(i), 0, 0, 0.1f, 0}; },
                                    [](int, int, int) { return r::Trailer3D{12, 10, 0.5f, 0.5f, 0}; }));

    // A 3D flow run of another case, answered No: nothing loaded, the tree still rebuilt.
    AddCase2();
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Request(1, 4, InCase(2, "_Run-2(0).flw3d"), 2);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Now you are in Case-1! \nDo you want to go to Case-2?");
    EXPECT_NE(g.m_flow3dResultState, 2);
    EXPECT_EQ(g.m_caseName, L"Case-1");

    // The run of the current case: its 3D flow results without a file check.
    seams.messageBox.Clear();
    Request(1, 4, flow);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_flow3dResultState, 2);
    EXPECT_EQ(view->m_flowFilePath, orva::Widen(flow));
    ASSERT_NE(manager->m_fieldSet->GetScalarField(L"Velocity Magnitude_JK_2"), nullptr);
    EXPECT_EQ(manager->m_fieldSet->GetScalarField(L"Velocity Magnitude_IJ_0")->m_time, 1800.0);

    // A sediment run: ".sdm" loads the bed-load fractions, then the ".sdm3d" beside it;
    // ".sdm3d" the suspended load, then the ".sdm" beside it.
    Write(InCase(1, ".bed"), r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
    r::LayerHistory suspended;
    suspended.layout = r::LayerLayout::SuspendedLoad;
    suspended.nodes = nodes;
    suspended.levels = 3;
    suspended.classes = 2;
    suspended.time = [](int) { return 300.0; };
    suspended.value = [](int, int c, int, int, int k) { return float(c + k); };
    r::Sediment sediment;
    sediment.nodes = nodes;
    sediment.window = r::Window::Whole(nodes);
    sediment.values = [](int, int, int) {
        r::SedimentValues v;
        v.composition = {0.5, 0.5};
        v.bedLoadFractions = {0.25, 0.75};
        return v;
    };
    const std::string sdm = InCase(1, "_Run-2(0).sdm"), sdm3d = InCase(1, "_Run-2(0).sdm3d");
    Write(sdm, sediment.ResultText());
    Write(sdm3d, suspended.ResultText());
    const struct {
        const std::string& path;
        const std::string& second;  // the file loaded second: its path and time stay
        double lastTime;
    } runs[] = {{sdm, sdm3d, 300.0}, {sdm3d, sdm, 100.0}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.path);
        g.m_fractionResultState = 0;
        g.m_sediment3dResultState = 0;
        view->m_currentTime = -1;
        seams.messageBox.Clear();
        Request(1, 8, run.path);
        EXPECT_EQ(g.m_fractionResultState, 2);
        EXPECT_EQ(g.m_sediment3dResultState, 2);
        EXPECT_EQ(g.m_sedimentResultState, 2);
        EXPECT_EQ(view->m_sedimentFilePath, orva::Widen(run.second));
        EXPECT_EQ(view->m_currentTime, run.lastTime);
        EXPECT_NE(manager->m_fieldSet->GetScalarField(L"Suspended Load Concentration_KI_1"), nullptr);
    }
}

TEST_F(OpenRequestUiTest, EachRequestLoadsOnlyWhatItNames)
{
    CGlobalData& g = view->Global();
    WriteHistories(1);
    // Runs 1 and 3 of the flow, run 3 of the sediment; run 3 is the newest.
    Write(InCase(1, "_Run-1(final).flw"), FlowRunText());
    Write(InCase(1, "_Run-3(final).flw"), FlowRunText());
    Write(InCase(1, "_Run-3(final).sdm"), SedimentRunText());
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(InCase(1, "_Run-1(final).flw"), now - std::chrono::hours(2));
    for (const char* run : {"_Run-3(final).flw", "_Run-3(final).sdm"})
        std::filesystem::last_write_time(InCase(1, run), now - std::chrono::hours(1));
    AddCase2();
    for (const char* run : {"_Run-1(final).flw", "_Run-3(final).flw", "_Run-3(final).sdm"})
        std::filesystem::last_write_time(InCase(2, run), std::filesystem::last_write_time(InCase(1, run)));

    // Every load of the hub's readers and of the geometry, as "family/sub-kind case file".
    std::vector<std::string> loads;
    auto fileOf = [](const std::wstring& path) {
        const std::string p = orva::Narrow(path);
        const std::size_t name = p.find_last_of('/');
        const std::size_t caseName = p.rfind("Case-", name);
        return p.substr(caseName, name - caseName) + " " + p.substr(name + std::strlen("/river_reach"));
    };
    CViewServices& services = ViewServices();
    const std::pair<CViewServices::FamilyLoad*, int> readers[] = {
        {&services.loadFlowResults, 2},           {&services.loadSedimentResults, 3},
        {&services.loadWaterQualityResults, 4},   {&services.loadChemicalResults, 5},
        {&services.loadCohesiveResults, 6},       {&services.loadFlow3DResults, 7},
        {&services.loadSuspendedLoad3DResults, 9}, {&services.loadBedLoadFractions, 11},
        {&services.loadSubdomainFlowHistory, 15}, {&services.loadSubdomainSedimentHistory, 16}};
    for (const auto& [reader, family] : readers) {
        *reader = [&, family = family, real = *reader](CORVA_GUIView& v, const std::wstring& path, int subKind) {
            loads.push_back(std::to_string(family) + "/" + std::to_string(subKind) + " " + fileOf(path));
            return real ? real(v, path, subKind) : true;
        };
    }
    services.sandbagGeometryLoaded = [&, real = services.sandbagGeometryLoaded](CORVA_GUIView& v) {
        loads.push_back("geometry " + fileOf(v.m_meshFilePath));
        if (real)
            real(v);
    };
    r::Cohesive cohesive;
    cohesive.nodes = MeshNodeTypes();
    cohesive.values = [](int, int, int) {
        r::CohesiveNode n;
        n.total = 1;
        n.classes = {0.5, 0.5};
        return n;
    };
    Write(InCase(1, ".cs_mdw"), cohesive.ResultText());
    Write(InCase(2, ".cs_mdw"), cohesive.ResultText());
    orva::ScriptedDialog<ParameterSheetRequest> sheet([](ParameterSheetRequest&) { return orva::kDialogCancel; });
    orva::RecordingTree variables;
    orva::ITreeControl* variableTree = view->CaseManager()->m_dataTree;

    enum Answer { kAsked0, kYes, kNo };
    using Loads = std::vector<std::string>;
    const Loads newestOfCase2 = {"geometry Case-2 .geo", "2/3 Case-2 _Run-3(final).flw",
                                 "3/2 Case-2 _Run-3(final).sdm"};
    auto then = [](Loads a, const Loads& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        int kind, subKind;
        int caseNumber;
        const char* extension;
        Answer answer;
        Loads loads;
        bool treeRebuilt;  // checked where no case switch gives the variable tree back to the frame
    } cases[] = {
        // A flow run of the case, without a sediment companion; of another case answered
        // No: nothing; answered Yes: the case as Load reads it (its geometry and newest run),
        // then the clicked run on its mesh.
        {1, 4, 1, "_Run-1(final).flw", kAsked0, {"2/3 Case-1 _Run-1(final).flw"}, true},
        {1, 4, 2, "_Run-1(final).flw", kNo, {}, true},
        {1, 4, 2, "_Run-1(final).flw", kYes, then(newestOfCase2, {"2/3 Case-2 _Run-1(final).flw"}), false},
        // A sediment run with its flow companion; of another case after the switch.
        {1, 8, 1, "_Run-3(final).sdm", kAsked0, {"3/2 Case-1 _Run-3(final).sdm", "2/3 Case-1 _Run-3(final).flw"}, true},
        {1, 8, 2, "_Run-3(final).sdm", kNo, {}, true},
        {1, 8, 2, "_Run-3(final).sdm", kYes,
         then(newestOfCase2, {"3/2 Case-2 _Run-3(final).sdm", "2/3 Case-2 _Run-3(final).flw"}), false},
        // Histories: the history alone, or after the switch.
        {1, 5, 1, ".his", kAsked0, {"2/4 Case-1 .his"}, false},
        {1, 5, 2, ".his", kNo, {}, false},
        {1, 5, 2, ".his", kYes, then(newestOfCase2, {"2/4 Case-2 .his"}), false},
        {1, 9, 1, ".sed", kAsked0, {"3/3 Case-1 .sed"}, false},
        {1, 9, 2, ".sed", kYes, then(newestOfCase2, {"3/3 Case-2 .sed"}), false},
        // The geometry with the newest run; parameters load nothing unless the case changes.
        {1, 0, 1, ".geo",
         kAsked0,
         {"geometry Case-1 .geo", "2/3 Case-1 _Run-3(final).flw", "3/2 Case-1 _Run-3(final).sdm"},
         false},
        {1, 2, 1, ".flw_pmt", kAsked0, {}, false},
        {1, 2, 2, ".flw_pmt", kNo, {}, false},
        {1, 2, 2, ".flw_pmt", kYes, newestOfCase2, false},
        // The cohesive results of the case; of another case after the switch.
        {1, 20, 1, ".cs_mdw", kAsked0, {"6/1 Case-1 .cs_mdw"}, true},
        {1, 20, 2, ".cs_mdw", kNo, {}, true},
        {1, 20, 2, ".cs_mdw", kYes, then(newestOfCase2, {"6/1 Case-2 .cs_mdw"}), false},
        {0, -1, 1, ".geo", kAsked0, {}, false},
        {2, -1, 1, ".geo", kAsked0, {}, false},
        {121, -1, 1, ".geo", kAsked0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.subKind << " of Case-" << c.caseNumber
                                        << (c.answer == kYes ? " Yes" : c.answer == kNo ? " No" : ""));
        if (g.m_caseName != L"Case-1") {
            g.m_caseName = L"Case-1";
            Request(1, 0, InCase(1, ".geo"));
        }
        view->m_editRecordCount = 0;
        loads.clear();
        seams.messageBox.Clear();
        if (c.answer != kAsked0)
            seams.messageBox.QueueAnswer(c.answer == kYes ? orva::kAnswerYes : orva::kAnswerNo);
        variables.DeleteAllItems();
        view->CaseManager()->SetDataTree(&variables);
        Request(c.kind, c.subKind, InCase(c.caseNumber, c.extension), c.caseNumber);
        const bool rebuilt = variables.Size() > 0;
        view->CaseManager()->SetDataTree(variableTree);
        EXPECT_EQ(loads, c.loads);
        std::size_t questions = 0;
        for (const auto& call : seams.messageBox.Calls()) {
            EXPECT_EQ(call.caption, L"ORVA-GUI-Question") << orva::Narrow(call.text);
            questions += call.caption == L"ORVA-GUI-Question";
        }
        EXPECT_EQ(questions, c.answer == kAsked0 ? 0u : 1u);
        EXPECT_EQ(g.m_caseName, c.answer == kYes ? L"Case-2" : L"Case-1");
        if (c.treeRebuilt) {
            EXPECT_TRUE(rebuilt);
        }
    }
}
