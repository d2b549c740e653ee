#pragma once
// The one fast read of the decimals mesh and grid files are made of, inline so that a reader
// of millions of values can take it in its own loop (TokenScanner takes it first too).
#include <bit>
#include <cstdint>
#include <cstring>

namespace orva {

namespace plain_decimal {

// Eight digit characters at p, read as one little-endian word: whether all are digits,
// and their value.
[[gnu::always_inline]] inline bool EightDigits(const char* p, std::uint64_t& value)
{
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    if (((w & 0xF0F0F0F0F0F0F0F0ULL) | (((w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) !=
        0x3333333333333333ULL)
        return false;
    w -= 0x3030303030303030ULL;
    w = w * 10 + (w >> 8);  // pairs of digits
    constexpr std::uint64_t kMask = 0x000000FF000000FFULL;
    constexpr std::uint64_t kHigh = 100 + (1000000ULL << 32), kLow = 1 + (10000ULL << 32);
    value = (((w & kMask) * kHigh) + (((w >> 16) & kMask) * kLow)) >> 32;
    return true;
}

// Digits from p on into the mantissa, eight at a time where the text allows.
[[gnu::always_inline]] inline const char* ReadDigits(const char* p, const char* last, std::uint64_t& mantissa, int& digits)
{
    std::uint64_t eight = 0;
    while (last - p >= 8 && digits <= 11 && EightDigits(p, eight)) {
        mantissa = mantissa * 100000000ULL + eight;
        digits += 8;
        p += 8;
    }
    while (p < last && static_cast<unsigned>(*p - '0') < 10u) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        ++digits;
        ++p;
    }
    return p;
}

}  // namespace plain_decimal

// Plain decimals ("-512345.00000000", "120.25") as mesh and grid files write them, in
// one pass: when the digits fit 2^53 and at most 22 follow the point, digits / 10^k is
// exact in both operands and so correctly rounded, the same double from_chars gives.
// Anything else (an exponent, more digits, inf, nan, no digit before the point, a leading
// '+') gives false and is left to from_chars. On true, `end` is the first byte after it.
[[gnu::always_inline]] inline bool ParsePlainDecimal(const char* first, const char* last, double& value, const char*& end)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative)
        ++p;
    const char* digitsBegin = p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    p = plain_decimal::ReadDigits(p, last, mantissa, digits);
    if (p == digitsBegin)
        return false;
    int fraction = 0;
    if (p < last && *p == '.') {
        const int before = digits;
        p = plain_decimal::ReadDigits(p + 1, last, mantissa, digits);
        fraction = digits - before;
    }
    if (p < last && (*p == 'e' || *p == 'E'))
        return false;
    // 19 digits cannot overflow the sum; the mantissa must still be exact in a double.
    if (digits > 19 || fraction > 22 || mantissa > (1ULL << 53))
        return false;
    const double v = static_cast<double>(mantissa) / kPowers[fraction];
    value = negative ? -v : v;
    end = p;
    return true;
}

}  // namespace orva
