/*
 * Loads pictures into a CGLBitmapImage, draws them in a 200 x 100 window and reads pixels back to
 * check position, orientation and colour. There are two ways in: LoadBitmapFile reads a 24-bit
 * file and reports failure in a message box, while LoadPicture needs an installed picture loader
 * and fails silently. Either one sets the extent that Draw then covers, unless SetPlacement moves
 * and turns it first. The extent is held as lowest x, highest x, lowest y, highest y.
 */
#include <GL/gl.h>

#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "render/bitmap_image.h"
#include "render_fixture.h"
#include "test_bitmaps.h"

namespace {

using orva::test::Near;

class BitmapImageTest : public RenderFixture {
protected:
    BitmapImageTest() : RenderFixture(200, 100) {}
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Without margins the projection fills the whole window, on which the scale of 25 pixels
        // per unit rests: 8 units across 200 pixels and 4 across 100.
        Global().m_marginLeft = Global().m_marginRight = Global().m_marginTop = Global().m_marginBottom = 0;
    }
    std::wstring Write(const char* name, const std::string& bytes) { return orva::Widen(m_folder.WriteFile(name, bytes)); }
    // The quadrants of the 4 x 4 test picture drawn over image x 0-4 and y 0-4 in a window
    // of 25 pixels per unit whose lower-left corner is image point (left, bottom).
    void ExpectQuadrants(double left, double bottom)
    {
        // With the corner at (-2, 0), image point (1, 3) is pixel (75, 75), counted from the
        // bottom. The points tested are the middles of the 2 x 2 quadrants, away from edges where
        // colours could blend.
        auto at = [&](double x, double y) { return m_context.Pixel(int((x - left) * 25), int((y - bottom) * 25)); };
        EXPECT_TRUE(Near(at(1, 3), 1, 0, 0)) << orva::test::Describe(at(1, 3));
        EXPECT_TRUE(Near(at(3, 3), 0, 0, 1)) << orva::test::Describe(at(3, 3));
        EXPECT_TRUE(Near(at(1, 1), 0, 1, 0)) << orva::test::Describe(at(1, 1));
        EXPECT_TRUE(Near(at(3, 1), 0, 0, 0)) << orva::test::Describe(at(3, 1));
        EXPECT_TRUE(Near(at(-1, 2), 1, 1, 1)) << "outside the extent";
        EXPECT_TRUE(Near(at(5, 2), 1, 1, 1)) << "outside the extent";
    }
    orva::test::TempFolder m_folder;
};

TEST_F(BitmapImageTest, BitmapFileIsDrawnUprightOverItsExtentInImageSpace)
{
    CGLBitmapImage image;
    ASSERT_EQ(image.LoadBitmapFile(Write("q.bmp", orva::test::QuadrantBmp())), 1);
    EXPECT_EQ(image.m_shown, 1);
    EXPECT_EQ(image.m_extent[1], 4.0);
    EXPECT_EQ(image.m_extent[3], 4.0);
    EXPECT_EQ(image.m_pictureWidth, 4.0);
    // Square window 4 x 4 widened to the 2:1 viewport: x from -2 to 6, y from 0 to 4.
    image.SetImageProjection(0, 4, 0, 4);
    image.Draw(0, 0);
    // Texturing is state of the whole context; left on, it would affect whatever is drawn next.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    ExpectQuadrants(-2, 0);

    double x = 0, y = 0;
    // Window point (75, 75) lies 25 pixels above the bottom, so x is 75 / 25 - 2 = 1 and y is 25 /
    // 25 = 1.
    image.ScreenToImage(75, 100 - 25, x, y);  // window y runs downwards
    EXPECT_NEAR(x, 1.0, 1e-6);
    EXPECT_NEAR(y, 1.0, 1e-6);
}

TEST_F(BitmapImageTest, PictureLoaderPathDrawsTheSamePictureAndPlacedWithARotation)
{
    orva::test::BmpPictureLoader loader;
    // Declared after the loader, so it is destroyed first and never outlives the loader it points
    // to.
    orva::test::ScopedPictureLoader scoped(&loader);
    CGLBitmapImage image;
    ASSERT_EQ(image.LoadPicture(Write("q.bmp", orva::test::QuadrantBmp())), 1);
    EXPECT_EQ(image.m_shown, 1);
    EXPECT_EQ(image.m_scale, 1.0);
    EXPECT_EQ(image.m_extent[1], 4.0);

    // Georeferenced at (10, 20) and turned by 90 degrees: the top edge of the picture lies
    // along x = 6, its left edge along y = 20.
    image.SetPlacement(10, 20, 0, 1);
    // The turn takes picture point (x, y) to (10 - y, 20 + x). The height of 4 therefore spans x
    // from 6 to 10, and the width of 4 spans y from 20 to 24.
    EXPECT_DOUBLE_EQ(image.m_extent[0], 6);
    EXPECT_DOUBLE_EQ(image.m_extent[1], 10);
    EXPECT_DOUBLE_EQ(image.m_extent[2], 20);
    EXPECT_DOUBLE_EQ(image.m_extent[3], 24);
    glViewport(0, 0, 200, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-6, 2, 0, 4, -1, 1);  // drawing coordinates: world minus the origin (10, 20)
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    image.Draw(10, 20);
    auto at = [&](double x, double y) { return m_context.Pixel(int((x + 6) * 25), int(y * 25)); };
    // The middle of the top-left quadrant, (1, 3), goes to (7, 21), which is (-3, 1) after the
    // origin is subtracted.
    EXPECT_TRUE(Near(at(-3, 1), 1, 0, 0)) << orva::test::Describe(at(-3, 1));  // top-left
    EXPECT_TRUE(Near(at(-3, 3), 0, 0, 1)) << orva::test::Describe(at(-3, 3));  // top-right
    EXPECT_TRUE(Near(at(-1, 1), 0, 1, 0)) << orva::test::Describe(at(-1, 1));  // bottom-left
    EXPECT_TRUE(Near(at(1, 2), 1, 1, 1));

    // Reference points are drawn in magenta at their image coordinates once marked.
    m_context.Clear();
    // This point lies left of the picture, which covers x from -4 to 0 here, so magenta cannot be
    // confused with picture colours. It is drawn at (-5, 2) itself, not shifted by the origin
    // given to Draw.
    image.SetReferencePoint(0, -5, 2);
    image.Draw(10, 20);
    EXPECT_FALSE(Near(at(-5, 2), 1, 0, 1));
    image.MarkGeoreferenced();
    image.Draw(10, 20);
    EXPECT_TRUE(Near(at(-5, 2), 1, 0, 1)) << orva::test::Describe(at(-5, 2));
}

