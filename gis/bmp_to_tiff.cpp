/*
 * Turns one bitmap into one TIFF. The target and the input are opened first, then the headers are
 * read into a BmpInfo that the later steps share. Bit count, picture size and compression are
 * checked before the palette and the TIFF tags are set, because the row writers rely on both.
 * Uncompressed rows are read and reordered one at a time, while run-length data is decoded whole
 * and then written row by row. A failing step reports through the shared messages object and
 * returns before Commit.
 */
#include "gis/bmp_to_tiff.h"

#include <tiffio.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/binary_reader.h"
#include "platform/paths.h"

namespace {

// Bitmap numbers are stored low byte first, so the bytes are combined by hand and the result does
// not depend on the machine's byte order or on alignment.
std::uint32_t U16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t U32(const unsigned char* p)
{
    return U16(p) | U16(p + 2) << 16;
}

// Width and height are 64-bit so that negating the lowest 32-bit height, or multiplying two 32-bit
// extents, cannot overflow.
struct BmpInfo {
    std::uint64_t fileSize = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t headerSize = 0;
    long long width = 0;
    long long height = 0;  // negative: rows stored top-down
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    long long Rows() const { return height < 0 ? -height : height; }
};

// Reads the file and information headers; false after its message.
bool ReadHeaders(orva::BinaryReader& in, gis::CTiffMessages& messages, const char* module, BmpInfo& info)
{
    // Holds the 14-byte file header and the 4-byte size of the information header after it; the
    // signature is tested before the remaining 16 bytes are read.
    unsigned char file[18] = {};
    if (!in.ReadBytes(file, 2) || file[0] != 'B' || file[1] != 'M' || !in.ReadBytes(file + 2, 16)) {
        messages.Error(module, "File is not BMP");
        return false;
    }
    info.fileSize = in.Size();
    info.dataOffset = U32(file + 10);
    info.headerSize = U32(file + 14);
    // Refusing sizes below 16, other than 12, also keeps the subtraction of 4 below from wrapping
    // around.
    if (info.headerSize != 12 && info.headerSize < 16) {
        messages.Error(module, "File is not BMP");
        return false;
    }
    // Only the fields the header holds are read; the ones it lacks count as 0.
    unsigned char header[36] = {};
    // The size field itself is already read, hence the 4. A 16-byte header leaves 12 bytes, enough
    // for width, height and bit count, while compression and coloursUsed stay 0; a 40-byte header
    // fills all 36.
    const std::uint64_t present = std::min<std::uint64_t>(info.headerSize - 4, sizeof header);
    if (14 + static_cast<std::uint64_t>(info.headerSize) > info.fileSize || !in.ReadBytes(header, present)) {
        messages.Error(module, "Cannot read BMP file header");
        return false;
    }
    // The 12-byte header has unsigned 16-bit extents, so its rows are always bottom-up. The longer
    // ones have signed 32-bit extents, and the casts keep a negative height negative.
    if (info.headerSize == 12) {
        info.width = U16(header);
        info.height = U16(header + 2);
        info.bits = static_cast<int>(U16(header + 6));
    } else {
        info.width = static_cast<std::int32_t>(U32(header));
        info.height = static_cast<std::int32_t>(U32(header + 4));
        info.bits = static_cast<int>(U16(header + 10));
        info.compression = U32(header + 12);
        info.coloursUsed = U32(header + 28);
    }
    return true;
}

// The 16-bit value's three 5-bit samples packed into the row, most significant bit first.
void Pack555(const unsigned char* row, long long width, unsigned char* out)
{
    // At most 7 bits are left over from one pixel to the next, so the accumulator never holds more
    // than 22. A single pixel 0x7C00 gives 0xF8 from its top 8 bits, then its last 7 bits padded
    // with a zero bit, 0x00.
    std::uint32_t accumulator = 0;
    int held = 0;
    std::size_t o = 0;
    for (long long x = 0; x < width; ++x) {
        const std::uint32_t v = U16(row + 2 * x);
        accumulator = (accumulator << 15) | (((v >> 10) & 31) << 10) | (((v >> 5) & 31) << 5) | (v & 31);
        held += 15;
        while (held >= 8) {
            held -= 8;
            out[o++] = static_cast<unsigned char>(accumulator >> held);
        }
        // Drops the bits already written, so that only the unwritten remainder is shifted up for
        // the next pixel.
        accumulator &= (1u << held) - 1;
    }
    if (held > 0)
        out[o] = static_cast<unsigned char>(accumulator << (8 - held));
}

// Converts one stored row to the TIFF's sample order. Bitmaps keep blue first, so 24 and 32 bits
// swap red and blue, and 32 bits also lose their fourth byte. Palette rows are copied as they are,
// without the padding at the end. The caller must ensure that a row is at least scanlineBytes
// long.
void ReorderRow(const BmpInfo& info, const unsigned char* row, unsigned char* out, std::size_t scanlineBytes)
{
    const auto width = static_cast<std::size_t>(info.width);
    switch (info.bits) {
    case 16: Pack555(row, info.width, out); break;
    case 24:
        for (std::size_t x = 0; x < width; ++x) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
        break;
    case 32:
        for (std::size_t x = 0; x < width; ++x) {
            out[3 * x] = row[4 * x + 2];
            out[3 * x + 1] = row[4 * x + 1];
            out[3 * x + 2] = row[4 * x];
        }
        break;
    default:
        for (std::size_t k = 0; k < scanlineBytes; ++k)
            out[k] = row[k];
        break;
    }
}

bool WriteUncompressed(orva::BinaryReader& in, TIFF* tiff, gis::CTiffMessages& messages, const char* module,
                       const BmpInfo& info)
{
    const long long rows = info.Rows();
    // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which
    // makes 16 bytes, against 15 in the TIFF scanline.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(info.bits) * info.width + 31) / 32 * 4;
    const tmsize_t scanlineBytes = TIFFScanlineSize(tiff);
    // Since the scanline is no longer than the stored row, the plain copy in ReorderRow stays
    // inside the row buffer; the test also rules out a zero rowBytes in the division below.
    if (scanlineBytes <= 0 || static_cast<std::uint64_t>(scanlineBytes) > rowBytes) {
        messages.Error(module, "Wrong image parameters; can't allocate space for scanline buffer");
        return false;
    }
    // Rows the file does not hold would fail to read: refuse them before allocating.
    const std::uint64_t available = info.dataOffset <= info.fileSize ? info.fileSize - info.dataOffset : 0;
    const std::uint64_t rowsInFile = available / rowBytes;
    if (rowsInFile < static_cast<std::uint64_t>(rows)) {
        // Names the first picture row that would fail. Bottom-up, row 0 is stored last and so is
        // missing first; top-down, the rows before rowsInFile are present.
        const unsigned long first = info.height > 0 ? 0ul : static_cast<unsigned long>(rowsInFile);
        messages.Error(module, "scanline %lu: Read error", first);
        return false;
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes));
    std::vector<unsigned char> scanline(static_cast<std::size_t>(scanlineBytes));
    for (long long i = 0; i < rows; ++i) {
        // The TIFF is written from the top down, as compressed strips must be filled in order, so
        // the input is repositioned instead: of 3 bottom-up rows, picture row 0 is stored row 2.
        const long long stored = info.height > 0 ? rows - 1 - i : i;
        const auto line = static_cast<unsigned long>(i);
        if (!in.Seek(info.dataOffset + static_cast<std::uint64_t>(stored) * rowBytes)) {
            messages.Error(module, "scanline %lu: Seek error", line);
            return false;
        }
        if (!in.ReadBytes(row.data(), row.size())) {
            messages.Error(module, "scanline %lu: Read error", line);
            return false;
        }
        ReorderRow(info, row.data(), scanline.data(), scanline.size());
        if (TIFFWriteScanline(tiff, scanline.data(), static_cast<std::uint32_t>(i), 0) < 0) {
            messages.Error(module, "scanline %lu: Write error", line);
            return false;
        }
    }
    return true;
}

