/*
 * Loads a file into a string and takes lines, tokens and numbers out of text. Lines and tokens are
 * views into the caller's buffer, which must outlive them. The scanner and the whole-token
 * functions share two prefix parsers: the scanner goes on from where the number ended, while
 * ParseDouble and ParseInt also demand that nothing is left over. A parsed number reaches the
 * caller's variable only on success.
 */
#include "platform/text_reader.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <type_traits>

#include "platform/large_array.h"
#include "platform/plain_decimal.h"
#include "platform/regular_file.h"

namespace orva {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// from_chars rejects a leading '+', which C streams accept.
std::from_chars_result ParseDoublePrefix(const char* first, const char* last, double& value)
{
    // The plus stays when a minus follows: dropping it from +-5 would leave -5, a valid number.
    if (first < last && *first == '+' && first + 1 < last && *(first + 1) != '-')
        ++first;
    if (const char* end = nullptr; ParsePlainDecimal(first, last, value, end))
        return {end, std::errc()};
    auto r = std::from_chars(first, last, value, std::chars_format::general);
    // On this error from_chars leaves value unset but still points past the number, so the scanner
    // can go on behind it: 1e999 becomes infinity. The copy gives strtod the terminating null it
    // needs.
    if (r.ec == std::errc::result_out_of_range) {
        // Keep what strtod gives (a huge or tiny value) instead of failing the whole file.
        std::string token(first, r.ptr);
        value = std::strtod(token.c_str(), nullptr);
        r.ec = std::errc();
    }
    return r;
}

template <class Int>
std::from_chars_result ParseIntPrefix(const char* first, const char* last, Int& value)
{
    if (first < last && *first == '+' && first + 1 < last && *(first + 1) != '-')
        ++first;
    // Unlike the double version, an out-of-range result stays an error: 3000000000 does not fit a
    // 32-bit int and fails.
    return std::from_chars(first, last, value);
}

}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    out.clear();
    RegularFile file(path);
    if (!file.IsOpen())
        return false;
    ReserveLarge(out, static_cast<std::size_t>(file.Size()));
    out.resize(static_cast<std::size_t>(file.Size()));
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so it repeats until the buffer is full, and
    // a signal's interruption is retried. If the file ends early or a read fails, got falls short
    // and the partial text is dropped below.
    while (got < out.size()) {
        const ssize_t n = ::read(file.Descriptor(), out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got != out.size()) {
        out.clear();
        return false;
    }
    return true;
}

bool LineReader::Next(std::string_view& line)
{
    // A final LF starts no further line: "a\n" gives one line, "a\n\n" gives two, the second
    // empty.
    if (m_pos >= m_text.size())
        return false;
    std::size_t end = m_text.find('\n', m_pos);
    std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end == std::string_view::npos)
        end = m_text.size();
    std::size_t stop = end;
    // The test against m_pos keeps an empty line from looking at the character before its own
    // start. Only one CR is removed.
    if (stop > m_pos && m_text[stop - 1] == '\r')
        --stop;
    line = m_text.substr(m_pos, stop - m_pos);
    m_pos = next;
    ++m_line;
    return true;
}

void TokenScanner::SkipWhitespace()
{
    while (m_pos < m_text.size() && IsBlank(m_text[m_pos]))
        ++m_pos;
}

bool TokenScanner::AtEnd()
{
    SkipWhitespace();
    return m_pos >= m_text.size();
}

bool TokenScanner::ReadToken(std::string_view& token)
{
    SkipWhitespace();
    if (m_pos >= m_text.size()) {
        m_failed = true;
        return false;
    }
    std::size_t start = m_pos;
    while (m_pos < m_text.size() && !IsBlank(m_text[m_pos]))
        ++m_pos;
    token = m_text.substr(start, m_pos - start);
    return true;
}

bool TokenScanner::ReadDouble(double& value)
{
    return ReadNumber(value);
}

bool TokenScanner::ReadFloat(float& value)
{
    double v = 0;
    if (!ReadDouble(v))
        return false;
    value = static_cast<float>(v);
    return true;
}

bool TokenScanner::ReadInt64(long long& value)
{
    return ReadNumber(value);
}

bool TokenScanner::ReadInt(int& value)
{
    return ReadNumber(value);
}

template <class Number>
bool TokenScanner::ReadNumber(Number& value)
{
    SkipWhitespace();
    if (m_pos >= m_text.size()) {
        m_failed = true;
        return false;
    }
    const char* first = m_text.data() + m_pos;
    const char* last = m_text.data() + m_text.size();
    // Parsed into a local so that a failure leaves the caller's value alone; m_pos then stays at
    // the start of the rejected text, past the blanks.
    Number v = 0;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<Number>)
        r = ParseDoublePrefix(first, last, v);
    else
        r = ParseIntPrefix(first, last, v);
    if (r.ec != std::errc() || r.ptr == first) {
        m_failed = true;
        return false;
    }
    // Stops right behind the number, not at the next blank: ReadInt on "1.5" gives 1 and the next
    // read starts at ".5".
    m_pos += static_cast<std::size_t>(r.ptr - first);
    value = v;
    return true;
}

bool TokenScanner::ReadLine(std::string_view& line)
{
    // Blanks are not skipped first. After ReadInt takes the 7 of "7\nabc", this returns the empty
    // rest of that line, and only the next call gives "abc".
    if (m_pos >= m_text.size()) {
        m_failed = true;
        return false;
    }
    std::size_t end = m_text.find('\n', m_pos);
    std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end == std::string_view::npos)
        end = m_text.size();
    std::size_t stop = end;
    if (stop > m_pos && m_text[stop - 1] == '\r')
        --stop;
    line = m_text.substr(m_pos, stop - m_pos);
    m_pos = next;
    return true;
}

void TokenScanner::SkipLine()
{
    // At the end of the text this does nothing and, unlike ReadLine, sets no failure.
    std::size_t end = m_text.find('\n', m_pos);
    m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
}

bool ParseDouble(std::string_view token, double& value)
{
    token = Trim(token);
    if (token.empty())
        return false;
    double v = 0;
    auto r = ParseDoublePrefix(token.data(), token.data() + token.size(), v);
    // A valid start is not enough: "1.5x" stops at the x and is refused.
    if (r.ec != std::errc() || r.ptr != token.data() + token.size())
        return false;
    value = v;
    return true;
}

bool ParseInt(std::string_view token, int& value)
{
    token = Trim(token);
    if (token.empty())
        return false;
    int v = 0;
    auto r = ParseIntPrefix(token.data(), token.data() + token.size(), v);
    if (r.ec != std::errc() || r.ptr != token.data() + token.size())
        return false;
    value = v;
    return true;
}

double LeadingDouble(std::string_view text)
{
    TokenScanner scanner(text);
    double value = 0.0;
    // What follows the number is ignored: "12.5 mm" gives 12.5.
    return scanner.ReadDouble(value) ? value : 0.0;
}

std::string_view Trim(std::string_view text)
{
    std::size_t a = 0;
    std::size_t b = text.size();
    while (a < b && IsBlank(text[a]))
        ++a;
    // Stopping at a makes an all-blank text come out as an empty view.
    while (b > a && IsBlank(text[b - 1]))
        --b;
    return text.substr(a, b - a);
}

}
