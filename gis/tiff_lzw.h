#pragma once
// TIFF's LZW (compression 5) of one strip, as libtiff writes it: a Clear code first, codes
// of 9 to 12 bits packed from the most significant bit, the width growing as the table
// fills and a Clear when it is full, and EOI at the end. A writer compresses several strips
// at once with it and hands them to libtiff as raw strips.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gis {

class CTiffLzwEncoder {
public:
    CTiffLzwEncoder();
    // `out` is replaced by the code of the `size` bytes.
    void Encode(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out);

private:
    int Find(int prefix, int c) const;
    void Add(int prefix, int c, int code);
    void ClearTable();

    static constexpr int kHashSize = 9001;  // a prime above twice the 4094 entries
    std::vector<std::uint32_t> m_stamp;     // the table generation each slot belongs to
    std::vector<std::int32_t> m_key;
    std::vector<std::uint16_t> m_code;
    std::uint32_t m_generation = 0;
};

}
