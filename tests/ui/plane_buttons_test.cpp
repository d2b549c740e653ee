// The plane buttons of the "3D Plot Control" bar and the "Projected Vector" button of the
// "View" bar, clicked on their bars in the real window.
#include <gtest/gtest.h>

#include <wx/choice.h>

#include "render/plane_set.h"
#include "render/renderer.h"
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
    static constexpr int kWholeMesh = 88888;  // the bed under the planes, not a listed plane
    // The horizontal planes (drawn or not, or only the drawn ones).
    int Planes(bool drawnOnly)
    {
        CGLPlaneSet* set = view->m_renderer->FindPlaneSet(L"Plane_IJ");
        int count = 0;
        if (set)
            for (const CGLStructuredMeshPlane& plane : set->Planes())
                count += plane.m_index != kWholeMesh && (!drawnOnly || plane.m_visible) ? 1 : 0;
        return count;
    }
    int DrawnPlanes() { return Planes(true); }
    // One drawable per list entry; the fixed planes drawn, the sliding plane only while
    // "Sliding" is chosen.
    void ExpectListAndDrawnPlanesAgree(const char* step)
    {
        SCOPED_TRACE(step);
        ASSERT_NE(view->m_renderer->FindPlaneSet(L"Plane_IJ"), nullptr);
        const int entries = static_cast<int>(g_planeCombo->GetCount());
        EXPECT_EQ(Planes(false), entries);
        const int sliding = g_planeCombo->GetSelection() == 0 ? 1 : 0;
        EXPECT_EQ(DrawnPlanes(), entries - 1 + sliding);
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
    ExpectListAndDrawnPlanesAgree("after Add a Plane");
    g_planeCombo->SetSelection(static_cast<int>(planes));
    Click(*bar, 33082);
    EXPECT_EQ(g_planeCombo->GetCount(), planes);
    ExpectListAndDrawnPlanesAgree("after Delete a Plane");
}

TEST_F(PlaneButtonsTest, DeleteAfterAddLeavesOnlyTheSlidingPlaneDrawn)
{
    MakeThreeDimensional();
    CSliderToolBarForXYPlot* bar = frame->PlotControl3DBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(g_planeCombo->GetCount(), 1u);
    Click(*bar, 33081);
    ExpectListAndDrawnPlanesAgree("after Add a Plane");
    EXPECT_EQ(g_planeCombo->GetSelection(), 1);
    Click(*bar, 33082);  // the added plane, which the list selects
    ASSERT_EQ(g_planeCombo->GetCount(), 1u);
    EXPECT_EQ(g_planeCombo->GetString(0), "Sliding");
    EXPECT_EQ(g_planeCombo->GetSelection(), 0);
    ExpectListAndDrawnPlanesAgree("after Delete a Plane");
    EXPECT_EQ(DrawnPlanes(), 1);
}

TEST_F(PlaneButtonsTest, ProjectedVectorFromTheViewBar)
{
    MakeThreeDimensional();
    auto* bar = dynamic_cast<wxAuiToolBar*>(frame->FindWindow(CMainFrame::kViewBar));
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
