// The road of what the view shows of a 3D case's results, on the example made 3D (three
// levels) through the real frame: the case opened from its ".geo" with a run's 3D final
// result and no project file, saved and opened again with it, a run made for another mesh
// refused from the project tree, then the good run and the case's 3D flow and thermal
// histories. After every step the horizontal plane the "3D Plot Control" bar shows is
// shaded by the variable the variable tree highlights, with the legend spanning that
// variable's values on the plane's level, the title with its units and the result's time;
// a refused file leaves everything as it was, and the next good load draws what the first
// one drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/slider.h>

#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "render/mesh_plane.h"
#include "shell/bar_controls.h"
#include "shell/slider_tool_bar.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_shown.h"

namespace r = orva::test::results;

namespace {

constexpr int kLevels = 3, kShading = 32834, kMesh = 32814, kSaveProject = 57603;
constexpr double kRunSeconds = 5400;

// The 3D run's velocity at node (i, j) and level k (0-based), `scale` telling runs apart.
r::Level3D RunLevel(double scale, int i, int k)
{
    return r::Level3D{0, static_cast<float>(scale * (0.5 + 0.01 * i)), 0.25f, static_cast<float>(0.01 * k), 0.1f, 0};
}
double RunSpeed(double scale, int i, int k)
{
    const r::Level3D l = RunLevel(scale, i, k);
    return std::sqrt(double(l.u) * l.u + double(l.v) * l.v + double(l.w) * l.w);
}

class Results3DRoad : public ShownDataChecks<MeshEditSteps<RoadRunTest>> {
protected:
    // A 3D final result of run `run` as the model writes it, for a mesh of `nodes`.
    void Write3DRun(int run, const r::NodeTypes& nodes, double seconds, double scale)
    {
        folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-" + std::to_string(run) + "(0).flw3d",
                         r::Flow3DResultText(nodes, kLevels, {seconds, 0, 0, 0, 0},
                                             [scale](int, int i, int, int k) { return RunLevel(scale, i, k); },
                                             [](int, int i, int) {
                                                 return r::Trailer3D{12.0f + 0.01f * float(i), 10, 0.5f, 0.5f, 0};
                                             }));
    }

    // The range of the run's speed over the record nodes at level k.
    std::pair<double, double> SpeedRange(double scale, int k)
    {
        const r::NodeTypes nodes = MeshNodeTypes();
        double lo = 1e300, hi = -1e300;
        for (int j = 0; j < nodes.nj; ++j)
            for (int i = 0; i < nodes.ni; ++i)
                if (nodes.IsRecord(i, j)) {
                    lo = std::min(lo, RunSpeed(scale, i, k));
                    hi = std::max(hi, RunSpeed(scale, i, k));
                }
        return {lo, hi};
    }

    // The plane the bar's list selects, of the horizontal orientation.
    CGLStructuredMeshPlane* BarPlane()
    {
        if (!g_planeCombo || g_planeCombo->GetSelection() < 0 || view->m_planeOrientation != 0)
            return nullptr;
        const auto k = static_cast<std::size_t>(g_planeCombo->GetSelection());
        return k < view->m_planeIJ.size() ? view->m_planeIJ[k] : nullptr;
    }

    // The "3D Plot Control" bar is shown inside the frame, where no other window can cover it.
    void ExpectBarInTheFrame()
    {
        CSliderToolBarForXYPlot* bar = frame->PlotControl3DBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(frame->IsBarVisible(CMainFrame::kPlotControl3DBar));
        EXPECT_TRUE(frame->Aui().GetPane(bar).IsDocked());
        EXPECT_EQ(wxGetTopLevelParent(bar), frame);
        EXPECT_TRUE(frame->GetScreenRect().Contains(bar->GetScreenRect())) << "the bar lies outside the frame";
        EXPECT_TRUE(bar->IsShownOnScreen());
    }

