// The main view with the real frame: opening the example project through the document,
// the geometry load, the draw routine and the coordinate conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include <wx/statusbr.h>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/file_filters.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "playback/visible_window.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/draw_hold.h"
#include "shell/orva_gui_view.h"
#include "shell/tree_view_bar.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_pixels.h"

namespace {

// Checks the main view inside the real frame, from its bare construction through opening projects,
// loading cases and runs, drawing, printing commands and coordinate conversion. Most tests copy
// the example into a temporary folder, open it through the document and then compare the view's
// members, the shared global data, the trees, the status bar and the pixels read back from OpenGL.
// Services and message boxes are replaced by recorders, which have to be installed or given their
// answers before the step that uses them. Show gathers what a user sees into one value, so that a
// failed load can be compared with the state before it. The last test needs no window and checks
// the search for the visible nodes on a mesh it builds itself.
class ViewTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // As the frame leaves its view: the initial update finds the frame itself.
        if (view)
            view->m_mainFrame = nullptr;
    }
    void WriteProject() override { CopyExample(); }
    // The path of the project without its extension. Tests append ".geo" for the project's own
    // mesh, or "_Case-1/..." for a file in the folder of its case.
    std::wstring ExampleKey() const { return orva::Widen(folder / "river_reach/river_reach"); }
    // Opens the example as the framework does: the document's open, then the view's
    // initial update.
    bool OpenExample() { return OpenThroughTheDocument(ExampleKey() + L".geo"); }
    wxString StatusText(int pane) { return frame->GetStatusBar()->GetStatusText(pane); }
    // Lists the texts depth first, each parent before its children and the root first, so two
    // lists are equal only when texts and order both agree. A tree without a root gives an empty
    // list.
    static std::vector<std::wstring> TreeTexts(CMyTree& tree)
    {
        std::vector<std::wstring> texts;
        // Held in a std::function so that the lambda can call itself. Each call has its own
        // cookie, because the recursion into a child would otherwise upset the walk through its
        // siblings.
        std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& item) {
            texts.push_back(tree.GetItemText(item).ToStdWstring());
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
                walk(child);
        };
        if (tree.GetRootItem().IsOk())
            walk(tree.GetRootItem());
        return texts;
    }
    // What the user sees of the open case.
    struct Shown {
        // Stays empty when the view cannot draw. Two empty pictures compare equal, so a test has
        // to check one of them before it relies on the comparison.
        std::vector<unsigned char> pixels;
        std::wstring title, projectKey;
        std::string caseRun;
        std::vector<std::wstring> files, variables, legend;
    };
    Shown Show()
    {
        Shown shown;
        // The legend sizes its box from the labels of the draws before; the picture is
        // taken once it has settled.
        int width = 0, height = 0;
        // Each round replaces the picture of the one before, so only the fourth is kept.
        for (int round = 0; round < 4; ++round)
            shown.pixels = orva::test::ViewPixels(*view, width, height);
        shown.title = frame->GetTitle().ToStdWstring();
        shown.projectKey = view->Global().m_projectKey;
        shown.caseRun = StatusText(CMainFrame::kCaseRunPane).utf8_string();
        shown.files = TreeTexts(frame->FileViewBar()->Tree());
        shown.variables = TreeTexts(frame->VariableViewBar()->Tree());
        // The title comes first and the level labels follow in order. Without a renderer or a
        // legend the list stays empty.
        if (CGLPlotLegend* legend = view->m_renderer ? view->m_renderer->Legend() : nullptr) {
            shown.legend.push_back(legend->m_title);
            for (int i = 0; i < legend->m_levelCount; ++i)
                shown.legend.push_back(legend->LevelLabel(i));
        }
        return shown;
    }

};

