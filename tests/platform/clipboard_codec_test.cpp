/*
 * Checks the conversion between grid cells and clipboard text in both directions. Encoding pulls
 * each cell through a callback; decoding either returns rows or hands cells one by one to a
 * callback, within a row and a column limit. The later tests check that oversized text is cut at
 * those limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clipboard_codec.h"

using namespace orva;
using Rows = std::vector<std::vector<std::string>>;

TEST(ClipboardCodec, CopyJoinsCellsWithTabsAndRowsWithCrLf)
{
    const Rows cells = {{"1", "2.5"}, {"", "x y"}};
    // The explicit return type makes the lambda give a view into cells; a deduced one would return
    // a copy of the string.
    const auto text = EncodeClipboardCells(2, 2, [&](int r, int c) -> std::string_view { return cells[r][c]; });
    EXPECT_EQ(text, "1\t2.5\r\n\tx y");
    EXPECT_EQ(EncodeClipboardCells(1, 1, [](int, int) -> std::string_view { return "7"; }), "7");
    EXPECT_EQ(EncodeClipboardCells(0, 3, [](int, int) -> std::string_view { return "7"; }), "");
}

TEST(ClipboardCodec, PasteSplitsRowsAtLineFeedsAndCellsAtTabsOrCommas)
{
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // An empty line gives a row without cells, while a line holding just a CR gives one cell that
    // trims to empty.
    const Case cases[] = {
        {"commas, LF", "1,2\n3,4", {{"1", "2"}, {"3", "4"}}},
        {"tabs, CR LF", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"mixed separators, blanks trimmed", " 1 ,2\t 3 ,, 4", {{"1", "2", "3", "", "4"}}},
        {"a final separator makes no cell", "5,6,\n7", {{"5", "6"}, {"7"}}},
        {"an empty line keeps its row", "1\n\n3", {{"1"}, {}, {"3"}}},
        {"a CR-only line empties one cell", "1\r\n\r\n3", {{"1"}, {""}, {"3"}}},
        {"no text", "", {}},
        {"one line feed", "\n", {}},
        {"UTF-8 passes through", "\xc3\xa9t\xc3\xa9,2", {{"\xc3\xa9t\xc3\xa9", "2"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeClipboardCells(c.text, 100, 100), c.rows) << c.name;
}

TEST(ClipboardCodec, PasteStopsAtTheLastRowAndColumn)
{
    EXPECT_EQ(DecodeClipboardCells("1,2,3\n4,5,6\n7,8,9", 2, 2), (Rows{{"1", "2"}, {"4", "5"}}));
    // A zero limit on either side gives no rows at all, not a list of empty ones.
    EXPECT_EQ(DecodeClipboardCells("1,2", 0, 5), Rows{});
    EXPECT_EQ(DecodeClipboardCells("1,2", 5, 0), Rows{});
}

TEST(ClipboardCodec, AHostileTextBuildsNoCellBeyondTheGrid)
{
    std::string commas(1'000'000, ',');
    std::string longLine(50u << 20, '9');
    const std::string text = commas + "\n" + longLine + "\n1,2";
    int calls = 0;
    std::size_t longest = 0;
    DecodeClipboardCells(text, 2000, 4, [&](int row, int column, std::string_view value) {
        ++calls;
        EXPECT_LT(column, 4);
        longest = std::max(longest, value.size());
    });
    // The million commas stop at 4 cells, the long line is 1 cell and "1,2" gives 2, so 7 calls.
    EXPECT_EQ(calls, 4 + 1 + 2);
    EXPECT_EQ(longest, longLine.size());  // one cell holds the line: the grid's edge is columns
    EXPECT_EQ(DecodeClipboardCells(text, 1, 4), (Rows{{"", "", "", ""}}));
}
