#pragma once
// A text as a window shows it, compared with the text the program gave it. A message box
// (and a label the program wraps) breaks its lines at blanks and drops the blank, and breaks
// a word too long for a line (a path) inside it; where a line breaks depends on the font and
// on how long the path is (the temporary folder's, in the tests). A line break, with the
// blanks beside it, therefore stands for a blank or for nothing; a break the program put in
// its text stays a break. Every test that reads a text off a box, the status bar or a label
// compares it through ShowsText.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include <wx/string.h>

#include "platform/number_format.h"

namespace orva::test {

// The whole text, its start, or any part of it.
enum class TextMatch { Whole, Start, Part };

namespace detail {

// `text` with every run of blanks and line breaks that holds a line break made one '\n'.
inline std::wstring FoldLineBreaks(const std::wstring& text)
{
    std::wstring folded;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != L' ' && text[at] != L'\n') {
            folded += text[at++];
            continue;
        }
        const std::size_t ends = text.find_first_not_of(L" \n", at);
        const std::wstring run = text.substr(at, ends == std::wstring::npos ? std::wstring::npos : ends - at);
        folded += run.find(L'\n') == std::wstring::npos ? run : L"\n";
        at = ends == std::wstring::npos ? text.size() : ends;
    }
    return folded;
}

// The end in `shown` (folded) of a match of all of `expected` (folded) from `at`; npos when
// there is none. A break in `shown` takes the blanks or the break `expected` has there, or
// nothing.
inline std::size_t MatchFrom(const std::wstring& shown, std::size_t at, const std::wstring& expected)
{
    std::size_t j = 0;
    while (j < expected.size()) {
        if (at < shown.size() && shown[at] == L'\n') {
            ++at;
            while (j < expected.size() && (expected[j] == L' ' || expected[j] == L'\n'))
                ++j;
            continue;
        }
        if (at >= shown.size() || shown[at] != expected[j])
            return std::wstring::npos;
        ++at;
        ++j;
    }
    return at;
}

}  // namespace detail

// Whether `shown`, a text as a window shows it, is `expected` (starts with it, holds it),
// its line breaks read as the window makes them.
inline testing::AssertionResult ShowsText(const std::wstring& shown, const std::wstring& expected,
                                          TextMatch match = TextMatch::Whole)
{
    const std::wstring s = detail::FoldLineBreaks(shown), e = detail::FoldLineBreaks(expected);
    bool found = false;
    if (match == TextMatch::Part) {
        for (std::size_t at = 0; at <= s.size() && !found; ++at)
            found = detail::MatchFrom(s, at, e) != std::wstring::npos;
    } else {
        const std::size_t ends = detail::MatchFrom(s, 0, e);
        // A break at the end stands for nothing.
        found = ends != std::wstring::npos && (match == TextMatch::Start || ends == s.size() || s.substr(ends) == L"\n");
    }
    if (found)
        return testing::AssertionSuccess();
    const char* how = match == TextMatch::Whole ? "not" : match == TextMatch::Start ? "not starting with" : "without";
    return testing::AssertionFailure() << "the window shows \"" << Narrow(shown) << "\", " << how << " \""
                                       << Narrow(expected) << "\"";
}

// The same of a window's own text (a label's, a status pane's).
inline testing::AssertionResult ShowsText(const wxString& shown, const std::wstring& expected,
                                          TextMatch match = TextMatch::Whole)
{
    return ShowsText(shown.ToStdWstring(), expected, match);
}

}  // namespace orva::test
