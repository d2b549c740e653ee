// The shape selectors and the background picture's drags through the view's mouse.
#include <gtest/gtest.h>

#include <array>

#include "render/bitmap_image.h"
#include "shell/project_seams.h"
#include "tests/gis/gis_case.h"
#include "tests/render/test_bitmaps.h"
#include "tests/tools_ui/picking_view.h"

namespace {

class ShapeStepsTest : public PickingViewTest {
protected:
    void SetUp() override
    {
        PickingViewTest::SetUp();
        manager = view->CaseManager();
        ASSERT_NE(manager, nullptr);
        const std::string layers = folder / "layers";
        std::filesystem::create_directories(layers);
        // Layer 0 a road, layer 1 a well and a lake, around the middle of the reach.
        const CWHMeshNode& a = *Mesh().GetNode(4, 60);
        const CWHMeshNode& b = *Mesh().GetNode(16, 100);
        const double x0 = a.m_x, y0 = a.m_y, x1 = b.m_x, y1 = b.m_y;
        gis_test::WriteShapefile(layers + "/road", SHPT_ARC, {{{x0, y0}, {x1, y1}}});
        gis_test::WriteShapefile(layers + "/site", SHPT_POINT, {{{x1, y0}}});
        gis_test::WriteShapefile(layers + "/site2", SHPT_POLYGON,
                                 {{{x0, y1}, {x0 + 60, y1}, {x0 + 60, y1 + 60}, {x0, y1 + 60}, {x0, y1}}});
        std::array<int, 3> projections{-1, -1, -1};
        // The first layer as File > Import > Shape File adds one: it starts the layer list, which
        // offers the shape bar's selectors.
        ProjectSeams().addShapeLayer(*view, orva::Widen(layers + "/road.shp"), 0, 0, projections);
        ProjectSeams().addShapeLayer(*view, orva::Widen(layers + "/site.shp"), 1, 1, projections);
        ProjectSeams().addShapeLayer(*view, orva::Widen(layers + "/site2.shp"), 1, 1, projections);
        ASSERT_EQ(manager->m_shapes.size(), 3u);
        // Points are hit within 1/5000 of the extent times their scale: a few metres here.
        manager->m_shapes[1].m_pointScale = 20;
        road = PixelOf((x0 + x1) / 2, (y0 + y1) / 2);
        well = PixelOf(x1, y0);
        lake = PixelOf(x0 + 30, y1 + 30);
        away = NodePixel(10, 150);
    }
    std::vector<int> Selected() const
    {
        std::vector<int> flags;
        for (const CSHPObject& s : manager->m_shapes)
            flags.push_back(s.m_selected);
        return flags;
    }
    void Press(const wxPoint& p)
    {
        Mouse(wxEVT_LEFT_DOWN, p.x, p.y, true);
        Mouse(wxEVT_LEFT_UP, p.x, p.y, false);
        orva::test::PumpEvents(1);
    }

    CFFOrva2d_eem* manager = nullptr;
    wxPoint road, well, lake, away;
};

}

TEST_F(ShapeStepsTest, EachSelectorPicksItsKindOfShape)
{
    CGlobalData& g = view->Global();
    Command(33052);  // "Line Selector", mode 45
    Press(road);
    EXPECT_EQ(g.m_selectedShape, 0);
    EXPECT_EQ(g.m_selectedShapeLayer, 0);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 0, 0}));
    Press(lake);  // no line there: the selection goes
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 0}));

    Command(33053);  // "Polygon Selector", mode 46
    Press(lake);
    EXPECT_EQ(g.m_selectedShape, 2);
    EXPECT_EQ(g.m_selectedShapeLayer, 2);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 1}));

    Command(33051);  // "Point Selector", mode 44
    Press(well);
    EXPECT_EQ(g.m_selectedShape, 1);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(view->m_renderer->m_shapes, manager->m_shapes.data());

    Command(33054);  // "Selector", mode 47: any kind
    Press(road);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 0, 0}));
    Press(away);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 0}));
}

TEST_F(ShapeStepsTest, TheSelectModePicksShapesToo)
{
    Command(32850);
    ASSERT_EQ(view->m_interactionMode, 5);
    Press(lake);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 1}));
    Press(away);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 0}));
}

