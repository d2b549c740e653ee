/*
 * Checks that a picture fills the page with its proportions kept.
 */
#include "playback/page_picture_layout.h"

#include <gtest/gtest.h>

TEST(PagePictureLayout, FillsThePageOneWayAndCentresTheOther)
{
    // 800 x 600 on 4800 x 6600 grows six times to 4800 x 3600, leaving (6600 - 3600) / 2 = 1500
    // above. Zero sizes give an empty rectangle.
    const struct {
        int w, h, pageW, pageH;
        PagePictureRect expected;
    } cases[] = {
        {800, 600, 4800, 6600, {0, 1500, 4800, 3600}},
        {300, 900, 4800, 6600, {1300, 0, 2200, 6600}},
        {801, 601, 4801, 6601, {0, 1499, 4801, 3602}},  // odd sizes: integer halves
        {100, 100, 4800, 6600, {0, 900, 4800, 4800}},
        {0, 600, 4800, 6600, {}},
        {800, 600, 0, 6600, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlacePictureOnPage(c.w, c.h, c.pageW, c.pageH), c.expected) << c.w << " x " << c.h;
}