// Covers the state before any project is open: the shared objects, the starting values that the
// tests of later steps see change, and the OpenGL objects of the window.
TEST_F(ViewTest, ConstructionMakesTheSharedObjects)
{
    // The global pointer and the view's accessor have to lead to the same object, as code reaches
    // the shared data by either way.
    EXPECT_EQ(g_pGlobalData, &view->Global());
    EXPECT_NE(view->m_wareHouse, nullptr);
    ASSERT_NE(view->m_fileFilters, nullptr);
    EXPECT_EQ(view->m_fileFilters->GetWarehouse(), view->m_wareHouse.get());
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_EQ(view->m_viewExtent, (std::array<double, 6>{0, 100, 0, 100, 0, 100}));
    EXPECT_EQ(view->m_sandbagCounters, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(view->m_sandbagPlacementCount, 200);
    EXPECT_EQ(view->m_historyRangeMode, 1);
    EXPECT_EQ(view->m_planeMoved, 1);

    // The window's context, its font lists and texture names.
    ASSERT_TRUE(view->MakeCurrent());
    // OpenGL gives out neither a display list nor a texture named 0, so a value other than 0 shows
    // that the names were really made.
    EXPECT_NE(view->Global().m_fontListBase, 0u);
    EXPECT_NE(view->Global().m_textureNames[0], 0u);
    ASSERT_NE(view->m_renderer, nullptr);
    EXPECT_GT(view->Global().m_viewportWidth, 0);

    // Nothing loaded: the back buffer is only cleared, never shown.
    EXPECT_FALSE(view->RenderScene());
}

// Follows one open from the project key to the pixels: names and paths, trees, scene objects, the
// case's exchange file and at last the picture itself.
TEST_F(ViewTest, OpeningTheExampleShowsItsMeshTreesAndCase)
{
    ASSERT_TRUE(OpenExample());
    CGlobalData& g = view->Global();
    EXPECT_EQ(g.m_projectKey, ExampleKey());
    EXPECT_EQ(view->m_projectName, L"river_reach");
    EXPECT_EQ(g.m_geometryLoaded, 1);
    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_EQ(view->m_caseCount, 1);
    // The mesh shown is the case's own copy in its folder, not the .geo file that was opened.
    EXPECT_EQ(view->m_meshFilePath, ExampleKey() + L"_Case-1/river_reach.geo");
    EXPECT_EQ(g.m_requestPath, view->m_meshFilePath);
    EXPECT_TRUE(orva::test::ShowsText(StatusText(CMainFrame::kCaseRunPane), L""));  // the example's case has no run loaded
    EXPECT_NE(frame->GetTitle().ToStdWstring().find(ExampleKey() + L"  (64_bit)"), std::wstring::npos);

    CMyTree& tree = frame->FileViewBar()->Tree();
    EXPECT_GE(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetCaseCount(), 1);
    EXPECT_NE(tree.GetFileManager(), nullptr);
    std::vector<std::wstring> texts;
    // Unlike TreeTexts this walk leaves out the root's own text, so the first entry is the root's
    // first child, the project line.
    std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& item) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie)) {
            texts.push_back(tree.GetItemText(child).ToStdWstring());
            walk(child);
        }
    };
    walk(tree.GetRootItem());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], L"Project:: river_reach");
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Simulation"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Case-1"), texts.end());
    EXPECT_GT(frame->VariableViewBar()->Tree().GetCount(), 0u);

    // The scene: one plane set with the 2D plane bound to the initial bed.
    ASSERT_NE(view->m_renderer, nullptr);
    CGLPlaneSet* set = view->m_renderer->GetFirstPlaneSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), L"Plane_IJ");
    EXPECT_EQ(view->m_renderer->PlaneSetCount(), 1);
    ASSERT_NE(view->m_current2dPlane, nullptr);
    EXPECT_EQ(view->m_current2dPlane, set->GetFirstPlane());
    ASSERT_NE(view->m_currentField, nullptr);
    EXPECT_EQ(view->m_currentField->GetName(), L"Initial Bed Elevation");
    EXPECT_EQ(g.m_scalarVariable, L"Initial Bed Elevation");
    // Plane and field have to agree on the values, or the picture would show something other than
    // the variable named in the global data.
    EXPECT_EQ(view->m_current2dPlane->m_values, view->m_currentField->GetValues());
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_TRUE(view->m_timer1.IsRunning());
    // The view's extent is kept relative to the origin, while the mesh extents are absolute. Index
    // 0 is the lower x and index 3 the upper y.
    EXPECT_EQ(view->m_viewExtent[0], g.m_extentXMin - g.m_originX);
    EXPECT_EQ(view->m_viewExtent[3], g.m_extentYMax - g.m_originY);
    EXPECT_EQ(g.m_viewExtentsSet, 1);

    // The case's sandbag exchange files; the open writes no model-kind file of its own.
    EXPECT_FALSE(std::filesystem::exists(folder / "river_reach/river_reach_Case-1/river_reach.model"));
    // The open writes this file itself, with zeros for a case that has no sandbags yet.
    EXPECT_EQ(folder.ReadFile("river_reach/river_reach_Case-1/river_reach.sandbg10"), "0\t0\t0\n");
    // One entry for each node of the 21 by 161 mesh, 3381 in all.
    EXPECT_EQ(view->m_nodeSandbag.size(), 21u * 161u);

    // The mesh, its titles and legend reach the back buffer.
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = orva::test::ViewPixels(*view, width, height);
    ASSERT_FALSE(pixels.empty());
    int inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The buffer holds three bytes a pixel in rows of the viewport's width: in a picture
            // 800 wide, the pixel x = 5, y = 2 starts at byte (2 * 800 + 5) * 3 = 4815.
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            if (p[0] < 200 || p[1] < 200 || p[2] < 200)
                ++inked;
        }
    // One pixel in a hundred is enough, so the check does not hang on the window's size: 800 by
    // 600 needs more than 4800.
    EXPECT_GT(inked, width * height / 100);

    // Without its mesh lines the reach shows the colours of the bed elevation.
    view->m_current2dPlane->m_showMesh = 0;
    // Drawn again because the mesh switch was changed after the first picture; the first one still
    // holds the lines.
    const std::vector<unsigned char> shaded = orva::test::ViewPixels(*view, width, height);
    ASSERT_FALSE(shaded.empty());
    int coloured = 0;
    for (std::size_t k = 0; k + 2 < shaded.size(); k += 3) {
        // The spread between the strongest and the weakest channel tells colour from grey: (255,
        // 0, 0) gives 255 and counts, (90, 90, 90) gives 0 and does not. White background, black
        // text and grey lines therefore add nothing.
        const int hi = std::max({shaded[k], shaded[k + 1], shaded[k + 2]});
        const int lo = std::min({shaded[k], shaded[k + 1], shaded[k + 2]});
        coloured += hi - lo > 120;
    }
    EXPECT_GT(coloured, width * height / 100);
}

