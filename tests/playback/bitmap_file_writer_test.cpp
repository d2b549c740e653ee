/*
 * Checks the 24-bit bitmap encoder byte by byte, and the file writer against it. The tests fill a
 * pixel pattern, encode it with EncodeBmp24 and read the little-endian header fields back through
 * U32 and U16. The last test has WriteBmp24File replace an old file, then fail on a folder that is
 * not there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "playback/bitmap_file_writer.h"
#include "tests/support/temp_folder.h"

namespace {

std::uint32_t U32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    // Goes from the highest byte down, so each shift makes room for the next lower one: the hex
    // bytes 96 3B 00 00 give 0x3B96 = 15254.
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]);
    return v;
}

std::uint16_t U16(const std::string& s, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

std::vector<unsigned char> Pattern(int w, int h)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w * h * 3));
    // Steps of 7 wrap at 256, so neighbouring bytes differ and swapped channels show: the first
    // pixel is 1, 8, 15.
    for (std::size_t k = 0; k < rgb.size(); ++k)
        rgb[k] = static_cast<unsigned char>(k * 7 + 1);
    return rgb;
}

TEST(BitmapFileWriter, HeaderAndPaddedRowsForAnOddWidth)
{
    const int w = 101, h = 50;
    const auto rgb = Pattern(w, h);
    const std::string bmp = EncodeBmp24(rgb.data(), w, h);
    ASSERT_EQ(bmp.size(), 15254u);  // 54 + 50 x (303 + 1)
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(U32(bmp, 2), 15254u);
    EXPECT_EQ(U32(bmp, 6), 0u);
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 14), 40u);
    EXPECT_EQ(U32(bmp, 18), 101u);
    EXPECT_EQ(U32(bmp, 22), 50u);
    EXPECT_EQ(U16(bmp, 26), 1);
    EXPECT_EQ(U16(bmp, 28), 24);
    for (std::size_t at = 30; at < 54; at += 4)
        EXPECT_EQ(U32(bmp, at), 0u) << at;
    // Row y, pixel x: blue, green, red; one zero byte after each row.
    for (int y : {0, 17, 49})
        for (int x : {0, 55, 100}) {
            const std::size_t src = static_cast<std::size_t>((y * w + x) * 3);
            // Rows keep the order of the source and lie 304 bytes apart. Pixel (100, 49) starts at
            // 54 + 14896 + 300 = 15250, so its three bytes end just before the last padding byte,
            // 15253.
            const std::size_t dst = 54 + static_cast<std::size_t>(y) * 304 + static_cast<std::size_t>(x) * 3;
            EXPECT_EQ(static_cast<unsigned char>(bmp[dst]), rgb[src + 2]);
            EXPECT_EQ(static_cast<unsigned char>(bmp[dst + 1]), rgb[src + 1]);
            EXPECT_EQ(static_cast<unsigned char>(bmp[dst + 2]), rgb[src]);
        }
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(bmp[54 + static_cast<std::size_t>(y) * 304 + 303], '\0');
}

TEST(BitmapFileWriter, WidthsThatNeedNoOrSomePadding)
{
    for (int w : {1, 2, 3, 4, 8, 9}) {
        const auto rgb = Pattern(w, 3);
        // w % 4 is the padding because 3w + w % 4 is a multiple of 4: width 3 gives 9 + 3 = 12,
        // width 4 gives 12 + 0.
        const std::size_t row = static_cast<std::size_t>(3 * w + w % 4);
        EXPECT_EQ(row % 4, 0u) << w;
        EXPECT_EQ(EncodeBmp24(rgb.data(), w, 3).size(), 54 + 3 * row) << w;
    }
    // An empty picture is still a header of 54 bytes, while a negative width gives no bytes at
    // all.
    EXPECT_EQ(EncodeBmp24(nullptr, 0, 0).size(), 54u);
    EXPECT_TRUE(EncodeBmp24(nullptr, -1, 4).empty());
}

TEST(BitmapFileWriter, FileReplacedWholeOrNotAtAll)
{
    orva::test::TempFolder folder;
    const auto rgb = Pattern(4, 2);
    const std::string path = folder / "view.bmp";
    folder.WriteFile("view.bmp", "old");
    ASSERT_TRUE(WriteBmp24File(path, rgb.data(), 4, 2));
    EXPECT_EQ(folder.ReadFile("view.bmp"), EncodeBmp24(rgb.data(), 4, 2));

    std::string error;
    EXPECT_FALSE(WriteBmp24File(folder / "missing/view.bmp", rgb.data(), 4, 2, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing/view.bmp"));
}

}