namespace {

class PictureStepsTest : public PickingViewTest {
protected:
    void SetUp() override
    {
        PickingViewTest::SetUp();
        image = view->m_renderer->Image();
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(view->MakeCurrent());
        ASSERT_EQ(image->LoadBitmapFile(orva::Widen(folder.WriteFile("map.bmp", orva::test::QuadrantBmp()))), 1);
        image->SetVisible(1);
        view->Global().m_backgroundImageShown = 1;
        view->m_imageBox = {0, 400, 0, 300, 0, 100, 0, 100};
        view->m_imageViewBox = view->m_imageBox;
        view->OnDraw();
    }
    std::array<double, 4> Window() const
    {
        return {view->m_imageViewBox[0], view->m_imageViewBox[1], view->m_imageViewBox[2], view->m_imageViewBox[3]};
    }
    CGLBitmapImage* image = nullptr;
};

}

TEST_F(PictureStepsTest, PanningTheViewMovesAPictureInImageSpaceAlong)
{
    const std::array<double, 4> before = Window();
    const int cx = view->Global().m_viewportWidth / 2, cy = view->Global().m_viewportHeight / 2;
    Command(32772);  // pan is on by default: the command toggles it off, again on
    Command(32772);
    ASSERT_EQ(view->m_interactionMode, 2);
    Drag({cx, cy}, {cx + 40, cy - 30});
    const std::array<double, 4> after = Window();
    // Right and up in the window: the picture's window moves left and down by as much.
    const double dx = after[0] - before[0], dy = after[2] - before[2];
    EXPECT_LT(dx, 0);
    EXPECT_LT(dy, 0);
    EXPECT_NEAR(after[1] - before[1], dx, 1e-9);
    EXPECT_NEAR(after[3] - before[3], dy, 1e-9);
    EXPECT_NEAR(dx / dy, 40.0 / 30.0, 1e-6) << "the picture's window keeps its aspect";
}

TEST_F(PictureStepsTest, PanImageMovesThePictureAndAZoomBoxIsShownInImageCoordinates)
{
    const int cx = view->Global().m_viewportWidth / 2, cy = view->Global().m_viewportHeight / 2;
    view->m_interactionMode = 21;  // "Pan Image"
    const std::array<double, 4> before = Window();
    Drag({cx, cy}, {cx - 20, cy});
    const std::array<double, 4> moved = Window();
    EXPECT_GT(moved[0], before[0]);
    EXPECT_DOUBLE_EQ(moved[2], before[2]);
    EXPECT_DOUBLE_EQ(view->m_dragStartImageWindow[0], before[0]);
    ClickAt({cx, cy});  // no movement: nothing moves
    EXPECT_EQ(Window(), moved);

    // A georeferenced picture moves its transform's origin and extent by the world step.
    view->Global().m_imageGeoreferenced = 1;
    view->m_imageTransform = {100, 200, 1, 0};
    view->m_imageBox = {100, 500, 200, 500, 0, 100, 0, 100};
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    view->ScreenToWorld(cx, cy, ax, ay, az);
    view->ScreenToWorld(cx + 30, cy + 10, bx, by, bz);
    Drag({cx, cy}, {cx + 30, cy + 10});
    EXPECT_NEAR(view->m_imageTransform[0], 100 + (bx - ax), 1e-6);
    EXPECT_NEAR(view->m_imageTransform[1], 200 + (by - ay), 1e-6);
    EXPECT_NEAR(view->m_imageBox[0], 100 + (bx - ax), 1e-6);
    EXPECT_NEAR(view->m_imageBox[3], 500 + (by - ay), 1e-6);
    EXPECT_NEAR(image->m_placement[0], view->m_imageTransform[0], 1e-9);
    EXPECT_NEAR(image->m_extent[2], view->m_imageBox[2], 1e-9);
    view->Global().m_imageGeoreferenced = 0;

    // The zoom box: its corners in the picture's coordinates become the picture's window.
    view->m_imageViewBox = {0, 400, 0, 300, 0, 100, 0, 100};
    view->OnDraw();
    view->m_interactionMode = 1;
    Drag({cx - 100, cy - 50}, {cx + 100, cy + 50});
    const std::array<double, 4> zoomed = Window();
    EXPECT_GT(zoomed[0], 0);
    EXPECT_LT(zoomed[1], 400);
    EXPECT_GT(zoomed[2], 0);
    EXPECT_LT(zoomed[3], 300);
    EXPECT_NEAR((zoomed[1] - zoomed[0]) / (zoomed[3] - zoomed[2]), 2.0, 1e-6);
}
