/*
 * Checks a table of text cells: filled-row search, number reading, resizing, clipboard text and
 * refused sizes. Each test works on its own copy of the grid from SmallGrid, changes cells and
 * compares exact texts or ranges.
 */
#include <gtest/gtest.h>

#include "datastore/cell_table.h"

namespace {

// A grid of a header row and a row-number column, 6 rows and 4 columns in all.
CCellTable SmallGrid()
{
    CCellTable table;
    EXPECT_TRUE(table.SetSize(6, 4));
    table.SetFixed(1, 1);
    table.SetText(0, 1, "X");
    for (int r = 1; r < 6; ++r)
        table.SetText(r, 0, std::to_string(r));
    return table;
}

}

TEST(CellTable, LastFilledRowLooksOnlyAtTheDataColumns)
{
    CCellTable table = SmallGrid();
    EXPECT_EQ(table.LastFilledRow(1, 1), 0);  // row numbers and headers do not count
    table.SetText(2, 3, "4");
    EXPECT_EQ(table.LastFilledRow(1, 1), 2);
    table.SetText(5, 1, " ");
    EXPECT_EQ(table.LastFilledRow(1, 1), 5);  // a blank is a text
    table.SetText(5, 1, "");
    // Storing an empty text unfills the cell, so the answer falls from row 5 back to row 2, where
    // "4" stands.
    EXPECT_EQ(table.LastFilledRow(1, 2), 2);
}

TEST(CellTable, NumbersAreTheLeadingNumberOrZero)
{
    CCellTable table = SmallGrid();
    // Leading blanks are skipped and anything after the number is ignored, so "7 m" reads as 7; a
    // text with no leading number reads as 0.
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5}, {" -3e2", -300.0}, {"7 m", 7.0}, {"4.5abc", 4.5}, {"abc", 0.0}, {"", 0.0}, {"+.5", 0.5},
    };
    for (const auto& [text, value] : cases) {
        table.SetText(1, 1, text);
        EXPECT_DOUBLE_EQ(table.Number(1, 1), value) << text;
    }
    // A cell outside the table reads as 0 instead of failing.
    EXPECT_EQ(table.Number(40, 40), 0.0);
}

TEST(CellTable, ResizeKeepsTheCellsInsideBothSizes)
{
    CCellTable table = SmallGrid();
    table.SetText(2, 2, "a");
    table.SetText(5, 3, "b");
    // Rows shrink from 6 to 3 while columns grow from 4 to 5. Cell (2, 2) must keep its place
    // despite the new row width, and (5, 3) is lost.
    ASSERT_TRUE(table.SetSize(3, 5));
    EXPECT_EQ(table.Text(2, 2), "a");
    EXPECT_EQ(table.Text(0, 1), "X");
    EXPECT_EQ(table.Text(5, 3), "");
    table.SetText(2, 4, "c");
    ASSERT_TRUE(table.SetSize(2001, 5));
    EXPECT_EQ(table.Text(2, 4), "c");
    EXPECT_EQ(table.Rows(), 2001);
}

TEST(CellTable, CopyCutAndPasteFollowTheGridRules)
{
    CCellTable table = SmallGrid();
    table.SetText(1, 1, "1");
    table.SetText(1, 2, "2");
    table.SetText(2, 1, "3");
    table.SetText(2, 2, "4");
    EXPECT_EQ(table.Copy({1, 1, 2, 2}), "1\t2\r\n3\t4");
    EXPECT_EQ(table.Copy({5, 3, 9, 9}), "");  // cut to the table: one empty cell
    EXPECT_EQ(table.Cut({1, 2, 2, 2}), "2\r\n4");
    EXPECT_TRUE(table.IsEmpty(1, 2));
    EXPECT_EQ(table.Text(1, 1), "1");

    // Paste accepts commas and a bare line feed, though Copy writes tabs and CR LF.
    const auto covered = table.Paste("1,2\n3,4", 4, 1);
    EXPECT_EQ(covered, (CCellTable::Range{4, 1, 5, 2}));
    EXPECT_EQ(table.Text(5, 2), "4");
    // Stops at the last row and column.
    const auto clipped = table.Paste("a,b,c,d\ne\nf", 5, 2);
    // From column 2 only columns 2 and 3 fit, so "a" and "b" are stored; "c", "d" and the lines
    // below row 5 are dropped.
    EXPECT_EQ(clipped, (CCellTable::Range{5, 2, 5, 3}));
    EXPECT_EQ(table.Text(5, 3), "b");
    EXPECT_TRUE(table.Paste("1", 9, 9).IsEmpty());
}

TEST(CellTable, AnImpossibleSizeIsRefusedAndTheTableStays)
{
    CCellTable table = SmallGrid();
    table.SetText(1, 1, "kept");
    // The cell count would be 4e18, far beyond a 32-bit int. The refusal must come before any cell
    // or dimension changes.
    EXPECT_FALSE(table.SetSize(2'000'000'000, 2'000'000'000));
    EXPECT_EQ(table.Rows(), 6);
    EXPECT_EQ(table.Text(1, 1), "kept");
}
