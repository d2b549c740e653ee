#include <gtest/gtest.h>

#include <cmath>

#include "gis/triangle_interpolation.h"

TEST(TriangleInterpolation, PlanesCornersClampingAndCollinearCorners)
{
    // A plane is reproduced inside the triangle, and at its corners.
    auto plane = [](double x, double y) { return 2.0 * x - 3.0 * y + 1.0; };
    const double xa = 0, ya = 0, xb = 10, yb = 1, xc = 3, yc = 8;
    for (auto [x, y] : {std::pair{3.0, 2.0}, {5.0, 3.0}, {4.0, 4.0}, {0.0, 0.0}, {10.0, 1.0}, {3.0, 8.0}})
        EXPECT_NEAR(InterpolateInTriangle(xa, ya, plane(xa, ya), xb, yb, plane(xb, yb), xc, yc, plane(xc, yc), x, y),
                    plane(x, y), 1e-12)
            << x << " " << y;
    // Outside the triangle the plane would leave the corners' range: the value is held in it.
    EXPECT_EQ(InterpolateInTriangle(0, 0, 1, 1, 0, 2, 0, 1, 3, 5, 5), 3.0);
    EXPECT_EQ(InterpolateInTriangle(0, 0, 1, 1, 0, 2, 0, 1, 3, -5, -5), 1.0);
    // The range is taken of values limited to +-1e20.
    EXPECT_EQ(InterpolateInTriangle(0, 0, 1e30, 1, 0, 0, 0, 1, 0, 0.0, 0.0), 1e20);

    // Corners on a line (|det| <= 1e-10): inverse distance; on a corner, that corner's value.
    EXPECT_NEAR(InterpolateInTriangle(0, 0, 1, 1, 1, 2, 2, 2, 4, 1, 1), 2.0, 1e-12);
    const double d = std::sqrt(2.0);
    EXPECT_NEAR(InterpolateInTriangle(0, 0, 1, 1, 1, 2, 2, 2, 4, 0.5, 0.5),
                (1 / (d / 2) + 2 / (d / 2) + 4 / (1.5 * d)) / (2 / (d / 2) + 1 / (1.5 * d)), 1e-12);
    // Nearly collinear but above the threshold still takes the plane.
    EXPECT_NEAR(InterpolateInTriangle(0, 0, 0, 1e6, 0, 1e6, 0, 1e-15, 0, 5e5, 0), 5e5, 1e-6);
}
