/*
 * Checks that gradient noise is repeatable, bounded and independent of the C random generator, and
 * that sandbag colour indices map into their table. Two generators built alike must agree, and the
 * octave sum is rebuilt from single noise calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "render/perlin_noise.h"
#include "render/sandbag_drawing.h"

namespace {

TEST(PerlinNoise, RepeatableAndZeroOnTheLattice)
{
    CPerlinNoise a(8, 1), b(8, 1);
    float spread = 0;
    for (int k = 0; k < 200; ++k) {
        const float p[2] = {0.37f * k - 20, 0.11f * k + 3};
        const float na = a.Noise2D(p), nb = b.Noise2D(p);
        ASSERT_EQ(na, nb);
        ASSERT_LE(std::fabs(na), 1.0f);
        spread = std::max(spread, std::fabs(na));
        // Whole-number coordinates, negative ones included, are lattice points, where the noise
        // vanishes.
        const float lattice[2] = {static_cast<float>(k - 100), static_cast<float>(3 * k)};
        ASSERT_EQ(a.Noise2D(lattice), 0.0f);
    }
    EXPECT_GT(spread, 0.1f);  // noise, not a constant

    float v[2] = {0.3f, 0.7f};
    float w[2] = {0.3f, 0.7f};
    const float octaves = a.OctaveNoise2D(v);
    EXPECT_EQ(octaves, b.OctaveNoise2D(w));
    // The input is scaled by 8 and then doubled after each of four octaves, so 0.3 ends as 38.4.
    // That is why the second generator needs its own copy.
    EXPECT_FLOAT_EQ(v[0], 0.3f * 8 * 16);  // the work space is changed
    // The four octaves: n(8v) + n(16v)/2 + n(32v)/4 + n(64v)/8.
    CPerlinNoise c(1, 1);
    float sum = 0, amplitude = 1;
    for (float f : {8.0f, 16.0f, 32.0f, 64.0f}) {
        const float p[2] = {0.3f * f, 0.7f * f};
        sum += c.Noise2D(p) * amplitude;
        amplitude /= 2;
    }
    EXPECT_NEAR(octaves, sum, 1e-5);

    // Huge and non-finite coordinates give a value, not undefined behaviour.
    const float far[2] = {3e30f, -3e30f};
    EXPECT_TRUE(std::isfinite(a.Noise2D(far)));
    const float inf[2] = {INFINITY, NAN};
    EXPECT_TRUE(std::isfinite(a.Noise2D(inf)));
}

TEST(PerlinNoise, LeavesTheProcessRandomSequenceAlone)
{
    std::srand(7);
    const int first = std::rand();
    std::srand(7);
    CPerlinNoise noise(8, 1);
    const float p[2] = {1.5f, 2.5f};
    noise.Noise2D(p);
    // Any use of rand or srand by the constructor or Noise2D would shift this value.
    EXPECT_EQ(std::rand(), first);
}

TEST(SandbagColours, IndicesWrapIntoTheTable)
{
    const auto& t = kDefaultSandbagColors;
    EXPECT_EQ(t[0], 0xFF9696u);
    EXPECT_EQ(t[14], 0x969696u);
    // The low four bits select the entry, counted from 1: 17 gives 1 and so t[0]. A remainder of 0
    // and negative indices give colour 0.
    const struct {
        int index;
        COLORREF colour;
    } cases[] = {{1, t[0]}, {15, t[14]}, {17, t[0]}, {31, t[14]}, {33, t[0]}, {16, 0}, {0, 0}, {-4, 0}, {4, 0x9664C8},
                   {2147483647, t[14]}, {2147483646, t[13]}, {2147483632, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SandbagBaseColour(t, c.index), c.colour) << c.index;
}

}
