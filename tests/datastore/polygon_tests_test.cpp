#include "datastore/polygon_tests.h"

#include <gtest/gtest.h>

namespace {

const double kSquareX[] = {0, 1, 1, 0};
const double kSquareY[] = {0, 0, 1, 1};

TEST(PointInPolygon, UnitSquareEdgesFollowTheHalfOpenRule)
{
    struct Case {
        double x, y;
        int expected;
    };
    const Case cases[] = {
        {0.5, 0.5, 1},
        {0.0, 0.5, 1},   // left edge
        {0.5, 0.0, 1},   // bottom edge
        {0.0, 0.0, 1},   // lower-left corner
        {1.0, 0.5, 0},   // right edge
        {0.5, 1.0, 0},   // top edge
        {1.5, 0.5, 0},
        {-0.1, 0.5, 0},
        {0.5, -0.1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(4, c.x, c.y, kSquareX, kSquareY), c.expected) << c.x << ", " << c.y;
}

TEST(PointInPolygon, ConcavePolygon)
{
    // A "U": the notch between x 1 and 2 above y 1 is outside.
    const double xs[] = {0, 3, 3, 2, 2, 1, 1, 0};
    const double ys[] = {0, 0, 3, 3, 1, 1, 3, 3};
    EXPECT_EQ(PointInPolygon(8, 0.5, 2.0, xs, ys), 1);
    EXPECT_EQ(PointInPolygon(8, 2.5, 2.0, xs, ys), 1);
    EXPECT_EQ(PointInPolygon(8, 1.5, 2.0, xs, ys), 0);
    EXPECT_EQ(PointInPolygon(8, 1.5, 0.5, xs, ys), 1);
}

TEST(PointInPolygon, FewerThanThreeVerticesContainNothing)
{
    const double xs[] = {0, 1};
    const double ys[] = {0, 1};
    EXPECT_EQ(PointInPolygon(2, 0.5, 0.5, xs, ys), 0);
    EXPECT_EQ(PointInPolygon(1, 0.0, 0.0, xs, ys), 0);
    EXPECT_EQ(PointInPolygon(0, 0.0, 0.0, nullptr, nullptr), 0);
    EXPECT_EQ(PointInPolygon(-4, 0.5, 0.5, kSquareX, kSquareY), 0);
}

TEST(SegmentCrossesRay, PlainCrossings)
{
    struct Case {
        double px, py, x1, y1, x2, y2;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 1, -1, 1, 1, 1},     // vertical segment to the right
        {0, 0, -1, -1, -1, 1, 0},   // to the left
        {0, 0, 1, -1, 3, 1, 1},     // slanted, crossing at x 2
        {0, 0, 1, 1, 3, 3, 0},      // above the ray
        {0, 0, 1, -3, 3, -1, 0},    // below the ray
        {2.5, 0, 1, -1, 3, 1, 0},   // crossing at x 2 lies behind the start
        {2, 0, 1, -1, 3, 1, 1},     // the start lies on the segment
        {0, 0, 1, 0, 3, 0, 0},      // horizontal, on the ray but ahead of the start
        {2, 0, 1, 0, 3, 0, 1},      // horizontal, the start lies on it
        {0, 1, 1, 0, 3, 0, 0},      // horizontal below the ray
        {0, 0, 1, 1, 1, 1, 0},      // a segment of length 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentCrossesRay(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.expected)
            << c.px << "," << c.py << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

TEST(SegmentCrossesRay, AnEndOnTheRayCountsOnlyWhenTheOtherEndIsBelow)
{
    EXPECT_EQ(SegmentCrossesRay(0, 1, 2, 1, 3, 0), 1);  // first end on the ray, second below
    EXPECT_EQ(SegmentCrossesRay(0, 1, 2, 1, 3, 2), 0);  // second above
    EXPECT_EQ(SegmentCrossesRay(0, 1, 3, 0, 2, 1), 1);  // second end on the ray, first below
    EXPECT_EQ(SegmentCrossesRay(0, 1, 3, 2, 2, 1), 0);
}

int CountCrossings(double px, double py, const double* xs, const double* ys, int n)
{
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        count += SegmentCrossesRay(px, py, xs[k], ys[k], xs[next], ys[next]);
    }
    return count;
}

TEST(SegmentCrossesRay, RayThroughAVertexOfAClosedOutline)
{
    // A diamond: the ray at y 0 runs through the vertices (2, 0) and (-2, 0); at (2, 0)
    // the outline continues below on one side only, so it counts once.
    const double xs[] = {0, 2, 0, -2};
    const double ys[] = {-2, 0, 2, 0};
    EXPECT_EQ(CountCrossings(0, 0, xs, ys, 4), 1);      // inside
    EXPECT_EQ(CountCrossings(-3, 0, xs, ys, 4), 2);     // outside, through both side vertices
    EXPECT_EQ(CountCrossings(3, 0, xs, ys, 4), 0);
    // A ray touching only the top vertex (the outline lies below on both sides) is even.
    EXPECT_EQ(CountCrossings(-1, 2, xs, ys, 4) % 2, 0);
    // The bottom vertex (outline above on both sides) is not counted at all.
    EXPECT_EQ(CountCrossings(-1, -2, xs, ys, 4), 0);
}

}
