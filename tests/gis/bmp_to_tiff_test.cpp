// The BMP-to-TIFF conversion on bitmaps of every kind, each read back with libtiff row by
// row: palette pictures of 1, 4 and 8 bits (stored, RLE4 and RLE8) with their colour maps,
// 16-bit pictures as 5-bit RGB, 24- and 32-bit pictures as RGB, top-down and OS/2
// bitmaps; and the failures, each a status with its text that leaves any old TIFF whole.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <filesystem>
#include <vector>

#include "gis/bmp_to_tiff.h"
#include "platform/paths.h"
#include "tests/support/bmp_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace {

namespace bmp = orva::test::bmp;
using ByteRow = std::vector<unsigned char>;

struct TiffPicture {
    std::uint32_t width = 0, length = 0;
    std::uint16_t samples = 0, bits = 0, photometric = 0, compression = 0, orientation = 0, planar = 0;
    std::uint32_t rowsPerStrip = 0;
    std::vector<ByteRow> rows;
    std::vector<std::uint16_t> red, green, blue;
};

// The TIFF as libtiff reads it, scanline by scanline.
bool ReadTiff(const std::string& path, TiffPicture& p)
{
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return false;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &p.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &p.length);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &p.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &p.bits);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &p.photometric);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &p.compression);
    TIFFGetField(tif, TIFFTAG_ORIENTATION, &p.orientation);
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &p.planar);
    TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &p.rowsPerStrip);
    std::uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (p.photometric == PHOTOMETRIC_PALETTE && TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b)) {
        const std::size_t n = std::size_t{1} << p.bits;
        p.red.assign(r, r + n);
        p.green.assign(g, g + n);
        p.blue.assign(b, b + n);
    }
    bool ok = true;
    ByteRow row(static_cast<std::size_t>(TIFFScanlineSize(tif)));
    for (std::uint32_t y = 0; y < p.length && ok; ++y) {
        ok = TIFFReadScanline(tif, row.data(), y, 0) == 1;
        p.rows.push_back(row);
    }
    TIFFClose(tif);
    return ok;
}

class BmpToTiffTest : public testing::Test {
protected:
    gis::TiffStatus Convert(const bmp::Spec& spec, const std::string& name = "out.tif")
    {
        return Convert(bmp::Bytes(spec), name);
    }
    gis::TiffStatus Convert(const std::string& bytes, const std::string& name = "out.tif")
    {
        bmpPath = folder.WriteFile("in.bmp", bytes);
        tiffPath = folder / name;
        return CConvertBmp2Tif().ConvertBmpToTiff(bmpPath, tiffPath);
    }
    TiffPicture Read()
    {
        TiffPicture p;
        EXPECT_TRUE(ReadTiff(tiffPath, p));
        return p;
    }
    // Only the input and the TIFFs named by the test: no temporary file left behind.
    std::vector<std::string> Files() const { return orva::ListFolder(folder.Path()); }

    orva::test::TempFolder folder;
    std::string bmpPath, tiffPath;
};

std::uint32_t Rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// Three columns by two rows: red, green, blue over white, grey, (10, 20, 30).
std::uint32_t Colours(int x, int y)
{
    static const std::uint32_t c[2][3] = {{Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)},
                                          {Rgb(255, 255, 255), Rgb(128, 128, 128), Rgb(10, 20, 30)}};
    return c[y][x];
}

const ByteRow kTopRow = {255, 0, 0, 0, 255, 0, 0, 0, 255};
const ByteRow kBottomRow = {255, 255, 255, 128, 128, 128, 10, 20, 30};

