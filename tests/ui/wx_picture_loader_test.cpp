// The program's picture loader: pictures written by the toolkit come back as RGBA, top row
// first; what it cannot decode is refused.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <fstream>

#include "shell/wx_picture_loader.h"
#include "tests/support/temp_folder.h"

TEST(WxPictureLoader, DecodesPicturesTopRowFirstAndRefusesTheRest)
{
    orva::test::TempFolder folder;
    // Top half red, bottom half blue, in blocks a lossy format keeps.
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 8), 255, 0, 0);
    image.SetRGB(wxRect(0, 8, 16, 8), 0, 0, 255);
    CWxPictureLoader loader;
    for (auto [name, type] : {std::pair{"p.png", wxBITMAP_TYPE_PNG}, std::pair{"p.bmp", wxBITMAP_TYPE_BMP},
                              std::pair{"p.jpg", wxBITMAP_TYPE_JPEG}}) {
        const std::string path = folder / name;
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path), type)) << name;
        CPictureRGBA picture;
        ASSERT_TRUE(loader.Load(path, picture)) << name;
        EXPECT_EQ(picture.width, 16);
        EXPECT_EQ(picture.height, 16);
        ASSERT_EQ(picture.pixels.size(), 16u * 16u * 4u);
        EXPECT_GT(picture.pixels[0], 200) << name;            // red, top left
        EXPECT_LT(picture.pixels[2], 60) << name;
        EXPECT_EQ(picture.pixels[3], 255) << name;
        EXPECT_GT(picture.pixels[4 * 255 + 2], 200) << name;    // blue, bottom right
    }
    CPictureRGBA picture;
    EXPECT_FALSE(loader.Load(folder / "missing.png", picture));
    const std::string junk = folder / "junk.jpg";
    std::ofstream(junk) << "not a picture";
    EXPECT_FALSE(loader.Load(junk, picture));
}
