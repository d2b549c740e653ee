/*
 * Colours a value by finding the neighbouring stops around it and blending linearly between them.
 * Stops sit at quarter points of the range, so one table serves any minimum and maximum. Inversion
 * mirrors the value before the lookup, except for gray, where the resulting colour is subtracted
 * instead.
 */
#include "render/colour_map.h"

#include <array>

const wchar_t* const kColorSchemeNames[8] = {
    L"Gray Color Map",         L"Rainbow Color Map",      L"Customized Color Map-1", L"Customized Color Map-2",
    L"Customized Color Map-3", L"Customized Color Map-4", L"Customized Color Map-5", L"Customized Color Map-6"};

namespace {

struct Stop {
    int at;  // 0 minimum, 1 first quarter, 2 middle, 3 third quarter, 4 maximum
    float r, g, b;
};

struct Scheme {
    int count;
    Stop stops[5];
};

constexpr Scheme kSchemes[8] = {
    {2, {{0, 0.2f, 0.2f, 0.2f}, {4, 0.9f, 0.9f, 0.9f}}},
    {5, {{0, 0, 0, 1}, {1, 0, 1, 1}, {2, 0, 1, 0}, {3, 1, 1, 0}, {4, 1, 0, 0}}},
    {3, {{0, 0.1f, 0.1f, 0.44f}, {2, 1, 1, 1}, {4, 0.82f, 0.41f, 0.12f}}},
    {3, {{0, 0, 0, 1}, {2, 0, 1, 1}, {4, 1, 1, 0}}},
    {2, {{0, 1, 1, 0.3f}, {4, 0.3f, 0.3f, 1}}},
    {2, {{0, 0, 0, 1}, {4, 0.9f, 1, 1}}},
    {2, {{0, 0.3f, 1, 0.3f}, {4, 1, 0.3f, 0.3f}}},
    {2, {{0, 1, 0, 0}, {4, 1, 1, 0.9f}}},
};

void Interpolate(const Scheme& s, double v, double a, double z, float& r, float& g, float& b)
{
    const double m = (a + z) / 2, q1 = (a + m) / 2, q3 = (m + z) / 2;
    const double where[5] = {a, q1, m, q3, z};
    const Stop& first = s.stops[0];
    if (v <= a) {
        r = first.r;
        g = first.g;
        b = first.b;
        return;
    }
    // An interval excludes its lower end and includes its upper, so the divisor x1 - x0 is above
    // zero even if minimum equals maximum. In the rainbow scheme over 0 to 100, 30 falls between
    // 25 and 50: t is 0.2, giving green 1 and blue 0.8.
    for (int k = 1; k < s.count; ++k) {
        const Stop& lo = s.stops[k - 1];
        const Stop& hi = s.stops[k];
        const double x0 = where[lo.at], x1 = where[hi.at];
        if (v > x0 && v <= x1) {
            const double t = (v - x0) / (x1 - x0);
            r = static_cast<float>(lo.r + (hi.r - lo.r) * t);
            g = static_cast<float>(lo.g + (hi.g - lo.g) * t);
            b = static_cast<float>(lo.b + (hi.b - lo.b) * t);
            return;
        }
    }
    // Reached by values above the maximum, and by NaN, which fails every comparison.
    const Stop& last = s.stops[s.count - 1];
    r = last.r;
    g = last.g;
    b = last.b;
}

}  // namespace

void MapValueToColor(int scheme, int invert, double value, double minimum, double maximum, float& r, float& g,
                     float& b)
{
    if (scheme < 0 || scheme > 7)
        return;
    const Scheme& s = kSchemes[scheme];
    if (!invert) {
        Interpolate(s, value, minimum, maximum, r, g, b);
    } else if (scheme == kGrayColorMap) {
        Interpolate(s, value, minimum, maximum, r, g, b);
        // Gray then runs from 0.7 at the minimum to 0 at the maximum, not the 0.9 to 0.2 that
        // mirroring would give.
        r = 0.9f - r;
        g = 0.9f - g;
        b = 0.9f - b;
    } else {
        Interpolate(s, minimum + maximum - value, minimum, maximum, r, g, b);
    }
}
