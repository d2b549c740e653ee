// Lighting of the lit passes and the built-in textures of the renderer.
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "datastore/global_data.h"
#include "platform/seams.h"
#include "render/builtin_textures.h"
#include "render/renderer.h"

namespace {

// Built-in bitmap resources by texture kind: bed 0-5, 6 none, water 7-12, 13 none, then
// the sandbag side and top.
constexpr int kTextureResources[16] = {333, 349, 350, 351, 352, 353, 0, 339, 355, 356, 421, 358, 359, 0, 360, 360};

}  // namespace

// Places the one light from the data extents and sets the depth, material and normal state for lit
// drawing. OpenGL transforms GL_POSITION by the modelview matrix current at the call, so the
// matrix in force here decides where the light ends up.
void CGLRenderer::SetupLighting()
{
    GLfloat position[4] = {0, 0, 0, 1};
    if (g_pGlobalData) {
        const CGlobalData& g = *g_pGlobalData;
        // With x from 0 to 100 and the origin at 50 this gives 25 + 50 = 75, a quarter of the
        // width beyond the right edge at 50.
        position[0] = static_cast<GLfloat>((g.m_extentXMax - g.m_extentXMin) * 0.25 + (g.m_extentXMax - g.m_originX));
        position[1] = static_cast<GLfloat>((g.m_extentYMin + g.m_extentYMax) * 0.5 - g.m_originY);
        position[2] = static_cast<GLfloat>((g.m_extentZMax - g.m_extentZMin) * 5 + (g.m_extentZMax - g.m_originZ));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, m_lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, m_lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, m_lightSpecular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glMaterialfv(GL_FRONT, GL_SPECULAR, m_materialSpecular);
    glMateriali(GL_FRONT, GL_SHININESS, m_shininess);
    // Face in the sandbag drawing passes raw cross products as normals; without this their length
    // would scale the brightness.
    glEnable(GL_NORMALIZE);
}

// Returns 1 once the bitmap has been handed to OpenGL; 0 stands for the two untextured kinds as
// well as for a failure.
int CGLRenderer::LoadTexture(int kind, int slot)
{
    if (kind == 6) {
        m_bedTextureOn = 0;
        return 0;
    }
    if (kind == 13) {
        m_waterTextureOn = 0;
        return 0;
    }
    if (kind >= 0 && kind <= 5)
        m_bedTextureOn = 1;
    else if (kind >= 7 && kind <= 12)
        m_waterTextureOn = 1;

    CGLBitmap24 bitmap;
    // The range test must come first, because kind indexes the table.
    if (kind < 0 || kind > 15 || !LoadBuiltinBitmap(kTextureResources[kind], bitmap)) {
        orva::ShowMessage(L"Error: unable to load bitmap file ", L"");
        return 0;
    }
    if (bitmap.bitsPerPixel != 24) {
        orva::ShowMessage(L"Error: bitmap must be 24 bit", L"");
        return 0;
    }
    if (!g_pGlobalData || slot < 0 || slot >= static_cast<int>(g_pGlobalData->m_textureNames.size()))
        return 0;
    glBindTexture(GL_TEXTURE_2D, g_pGlobalData->m_textureNames[static_cast<size_t>(slot)]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of a device-independent bitmap are padded to 4 bytes.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // A row of 5 pixels has 15 bytes but occupies 16. The zeros below clear any row length or
    // skips set earlier, which would shift the reads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    if (m_imageMapping == 0) {
        // This path makes no mipmaps, and the default minifying filter would need them for the
        // texture to be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, bitmap.width, bitmap.height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, bitmap.width, bitmap.height, GL_BGR, GL_UNSIGNED_BYTE,
                          bitmap.pixels.data());
    }
    glPopClientAttrib();
    return 1;
}

namespace {

// The textures every view starts with: kind and slot.
constexpr int kDefaultTextures[4][2] = {{0, 0}, {14, 1}, {7, 3}, {15, 4}};

}  // namespace

// Results are ignored, so one failed texture does not stop the rest.
void CGLRenderer::LoadDefaultTextures()
{
    for (const auto& [kind, slot] : kDefaultTextures)
        LoadTexture(kind, slot);
}

// Collects 333, 360, 339 and 360, in table order; 360 comes twice because kinds 14 and 15 share a
// bitmap.
void PrepareDefaultTextures()
{
    std::vector<int> resources;
    for (const auto& texture : kDefaultTextures)
        resources.push_back(kTextureResources[texture[0]]);
    PrepareBuiltinBitmaps(resources);
}
