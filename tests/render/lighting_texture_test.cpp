/*
 * Checks the built-in pictures as plain pixel data, then the textures and the light the renderer
 * sets up from them in a live OpenGL context. The picture tests need no context. The others use a
 * fixture whose context and shared texture names exist before a renderer is made. The renderer
 * fills numbered slots of those names, and the tests ask OpenGL for what each slot holds, along
 * with the renderer's own flags.
 */
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/scripted_seams.h"
#include "render/builtin_textures.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace {

TEST(BuiltinTextures, EveryResourceHasItsSizeAndDepth)
{
    const struct {
        int id, width, height;
    } resources[] = {{333, 800, 800}, {349, 800, 800}, {350, 1000, 1000}, {351, 800, 800}, {352, 800, 800},
                     {353, 1000, 1000}, {339, 256, 256}, {355, 256, 256}, {356, 1000, 748}, {421, 1000, 748},
                     {358, 512, 512}, {359, 256, 256}, {360, 255, 128}};
    std::vector<unsigned char> previous;
    for (const auto& r : resources) {
        CGLBitmap24 bitmap;
        ASSERT_TRUE(LoadBuiltinBitmap(r.id, bitmap)) << r.id;
        EXPECT_EQ(bitmap.width, r.width);
        EXPECT_EQ(bitmap.height, r.height);
        EXPECT_EQ(bitmap.bitsPerPixel, 24);
        // Rows are padded to a multiple of four bytes: 255 pixels take 765 bytes, and the next
        // multiple is 768.
        EXPECT_EQ(bitmap.rowBytes % 4, 0);
        EXPECT_EQ(bitmap.pixels.size(), static_cast<size_t>(bitmap.rowBytes) * r.height);
        // Also catches two neighbouring ids that yield the same picture.
        EXPECT_NE(bitmap.pixels, previous) << r.id;  // a picture, not a flat fill
        // The bounds start crossed, so the first byte sets both.
        unsigned char lo = 255, hi = 0;
        for (unsigned char c : bitmap.pixels)
            lo = std::min(lo, c), hi = std::max(hi, c);
        EXPECT_GT(hi - lo, 20) << r.id;
        previous = bitmap.pixels;
    }
    CGLBitmap24 none;
    EXPECT_FALSE(LoadBuiltinBitmap(334, none));
}

TEST(BuiltinTextures, PicturesMadeAheadAreThePicturesMadeOnLoad)
{
    // Loaded before anything is prepared ahead, so these serve as the reference for the later
    // loads.
    std::vector<CGLBitmap24> direct(3);
    const int ids[3] = {333, 360, 339};
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(LoadBuiltinBitmap(ids[k], direct[static_cast<std::size_t>(k)]));
    // The list repeats 360 and contains the unknown 334; neither may disturb the pictures around
    // it.
    PrepareBuiltinBitmaps({333, 360, 360, 334, 339});
    for (int round = 0; round < 2; ++round)  // the second round takes the pictures kept
        for (int k = 0; k < 3; ++k) {
            CGLBitmap24 loaded;
            ASSERT_TRUE(LoadBuiltinBitmap(ids[k], loaded)) << ids[k];
            EXPECT_EQ(loaded.width, direct[static_cast<std::size_t>(k)].width);
            EXPECT_EQ(loaded.rowBytes, direct[static_cast<std::size_t>(k)].rowBytes);
            EXPECT_EQ(loaded.pixels, direct[static_cast<std::size_t>(k)].pixels) << ids[k] << " round " << round;
        }
    CGLBitmap24 none;
    EXPECT_FALSE(LoadBuiltinBitmap(334, none)) << "an unknown picture stays unknown when made ahead";
}

// The bed textures repeat across a plane: a picture's last column runs on into its first, and
// its top row into its bottom one, as smoothly as any two neighbours inside it.
TEST(BuiltinTextures, FractalPicturesTileWithoutASeam)
{
    for (int id : {333, 353}) {
        CGLBitmap24 bitmap;
        ASSERT_TRUE(LoadBuiltinBitmap(id, bitmap)) << id;
        const auto at = [&](int x, int y, int c) {
            // Rows are stepped by rowBytes, not by three bytes a pixel, because of the padding at
            // their ends.
            return static_cast<int>(bitmap.pixels[static_cast<size_t>(y) * bitmap.rowBytes + x * 3 + c]);
        };
        // Mean step between columns a and b (rows a and b), over the picture's three colours.
        const auto step = [&](int a, int b, bool columns) {
            // Two columns are compared along the height, two rows along the width.
            const int length = columns ? bitmap.height : bitmap.width;
            double sum = 0;
            for (int i = 0; i < length; ++i)
                for (int c = 0; c < 3; ++c)
                    sum += columns ? std::abs(at(a, i, c) - at(b, i, c)) : std::abs(at(i, a, c) - at(i, b, c));
            return sum / (length * 3);
        };
        const int w = bitmap.width, h = bitmap.height;
        double inside = 0;
        // Takes the largest step found at seven places inside, in both directions. In a picture
        // 800 wide, k = 1 compares columns 99 and 100.
        for (int k = 1; k < 8; ++k)
            inside = std::max({inside, step(k * w / 8 - 1, k * w / 8, true), step(k * h / 8 - 1, k * h / 8, false)});
        // The edge may be twice as rough as the inside, and the 1 leaves room where the inside is
        // nearly flat: an inside step of 3 allows 7.
        EXPECT_LE(step(w - 1, 0, true), 2 * inside + 1) << id << ": a seam between the last and the first column";
        EXPECT_LE(step(h - 1, 0, false), 2 * inside + 1) << id << ": a seam between the top and the bottom row";
    }
}

