#include "platform/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace orva {

namespace {

// std::to_chars never consults the locale, which is why it is used here.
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

// Fixed notation of a modest value through integer arithmetic, which is several times
// faster than the general conversion. The scaled value stays below 2^50, so its rounding
// error is at most 1/16; a fraction that close to one half could round either way in the
// exact value, and such values (and every other case) take the general conversion.
bool AppendFixedFast(std::string& out, double value, int decimals)
{
    static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double magnitude = std::fabs(value);
    if (decimals > 9 || !(magnitude < 1e6))
        return false;
    const double scaled = magnitude * kScale[decimals];
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 0.1)
        return false;
    unsigned long long n = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
    // Digits from the right: the decimals, the point, then the integer part.
    char buffer[40];
    char* p = buffer + sizeof buffer;
    for (int k = 0; k < decimals; ++k) {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (std::signbit(value))
        *--p = '-';
    out.append(p, static_cast<std::size_t>(buffer + sizeof buffer - p));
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

namespace {

// "%.6g" without the C library's general conversion, which costs about 130 ns a number:
// the six significant digits come from one scaled multiplication. The scaling's error is
// far below the margin kept from a rounding tie, and a value within that margin (or outside
// the plain range) goes the exact way, so the text is always the library's.
bool AppendDefaultFast(std::string& out, double value)
{
    static const std::array<double, 601> kPowers = [] {
        std::array<double, 601> p{};
        for (int k = -300; k <= 300; ++k)
            p[static_cast<std::size_t>(k + 300)] = std::pow(10.0, k);
        return p;
    }();
    const double a = std::fabs(value);
    if (!(a >= 1e-280 && a <= 1e280))
        return false;
    // The decimal exponent from the binary one (floor(b log10 2)), put right by the loop.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binaryExponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    int e = (binaryExponent * 78913) >> 18;
    double m = 0.0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Dividing by an exact power keeps large values exact where they are integers.
        const double scaled = 5 - e >= 0 ? a * kPowers[static_cast<std::size_t>(5 - e + 300)]
                                         : a / kPowers[static_cast<std::size_t>(e - 5 + 300)];
        if (scaled >= 1e7 || scaled < 1e4) {
            e += scaled >= 1e7 ? 1 : -1;
            continue;
        }
        const double whole = static_cast<double>(static_cast<long long>(scaled));
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) < 1e-6)
            return false;
        m = fraction > 0.5 ? whole + 1 : whole;
        if (m >= 1e6)
            ++e;
        else if (m < 1e5)
            --e;
        else
            break;
    }
    if (m < 1e5 || m >= 1e6)
        return false;
    char digits[6];
    long long mi = static_cast<long long>(m);
    for (int k = 5; k >= 0; --k) {
        digits[k] = static_cast<char>('0' + mi % 10);
        mi /= 10;
    }
    int last = 5;  // last significant digit kept after stripping zeros
    while (last > 0 && digits[last] == '0')
        --last;
    char text[32];
    char* p = text;
    if (value < 0)
        *p++ = '-';
    if (e >= -4 && e < 6) {
        if (e >= 0) {
            for (int k = 0; k <= e; ++k)
                *p++ = digits[k];
            if (last > e) {
                *p++ = '.';
                for (int k = e + 1; k <= last; ++k)
                    *p++ = digits[k];
            }
        } else {
            *p++ = '0';
            *p++ = '.';
            for (int k = 0; k < -e - 1; ++k)
                *p++ = '0';
            for (int k = 0; k <= last; ++k)
                *p++ = digits[k];
        }
    } else {
        *p++ = digits[0];
        if (last > 0) {
            *p++ = '.';
            for (int k = 1; k <= last; ++k)
                *p++ = digits[k];
        }
        *p++ = 'e';
        *p++ = e < 0 ? '-' : '+';
        const int ae = e < 0 ? -e : e;
        if (ae >= 100)
            *p++ = static_cast<char>('0' + ae / 100);
        *p++ = static_cast<char>('0' + ae / 10 % 10);
        *p++ = static_cast<char>('0' + ae % 10);
    }
    out.append(text, static_cast<std::size_t>(p - text));
    return true;
}

}

void AppendDefault(std::string& out, double value)
{
    if (AppendNonFinite(out, value))
        return;
    if (!AppendDefaultFast(out, value))
        AppendChars(out, value, std::chars_format::general, 6);
}

void AppendScientific(std::string& out, double value, int decimals)
{
    if (!AppendNonFinite(out, value))
        AppendChars(out, value, std::chars_format::scientific, decimals < 0 ? 0 : decimals);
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

std::string FormatDefault(double value)
{
    std::string s;
    AppendDefault(s, value);
    return s;
}

std::string FormatGeneral(double value, int significantDigits)
{
    std::string s;
    if (!AppendNonFinite(s, value))
        AppendChars(s, value, std::chars_format::general, significantDigits < 1 ? 1 : significantDigits);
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
