#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/plane_geometry.h"

using namespace plane_geometry;

namespace {

double PolygonArea(const CutPolygon& p)
{
    double a = 0;
    for (int k = 0; k < p.count; ++k) {
        const CutVertex& u = p.v[k];
        const CutVertex& w = p.v[(k + 1) % p.count];
        a += u.a[0] * w.a[1] - w.a[0] * u.a[1];
    }
    return std::fabs(a) / 2;
}

CutVertex V(double x, double y, double key, double attr = 0)
{
    CutVertex v;
    v.a[0] = x;
    v.a[1] = y;
    v.a[2] = attr;
    v.key = key;
    return v;
}

}  // namespace

TEST(ContourBands, PositionsAndBandsAtTheBoundaries)
{
    // 15 levels over 0..14: 14 bands of one unit each.
    struct Case {
        double value;
        int band;
    } cases[] = {
        {-5, 0}, {0, 0}, {1e-12, 0}, {1e-7, 1}, {0.5, 1}, {1.0, 1}, {1.0000001, 2}, {13.5, 14}, {14, 14}, {14.0000001, 15}, {1e30, 15}, {-1e30, 0},
    };
    for (const Case& c : cases) {
        const std::int64_t q = BandPosition(c.value, 0, 14, 14);
        EXPECT_EQ(BandOf(q, 14), c.band) << c.value;
    }
    // Far outside the range the position stays within two bands of the ends, never wraps.
    EXPECT_EQ(BandPosition(1e300, 0, 1, 14), 16 * kBandUnit);
    EXPECT_EQ(BandPosition(-1e300, 0, 1, 14), -16 * kBandUnit);
    EXPECT_EQ(BandPosition(std::numeric_limits<double>::quiet_NaN(), 0, 1, 14), 0);
    // A zero range or no band gives position 0, never a division by zero.
    EXPECT_EQ(BandPosition(5, 3, 0, 14), 0);
    EXPECT_EQ(BandPosition(5, 3, 1, 0), 0);
    // Halves round away from zero.
    EXPECT_EQ(BandPosition(0.5e-8, 0, 1, 1), 1);
    EXPECT_EQ(BandPosition(-0.5e-8, 0, 1, 1), -1);
}