// RLE8 (one byte a pixel) or RLE4 (two pixels a byte, the high nibble first) decoded into
// one byte a pixel, rows bottom-up as stored. An end of line goes on at the start of the
// next row; runs past the end of a row or of the picture are dropped.
void DecodeRle(const std::vector<unsigned char>& data, bool rle4, long long width, long long rows,
               std::vector<unsigned char>& pixels)
{
    long long x = 0, y = 0;
    std::size_t p = 0;
    // x advances even when the pixel is dropped, so the position stays right for whatever code
    // follows. Skipped pixels keep the 0 that the caller filled in.
    auto put = [&](unsigned char value) {
        if (x < width && y < rows)
            pixels[static_cast<std::size_t>(y * width + x)] = value;
        ++x;
    };
    while (p + 1 < data.size() && y < rows) {
        const unsigned n = data[p], c = data[p + 1];
        p += 2;
        // A nonzero first byte is a run of n pixels. In RLE4 the run alternates the two nibbles of
        // c, so n = 3 with c = 0x12 gives 1, 2, 1.
        if (n > 0) {
            for (unsigned k = 0; k < n && x < width; ++k)
                put(static_cast<unsigned char>(rle4 ? (k % 2 == 0 ? c >> 4 : c & 15) : c));
            continue;
        }
        if (c == 0) {
            x = 0;
            ++y;
        } else if (c == 1) {
            break;
        } else if (c == 2) {
            // Code 2 moves the position right and up by the next two bytes without painting the
            // pixels passed over.
            if (p + 1 >= data.size())
                break;
            x += data[p];
            y += data[p + 1];
            p += 2;
        } else {
            // Codes from 3 on are followed by c literal pixels, padded to an even byte count: 5
            // RLE4 pixels take 3 bytes, and p moves on by 4.
            const std::size_t bytes = rle4 ? (c + 1) / 2 : c;
            for (unsigned k = 0; k < c; ++k) {
                const std::size_t at = p + (rle4 ? k / 2 : k);
                if (at >= data.size())
                    break;
                put(static_cast<unsigned char>(rle4 ? (k % 2 == 0 ? data[at] >> 4 : data[at] & 15) : data[at]));
            }
            p += bytes + (bytes % 2);
        }
    }
}