TEST_F(BitmapImageTest, LargePicturesAreReducedToTheLargestTexture)
{
    orva::test::BmpPictureLoader loader;
    orva::test::ScopedPictureLoader scoped(&loader);
    CGLBitmapImage image;
    // A fixed limit makes the expected sizes independent of the graphics driver.
    image.m_maxTextureSize = 2048;
    loader.generatedWidth = 4000;
    loader.generatedHeight = 2000;
    ASSERT_EQ(image.LoadPicture(L"big.jpg"), 1);
    // The longer side sets the scale: 2048 / 4000 = 0.512, and 2000 x 0.512 = 1024.
    EXPECT_DOUBLE_EQ(image.m_scale, 0.512);
    EXPECT_EQ(image.m_extent[0], 0.0);
    EXPECT_EQ(image.m_extent[1], 2048.0);
    EXPECT_EQ(image.m_extent[3], 1024.0);
    EXPECT_EQ(image.m_pictureHeight, 1024.0);
    // Asks OpenGL for the size of the stored texture, so the reduction is checked on the pixels
    // and not only on the extent.
    glBindTexture(GL_TEXTURE_2D, Global().m_textureNames[2]);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 2048);
    EXPECT_EQ(h, 1024);

    loader.generatedWidth = 3000;  // taller than wide
    loader.generatedHeight = 5000;
    ASSERT_EQ(image.LoadPicture(L"tall.gif"), 1);
    // 3000 x 2048 / 5000 is 1228.8, and the fraction is dropped.
    EXPECT_EQ(image.m_extent[1], 1228.0);
    EXPECT_EQ(image.m_extent[3], 2048.0);

    loader.generatedWidth = loader.generatedHeight = 500;
    ASSERT_EQ(image.LoadPicture(L"small.ico"), 1);
    // The scale is worked out anew for each load, and small pictures are not enlarged.
    EXPECT_EQ(image.m_scale, 1.0);
    EXPECT_EQ(image.m_extent[1], 500.0);
}

TEST_F(BitmapImageTest, FailedLoads)
{
    orva::ScopedScriptedSeams seams;
    CGLBitmapImage image;
    image.m_shown = 1;
    EXPECT_EQ(image.LoadPicture(L"x.jpg"), 0);  // no loader installed
    {
        orva::test::BmpPictureLoader loader;
        orva::test::ScopedPictureLoader scoped(&loader);
        loader.generatedWidth = loader.generatedHeight = 8;
        // The loader could supply an 8 x 8 picture here, so the 0 comes from refusing the
        // extension, in either case, before the loader is called.
        EXPECT_EQ(image.LoadPicture(L"drawing.wmf"), 0);
        EXPECT_EQ(image.LoadPicture(L"drawing.EMF"), 0);
        EXPECT_EQ(loader.calls, 0);
        loader.generatedWidth = 0;
        EXPECT_EQ(image.LoadPicture(Write("junk.png", "not a picture")), 0);
    }
    EXPECT_EQ(image.m_shown, 1);  // a failed picture load leaves the flag
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    EXPECT_EQ(image.LoadBitmapFile(Write("g.bmp", orva::test::BmpBytes(4, 4, 8, nullptr))), 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Error: bitmap must be 24 bit");
    // Unlike a failed LoadPicture, a failed LoadBitmapFile also hides the image.
    EXPECT_EQ(image.m_shown, 0);

    image.m_shown = 1;
    std::string truncated = orva::test::QuadrantBmp();
    // The header stays whole, but the last row of 12 bytes is cut short.
    truncated.resize(truncated.size() - 5);
    for (const std::wstring& path : {Write("t.bmp", truncated), Write("n.bmp", "BM"), std::wstring(L"missing.bmp")}) {
        // Emptied for each file, so the count of one below belongs to this load alone.
        seams.messageBox.Clear();
        EXPECT_EQ(image.LoadBitmapFile(path), 0);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Error: unable to load bitmap file");
        EXPECT_EQ(image.m_shown, 0);
    }
}

TEST_F(BitmapImageTest, FirstDrawLaysOutTwentyPointsAlongTheLongerSide)
{
    CGLBitmapImage image;
    image.m_extent[1] = 300;
    image.m_extent[3] = 100;
    image.Draw(0, 0);
    EXPECT_EQ(image.m_gridColumns, 20);
    // Twenty columns leave 19 gaps of about 15.8 and seven rows leave 6 gaps of about 16.7, so the
    // cells are nearly square.
    EXPECT_EQ(image.m_gridRows, 7);
    // Row 0 is the top edge and row 6 the bottom one, so y falls as the row number grows.
    EXPECT_DOUBLE_EQ(image.GridX(19, 0), 300);
    EXPECT_DOUBLE_EQ(image.GridY(19, 0), 100);
    EXPECT_DOUBLE_EQ(image.GridY(0, 6), 0);
}

}
