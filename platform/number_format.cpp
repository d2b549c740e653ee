#include "platform/number_format.h"

#include <cstdlib>

#include <algorithm>

#include "platform/little_endian.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace orva {

namespace {

// std::to_chars never consults the locale, which is why it is the exact conversion here.
void AppendChars(std::string& out, double value, std::chars_format format, int precision)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc()) {
        out += "0";
        return;
    }
    out.append(buffer, result.ptr);
}

// printf writes "nan", "inf" and "-nan"; keep the C library's spelling so files stay as before.
bool AppendNonFinite(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += std::signbit(value) ? "-nan" : "nan";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return true;
    }
    return false;
}

// The library's conversions cost 40 to 130 ns a number, which bounds every text export.
// All three forms come instead from one rounded integer m = round(|v| x 10^s), computed with
// one multiplication or division by a power of ten. That scaling is within a relative
// 1.2e-16 of the exact product where the power is exact (|s| <= 22) and 1e-15 elsewhere
// (the table's rounded powers), so a fraction farther than that from one half rounds as
// the exact value does; the rare values nearer a tie (every exact tie among them), tiny,
// huge and non-finite ones, and precisions beyond 15 digits take the exact conversion.
constexpr int kMaxDigits = 15;
constexpr std::uint64_t kTen[kMaxDigits + 2] = {1ull,
                                                10ull,
                                                100ull,
                                                1000ull,
                                                10000ull,
                                                100000ull,
                                                1000000ull,
                                                10000000ull,
                                                100000000ull,
                                                1000000000ull,
                                                10000000000ull,
                                                100000000000ull,
                                                1000000000000ull,
                                                10000000000000ull,
                                                100000000000000ull,
                                                1000000000000000ull,
                                                10000000000000000ull};

// 10^k for k in -330..330; 0..22 by exact multiplication, the rest as pow rounds them.
inline const double* Powers()
{
    static const std::array<double, 661> table = [] {
        std::array<double, 661> p{};
        for (int k = -330; k <= 330; ++k)
            p[static_cast<std::size_t>(k + 330)] = std::pow(10.0, k);
        double exact = 1.0;
        for (int k = 0; k <= 22; ++k, exact *= 10.0)
            p[static_cast<std::size_t>(k + 330)] = exact;
        return p;
    }();
    return table.data() + 330;
}

inline __attribute__((always_inline)) bool RoundScaled(const double* p, double a, int s, std::uint64_t& m)
{
    if (s < -330 || s > 330)
        return false;
    // Dividing by an exact power keeps the one rounding where the negative power is not exact.
    const double scaled = s >= 0 ? a * p[s] : (s >= -22 ? a / p[-s] : a * p[s]);
    if (!(scaled < 1e15))
        return false;
    // Truncation is the floor here (0 <= scaled < 1e15), and exact; through the signed
    // type, whose conversions are one instruction each.
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    const double margin = scaled * (s >= -22 && s <= 22 ? 1.2e-16 : 1e-15);
    if (std::fabs(fraction - 0.5) <= margin)
        return false;
    m = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// The decimal exponent e and the digits + 1 significant digits m of a (10^digits <= m <
// 10^(digits + 1), a ~ m x 10^(e - digits)), or false for the exact conversion.
inline __attribute__((always_inline)) bool SignificantDigits(double a, int digits, std::uint64_t& m, int& e)
{
    if (digits < 0 || digits + 1 > kMaxDigits)
        return false;
    if (a == 0.0) {
        m = 0;
        e = 0;
        return true;
    }
    if (!(a >= 1e-290 && a <= 1e290))
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    // floor(b log10 2) for the binary exponent b: e or e - 1, put right by one comparison.
    e = ((static_cast<int>((bits >> 52) & 0x7ff) - 1023) * 78913) >> 18;
    const double* p = Powers();
    if (a >= p[e + 1])
        ++e;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!RoundScaled(p, a, digits - e, m))
            return false;
        if (m >= kTen[digits + 1])
            ++e;  // rounded up to the next power of ten
        else if (m < kTen[digits])
            --e;
        else
            return true;
    }
    return false;
}

constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

// The 8 decimal digits of m < 10^8 at `to`, all at once: two 4-digit halves in the 32-bit
// lanes of one word, split into 2-digit lanes of 16 bits, then into digits, one byte each
// (the reciprocal multiplications are exact for these ranges).
inline void WriteEightDigits(char* to, std::uint32_t m)
{
    const std::uint32_t high = m / 10000;
    const std::uint64_t halves = high | (static_cast<std::uint64_t>(m - high * 10000) << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
    const std::uint64_t digits = tens | ((pairs - tens * 10) << 8) | 0x3030303030303030ull;
    std::memcpy(to, &digits, 8);
}

// The count lowest decimal digits of m, ending at end; returns their start. Eight digits
// a step, then pairs.
inline __attribute__((always_inline)) char* WriteDigits(char* end, std::uint64_t m, int count)
{
    while (count >= 8) {
        end -= 8;
        WriteEightDigits(end, static_cast<std::uint32_t>(m % 100000000));
        m /= 100000000;
        count -= 8;
    }
    while (count >= 2) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (m % 100), 2);
        m /= 100;
        count -= 2;
    }
    if (count == 1)
        *--end = static_cast<char>('0' + m % 10);
    return end;
}

inline char* WriteExponent(char* p, int e)
{
    *p++ = 'e';
    *p++ = e < 0 ? '-' : '+';
    const int ae = e < 0 ? -e : e;
    if (ae >= 100)
        *p++ = static_cast<char>('0' + ae / 100);
    std::memcpy(p, kPairs + 2 * (ae % 100), 2);
    return p + 2;
}

// "e-99" to "e+99", the exponents of nearly every number written.
constexpr std::array<std::array<char, 4>, 199> kExponentTexts = [] {
    std::array<std::array<char, 4>, 199> t{};
    for (int e = -99; e <= 99; ++e) {
        const int ae = e < 0 ? -e : e;
        t[static_cast<std::size_t>(e + 99)] = {'e', e < 0 ? '-' : '+', static_cast<char>('0' + ae / 10),
                                               static_cast<char>('0' + ae % 10)};
    }
    return t;
}();

// "%.<decimals>e" at p (room for decimals + 8 characters); null for the exact conversion.
// Inlined with the common counts of decimals, for which the digit counts fold away.
inline __attribute__((always_inline)) char* WriteScientificDigits(char* p, double value, int decimals)
{
    if (decimals < 0 || decimals + 1 > kMaxDigits)
        return nullptr;
    const double a = std::fabs(value);
    std::uint64_t m = 0;
    int e = 0;
    // A normal number whose exponent the estimate gives and whose digits need no second
    // rounding goes straight through; zero, extremes and the rest take SignificantDigits.
    bool found = false;
    if (a >= 1e-290 && a <= 1e290) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &a, sizeof bits);
        e = ((static_cast<int>((bits >> 52) & 0x7ff) - 1023) * 78913) >> 18;
        const double* powers = Powers();
        e += a >= powers[e + 1] ? 1 : 0;
        found = RoundScaled(powers, a, decimals - e, m) && m - kTen[decimals] < kTen[decimals + 1] - kTen[decimals];
    }
    if (!found && !SignificantDigits(a, decimals, m, e))
        return nullptr;
    *p = '-';
    p += std::signbit(value) ? 1 : 0;
    if (decimals == 8) {
        const std::uint64_t first = m / 100000000;
        p[0] = static_cast<char>('0' + first);
        p[1] = '.';
        WriteEightDigits(p + 2, static_cast<std::uint32_t>(m - first * 100000000));
        p += 10;
    } else {
        // The digits after the point first, then the leading one before them.
        char* point = p + 1;
        if (decimals > 0) {
            WriteDigits(point + 1 + decimals, m, decimals);
            *point = '.';
            p = point + 1 + decimals;
        } else {
            p = point;
        }
        point[-1] = static_cast<char>('0' + m / kTen[decimals]);
    }
    if (e > -100 && e < 100) {
        std::memcpy(p, kExponentTexts[static_cast<std::size_t>(e + 99)].data(), 4);
        return p + 4;
    }
    return WriteExponent(p, e);
}

