#include "render/node_colour_cache.h"

#include <cmath>
#include <cstring>

#include "render/colour_map.h"

namespace {

// A NaN payload no arithmetic produces, so that no value matches a forgotten entry.
constexpr std::uint64_t kForgotten = 0x7FF4D1CEC0105000ull;

std::uint32_t Byte(float c)
{
    const float clamped = c < 0 ? 0.0f : c > 1 ? 1.0f : c;
    return static_cast<std::uint32_t>(std::lround(clamped * 255.0f));
}

}  // namespace

void CNodeColourCache::Prepare(int count, int scheme, int invert, double minimum, double maximum, float opacity)
{
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0u;
    if (n == m_colours.size() && scheme == m_scheme && invert == m_invert && minimum == m_min && maximum == m_max &&
        opacity == m_opacity)
        return;
    m_scheme = scheme;
    m_invert = invert;
    m_min = minimum;
    m_max = maximum;
    m_opacity = opacity;
    m_mappedFrom.assign(n, kForgotten);
    m_colours.assign(n, 0u);
}

std::uint32_t CNodeColourCache::Map(double value) const
{
    float r = 0, g = 0, b = 0;
    MapValueToColor(m_scheme, m_invert, value, m_min, m_max, r, g, b);
    // Bytes in memory order R, G, B, A, as the colour array reads them.
    const unsigned char bytes[4] = {static_cast<unsigned char>(Byte(r)), static_cast<unsigned char>(Byte(g)),
                                    static_cast<unsigned char>(Byte(b)), static_cast<unsigned char>(Byte(m_opacity))};
    std::uint32_t packed;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}
