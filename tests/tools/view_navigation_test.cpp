/*
 * Checks the arithmetic of zooming, panning, turning and switching the view on plain numbers. Full
 * size and step zoom keep two forms of one window in step: the box relative to the origin, held by
 * the caller, and the absolute bounds in the global data. The other functions work on their
 * arguments alone.
 */
#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "tools/view_navigation.h"

using namespace navigation;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    // The origin lies at the lower corner of the scene, so relative boxes start at 0.
    void SetUp() override
    {
        g->m_extentXMin = 1000;
        g->m_extentXMax = 1100;
        g->m_extentYMin = 2000;
        g->m_extentYMax = 2050;
        g->m_extentZMin = 5;
        g->m_extentZMax = 9;
        g->m_originX = 1000;
        g->m_originY = 2000;
        g->m_originZ = 5;
    }
    CGlobalDataOwner g;
};

TEST_F(NavigationTest, FullSizeIsTheSceneBoxLessTheOrigin)
{
    ViewBox extent{};
    ZoomToFullSize(g.Get(), extent);
    EXPECT_EQ(extent, (ViewBox{0, 100, 0, 50, 0, 4}));
    EXPECT_DOUBLE_EQ(g->m_windowXMax, 1100);
    EXPECT_DOUBLE_EQ(g->m_windowYMin, 2000);
}

TEST_F(NavigationTest, StepZoomMovesEachEndByATenthOfTheCurrentWidth)
{
    ViewBox extent{0, 100, 0, 50, 0, 4};
    StepZoom(g.Get(), extent, true);
    // Both ends move in by a tenth of 100, leaving 10 to 90; the absolute bound is the origin plus
    // 10.
    EXPECT_DOUBLE_EQ(extent[1] - extent[0], 80);
    EXPECT_DOUBLE_EQ(extent[0], 10);
    EXPECT_DOUBLE_EQ(extent[3] - extent[2], 40);
    EXPECT_DOUBLE_EQ(extent[4], 0);  // depth untouched
    EXPECT_DOUBLE_EQ(g->m_windowXMin, 1010);
    EXPECT_DOUBLE_EQ(g->m_windowYMax, 2045);
    EXPECT_EQ(g->m_viewExtentsSet, 1);
    StepZoom(g.Get(), extent, false);
    // A tenth is now 8, so 10 to 90 widens to 2 to 98.
    EXPECT_DOUBLE_EQ(extent[1] - extent[0], 96);  // in and out do not cancel
    for (int k = 0; k < 4; ++k)
        StepZoom(g.Get(), extent, true);
    for (int k = 0; k < 5; ++k)
        StepZoom(g.Get(), extent, false);
    // Five steps in and six out altogether: 100 times 0.8 to the fifth times 1.2 to the sixth is
    // about 97.8.
    EXPECT_NE(extent[1] - extent[0], 100);
    EXPECT_DOUBLE_EQ((extent[0] + extent[1]) / 2, 50);  // about the centre

    double lo = 0, hi = 100;
    StepZoomPair(lo, hi, false);
    EXPECT_DOUBLE_EQ(lo, -10);
    EXPECT_DOUBLE_EQ(hi, 110);
}

TEST(Navigation, VerticalScaleSteps)
{
    // The step is 0.5 for kind 0 and 1 for kind 6, and the result never falls below 0.2 in these
    // cases.
    EXPECT_DOUBLE_EQ(VerticalScaleStep(3, 0, true), 3.5);
    EXPECT_DOUBLE_EQ(VerticalScaleStep(3, 6, true), 4);
    EXPECT_DOUBLE_EQ(VerticalScaleStep(3, 6, false), 2);
    EXPECT_DOUBLE_EQ(VerticalScaleStep(0.5, 0, false), 0.2);  // 0.0 raised
    EXPECT_DOUBLE_EQ(VerticalScaleStep(0.5, 6, false), 0.2);  // -0.5 raised
    EXPECT_DOUBLE_EQ(VerticalScaleStep(0.2, 0, false), 0.2);
}

