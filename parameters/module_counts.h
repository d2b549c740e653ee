#pragma once
// Checks of the counts that the module parameter files carry, before anything is
// allocated for them: a fixed table bounds some, the size of the file all the others
// (every value takes at least one character of the unread text).
#include <cstddef>
#include <string>

namespace parameter_io {

// Reports the count and returns false when it lies outside [minimum, maximum].
bool CountInRange(const std::string& path, const wchar_t* what, long long value, long long minimum,
                  long long maximum);

// Reports the count and returns false when `rows` rows of `valuesPerRow` values cannot
// stand in `remaining` characters, or when `rows` is negative.
bool RowsFitFile(const std::string& path, const wchar_t* what, long long rows, long long valuesPerRow,
                 std::size_t remaining);

}