// Replaces the result readers with recorders and gives the result files chosen ages, to show which
// run a geometry load picks, in what order the readers are called and what a sediment run needs.
TEST_F(ViewTest, TheNewestRunOfTheCaseIsLoadedWithTheGeometry)
{
    struct Load {
        int family, subKind;
        std::wstring path;
    };
    std::vector<Load> loads;
    // Makes a reader for one family of results. The family is captured by value, since the
    // parameter is gone once the outer lambda returns, while all readers share the one list by
    // reference.
    auto record = [&](int family) {
        // Each reader marks its results loaded, as the real ones do.
        return [&loads, family](CORVA_GUIView& v, const std::wstring& path, int subKind) {
            loads.push_back({family, subKind, path});
            // Only the flow reader sets a state here. The sediment state checked at the end of the
            // test is therefore not the recorder's doing.
            if (family == 2)
                v.Global().m_flowResultState = subKind;
            return true;
        };
    };
    // Installed before the project is opened, because the open itself already loads the newest
    // run.
    ViewServices().loadFlowResults = record(2);
    ViewServices().loadSedimentResults = record(3);
    ViewServices().loadWaterQualityResults = record(4);
    const std::filesystem::path caseFolder = folder / "river_reach/river_reach_Case-1";
    // Taken once, so that the ages given below are exact distances from one moment.
    const auto now = std::filesystem::file_time_type::clock::now();
    // Writes a file of the case and dates it `age` seconds back. Files written one after another
    // could otherwise carry nearly the same time and leave their order to chance.
    auto write = [&](const char* name, const char* text, int age) {
        const std::string path = folder.WriteFile(std::string("river_reach/river_reach_Case-1/") + name, text);
        std::filesystem::last_write_time(path, now - std::chrono::seconds(age));
    };
    // Run-2 is 50 seconds old and Run-3 is 100, so the higher number belongs to the older file.
    // Run-2 is loaded, which shows that age decides and not the number.
    write("river_reach_Run-2(0).flw", "0.0 6 1\n", 50);
    write("river_reach_Run-3(2).flw", "0.0 6 1\n", 100);
    write("river_reach.wq_mdw", "x\n", 1);

    ASSERT_TRUE(OpenExample());
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[0].family, 2);
    // The "(0)" in the flow file's name reaches the reader as sub-kind 3, whereas the "(2)" of the
    // sediment file below arrives as 2.
    EXPECT_EQ(loads[0].subKind, 3);
    EXPECT_EQ(loads[0].path, orva::Widen((caseFolder / "river_reach_Run-2(0).flw").string()));
    // The water quality file is the newest of the three, yet it is loaded after the flow results
    // and does not take their place.
    EXPECT_EQ(loads.back().family, 4);
    EXPECT_EQ(loads.back().subKind, 1);
    EXPECT_EQ(view->Global().m_flowRunName, L"Run-2");
    EXPECT_TRUE(orva::test::ShowsText(StatusText(CMainFrame::kCaseRunPane), L"Case-1_Run-2"));

    // A newer sediment run with a higher number loads alone, after its check.
    loads.clear();
    // At 10 seconds this is newer than Run-2 with its 50, so it becomes the run to load.
    write("river_reach_Run-4(2).sdm", "0.0 6\n3 1\n", 10);
    view->LoadLatestRun(view->m_meshFilePath);
    ASSERT_FALSE(seams.messageBox.Calls().empty());
    EXPECT_EQ(seams.messageBox.Calls().back().text, L"File could not be opened.");  // no ".bed" yet
    // Emptied so that the last check of the test sees only messages of the second attempt.
    seams.messageBox.Clear();
    loads.clear();
    write("river_reach.bed", "1 1 1\n", 10);
    // The same call as before; only the ".bed" file has been added, so its presence is what lets
    // the run through.
    view->LoadLatestRun(view->m_meshFilePath);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads[0].family, 3);
    EXPECT_EQ(loads[0].subKind, 2);
    EXPECT_EQ(view->Global().m_sedimentRunName, L"Run-4");
    EXPECT_EQ(view->Global().m_sedimentResultState, 2);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

