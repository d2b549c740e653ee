/*
 * Draws bags from a CSandbagSet with DrawSandbags and reads pixels back to check colours, the
 * skipping of bags that are not placed, and the GL state left behind. The fixture maps one world
 * unit to one pixel; each test fills a set, binds it with SetSandbags and draws. The set is
 * declared before the renderer, so it is destroyed after the renderer bound to it.
 */
#include <GL/gl.h>

#include "boundary/sandbag_set.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace {

using orva::test::Describe;
using orva::test::Near;

// Top view of world 1000..1100 x 2000..2100 on a black 100 x 100 window, origin (1000, 2000).
class SandbagDrawTest : public RenderFixture {
protected:
    SandbagDrawTest() : RenderFixture(100, 100) {}
    void SetUp() override
    {
        RenderFixture::SetUp();
        // White pillows would not show on the white window that Clear() without arguments gives.
        m_context.Clear(0, 0, 0);
        Global().m_originX = 1000;
        Global().m_originY = 2000;
        glViewport(0, 0, 100, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 100, 0, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        // Blending has to start off, because the last test reads GL_BLEND to tell whether
        // DrawSandbags had a set bound.
        glDisable(GL_BLEND);
    }
    orva::test::Rgba At(double x, double y) { return m_context.Pixel(int(x - 1000), int(y - 2000)); }
    // A bag over x0..x0+20, y0..y0+40 (left top, left bottom, right bottom, right top).
    static void Outline(SandbagRecord& r, double x0, double y0)
    {
        const double xs[4] = {x0, x0, x0 + 20, x0 + 20}, ys[4] = {y0 + 40, y0, y0, y0 + 40};
        for (int c = 0; c < 4; ++c) {
            r.m_x[c] = xs[c];
            r.m_y[c] = ys[c];
        }
    }
};

TEST_F(SandbagDrawTest, PillowsAreWhiteAndTheLastOneIsHighlighted)
{
    CSandbagSet set;
    set.AddBags(3);
    // The bags span x 1010..1030, 1040..1060 and 1070..1090 at y 2010..2050, so the probes at y
    // 2030 hit their centres.
    Outline(set.Records()[0], 1010, 2010);
    Outline(set.Records()[1], 1040, 2010);
    Outline(set.Records()[2], 1070, 2010);
    for (int k = 0; k < 3; ++k)
        set.At(k)->m_height = 1;
    // AddBags leaves its bags placed, unlike AddBag, so the middle one is taken out here.
    set.At(1)->m_placed = 0;
    CGLRenderer renderer;
    renderer.SetSandbags(&set);
    renderer.DrawSandbags();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(Near(At(1020, 2030), 1, 1, 1)) << Describe(At(1020, 2030));
    EXPECT_TRUE(Near(At(1050, 2030), 0, 0, 0)) << "not placed: " << Describe(At(1050, 2030));
    // The highlight (0.8, 0.2, 0.2) at alpha 0.8 over black gives 0.64, 0.16, 0.16.
    EXPECT_TRUE(Near(At(1080, 2030), 0.64, 0.16, 0.16)) << Describe(At(1080, 2030));
    EXPECT_TRUE(Near(At(1020, 2080), 0, 0, 0));
}

TEST_F(SandbagDrawTest, SpheresAreMottledTableColoursAndRepeatable)
{
    CSandbagSet set;
    set.AddBags(2);
    for (int k = 0; k < 2; ++k) {
        SandbagRecord& r = *set.At(k);
        Outline(r, 1010 + 50 * k, 2030);
        r.m_shape = 2;
        r.m_height = 16;  // a diameter of 16 about the centre of the outline
        r.m_type = k == 0 ? 3 + 16 : 2;  // 19 draws like 3, green; 2 is red
    }
    CGLRenderer renderer;
    renderer.SetSandbags(&set);
    renderer.DrawSandbags();
    // Spheres are never highlighted: colour (table / 2 + noise) at alpha 0.8 over black.
    const orva::test::Rgba green = At(1020, 2050), red = At(1070, 2050);
    EXPECT_GT(green.g, green.r + 40) << Describe(green);
    EXPECT_GT(green.g, green.b + 40) << Describe(green);
    EXPECT_GT(red.r, red.g + 40) << Describe(red);
    // The point is inside the outline (y from 2030) but below the sphere, which starts at 2050 - 8
    // = 2042.
    EXPECT_TRUE(Near(At(1020, 2035), 0, 0, 0)) << "outside the sphere";
    const auto first = Pixels();
    // Without this the second pass would blend over the first and differ even with equal noise.
    m_context.Clear(0, 0, 0);
    renderer.DrawSandbags();
    EXPECT_EQ(Pixels(), first);
    // Mottled: the colour varies over the sphere.
    int lo = 255, hi = 0;
    // The sphere covers 1012..1028 on this row; staying 2 units inside keeps the black background
    // out of the range.
    for (int x = 1014; x <= 1026; ++x) {
        const int g = At(x, 2050).g;
        lo = std::min(lo, g);
        hi = std::max(hi, g);
    }
    EXPECT_GT(hi - lo, 3);
}

TEST_F(SandbagDrawTest, NothingPlacedDrawsNothingAndLeavesBlending)
{
    CSandbagSet set;
    set.AddBag();  // placed state 0
    Outline(set.Records()[0], 1010, 2010);
    set.At(0)->m_height = 1;
    CGLRenderer renderer;
    renderer.DrawSandbags();  // no set bound
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    renderer.SetSandbags(&set);
    renderer.DrawSandbags();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(orva::test::CountPixels(Pixels(), 100, 0, 0, 100, 100, 0, 0, 0, false), 0);
}

}