// "%.8e", the form of the history exports, for the numbers whose scaling by 10^(8 - e) is by
// an exact power (e from -14 to 30) and lands clear of a rounding tie; null for the
// others. The whole of it inline, being millions of numbers a frame.
inline __attribute__((always_inline)) char* WriteScientific8(char* p, double value, const double* powers)
{
    constexpr int kDecimals = 8;
    const double a = std::fabs(value);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    int e = ((static_cast<int>((bits >> 52) & 0x7ff) - 1023) * 78913) >> 18;
    e += a >= powers[e + 1] ? 1 : 0;
    const int s = kDecimals - e;
    if (static_cast<unsigned>(s + 22) > 44u) {
        if (a != 0.0)
            return nullptr;  // tiny, huge and non-finite numbers
        *p = '-';
        p += std::signbit(value) ? 1 : 0;
        std::memcpy(p, "0.00000000e+00", 14);
        return p + 14;
    }
    const double scaled = s >= 0 ? a * powers[s] : a / powers[-s];
    const auto whole = static_cast<std::int64_t>(scaled);  // below 2^31 here
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= scaled * 1.2e-16)
        return nullptr;
    const auto m = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (m - kTen[kDecimals] >= kTen[kDecimals + 1] - kTen[kDecimals])
        return nullptr;  // rounded up to the next power of ten, or the estimate was off
    *p = '-';
    p += std::signbit(value) ? 1 : 0;
    const std::uint64_t first = m / 100000000;
    p[0] = static_cast<char>('0' + first);
    p[1] = '.';
    WriteEightDigits(p + 2, static_cast<std::uint32_t>(m - first * 100000000));
    std::memcpy(p + 10, kExponentTexts[static_cast<std::size_t>(e + 99)].data(), 4);
    return p + 14;
}

char* WriteScientificFast(char* p, double value, int decimals)
{
    if (decimals == 8)
        if (char* end = WriteScientific8(p, value, Powers()))
            return end;
    return WriteScientificDigits(p, value, decimals);
}

bool AppendScientificFast(std::string& out, double value, int decimals)
{
    char text[48];
    const char* end = WriteScientificFast(text, value, decimals);
    if (!end)
        return false;
    out.append(text, static_cast<std::size_t>(end - text));
    return true;
}

// "%.<decimals>f"
// The digits of 0 <= v < 10^8 at p; returns their end.
inline __attribute__((always_inline)) char* WriteSmallInt(char* p, std::uint32_t v)
{
    const int count = 1 + (v >= 10) + (v >= 100) + (v >= 1000) + (v >= 10000) + (v >= 100000) + (v >= 1000000) +
                      (v >= 10000000);
    WriteDigits(p + count, v, count);
    return p + count;
}

// "%.<decimals>f" at p (room for 18 + decimals characters); null for the exact conversion.
inline __attribute__((always_inline)) char* WriteFixedFast(char* p, double value, int decimals)
{
    std::uint64_t m = 0;
    if (decimals < 0 || decimals > kMaxDigits || !RoundScaled(Powers(), std::fabs(value), decimals, m))
        return nullptr;
    const std::uint64_t whole = m / kTen[decimals];
    *p = '-';
    p += std::signbit(value) ? 1 : 0;
    if (whole < 100000000) {
        p = WriteSmallInt(p, static_cast<std::uint32_t>(whole));
    } else {
        int digits = 9;
        while (digits < kMaxDigits + 1 && whole >= kTen[digits])
            ++digits;
        p = WriteDigits(p + digits, whole, digits) + digits;
    }
    if (decimals == 0)
        return p;
    *p = '.';
    const std::uint64_t fraction = m - whole * kTen[decimals];
    if (decimals == 8)
        WriteEightDigits(p + 1, static_cast<std::uint32_t>(fraction));
    else
        WriteDigits(p + 1 + decimals, fraction, decimals);
    return p + 1 + decimals;
}