// The case's model file asks for a 3D kind, but its level file is empty. The open has to fall back
// to 2D completely: kind, bar, plane and displayed field.
TEST_F(ViewTest, A3DKindWithoutSlicesLoadsAs2D)
{
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.model", "6\n");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.fuz", "");
    // Shown beforehand, so that finding it hidden later proves that the open hid it.
    frame->ShowBar(CMainFrame::kPlotControl3DBar, true);
    ASSERT_TRUE(OpenExample());
    EXPECT_EQ(view->Global().m_modelKind, 0);
    EXPECT_FALSE(frame->IsBarVisible(CMainFrame::kPlotControl3DBar)) << "a 2D case has no 3D bar";
    // The kind is settled before any plane is made: the 2D case's own plane draws its bed.
    CGLStructuredMeshPlane* plane = view->m_renderer->GetFirstPlaneSet()->GetFirstPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetId(), 0);
    EXPECT_EQ(view->m_renderer->PlaneSetCount(), 1);
    ASSERT_NE(view->m_displayedField, nullptr);
    EXPECT_EQ(view->m_displayedField->GetName(), L"Initial Bed Elevation");
    // The kind could be right and the plane still be left without data; this ties the plane to the
    // field that is displayed.
    EXPECT_EQ(plane->m_values, view->m_displayedField->GetValues());
    EXPECT_EQ(plane->m_showShading, 1);
}

TEST_F(ViewTest, AMissingCaseGeometryIsReportedAndKeepsTheMeshShown)
{
    ASSERT_TRUE(OpenExample());
    seams.messageBox.Clear();
    // Kept as a pointer: the same address afterwards means that the mesh was neither dropped nor
    // loaded anew.
    const auto* shown = view->m_currentMesh;
    ASSERT_NE(shown, nullptr);
    view->LoadDataFile(1, ExampleKey() + L"_Case-1/missing.geo", 1);
    EXPECT_FALSE(seams.messageBox.Calls().empty());  // the mesh reader's own report
    EXPECT_EQ(view->m_currentMesh, shown) << "nothing of the open case is dropped";
    EXPECT_EQ(view->Global().m_geometryLoaded, 1);
    int width = 0, height = 0;
    // A picture still comes out, so the scene was not emptied before the file turned out to be
    // missing.
    EXPECT_FALSE(orva::test::ViewPixels(*view, width, height).empty());
    view->OnDraw();
}

