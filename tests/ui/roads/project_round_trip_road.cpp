// The road of the project round trip, on a copy of the example through the real frame: the
// user opens a run's result and history from the project tree, plays the history and goes
// back to its first frame, imports a shapefile layer, zooms in, saves the project, quits
// the program, starts it again and opens the project from "Open Project File...". The
// case, the loaded history with the player on its frame, the layer and the view come
// back, and the view draws what it drew, pixel by pixel within the render tests'
// tolerance.
#include <gtest/gtest.h>

#include <shapefil.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/slider.h>

#include "gis/shape_file_loader_model.h"
#include "platform/paths.h"
#include "tests/gis/gis_case.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/roads/road_run.h"

namespace {

constexpr int kImportShapes = 33022, kZoomIn = 32939, kSaveProject = 57603, kOpenProject = 33011;

// Three active nodes spread over the reach (0-based I, J).
constexpr std::pair<int, int> kNodes[] = {{3, 12}, {10, 80}, {16, 150}};

class ProjectRoundTripRoad : public RoadRunTest {
protected:
    // The program quit and started again: its window closed (which saves the project once
    // more), a new main frame with nothing loaded.
    void RestartProgram()
    {
        frame->Close(true);
        orva::test::PumpEvents();
        OpenFrame();
        ASSERT_FALSE(HasFatalFailure());
        steps->SetFrame(*frame);
        ASSERT_EQ(view->Global().m_geometryLoaded, 0);
    }
    std::vector<std::wstring> ShapeLayerItems()
    {
        orva::ITreeControl& tree = ProjectTree().Control();
        const orva::TreeItem shapes = orva::test::FindTreeItem(tree, L"Shape Files");
        return shapes == orva::kTreeNone ? std::vector<std::wstring>{} : orva::test::TreeChildren(tree, shapes);
    }
    void ExpectShownSurface(int frame)
    {
        for (auto [i, j] : kNodes)
            EXPECT_NEAR(Shown(i, j), SurfaceAt(frame, i, j), 1e-4) << "frame " << frame << " node " << i << "," << j;
    }
};

}

TEST_F(ProjectRoundTripRoad, SavedClosedAndReopenedTheProjectShowsWhatItShowed)
{
    Step("result and history from the tree", [&] {
        OpenRunResultFromTheTree();
        OpenHistoryFromTheTree();
        ShowVariable(L"Water Surface");
    });
    Step("played, then back on frame 1", [&] {
        Play(1, kRunFrames);
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * kRunFrames));
        Tool(kFirst);
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds));
        ExpectShownSurface(1);
    });

    std::size_t shapes = 0;
    Step("shapefile layer imported", [&] {
        const std::string layers = folder / "layers";
        ASSERT_TRUE(orva::MakeDirectories(layers));
        const CWHMeshNode& a = Node(2, 20);
        const CWHMeshNode& b = Node(18, 140);
        gis_test::WriteShapefile(layers + "/levee", SHPT_ARC, {{{a.m_x, a.m_y}, {b.m_x, b.m_y}}});
        seams.fileChooser.QueueResult({orva::Widen(layers + "/levee.shp")});
        orva::ScriptedDialog<CShapeFileLoaderModel> loader([](CShapeFileLoaderModel& m) {
            orva::ScriptedControls c;
            m.OnInitDialog(c);
            m.OnOK();
            return orva::kDialogOk;
        });
        Command(kImportShapes);
        EXPECT_EQ(loader.Runs(), 1);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(ShapeLayerItems(), std::vector<std::wstring>{L"levee"});
        shapes = Manager().m_shapes.size();
        ASSERT_EQ(shapes, 1u);
    });

    std::array<double, 6> window{};
    std::vector<unsigned char> before;
    int width = 0, height = 0, loaded = 0;
    const std::string project = folder / "river_reach/river_reach.orva";
    Step("zoomed in and saved", [&] {
        Command(kZoomIn);
        Command(kZoomIn);
        window = view->m_viewExtent;
        before = Pixels();
        ASSERT_FALSE(before.empty());
        width = view->Global().m_viewportWidth;
        height = view->Global().m_viewportHeight;
        loaded = view->Global().m_geometryLoaded;
        EXPECT_TRUE(Enabled(kSaveProject));
        Command(kSaveProject);
        ASSERT_TRUE(orva::IsRegularFile(project));
    });

    Step("program restarted", [&] { RestartProgram(); });

    Step("project reopened", [&] {
        seams.fileChooser.QueueResult({orva::Widen(project)});
        Command(kOpenProject);
        for (const auto& call : seams.messageBox.Calls())
            ADD_FAILURE() << orva::Narrow(call.text);
        ASSERT_EQ(seams.fileChooser.Requests().back().caption, L"Open a ORVA Project");
    });

    Step("the case came back", [&] {
        CGlobalData& g = view->Global();
        EXPECT_EQ(g.m_projectKey, ExampleKey());
        EXPECT_EQ(g.m_caseName, L"Case-1");
        EXPECT_EQ(g.m_caseIndex, 1);
        EXPECT_EQ(g.m_geometryLoaded, loaded);
        ASSERT_NE(view->CaseManager(), nullptr);
        ASSERT_NE(Manager().m_mesh, nullptr);
        EXPECT_EQ(Mesh().GetI(), 21);
        EXPECT_EQ(Mesh().GetJ(), 161);
        EXPECT_NE(orva::test::FindTreeItem(ProjectTree().Control(), L"Case-1"), orva::kTreeNone);
    });

    Step("the history came back, the player on its frame", [&] {
        CGlobalData& g = view->Global();
        EXPECT_EQ(g.m_flowResultState, 4);
        EXPECT_EQ(Manager().History(kFlowHistory).m_path, orva::Widen(CaseFile(".his")));
        EXPECT_EQ(Manager().History(kFlowHistory).m_frameCount, kRunFrames);
        // The history is no results file that edits could be committed against.
        EXPECT_TRUE(view->m_flowFilePath.empty()) << orva::Narrow(view->m_flowFilePath);
        CDLGHistoryEditor* player = view->HistoryPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->IsShown());
        EXPECT_EQ(player->Slider()->GetMax(), kRunFrames);
        EXPECT_EQ(Box(kCurrentFrameBox), "1");
        EXPECT_EQ(g.m_scalarVariable, L"Water Surface");
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds));
        ExpectShownSurface(1);
    });

    Step("the layer came back", [&] {
        EXPECT_EQ(ShapeLayerItems(), std::vector<std::wstring>{L"levee"});
        EXPECT_EQ(Manager().m_shapes.size(), shapes);
        EXPECT_EQ(view->m_renderer->m_shapeCount, static_cast<int>(shapes));
    });

    Step("the view came back", [&] {
        // The project file keeps the view window to six significant digits.
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(view->m_viewExtent[k], window[k], 5e-6 * std::abs(window[k]) + 1e-9) << k;
        ASSERT_EQ(view->Global().m_viewportWidth, width);
        ASSERT_EQ(view->Global().m_viewportHeight, height);
        // So an edge may fall on the next pixel; one pixel in a thousand is all it may cost.
        const int differing = orva::test::Differing(before, Pixels(), orva::test::kPictureTolerance);
        EXPECT_GE(differing, 0);
        EXPECT_LE(differing, width * height / 1000);
    });

    Step("the reopened player plays on", [&] {
        Tool(kNext);
        EXPECT_EQ(Title(1), TimeTitle(2 * kFrameSeconds));
        ExpectShownSurface(2);
    });
}
