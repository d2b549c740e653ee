/*
 * Checks the highlight point set, its point files, the marker colours and the arrow drawn at a
 * node. A set keeps its points in order behind a head: a point that is added or found goes there,
 * and saving writes from the head on. The tests of lists, files, colours and arrow shape compare
 * plain values and need no OpenGL context. The last test draws with the pixel projection, so that
 * positions given to the glyphs are pixels that can be read back.
 */
#include <cmath>

#include "platform/number_format.h"
#include "render/gl_text.h"
#include "render/highlight_points.h"
#include "render/plot_glyphs.h"
#include "render_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(HighlightPoints, GridPointsAreAddedOnceAndMovedToTheHead)
{
    CGLHighPointSet set;
    set.AddPoint(1, 1, 1, 1);
    set.AddPoint(2, 1, 1, 2);
    set.AddPoint(3, 1, 1, 3);
    EXPECT_EQ(set.m_count, 3);
    // The point already exists, so it is moved from the back to the head and the count stays 3.
    set.AddPoint(1, 1, 1, 1);
    EXPECT_EQ(set.m_count, 3);
    EXPECT_EQ(set.Head()->m_i, 1);
    EXPECT_EQ(set.MovePointToFront(1, 1, 2, 1), 0);  // K differs
    // Finding a point is not a pure lookup: it changes the order, as the next check shows.
    CGLHighlightPoint* found = set.FindPoint(2, 1, 1, 2);
    EXPECT_EQ(found, set.Head());
    EXPECT_EQ(set.RemovePoint(3, 1, 1, 3), 1);
    EXPECT_EQ(set.RemovePoint(3, 1, 1, 3), 0);
    EXPECT_EQ(set.m_count, 2);
    EXPECT_EQ(static_cast<int>(set.Points().size()), set.m_count);
    set.RemoveAll();
    EXPECT_EQ(set.m_count, 0);
    EXPECT_EQ(set.Head(), nullptr);
}

