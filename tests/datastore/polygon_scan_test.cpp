/*
 * Compares CPolygonScan, built once for an outline and then asked about many points, with the
 * even-odd rule worked out edge by edge through SegmentCrossesRay. Shapes supplies the outlines,
 * and the main test counts the points where the two answers differ. Points on edges and vertices
 * are included, where the crossing rule for edge ends decides the answer, so the scan has to
 * follow that same rule exactly. Outlines with too few vertices, null arrays and values that are
 * not finite have tests of their own.
 */
#include "datastore/polygon_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "datastore/polygon_tests.h"

namespace {

// The plain even-odd test: the ray crossings over every edge, the closing one included.
bool PlainInside(const std::vector<double>& xs, const std::vector<double>& ys, double x, double y)
{
    const int n = static_cast<int>(xs.size());
    int crossings = 0;
    for (int k = 0; k < n; ++k) {
        const int e = k + 1 < n ? k + 1 : 0;
        crossings += SegmentCrossesRay(x, y, xs[k], ys[k], xs[e], ys[e]);
    }
    return crossings % 2 == 1;
}

struct Shape {
    const char* name;
    std::vector<double> xs, ys;
};

// Polygons that meet the grid of points below in every awkward way: vertices and
// horizontal or vertical edges on the point rows and columns, spikes thinner than a band,
// self-crossing outlines, and far-off coordinates.
std::vector<Shape> Shapes()
{
    std::vector<Shape> shapes;
    // The fixed seed repeats the same shapes from run to run, so a failure can be reproduced. The
    // shapes draw from one generator in turn, so a draw added to one changes those after it.
    std::mt19937 random(43);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Shape star{"1000-vertex star", {}, {}};
    for (int k = 0; k < 1000; ++k) {
        const double a = 2 * M_PI * k / 1000;
        // Even vertices stand at radius 48 and odd ones between 20 and 45, so the outline turns in
        // and out at each step yet stays within 2 to 98.
        const double r = k % 2 ? 20 + 25 * unit(random) : 48;
        star.xs.push_back(50 + r * std::cos(a));
        star.ys.push_back(50 + r * std::sin(a));
    }
    shapes.push_back(star);
    Shape grid{"vertices on the point grid", {}, {}};
    for (int k = 0; k < 300; ++k) {
        // Whole numbers put the vertices exactly on points that the test asks about.
        grid.xs.push_back(std::round(100 * unit(random)));
        grid.ys.push_back(std::round(100 * unit(random)));
    }
    shapes.push_back(grid);
    shapes.push_back({"staircase with edges along rows and columns", {0, 60, 60, 40, 40, 20, 20, 0},
                      {0, 0, 60, 60, 40, 40, 20, 20}});
    shapes.push_back({"needle", {10, 90, 10.0000001}, {50, 50.0000001, 50.0000002}});
    Shape random1000{"1000 random vertices, crossing itself", {}, {}};
    for (int k = 0; k < 1000; ++k) {
        random1000.xs.push_back(100 * unit(random));
        random1000.ys.push_back(100 * unit(random));
    }
    shapes.push_back(random1000);
    Shape shallow{"long shallow zigzag", {}, {}};
    for (int k = 0; k <= 40; ++k) {
        shallow.xs.push_back(k % 2 ? 100 : 0);
        shallow.ys.push_back(10 + 2 * k + 0.3 * unit(random));
    }
    // Two points at x -1 bring the outline back on the left, from y 95, above the last zigzag
    // vertex (at most 90.3), to y 5, below the first (at least 10).
    shallow.xs.push_back(-1);
    shallow.ys.push_back(95);
    shallow.xs.push_back(-1);
    shallow.ys.push_back(5);
    shapes.push_back(shallow);
    Shape far{"far from the origin", {}, {}};
    for (int k = 0; k < 200; ++k) {
        const double a = 2 * M_PI * k / 200;
        // Doubles near 1e6 lie about 1e-10 apart, against about 1e-14 near 100, so a scan that
        // rounded differently from the plain test would be more likely to show it here. Every
        // third vertex is drawn in to half its x distance, which makes the outline jagged.
        far.xs.push_back(1e6 + 50 + 45 * std::cos(a) * (k % 3 ? 1 : 0.5));
        far.ys.push_back(2e6 + 50 + 45 * std::sin(a));
    }
    shapes.push_back(far);
    return shapes;
}

TEST(PolygonScan, GivesThePlainEvenOddAnswerAtEveryPoint)
{
    for (const Shape& shape : Shapes()) {
        const CPolygonScan scan(shape.xs.data(), shape.ys.data(), static_cast<int>(shape.xs.size()));
        std::mt19937 random(7);
        // Recognised by its first x, 1e6 + 50 + 22.5; the other shapes stay at or below 100. The
        // points asked about have to move along with the outline, or they would all miss it.
        const bool far = shape.xs[0] > 1e5;
        int inside = 0, differ = 0;
        // From -2 to 102 the points reach past the outlines on all sides, so points outside the
        // bounding box are covered too.
        for (int j = -2; j <= 102; ++j)
            for (int i = -2; i <= 102; ++i) {
                // Points on the integer grid and between it.
                for (double d : {0.0, 0.5}) {
                    const double x = i + d + (far ? 1e6 : 0), y = j + d + (far ? 2e6 : 0);
                    const bool plain = PlainInside(shape.xs, shape.ys, x, y);
                    inside += plain;
                    // Mismatches are counted and reported once per shape, since 105 * 105 * 2 =
                    // 22050 points are asked in this loop alone.
                    differ += scan.Inside(x, y) != plain;
                }
            }
        // Points on the rows of the vertices and on the vertices themselves.
        std::uniform_real_distribution<double> across(-5.0, 105.0);
        for (std::size_t k = 0; k < shape.xs.size(); ++k) {
            const double offset = far ? 1e6 : 0;
            for (double x : {shape.xs[k], across(random) + offset, across(random) + offset}) {
                // The y is taken from the vertex unchanged, so the ray runs exactly through it and
                // the rule for an edge end on the ray comes into play.
                const bool plain = PlainInside(shape.xs, shape.ys, x, shape.ys[k]);
                differ += scan.Inside(x, shape.ys[k]) != plain;
            }
        }
        EXPECT_EQ(differ, 0) << shape.name;
        // Guards against an empty success: if no point were inside, a scan that answers false
        // everywhere would agree as well. The needle, the one shape with three vertices, is
        // excused.
        EXPECT_TRUE(inside > 0 || shape.xs.size() == 3) << shape.name << ": the needle holds no grid point";
    }
}

TEST(PolygonScan, FewVerticesOrNoneHoldNothing)
{
    const double xs[] = {0, 10, 0};
    const double ys[] = {0, 0, 10};
    EXPECT_TRUE(CPolygonScan(xs, ys, 3).Inside(1, 1));
    // The point lies on the segment between the two vertices, and the next one on the single
    // vertex; neither counts as inside.
    EXPECT_FALSE(CPolygonScan(xs, ys, 2).Inside(1, 0));
    EXPECT_FALSE(CPolygonScan(xs, ys, 1).Inside(0, 0));
    // Null arrays are accepted even with a count of 5 and hold nothing.
    EXPECT_FALSE(CPolygonScan(nullptr, nullptr, 5).Inside(0, 0));
}

TEST(PolygonScan, PointsAndVerticesThatAreNotNumbersAnswerAsThePlainTest)
{
    const double nan = std::nan("");
    const std::vector<double> xs = {0, 10, nan, 0}, ys = {0, 0, 10, 10};
    const CPolygonScan scan(xs.data(), ys.data(), 4);
    // Comparisons with a NaN are false, so the plain test still settles on an answer. Which one it
    // is does not matter here, only that the scan gives the same.
    for (double x : {1.0, nan})
        EXPECT_EQ(scan.Inside(x, 5), PlainInside(xs, ys, x, 5));
    const std::vector<double> sx = {0, 10, 10, 0}, sy = {0, 0, 10, 10};
    const CPolygonScan square(sx.data(), sy.data(), 4);
    EXPECT_EQ(square.Inside(nan, 5), PlainInside(sx, sy, nan, 5));
    EXPECT_EQ(square.Inside(5, std::numeric_limits<double>::infinity()),
              PlainInside(sx, sy, 5, std::numeric_limits<double>::infinity()));
}

}