// Two services of the view are swapped here: taking away the page renderer has to disable the
// print commands, and a timer tick has to reach the sandbag poll.
TEST_F(ViewTest, PrintingFollowsItsPageRendererAndTimer1PollsTheSandbags)
{
    // Asks the view's update handler and takes its answer as it stands. UserCanChoose would
    // instead count a command that no handler answers as enabled.
    auto enabled = [&](int id) {
        wxUpdateUIEvent event(id);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    };
    // The view installs its page renderer; without one the print commands are disabled.
    EXPECT_TRUE(enabled(CORVA_GUIView::kCmdPrint));
    EXPECT_TRUE(enabled(CORVA_GUIView::kCmdPrintPreview));
    // Nothing else is told of the change: the handler looks at the service each time it is asked.
    ViewServices().printPage = nullptr;
    EXPECT_FALSE(enabled(CORVA_GUIView::kCmdPrint));
    EXPECT_FALSE(enabled(CORVA_GUIView::kCmdPrintPreview));
    EXPECT_FALSE(enabled(CORVA_GUIView::kCmdPrintDirect));

    int polls = 0;
    ViewServices().pollSandbagExchange = [&](CORVA_GUIView&) { ++polls; };
    // A tick made by hand carries the timer's id, so the view routes it like a real one.
    // ProcessEvent returns after the handler has run and no event loop turns in between, so the
    // count is exactly one.
    wxTimerEvent tick(view->m_timer1);
    view->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(polls, 1);
}

