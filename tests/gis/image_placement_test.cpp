// Where the background picture goes: the two-point transform, the extent a world file
// gives, the drape grid's counts, the corner choices and the scaling steps.
#include <gtest/gtest.h>

#include <cmath>

#include "gis/image_placement.h"

namespace {

// A known transform and two picked image points. The array groups by coordinate, so point p is at
// image[p], image[2 + p]; the world array uses the same layout.
struct TwoPointCase {
    const char* name;
    double scale, degrees, originX, originY;
    std::array<double, 4> image;  // x1, x2, y1, y2
};

// Each case runs a known transform forwards to get the world points, solves from the two pairs
// alone, then checks both the mapped points and the four recovered terms.
TEST(TwoPointTransform, MapsBothPickedPointsOntoTheirWorldPoints)
{
    // The last case keeps its points only 0.001 by 0.002 apart, a squared distance of 5e-6, which
    // is still well above the limit where the solver gives up.
    const TwoPointCase cases[] = {
        {"identity", 1, 0, 0, 0, {10, 700, 20, 500}},
        {"scaled", 2.5, 0, 1000, 5000, {0, 800, 600, 0}},
        {"quarter turn", 1, 90, -50, 25, {100, 100, 0, 300}},
        {"rotated and shrunk", 0.125, 33.3, 512345.6, 4401234.5, {12.5, 1987.25, 1500.75, 3.5}},
        {"half turn", 3, 180, 10, -10, {0, 1, 0, 0}},
        {"mirror of a small step", 40, -135, 7, 8, {400.001, 400.0, 300.0, 300.002}},
    };
    for (const TwoPointCase& c : cases) {
        const double rad = c.degrees * M_PI / 180;
        // The terms are the origin's x and y, then scale times cosine and scale times sine. The
        // quarter turn gives -50, 25, about 0 and 1.
        const gis::ImageTransform truth = {c.originX, c.originY, c.scale * std::cos(rad), c.scale * std::sin(rad)};
        std::array<double, 4> world{};
        gis::ApplyImageTransform(truth, c.image[0], c.image[2], world[0], world[2]);
        gis::ApplyImageTransform(truth, c.image[1], c.image[3], world[1], world[3]);
        gis::ImageTransform t{};
        ASSERT_TRUE(gis::SolveTwoPointTransform(c.image, world, t)) << c.name;
        for (int p = 0; p < 2; ++p) {
            double X = 0, Y = 0;
            gis::ApplyImageTransform(t, c.image[p], c.image[2 + p], X, Y);
            // The tolerance grows with the coordinates, since a double's rounding error does too:
            // world values near 512345 and 4401234 allow about 0.005, and values near zero about
            // 1e-9.
            const double tolerance = 1e-9 * (1 + std::abs(world[p]) + std::abs(world[2 + p]));
            EXPECT_NEAR(X, world[p], tolerance) << c.name << " point " << p;
            EXPECT_NEAR(Y, world[2 + p], tolerance) << c.name << " point " << p;
        }
        // The terms get a looser bound than the mapped points, because recovering scale and
        // rotation from points that lie close together magnifies the rounding in their world
        // coordinates.
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(t[k], truth[k], 1e-6 * (1 + std::abs(truth[k]))) << c.name << " term " << k;
    }
}

TEST(TwoPointTransform, CoincidentImagePointsGiveNone)
{
    // Recognisable values, so that a refused solve that wrote to its output would show.
    gis::ImageTransform t = {1, 2, 3, 4};
    EXPECT_FALSE(gis::SolveTwoPointTransform({5, 5, 7, 7}, {0, 100, 0, 100}, t));
    EXPECT_FALSE(gis::SolveTwoPointTransform({5, 5 + 5e-5, 7, 7 + 5e-5}, {0, 100, 0, 100}, t));  // d = 5e-9
    EXPECT_EQ(t, (gis::ImageTransform{1, 2, 3, 4}));
    // Here the squared distance is 4e-8 and the solve succeeds, so the limit lies between 5e-9 and
    // 4e-8.
    EXPECT_TRUE(gis::SolveTwoPointTransform({5, 5 + 2e-4, 7, 7}, {0, 100, 0, 100}, t));
}

TEST(WorldFileExtent, SpansThePictureFromItsTopLeftCorner)
{
    gis::WorldFile w;
    w.a = 0.5;
    w.e = -0.25;
    w.c = 1000;
    w.f = 6500;
    // The result is x min, x max, y min, y max: 1000 + 0.5 * 800 = 1400 and 6500 - 0.25 * 600 =
    // 6350. Here c and f count as the picture's outer corner, with no half-pixel shift.
    EXPECT_EQ(gis::WorldFileExtent(w, 1.0, 800, 600), (std::array<double, 4>{1000, 1400, 6350, 6500}));
    // A picture shrunk to half its size for the texture keeps its world size.
    EXPECT_EQ(gis::WorldFileExtent(w, 0.5, 400, 300), (std::array<double, 4>{1000, 1400, 6350, 6500}));
}

TEST(DrapeGridCounts, TheLongerSideGetsTheCapOrItsLength)
{
    // The longer side gets the smaller of the cap and its whole length, and the other side follows
    // in proportion, cut down to a whole number: 100 * 4.4 / 4.5 = 97.8 gives 97, and 800 by 1
    // gives 0 rows. Negative sizes give 0.
    struct Case {
        double w, h;
        int cap, columns, rows;
    } cases[] = {
        {1000, 400, 100, 100, 40},  {400, 1000, 100, 40, 100}, {1000.9, 400.9, 100, 100, 40},
        {50, 20, 100, 50, 20},      {300, 300, 100, 100, 100}, {1000, 400, 250, 250, 100},
        {800, 1, 100, 100, 0},      {2, 2, 100, 2, 2},         {-30, -10, 100, 0, 0},
        {0, 0, 100, 0, 0},          {4.5e6, 4.4e6, 100, 100, 97},
    };
    for (const Case& c : cases) {
        const gis::DrapeCounts n = gis::DrapeGridCounts(c.w, c.h, c.cap);
        EXPECT_EQ(n.columns, c.columns) << c.w << " x " << c.h;
        EXPECT_EQ(n.rows, c.rows) << c.w << " x " << c.h;
    }
}

TEST(ImagePlacement, CornerChoicesAndScalingSteps)
{
    // Image y runs upwards, so the top corners have y = 600. Choice 0 leaves the picked point
    // alone; the others follow the order of the reference-point dialog's list.
    const struct {
        int choice;
        double x, y;
    } corners[] = {{0, 12, 34}, {1, 0, 600}, {2, 800, 0}, {3, 0, 0}, {4, 800, 600}};
    for (const auto& c : corners) {
        double x = 12, y = 34;
        gis::ApplyCornerChoice(c.choice, 800, 600, x, y);
        EXPECT_EQ(x, c.x) << c.choice;
        EXPECT_EQ(y, c.y) << c.choice;
    }
    double min = 0, max = 1000;
    gis::StepImagePair(min, max, 0.1, true);  // the default step: 0.1 % of the width at each end
    EXPECT_DOUBLE_EQ(min, 1);
    EXPECT_DOUBLE_EQ(max, 999);
    // The step is a percentage of the current width, not the first one: 10 % of 998 is 99.8. With
    // false both ends move outwards.
    gis::StepImagePair(min, max, 10, false);
    EXPECT_DOUBLE_EQ(min, 1 - 99.8);
    EXPECT_DOUBLE_EQ(max, 999 + 99.8);
}

}