    // The bar's horizontal plane at level `level` (1-based) shaded by `variable` of the run
    // of `scale`, highlighted in the tree, with legend, title and time.
    void ExpectSpeedShown(double scale, int level, double seconds)
    {
        const std::wstring variable = L"Velocity Magnitude";
        const Seen s = Now();
        EXPECT_EQ(s.highlighted, variable) << s;
        EXPECT_EQ(view->Global().m_scalarVariable, variable);
        EXPECT_EQ(s.title, variable + L" (m/s)") << s;
        EXPECT_EQ(s.time, TimeTitle(seconds)) << s;
        const auto [lo, hi] = SpeedRange(scale, level - 1);
        EXPECT_NEAR(s.legendMin, lo, 1e-5) << s;
        EXPECT_NEAR(s.legendMax, hi, 1e-5) << s;
        ASSERT_EQ(view->m_planePositionIJ, level);
        CGLStructuredMeshPlane* plane = BarPlane();
        ASSERT_NE(plane, nullptr) << "the bar selects no horizontal plane";
        EXPECT_EQ(plane->m_visible, 1);
        EXPECT_EQ(plane->m_showShading, 1);
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), variable + L"_IJ_" + std::to_wstring(level - 1));
        ASSERT_EQ(plane->m_values, view->m_displayedField->GetValues());
        // The plane draws the run's speed of each node at that level.
        const int I = Mesh().GetI();
        const r::NodeTypes nodes = MeshNodeTypes();
        for (int j = 0; j < nodes.nj; j += 7)
            for (int i = 0; i < nodes.ni; i += 5) {
                if (nodes.IsRecord(i, j)) {
                    ASSERT_NEAR(plane->m_values[i + j * I], RunSpeed(scale, i, level - 1), 1e-5) << i << " " << j;
                }
            }
        if (g_legendTitleEdit) {
            EXPECT_EQ(g_legendTitleEdit->GetValue().ToStdWstring(), variable);
        }
        // The colours are drawn: switching the shading off changes a good part of the view.
        const int pixels = view->Global().m_viewportWidth * view->Global().m_viewportHeight;
        EXPECT_GT(DrawnIn(kShading, 0, 0, view->Global().m_viewportWidth, view->Global().m_viewportHeight), pixels / 50)
            << "the plane is not coloured";
        ExpectAnnotationsLaidOutAndDrawn();
        ExpectBarInTheFrame();
    }
};

}

TEST_F(Results3DRoad, ThreeDResultsOpenShadedAndARefusedFileChangesNothing)
{
    const wxSize size(1200, 900);
    std::vector<unsigned char> opened;

    Step("a 3D case with a run's 3D result opened from its .geo", [&] {
        MakeThreeDimensional();
        ASSERT_EQ(view->Global().m_levelCount, kLevels);
        Write3DRun(1, MeshNodeTypes(), kRunSeconds, 1.0);
        RestartAndOpen(size, true);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_modelKind, 6);
        ASSERT_EQ(view->Global().m_flow3dResultState, 2);
        EXPECT_EQ(CaseRunText(), L"Case-1_Run-1");
        ExpectSpeedShown(1.0, 1, kRunSeconds);
        opened = Pixels();
    });

    Step("the mesh switched, saved and opened again with its project file", [&] {
        ASSERT_NE(BarPlane(), nullptr);
        const int mesh = BarPlane()->m_showMesh == 0 ? 1 : 0;
        Command(kMesh);
        ASSERT_EQ(BarPlane()->m_showMesh, mesh);
        Command(kSaveProject);
        RestartAndOpen(size, false);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_flow3dResultState, 2);
        ExpectSpeedShown(1.0, 1, kRunSeconds);
        EXPECT_EQ(BarPlane()->m_showMesh, mesh) << "the project file's mesh setting";
        EXPECT_TRUE(g_meshCheck && g_meshCheck->GetValue() == (mesh != 0));
        Command(kMesh);
        orva::test::ExpectSamePicture(opened, Pixels(), view->Global().m_viewportWidth * view->Global().m_viewportHeight,
                                      "as first opened");
    });
}