// A reload of the same mesh keeps the user's zoom, but puts the interaction mode back to 2 and
// drops the mark of pending edits.
TEST_F(ViewTest, ASecondGeometryLoadKeepsTheViewWindow)
{
    ASSERT_TRUE(OpenExample());
    // Values that no mesh extent would give, so a recomputed window could not pass for the kept
    // one.
    view->m_viewExtent = {1, 2, 3, 4, 5, 6};
    view->m_interactionMode = 5;
    view->m_editsPending = 1;
    CGLRenderer* before = view->m_renderer.get();
    view->LoadDataFile(1, view->m_meshFilePath, 1);
    EXPECT_EQ(view->m_viewExtent, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_EQ(view->m_editsPending, 0);
    EXPECT_NE(view->m_renderer.get(), nullptr);
    (void)before;
}

// A load replaces the renderer, which takes its planes with it. A slot still pointing at one of
// them would be dangling by the next draw or slide.
TEST_F(ViewTest, AGeometryLoadDropsThePlaneSlotsOfTheOldRenderer)
{
    ASSERT_TRUE(OpenExample());
    // As a 3D case leaves them: slots into the renderer the load replaces.
    CGLStructuredMeshPlane* old = view->m_renderer->GetFirstPlaneSet()->GetFirstPlane();
    // The one existing plane fills every slot, since only the clearing matters and not which plane
    // was there.
    view->m_planeIJ = {old, old};
    view->m_planeJK = view->m_planeKI = {old};
    view->m_current3dPlane = view->m_slidingPlaneJK = view->m_slidingPlaneKI = old;
    view->LoadDataFile(1, view->m_meshFilePath, 1);
    EXPECT_TRUE(view->m_planeIJ.empty());
    EXPECT_TRUE(view->m_planeJK.empty());
    EXPECT_TRUE(view->m_planeKI.empty());
    EXPECT_EQ(view->m_current3dPlane, nullptr);
    EXPECT_EQ(view->m_slidingPlaneJK, nullptr);
    EXPECT_EQ(view->m_slidingPlaneKI, nullptr);
    // This slot is not cleared but bound again, to the first plane of the new renderer.
    EXPECT_EQ(view->m_current2dPlane, view->m_renderer->GetFirstPlaneSet()->GetFirstPlane());
}

// Window coordinates count y from the top and OpenGL from the bottom. A point has to survive the
// way to the world and back, apart from that flip.
TEST_F(ViewTest, ScreenAndWorldUseTheFlippedWindowY)
{
    ASSERT_TRUE(OpenExample());
    const int height = view->Global().m_viewportHeight;
    double wx = 0, wy = 0, wz = 0, sx = 0, sy = 0, sz = 0;
    view->ScreenToWorld(200, 100, wx, wy, wz);
    view->WorldToScreen(wx, wy, sx, sy, sz);
    EXPECT_NEAR(sx, 200, 0.01);
    // ScreenToWorld takes y from the top and WorldToScreen returns it from the bottom, so 100 in a
    // window 600 high comes back as 500.
    EXPECT_NEAR(sy, height - 100, 0.01);
    // The top edge of the window has to map to the larger world y; x and z are only overwritten on
    // the way.
    double topY = 0, bottomY = 0;
    view->ScreenToWorld(200, 0, wx, topY, wz);
    view->ScreenToWorld(200, height, wx, bottomY, wz);
    EXPECT_GT(topY, bottomY);

    // A resize reaches the shared state before the next draw.
    frame->SetClientSize(frame->GetClientSize() + wxSize(40, 30));
    // The new size arrives by an event, so the events have to run before the shared size can be
    // compared.
    orva::test::PumpEvents();
    EXPECT_EQ(view->Global().m_viewportHeight, view->GetClientSize().GetHeight());
    EXPECT_EQ(view->Global().m_viewportWidth, view->GetClientSize().GetWidth());
}

// Opens two files by the document alone: one whose first line has four entries where two or three
// are allowed, and one that lies inside a case folder.
TEST_F(ViewTest, TheDocumentRefusesAMalformedGeometryThroughTheChecks)
{
    folder.WriteFile("bad.geo", "1 2 3 4\n");
    EXPECT_FALSE(document.OnOpenDocument(orva::Widen(folder / "bad.geo")));
    ASSERT_FALSE(seams.messageBox.Calls().empty());
    EXPECT_EQ(seams.messageBox.Calls().front().text,
              L"Line No. 1 should contain two or three entries.\n" + orva::Widen(folder / "bad.geo"));
    EXPECT_EQ(seams.messageBox.Calls().front().caption, L"ORVA_GUI-Geometry File Reading Error");

    // A geometry file inside a case folder: the question, then the parent project.
    seams.messageBox.Clear();
    // Queued before the open, because the question is asked and answered within that call.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    ASSERT_TRUE(document.OnOpenDocument(ExampleKey() + L"_Case-1/river_reach.geo"));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    // The key is the parent project's, although the file named was the one in the case folder.
    EXPECT_EQ(view->Global().m_projectKey, ExampleKey());
}

// Offers four broken geometry files to a view with an open case. Each has to give exactly one
// message and leave everything shown, and the disk too, as it was.
TEST_F(ViewTest, AGeometryFileThatFailsLeavesTheOpenCaseAsItWas)
{
    ASSERT_TRUE(OpenExample());
    const Shown before = Show();
    // Without this a view that draws nothing would pass, as two empty pictures are equal.
    ASSERT_FALSE(before.pixels.empty());
    // The legend's title and at least two level labels.
    ASSERT_GE(before.legend.size(), 3u);
    CWHStructuredMesh* mesh = view->m_currentMesh;
    // The file gets a folder of its own, so that anything a failed open leaves behind shows up in
    // the listing at the end.
    const std::wstring bad = orva::Widen(folder / "other/bad.geo");
    const struct {
        const char* what;
        std::string content;
        std::wstring message;
    } rows[] = {
        {"text where a number belongs", "2 1\n0 0 5 1 0 0.03\n1 0 5 x 0 0.03\n",
         L"Invalid geometry file (.geo) !\n" + bad + L"\nLine 3: node 2 of 2: a value is not a number."},
        {"cut inside its node lines", "3 2\n0 0 5 1 0 0.03\n1 0 5 1 0 0.03\n",
         L"Invalid geometry file (.geo) !\n" + bad + L"\nLine 3: node 3 of 6: the file ends before its last node."},
        {"empty", "", L"Line No. 1 should contain two or three entries.\n" + bad},
        {"random bytes", std::string("\x8f\x12 \x03\xfe\n\x7f\x00\x91 z\x05\n\xff\xfe", 15),
         L"Line No. 2 should contain six entries.\n" + bad},
    };
    for (const auto& row : rows) {
        folder.WriteFile("other/bad.geo", row.content);
        // Emptied for each row, so the count of one message belongs to this file alone.
        seams.messageBox.Clear();
        EXPECT_FALSE(OpenThroughTheDocument(bad)) << row.what;
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << row.what;
        EXPECT_EQ(seams.messageBox.Calls()[0].text, row.message) << row.what;

        const Shown after = Show();
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both pictures byte by byte when
        // they differ.
        EXPECT_TRUE(after.pixels == before.pixels) << row.what;
        EXPECT_EQ(after.title, before.title) << row.what;
        EXPECT_EQ(after.projectKey, before.projectKey) << row.what;
        EXPECT_EQ(after.caseRun, before.caseRun) << row.what;
        EXPECT_EQ(after.files, before.files) << row.what;
        EXPECT_EQ(after.variables, before.variables) << row.what;
        EXPECT_EQ(after.legend, before.legend) << row.what;
        EXPECT_EQ(view->m_currentMesh, mesh) << row.what;
        EXPECT_EQ(view->Global().m_geometryLoaded, 1) << row.what;
        // No case folder and no parameter files are made for a file that failed.
        EXPECT_EQ(orva::ListFolder(folder / "other"), std::vector<std::string>{"bad.geo"})
            << row.what;
    }
}

// The project tree's "Load" of another case loads its mesh without the reset a document
// open makes: a geo-referenced mesh after a 3D case is saved as itself and reopens.
TEST_F(ViewTest, AGeoReferencedCaseLoadedAfterA3DCaseIsSavedAsItselfAndReopens)
{
    // Eight entries a node instead of six. The text has the tabs, the eight decimals and the line
    // ends that the writer produces, because the saved file is compared with it as a whole.
    const std::string geoReferenced = "2\t2\r\n"
                                      "0.00000000\t0.00000000\t3.00000000\t1.00000000\t0\t0.03000000\t7.25000000\t50.50000000\r\n"
                                      "500.00000000\t0.00000000\t3.00000000\t2.00000000\t0\t0.03000000\t7.50000000\t50.50000000\r\n"
                                      "0.00000000\t500.00000000\t3.00000000\t1.50000000\t0\t0.04000000\t7.25000000\t50.75000000\r\n"
                                      "500.00000000\t500.00000000\t3.00000000\t2.50000000\t0\t0.03000000\t7.50000000\t50.75000000\r\n";
    folder.WriteFile("proj/proj.geo", geoReferenced);
    folder.WriteFile("proj/proj_Case-1/proj.geo", "2 2 2\n0 0 10 0 0 0.03\n500 0 10 5 0 0.03\n0 500 10 2 0 0.03\n"
                                                  "500 500 10 4 0 0.03\n");
    // Each of the four nodes gets a heading line and the heights 0, 5 and 10, which make up the
    // three levels expected after the load.
    std::string levels;
    for (int node = 1; node <= 4; ++node)
        levels.append(std::to_string(node)).append(" 1 0 1 0\n0\n5\n10\n");
    folder.WriteFile("proj/proj_Case-1/proj.fuz", levels);
    folder.WriteFile("proj/proj_Case-1/proj.model", "6\n");
    const std::string geoPath = folder.WriteFile("proj/proj_Case-2/proj.geo", geoReferenced);
    folder.WriteFile("proj/proj_Case-2/proj.model", "0\n");

    ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(folder / "proj/proj.geo")));
    CGlobalData& g = view->Global();
    // Sets the picked case as a choice in the project tree does and then runs the load command, so
    // no document open comes between two cases.
    auto loadCase = [&](int number) {
        g.m_pickedCaseIndex = number;
        g.m_pickedCaseName = L"Case-" + std::to_wstring(number);
        view->OnCaseLoad();
        orva::test::PumpEvents();
    };
    loadCase(1);
    // The 3D state has to be there first, or the next load would have nothing to carry over
    // wrongly.
    ASSERT_EQ(g.m_modelKind, 6);
    ASSERT_EQ(g.m_levelCount, 3);
    loadCase(2);
    // Both values have to come from the second case; a level count of 3 left behind would make its
    // save write a 3D mesh.
    EXPECT_EQ(g.m_meshLayoutKind, 5);
    EXPECT_EQ(g.m_levelCount, 0);
    ASSERT_NE(view->CaseManager(), nullptr);
    ASSERT_EQ(view->CaseManager()->WriteGeoMesh(view->m_meshFilePath), 1);
    // Makes sure that the save went to the second case's file and that the comparison below reads
    // the file just written.
    EXPECT_EQ(view->m_meshFilePath, orva::Widen(geoPath));
    EXPECT_EQ(folder.ReadFile("proj/proj_Case-2/proj.geo"), geoReferenced);

    // Loaded once more, this time from the file the view has saved, to show that its own output is
    // accepted without a message.
    loadCase(2);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(g.m_meshLayoutKind, 5);
    ASSERT_NE(view->m_currentMesh, nullptr);
    EXPECT_EQ(view->m_currentMesh->GetNodeCount(), 4);
}

