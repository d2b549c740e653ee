// The background picture's side files: the base its names come from, the ".grm" settings
// file written and read back, the world files with their precedence, and the world file
// of a view picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "gis/image_settings_file.h"
#include "gis/world_file.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"

namespace {

using gis::ImageSettings;

// The cut goes by length and does not look for the dot, so a five-character extension leaves its
// dot behind and a name shorter than four characters gives an empty base.
TEST(ImageBase, CutsTheLastFourCharacters)
{
    EXPECT_EQ(gis::ImageBase(L"/maps/photo.jpg"), L"/maps/photo");
    EXPECT_EQ(gis::ImageBase(L"/maps/photo.jpeg"), L"/maps/photo.");  // settings file "photo..grm"
    EXPECT_EQ(gis::ImageBase(L"/maps/PHOTO.BMP"), L"/maps/PHOTO");
    EXPECT_EQ(gis::ImageBase(L"a.b"), L"");
}

TEST(ImageSettingsFile, ThePictureInItsFullWindowAndARoundTrip)
{
    ImageSettings full;
    full.window = {0, 800, 0, 600};
    // The file puts each maximum before its minimum, the reverse of the window array, then the
    // rotation. The second line is the transform, which defaults to no shift, scale 1 and no
    // rotation; the third is the georeferenced flag.
    EXPECT_EQ(gis::FormatImageSettings(full),
              "800.00000000\t0.00000000\t600.00000000\t0.00000000\t0.00000000\n"
              "0.00000000\t0.00000000\t1.00000000\t0.00000000\n"
              "0\n");

    orva::test::TempFolder folder;
    const std::wstring path = orva::Widen(folder / "photo..grm");
    ImageSettings placed;
    // No value here has more than eight decimals, the number the file keeps, so the values read
    // back can be compared exactly.
    placed.window = {-12.5, 812.25, 3.125, 640.0};
    placed.rotation = -7.5;
    placed.transform = {501234.12345678, 4412345.87654321, 0.86602540, 0.5};
    placed.georeferenced = 1;
    ASSERT_TRUE(gis::WriteImageSettingsFile(path, placed));
    ImageSettings read;
    ASSERT_TRUE(gis::ReadImageSettingsFile(path, read));
    EXPECT_EQ(read.window, placed.window);
    EXPECT_EQ(read.rotation, placed.rotation);
    EXPECT_EQ(read.transform, placed.transform);
    EXPECT_EQ(read.georeferenced, 1);
}

TEST(ImageSettingsFile, TextOrTooFewNumbersAreSkipped)
{
    const ImageSettings before;
    // Ten finite numbers are required. The last text fails because 8e400 is beyond the range of a
    // double.
    for (const char* text : {"", "800 0 600 0 0\n0 0 1 0\n",          // no flag line
                             "800 0 600 0 0\n0 0 one 0\n1\n",         // text among the numbers
                             "800\t0\t600\t0\tnan\n0 0 1 0\n1\n",      // no number
                             "8e400 0 600 0 0\n0 0 1 0\n1\n"}) {
        // A fresh copy for each text: a failed parse must leave the settings untouched, even when
        // the bad number comes after valid ones.
        ImageSettings s = before;
        EXPECT_FALSE(gis::ParseImageSettings(text, s)) << text;
        EXPECT_EQ(s.window, before.window);
        EXPECT_EQ(s.transform, before.transform);
    }
    ImageSettings s;
    // Only the order of the ten numbers counts, not the line breaks: 800 0 600 0 become the window
    // 0, 800, 0, 600, then come the rotation 2.5, the four transform terms and the flag.
    EXPECT_TRUE(gis::ParseImageSettings("800 0 600 0 2.5 10 20 2 0 0", s));  // any whitespace
    EXPECT_EQ(s.window, (std::array<double, 4>{0, 800, 0, 600}));
    EXPECT_EQ(s.rotation, 2.5);
    EXPECT_EQ(s.transform, (std::array<double, 4>{10, 20, 2, 0}));
    EXPECT_EQ(s.georeferenced, 0);
    EXPECT_FALSE(gis::ReadImageSettingsFile(L"/no/such/file.grm", s));
}

TEST(WorldFile, TheTlwWinsOverTheJgwWhichWinsOverTheBpw)
{
    orva::test::TempFolder folder;
    const std::wstring base = orva::Widen(folder / "map");
    EXPECT_EQ(gis::WorldFileCandidate(base), base + L".bpw");  // none exists: the last one is tried
    // Each file carries a different pixel size (1, 2 and 3), so the values read further down show
    // which one was opened.
    folder.WriteFile("map.bpw", "1\n0\n0\n-1\n0\n0\n");
    EXPECT_EQ(gis::WorldFileCandidate(base), base + L".bpw");
    folder.WriteFile("map.jgw", "2\n0\n0\n-2\n0\n0\n");
    EXPECT_EQ(gis::WorldFileCandidate(base), base + L".jgw");
    folder.WriteFile("map.tlw", "3\n0\n0\n-3\n0\n0\n");
    EXPECT_EQ(gis::WorldFileCandidate(base), base + L".tlw");
    // With the middle file gone the choice stays the same, since the ".tlw" does not depend on the
    // others.
    std::filesystem::remove(folder / "map.jgw");
    EXPECT_EQ(gis::WorldFileCandidate(base), base + L".tlw");

    gis::WorldFile w;
    ASSERT_TRUE(gis::ReadWorldFile(gis::WorldFileCandidate(base), w));
    EXPECT_EQ(w.a, 3);
    EXPECT_EQ(w.e, -3);
    // The six lines are a, d, b, e, c, f, so the second number goes to d and the third to b.
    // Leading blanks and CR LF line ends are accepted.
    ASSERT_TRUE(gis::ParseWorldFile("  0.5\r\n0.01\r\n-0.02\r\n-0.5\r\n1000.25\r\n6500.75\r\n", w));
    EXPECT_EQ(w.a, 0.5);
    EXPECT_EQ(w.d, 0.01);
    EXPECT_EQ(w.b, -0.02);
    EXPECT_EQ(w.e, -0.5);
    EXPECT_EQ(w.c, 1000.25);
    EXPECT_EQ(w.f, 6500.75);
    // A copy of a good result: too few numbers or a word among them must be refused without
    // overwriting it.
    gis::WorldFile kept = w;
    EXPECT_FALSE(gis::ParseWorldFile("0.5\n0\n0\n-0.5\n1000\n", kept));  // five numbers
    EXPECT_FALSE(gis::ParseWorldFile("0.5\n0\n0\n-0.5\n1000\nnorth\n", kept));
    EXPECT_EQ(kept.c, w.c);
}

TEST(WorldFile, TheViewOf800x600PixelsShowing1000To3000By5000To6500)
{
    // Arguments are left, top, right, bottom, then the size in pixels. The pixel is (3000 - 1000)
    // / 800 = 2.5 wide and (6500 - 5000) / 600 = 2.5 high, so the centre of the first one is 1000
    // + 1.25 and 6500 - 1.25.
    const auto lines = gis::ViewWorldFileLines(1000, 6500, 3000, 5000, 800, 600);
    // Lines 5 and 6: the centre of the top-left pixel.
    EXPECT_EQ(gis::FormatWorldFile(lines),
              "\t2.50000000\n\t0.00000000\n\t0.00000000\n\t-2.50000000\n\t1001.25000000\n\t6498.75000000\n");
    // The height is negative whichever way the window's y runs.
    EXPECT_EQ(gis::ViewWorldFileLines(1000, 5000, 3000, 6500, 800, 600)[3], -2.5);

    orva::test::TempFolder folder;
    const std::wstring path = orva::Widen(folder / "view.tfw");
    ASSERT_TRUE(gis::WriteWorldFile(path, lines));
    gis::WorldFile w;
    ASSERT_TRUE(gis::ReadWorldFile(path, w));
    EXPECT_EQ(w.a, 2.5);
    EXPECT_EQ(w.f, 6498.75);
    std::string error;
    // A missing folder is not created: the write fails and fills in the error text.
    EXPECT_FALSE(gis::WriteWorldFile(orva::Widen(folder / "missing/view.tfw"), lines, &error));
    EXPECT_FALSE(error.empty());
}

}
