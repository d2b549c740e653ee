#include "datastore/file_scan.h"

#include <algorithm>
#include <functional>

#include "platform/worker_pool.h"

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

namespace {

// The '\n' in [p, stop), 255 blocks of 32 bytes summed in byte counters at a time so that
// the compiler keeps them in vector registers.
std::size_t CountLineEnds(const char* p, const char* stop)
{
    constexpr std::size_t kBlock = 32, kBlocks = 255;
    std::size_t total = 0;
    while (static_cast<std::size_t>(stop - p) >= kBlock) {
        const std::size_t blocks = std::min(kBlocks, static_cast<std::size_t>(stop - p) / kBlock);
        unsigned char sums[kBlock] = {};
        for (std::size_t b = 0; b < blocks; ++b, p += kBlock)
            for (std::size_t i = 0; i < kBlock; ++i)
                sums[i] = static_cast<unsigned char>(sums[i] + (p[i] == '\n'));
        for (unsigned char sum : sums)
            total += sum;
    }
    return total + static_cast<std::size_t>(std::count(p, stop, '\n'));
}

}

bool SplitAtLines(std::string_view text, std::size_t begin, int parts, LineSplit& split)
{
    split = LineSplit{};
    if (parts < 1 || begin >= text.size())
        return false;
    const std::size_t size = text.size() - begin;
    split.starts.push_back(begin);
    for (int k = 1; k < parts; ++k) {
        const std::size_t share = size / static_cast<std::size_t>(parts) * static_cast<std::size_t>(k);
        const std::size_t end = text.find('\n', std::max(split.starts.back(), begin + share));
        if (end == std::string_view::npos || end + 1 >= text.size())
            return false;
        split.starts.push_back(end + 1);
    }
    if (parts == 1) {
        split.linesBefore.push_back(0);
        return true;
    }
    // The lines of each piece counted beside each other (every reader waits for the counts),
    // a block of bytes a step: a search from line end to line end costs a call per line.
    std::vector<std::size_t> lines(split.starts.size(), 0);
    auto count = [&](std::size_t k) {
        const char* p = text.data() + split.starts[k];
        const char* stop = k + 1 < split.starts.size() ? text.data() + split.starts[k + 1] : text.data() + text.size();
        lines[k] = CountLineEnds(p, stop);
    };
    std::vector<std::function<void()>> others;
    for (std::size_t k = 1; k + 1 < split.starts.size(); ++k)
        others.emplace_back([&count, k] { count(k); });
    orva::RunBeside([&] { count(0); }, others);
    std::size_t before = 0;
    for (std::size_t k = 0; k < split.starts.size(); ++k) {
        if (k > 0 && lines[k - 1] == 0)
            return false;
        split.linesBefore.push_back(before);
        before += lines[k];
    }
    return true;
}

bool ReachedStart(std::string_view text, std::size_t position, std::size_t start)
{
    if (position > start)
        return false;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(position),
                       text.begin() + static_cast<std::ptrdiff_t>(start), blank);
}

bool ReadPiecesBeside(std::string_view text, const LineSplit& split,
                      const std::function<bool(std::size_t k, bool first, std::size_t& position)>& read)
{
    const std::size_t count = split.starts.size();
    std::vector<char> whole(count, 0);
    auto piece = [&](std::size_t k) {
        std::size_t position = 0;
        whole[k] = read(k, k == 0, position) && (k + 1 == count || ReachedStart(text, position, split.starts[k + 1]));
    };
    std::vector<std::function<void()>> others;
    for (std::size_t k = 1; k < count; ++k)
        others.emplace_back([&piece, k] { piece(k); });
    orva::RunBeside([&] { piece(0); }, others);
    return std::find(whole.begin(), whole.end(), 0) == whole.end();
}

}