// Calls the initial update with no document opened before it. It still has to find the frame,
// whose pointer SetUp has cleared, but must load no mesh and no files.
TEST_F(ViewTest, InitialUpdateWithoutAProjectLoadsNothing)
{
    view->OnInitialUpdate();
    EXPECT_EQ(view->m_mainFrame, frame);
    EXPECT_EQ(view->Global().m_geometryLoaded, 0);
    EXPECT_EQ(view->m_fileFilters->GetCount(), 0);
}

// A step that holds the view's draws (the initial update's loads) leaves the picture its
// draws made in full would: each draw moves the legend's width towards its labels', so the
// draws held back still count.
TEST_F(ViewTest, DrawsHeldBackLeaveThePictureOfTheDrawsMadeInFull)
{
    int width = 0, height = 0;
    ASSERT_TRUE(OpenExample());
    // Each open below is a reopen of the case the first one made, with a fresh legend.
    ASSERT_TRUE(OpenExample());
    // Three full draws, to match the two held draws and the one that ends the holds below.
    // ViewPixels adds one more on either side.
    for (int k = 0; k < 3; ++k)
        view->OnDraw();
    const std::vector<unsigned char> full = orva::test::ViewPixels(*view, width, height);
    ASSERT_FALSE(full.empty());

    ASSERT_TRUE(OpenExample());
    {
        // Holds nest: when the inner one ends, the outer still keeps the view from drawing, and
        // only the end of the outer lets the draw happen.
        ViewDrawHold outer(*view);
        {
            ViewDrawHold inner(*view);
            view->OnDraw();
        }
        view->OnDraw();
    }  // and the third, in full, as the last hold ends
    const std::vector<unsigned char> held = orva::test::ViewPixels(*view, width, height);
    // The sizes have to agree before the loop indexes both pictures with one counter.
    ASSERT_EQ(held.size(), full.size());
    // Counted byte by byte, so a failure reports one number instead of two whole pictures.
    std::size_t differing = 0;
    for (std::size_t k = 0; k < held.size(); ++k)
        differing += held[k] != full[k];
    EXPECT_EQ(differing, 0u);
}