TEST(HighlightPoints, NamedPointsReuseTheHead)
{
    CGLHighPointSet set;
    set.AddNamedPoint(L"Poly_0", 0);
    set.AddNamedPoint(L"Poly_1", 1);
    EXPECT_EQ(set.m_count, 2);
    set.AddNamedPoint(L"Poly_1", 5);  // same name as the head: re-used, index updated
    EXPECT_EQ(set.m_count, 2);
    EXPECT_EQ(set.Head()->m_index, 5);
    set.AddNamedPoint(L"Dis_1", 5);  // same index as the head
    EXPECT_EQ(set.m_count, 2);
    EXPECT_EQ(set.Head()->GetText(), L"Dis_1");
    // A lookup needs both name and index to match, unlike AddNamedPoint, which reuses the head
    // when either one matches.
    EXPECT_EQ(set.FindNamedPoint(L"Poly_0", 1), nullptr);
    CGLHighlightPoint* p = set.FindNamedPoint(L"Poly_0", 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(set.Head(), p);
    // Names are compared with their case, so "poly_0" does not match "Poly_0".
    EXPECT_EQ(set.MoveNamedPointToFront(L"poly_0", 0), 0);
}

TEST(HighlightPoints, PointFileRoundTripAndBadInput)
{
    orva::test::TempFolder folder;
    CGLHighPointSet set;
    const std::wstring empty = orva::Widen(folder / "empty.mon");
    ASSERT_TRUE(set.Save(empty));
    EXPECT_EQ(folder.ReadFile("empty.mon"), "0\r\n");
    set.Load(empty, 10);
    EXPECT_EQ(set.m_count, 0);

    set.AddPoint(3, 4, 1, 33);
    set.AddPoint(5, 6, 1, 55);
    const std::wstring two = orva::Widen(folder / "two.mon");
    ASSERT_TRUE(set.Save(two));
    EXPECT_EQ(folder.ReadFile("two.mon"), "2\r\n5\t6\r\n3\t4\r\n");

    CGLHighPointSet loaded;
    // Line feeds alone and spaces are read as well as the CR LF and tabs that Save writes. K
    // becomes 1, and the node number follows from the 10 nodes in a row: (4 - 1) * 10 + 3 = 33.
    loaded.Load(orva::Widen(folder.WriteFile("one.mon", "1\n3 4\n")), 10);
    ASSERT_EQ(loaded.m_count, 1);
    EXPECT_EQ(loaded.Head()->m_i, 3);
    EXPECT_EQ(loaded.Head()->m_j, 4);
    EXPECT_EQ(loaded.Head()->m_k, 1);
    EXPECT_EQ(loaded.Head()->m_nodeId, 33);

    // Counts beyond the pairs, pairs outside the mesh and unreadable values.
    CGLHighPointSet bad;
    // In a mesh of 10 x 6 nodes only "1 1" is kept: 11 and 0 are outside I, 7 is outside J. The
    // valid "4 4" after the unreadable "2 x" is not loaded either.
    bad.Load(orva::Widen(folder.WriteFile("bad.mon", "2000000000\r\n1\t1\r\n11\t1\r\n0\t2\r\n2\t7\r\n2 x\r\n4 4\r\n")), 10, 6);
    ASSERT_EQ(bad.m_count, 1);
    EXPECT_EQ(bad.Head()->m_nodeId, 1);
    // A file that cannot be opened leaves the set with the point it had.
    bad.Load(orva::Widen(folder / "missing.mon"), 10);
    EXPECT_EQ(bad.m_count, 1);

    // With J unbounded, a pair whose node number would pass the largest int is skipped.
    CGLHighPointSet far;
    // 4 + 299999999 * 10 = 2999999994 is past the largest int, 2147483647, and so is the second
    // pair's number; 7 + 199999999 * 10 = 1999999997 still fits.
    far.Load(orva::Widen(folder.WriteFile("far.mon", "3\n4 300000000\n5 2147483647\n7 200000000\n")), 10, 0);
    ASSERT_EQ(far.m_count, 1);
    EXPECT_EQ(far.Head()->m_j, 200000000);
    EXPECT_EQ(far.Head()->m_nodeId, 1999999997);

    // A failed write is reported and leaves the old file alone.
    EXPECT_FALSE(set.Save(orva::Widen(folder / "no-such-folder/x.mon")));
}

TEST(MarkerColors, RainbowAndGreyBands)
{
    // The range is 0..4 for every case. Scheme 1 runs blue, cyan, green, yellow, red with linear
    // blends, so 0.5 is half way from blue to cyan. Scheme 0 is grey, 0.9 * 2 / 4 = 0.45 at value
    // 2. Values outside the range take the colour of the nearer end, and invert swaps the ends: -1
    // inverted gives the grey of 4.
    struct Case {
        int scheme, invert;
        double value;
        float r, g, b;
    } cases[] = {
        {1, 0, 0, 0, 0, 1}, {1, 0, 1, 0, 1, 1}, {1, 0, 2, 0, 1, 0}, {1, 0, 3, 1, 1, 0}, {1, 0, 4, 1, 0, 0},
        {1, 0, 5, 1, 0, 0}, {1, 0, 0.5, 0, 0.5f, 1}, {1, 1, 0, 1, 0, 0}, {1, 1, 4, 0, 0, 1},
        {0, 0, 4, .9f, .9f, .9f}, {0, 1, -1, .9f, .9f, .9f}, {0, 0, 2, .45f, .45f, .45f},
    };
    for (const Case& c : cases) {
        // No channel can be -1, so one that MarkerColor left unset would fail the checks.
        float r = -1, g = -1, b = -1;
        MarkerColor(c.scheme, c.invert, c.value, 0, 4, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-6) << c.scheme << c.invert << " " << c.value;
        EXPECT_NEAR(g, c.g, 1e-6) << c.scheme << c.invert << " " << c.value;
        EXPECT_NEAR(b, c.b, 1e-6) << c.scheme << c.invert << " " << c.value;
    }
    // A scheme other than the two above leaves the colour passed in as it was.
    float r = 0.5f, g = 0.5f, b = 0.5f;
    MarkerColor(3, 0, 1, 0, 4, r, g, b);
    EXPECT_EQ(r, 0.5f);
}

TEST(NodeArrow, ShapeOfHorizontalAndZeroArrows)
{
    CGLPlotVectorAtNode arrow;
    EXPECT_FALSE(arrow.Shape(0, 0, 0, 0, 0, 0, 1, 1, 1).drawn);

    // Length mode 1 with equal references: tip at B + scale x (u, v, w).
    const CGLArrowShape s = arrow.Shape(1, 2, 3, 4, 0, 0, 2.0, 7, 7);
    ASSERT_TRUE(s.drawn);
    EXPECT_DOUBLE_EQ(s.tip[0], 3);
    EXPECT_DOUBLE_EQ(s.tip[1], 2);
    EXPECT_DOUBLE_EQ(s.neck[0], 3 - 0.2 * 2);
    // The head is 0.2 of the arrow's length of 2, that is 0.4 long, with a half width of 0.4 *
    // tan(20 degrees), about 0.146. The corners v1 and v2 spread in z by half of that, h3 and h4
    // in y by all of it.
    const double hw = 0.2 * 2 * std::tan(20 * 3.1415926 / 180);
    EXPECT_NEAR(s.v1[0], s.neck[0], 1e-12);
    EXPECT_NEAR(s.v1[2], 3 + hw / 2.0, 1e-12);
    EXPECT_NEAR(s.v2[2], 3 - hw / 2.0, 1e-12);
    EXPECT_NEAR(s.h3[1], 2 - hw, 1e-12);
    EXPECT_NEAR(s.h4[1], 2 + hw, 1e-12);
    EXPECT_NEAR(s.h3[0], s.neck[0], 1e-12);

    // In mode 0 neither the speed of 10 nor the 99 counts: the tip is at 0.5 * 3 = 1.5.
    arrow.m_lengthMode = 0;
    const CGLArrowShape m = arrow.Shape(0, 0, 0, 0, 10, 0, 1, 3, 99);
    EXPECT_NEAR(m.tip[1], 0.5 * 3, 1e-12);
    // Straight up: still a head, never a division by zero.
    const CGLArrowShape up = arrow.Shape(0, 0, 0, 0, 0, 1, 1, 1, 1);
    EXPECT_TRUE(up.drawn);
    EXPECT_TRUE(std::isfinite(up.v1[0]) && std::isfinite(up.v2[2]));
}

class GlyphDrawTest : public RenderFixture {};

TEST_F(GlyphDrawTest, ArrowAndMarkersDrawTheirColours)
{
    SetPixelProjection();
    CGLPlotVectorAtNode arrow;
    // The low byte of a colour is red.
    arrow.SetColor(0x0000FF);
    arrow.Draw(20, 75.5, 0, 1, 0, 0, 0, 1, 1, 160, 1);  // 80 pixels to the right
    const auto shaft = m_context.Pixel(60, 75);
    EXPECT_GT(shaft.r, 200) << orva::test::Describe(shaft);
    EXPECT_LT(shaft.g, 150) << orva::test::Describe(shaft);
    EXPECT_EQ(Inked(0, 0, 18, 150) + Inked(103, 0, 200, 150), 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    m_context.Clear();
    arrow.Draw(20, 75, 0, 0, 0, 0, 0, 1, 1, 160, 1);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
    // The blend state has to be off on the early way out too, when a zero vector draws nothing.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    CGLPlotPoints markers;
    markers.m_colorByValue = 1;
    // Square points, so that the pixel read below has the marker's plain colour and no blended
    // edge.
    glDisable(GL_POINT_SMOOTH);
    markers.DrawPoint(100, 100, 0, 4, 0, 4);
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(100, 100), 1, 0, 0, 10));

    CGLHighPointSet set;
    set.AddPoint(1, 1, 1, 1);
    set.Head()->SetPosition(150, 30, 0);
    set.m_visible = 0;
    set.DrawPoints();
    EXPECT_EQ(Inked(140, 20, 160, 40), 0);
    set.DrawPolyline();  // drawn whatever the visibility
    EXPECT_GT(Inked(140, 20, 160, 40), 0);
}

}
