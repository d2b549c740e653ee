#pragma once
// The map colours of a plane's nodes as RGBA bytes, each kept with the value it was mapped
// from: a node is mapped again only when its value, the map or the range changed, not on
// every frame.
#include <cstdint>
#include <cstring>
#include <vector>

class CNodeColourCache {
public:
    // Sizes the cache for `count` nodes; a change of size, scheme, inversion, range or
    // opacity forgets every colour.
    void Prepare(int count, int scheme, int invert, double minimum, double maximum, float opacity);
    // The colour of node n (below the prepared count) for its current value.
    std::uint32_t ColourOf(int n, double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        const std::size_t k = static_cast<std::size_t>(n);
        if (m_mappedFrom[k] != bits) {
            m_mappedFrom[k] = bits;
            m_colours[k] = Map(value);
        }
        return m_colours[k];
    }
    // Node-indexed colours, valid for the nodes asked for since the last Prepare.
    const std::uint32_t* Colours() const { return m_colours.data(); }

private:
    std::uint32_t Map(double value) const;

    std::vector<std::uint64_t> m_mappedFrom;
    std::vector<std::uint32_t> m_colours;
    int m_scheme = -1, m_invert = 0;
    double m_min = 0, m_max = 0;
    float m_opacity = 0;
};
