/*
 * Checks how a value becomes a colour and how a plot legend labels, sizes, places and paints
 * itself. The colour tests call MapValueToColor directly and need no view, while the legend tests
 * draw into an off-screen picture and read it back. A legend is bound to the device by Initialize,
 * then given its range, size and place, then drawn. Width, position and label marks are read after
 * Draw, because drawing fits the width to the labels and pulls the legend into the view. Pixel
 * rows count upwards from the bottom, so a legend hangs down from its y. Expected places are
 * worked out from fractions of the legend's width and height.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "render/colour_map.h"
#include "render/plot_legend.h"
#include "render_fixture.h"

namespace {

// One row of the colour table: the scheme and its inversion flag, the value with the range it is
// placed in, and the colour expected for it.
struct MapCase {
    int scheme, invert;
    double value, minimum, maximum;
    float r, g, b;
};

TEST(ColorMap, SchemesAndInversion)
{
    // Scheme 1 changes one component per quarter of the range: on 0 to 4, the value 0.5 is halfway
    // through the first quarter, so green is 0.5 between blue (0, 0, 1) and cyan (0, 1, 1). Values
    // outside the range take the colour of the nearer end, as -1 and 5 do here. Scheme 0 inverted
    // falls from 0.7 to 0, which puts its middle at 0.35.
    const MapCase cases[] = {
        {1, 0, 0, 0, 4, 0, 0, 1},     {1, 0, 1, 0, 4, 0, 1, 1},       {1, 0, 2, 0, 4, 0, 1, 0},
        {1, 0, 3, 0, 4, 1, 1, 0},     {1, 0, 4, 0, 4, 1, 0, 0},       {1, 0, 5, 0, 4, 1, 0, 0},
        {1, 0, -1, 0, 4, 0, 0, 1},    {1, 1, 1, 0, 4, 1, 1, 0},       {1, 0, 0.5, 0, 4, 0, 0.5f, 1},
        {0, 0, 5, 0, 10, .55f, .55f, .55f}, {0, 1, 5, 0, 10, .35f, .35f, .35f}, {0, 1, -3, 0, 10, .7f, .7f, .7f},
        {0, 1, 12, 0, 10, 0, 0, 0},   {2, 0, 5, 0, 10, 1, 1, 1},      {2, 1, 5, 0, 10, 1, 1, 1},
        {4, 1, -1, 0, 10, .3f, .3f, 1}, {4, 1, 11, 0, 10, 1, 1, .3f}, {4, 1, 5, 0, 10, .65f, .65f, .65f},
        {7, 1, 0, 0, 10, 1, 1, .9f},  {7, 1, 10, 0, 10, 1, 0, 0},     {3, 0, 7.5, 0, 10, .5f, 1, .5f},
        {5, 0, 10, 0, 10, .9f, 1, 1}, {6, 0, 0, 0, 10, .3f, 1, .3f},
        // A range of one value: up to it the first colour, above it the last.
        {1, 0, 2, 2, 2, 0, 0, 1},     {1, 0, 2.1, 2, 2, 1, 0, 0},
    };
    for (const MapCase& c : cases) {
        // No expected component is negative, so one that the call leaves unset fails the
        // comparison.
        float r = -1, g = -1, b = -1;
        MapValueToColor(c.scheme, c.invert, c.value, c.minimum, c.maximum, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-5) << c.scheme << " " << c.invert << " " << c.value;
        EXPECT_NEAR(g, c.g, 1e-5) << c.scheme << " " << c.invert << " " << c.value;
        EXPECT_NEAR(b, c.b, 1e-5) << c.scheme << " " << c.invert << " " << c.value;
    }
    // A scheme number without a map must leave the caller's colour alone. These three values are
    // exact in a float, so they can be compared for equality.
    float r = 0.25f, g = 0.5f, b = 0.75f;
    MapValueToColor(8, 0, 1, 0, 2, r, g, b);
    EXPECT_EQ(r, 0.25f);
    EXPECT_EQ(g, 0.5f);
    EXPECT_EQ(b, 0.75f);
    EXPECT_STREQ(kColorSchemeNames[1], L"Rainbow Color Map");
    EXPECT_STREQ(kColorSchemeNames[7], L"Customized Color Map-6");
}

TEST(ColorMap, InvertedCustomMap3IsContinuous)
{
    float pr = 0, pg = 0, pb = 0;
    MapValueToColor(4, 1, 0, 0, 10, pr, pg, pb);
    // From an end to the middle each component of this map changes by 0.35, 1.05 in all. Spread
    // evenly over the 100 steps of that half this is 0.0105 a step, so the limit of 0.02 passes a
    // smooth ramp and catches a jump.
    for (double v = 0.05; v <= 10; v += 0.05) {
        float r = 0, g = 0, b = 0;
        MapValueToColor(4, 1, v, 0, 10, r, g, b);
        EXPECT_LT(std::fabs(r - pr) + std::fabs(g - pg) + std::fabs(b - pb), 0.02) << v;
        pr = r, pg = g, pb = b;
    }
}

class LegendTest : public RenderFixture {
protected:
    // The tests below count on this size: 300 is the right edge that legends are pulled back from
    // and the greatest width one may take.
    LegendTest() : RenderFixture(300, 200) {}
    // Measures with the legend's own font size and the same face and weight the labels are
    // expected to have. The result depends on range, precision and level count, so call it after
    // those are set.
    double WidestLabel(const CGLPlotLegend& legend)
    {
        double widest = 0;
        for (int i = 0; i < legend.m_levelCount; ++i) {
            double w = 0, h = 0;
            Device()->MeasureText(CGLFontSpec{L"HELVETICA", legend.m_fontSize, 700}, legend.LevelLabel(i), w, h);
            widest = std::max(widest, w);
        }
        return widest;
    }
};

TEST_F(LegendTest, LabelsFollowRangeOrderAndPrecision)
{
    CGLPlotLegend legend;
    legend.Initialize(Device());
    legend.SetValueRange(0, 9);
    // Ten levels over 0 to 9 lie 1 apart, and by default the maximum comes first, so label i reads
    // 9 - i. With the order reversed below, label 3 reads 3.
    EXPECT_EQ(legend.LevelLabel(0), L"9.000");
    EXPECT_EQ(legend.LevelLabel(9), L"0.000");
    legend.m_reverseOrder = 1;
    legend.SetPrecision(1);
    EXPECT_EQ(legend.LevelLabel(0), L"0.0");
    EXPECT_EQ(legend.LevelLabel(3), L"3.0");

    legend.SetValueRange(0, 1e21);  // beyond 1e20: drawn as 0
    EXPECT_EQ(legend.LevelLabel(0), L"0.0");
    EXPECT_EQ(legend.m_maximum, 1e21);
    // With minimum and maximum equal the step between levels is zero, and the first and last
    // labels both show the one value.
    legend.SetValueRange(2.5, 2.5);
    EXPECT_EQ(legend.LevelLabel(0), L"2.5");
    EXPECT_EQ(legend.LevelLabel(9), L"2.5");

    // A range too small for the precision: as many digits as make every label differ.
    legend.m_reverseOrder = 0;
    legend.SetPrecision(3);
    // Over 0 to 0.0009 ten levels lie 0.0001 apart, so three decimals would repeat labels and four
    // are needed. From 96.5 to 96.50045 the step is 0.00005, which takes five. The last row shows
    // that the extra digits go away again once the range is wide enough for the precision set.
    for (auto [lo, hi, first, last] : {std::tuple{0.0, 0.0009, L"0.0009", L"0.0000"},
                                       std::tuple{96.5, 96.50045, L"96.50045", L"96.50000"},
                                       std::tuple{0.0, 9.0, L"9.000", L"0.000"}}) {
        legend.SetValueRange(lo, hi);
        EXPECT_EQ(legend.LevelLabel(0), first) << hi;
        EXPECT_EQ(legend.LevelLabel(9), last) << hi;
        // A set drops duplicates, so its size equals the level count only if every label differs.
        std::set<std::wstring> labels;
        for (int i = 0; i < legend.m_levelCount; ++i)
            labels.insert(legend.LevelLabel(i));
        EXPECT_EQ(labels.size(), std::size_t(legend.m_levelCount)) << hi;
    }
}

// A vertical legend is as wide as its widest label over 0.55 from its first draw on, and
// stays so however often the view is drawn and whatever width a layout or a page set: the
// same legend draws the same picture.
TEST_F(LegendTest, VerticalWidthFitsTheWidestLabelAtEveryDraw)
{
    CGLPlotLegend legend;
    legend.Initialize(Device());
    legend.SetValueRange(0, 9);
    legend.SetPosition(20, 180);
    const double f = WidestLabel(legend);
    // A measurement of nearly nothing would make the width check below meaningless.
    ASSERT_GT(f, 10);
    std::vector<unsigned char> first;
    // The widths lie below and above the fitted one, and 60 comes back at the end to show that the
    // widths set in between leave no trace.
    for (double set : {60.0, 20.0, 250.0, 60.0}) {
        legend.SetWidth(set);
        for (int draw = 1; draw <= 3; ++draw) {
            m_context.Clear();
            legend.Draw();
            EXPECT_NEAR(legend.m_width, f / 0.55, 1e-9) << "set " << set << ", draw " << draw;
            if (first.empty())
                first = Pixels();
            else
                EXPECT_EQ(Pixels(), first) << "set " << set << ", draw " << draw;
        }
    }
    // Never wider than the view.
    legend.SetValueRange(0, 9e12);
    // The widest label now has 13 digits, a point and 12 decimals. Its width over 0.55 would pass
    // the view's 300 pixels, so the limit decides the width.
    legend.SetPrecision(12);
    legend.Draw();
    EXPECT_DOUBLE_EQ(legend.m_width, 300);
}

TEST_F(LegendTest, DraggedLegendIsPulledBackIntoTheWindow)
{
    CGLPlotLegend legend;
    legend.Initialize(Device());
    legend.SetHorizontal(1);  // keeps its width
    legend.SetWidth(100);
    // Its box reaches a twentieth of its width beyond either side, its labels start 15
    // pixels before their marks.
    legend.SetPosition(250, -30);
    legend.Draw();
    // At width 100 the box ends at x + 105. The last mark stands at x + 95, so its label starts at
    // x + 80 and ends a label's width further on. Whichever reaches further right has to stop at
    // 300.
    EXPECT_DOUBLE_EQ(legend.m_x, 300 - std::max(105.0, 95 - 15 + WidestLabel(legend)));
    EXPECT_EQ(legend.m_y, 0);
    legend.SetPosition(-5, 50);
    legend.Draw();
    // The first mark is at x + 5 and its label starts 15 pixels before it, at x - 10. The smallest
    // x that keeps it in view is therefore 10, more than the 5 the box alone would need.
    EXPECT_EQ(legend.m_x, 10);

    legend.SetPosition(40, 120);
    legend.SetHeight(60);
    // The legend covers x from 40 to 140 and y from 120 down to 60. Both opposite corners count as
    // inside, and a hit also selects the legend.
    EXPECT_EQ(legend.HitTest(40, 120), 1);
    EXPECT_EQ(legend.HitTest(140, 60), 1);
    EXPECT_EQ(legend.m_selected, 1);
    // One pixel left of the legend is a miss, and a miss clears the selection made before.
    EXPECT_EQ(legend.HitTest(39, 100), 0);
    EXPECT_EQ(legend.m_selected, 0);
    // The drag starts from the legend's current position, not from the last point tested.
    legend.BeginDrag();
    EXPECT_EQ(legend.m_dragX, 40);
    EXPECT_EQ(legend.m_dragY, 120);
}

// A legend dragged past a side of the window, or its top, is drawn whole inside it: its
// labels and the title a 3D case draws over it show as much ink, as wide and as high, as in
// the middle of the window.
TEST_F(LegendTest, EverythingALegendDrawsStaysInTheWindow)
{
    struct Case {
        const char* what;
        int horizontal, decimals, modelKind;
        double width;
    };
    const Case cases[] = {
        {"3D title wider than the box", 0, 3, 6, 60},
        {"labels wider than a narrow box", 0, 0, 0, 60},
        {"horizontal labels past the box's ends", 1, 3, 6, 120},
    };
    const int W = m_context.Width(), H = m_context.Height();
    // Extent of what was drawn, in pixels; -1 means that no ink has been found.
    struct Ink {
        int count = 0, left = -1, right = -1, bottom = -1, top = -1;
    };
    // Scans the picture by columns for left and right, then by rows for bottom and top. The first
    // inked line sets the lower bound once, and each later one moves the upper bound on.
    auto ink = [&] {
        const std::vector<unsigned char> pixels = Pixels();
        Ink k;
        for (int x = 0; x < W; ++x)
            if (const int n = orva::test::CountPixels(pixels, W, x, 0, x + 1, H, 1, 1, 1, false, 40); n > 0) {
                // The total is added up in the column pass only, so an inked pixel is not counted
                // again by the row pass.
                k.count += n;
                k.right = x;
                if (k.left < 0)
                    k.left = x;
            }
        for (int y = 0; y < H; ++y)
            if (orva::test::CountPixels(pixels, W, 0, y, W, y + 1, 1, 1, 1, false, 40) > 0) {
                k.top = y;
                if (k.bottom < 0)
                    k.bottom = y;
            }
        return k;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global().m_modelKind = c.modelKind;
        CGLPlotLegend legend;
        legend.Initialize(Device());
        legend.m_title = L"Velocity Magnitude (m/s)";
        legend.SetValueRange(0, 9);
        legend.SetPrecision(c.decimals);
        legend.SetHorizontal(c.horizontal);
        legend.SetWidth(c.width);
        legend.SetHeight(90);
        legend.SetBoxStyle(0);
        for (int k = 0; k < 40; ++k)  // the width settles on the labels'
            legend.Draw();
        // Wipes what the settling draws left, so that only the legend placed at 40, 140 is
        // measured.
        m_context.Clear();
        legend.SetPosition(40, 140);
        legend.Draw();
        const Ink middle = ink();
        // The reference picture must itself keep clear of the left, right and top edges. If it
        // were cut off there, a cut legend elsewhere could match it.
        ASSERT_GT(middle.left, 0);
        ASSERT_LT(middle.right, W - 1);
        ASSERT_LT(middle.top, H - 1);
        // Places past the left side, partly and wholly past the right side, partly and wholly past
        // the top, and past the top right corner.
        const struct {
            double x, y;
        } dragged[] = {{-200, 140}, {W - 10.0, 140}, {W + 50.0, 140}, {40, H - 2.0}, {40, H + 60.0}, {W + 50.0, H + 60.0}};
        for (const auto& to : dragged) {
            SCOPED_TRACE(testing::Message() << "dragged to " << to.x << ", " << to.y);
            m_context.Clear();
            legend.SetPosition(to.x, to.y);
            legend.Draw();
            const Ink seen = ink();
            EXPECT_GE(seen.left, 0);
            EXPECT_NEAR(seen.right - seen.left, middle.right - middle.left, 1);
            EXPECT_LT(seen.top, H - 1);
            EXPECT_NEAR(seen.top - seen.bottom, middle.top - middle.bottom, 1);
            // Text may fall differently on the pixel grid after a move, so the ink may differ by a
            // fiftieth: 2500 inked pixels allow 50.
            EXPECT_NEAR(seen.count, middle.count, middle.count / 50);
        }
    }
}

// A 3D legend near the right side moved in by a wide title stands where it was put again
// once its title is narrower: what was shown before does not move it for good.
TEST_F(LegendTest, ALegendMovedInByAWideTitleGoesBackWhenTheTitleNarrows)
{
    Global().m_modelKind = 6;
    CGLPlotLegend legend;
    legend.Initialize(Device());
    legend.SetValueRange(0, 9);
    legend.SetBoxStyle(0);
    const double x = m_context.Width() - 120.0;
    legend.SetPosition(x, 140);
    legend.m_title = L"C";
    for (int k = 0; k < 40; ++k)  // the width settles on the labels'
        legend.Draw();
    // The narrow title must leave the legend at 180, where it was put. Otherwise its return there
    // at the end would prove nothing.
    ASSERT_EQ(legend.m_x, x);
    legend.m_title = L"Water Temperature (degree)";
    legend.Draw();
    EXPECT_LT(legend.m_x, x - 20) << "a wide title moves the legend in";
    legend.m_title = L"C";
    legend.Draw();
    // SetPosition is not called again, so the legend has to remember the place asked for
    // separately from the m_x that drawing moved.
    EXPECT_EQ(legend.m_x, x);
    EXPECT_EQ(legend.HitTest(x + 1, 139), 1);
}

TEST_F(LegendTest, CellsAndCapsShowTheMapColours)
{
    CGLPlotLegend legend;
    legend.Initialize(Device());
    legend.SetValueRange(0, 9);
    legend.SetPosition(20, 180);
    legend.SetHeight(160);
    legend.SetBoxStyle(0);
    legend.Draw();
    const double W = legend.m_width, H = legend.m_height, x = 20, y = 180;
    // u0 is the line of the level marks and cx a column inside the bar. At a width of 100 they lie
    // 30 and 19 pixels from the legend's left side.
    const double u0 = x + 0.3 * W, cx = u0 - 0.11 * W;
    auto at = [&](double px, double py) { return m_context.Pixel(static_cast<int>(px), static_cast<int>(py)); };
    for (int i = 0; i < 9; ++i) {
        // Halfway between two marks is the middle of a cell. Cell 0 lies under the maximum and
        // shows the colour of 8.5, cell 8 that of 0.5.
        const double v = (legend.m_labelY[i] + legend.m_labelY[i + 1]) / 2;
        float r = 0, g = 0, b = 0;
        legend.GetColor(9 - i - 0.5, 0, 9, r, g, b);
        EXPECT_TRUE(orva::test::Near(at(cx, v), r, g, b, 6)) << i << " " << orva::test::Describe(at(cx, v));
    }
    // The marks end at 0.95 of the height, so 0.975 is the middle of the cap below them. At a
    // height of 160 the last mark is at y = 28 and the sample at 24. The cap above the first mark
    // is sampled the same distance outside.
    EXPECT_TRUE(orva::test::Near(at(cx, y - 0.975 * H), 0, 0, 1, 6)) << orva::test::Describe(at(cx, y - 0.975 * H));
    EXPECT_TRUE(orva::test::Near(at(cx, legend.m_labelY[0] + 0.025 * H), 1, 0, 0, 6));
    // Labels are drawn beside the bar.
    EXPECT_GT(Inked(static_cast<int>(u0 + 8), 0, 300, 200), 30);

    // Inverted, the ends swap.
    m_context.Clear();
    legend.SetInvertColors(1);
    legend.Draw();
    EXPECT_TRUE(orva::test::Near(at(cx, y - 0.975 * H), 1, 0, 0, 6));
}

TEST_F(LegendTest, HorizontalShadingBarRunsFromMaximumToMinimum)
{
    CGLPlotLegend legend;
    legend.Initialize(Device());
    legend.SetHorizontal(1);
    legend.SetColorType(1);
    legend.SetColorMap(0);
    legend.SetValueRange(0, 10);
    legend.SetWidth(200);
    legend.SetHeight(60);
    legend.SetPosition(40, 150);
    legend.SetBoxStyle(0);
    legend.Draw();
    // A fifth of the height above the marks, 12 pixels here, lies within the bar.
    const double vmid = legend.m_labelY[0] + 0.2 * 60;
    // Left end shows the maximum (light grey), right end the minimum (dark grey).
    const auto left = m_context.Pixel(static_cast<int>(legend.m_labelX[0] + 3), static_cast<int>(vmid));
    const auto right = m_context.Pixel(static_cast<int>(legend.m_labelX[9] - 3), static_cast<int>(vmid));
    EXPECT_GT(left.r, 200);
    EXPECT_LT(right.r, 80);
    EXPECT_EQ(legend.m_width, 200);
}

// Labels spaced closer than their text is high (or, side by side, wide) are drawn every k-th,
// the first and the last always, k the smallest step that keeps the drawn labels' boxes
// apart; the labels drawn stand where they stood and the cells keep their colours.
class CrowdedLegendTest : public RenderFixture {
protected:
    // Taller and wider than the other view, since the largest cases are 280 pixels high and 300
    // wide and their labels need room beyond that.
    CrowdedLegendTest() : RenderFixture(420, 300) {}
};

TEST_F(CrowdedLegendTest, OnlyLabelsThatKeepClearOfOneAnotherAreDrawn)
{
    struct Case {
        const char* what;
        int horizontal, levels, fontSize;
        double size;  // height of a vertical legend, width of a horizontal one
        // Whether some labels have to be left out, that is, whether the step found below is more
        // than 1.
        bool crowded;
    };
    const Case cases[] = {
        {"a new DEM project's 15 levels in 200 pixels", 0, 15, 16, 200, true},
        {"10 levels in 150 pixels", 0, 10, 16, 150, true},
        {"12 levels: the last is nearer the one before than k", 0, 12, 16, 150, true},
        {"5 levels with room for each", 0, 5, 16, 200, false},
        {"15 small labels in 280 pixels", 0, 15, 8, 280, false},
        {"15 levels side by side in 300 pixels", 1, 15, 16, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGLPlotLegend legend;
        legend.Initialize(Device());
        legend.SetLevelCount(c.levels);
        legend.SetValueRange(97, 103);
        legend.SetBoxStyle(0);
        legend.m_fontSize = c.fontSize;
        legend.SetHorizontal(c.horizontal);
        if (c.horizontal) {
            legend.SetWidth(c.size);
            legend.SetHeight(60);
            legend.SetPosition(40, 150);
        } else {
            legend.SetHeight(c.size);
            legend.SetPosition(20, 290);
        }
        m_context.Clear();
        legend.Draw();

        // Each label's box as drawn: from its raster position, as wide as its text and as
        // high as the font's cell, from the descent below the baseline.
        const CGLFontSpec font{L"HELVETICA", c.fontSize, 700};
        int ascent = 0, descent = 0;
        ASSERT_TRUE(Device()->FontMetrics(font, ascent, descent));
        struct Box {
            double x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (int i = 0; i < c.levels; ++i) {
            double w = 0, h = 0;
            Device()->MeasureText(font, legend.LevelLabel(i), w, h);
            // A label beside a vertical bar starts 8 pixels right of its mark with its baseline 5
            // below. Under a horizontal bar it starts 15 pixels left of the mark, and the baseline
            // is 0.3 of the height lower.
            const double x = legend.m_labelX[i] + (c.horizontal ? -15 : 8);
            const double y = legend.m_labelY[i] + (c.horizontal ? -0.3 * legend.m_height : -5);
            boxes.push_back({x, y - descent, x + w, y - descent + h});
        }
        // The last level is added even when the step misses it: 12 levels with a step of 4 give 0,
        // 4, 8 and 11, so the last gap is shorter than the others.
        auto drawnAt = [&](int step) {
            std::vector<int> drawn;
            for (int i = 0; i < c.levels; ++i)
                if (i % step == 0 || i == c.levels - 1)
                    drawn.push_back(i);
            return drawn;
        };
        // Two boxes collide only if they overlap both across and up. The comparisons are strict,
        // so boxes that just touch are clear.
        auto clear = [&](const std::vector<int>& drawn) {
            for (int a : drawn)
                for (int b : drawn)
                    if (a < b && boxes[a].x0 < boxes[b].x1 && boxes[b].x0 < boxes[a].x1 && boxes[a].y0 < boxes[b].y1 &&
                        boxes[b].y0 < boxes[a].y1)
                        return false;
            return true;
        };
        // Tries steps upwards, so the first that fits is the smallest. At levels - 1 only the
        // first and last labels are left, and the search ends there without testing them.
        int step = 1;
        while (step < c.levels - 1 && !clear(drawnAt(step)))
            ++step;
        EXPECT_EQ(step > 1, c.crowded) << "step " << step;
        const std::vector<int> drawn = drawnAt(step);

        // The screen: ink in every drawn label's box, none elsewhere beside the bar.
        const int W = m_context.Width(), H = m_context.Height();
        const std::vector<unsigned char> pixels = Pixels();
        // Rounds the box outwards so that partly covered pixels count, and keeps it within the
        // picture.
        auto inked = [&](double x0, double y0, double x1, double y1) {
            return orva::test::CountPixels(pixels, W, std::max(0, int(std::floor(x0))), std::max(0, int(std::floor(y0))),
                                           std::min(W, int(std::ceil(x1))), std::min(H, int(std::ceil(y1))), 1, 1, 1, false,
                                           40);
        };
        int inBoxes = 0;
        for (int i : drawn) {
            const Box& b = boxes[i];
            const int n = inked(b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1);
            EXPECT_GT(n, 5) << "label " << i;
            inBoxes += n;
        }
        const double labelsFrom = c.horizontal ? 0 : legend.m_labelX[0] + 4;
        const double labelsBelow = c.horizontal ? legend.m_labelY[0] - 1 : H;
        // A label that should have been left out adds ink to the whole area but to none of the
        // boxes, so the two totals would differ.
        EXPECT_EQ(inked(labelsFrom, 0, W, labelsBelow), inBoxes) << "ink outside the drawn labels' boxes";

        // Positions and cells as ever.
        for (int i = 0; i < c.levels; ++i)
            if (c.horizontal)
                EXPECT_NEAR(legend.m_labelX[i], 40 + 0.05 * c.size + i * 0.9 * c.size / (c.levels - 1), 1e-9);
            else
                EXPECT_NEAR(legend.m_labelY[i], 290 - 0.1 * c.size - i * 0.85 * c.size / (c.levels - 1), 1e-9);
        if (!c.horizontal) {
            const double cx = legend.m_labelX[0] - 0.11 * legend.m_width;
            for (int i = 0; i + 1 < c.levels; ++i) {
                const double v = (legend.m_labelY[i] + legend.m_labelY[i + 1]) / 2;
                // Levels are 6 / (levels - 1) apart. With 5 levels that is 1.5, so cell 0 is
                // checked at 102.25 and cell 3 at 97.75. Every cell is checked, including those
                // whose labels are left out.
                const double d = 6.0 / (c.levels - 1);
                float r = 0, g = 0, b = 0;
                legend.GetColor(103 - i * d - d / 2, 97, 103, r, g, b);
                const auto at = m_context.Pixel(int(cx), int(v));
                EXPECT_TRUE(orva::test::Near(at, r, g, b, 6)) << "cell " << i << " " << orva::test::Describe(at);
            }
        }
    }
}

TEST_F(LegendTest, InvisibleLegendDrawsNothing)
{
    CGLPlotLegend legend;
    legend.Initialize(Device());
    legend.SetPosition(20, 180);
    legend.SetVisible(0);
    legend.Draw();
    EXPECT_EQ(Inked(0, 0, 300, 200), 0);
    // The width is fitted to the labels only when the legend is really drawn, so a hidden one
    // keeps the 60 it started with.
    EXPECT_EQ(legend.m_width, 60);
}

}
