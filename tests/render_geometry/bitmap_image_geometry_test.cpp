/*
 * Checks the numbers behind a placed picture: its extent, its grid of points and its reference
 * points, without drawing anything. The extent holds the x range and then the y range, and the
 * grid stores one coordinate pair per point, row by row from the top. Range changes and placements
 * must keep extent, picture size and grid in step once a grid exists.
 */
#include <gtest/gtest.h>

#include "render/bitmap_image.h"

namespace {

TEST(BitmapImageGeometry, DefaultsAndReferencePoints)
{
    CGLBitmapImage image;
    EXPECT_EQ(image.m_shown, 0);
    EXPECT_EQ(image.m_gridRows, 10);
    EXPECT_EQ(image.m_gridColumns, 10);
    EXPECT_FALSE(image.HasGrid());
    EXPECT_EQ(image.m_extent[1], 100.0);
    EXPECT_EQ(image.m_placement[2], 1.0);

    // An index past the second point is taken as the second, and the count becomes that index plus
    // one. Setting point 0 therefore starts over with a count of 1.
    image.SetReferencePoint(5, 3, 4);
    EXPECT_EQ(image.m_refCount, 2);
    EXPECT_EQ(image.m_refX[1], 3.0);
    EXPECT_EQ(image.m_refY[1], 4.0);
    image.SetReferencePoint(0, 1, 2);
    EXPECT_EQ(image.m_refCount, 1);
    EXPECT_EQ(image.m_refX[0], 1.0);
    EXPECT_EQ(image.m_refFlag, 0);
    image.MarkGeoreferenced();
    EXPECT_EQ(image.m_refFlag, 1);
}

TEST(BitmapImageGeometry, GridResolutionFollowsTheLongerSide)
{
    // The longer side gets n points. The other gets n times the ratio of the sides, cut to a whole
    // number, plus one: 20 * 100 / 300 = 6.67 gives 7. A square counts as tall, hence 21 columns,
    // and no side has fewer than 2 points.
    const struct {
        double xMax, yMax;
        int n, columns, rows;
    } cases[] = {{300, 100, 20, 20, 7}, {100, 300, 20, 7, 20}, {100, 100, 20, 7 + 14, 20},
                 {1000, 10, 20, 20, 2}, {1000, 1, 20, 20, 2},  {100, 50, 1, 2, 2}};
    for (const auto& c : cases) {
        CGLBitmapImage image;
        image.m_extent[1] = c.xMax;
        image.m_extent[3] = c.yMax;
        image.SetGridResolution(c.n);
        EXPECT_EQ(image.m_gridColumns, c.columns) << c.xMax << " x " << c.yMax;
        EXPECT_EQ(image.m_gridRows, c.rows) << c.xMax << " x " << c.yMax;
        ASSERT_EQ(image.m_gridX.size(), static_cast<size_t>(c.columns * c.rows));
        const int nx = c.columns, ny = c.rows;
        EXPECT_DOUBLE_EQ(image.GridX(0, 0), 0);
        EXPECT_DOUBLE_EQ(image.GridY(0, 0), c.yMax);  // row 0 is the top edge
        EXPECT_DOUBLE_EQ(image.GridX(nx - 1, ny - 1), c.xMax);
        EXPECT_DOUBLE_EQ(image.GridY(nx - 1, ny - 1), 0);
    }
}

TEST(BitmapImageGeometry, MovingAndStretching)
{
    CGLBitmapImage image;
    image.m_pictureWidth = 100;
    image.m_pictureHeight = 100;
    image.SetXRange(10, 110);  // no grid yet: only the extent changes
    EXPECT_EQ(image.m_extent[0], 10.0);
    EXPECT_EQ(image.m_pictureWidth, 100.0);
    image.SetXRange(0, 100);
    image.SetGridResolution(20);
    const std::vector<double> before = image.m_gridX;

    image.SetXRange(10, 110);  // both ends moved right: a move
    EXPECT_EQ(image.m_pictureWidth, 100.0);
    for (size_t k = 0; k < before.size(); ++k)
        ASSERT_DOUBLE_EQ(image.m_gridX[k], before[k] + 10);

    // The picture grows from 100 to 120, so distances from the left end are multiplied by 1.2: a
    // point at 60 moves to -10 + 50 * 1.2 = 50.
    image.SetXRange(-10, 110);  // one end stayed: a stretch
    EXPECT_DOUBLE_EQ(image.m_pictureWidth, 120);
    EXPECT_DOUBLE_EQ(image.GridX(0, 3), -10);
    EXPECT_DOUBLE_EQ(image.GridX(image.m_gridColumns - 1, 3), 110);

    image.SetYRange(-50, 50);  // both ends moved down: the y grid shifts by 50
    EXPECT_DOUBLE_EQ(image.GridY(0, 0), 50);
    EXPECT_EQ(image.m_pictureHeight, 100.0);
    image.SetYRange(-50, 150);  // top moved up, bottom stayed: stretch by 2
    EXPECT_DOUBLE_EQ(image.m_pictureHeight, 200);
    EXPECT_DOUBLE_EQ(image.GridY(0, 0), 150);

    // The origin is stored in the placement but does not shift the grid, whose left edge stays at
    // -10.
    image.SetOrigin(5, 6);
    EXPECT_EQ(image.m_placement[0], 5.0);
    EXPECT_DOUBLE_EQ(image.GridX(0, 0), -10);  // laid out over the extent
}

TEST(BitmapImageGeometry, PlacementRotatesAboutTheLowerLeftCorner)
{
    CGLBitmapImage image;
    image.m_extent[1] = 40;
    image.m_extent[3] = 20;
    image.m_pictureWidth = 40;
    image.m_pictureHeight = 20;
    // The arguments are the origin, then the cosine and sine of the angle. The top-left corner (0,
    // 20) turns to (-20, 0) and lands on (80, 200).
    image.SetPlacement(100, 200, 0, 1);  // a placement before any grid makes one
    ASSERT_TRUE(image.HasGrid());
    // A quarter turn: extent (ox - H, ox, oy, oy + W).
    EXPECT_DOUBLE_EQ(image.m_extent[0], 80);
    EXPECT_DOUBLE_EQ(image.m_extent[1], 100);
    EXPECT_DOUBLE_EQ(image.m_extent[2], 200);
    EXPECT_DOUBLE_EQ(image.m_extent[3], 240);
    const int nx = image.m_gridColumns, ny = image.m_gridRows;
    EXPECT_DOUBLE_EQ(image.GridX(0, ny - 1), 100);  // lower-left corner at the origin
    EXPECT_DOUBLE_EQ(image.GridY(0, ny - 1), 200);
    EXPECT_DOUBLE_EQ(image.GridX(0, 0), 80);  // top-left corner
    EXPECT_DOUBLE_EQ(image.GridY(0, 0), 200);
    EXPECT_DOUBLE_EQ(image.GridY(nx - 1, ny - 1), 240);

    // The size comes from the picture, 40 by 20, and not from the turned extent, which was 20 wide
    // and 40 high. Repeated placements therefore do not build on each other.
    image.SetPlacement(0, 0, 1, 0);
    EXPECT_DOUBLE_EQ(image.m_extent[0], 0);
    EXPECT_DOUBLE_EQ(image.m_extent[1], 40);
    EXPECT_DOUBLE_EQ(image.m_extent[3], 20);
    EXPECT_DOUBLE_EQ(image.GridX(nx - 1, 0), 40);
}

}
