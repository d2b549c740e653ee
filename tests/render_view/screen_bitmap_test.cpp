/*
 * Draws known pictures and checks what comes back: the bytes of a BMP file, the failure texts when
 * a file or its pixel buffer cannot be had, and the pixels of an offscreen target.
 * CaptureViewAsBMP and ReadViewPixels take the drawing as a callback, so each test supplies a
 * scene whose colours can be worked out by hand. The offscreen target is bound while it lives and
 * gives the earlier binding back at the end of its scope, so scopes matter here.
 */
#include <GL/gl.h>

#include <cstdint>
#include <filesystem>

#include "platform/number_format.h"
#include "render/view/offscreen_target.h"
#include "render/view/screen_bitmap.h"
#include "tests/render/render_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

class ScreenBitmapTest : public RenderFixture {
protected:
    // The odd width matters: 101 pixels of 3 bytes make 303, one short of a multiple of 4, so each
    // BMP row needs a padding byte.
    ScreenBitmapTest() : RenderFixture(101, 50) {}

    // White, with a red rectangle over the bottom-left quarter and a blue pixel at (100, 49).
    void DrawKnownScene()
    {
        m_context.Clear(1, 1, 1);
        glViewport(0, 0, 101, 50);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel, counted from the bottom left, so the rectangle to (50, 25) fills
        // columns 0 to 49 and rows 0 to 24.
        glOrtho(0, 101, 0, 50, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glColor3ub(255, 0, 0);
        glRecti(0, 0, 50, 25);
        glColor3ub(0, 0, 255);
        glRecti(100, 49, 101, 50);
        glFinish();
    }
};

TEST_F(ScreenBitmapTest, KnownSceneReadBackByteByByte)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "scene.bmp";
    // Differs from OpenGL's default of 4, so a capture that resets the value instead of restoring
    // it fails below.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    std::wstring failure;
    ASSERT_TRUE(CaptureViewAsBMP(orva::Widen(path), 101, 50, [&] { DrawKnownScene(); }, &failure)) << orva::Narrow(failure);
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);  // restored

    const std::string bmp = folder.ReadFile("scene.bmp");
    // 54 header bytes plus 50 rows of 304 bytes.
    ASSERT_EQ(bmp.size(), 15254u);
    auto pixel = [&](int x, int y) {
        const std::size_t at = 54 + static_cast<std::size_t>(y) * 304 + static_cast<std::size_t>(x) * 3;
        return std::array<int, 3>{static_cast<unsigned char>(bmp[at]), static_cast<unsigned char>(bmp[at + 1]),
                                  static_cast<unsigned char>(bmp[at + 2])};
    };
    // Blue, green, red; row 0 is the bottom row of the view.
    EXPECT_EQ(pixel(0, 0), (std::array<int, 3>{0, 0, 255}));
    // The last red pixel, then its right-hand neighbour: a shift by one column fails one of the
    // two.
    EXPECT_EQ(pixel(49, 24), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(pixel(50, 24), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(10, 30), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(100, 49), (std::array<int, 3>{255, 0, 0}));
    for (int y = 0; y < 50; ++y)
        ASSERT_EQ(bmp[54 + static_cast<std::size_t>(y) * 304 + 303], '\0');
}

TEST_F(ScreenBitmapTest, UnwritableFolderGivesTheOpenFailureAndNoFile)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "no/such/folder/scene.bmp";
    std::wstring failure;
    EXPECT_FALSE(CaptureViewAsBMP(orva::Widen(path), 101, 50, {}, &failure));
    // The file and the system's reason on the second line.
    EXPECT_EQ(failure, L"Cannot open file to save bitmap!\n" + orva::Widen(path) + L": No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(path));
    // The folder is writable here, so the zero width alone causes the failure.
    EXPECT_FALSE(CaptureViewAsBMP(orva::Widen(folder / "a.bmp"), 0, 50, {}, &failure));
    EXPECT_EQ(failure, L"memory cannot be gained");
}

// A picture larger than the context's own buffer is drawn and read back whole from the
// target, and the context's buffer and framebuffer binding are as before once it ends.
TEST_F(ScreenBitmapTest, OffscreenTargetHoldsAPictureOfItsOwnSize)
{
    if (!COffscreenTarget::Supported())
        GTEST_SKIP() << "the context has no framebuffer objects";
    const unsigned before = COffscreenTarget::Bound();
    // Declared outside the block so that the pixels outlive the target.
    std::vector<unsigned char> rgb;
    {
        COffscreenTarget target(160, 120);
        ASSERT_TRUE(target.IsOk());
        EXPECT_NE(COffscreenTarget::Bound(), before);
        ASSERT_TRUE(ReadViewPixels(160, 120, [] {
            glViewport(0, 0, 160, 120);
            glClearColor(0, 1, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }, rgb, nullptr));
    }
    EXPECT_EQ(COffscreenTarget::Bound(), before);
    ASSERT_EQ(rgb.size(), 160u * 120 * 3);
    int green = 0;
    for (std::size_t k = 0; k < rgb.size(); k += 3)
        green += rgb[k] == 0 && rgb[k + 1] == 255 && rgb[k + 2] == 0;
    EXPECT_EQ(green, 160 * 120);
    EXPECT_EQ(Inked(0, 0, 101, 50), 0) << "the context's own buffer stays white";
    COffscreenTarget none(0, 10);
    EXPECT_FALSE(none.IsOk());
}

}
