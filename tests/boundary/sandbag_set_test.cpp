/*
 * Exercises the list of sandbag records in memory and its text file. The first tests add, find and
 * delete bags and check that each record's stored group start stays in step when earlier records
 * go. The file tests share a fixture with the global data and a temporary folder; the georeference
 * set there turns and shifts coordinates on writing, and reading undoes it. SetSquare gives bags
 * plain outlines, so which bag a point hits can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "boundary/sandbag_set.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"

namespace {

// A bag whose own outline is the unit square with its lower-left corner at (x0, y0).
void SetSquare(SandbagRecord& r, double x0, double y0, double size = 1.0)
{
    // Corners run from the upper left down, then right, then up; the expected text of the layout
    // test depends on this order.
    const double xs[4] = {x0, x0, x0 + size, x0 + size};
    const double ys[4] = {y0 + size, y0, y0, y0 + size};
    for (int c = 0; c < 4; ++c) {
        r.m_x[c] = xs[c];
        r.m_y[c] = ys[c];
        // Doubling scales about the origin, not about the bag: a unit square at (10, 10) gets a
        // group outline from 20 to 22.
        r.m_groupX[c] = xs[c] * 2;
        r.m_groupY[c] = ys[c] * 2;
    }
}

TEST(SandbagSet, NewRecordsAndRemoval)
{
    CSandbagSet set;
    // AddBag makes one bag with counts of 1 that is not yet placed; records from AddBags start
    // with m_placed 1.
    set.AddBag();
    set.AddBags(2);
    set.AddBags(0);
    ASSERT_EQ(set.Count(), 3);
    const SandbagRecord& added = *set.At(0);
    EXPECT_EQ(added.m_countI, 1);
    EXPECT_EQ(added.m_countJ, 1);
    EXPECT_EQ(added.m_layers, 1);
    EXPECT_EQ(added.m_groupFirst, 1);
    EXPECT_EQ(added.m_reserved, -1);
    EXPECT_EQ(added.m_type, 0);
    EXPECT_EQ(added.m_placed, 0);
    EXPECT_EQ(set.At(1)->m_placed, 1);
    EXPECT_EQ(set.At(2)->m_width, 0.0);

    for (int k = 0; k < 3; ++k) {
        set.At(k)->m_groupFirst = k;
        set.At(k)->m_type = 10 + k;
    }
    // The later records move down one index and their group starts drop with them, from 1 and 2 to
    // 0 and 1; the types 11 and 12 tell which record is which.
    set.RemoveAt(0);
    ASSERT_EQ(set.Count(), 2);
    EXPECT_EQ(set.At(0)->m_type, 11);
    EXPECT_EQ(set.At(0)->m_groupFirst, 0);
    EXPECT_EQ(set.At(1)->m_groupFirst, 1);
    // An index past the end, a negative one, or index 0 of an empty list removes nothing.
    set.RemoveAt(7);
    set.RemoveAt(-1);
    EXPECT_EQ(set.Count(), 2);
    set.Clear();
    set.RemoveAt(0);
    EXPECT_EQ(set.Count(), 0);
}

TEST(SandbagSet, FindsTheLowerOfOverlappingBagsByOwnOrGroupOutline)
{
    CSandbagSet set;
    set.AddBags(3);
    SetSquare(*set.At(0), 10, 10);
    SetSquare(*set.At(1), 0, 0, 2);
    SetSquare(*set.At(2), 1, 1, 2);
    // The point lies in bag 1, which covers 0 to 2, and in bag 2, which covers 1 to 3; the lower
    // index wins.
    EXPECT_EQ(set.FindBagAt(1.5, 1.5, 0), 1);
    EXPECT_EQ(set.FindBagAt(2.5, 2.5, 0), 2);
    EXPECT_EQ(set.FindBagAt(5, 5, 0), -1);
    EXPECT_EQ(set.FindBagAt(5, 5, 1), 2);  // group outlines are twice as large
    EXPECT_EQ(set.FindBagAt(20.5, 20.5, 1), 0);
}

TEST(SandbagSet, DeletingAGroupRenumbersTheLaterGroups)
{
    CSandbagSet set;
    set.AddBags(10);
    for (int k = 0; k < 10; ++k) {
        SandbagRecord& r = *set.At(k);
        SetSquare(r, 10.0 * k, 0);
        r.m_groupFirst = k;
        r.m_type = k;
    }
    // The group's size is the product of its counts, 2 * 1 * 2 = 4, and each member stores the
    // same start, so any of them leads to the whole group.
    for (int k = 3; k <= 6; ++k) {
        SandbagRecord& r = *set.At(k);
        r.m_countI = 2;
        r.m_countJ = 1;
        r.m_layers = 2;
        r.m_groupFirst = 3;
    }
    // The result 1 means a group was deleted, not how many bags went. Four go here: old bags 7 to
    // 9 move to 3 to 5 and their group starts drop by four.
    EXPECT_EQ(set.DeleteBagGroupAt(50.5, 0.5), 1);  // bag 5, inside the group 3-6
    ASSERT_EQ(set.Count(), 6);
    for (int k = 3; k < 6; ++k) {
        EXPECT_EQ(set.At(k)->m_type, k + 4);
        EXPECT_EQ(set.At(k)->m_groupFirst, k);
    }
    EXPECT_EQ(set.At(2)->m_groupFirst, 2);

    EXPECT_EQ(set.DeleteBagGroupAt(10.5, 0.5), 1);  // a single-bag group
    ASSERT_EQ(set.Count(), 5);
    EXPECT_EQ(set.At(1)->m_type, 2);
    EXPECT_EQ(set.At(1)->m_groupFirst, 1);
    EXPECT_EQ(set.DeleteBagGroupAt(-5, -5), 0);
    EXPECT_EQ(set.Count(), 5);
}

TEST(SandbagSet, DamagedGroupDataRemovesOnlyTheBagFound)
{
    CSandbagSet set;
    set.AddBags(3);
    for (int k = 0; k < 3; ++k)
        SetSquare(*set.At(k), 10.0 * k, 0);
    // Start 40 lies beyond the three records, and a million times a million does not fit in 32
    // bits, so neither value can be used as a range to remove.
    set.At(1)->m_groupFirst = 40;
    set.At(1)->m_countI = 1000000;
    set.At(1)->m_countJ = 1000000;
    EXPECT_EQ(set.DeleteBagGroupAt(10.5, 0.5), 1);
    EXPECT_EQ(set.Count(), 2);
    set.At(1)->m_groupFirst = 0;
    set.At(1)->m_countI = 50;  // a group from 0 that runs past the end
    // The start is valid this time, so the removal runs from 0 to the end of the list and takes
    // both records, not just the one hit.
    EXPECT_EQ(set.DeleteBagGroupAt(20.5, 0.5), 1);
    EXPECT_EQ(set.Count(), 0);
}

class SandbagFile : public ::testing::Test {
protected:
    CGlobalDataOwner m_global;
    orva::test::TempFolder m_folder;
    std::wstring Path(const char* name) { return orva::Widen(m_folder / name); }
};

TEST_F(SandbagFile, LayoutWithTheDefaultGeoreference)
{
    CSandbagSet set;
    set.AddBags(1);
    SandbagRecord& r = *set.At(0);
    r.m_type = 3;
    r.m_shape = 2;
    r.m_angle = -45;
    r.m_time = 12.5;
    r.m_width = 1;
    r.m_length = 2;
    r.m_height = 0.5;
    r.m_density = 1600;
    r.m_bedElevation = -1.25;
    SetSquare(r, 1, 2);
    r.m_countI = 2;
    r.m_countJ = 3;
    r.m_layers = 4;
    r.m_groupFirst = 0;
    for (int c = 0; c < 4; ++c)
        r.m_groupZ[c] = c;
    ASSERT_TRUE(set.WriteFile(Path("a.sdg")));
    // Per bag: type; shape, angle and time; width before length; density; bed elevation; own
    // corners; counts with the group start; group corners with heights. The comparison is exact,
    // down to eight decimals and the tab that ends the counts line.
    EXPECT_EQ(m_folder.ReadFile("a.sdg"),
              "1\n3\n2\t-45\t12.50000000\n1.00000000\t2.00000000\t0.50000000\n1600.00000000\n-1.25000000\n"
              "1.00000000\t3.00000000\n1.00000000\t2.00000000\n2.00000000\t2.00000000\n2.00000000\t3.00000000\n"
              "2\t3\t4\t0\t\n"
              "2.00000000\t6.00000000\t0.00000000\n2.00000000\t4.00000000\t1.00000000\n"
              "4.00000000\t4.00000000\t2.00000000\n4.00000000\t6.00000000\t3.00000000\n");
}

TEST_F(SandbagFile, RoundTripThroughARotatedGeoreference)
{
    // The first two values are the origin, the last two the cosine and sine of the rotation, here
    // a quarter turn.
    m_global->m_georef = {100.0, 200.0, 0.0, 1.0};
    CSandbagSet set;
    set.AddBag();
    set.AddBags(1);
    for (int k = 0; k < 2; ++k) {
        SandbagRecord& r = *set.At(k);
        SetSquare(r, 1 + k, 0);
        r.m_type = k + 5;
        r.m_shape = k;
        r.m_width = 0.75;
        r.m_groupZ[2] = -3.5;
        r.m_groupFirst = k;
        r.m_reserved = 9;
    }
    set.At(0)->m_x[1] = 1;
    set.At(0)->m_y[1] = 0;
    ASSERT_TRUE(set.WriteFile(Path("r.sdg")));
    // Corner (1, 0) is written as (0, 1) plus the origin.
    EXPECT_NE(m_folder.ReadFile("r.sdg").find("\n100.00000000\t201.00000000\n"), std::string::npos);

    CSandbagSet back;
    // The target already holds seven records, to show that reading replaces the list instead of
    // adding to it.
    back.AddBags(7);
    ASSERT_TRUE(back.ReadFile(Path("r.sdg")));
    ASSERT_EQ(back.Count(), 2);
    for (int k = 0; k < 2; ++k) {
        const SandbagRecord& a = *set.At(k);
        const SandbagRecord& b = *back.At(k);
        EXPECT_EQ(b.m_type, a.m_type);
        EXPECT_EQ(b.m_shape, a.m_shape);
        EXPECT_EQ(b.m_width, a.m_width);
        EXPECT_EQ(b.m_groupFirst, a.m_groupFirst);
        EXPECT_EQ(b.m_groupZ[2], -3.5);
        for (int c = 0; c < 4; ++c) {
            // Coordinates are rotated both ways and rounded to eight decimals in between, so they
            // come back close, not equal.
            EXPECT_NEAR(b.m_x[c], a.m_x[c], 1e-8);
            EXPECT_NEAR(b.m_y[c], a.m_y[c], 1e-8);
            EXPECT_NEAR(b.m_groupX[c], a.m_groupX[c], 1e-8);
            EXPECT_NEAR(b.m_groupY[c], a.m_groupY[c], 1e-8);
        }
        // Neither field is in the file: m_reserved was 9 and bag 0 had m_placed 0 before writing,
        // yet both records read back with these values.
        EXPECT_EQ(b.m_reserved, -1);
        EXPECT_EQ(b.m_placed, 1);
    }
}

TEST_F(SandbagFile, MissingShortAndDamagedFiles)
{
    CSandbagSet set;
    set.AddBags(2);
    EXPECT_FALSE(set.ReadFile(Path("missing.sdg")));
    EXPECT_EQ(set.Count(), 2);

    // A count far beyond what the file could hold is refused before the list changes, so the two
    // earlier records stay.
    EXPECT_FALSE(set.ReadFile(orva::Widen(m_folder.WriteFile("huge.sdg", "2000000000\n1\n"))));
    EXPECT_EQ(set.Count(), 2);

    ASSERT_TRUE(set.ReadFile(orva::Widen(m_folder.WriteFile("zero.sdg", "0\n"))));
    EXPECT_EQ(set.Count(), 0);

    // A file that ends early still reads as a success: the values present are kept, while the
    // missing length and the second bag's m_countI are 0.
    ASSERT_TRUE(set.ReadFile(orva::Widen(m_folder.WriteFile("short.sdg", "2\r\n4\r\n2\t7\t1.5\r\n0.5\r\n"))));
    ASSERT_EQ(set.Count(), 2);
    EXPECT_EQ(set.At(0)->m_type, 4);
    EXPECT_EQ(set.At(0)->m_angle, 7);
    EXPECT_EQ(set.At(0)->m_time, 1.5);
    EXPECT_EQ(set.At(0)->m_width, 0.5);
    EXPECT_EQ(set.At(0)->m_length, 0.0);
    EXPECT_EQ(set.At(1)->m_countI, 0);
    EXPECT_EQ(set.At(1)->m_placed, 1);

    const std::string unwritable = m_folder / "no/such/folder/a.sdg";
    EXPECT_FALSE(set.WriteFile(orva::Widen(unwritable)));
}

}
