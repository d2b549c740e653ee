// The bundled example as scripts/run.sh starts it: a copy with its finished run, the program
// started on the copy's geometry, whose project file opens the run's final flow result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/statusbr.h>

#include "datastore/scalar_field.h"
#include "examples/river_reach_run.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "render/gl_text.h"
#include "render/mesh_plane.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_app.h"
#include "shell/orva_gui_view.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "tests/startup_ui/started_app.h"
#include "tests/support/example_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tree_search.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_pixels.h"

namespace {

namespace rr = river_reach_run;

class ExampleStart : public StartedAppTest {
protected:
    std::wstring Title(int index)
    {
        CGLTextSet* titles = view->m_renderer->FindTextSet(L"Title");
        CGLText* text = titles ? titles->FindText(index) : nullptr;
        return text ? text->GetText() : L"<none>";
    }

    CORVA_GUIView* view = nullptr;
};

}

TEST_F(ExampleStart, OpensOnTheRunsWaterDepthWithLegendTitleTimeAndVectors)
{
    std::string error;
    ASSERT_TRUE(orva::test::MakeExampleWithRun(folder.Path(), error)) << error;
    ASSERT_TRUE(app->InitInstance({orva::Widen(folder / "river_reach/river_reach.geo")}));
    orva::test::PumpEvents();
    ASSERT_NE(app->Frame(), nullptr);
    for (const SeenBox& box : watcher.boxes)
        ADD_FAILURE() << box.caption.utf8_string() << ": " << box.message.utf8_string();
    view = app->Frame()->View();
    CGlobalData& g = view->Global();

    // The run's final flow result, its water depth shown.
    EXPECT_EQ(g.m_flowResultState, 3);
    EXPECT_EQ(g.m_flowRunName, L"Run-1");
    EXPECT_EQ(g.m_scalarVariable, rr::kShownVariable);
    CWHScalarField* shown = view->m_displayedField;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetName(), rr::kShownVariable);
    const double end = rr::kFrames * rr::kFrameSeconds;
    EXPECT_DOUBLE_EQ(shown->m_time, end);

    // The title names what is shown (a 2D legend draws no title of its own), the time and
    // the legend's range are the result's.
    ASSERT_NE(view->m_renderer, nullptr);
    EXPECT_NE(Title(0).find(L"Water Depth"), std::wstring::npos) << orva::Narrow(Title(0));
    std::wstring time;
    view->m_renderer->SetTimeTitle(end, time);
    EXPECT_EQ(Title(1), time);
    CGLPlotLegend* legend = view->m_renderer->Legend();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->m_visible, 1);
    EXPECT_DOUBLE_EQ(legend->m_minimum, 0.0);
    EXPECT_GT(legend->m_maximum, 2.0);

    // The plane shades the depth under velocity vectors.
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->m_values, shown->GetValues());
    EXPECT_EQ(plane->m_showShading, 1);
    EXPECT_EQ(plane->m_showVectors, 1);
    EXPECT_NE(plane->m_u, nullptr);
    EXPECT_NE(plane->m_v, nullptr);

    // Status, title bar and tree name the project and its run.
    EXPECT_TRUE(orva::test::ShowsText(app->Frame()->GetStatusBar()->GetStatusText(CMainFrame::kCaseRunPane), L"Case-1_Run-1"));
    EXPECT_TRUE(app->Frame()->GetTitle().Contains("river_reach"));
    orva::ITreeControl& tree = app->Frame()->FileViewBar()->Tree().Control();
    const orva::TreeItem finals =
        orva::test::FindTreeItem(tree, L"Flow Final Results", orva::test::FindTreeItem(tree, L"Case-1"));
    ASSERT_NE(finals, orva::kTreeNone);
    const orva::TreeItem run = tree.GetFirstChild(finals);
    ASSERT_NE(run, orva::kTreeNone);
    EXPECT_EQ(tree.GetItemText(run).rfind(L"Run-1", 0), 0u) << orva::Narrow(tree.GetItemText(run));

    // The reach is drawn in the legend's colours.
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    for (int round = 0; round < 3; ++round)
        pixels = orva::test::ViewPixels(*view, width, height);
    ASSERT_FALSE(pixels.empty());
    int coloured = 0;
    for (std::size_t k = 0; k + 2 < pixels.size(); k += 3) {
        const int hi = std::max({pixels[k], pixels[k + 1], pixels[k + 2]});
        const int lo = std::min({pixels[k], pixels[k + 1], pixels[k + 2]});
        coloured += hi - lo > 120;
    }
    EXPECT_GT(coloured, width * height / 100);
}

TEST_F(ExampleStart, AVariableWithoutValuesClickedSaysSoAndTheNextStartsShowTheirOwnColours)
{
    std::string error;
    ASSERT_TRUE(orva::test::MakeExampleWithRun(folder.Path(), error)) << error;
    const std::wstring geometry = orva::Widen(folder / "river_reach/river_reach.geo");
    ASSERT_TRUE(app->InitInstance({geometry}));
    orva::test::PumpEvents();
    view = app->Frame()->View();

    // The node types have no values to draw (the value tools set them on the mesh's nodes):
    // the click says so, and the view keeps what it draws under its own title.
    CMyTree& variables = app->Frame()->VariableViewBar()->Tree();
    const orva::TreeItem item = orva::test::FindTreeItem(variables.Control(), L"Nodal Boundary ID");
    ASSERT_NE(item, orva::kTreeNone);
    variables.ClickLabel(orva::WxTreeControl::Id(item));
    orva::test::PumpEvents(2);
    for (const SeenBox& box : watcher.boxes)
        ADD_FAILURE() << box.caption.utf8_string() << ": " << box.message.utf8_string();
    EXPECT_EQ(view->Global().m_scalarVariable, L"Nodal Boundary ID") << "the value tools edit the node types";
    EXPECT_EQ(Title(0).rfind(rr::kShownVariable, 0), 0u) << orva::Narrow(Title(0));
    EXPECT_TRUE(orva::test::ShowsText(app->Frame()->GetStatusBar()->GetStatusText(0), L"Nodal Boundary ID has no values",
                                      orva::test::TextMatch::Part));

    // Exit saves the project; each of two starts after it shows a variable in its own range.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        watcher.answer = wxID_YES;
        app->Frame()->Close(true);
        orva::test::PumpEvents();
        watcher.boxes.clear();
        ASSERT_TRUE(app->InitInstance({geometry}));
        orva::test::PumpEvents();
        view = app->Frame()->View();
        CWHScalarField* shown = view->m_displayedField;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Title(0).rfind(view->Global().m_scalarVariable, 0), 0u) << orva::Narrow(Title(0));
        CGLPlotLegend* legend = view->m_renderer->Legend();
        CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
        ASSERT_NE(legend, nullptr);
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->m_values, shown->GetValues());
        const double* v = shown->GetValues();
        const auto [lo, hi] = std::minmax_element(v, v + shown->GetValueCount());
        // The legend and the plane's shading span the values shown, not another field's.
        EXPECT_LE(legend->m_minimum, *hi);
        EXPECT_GE(legend->m_maximum, *lo);
        EXPECT_DOUBLE_EQ(plane->m_rangeMin, legend->m_minimum);
        EXPECT_DOUBLE_EQ(plane->m_rangeMax, legend->m_maximum);
    }
}
