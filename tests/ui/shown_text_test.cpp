// The comparison of a shown text with the program's: a line break the window made stands for
// the blank it broke at or for nothing, and nothing else is let through.
#include <gtest/gtest.h>

#include <string>

#include "platform/number_format.h"
#include "tests/ui/shown_text.h"

namespace {

using orva::test::ShowsText;
using orva::test::TextMatch;

// Runs a table of pairs through ShowsText and compares its verdict with the one the row names. The
// rows that expect false matter as much as the others: they would fail if the comparison became
// too lenient, for instance by taking a shown blank for a break.
TEST(ShownText, ALineBreakStandsForTheBlankOrForNothingAndForNothingElse)
{
    // The folder name holds a blank, so the path itself can be broken at a blank as well as inside
    // a word.
    const std::wstring path = L"/tmp/a folder/orva_test_MEH5zn/river_reach/river_reach_Case-1/river_reach.wq_his";
    // Traced examples: "whole \n frame" folds to "whole\nframe", and the break then takes the
    // expected blank. In "river_reach\nCase-1" the break takes nothing, so 'C' meets '_' and the
    // match fails. "Ready\n" matches up to index 5, and the lone break left over is accepted.
    const struct {
        const char* what;
        std::wstring shown, expected;
        TextMatch match;
        bool shows;
    } rows[] = {
        {"broken at a blank", L"The history /tmp/a\nfolder/orva_test_MEH5zn/river_reach/river_reach_Case-1/river_reach.wq_his",
         L"The history " + path, TextMatch::Whole, true},
        {"broken inside the path, after a separator",
         L"/tmp/a folder/orva_test_MEH5zn/river_reach/\nriver_reach_Case-1/river_reach.wq_his", path, TextMatch::Part, true},
        {"broken with the blanks beside the break kept", L"holds no whole \n frame", L"holds no whole frame",
         TextMatch::Whole, true},
        {"the program's own break", L"File cannot be loaded!\n/p/a.geo", L"File cannot be loaded!\n/p/a.geo",
         TextMatch::Whole, true},
        {"the program's own break shown as a blank", L"File cannot be loaded! /p/a.geo",
         L"File cannot be loaded!\n/p/a.geo", TextMatch::Whole, false},
        {"a blank the window shows is no break", L"river_reach _Case-1", L"river_reach_Case-1", TextMatch::Whole, false},
        {"a break stands for no other character", L"river_reach\nCase-1", L"river_reach_Case-1", TextMatch::Whole,
         false},
        {"a break at the end", L"Ready\n", L"Ready", TextMatch::Whole, true},
        {"a part is not the whole", L"The history " + path + L" was replaced", path, TextMatch::Whole, false},
        {"a part", L"The history " + path + L" was\nreplaced", path + L" was replaced", TextMatch::Part, true},
        {"a start", L"Started\n/opt/orva/orva2d.sh in /p", L"Started /opt", TextMatch::Start, true},
        {"a start is not any part", L"Started /opt/orva/orva2d.sh", L"/opt", TextMatch::Start, false},
        {"the same text", L"I ", L"I ", TextMatch::Whole, true},
        {"no text", L"", L"", TextMatch::Whole, true},
        {"another text", L"Case-1_Run-2", L"Case-1_Run-1", TextMatch::Whole, false},
    };
    // The result is cast because AssertionResult converts to bool only explicitly, and EXPECT_EQ
    // lets the remaining rows run after a failure.
    for (const auto& row : rows)
        EXPECT_EQ(static_cast<bool>(ShowsText(row.shown, row.expected, row.match)), row.shows)
            << row.what << ": \"" << orva::Narrow(row.shown) << "\"";
}

}  // namespace
