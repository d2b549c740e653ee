#include "datastore/file_scan.h"

#include <algorithm>
#include <cstring>

namespace file_scan {

int LineNumberAt(std::string_view text, std::size_t position)
{
    position = std::min(position, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

std::wstring AtLine(const orva::TokenScanner& scanner, std::wstring_view what)
{
    // The value that failed starts after the blanks at the scanner's position.
    const std::string_view text = scanner.Text();
    std::size_t pos = scanner.Position();
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
        ++pos;
    // A file that ended is reported at its last line holding text, not at the empty
    // one after its final line end.
    if (pos == text.size()) {
        const std::size_t last = text.find_last_not_of(" \t\r\n");
        pos = last == std::string_view::npos ? 0 : last;
    }
    std::wstring out = L"Line " + std::to_wstring(LineNumberAt(text, pos)) + L": ";
    out += what;
    return out;
}

int CountValues(std::string_view line)
{
    int count = 0;
    bool inValue = false;
    for (char c : line) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank && !inValue)
            ++count;
        inValue = !blank;
    }
    return count;
}

bool SplitAtMiddleLine(std::string_view text, std::size_t begin, LineSplit& split)
{
    if (begin >= text.size())
        return false;
    const std::size_t end = text.find('\n', begin + (text.size() - begin) / 2);
    if (end == std::string_view::npos || end + 1 >= text.size())
        return false;
    split.middle = end + 1;
    // memchr from line to line: the library's search runs many bytes a step, a byte count
    // one (this count comes before either half's reader can start).
    split.linesBefore = 0;
    for (const char *p = text.data() + begin, *stop = text.data() + split.middle;
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(stop - p)))) != nullptr; ++p)
        ++split.linesBefore;
    return split.linesBefore > 0;
}

bool ReachedMiddle(std::string_view text, std::size_t position, std::size_t middle)
{
    if (position > middle)
        return false;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(position),
                       text.begin() + static_cast<std::ptrdiff_t>(middle), blank);
}

}
