// The plane buttons of the "3D Plot Control" bar and the "Projected Vector" button of the
// "View" bar, clicked on their bars in the real window.
#include <gtest/gtest.h>

#include <wx/choice.h>

#include "shell/bar_controls.h"
#include "shell/slider_tool_bar.h"
#include "tests/ui/example_view.h"

namespace {

class PlaneButtonsTest : public ExampleViewTest {
protected:
    // A click on the button `id` of `bar`, as the bar sends it.
    void Click(wxAuiToolBar& bar, int id)
    {
        wxAuiToolBarItem* item = bar.FindTool(id);
        ASSERT_NE(item, nullptr) << id;
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(&bar);
        bar.ProcessWindowEvent(event);
        orva::test::PumpEvents(2);
    }
};

}

TEST_F(PlaneButtonsTest, AddAndDeleteAPlaneFromThe3DBar)
{
    MakeThreeDimensional();
    CSliderToolBarForXYPlot* bar = frame->PlotControl3DBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kPlotControl3DBar));
    EXPECT_TRUE(Enabled(33081));
    const unsigned planes = g_planeCombo->GetCount();
    Click(*bar, 33081);
    EXPECT_EQ(g_planeCombo->GetCount(), planes + 1);
    g_planeCombo->SetSelection(static_cast<int>(planes));
    Click(*bar, 33082);
    EXPECT_EQ(g_planeCombo->GetCount(), planes);
}

TEST_F(PlaneButtonsTest, ProjectedVectorFromTheViewBar)
{
    MakeThreeDimensional();
    auto* bar = wxDynamicCast(frame->FindWindow(CMainFrame::kViewBar), wxAuiToolBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(g_planeCombo->GetCount(), 0u);
    g_planeCombo->SetSelection(0);
    EXPECT_FALSE(Enabled(33086));  // no vectors shown yet
    Command(32831);                 // Show/Hide Velocity Field
    ASSERT_TRUE(Enabled(33086));
    EXPECT_FALSE(Checked(33086));
    Click(*bar, 33086);
    EXPECT_TRUE(Checked(33086));
}