bool WriteRle(orva::BinaryReader& in, TIFF* tiff, gis::CTiffMessages& messages, const char* module,
              const BmpInfo& info)
{
    const bool rle4 = info.compression == 2;
    const long long rows = info.Rows(), width = info.width;
    // A valid encoding never needs more than two bytes a pixel and an end code a row.
    const std::uint64_t useful = 2 * static_cast<std::uint64_t>(width * rows) + 2 * static_cast<std::uint64_t>(rows) + 16;
    const std::uint64_t available = info.dataOffset <= info.fileSize ? info.fileSize - info.dataOffset : 0;
    // Capping the buffer at the useful size keeps a long tail after the picture from being loaded.
    std::vector<unsigned char> data(static_cast<std::size_t>(std::min(available, useful)));
    if (!in.Seek(info.dataOffset) || !in.ReadBytes(data.data(), data.size())) {
        messages.Error(module, "scanline %lu: Read error", 0ul);
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * rows), 0);
    DecodeRle(data, rle4, width, rows, pixels);
    // Two 4-bit pixels share a byte, so an odd width rounds up: 3 pixels take 2 bytes, the last
    // low nibble being 0.
    std::vector<unsigned char> scanline(static_cast<std::size_t>(rle4 ? (width + 1) / 2 : width), 0);
    for (long long i = 0; i < rows; ++i) {
        const unsigned char* row = pixels.data() + static_cast<std::size_t>((rows - 1 - i) * width);
        if (rle4) {
            for (long long x = 0; x < width; x += 2)
                scanline[static_cast<std::size_t>(x / 2)] =
                    static_cast<unsigned char>(row[x] << 4 | (x + 1 < width ? row[x + 1] & 15 : 0));
        } else {
            std::copy(row, row + width, scanline.begin());
        }
        if (TIFFWriteScanline(tiff, scanline.data(), static_cast<std::uint32_t>(i), 0) < 0) {
            messages.Error(module, "scanline %lu: Write error.\n", static_cast<unsigned long>(i));
            return false;
        }
    }
    return true;
}

}