TEST(ContourBands, TriangleCutIntoStripsCoversItOnce)
{
    // Value = x over a right triangle from x = 0 to 4, 4 bands of width 1 over 0..4.
    CutVertex c[3] = {V(0, 0, 0), V(4, 0, 0), V(0, 4, 0)};
    const double values[3] = {0, 4, 0};
    std::int64_t q[3];
    for (int k = 0; k < 3; ++k)
        q[k] = BandPosition(values[k], 0, 4, 4);
    std::vector<int> bands;
    double total = 0;
    CutIntoBands(c, q, 4, [&](int band, const CutPolygon& p) {
        bands.push_back(band);
        total += PolygonArea(p);
        // Every vertex of a strip lies within its band's x range.
        for (int k = 0; k < p.count; ++k) {
            EXPECT_GE(p.v[k].a[0], band - 1 - 1e-9);
            EXPECT_LE(p.v[k].a[0], band + 1e-9);
        }
    });
    EXPECT_EQ(bands, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_NEAR(total, 8.0, 1e-9);

    // Inside one band the triangle comes back whole.
    const std::int64_t inside[3] = {BandPosition(1.2, 0, 4, 4), BandPosition(1.5, 0, 4, 4), BandPosition(1.9, 0, 4, 4)};
    int calls = 0;
    CutIntoBands(c, inside, 4, [&](int band, const CutPolygon& p) {
        ++calls;
        EXPECT_EQ(band, 2);
        EXPECT_EQ(p.count, 3);
    });
    EXPECT_EQ(calls, 1);

    // A triangle with its middle corner inside a strip gives a pentagon there.
    CutVertex m[3] = {V(0, 0, 0), V(2, 4, 0), V(4, 0, 0)};
    const double mv[3] = {0.5, 1.5, 2.5};
    std::int64_t mq[3];
    for (int k = 0; k < 3; ++k)
        mq[k] = BandPosition(mv[k], 0, 4, 4);
    std::vector<int> counts;
    CutIntoBands(m, mq, 4, [&](int, const CutPolygon& p) { counts.push_back(p.count); });
    EXPECT_EQ(counts, (std::vector<int>{3, 5, 3}));
}

TEST(WetDry, OneDryCornerLeavesAWetQuadrilateral)
{
    // Depths 1, 1, 0 against a threshold of 0.5: the cut runs halfway along both edges to
    // the dry corner.
    CutPolygon t;
    t.count = 3;
    t.v[0] = V(0, 0, 1, 10);
    t.v[1] = V(2, 0, 1, 20);
    t.v[2] = V(0, 2, 0, 30);
    CutPolygon wet, dry;
    ClipAtThreshold(t, 0.5, true, wet);
    ClipAtThreshold(t, 0.5, false, dry);
    EXPECT_EQ(wet.count, 4);
    EXPECT_EQ(dry.count, 3);
    EXPECT_NEAR(PolygonArea(wet), 2 - 0.5, 1e-12);
    EXPECT_NEAR(PolygonArea(dry), 0.5, 1e-12);
    // Attributes are interpolated with the same fraction: the cut on the edge 0-2 carries 20.
    bool found = false;
    for (int k = 0; k < wet.count; ++k)
        if (std::fabs(wet.v[k].a[0]) < 1e-12 && std::fabs(wet.v[k].a[1] - 1) < 1e-12) {
            EXPECT_NEAR(wet.v[k].a[2], 20, 1e-12);
            found = true;
        }
    EXPECT_TRUE(found);
    CutVertex p, q;
    ASSERT_TRUE(ThresholdLine(t.v, 0.5, p, q));
    EXPECT_NEAR(std::hypot(p.a[0] - q.a[0], p.a[1] - q.a[1]), 1.0, 1e-12);  // (1, 1) to (0, 1)

    // All wet: whole; all dry: nothing wet. A depth equal to the threshold is both.
    t.v[2].key = 0.5;
    ClipAtThreshold(t, 0.5, true, wet);
    EXPECT_EQ(wet.count, 3);
    ClipAtThreshold(t, 0.5, false, dry);
    EXPECT_EQ(dry.count, 0);  // only the single corner lies on the dry side
    for (auto& v : t.v)
        v.key = 0;
    ClipAtThreshold(t, 0.5, true, wet);
    EXPECT_EQ(wet.count, 0);
}

TEST(ContourLines, CrossingsAndLevelsOnCorners)
{
    const double c[3][4] = {{0, 0, 5, 0}, {2, 0, 5, 2}, {0, 2, 5, 2}};
    double p[3], q[3];
    ASSERT_TRUE(LevelCrossing(c, 1.0, p, q));
    EXPECT_NEAR(p[0] + q[0], 1.0, 1e-12);  // (1, 0) and (0, 1)
    EXPECT_NEAR(p[1] + q[1], 1.0, 1e-12);
    EXPECT_NEAR(p[2], 5, 1e-12);
    // A level equal to corner values draws nothing on the edges that end there.
    EXPECT_FALSE(LevelCrossing(c, 2.0, p, q));
    EXPECT_FALSE(LevelCrossing(c, 0.0, p, q));
    EXPECT_FALSE(LevelCrossing(c, 3.0, p, q));
}

TEST(PlaneMath, NormalAndPlaneValue)
{
    const double a[3] = {0, 0, 1}, b[3] = {1, 0, 3}, c[3] = {0, 1, 5};
    double n[3];
    TriangleNormal(a, b, c, n);
    EXPECT_DOUBLE_EQ(n[0], -2);
    EXPECT_DOUBLE_EQ(n[1], -4);
    EXPECT_DOUBLE_EQ(n[2], 1);
    EXPECT_NEAR(PlaneValueAt(0.5, 0.5, a, b, c), 1 + 1 + 2, 1e-12);
    EXPECT_NEAR(PlaneValueAt(2, 3, a, b, c), 1 + 4 + 12, 1e-12);
    // Collinear points give the mean instead of a division by zero.
    const double d[3] = {2, 0, 7};
    const double e[3] = {1, 0, 3};
    EXPECT_NEAR(PlaneValueAt(5, 5, a, e, d), (1 + 3 + 7) / 3.0, 1e-12);
}
