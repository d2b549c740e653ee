#pragma once
// Gradient noise after Perlin's reference construction (B = 1024), for the mottled colour of
// spherical sandbags. The tables come from a generator of the object's own seeded with the
// fixed seed, so every generator gives the same noise and no other user of random numbers
// is disturbed.
#include <array>

class CPerlinNoise {
public:
    CPerlinNoise(float frequency, float amplitude) : m_frequency(frequency), m_amplitude(amplitude) {}
    virtual ~CPerlinNoise() = default;

    // Four octaves at (v[0], v[1]); v is used as work space and changed.
    float OctaveNoise2D(float v[2]);
    // One octave; builds the tables on first use.
    float Noise2D(const float v[2]);

private:
    static constexpr int kB = 1024;
    static constexpr int kMask = 1023;
    static constexpr int kSize = kB + kB + 2;

    void Init();

    int m_octaves = 4;
    float m_frequency;
    float m_amplitude;
    int m_seed = 100;
    std::array<int, kSize> m_p{};
    std::array<std::array<float, 3>, kSize> m_g3{};
    std::array<std::array<float, 2>, kSize> m_g2{};
    std::array<float, kSize> m_g1{};
    bool m_start = true;
};
