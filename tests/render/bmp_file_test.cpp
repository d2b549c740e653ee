// The bitmap reader that feeds the movie packer: 24-bit pictures either way up come back as
// a DIB section holds them; other depths and cut files are told apart.
#include <gtest/gtest.h>

#include <fstream>

#include "playback/bitmap_file_writer.h"
#include "render/bmp_file.h"
#include "tests/support/temp_folder.h"

namespace {

// A 3 x 2 picture: pixel (x, y) from the bottom is red 10 x + y, green 100 + y, blue 200.
std::string Picture()
{
    std::vector<unsigned char> rgb;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            rgb.insert(rgb.end(), {static_cast<unsigned char>(10 * x + y), static_cast<unsigned char>(100 + y), 200});
    return EncodeBmp24(rgb.data(), 3, 2);
}

void Put32(std::string& bmp, std::size_t at, std::int32_t v)
{
    for (int k = 0; k < 4; ++k)
        bmp[at + k] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
}

TEST(BmpFile, TwentyFourBitPicturesEitherWayUpAndTheFilesThatAreRefused)
{
    orva::test::TempFolder folder;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const std::string bottomUp = Picture();
    ASSERT_EQ(bottomUp.size(), 54u + 2 * 12);

    // Rows padded to 12 bytes, bottom row first, blue-green-red.
    CGLBitmap24 bitmap;
    ASSERT_EQ(ReadBmpFile(write("up.bmp", bottomUp), bitmap), BmpReadResult::Ok);
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.rowBytes, 12);
    ASSERT_EQ(bitmap.pixels.size(), 24u);
    EXPECT_EQ(bitmap.pixels[3 * 2 + 0], 200);      // (2, 0) blue
    EXPECT_EQ(bitmap.pixels[3 * 2 + 2], 20);       // (2, 0) red
    EXPECT_EQ(bitmap.pixels[12 + 3 * 1 + 1], 101); // (1, 1) green

    // The same picture stored top row first reads into the same bytes.
    std::string topDown = bottomUp;
    Put32(topDown, 22, -2);
    topDown.replace(54, 12, bottomUp, 66, 12);
    topDown.replace(66, 12, bottomUp, 54, 12);
    CGLBitmap24 flipped;
    ASSERT_EQ(ReadBmpFile(write("down.bmp", topDown), flipped), BmpReadResult::Ok);
    EXPECT_EQ(flipped.pixels, bitmap.pixels);

    // Reading into a bitmap that held a larger picture leaves exactly the new one.
    CGLBitmap24 reused;
    reused.pixels.assign(1000, 7);
    ASSERT_EQ(ReadBmpFile(write("up2.bmp", bottomUp), reused), BmpReadResult::Ok);
    EXPECT_EQ(reused.pixels, bitmap.pixels);

    std::string eightBit = bottomUp;
    eightBit[28] = 8;
    EXPECT_EQ(ReadBmpFile(write("eight.bmp", eightBit), bitmap), BmpReadResult::Not24Bit);
    std::string compressed = bottomUp;
    Put32(compressed, 30, 1);
    EXPECT_EQ(ReadBmpFile(write("rle.bmp", compressed), bitmap), BmpReadResult::Unreadable);
    EXPECT_EQ(ReadBmpFile(write("cut.bmp", bottomUp.substr(0, 70)), bitmap), BmpReadResult::Unreadable);
    EXPECT_EQ(ReadBmpFile(write("text.bmp", "not a picture at all, but long enough to hold a header......"), bitmap),
              BmpReadResult::Unreadable);
    std::string huge = bottomUp;
    Put32(huge, 22, 1 << 30);
    EXPECT_EQ(ReadBmpFile(write("huge.bmp", huge), bitmap), BmpReadResult::Unreadable);
    EXPECT_EQ(ReadBmpFile(folder / "missing.bmp", bitmap), BmpReadResult::Unreadable);
}

}
