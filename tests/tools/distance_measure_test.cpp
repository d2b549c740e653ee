/*
 * Runs a table of picked point pairs through the distance and then its text, so each row checks
 * both.
 */
#include <gtest/gtest.h>

#include "tools/distance_measure.h"

TEST(DistanceMeasure, HorizontalDistanceOfTwoPicksAndItsText)
{
    const struct {
        double x1, y1, x2, y2, distance;
        const wchar_t* text;
    } cases[] = {
        {0, 0, 3, 4, 5, L"The distance is 5"},
        {-1.5, 2, -1.5, 2, 0, L"The distance is 0"},
        {10, 10, 11, 11, 1.4142135623730951, L"The distance is 1.41421"},
        {0, 0, 1234567, 0, 1234567, L"The distance is 1.23457e+06"},
        {0, 0, 0.0001, 0, 0.0001, L"The distance is 0.0001"},
    };
    for (const auto& c : cases) {
        const double d = measure::HorizontalDistance(c.x1, c.y1, c.x2, c.y2);
        EXPECT_DOUBLE_EQ(d, c.distance);
        // Swapping the picks must not change the result: (3, 4) back to (0, 0) is 5 too.
        EXPECT_DOUBLE_EQ(measure::HorizontalDistance(c.x2, c.y2, c.x1, c.y1), d);
        EXPECT_EQ(measure::DistanceText(d), c.text);
    }
}