TEST_F(BmpToTiffTest, TrueColourBottomUpAndTopDownBecomeRgbWithTheTopRowFirst)
{
    for (int height : {2, -2}) {
        bmp::Spec spec;
        spec.width = 3;
        spec.height = height;
        spec.pixel = Colours;
        const gis::TiffStatus status = Convert(spec);
        ASSERT_TRUE(status.ok) << status.message;
        const TiffPicture p = Read();
        EXPECT_EQ(p.width, 3u);
        EXPECT_EQ(p.length, 2u);
        EXPECT_EQ(p.samples, 3);
        EXPECT_EQ(p.bits, 8);
        EXPECT_EQ(p.photometric, PHOTOMETRIC_RGB);
        EXPECT_EQ(p.compression, COMPRESSION_PACKBITS);
        EXPECT_EQ(p.orientation, ORIENTATION_TOPLEFT);
        EXPECT_EQ(p.planar, PLANARCONFIG_CONTIG);
        EXPECT_GE(p.rowsPerStrip, 2u);
        ASSERT_EQ(p.rows.size(), 2u);
        EXPECT_EQ(p.rows[0], kTopRow) << height;
        EXPECT_EQ(p.rows[1], kBottomRow) << height;
    }
    EXPECT_EQ(Files().size(), 2u);

    // 32 bits: the fourth byte of each pixel is dropped.
    bmp::Spec spec;
    spec.width = 3;
    spec.height = 2;
    spec.bits = 32;
    spec.pixel = [](int x, int y) { return 0x7F000000u | Colours(x, y); };
    ASSERT_TRUE(Convert(spec).ok);
    const TiffPicture p = Read();
    EXPECT_EQ(p.samples, 3);
    EXPECT_EQ(p.bits, 8);
    EXPECT_EQ(p.rows, (std::vector<ByteRow>{kTopRow, kBottomRow}));
}

TEST_F(BmpToTiffTest, SixteenBitsBecomeFiveBitSamplesPackedFifteenBitsAPixel)
{
    bmp::Spec spec;
    spec.width = 3;
    spec.height = 1;
    spec.bits = 16;
    const std::uint32_t values[3] = {0x7C00, 0x03E0 | 0x8000, (1u << 10) | (2u << 5) | 3u};  // the top bit is ignored
    spec.pixel = [&values](int x, int) { return values[x]; };
    ASSERT_TRUE(Convert(spec).ok);
    const TiffPicture p = Read();
    EXPECT_EQ(p.samples, 3);
    EXPECT_EQ(p.bits, 5);
    EXPECT_EQ(p.photometric, PHOTOMETRIC_RGB);
    ASSERT_EQ(p.rows.size(), 1u);
    // The row's samples, 5 bits each from the most significant bit.
    std::vector<int> samples;
    for (int s = 0; s < 9; ++s) {
        int v = 0;
        for (int bit = 0; bit < 5; ++bit) {
            const int at = s * 5 + bit;
            v = v << 1 | (p.rows[0][static_cast<std::size_t>(at / 8)] >> (7 - at % 8) & 1);
        }
        samples.push_back(v);
    }
    EXPECT_EQ(samples, (std::vector<int>{31, 0, 0, 0, 31, 0, 1, 2, 3}));
}