// Nodes stand one unit apart at (i, j), so a point's nearest node is easy to read off. With a
// scene of 9900 the limit of 1 % is 99, exactly the distance from j = 0 to j = 99, and the whole
// window of 101 by 100 is kept.
TEST(VisibleIndexWindowTest, ALargeMeshIsLimitedToTheNodesOnScreen)
{
    CWHStructuredMesh mesh;
    mesh.Setup(L"key", 0, 101, 100, 1);
    CWHMeshNode* nodes = mesh.GetNodesForWrite();
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 101; ++i)
            nodes[i + 101 * j].Set(i * 1.0, j * 1.0, 0, 0);
    // The nodes were written directly through the pointer, so the mesh has to be told before
    // anything is searched in it.
    mesh.NodesChanged();
    std::array<std::array<double, 2>, 16> corner{};
    // Sixteen points in a 4 by 4 pattern, x from 2 to 5 and y from 90 to 93.
    for (int k = 0; k < 16; ++k)
        corner[static_cast<std::size_t>(k)] = {2.0 + (k % 4), 90.0 + (k / 4)};
    CVisibleWindowFinder finder;
    // The nearest nodes are i 2 to 5 and j 90 to 93. Five more on each side give -3 to 10, cut off
    // at 0, and 85 to 98.
    EXPECT_EQ(finder.Find(mesh, corner, 100), (VisibleIndexRange{0, 10, 85, 98}));

    // A mesh whose middle I line is no longer than 1 % of the scene keeps the whole window.
    EXPECT_EQ(finder.Find(mesh, corner, 9900), (VisibleIndexRange{0, 101, 0, 100}));

    // Inactive nodes are never the nearest.
    for (int j = 80; j < 100; ++j)
        for (int i = 0; i <= 10; ++i)
            nodes[i + 101 * j].m_type = -10000;
    mesh.NodesChanged();
    // With i 0 to 10 inactive from j = 80 up, the nearest active node of each point is at i = 11:
    // from (2, 90) it is 9 away, while j = 79 is 11 away. Five on each side of 11 give 6 to 16,
    // and the j range stays.
    EXPECT_EQ(finder.Find(mesh, corner, 100), (VisibleIndexRange{6, 16, 85, 98}));
}

}
