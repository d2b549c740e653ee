/*
 * Decodes an uncompressed 24-bit bitmap into the caller's buffer, rows bottom-up. The header is
 * read and checked first, then the pixel block is tested against the file before the buffer is
 * resized. The dimensions are written last, so a failed read leaves the earlier ones in place.
 */
#include "render/bmp_file.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/binary_reader.h"

namespace {

std::uint32_t U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::int32_t I32(const unsigned char* p)
{
    // Each byte is widened to unsigned before shifting, since a top byte of 128 or more shifted by
    // 24 would overflow an int.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

}

BmpReadResult ReadBmpFile(const std::string& path, CGLBitmap24& out)
{
    orva::BinaryReader file;
    unsigned char header[54];
    if (!file.Open(path) || !file.ReadBytes(header, sizeof header) || header[0] != 'B' || header[1] != 'M')
        return BmpReadResult::Unreadable;
    const std::int32_t dataOffset = I32(header + 10);
    const std::int32_t infoSize = I32(header + 14);
    const std::int32_t width = I32(header + 18);
    const std::int32_t height = I32(header + 22);
    const std::uint32_t bits = U16(header + 28);
    const std::int32_t compression = I32(header + 30);
    // INT32_MIN is refused because its magnitude does not fit the int height stored below; the
    // width limit keeps a row within 196608 bytes.
    if (infoSize < 40 || width < 1 || height == 0 || height == INT32_MIN || width > 65535 || dataOffset < 54)
        return BmpReadResult::Unreadable;
    if (bits != 24)
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 32 ? BmpReadResult::Not24Bit
                                                                               : BmpReadResult::Unreadable;
    if (compression != 0)
        return BmpReadResult::Unreadable;
    const bool topDown = height < 0;
    const std::int64_t rows = topDown ? -static_cast<std::int64_t>(height) : height;
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4 gives
    // 16.
    const std::int64_t rowBytes = (static_cast<std::int64_t>(width) * 3 + 3) / 4 * 4;
    if (!file.Seek(static_cast<std::uint64_t>(dataOffset)) ||
        !file.CanRead(static_cast<std::uint64_t>(rows), static_cast<std::uint64_t>(rowBytes)))
        return BmpReadResult::Unreadable;
    // Read into the bitmap's own buffer: a movie reads many pictures of one size into one
    // bitmap, and a fresh buffer each time costs its zeroing and page faults.
    std::vector<unsigned char>& pixels = out.pixels;
    pixels.resize(static_cast<std::size_t>(rows * rowBytes));
    if (!file.ReadBytes(pixels.data(), pixels.size()))
        return BmpReadResult::Unreadable;
    // A negative height means the top row comes first, so rows are swapped end for end; an odd
    // count leaves the middle row alone.
    if (topDown)
        for (std::int64_t r = 0; r < rows / 2; ++r) {
            unsigned char* a = pixels.data() + r * rowBytes;
            unsigned char* b = pixels.data() + (rows - 1 - r) * rowBytes;
            for (std::int64_t k = 0; k < rowBytes; ++k)
                std::swap(a[k], b[k]);
        }
    out.width = width;
    out.height = static_cast<int>(rows);
    out.bitsPerPixel = 24;
    out.rowBytes = static_cast<int>(rowBytes);
    return BmpReadResult::Ok;
}
