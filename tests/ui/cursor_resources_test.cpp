/*
 * Checks that the mode cursors load by their ids, and reads the images of a few of them to see
 * that size, hot spot, mask and drawing are right.
 */
#include <gtest/gtest.h>

#include "shell/cursor_resources.h"

TEST(CursorResourcesTest, EveryModeCursorExistsWithItsHotSpot)
{
    for (int id : {171, 138, 179, 164, 167, 165, 175, 168, 166, 176, 173, 172, 178, 169, 252, 214, 213, 221, 222,
                   195, 196, 180, 208, 317, 318})
        EXPECT_TRUE(CursorResource(id).IsOk()) << id;
    const wxImage zoom = CursorResourceImage(171);
    EXPECT_EQ(zoom.GetSize(), wxSize(32, 32));
    EXPECT_EQ(zoom.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 9);
    EXPECT_EQ(zoom.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 8);
    const wxImage step = CursorResourceImage(195);
    EXPECT_EQ(step.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 14);
    EXPECT_EQ(step.GetRed(15, 18), 0);  // the arrow starts at the hot spot
    EXPECT_EQ(step.GetRed(12, 12), 255);
    const wxImage add = CursorResourceImage(167);
    EXPECT_EQ(add.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 0);
    EXPECT_TRUE(add.HasMask());
    // The marked arrows differ from the plain one by their mark.
    const wxImage plain = CursorResourceImage(180);
    // Columns 0 to 11 are left out, so the difference has to lie to the right of them. Both loops
    // stop at the first pixel whose red value differs.
    bool differs = false;
    for (int y = 0; y < 32 && !differs; ++y)
        for (int x = 12; x < 32 && !differs; ++x)
            differs = plain.GetRed(x, y) != add.GetRed(x, y);
    EXPECT_TRUE(differs);
}
