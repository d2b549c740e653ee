#pragma once
// Small ".bmp" files written by the tests, and a picture loader that decodes them, standing
// for the shell's loader.
#include <cstdint>
#include <functional>
#include <string>

#include "render/bmp_file.h"
#include "render/picture_loader.h"
#include "tests/support/bmp_files.h"
#include "tests/support/temp_folder.h"

namespace orva::test {

struct Rgb8 {
    unsigned char r = 0, g = 0, b = 0;
};

// A bitmap of the given depth; pixel(x, y) with y = 0 the top row gives the colours of a
// 24-bit one (other depths get a zero palette and zero pixels).
inline std::string BmpBytes(int width, int height, int bits, const std::function<Rgb8(int, int)>& pixel)
{
    bmp::Spec spec;
    spec.width = width;
    spec.height = height;
    spec.bits = bits;
    if (bits <= 8)
        spec.palette.resize(static_cast<std::size_t>(1) << bits);
    if (bits == 24 && pixel)
        spec.pixel = [&pixel](int x, int y) {
            const Rgb8 c = pixel(x, y);
            return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
        };
    return bmp::Bytes(spec);
}

// 4 x 4 pixels: top-left quarter red, top-right blue, bottom-left green, bottom-right black.
inline std::string QuadrantBmp()
{
    return BmpBytes(4, 4, 24, [](int x, int y) {
        if (y < 2)
            return x < 2 ? Rgb8{255, 0, 0} : Rgb8{0, 0, 255};
        return x < 2 ? Rgb8{0, 255, 0} : Rgb8{0, 0, 0};
    });
}

// Decodes 24-bit bitmaps; with a generated size set, answers every path with a grey
// picture of that size instead.
class BmpPictureLoader : public IPictureLoader {
public:
    bool Load(const std::string& path, CPictureRGBA& picture) override
    {
        ++calls;
        if (generatedWidth > 0) {
            picture.width = generatedWidth;
            picture.height = generatedHeight;
            picture.pixels.assign(static_cast<std::size_t>(generatedWidth) * generatedHeight * 4, 128);
            return true;
        }
        CGLBitmap24 bitmap;
        if (ReadBmpFile(path, bitmap) != BmpReadResult::Ok)
            return false;
        picture.width = bitmap.width;
        picture.height = bitmap.height;
        picture.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x) {
                const unsigned char* s =
                    bitmap.pixels.data() + static_cast<std::size_t>(bitmap.height - 1 - y) * bitmap.rowBytes + x * 3;
                unsigned char* d = picture.pixels.data() + (static_cast<std::size_t>(y) * bitmap.width + x) * 4;
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                d[3] = 255;
            }
        return true;
    }
    int calls = 0;
    int generatedWidth = 0, generatedHeight = 0;
};

// Installs a loader for its lifetime.
class ScopedPictureLoader {
public:
    explicit ScopedPictureLoader(IPictureLoader* loader) : m_previous(GetPictureLoader()) { SetPictureLoader(loader); }
    ~ScopedPictureLoader() { SetPictureLoader(m_previous); }
    ScopedPictureLoader(const ScopedPictureLoader&) = delete;
    ScopedPictureLoader& operator=(const ScopedPictureLoader&) = delete;

private:
    IPictureLoader* m_previous;
};

}
