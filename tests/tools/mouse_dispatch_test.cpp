/*
 * Drives CMouseDispatch with presses, moves and releases and checks what reaches the host, the
 * global data and the world window. The fixture owns the mode, two pixel pairs and the window, and
 * hands them over with every call; the fake host maps pixels through that same window, so a pan or
 * zoom affects the next conversion at once. Host calls leave traces in a log string, in step
 * records and in fields holding the last values, which the tests compare after a gesture. The last
 * test needs no dispatcher and checks the functions for modes, cursors and command states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "tools/interaction_modes.h"
#include "tools/mouse_dispatch.h"

using namespace interaction;

namespace {

// A 2D view of 200 x 100 pixels showing the world window; y counted from the top.
class FakeHost : public IMouseHost, public IViewAxes {
public:
    // Keeps a reference, not a copy: the window must outlive the host, and a change the dispatcher
    // makes to it shifts the pixel mapping immediately.
    explicit FakeHost(ViewBox& window) : m_window(window) {}

    bool Loaded() override { return loaded; }
    void ScreenToWorld(int x, int y, double& wx, double& wy, double& wz) override
    {
        // Pixel rows grow downwards and world y upwards, hence 100 - y. With the window 0 to 200
        // by 0 to 100, pixel (20, 80) becomes world (20, 20).
        wx = m_window[0] + x * (m_window[1] - m_window[0]) / 200.0;
        wy = m_window[2] + (100 - y) * (m_window[3] - m_window[2]) / 100.0;
        wz = 0;
    }
    void WorldToScreen(double wx, double wy, double& sx, double& sy) override
    {
        // Here y counts from the bottom edge, unlike the rows taken by ScreenToWorld: world (20,
        // 20) gives sy 20, while the mouse row of that point is 80.
        sx = (wx - m_window[0]) * 200.0 / (m_window[1] - m_window[0]);
        sy = (wy - m_window[2]) * 100.0 / (m_window[3] - m_window[2]);
    }
    void CaptureMouse() override { captured = true, log += "capture "; }
    void ReleaseMouse() override { captured = false, log += "release "; }
    bool HasCapture() override { return captured; }
    // The word logged depends on the fast flag at the moment of the call, so the log also proves
    // that fast drawing was switched off before the final draw.
    void Redraw() override { ++redraws, log += fast ? "fastdraw " : "draw "; }
    void SetFastDraw(bool on) override { fast = on; }
    bool FastDraw() override { return fast; }
    void GetRotation(double& x, double& y, double& z) override { x = rx, y = 0, z = rz; }
    void SetRotation(double x, double z) override { rx = x, rz = z; }
    void ShowRubberBand(bool shown, int x0, int y0, int x1, int y1) override
    {
        band = shown;
        bandBox = {x0, y0, x1, y1};
    }
    IViewAxes* Axes() override { return withAxes ? this : nullptr; }
    double PixelScale() override { return pixelScale; }
    void ShowPointInfo(int, int) override { ++statusTexts; }
    void BeginPictureDrag(int) override {}
    void ZoomPicture(int, int, int, int) override { ++pictureZooms; }
    // The mode number goes into the log word, so a pan in mode 2 reads "picture2".
    void DragPicture(int mode, int, int, double, double) override { log += "picture" + std::to_string(mode) + " "; }
    void ToolStep(MouseStep step, int mode, int, int) override
    {
        // Capture is stored as it stands during the call; asking the host after the gesture could
        // not tell whether it was released before or after the step.
        steps.push_back({step, mode, captured});
    }
    // IViewAxes
    void SetViewSpan(double w, double h) override { span = {w, h}; }
    void SetPanOffset(double dx, double dy) override { pan = {dx, dy}; }
    void MoveOrigin(double dx, double dy, int relative) override { origin = {dx, dy, double(relative)}; }
    void UpdateTickLabels() override {}

    struct Step {
        MouseStep step;
        int mode;
        bool captured;
    };
    ViewBox& m_window;
    bool loaded = true, captured = false, fast = false, band = false, withAxes = true;
    double pixelScale = 1.0;
    double rx = -45, rz = -30;
    int redraws = 0, statusTexts = 0, pictureZooms = 0;
    std::vector<int> bandBox;
    std::vector<double> span, pan, origin;
    std::vector<Step> steps;
    std::string log;
};

class MouseDispatchTest : public ::testing::Test {
protected:
    // Built anew for each call, so a test changes the tool by assigning mode between gestures.
    // Window edits have to arrive in the fixture's own member, since the tests read them back
    // there.
    MouseViewState View() { return {mode, down, last, window}; }
    // One gesture with two moves: the first to the integer midpoint, the second to the end, where
    // the release follows. From (100, 50) to (120, 40) the midpoint is (110, 45), so a tool acting
    // on moves acts twice.
    void Drag(int x0, int y0, int x1, int y1)
    {
        dispatch.OnLButtonDown(View(), x0, y0);
        dispatch.OnMouseMove(View(), true, (x0 + x1) / 2, (y0 + y1) / 2);
        dispatch.OnMouseMove(View(), true, x1, y1);
        dispatch.OnLButtonUp(View(), x1, y1);
    }

    CGlobalDataOwner g;
    int mode = kPan;
    std::array<int, 2> down{}, last{};
    ViewBox window{0, 200, 0, 100, -1, 1};
    FakeHost host{window};
    // Members are built in the order of declaration, so the global data, the window and the host
    // must stay above the dispatcher that is given them.
    CMouseDispatch dispatch{g.Get(), host};
};

TEST_F(MouseDispatchTest, PanDragMovesTheWindowAndEndsWithAFullDraw)
{
    // The nonzero origin shows that the window stays relative to it: the expected edges count from
    // 0, not from 1000.
    g->m_originX = 1000;
    Drag(100, 50, 120, 40);
    // 20 pixels right and 10 up move the world 20 and 10 units the other way.
    EXPECT_EQ(window, (ViewBox{-20, 180, -10, 90, -1, 1}));
    EXPECT_EQ(g->m_viewChanged, 1);
    EXPECT_EQ(g->m_panning, 0);
    EXPECT_FALSE(host.captured);
    EXPECT_FALSE(host.fast);
    EXPECT_EQ(host.pan, (std::vector<double>{0, 0}));
    // At one pixel per world unit this is the pixel difference of the whole drag, 120 - 100 and 40
    // - 50, not just that of the last move.
    EXPECT_EQ(host.origin, (std::vector<double>{20, -10, 1}));
    // Both moves shift the picture before a fast draw, the release adds no third shift, and
    // capture is given up before the single full draw.
    EXPECT_EQ(host.log, "capture picture2 fastdraw picture2 fastdraw release draw ");
    EXPECT_TRUE(host.steps.empty());
}

TEST_F(MouseDispatchTest, ClickWithoutMovementNeitherPansNorZooms)
{
    // Both modes share one dispatcher and one window, so the first click must leave nothing behind
    // that would turn the second into a drag.
    for (int m : {int(kPan), int(kZoomBox)}) {
        mode = m;
        dispatch.OnLButtonDown(View(), 30, 30);
        dispatch.OnLButtonUp(View(), 30, 30);
        EXPECT_EQ(window, (ViewBox{0, 200, 0, 100, -1, 1}));
    }
    EXPECT_EQ(g->m_viewChanged, 0);
    ASSERT_EQ(host.steps.size(), 2u);  // the plain release steps
    EXPECT_EQ(host.steps[0].step, MouseStep::Release);
    EXPECT_FALSE(host.steps[0].captured);
}

TEST_F(MouseDispatchTest, ZoomBoxWithItsRubberBand)
{
    mode = kZoomBox;
    g->m_originX = 1000;
    g->m_originY = 2000;
    dispatch.OnLButtonDown(View(), 20, 80);
    dispatch.OnMouseMove(View(), true, 60, 20);
    EXPECT_TRUE(host.band);
    EXPECT_EQ(host.bandBox, (std::vector<int>{20, 80, 60, 20}));
    EXPECT_EQ(host.redraws, 0);  // the band is drawn over the scene by the host
    dispatch.OnLButtonUp(View(), 60, 20);
    EXPECT_FALSE(host.band);
    // Rows 80 and 20 become world y 100 - 80 = 20 and 100 - 20 = 80; the depth pair is kept.
    EXPECT_EQ(window, (ViewBox{20, 60, 20, 80, -1, 1}));
    // Stored with the origin added and the upper ends first: 1000 + 60, 2000 + 80, then 1000 + 20,
    // 2000 + 20.
    EXPECT_EQ(g->m_zoomWindow, (std::array<double, 4>{1060, 2080, 1020, 2020}));
    EXPECT_EQ(host.span, (std::vector<double>{200, 100}));
    EXPECT_EQ(host.pictureZooms, 1);

    // A box without height changes no window but still resets the axes and redraws.
    host.pan = {5, 5};
    // The offset of 5 set above is a marker that returns to 0 only if the axes are reset again.
    // The draw count is taken here to leave out the draws of the first box.
    const int redraws = host.redraws;
    dispatch.OnLButtonDown(View(), 10, 30);
    dispatch.OnMouseMove(View(), true, 90, 30);
    dispatch.OnLButtonUp(View(), 90, 30);
    EXPECT_EQ(window, (ViewBox{20, 60, 20, 80, -1, 1}));
    EXPECT_EQ(host.pan, (std::vector<double>{0, 0}));
    EXPECT_EQ(host.redraws, redraws + 1);
    EXPECT_EQ(host.pictureZooms, 1);
}

TEST_F(MouseDispatchTest, RotateDragSignsAndTheStartAngles)
{
    mode = kRotate;
    Drag(100, 50, 130, 150);
    // A tenth of a degree per pixel: 100 pixels down add 10 to -45, and 30 to the right add 3 to
    // -30.
    EXPECT_DOUBLE_EQ(host.rx, -35);  // down increases the angle about X
    EXPECT_DOUBLE_EQ(host.rz, -27);  // right the angle about Z
    // The angles at the press stay readable after the drag and do not follow the rotation.
    EXPECT_DOUBLE_EQ(dispatch.DragStartRotation()[0], -45);
    EXPECT_FALSE(host.fast);
}

TEST_F(MouseDispatchTest, RotateDragTurnsByTheHandsWayAtAnyScale)
{
    // The same drag of the hand on a screen at twice the scale: twice the view's pixels.
    mode = kRotate;
    host.pixelScale = 2;
    // Moves of 60 and 200 pixels are divided by the scale of 2, which leaves the 30 and 100 of the
    // test before.
    Drag(200, 100, 260, 300);
    EXPECT_DOUBLE_EQ(host.rx, -35);
    EXPECT_DOUBLE_EQ(host.rz, -27);
}

TEST_F(MouseDispatchTest, NothingBeforeLoadingAndNoToolInModeZero)
{
    host.loaded = false;
    // A whole gesture and a hover before loading must leave the log and the status count
    // untouched.
    Drag(0, 0, 50, 50);
    dispatch.OnMouseMove(View(), false, 3, 3);
    EXPECT_EQ(host.log, "");
    EXPECT_EQ(host.statusTexts, 0);

    host.loaded = true;
    mode = kNone;
    dispatch.OnLButtonDown(View(), 1, 1);
    EXPECT_FALSE(dispatch.ButtonDown());
    EXPECT_FALSE(host.captured);
    dispatch.OnMouseMove(View(), false, 3, 3);  // only the status text
    // A total of one also confirms that the hover before loading was not counted.
    EXPECT_EQ(host.statusTexts, 1);
}

TEST_F(MouseDispatchTest, ToolStepsOfOtherModesAndDoubleClicks)
{
    mode = kSelect;
    Drag(10, 10, 40, 40);
    dispatch.OnLButtonDblClk(View(), 40, 40);
    // Press, two moves, release and the double click make five.
    ASSERT_EQ(host.steps.size(), 5u);
    EXPECT_EQ(host.steps[0].step, MouseStep::Down);
    EXPECT_TRUE(host.steps[0].captured);
    EXPECT_EQ(host.steps[1].step, MouseStep::Drag);
    EXPECT_EQ(host.steps[3].step, MouseStep::Release);
    EXPECT_EQ(host.steps[4].step, MouseStep::DoubleClick);
    EXPECT_FALSE(host.steps[4].captured);  // a dialog may open

    host.steps.clear();
    mode = kAddText;  // no down step, a release step
    Drag(10, 10, 10, 10);
    ASSERT_EQ(host.steps.size(), 1u);
    EXPECT_EQ(host.steps[0].mode, int(kAddText));
    dispatch.OnLButtonDblClk(View(), 1, 1);
    EXPECT_EQ(host.steps.size(), 1u);  // a double click means nothing here

    host.steps.clear();
    mode = kPanImage;
    Drag(10, 10, 30, 10);  // the picture moves while dragging, no release step
    EXPECT_TRUE(host.steps.empty());
    // The log still holds the earlier gestures, so the word is searched for instead of comparing
    // the whole text.
    EXPECT_NE(host.log.find("picture21"), std::string::npos);
}

TEST(InteractionModes, CommandsTogglesAndCursors)
{
    EXPECT_EQ(ModeAfterCommand(32771, kZoomBox), kNone);  // zoom chosen again turns all off
    EXPECT_EQ(ModeAfterCommand(32771, kPan), kZoomBox);
    EXPECT_EQ(ModeAfterCommand(32842, kAddText), kAddText);  // Add Text twice stays
    EXPECT_EQ(ModeAfterCommand(32850, kSelect), kNone);
    EXPECT_EQ(ModeAfterCommand(33140, kPan), kDeleteLocalMesh);
    EXPECT_EQ(ModeAfterCommand(1, kPan), kPan);
    EXPECT_EQ(ModeOfCommand(32954), kRectangle);

    EXPECT_EQ(CursorFor(kZoomBox, 0, 0), 171);
    EXPECT_EQ(CursorFor(kPan, 0, 0), 138);
    // The second argument counts the picks already made and selects the cursor for the next one.
    EXPECT_EQ(CursorFor(kAddNodeString, 0, 0), 195);
    EXPECT_EQ(CursorFor(kAddNodeString, 1, 0), 196);
    EXPECT_EQ(CursorFor(kAddNodeString, 2, 0), 180);
    EXPECT_EQ(CursorFor(kRectangle, 1, 0), 195);  // the rectangle follows its own counter
    EXPECT_EQ(CursorFor(kRectangle, 0, 1), 196);
    EXPECT_EQ(CursorFor(kDemArea, 0, 0), 208);
    EXPECT_EQ(CursorFor(kSelect, 0, 0), 180);
    EXPECT_TRUE(IsTwoPointPick(kAddLocalMesh));
    EXPECT_FALSE(IsTwoPointPick(kMeasure));
    EXPECT_TRUE(IsTwoPointPick(kAddNodeString, 0));
    EXPECT_FALSE(IsTwoPointPick(kAddNodeString, 7)) << "the hybrid mesh is picked node by node";
    // The value 7 ends two-point picking for node strings only; structures keep it.
    EXPECT_TRUE(IsTwoPointPick(kAddStructure, 7));

    EXPECT_TRUE(NavigationModeUpdate(32771, kZoomBox, false, true, false).enabled);
    EXPECT_TRUE(NavigationModeUpdate(32771, kZoomBox, false, true, false).checked);
    EXPECT_FALSE(NavigationModeUpdate(32803, kPan, true, false, false).enabled);
    EXPECT_TRUE(NavigationModeUpdate(32803, kRotate, true, false, true).checked);
    // Even in its own mode, Add Text gets no check mark from this function, unlike the zoom and
    // rotate cases above.
    EXPECT_FALSE(NavigationModeUpdate(32842, kAddText, true, false, false).checked);
}

}
