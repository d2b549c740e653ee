// Loads fuzzed pictures as the background image: the input as a ".bmp" file through the
// bitmap reader, and through the picture loader seam, which here decodes a tiny raw format
// (width and height as little-endian int32, then RGBA bytes) so that the sizes reach the
// image's own checks and scaling. The seed is a 4 x 4 24-bit bitmap.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "render/bitmap_image.h"
#include "render/bmp_file.h"
#include "render/picture_loader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_render_context.h"

namespace {

class RawPictureLoader : public IPictureLoader {
public:
    bool Load(const std::string& path, CPictureRGBA& picture) override
    {
        const std::string bytes = orva::fuzz::ReadFile(path);
        if (bytes.size() < 8)
            return false;
        std::int32_t w = 0, h = 0;
        std::memcpy(&w, bytes.data(), 4);
        std::memcpy(&h, bytes.data() + 4, 4);
        const std::size_t n = bytes.size() - 8;
        if (w < 1 || h < 1 || static_cast<std::size_t>(w) > n || static_cast<std::size_t>(h) > n ||
            n != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
            return false;
        picture.width = w;
        picture.height = h;
        picture.pixels.assign(bytes.begin() + 8, bytes.end());
        return true;
    }
};

std::string Le(std::uint32_t v, int bytes)
{
    std::string out;
    for (int k = 0; k < bytes; ++k)
        out += static_cast<char>((v >> (8 * k)) & 0xFF);
    return out;
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::MakeRenderContext();
    // 4 x 4 pixels, 24 bits, rows of 12 bytes.
    std::string bmp = "BM" + Le(54 + 48, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) + Le(4, 4) + Le(4, 4) + Le(1, 2) +
                      Le(24, 2) + Le(0, 4) + Le(48, 4) + Le(2835, 4) + Le(2835, 4) + Le(0, 4) + Le(0, 4);
    for (int p = 0; p < 16; ++p)
        bmp += std::string{static_cast<char>(p * 16), static_cast<char>(255 - p * 16), 0};
    const std::string path = orva::fuzz::InFolder("seed.bmp");
    orva::fuzz::WriteFile(path, bmp);
    CGLBitmap24 check;
    if (ReadBmpFile(path, check) != BmpReadResult::Ok)
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, bmp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static RawPictureLoader loader;
    SetPictureLoader(&loader);
    const std::string bmp = orva::fuzz::InFolder("case.bmp");
    const std::string raw = orva::fuzz::InFolder("case.raw");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    orva::fuzz::WriteFile(bmp, input);
    orva::fuzz::WriteFile(raw, input);
    CGlobalDataOwner global;
    {
        CGLBitmapImage image;
        image.LoadBitmapFile(orva::Widen(bmp));
    }
    {
        CGLBitmapImage image;
        image.m_maxTextureSize = 16;  // small, so that large pictures are scaled down
        image.LoadPicture(orva::Widen(raw));
    }
    return 0;
}