TEST(Navigation, ArrowKeysAndDragRotation)
{
    double x = 0, z = 0;
    RotateByArrow(ArrowKey::Left, x, z);
    RotateByArrow(ArrowKey::Left, x, z);
    RotateByArrow(ArrowKey::Down, x, z);
    EXPECT_DOUBLE_EQ(z, -2);
    EXPECT_DOUBLE_EQ(x, 1);
    RotateByArrow(ArrowKey::Right, x, z);
    RotateByArrow(ArrowKey::Up, x, z);
    EXPECT_DOUBLE_EQ(z, -1);
    EXPECT_DOUBLE_EQ(x, 0);

    // Moving down increases the angle about X, moving right the angle about Z.
    RotateByDrag(-45, -30, 100, 100, 130, 150, x, z);
    // Counted from the start angles, replacing the old x and z: 50 pixels down add 5, and 30 to
    // the right add 3.
    EXPECT_DOUBLE_EQ(x, -40);
    EXPECT_DOUBLE_EQ(z, -27);
}

TEST(Navigation, SwitchBetweenTwoDAndThreeD)
{
    ViewSwitch to3D = SwitchView(true, 0, 1, 15);
    EXPECT_EQ(to3D.view2D, 0);
    EXPECT_EQ(to3D.lightOn, 1);
    EXPECT_DOUBLE_EQ(to3D.rotationX, -45);
    EXPECT_DOUBLE_EQ(to3D.rotationZ, -30);
    EXPECT_TRUE(to3D.setupLighting);
    EXPECT_EQ(to3D.marginLeft, 10);
    EXPECT_EQ(to3D.marginBottom, 10);
    EXPECT_FALSE(to3D.zoomFull);

    ViewSwitch to2D = SwitchView(false, 0, 1, 15);
    EXPECT_EQ(to2D.view2D, 1);
    EXPECT_EQ(to2D.lightOn, 0);
    // The last argument becomes the angle about Z in 2D, while the switch to 3D above ignored it.
    EXPECT_DOUBLE_EQ(to2D.rotationZ, 15);
    EXPECT_DOUBLE_EQ(to2D.rotationX, 0);
    EXPECT_TRUE(to2D.disableLighting);
    EXPECT_EQ(to2D.depthTest, 0);
    EXPECT_EQ(to2D.marginBottom, 50);  // room for the axis labels
    EXPECT_EQ(to2D.marginLeft, 100);
    EXPECT_TRUE(to2D.zoomFull);
    // The wide left margin needs a third argument of 1 as well as the 2D view.
    EXPECT_EQ(SwitchView(false, 0, 0, 0).marginLeft, 10);

    // The 3D model stays unlit; the depth test follows the view.
    ViewSwitch kind6 = SwitchView(true, 6, 0, 0);
    EXPECT_EQ(kind6.lightOn, 0);
    EXPECT_TRUE(kind6.disableLighting);
    EXPECT_FALSE(kind6.setupLighting);
    EXPECT_EQ(kind6.depthTest, 1);
    EXPECT_EQ(SwitchView(false, 6, 0, 0).depthTest, 0);
}

TEST(Navigation, ZoomBoxAndPan)
{
    double x0 = 9, x1 = 9, y0 = 9, y1 = 9;
    // The corners may come in either order: x from 30 to 10 is returned as 10 to 30.
    ASSERT_TRUE(ZoomBox(30, 5, 10, 25, x0, x1, y0, y1));
    EXPECT_DOUBLE_EQ(x0, 10);
    EXPECT_DOUBLE_EQ(x1, 30);
    EXPECT_DOUBLE_EQ(y0, 5);
    EXPECT_DOUBLE_EQ(y1, 25);
    // One side that is too thin is enough for a refusal, although the height here is 20.
    EXPECT_FALSE(ZoomBox(1, 5, 1 + 1e-12, 25, x0, x1, y0, y1));  // a degenerate box changes nothing
    EXPECT_DOUBLE_EQ(x0, 10);

    // The window moves against the drag, by -10 and +5, and the depth pair is kept.
    EXPECT_EQ(PanBox({0, 100, 0, 50, -1, 1}, 10, -5, 0), (ViewBox{-10, 90, 5, 55, -1, 1}));
}

}
