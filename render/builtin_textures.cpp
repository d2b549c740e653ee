#include "render/builtin_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

enum class Pattern { Earth, Pebbles, Grass, Sand, Rock, Clay, Water, Ripples, Sacking };

struct Resource {
    int id;
    int width, height;
    Pattern pattern;
    unsigned char base[3];  // red, green, blue
    unsigned char accent[3];
};

constexpr Resource kResources[] = {
    {333, 800, 800, Pattern::Earth, {150, 120, 85}, {95, 75, 50}},
    {349, 800, 800, Pattern::Pebbles, {160, 150, 135}, {100, 95, 85}},
    {350, 1000, 1000, Pattern::Grass, {95, 135, 60}, {60, 95, 35}},
    {351, 800, 800, Pattern::Sand, {215, 195, 150}, {180, 160, 115}},
    {352, 800, 800, Pattern::Rock, {125, 120, 115}, {80, 78, 75}},
    {353, 1000, 1000, Pattern::Clay, {170, 110, 80}, {120, 75, 55}},
    {339, 256, 256, Pattern::Water, {70, 120, 190}, {150, 190, 235}},
    {355, 256, 256, Pattern::Ripples, {60, 110, 170}, {170, 205, 240}},
    {356, 1000, 748, Pattern::Water, {40, 95, 150}, {120, 170, 215}},
    {421, 1000, 748, Pattern::Ripples, {30, 120, 140}, {140, 200, 210}},
    {358, 512, 512, Pattern::Water, {90, 140, 200}, {190, 215, 245}},
    {359, 256, 256, Pattern::Ripples, {20, 70, 130}, {110, 160, 210}},
    {360, 255, 128, Pattern::Sacking, {190, 165, 110}, {140, 115, 70}},
};

// A private hash, so the pictures are the same on every platform and run.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A lattice point's value in [0, 1]; x and y already within the period.
double Lattice(int x, int y, std::uint32_t seed)
{
    return (Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 0xFFFF) / 65535.0;
}

// i within [0, period), so that the pictures tile seamlessly.
int Wrap(int i, int period)
{
    i %= period;
    return i < 0 ? i + period : i;
}

