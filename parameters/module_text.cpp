/*
 * Cuts text lines into pieces and reads numbers from them without copying: the views point into
 * the caller's line, which must outlive them.
 */
#include "parameters/module_text.h"

#include <algorithm>

#include "platform/text_reader.h"

namespace parameter_io {

std::vector<std::string_view> SplitAtBlanks(std::string_view line)
{
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t start = line.find_first_not_of(" \t", pos);
        // Only blanks are left, so trailing ones add no empty piece; a blank line gives an empty
        // vector.
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = line.size();
        pieces.push_back(line.substr(start, end - start));
        pos = end;
    }
    return pieces;
}

double LeadingNumber(std::string_view piece)
{
    return orva::LeadingDouble(piece);
}

std::string_view LineHead(std::string_view line, std::size_t limit)
{
    return line.substr(0, std::min(line.size(), limit));
}

}
