// Looking around the example case in the real frame: the mode commands, zoom and the
// full extent, a mouse pan and a zoom box from synthetic mouse events, the display
// toggles and the bitmap export.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_bitmap_export.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/ui_test_support.h"

namespace {

class NavigationUiTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
    }
};

TEST_F(NavigationUiTest, ModeCommandsToggleAndAddTextStays)
{
    EXPECT_EQ(view->m_interactionMode, 2);
    Command(32771);
    EXPECT_EQ(view->m_interactionMode, 1);
    EXPECT_TRUE(Update(32771).GetChecked());
    Command(32771);  // the active mode chosen again: none
    EXPECT_EQ(view->m_interactionMode, 0);
    Command(32842);
    Command(32842);
    EXPECT_EQ(view->m_interactionMode, 6);
    EXPECT_FALSE(Update(32803).GetEnabled());  // rotate needs the 3D view
    EXPECT_TRUE(Update(32851).GetEnabled());   // the shared rule: data loaded
}

TEST_F(NavigationUiTest, StepZoomFullSizeAndTheWheel)
{
    Command(32773);
    const auto full = view->m_viewExtent;
    const CGlobalData& g = view->Global();
    EXPECT_DOUBLE_EQ(full[0], g.m_extentXMin - g.m_originX);
    EXPECT_DOUBLE_EQ(full[3], g.m_extentYMax - g.m_originY);
    Command(32939);
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], 0.8 * (full[1] - full[0]), 1e-9);
    Command(32940);
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], 0.96 * (full[1] - full[0]), 1e-9);

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    view->ProcessWindowEvent(wheel);
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], 0.768 * (full[1] - full[0]), 1e-9);
    Command(32773);
    EXPECT_EQ(view->m_viewExtent, full);
}

TEST_F(NavigationUiTest, MousePanAndZoomBox)
{
    Command(32773);
    const auto before = view->m_viewExtent;
    Mouse(wxEVT_LEFT_DOWN, 200, 150, true);
    EXPECT_TRUE(view->HasCapture());
    Mouse(wxEVT_MOTION, 230, 150, true);
    Mouse(wxEVT_MOTION, 260, 150, true);
    Mouse(wxEVT_LEFT_UP, 260, 150, false);
    EXPECT_FALSE(view->HasCapture());
    EXPECT_LT(view->m_viewExtent[0], before[0]);  // dragged right: the world moves left
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], before[1] - before[0], 1e-6);
    EXPECT_EQ(view->m_renderer->m_fastDraw, 0);

    Command(32771);
    Mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    Mouse(wxEVT_MOTION, 200, 180, true);
    Mouse(wxEVT_LEFT_UP, 200, 180, false);
    EXPECT_LT(view->m_viewExtent[1] - view->m_viewExtent[0], before[1] - before[0]);
    EXPECT_EQ(view->Global().m_viewChanged, 1);
}

TEST_F(NavigationUiTest, TogglesAndTheThreeDSwitch)
{
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    const int mesh = plane->m_showMesh;
    Command(32814);
    EXPECT_NE(plane->m_showMesh, mesh);
    EXPECT_EQ(Update(32814).GetChecked(), plane->m_showMesh != 0);

    Command(32786);
    EXPECT_EQ(view->m_renderer->m_view2D, 0);
    EXPECT_DOUBLE_EQ(view->m_renderer->m_rotationX, -45);
    EXPECT_TRUE(Update(32809).GetEnabled());
    const double scale = view->m_renderer->m_zScale;
    Command(32809);
    EXPECT_DOUBLE_EQ(view->m_renderer->m_zScale, scale + 0.5);
    Command(32786);
    EXPECT_EQ(view->m_renderer->m_view2D, 1);
    EXPECT_EQ(view->m_interactionMode, 2);
}

TEST_F(NavigationUiTest, BitmapOfTheViewHasTheViewportSize)
{
    const std::string path = folder / "view.bmp";
    std::wstring failure;
    ASSERT_TRUE(SaveScreenAsBMP(orva::Widen(path), &failure)) << orva::Narrow(failure);
    const int w = view->Global().m_viewportWidth, h = view->Global().m_viewportHeight;
    EXPECT_EQ(std::filesystem::file_size(path), 54u + std::size_t(h) * (3 * w + w % 4));

    seams.fileChooser.QueueResult({orva::Widen(folder / "missing/x.bmp")});
    Command(32851);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Cannot open file to save bitmap!");
}

}