gis::TiffStatus CConvertBmp2Tif::ConvertBmpToTiff(const std::string& bmpPath, const std::string& tiffPath)
{
    // The target is declared after the messages it refers to, so it is destroyed before them.
    gis::CTiffMessages messages;
    const char* module = bmpPath.c_str();
    gis::CTiffTarget target(messages, module, tiffPath);
    if (!target.Get())
        return messages.Status();
    TIFF* tiff = target.Get();

    orva::BinaryReader in;
    if (!in.Open(bmpPath)) {
        messages.Error(module, "Cannot open input file");
        return messages.Status();
    }
    BmpInfo info;
    if (!ReadHeaders(in, messages, module, info))
        return messages.Status();
    if (info.bits != 1 && info.bits != 4 && info.bits != 8 && info.bits != 16 && info.bits != 24 && info.bits != 32) {
        messages.Error(module, "Cannot process BMP file with bit count %d", info.bits);
        return messages.Status();
    }
    // Runs before any picture buffer is sized; the row writers and DecodeRle rely on a positive
    // width, at least one row and a bounded pixel count.
    if (info.width <= 0 || info.Rows() == 0 || info.width * info.Rows() > gis::kMaxBmpPixels) {
        messages.Error(module, "Wrong image parameters; can't allocate space for scanline buffer");
        return messages.Status();
    }
    // Run-length coding is accepted only with its matching depth, 1 with 8 bits and 2 with 4. Any
    // other nonzero compression is refused.
    const bool rle = (info.compression == 1 && info.bits == 8) || (info.compression == 2 && info.bits == 4);
    if (info.compression != 0 && !rle) {
        messages.Error(module, "Cannot process BMP file with compression %u", info.compression);
        return messages.Status();
    }

    std::array<std::vector<std::uint16_t>, 3> colourMap;  // red, green, blue
    if (info.bits <= 8) {
        const std::uint32_t entries = 1u << info.bits;
        // A count of 0 stands for the full table, and a larger one is cut to it. With 16 colours
        // at 8 bits, entries 16 to 255 stay 0.
        const std::uint32_t count = info.coloursUsed == 0 || info.coloursUsed > entries ? entries : info.coloursUsed;
        const int entryBytes = info.headerSize == 12 || info.headerSize == 64 || info.headerSize == 16 ? 3 : 4;
        std::vector<unsigned char> palette(static_cast<std::size_t>(count) * entryBytes);
        if (!in.Seek(14 + static_cast<std::uint64_t>(info.headerSize)) || !in.ReadBytes(palette.data(), palette.size())) {
            messages.Error(module, "Cannot read color table");
            return messages.Status();
        }
        for (auto& channel : colourMap)
            channel.assign(entries, 0);
        for (std::uint32_t k = 0; k < count; ++k) {
            const unsigned char* e = palette.data() + static_cast<std::size_t>(k) * entryBytes;
            // Entries are stored blue, green, red. TIFF colour maps are 16-bit, and the factor 257
            // takes 255 exactly to 65535.
            colourMap[2][k] = static_cast<std::uint16_t>(e[0] * 257);
            colourMap[1][k] = static_cast<std::uint16_t>(e[1] * 257);
            colourMap[0][k] = static_cast<std::uint16_t>(e[2] * 257);
        }
    }

    const bool palette = info.bits <= 8;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(info.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(info.Rows()));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, palette ? 1 : 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, palette ? info.bits : info.bits == 16 ? 5 : 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, palette ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    // The default strip size is worked out from the scanline size, so width, samples, bits and
    // planar layout must be set before it.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    // libtiff copies as many entries per channel as the bit depth allows, so BITSPERSAMPLE must be
    // set first and each channel must have the full table length.
    if (palette)
        TIFFSetField(tiff, TIFFTAG_COLORMAP, colourMap[0].data(), colourMap[1].data(), colourMap[2].data());
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);

    const bool written = rle ? WriteRle(in, tiff, messages, module, info) : WriteUncompressed(in, tiff, messages, module, info);
    if (written)
        target.Commit(module);
    return messages.Status();
}