// Smooth value noise in [0, 1] that repeats every `period` cells. A cell's two columns and
// rows are wrapped once, not once a corner: the remainders were most of a picture's time.
double Noise(double x, double y, int period, std::uint32_t seed)
{
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const int xa = Wrap(x0, period), ya = Wrap(y0, period);
    const int xb = xa + 1 == period ? 0 : xa + 1, yb = ya + 1 == period ? 0 : ya + 1;
    const double a = Lattice(xa, ya, seed), b = Lattice(xb, ya, seed);
    const double c = Lattice(xa, yb, seed), d = Lattice(xb, yb, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

double Fractal(double u, double v, std::uint32_t seed)
{
    double sum = 0, amplitude = 0.5;
    int period = 8;
    for (int octave = 0; octave < 3; ++octave) {
        sum += amplitude * Noise(u * period, v * period, period, seed + octave);
        amplitude *= 0.5;
        period *= 2;
    }
    return sum / 0.875;
}

double Shade(Pattern pattern, double u, double v, std::uint32_t seed)
{
    constexpr double kTwoPi = 6.283185307179586;
    switch (pattern) {
    case Pattern::Earth:
    case Pattern::Clay:
        return Fractal(u, v, seed);
    case Pattern::Pebbles: {
        const double n = Noise(u * 24, v * 24, 24, seed);
        return n > 0.55 ? 0.2 + 0.5 * Fractal(u, v, seed + 7) : 0.7 + 0.3 * n;
    }
    case Pattern::Grass:
        return 0.6 * Noise(u * 64, v * 8, 64, seed) + 0.4 * Fractal(u, v, seed + 3);
    case Pattern::Sand:
        return 0.5 + 0.3 * std::sin(kTwoPi * (6 * v + 0.6 * Fractal(u, v, seed))) + 0.2 * Noise(u * 64, v * 64, 64, seed);
    case Pattern::Rock:
        return std::fabs(2 * Fractal(u, v, seed) - 1);
    case Pattern::Water:
        return 0.5 + 0.5 * std::sin(kTwoPi * (4 * u + 3 * Fractal(u, v, seed)));
    case Pattern::Ripples:
        return 0.5 + 0.5 * std::sin(kTwoPi * (8 * v + 2 * Fractal(u, v, seed)));
    case Pattern::Sacking: {
        const double weave = (std::sin(kTwoPi * 32 * u) * std::sin(kTwoPi * 16 * v) + 1) / 2;
        return 0.7 * weave + 0.3 * Noise(u * 32, v * 32, 32, seed);
    }
    }
    return 0.5;
}

// Pictures made or being made, by resource: kept for the process's later views, for every
// new view loads its default textures again and a picture takes a core a tenth of a second.
struct Prepared {
    std::mutex mutex;
    std::map<int, std::shared_future<CGLBitmap24>> pictures;
};
Prepared& PreparedPictures()
{
    static Prepared prepared;
    return prepared;
}

bool MakeBuiltinBitmap(int resourceId, CGLBitmap24& out);

}  // namespace

bool LoadBuiltinBitmap(int resourceId, CGLBitmap24& out)
{
    std::shared_future<CGLBitmap24> made;
    {
        Prepared& prepared = PreparedPictures();
        std::lock_guard<std::mutex> lock(prepared.mutex);
        if (auto it = prepared.pictures.find(resourceId); it != prepared.pictures.end())
            made = it->second;
    }
    if (!made.valid()) {
        if (!MakeBuiltinBitmap(resourceId, out))
            return false;
        std::promise<CGLBitmap24> kept;
        kept.set_value(out);
        Prepared& prepared = PreparedPictures();
        std::lock_guard<std::mutex> lock(prepared.mutex);
        prepared.pictures.emplace(resourceId, kept.get_future().share());
        return true;
    }
    out = made.get();
    return out.width > 0;
}

void PrepareBuiltinBitmaps(const std::vector<int>& resourceIds)
{
    Prepared& prepared = PreparedPictures();
    std::lock_guard<std::mutex> lock(prepared.mutex);
    for (int id : resourceIds) {
        if (prepared.pictures.count(id))
            continue;
        try {
            prepared.pictures[id] = std::async(std::launch::async, [id] {
                CGLBitmap24 picture;
                if (!MakeBuiltinBitmap(id, picture))
                    picture = CGLBitmap24{};
                return picture;
            }).share();
        } catch (const std::system_error&) {
            return;  // no thread to spare: each picture is made when it is loaded
        }
    }
}

namespace {

bool MakeBuiltinBitmap(int resourceId, CGLBitmap24& out)
{
    const Resource* resource = nullptr;
    for (const Resource& r : kResources)
        if (r.id == resourceId)
            resource = &r;
    if (!resource)
        return false;
    out.width = resource->width;
    out.height = resource->height;
    out.bitsPerPixel = 24;
    out.rowBytes = (out.width * 3 + 3) / 4 * 4;
    out.pixels.assign(static_cast<size_t>(out.rowBytes) * out.height, 0);
    const auto seed = static_cast<std::uint32_t>(resourceId);
    auto rows = [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            unsigned char* row = out.pixels.data() + static_cast<size_t>(y) * out.rowBytes;
            const double v = static_cast<double>(y) / out.height;
            for (int x = 0; x < out.width; ++x) {
                const double u = static_cast<double>(x) / out.width;
                const double t = std::clamp(Shade(resource->pattern, u, v, seed), 0.0, 1.0);
                for (int c = 0; c < 3; ++c) {
                    const double value = resource->base[c] + (resource->accent[c] - resource->base[c]) * t;
                    row[x * 3 + (2 - c)] = static_cast<unsigned char>(std::lround(value));  // blue first
                }
            }
        }
    };
    // The default textures are made at start-up, before the first picture: their rows in
    // bands on the spare cores. Each pixel depends on its place only, so the picture is the
    // same however it is split.
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> helpers;
    for (int b = 1; b < bands; ++b) {
        const int first = out.height * b / bands, end = out.height * (b + 1) / bands;
        try {
            helpers.emplace_back(rows, first, end);
        } catch (const std::system_error&) {
            rows(first, end);  // no thread to spare: this one makes the band
        }
    }
    rows(0, out.height / bands);
    for (std::thread& helper : helpers)
        helper.join();
    return true;
}

}  // namespace
