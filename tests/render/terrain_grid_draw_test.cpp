/*
 * Checks how DrawGrid lays a bitmap over a terrain grid, using a picture with a different colour
 * in each quarter so that a pixel tells which part landed there. The picture is loaded first, then
 * the grid comes from corner coordinates or from an ASCII file, and the mode given to DrawGrid
 * chooses the mapping.
 */
#include <GL/gl.h>

#include "platform/number_format.h"
#include "render/renderer.h"
#include "render_fixture.h"
#include "test_bitmaps.h"

namespace {

using orva::test::Near;

class TerrainGridDrawTest : public RenderFixture {
protected:
    TerrainGridDrawTest() : RenderFixture(100, 100) {}
    void SetUp() override
    {
        RenderFixture::SetUp();
        // World 1000..1040 x 2000..2040 drawn over the whole window, 2.5 pixels per unit.
        Global().m_originX = 1000;
        Global().m_originY = 2000;
        glViewport(0, 0, 100, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 40, 0, 40, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    orva::test::Rgba At(double worldX, double worldY)
    {
        // World (1010, 2030) reads pixel (25, 75), in the upper left quarter.
        return m_context.Pixel(int((worldX - 1000) * 2.5), int((worldY - 2000) * 2.5));
    }
    orva::test::TempFolder m_folder;
};

TEST_F(TerrainGridDrawTest, PictureIsDrapedByTheMappingMode)
{
    CGLRenderer renderer;
    ASSERT_EQ(renderer.Image()->LoadBitmapFile(orva::Widen(m_folder.WriteFile("q.bmp", orva::test::QuadrantBmp()))),
              1);
    // Corners run clockwise from the south-west.
    const double xc[4] = {1000, 1000, 1040, 1040}, yc[4] = {2000, 2040, 2040, 2000};
    renderer.SetGridGeometry(xc, yc, 3, 3);

    // Mode 0 draws nothing: the place that mode 2 paints red stays white.
    renderer.DrawGrid(0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(Near(At(1010, 2030), 1, 1, 1));

    // Mode 2: s along the columns (east), t along the rows (north): the picture upright.
    renderer.DrawGrid(2);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(Near(At(1010, 2030), 1, 0, 0)) << orva::test::Describe(At(1010, 2030));
    EXPECT_TRUE(Near(At(1030, 2030), 0, 0, 1)) << orva::test::Describe(At(1030, 2030));
    EXPECT_TRUE(Near(At(1010, 2010), 0, 1, 0)) << orva::test::Describe(At(1010, 2010));

    // Mode 4 turns it by half a turn.
    m_context.Clear();
    // About the centre (1020, 2020) red moves from (1010, 2030) to (1030, 2010), and the black
    // lower right quarter takes its place.
    renderer.DrawGrid(4);
    EXPECT_TRUE(Near(At(1030, 2010), 1, 0, 0)) << orva::test::Describe(At(1030, 2010));
    EXPECT_TRUE(Near(At(1010, 2030), 0, 0, 0)) << orva::test::Describe(At(1010, 2030));
}

TEST_F(TerrainGridDrawTest, NoDataCellsAreLeftOut)
{
    CGLRenderer renderer;
    ASSERT_EQ(renderer.Image()->LoadBitmapFile(orva::Widen(m_folder.WriteFile("q.bmp", orva::test::QuadrantBmp()))),
              1);
    // 3 x 3 points 20 apart from the centre (1000, 2000); the south-west point is NODATA.
    ASSERT_TRUE(renderer.LoadAsciiGrid(
        orva::Widen(m_folder.WriteFile(
            "d.asc", "ncols 3\nnrows 3\nxllcenter 1000\nyllcenter 2000\ncellsize 20\nNODATA_value -9999\n"
                     "5 5 5\n5 5 5\n-9999 5 5\n")),
        1, 1, 1));
    renderer.DrawGrid(2);
    // The cell 1000..1020 x 2000..2020 has the NODATA point as a corner and stays white, where the
    // full grid shows green. The other probed cells have four valid corners and keep their
    // colours.
    EXPECT_TRUE(Near(At(1010, 2010), 1, 1, 1)) << orva::test::Describe(At(1010, 2010));
    EXPECT_TRUE(Near(At(1010, 2030), 1, 0, 0)) << orva::test::Describe(At(1010, 2030));
    EXPECT_TRUE(Near(At(1030, 2010), 0, 0, 0)) << orva::test::Describe(At(1030, 2010));
}

}