TEST_F(BmpToTiffTest, PalettePicturesKeepTheirIndicesAndScaleTheirColours)
{
    struct Case {
        int bits, width, headerSize;
        std::uint32_t coloursUsed;
        ByteRow topRow;  // what the TIFF's first row holds
    } cases[] = {
        {8, 3, 40, 3, {2, 1, 0}},
        {8, 3, 12, 0, {2, 1, 0}},       // OS/2 1.x: 2-byte sizes, 3-byte palette entries
        {8, 3, 64, 3, {2, 1, 0}},       // OS/2 2.x, 3-byte entries
        {8, 3, 124, 3, {2, 1, 0}},      // the largest Windows header
        {4, 5, 40, 0, {0x21, 0x0F, 0x70}},
        {1, 10, 40, 2, {0xA8, 0x40}},
    };
    for (const Case& c : cases) {
        bmp::Spec spec;
        spec.width = c.width;
        spec.height = 2;
        spec.bits = c.bits;
        spec.headerSize = c.headerSize;
        spec.coloursUsed = c.coloursUsed;
        spec.palette = {{255, 0, 0}, {0, 128, 0}, {1, 2, 3}};
        if (c.coloursUsed == 0)
            spec.palette.resize(std::size_t{1} << c.bits);
        const std::vector<std::uint32_t> top = c.bits == 8   ? std::vector<std::uint32_t>{2, 1, 0}
                                               : c.bits == 4 ? std::vector<std::uint32_t>{2, 1, 0, 15, 7}
                                                             : std::vector<std::uint32_t>{1, 0, 1, 0, 1, 0, 0, 0, 0, 1};
        spec.pixel = [&top](int x, int y) { return y == 0 ? top[static_cast<std::size_t>(x)] : 1u; };
        const gis::TiffStatus status = Convert(spec);
        ASSERT_TRUE(status.ok) << c.bits << "/" << c.headerSize << ": " << status.message;
        const TiffPicture p = Read();
        EXPECT_EQ(p.samples, 1) << c.headerSize;
        EXPECT_EQ(p.bits, c.bits) << c.headerSize;
        EXPECT_EQ(p.photometric, PHOTOMETRIC_PALETTE);
        ASSERT_EQ(p.rows.size(), 2u);
        EXPECT_EQ(p.rows[0], c.topRow) << c.bits << "/" << c.headerSize;
        ASSERT_EQ(p.red.size(), std::size_t{1} << c.bits);
        EXPECT_EQ(p.red[0], 65535);
        EXPECT_EQ(p.green[1], 128 * 257);
        EXPECT_EQ(p.blue[1], 0);
        if (c.coloursUsed == 3) {
            EXPECT_EQ(p.red[2], 257);
            EXPECT_EQ(p.green[2], 2 * 257);
            EXPECT_EQ(p.blue[2], 3 * 257);
            EXPECT_EQ(p.red.back(), 0);  // entries beyond the colours used are black
        }
    }
}

TEST_F(BmpToTiffTest, Rle8RunsLiteralsDeltasAndEarlyLineEnds)
{
    bmp::Spec spec;
    spec.width = 4;
    spec.height = 3;
    spec.bits = 8;
    spec.compression = 1;
    spec.palette.resize(256);
    spec.encoded = std::string{
        6, 7, 0, 0,                 // bottom row: a run longer than the row, cut at its end
        0, 3, 10, 11, 12, 0, 0, 0,  // literal of three, padded to even, then an early line end
        0, 2, 1, 0, 2, 9,           // top row: skip one pixel, then a run of two
        0, 1,                       // end of the picture
        5, 5};                      // ignored
    ASSERT_TRUE(Convert(spec).ok);
    const TiffPicture p = Read();
    EXPECT_EQ(p.bits, 8);
    EXPECT_EQ(p.photometric, PHOTOMETRIC_PALETTE);
    EXPECT_EQ(p.rows, (std::vector<ByteRow>{{0, 9, 9, 0}, {10, 11, 12, 0}, {7, 7, 7, 7}}));
}

TEST_F(BmpToTiffTest, Rle4AlternatesTheNibblesAndPacksTwoPixelsAByte)
{
    bmp::Spec spec;
    spec.width = 5;
    spec.height = 2;
    spec.bits = 4;
    spec.compression = 2;
    spec.palette.resize(16);
    spec.encoded = std::string{
        5, 0x12, 0, 0,                                 // bottom row: 1 2 1 2 1
        0, 5, 0x34, 0x56, 0x70, 0,                     // literal of five pixels, three bytes padded
        0, 1};
    ASSERT_TRUE(Convert(spec).ok);
    const TiffPicture p = Read();
    EXPECT_EQ(p.bits, 4);
    EXPECT_EQ(p.rows, (std::vector<ByteRow>{{0x34, 0x56, 0x70}, {0x12, 0x12, 0x10}}));

    // Data that ends inside an escape or a literal run stops the decoding there.
    spec.encoded = std::string{3, 0x11, 0, 9, 0x22};
    ASSERT_TRUE(Convert(spec).ok);
    EXPECT_EQ(Read().rows, (std::vector<ByteRow>{{0, 0, 0}, {0x11, 0x12, 0x20}}));
}

