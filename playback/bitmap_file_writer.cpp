/*
 * Encodes RGB pixels as a BMP in memory and writes the result to disk. The file goes through
 * AtomicFileWriter's open, write and commit, and a failure at any of them is reported from the
 * writer itself.
 */
#include "playback/bitmap_file_writer.h"

#include <cstdint>

#include "platform/atomic_file.h"

namespace {

// Low byte first by shifting, whatever the machine's byte order; Put32 does likewise, so 54
// becomes 54, 0, 0, 0.
void Put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

}

std::string EncodeBmp24(const unsigned char* rgb, int width, int height)
{
    // Null pixels are accepted when either dimension is zero.
    if (width < 0 || height < 0 || (!rgb && width > 0 && height > 0))
        return {};
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // As 3w + w is 4w, adding w % 4 suffices: 5 pixels take 15 bytes and 1 of padding.
    const std::size_t pad = w % 4;  // pads 3 x W to a multiple of 4
    const std::size_t row = 3 * w + pad;
    // A 14-byte file header and a 40-byte info header precede the rows; 5 x 2 pixels make 54 + 2 *
    // 16 = 86 bytes.
    const std::size_t size = 54 + h * row;
    std::string out;
    out.reserve(size);
    out += "BM";
    Put32(out, static_cast<std::uint32_t>(size));
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    for (int k = 0; k < 6; ++k)  // compression, image size, resolutions, colours
        Put32(out, 0);
    for (std::size_t y = 0; y < h; ++y) {
        const unsigned char* p = rgb + y * 3 * w;
        for (std::size_t x = 0; x < w; ++x, p += 3) {
            out.push_back(static_cast<char>(p[2]));
            out.push_back(static_cast<char>(p[1]));
            out.push_back(static_cast<char>(p[0]));
        }
        out.append(pad, '\0');
    }
    return out;
}

bool WriteBmp24File(const std::string& path, const unsigned char* rgb, int width, int height, std::string* error,
                    std::string* reason)
{
    // Refused before the file is opened; `reason` stays untouched, as no system call failed.
    if (width < 0 || height < 0) {
        if (error)
            *error = "negative bitmap size";
        return false;
    }
    orva::AtomicFileWriter file;
    const std::string bytes = file.Open(path) ? EncodeBmp24(rgb, width, height) : std::string();
    if (!file.IsOpen() || !file.Write(bytes) || !file.Commit()) {
        if (error)
            *error = file.Error();
        if (reason)
            *reason = file.Reason();
        return false;
    }
    return true;
}
