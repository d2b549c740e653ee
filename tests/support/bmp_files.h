#pragma once
// Windows and OS/2 bitmap files of every kind, built byte by byte for the tests of the
// readers and converters that take them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orva::test::bmp {

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
};

struct Spec {
    int width = 1;
    int height = 1;  // negative: the rows are stored top-down
    int bits = 24;
    // 12 OS/2 1.x (2-byte sizes, 3-byte palette entries), 16 and 64 OS/2 2.x (3-byte
    // entries), 40 and larger Windows (4-byte entries).
    int headerSize = 40;
    std::uint32_t compression = 0;  // 1 RLE8, 2 RLE4: the pixel data is `encoded`
    std::uint32_t coloursUsed = 0;
    std::vector<Rgb> palette;
    // The stored value of pixel (x, y), y = 0 the top row: a palette index, a 16-bit
    // value, 0xRRGGBB (24 bits) or 0xAARRGGBB (32 bits). None: every pixel 0.
    std::function<std::uint32_t(int x, int y)> pixel;
    std::string encoded;
};

std::string Bytes(const Spec& spec);

}