TEST_F(BmpToTiffTest, FailuresComeBackWithTheirTextAndLeaveTheOldTiffWhole)
{
    const std::string old = folder.WriteFile("out.tif", "the old picture");
    bmp::Spec good;
    good.width = 3;
    good.height = 2;
    good.pixel = Colours;
    const std::string whole = bmp::Bytes(good);

    bmp::Spec twoBits = good;
    twoBits.bits = 2;
    twoBits.palette.resize(4);
    // 20000 x 20000 pixels declared in the header of the small bitmap.
    std::string huge = whole;
    huge[18] = huge[22] = 0x20;
    huge[19] = huge[23] = 0x4E;
    bmp::Spec bitfields = good;
    bitfields.bits = 32;
    bitfields.compression = 3;
    bmp::Spec zeroWidth = good;
    zeroWidth.width = 0;
    std::string shortHeader = whole.substr(0, 30);
    std::string lyingHeader = whole;
    lyingHeader[14] = 100;  // a header larger than the file

    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {bmp::Bytes(twoBits), "Cannot process BMP file with bit count 2."},
        {whole.substr(0, whole.size() - 5), "scanline 0: Read error."},  // cut short
        {"PK\x03\x04 not a bitmap at all", "File is not BMP."},
        {"BM", "File is not BMP."},
        {shortHeader, "Cannot read BMP file header."},
        {lyingHeader.substr(0, 60), "Cannot read BMP file header."},
        {huge, "Wrong image parameters; can't allocate space for scanline buffer."},
        {bmp::Bytes(zeroWidth), "Wrong image parameters; can't allocate space for scanline buffer."},
        {bmp::Bytes(bitfields), "Cannot process BMP file with compression 3."},
    };
    for (const auto& c : cases) {
        const gis::TiffStatus status = Convert(c.bytes);
        EXPECT_FALSE(status.ok) << c.text;
        EXPECT_EQ(status.message, bmpPath + ": " + c.text);
        EXPECT_EQ(folder.ReadFile("out.tif"), "the old picture") << c.text;
        EXPECT_EQ(Files().size(), 2u) << c.text;
    }

    const gis::TiffStatus missing = CConvertBmp2Tif().ConvertBmpToTiff(folder / "none.bmp", old);
    EXPECT_EQ(missing.message, folder / "none.bmp" + ": Cannot open input file.");
    const std::string nowhere = folder / "no/such/folder/out.tif";
    const gis::TiffStatus unwritable = Convert(whole, "no/such/folder/out.tif");
    EXPECT_EQ(unwritable.message, bmpPath + ": Cannot open file " + nowhere + " for output.");

    // A good bitmap replaces the old TIFF.
    ASSERT_TRUE(Convert(whole).ok);
    EXPECT_EQ(Read().rows, (std::vector<ByteRow>{kTopRow, kBottomRow}));
}

// A disk that fills up while the picture is written: the status carries the system's reason
// with libtiff's text, so the box can name the picture and why, and the old TIFF stays whole.
TEST_F(BmpToTiffTest, AWriteThatFailsComesBackWithTheSystemsReason)
{
    folder.WriteFile("out.tif", "the old picture");
    bmp::Spec noise;
    noise.width = 400;
    noise.height = 300;
    noise.pixel = [](int x, int y) { return static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu; };
    const std::string bytes = bmp::Bytes(noise);
    bmpPath = folder.WriteFile("in.bmp", bytes);
    tiffPath = folder / "out.tif";
    gis::TiffStatus status;
    {
        orva::test::FileSizeLimit full(64 * 1024);
        status = CConvertBmp2Tif().ConvertBmpToTiff(bmpPath, tiffPath);
    }
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.reason, "File too large");
    EXPECT_NE(status.message.find("rror"), std::string::npos) << status.message;
    EXPECT_EQ(folder.ReadFile("out.tif"), "the old picture");
    EXPECT_EQ(Files().size(), 2u);
}

}