bool AppendFixedFast(std::string& out, double value, int decimals)
{
    char text[48];
    const char* end = WriteFixedFast(text, value, decimals);
    if (!end)
        return false;
    out.append(text, static_cast<std::size_t>(end - text));
    return true;
}

// "%.<significant>g": the significant digits and exponent X as "%e" gives them, written
// in fixed form when -4 <= X < significant, without trailing zeros.
bool AppendGeneralFast(std::string& out, double value, int significant)
{
    if (significant < 1)
        significant = 1;
    std::uint64_t m = 0;
    int e = 0;
    if (!SignificantDigits(std::fabs(value), significant - 1, m, e))
        return false;
    char digits[kMaxDigits + 1];
    WriteDigits(digits + significant, m, significant);
    int last = significant - 1;  // the last digit kept once trailing zeros go
    while (last > 0 && digits[last] == '0')
        --last;
    char text[48];
    char* p = text;
    if (std::signbit(value))
        *p++ = '-';
    if (e >= -4 && e < significant) {
        if (e >= 0) {
            std::memcpy(p, digits, static_cast<std::size_t>(e + 1));
            p += e + 1;
            if (last > e) {
                *p++ = '.';
                std::memcpy(p, digits + e + 1, static_cast<std::size_t>(last - e));
                p += last - e;
            }
        } else {
            *p++ = '0';
            *p++ = '.';
            for (int k = 0; k < -e - 1; ++k)
                *p++ = '0';
            std::memcpy(p, digits, static_cast<std::size_t>(last + 1));
            p += last + 1;
        }
    } else {
        *p++ = digits[0];
        if (last > 0) {
            *p++ = '.';
            std::memcpy(p, digits + 1, static_cast<std::size_t>(last));
            p += last;
        }
        p = WriteExponent(p, e);
    }
    out.append(text, static_cast<std::size_t>(p - text));
    return true;
}

}

void AppendFixed(std::string& out, double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (!AppendNonFinite(out, value) && !AppendFixedFast(out, value, decimals))
        AppendChars(out, value, std::chars_format::fixed, decimals);
}

void AppendDefault(std::string& out, double value)
{
    AppendGeneral(out, value, 6);
}

void AppendGeneral(std::string& out, double value, int significantDigits)
{
    if (significantDigits < 1)
        significantDigits = 1;
    if (!AppendNonFinite(out, value) && !AppendGeneralFast(out, value, significantDigits))
        AppendChars(out, value, std::chars_format::general, significantDigits);
}

void AppendScientific(std::string& out, double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (!AppendNonFinite(out, value) && !AppendScientificFast(out, value, decimals))
        AppendChars(out, value, std::chars_format::scientific, decimals);
}

void NumberWriter::Flush()
{
    m_out.append(m_block, static_cast<std::size_t>(m_at - m_block));
    m_at = m_block;
}

void NumberWriter::Scientific(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals < kMaxDigits) {
        Room(64);
        char* end = decimals == 8 ? WriteScientific8(m_at, value, Powers()) : nullptr;
        if (end || (end = WriteScientificDigits(m_at, value, decimals))) {
            m_at = end;
            return;
        }
    }
    Flush();
    AppendScientific(m_out, value, decimals);
}

