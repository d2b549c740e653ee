// The strip encoder against libtiff's own LZW encoder, byte for byte: strips of every
// length up to past the 9-, 10- and 11-bit code widths (where the last code before EOI
// meets a width change), of noise and of runs.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <vector>

#include "gis/tiff_lzw.h"
#include "tests/support/temp_folder.h"

namespace {

// libtiff's code of the bytes: one 8-bit grey row written with its LZW codec, read raw.
std::vector<unsigned char> LibtiffLzw(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::vector<unsigned char> out;
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return out;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(bytes.size()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1u);
    std::vector<unsigned char> row = bytes;
    TIFFWriteScanline(tif, row.data(), 0, 0);
    TIFFClose(tif);
    tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return out;
    out.resize(static_cast<std::size_t>(TIFFRawStripSize(tif, 0)));
    TIFFReadRawStrip(tif, 0, out.data(), static_cast<tmsize_t>(out.size()));
    TIFFClose(tif);
    return out;
}

TEST(TiffLzw, GivesLibtiffsBytesForStripsOfEveryLength)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "strip.tif";
    std::uint32_t seed = 99;
    std::vector<unsigned char> noise(9000);
    for (unsigned char& b : noise) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<unsigned char>(seed >> 24);
    }
    gis::CTiffLzwEncoder encoder;
    std::vector<unsigned char> ours;
    int compared = 0;
    for (std::size_t n = 1; n <= 9000; n += n < 2200 ? 1 : 97) {
        for (bool runs : {false, true}) {
            std::vector<unsigned char> bytes(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(n));
            if (runs)
                for (std::size_t k = 0; k < n; ++k)
                    bytes[k] = static_cast<unsigned char>(k / 5 % 7);
            encoder.Encode(bytes.data(), bytes.size(), ours);
            const std::vector<unsigned char> theirs = LibtiffLzw(path, bytes);
            ASSERT_EQ(ours, theirs) << n << (runs ? " bytes of runs" : " bytes of noise");
            ++compared;
        }
    }
    EXPECT_GT(compared, 4000);
}

}