class LightingTextureTest : public RenderFixture {
protected:
    int TextureWidth(int slot, int level = 0)
    {
        // Leaves the slot's texture bound, which a later query may rely on. The width is 0 for a
        // level that was never loaded.
        glBindTexture(GL_TEXTURE_2D, Global().m_textureNames[static_cast<size_t>(slot)]);
        GLint w = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        return w;
    }
    int TextureHeight(int slot)
    {
        glBindTexture(GL_TEXTURE_2D, Global().m_textureNames[static_cast<size_t>(slot)]);
        GLint h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        return h;
    }
};

TEST_F(LightingTextureTest, ViewResourcesAndDefaultTextures)
{
    EXPECT_NE(Global().m_fontListBase, 0u);
    // No renderer exists yet, so the names must already come with the view.
    for (unsigned name : Global().m_textureNames)
        EXPECT_NE(name, 0u);
    CGLRenderer renderer;
    renderer.LoadDefaultTextures();
    EXPECT_EQ(TextureWidth(0), 800);
    EXPECT_EQ(TextureWidth(1), 255);
    EXPECT_EQ(TextureHeight(1), 128);
    EXPECT_EQ(TextureWidth(3), 256);
    EXPECT_EQ(TextureWidth(4), 255);
    EXPECT_EQ(TextureWidth(2), 0);  // the background image's slot stays empty
    EXPECT_EQ(renderer.m_bedTextureOn, 1);
    EXPECT_EQ(renderer.m_waterTextureOn, 1);
}

TEST_F(LightingTextureTest, NoTextureChoicesSwitchOnlyTheirOwnFlag)
{
    CGLRenderer renderer;
    // The second argument is the slot. The result is 1 when a picture was loaded and 0 for a
    // choice that means no texture.
    EXPECT_EQ(renderer.LoadTexture(6, 0), 0);
    EXPECT_EQ(renderer.LoadTexture(8, 3), 1);
    EXPECT_EQ(renderer.m_bedTextureOn, 0);
    EXPECT_EQ(renderer.m_waterTextureOn, 1);
    EXPECT_EQ(renderer.LoadTexture(13, 3), 0);
    EXPECT_EQ(renderer.m_waterTextureOn, 0);
    EXPECT_EQ(TextureWidth(3), 256);  // the slot keeps its picture
    EXPECT_EQ(renderer.LoadTexture(14, 1), 1);
    // Loading a picture into slot 1 does not turn the bed texture back on; loading one into slot
    // 0, below, does.
    EXPECT_EQ(renderer.m_bedTextureOn, 0);
    EXPECT_EQ(renderer.LoadTexture(2, 0), 1);
    EXPECT_EQ(renderer.m_bedTextureOn, 1);
    EXPECT_EQ(TextureWidth(0), 1000);
}

TEST_F(LightingTextureTest, UnknownKindIsReportedAndChangesNoTexture)
{
    orva::ScopedScriptedSeams seams;
    CGLRenderer renderer;
    // Gives slot 0 a picture 800 wide, so that a failed load that replaced or emptied it would
    // show.
    renderer.LoadTexture(0, 0);
    for (int kind : {16, -1}) {
        EXPECT_EQ(renderer.LoadTexture(kind, 0), 0);
        EXPECT_EQ(TextureWidth(0), 800);
    }
    // One message for each of the two unknown kinds, and none for the load that worked.
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Error: unable to load bitmap file ");
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::Ok);
}

TEST_F(LightingTextureTest, MappingModeMipmapsLaterLoadsOnly)
{
    CGLRenderer renderer;
    // Loaded while image mapping is still off, to show that switching it on does not rebuild
    // textures already there.
    renderer.LoadTexture(7, 3);
    renderer.m_imageMapping = 1;
    EXPECT_EQ(TextureWidth(3, 1), 0);  // loaded before: single level still
    renderer.LoadTexture(0, 0);
    EXPECT_GT(TextureWidth(0, 1), 0);
    GLint filter = 0;
    // Reads the filter of slot 0, which the TextureWidth call above left bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
}

TEST_F(LightingTextureTest, LightStandsAboveAndBesideTheScene)
{
    Global().m_extentXMin = 100;
    Global().m_extentXMax = 300;
    Global().m_extentYMin = 50;
    Global().m_extentYMax = 150;
    Global().m_extentZMin = 2;
    Global().m_extentZMax = 12;
    Global().m_originX = 100;
    Global().m_originY = 50;
    Global().m_originZ = 2;
    CGLRenderer renderer;
    glMatrixMode(GL_MODELVIEW);
    // OpenGL transforms a light's position by the current modelview matrix when it is set. With
    // the identity, the position read back is the one given.
    glLoadIdentity();
    renderer.SetupLighting();
    GLfloat p[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, p);
    // The scene spans 200, 100 and 10 from its origin, so the light belongs at 250, 50 and 60:
    // past the right side, halfway along y and well above the top.
    EXPECT_FLOAT_EQ(p[0], 200 * 0.25f + 200);
    EXPECT_FLOAT_EQ(p[1], 100 - 50);
    EXPECT_FLOAT_EQ(p[2], 10 * 5 + 10);
    // A fourth component of 1 makes this a light at a point, not one shining from a direction.
    EXPECT_FLOAT_EQ(p[3], 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint func = 0, shininess = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    // With this test, a surface drawn later at the same depth still replaces the earlier one.
    EXPECT_EQ(func, GL_LEQUAL);
    GLfloat ambient[4] = {};
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(ambient[0], 0.5f);
    glGetMaterialiv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 110);
}

}