void NumberWriter::Fixed(double value, int decimals)
{
    // Eight decimals, the mesh files' form, with the counts folded into the code.
    if (decimals == 8) {
        Room(64);
        if (char* end = WriteFixedFast(m_at, value, 8)) {
            m_at = end;
            return;
        }
    }
    if (decimals < 0)
        decimals = 0;
    if (decimals <= kMaxDigits) {
        Room(64);
        if (char* end = WriteFixedFast(m_at, value, decimals)) {
            m_at = end;
            return;
        }
    }
    Flush();
    AppendFixed(m_out, value, decimals);
}

void NumberWriter::Int(long long value)
{
    Room(24);
    if (value >= 0 && value < 100000000)
        m_at = WriteSmallInt(m_at, static_cast<std::uint32_t>(value));
    else
        m_at = std::to_chars(m_at, m_block + kBlock, value).ptr;
}

void NumberWriter::ScientificReals(const char* bytes, std::size_t count, int decimals, char after)
{
    const double* powers = Powers();
    for (std::size_t k = 0; k < count; ++k, bytes += 4) {
        const double value = DecodeLittleEndian<float>(bytes);
        Room(64);
        char* end = decimals == 8 ? WriteScientific8(m_at, value, powers) : nullptr;
        if (end) {
            *end = after;
            m_at = end + 1;
            continue;
        }
        Scientific(value, decimals);
        Char(after);
    }
}

void NumberWriter::Ints(const char* bytes, std::size_t count, char after)
{
    for (std::size_t k = 0; k < count; ++k, bytes += 4) {
        const std::int32_t v = DecodeLittleEndian<std::int32_t>(bytes);
        Room(24);
        if (v >= 0 && v < 100000000)
            m_at = WriteSmallInt(m_at, static_cast<std::uint32_t>(v));
        else
            m_at = std::to_chars(m_at, m_block + kBlock, v).ptr;
        *m_at++ = after;
    }
}

void AppendScientificExp3(std::string& out, double value, int decimals)
{
    const std::size_t start = out.size();
    AppendScientific(out, value, decimals);
    // to_chars writes at least two exponent digits; pad to three after the sign.
    const std::size_t e = out.find('e', start);
    if (e != std::string::npos && out.size() - e == 4)
        out.insert(e + 2, 1, '0');
}

void AppendScientificLine(std::string& out, std::initializer_list<double> values, int decimals)
{
    bool first = true;
    for (double v : values) {
        if (!first)
            out += '\t';
        first = false;
        AppendScientific(out, v, decimals);
    }
    out += '\n';
}

void AppendInt(std::string& out, long long value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string FormatFixed(double value, int decimals)
{
    std::string s;
    AppendFixed(s, value, decimals);
    return s;
}

std::string FormatShown(double value, int decimals)
{
    if (!std::isfinite(value))
        return FormatDefault(value);
    int digits = std::clamp(decimals, 0, 15);
    std::string text = FormatFixed(value, digits);
    while (digits < 15 && std::abs(std::strtod(text.c_str(), nullptr) - value) > 1e-3 * std::abs(value))
        text = FormatFixed(value, ++digits);
    return text;
}

std::string FormatDefault(double value)
{
    std::string s;
    AppendDefault(s, value);
    return s;
}

std::string FormatGeneral(double value, int significantDigits)
{
    std::string s;
    AppendGeneral(s, value, significantDigits);
    return s;
}

std::string FormatScientific(double value, int decimals)
{
    std::string s;
    AppendScientific(s, value, decimals);
    return s;
}

std::string FormatScientificExp3(double value, int decimals)
{
    std::string s;
    AppendScientificExp3(s, value, decimals);
    return s;
}

std::string FormatInt(long long value)
{
    std::string s;
    AppendInt(s, value);
    return s;
}

std::wstring Widen(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out.push_back(static_cast<wchar_t>(c)); ++i; continue; }  // stray byte: keep as Latin-1
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(static_cast<wchar_t>(c));
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += extra + 1;
    }
    return out;
}

std::string Narrow(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (wchar_t wc : wide) {
        auto cp = static_cast<char32_t>(wc);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}
