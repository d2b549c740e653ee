#pragma once
// Pieces of the lines that the coastal and chemical readers take whole.
#include <cstddef>
#include <string_view>
#include <vector>

namespace parameter_io {

// The pieces of a line between blanks and TABs.
std::vector<std::string_view> SplitAtBlanks(std::string_view line);
// The number at the start of a piece, as C's atof reads it: 0 when there is none.
double LeadingNumber(std::string_view piece);
// At most the first `limit` characters of a line, as a fixed line buffer takes them.
std::string_view LineHead(std::string_view line, std::size_t limit);

}
