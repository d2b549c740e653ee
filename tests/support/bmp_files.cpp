/*
 * Assembles a bitmap file in memory from a Spec. Bytes makes the pixel data first, because the
 * headers state its size, then the information header and the palette, and joins them behind the
 * 14-byte file header. Row packs one row of pixels and Put writes the numbers.
 */
#include "tests/support/bmp_files.h"

#include <cstdlib>

namespace orva::test::bmp {
namespace {

// Appends the low bytes of value, lowest first: 0x1234 in 2 bytes becomes 0x34, 0x12.
void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::string Row(const Spec& s, int y)
{
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(s.bits) * s.width + 31) / 32 * 4;
    std::string row(rowBytes, '\0');
    for (int x = 0; s.pixel && x < s.width; ++x) {
        const std::uint32_t v = s.pixel(x, y);
        switch (s.bits) {
        case 1: case 2: case 4: case 8: {
            const std::size_t bit = static_cast<std::size_t>(x) * s.bits;
            // The leftmost pixel takes the highest bits: at 4 bits, x = 0 is shifted by 4 and x =
            // 1 by 0, both in byte 0.
            const int shift = 8 - s.bits - static_cast<int>(bit % 8);
            row[bit / 8] = static_cast<char>(static_cast<unsigned char>(row[bit / 8]) | ((v & ((1u << s.bits) - 1)) << shift));
            break;
        }
        default:
            for (int k = 0; k < s.bits / 8; ++k)
                row[static_cast<std::size_t>(x) * (s.bits / 8) + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
            break;
        }
    }
    return row;
}

}

std::string Bytes(const Spec& s)
{
    const int entryBytes = s.headerSize == 12 || s.headerSize == 16 || s.headerSize == 64 ? 3 : 4;
    const int rows = std::abs(s.height);
    std::string pixels;
    if (s.compression == 1 || s.compression == 2) {
        pixels = s.encoded;
    } else {
        // A positive height stores the bottom row first: of 3 rows, k = 0 takes y = 2.
        for (int k = 0; k < rows; ++k)
            pixels += Row(s, s.height > 0 ? rows - 1 - k : k);
    }
    std::string header;
    Put(header, static_cast<std::uint32_t>(s.headerSize), 4);
    if (s.headerSize == 12) {
        Put(header, static_cast<std::uint32_t>(s.width), 2);
        Put(header, static_cast<std::uint32_t>(s.height), 2);
        Put(header, 1, 2);
        Put(header, static_cast<std::uint32_t>(s.bits), 2);
    } else {
        Put(header, static_cast<std::uint32_t>(s.width), 4);
        Put(header, static_cast<std::uint32_t>(s.height), 4);
        Put(header, 1, 2);
        Put(header, static_cast<std::uint32_t>(s.bits), 2);
        const std::uint32_t rest[] = {s.compression, static_cast<std::uint32_t>(pixels.size()), 2835, 2835,
                                      s.coloursUsed, 0};
        for (std::uint32_t v : rest)
            Put(header, v, 4);
        // The fields above come to 40 bytes; a smaller headerSize cuts them off, a larger one is
        // filled up with zeros.
        header.resize(static_cast<std::size_t>(s.headerSize), '\0');
    }
    std::string palette;
    for (const Rgb& c : s.palette) {
        palette += static_cast<char>(c.b);
        palette += static_cast<char>(c.g);
        palette += static_cast<char>(c.r);
        if (entryBytes == 4)
            palette += '\0';
    }
    // Where the pixels start: with a 40-byte header and two 4-byte palette entries, 14 + 40 + 8 =
    // 62.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + header.size() + palette.size());
    std::string out = "BM";
    Put(out, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    return out + header + palette + pixels;
}

}
