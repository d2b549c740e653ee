// Converts a fuzzed bitmap into a TIFF; the seed is a 3 x 2 true-colour bitmap.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gis/bmp_to_tiff.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Appends the low bytes of v, least significant first, as BMP fields are stored: 54 in 4 bytes
// becomes 36 00 00 00 in hex.
void Le(std::string& out, std::uint32_t v, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // BMP rows are padded to a multiple of 4 bytes: 72 bits of pixels round up to 3 words, so 12
    // bytes.
    const int width = 3, height = 2, rowBytes = (24 * width + 31) / 32 * 4;
    std::string bmp = "BM";
    // The 54 bytes are the 14-byte file header plus the 40-byte info header, so the file size is
    // 78.
    Le(bmp, 54 + rowBytes * height, 4);
    Le(bmp, 0, 4);
    Le(bmp, 54, 4);
    for (std::uint32_t v : {40u, 3u, 2u})
        Le(bmp, v, 4);
    Le(bmp, 1, 2);
    Le(bmp, 24, 2);
    for (std::uint32_t v : {0u, static_cast<std::uint32_t>(rowBytes * height), 2835u, 2835u, 0u, 0u})
        Le(bmp, v, 4);
    // The cast keeps the low byte, so values wrap from k = 7 (259 becomes 3).
    for (int k = 0; k < rowBytes * height; ++k)
        bmp += static_cast<char>(k * 37);
    orva::fuzz::WriteSeed(*argc, *argv, bmp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bmp = orva::fuzz::InFolder("in.bmp");
    orva::fuzz::WriteFile(bmp, std::string_view(reinterpret_cast<const char*>(data), size));
    CConvertBmp2Tif().ConvertBmpToTiff(bmp, orva::fuzz::InFolder("out.tif"));
    return 0;
}
