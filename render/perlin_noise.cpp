/*
 * Evaluates 2D gradient noise from a permutation table and normalised gradient vectors, which Init
 * fills on the first Noise2D call. OctaveNoise2D adds up Noise2D results, doubling the coordinates
 * and halving the weight from one octave to the next. Setup turns a coordinate into two
 * neighbouring lattice cells and the offsets from them.
 */
#include "render/perlin_noise.h"

#include <cmath>
#include <random>
#include <utility>

namespace {

template <std::size_t N>
void Normalize(std::array<float, N>& v)
{
    float sum = 0;
    for (float c : v)
        sum += c * c;
    const float s = std::sqrt(sum);
    if (s == 0)
        return;  // a zero draw stays zero rather than becoming NaN
    for (float& c : v)
        c /= s;
}

// Lattice cell of t: its index (mod B) and the fraction, the way an int cast truncates.
void Setup(float value, int& b0, int& b1, float& r0, float& r1)
{
    // The offset of 4096 is a multiple of 1024, so the cell stays the same while small negative
    // values become positive: -0.25 gives t = 4095.75, cell 1023 and fraction 0.75.
    const double t = static_cast<double>(value) + 4096;
    b0 = 0;
    r0 = 0;
    if (std::isfinite(t)) {
        const double whole = std::trunc(t);
        double cell = std::fmod(whole, 1024.0);
        if (cell < 0)
            cell += 1024;
        b0 = static_cast<int>(cell) & 1023;
        r0 = static_cast<float>(t - whole);
    }
    b1 = (b0 + 1) & 1023;
    r1 = r0 - 1.0f;
}

}

void CPerlinNoise::Init()
{
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(m_seed));
    auto draw = [&random]() { return static_cast<float>(static_cast<int>(random() % (kB + kB)) - kB) / kB; };
    for (int i = 0; i < kB; ++i) {
        m_p[i] = i;
        // Each draw advances the one generator, so adding, dropping or reordering a draw changes
        // the later gradients and the shuffle.
        m_g1[i] = draw();
        for (float& c : m_g2[i])
            c = draw();
        Normalize(m_g2[i]);
        for (float& c : m_g3[i])
            c = draw();
        Normalize(m_g3[i]);
    }
    for (int i = kB - 1; i > 0; --i)
        std::swap(m_p[i], m_p[random() % kB]);
    // The repeated entries let Noise2D index with m_p[bx0] + by0, at most 1023 + 1023 = 2046,
    // without wrapping.
    for (int i = 0; i < kB + 2; ++i) {
        m_p[kB + i] = m_p[i];
        m_g1[kB + i] = m_g1[i];
        m_g2[kB + i] = m_g2[i];
        m_g3[kB + i] = m_g3[i];
    }
    m_start = false;
}

float CPerlinNoise::Noise2D(const float v[2])
{
    if (m_start)
        Init();
    int bx0, bx1, by0, by1;
    float rx0, rx1, ry0, ry1;
    Setup(v[0], bx0, bx1, rx0, rx1);
    Setup(v[1], by0, by1, ry0, ry1);
    const int i = m_p[bx0], j = m_p[bx1];
    const int b00 = m_p[i + by0], b10 = m_p[j + by0], b01 = m_p[i + by1], b11 = m_p[j + by1];
    const float sx = rx0 * rx0 * (3 - 2 * rx0), sy = ry0 * ry0 * (3 - 2 * ry0);
    auto at = [this](int b, float rx, float ry) { return rx * m_g2[b][0] + ry * m_g2[b][1]; };
    float u = at(b00, rx0, ry0), w = at(b10, rx1, ry0);
    const float a = u + sx * (w - u);
    u = at(b01, rx0, ry1);
    w = at(b11, rx1, ry1);
    const float b = u + sx * (w - u);
    return a + sy * (b - a);
}

float CPerlinNoise::OctaveNoise2D(float v[2])
{
    v[0] *= m_frequency;
    v[1] *= m_frequency;
    float sum = 0, a = m_amplitude;
    for (int k = 0; k < m_octaves; ++k) {
        sum += Noise2D(v) * a;
        v[0] *= 2;
        v[1] *= 2;
        a /= 2;
    }
    return sum;
}
