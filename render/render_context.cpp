/*
 * Reserves the font lists and texture names of one view, publishes them in the shared state for
 * the drawing code, and releases them with the view.
 */
#include "render/render_context.h"

#include <GL/gl.h>

#include "datastore/global_data.h"

CGLViewResources::CGLViewResources(CGlobalData& global)
    : m_global(global), m_device(std::make_unique<CGLGlyphDevice>())
{
    m_fontListBase = glGenLists(kBitmapGlyphCount);
    glGenTextures(10, m_textureNames);
    m_global.m_fontListBase = m_fontListBase;
    for (int k = 0; k < 10; ++k)
        m_global.m_textureNames[static_cast<size_t>(k)] = m_textureNames[k];
}

CGLViewResources::~CGLViewResources()
{
    m_device.reset();
    if (m_fontListBase) {
        glDeleteLists(m_fontListBase, kBitmapGlyphCount);
        ForgetGlyphBlock(m_fontListBase);
    }
    glDeleteTextures(10, m_textureNames);
    // Another view may have stored its own base since, which must stay.
    if (m_global.m_fontListBase == m_fontListBase)
        m_global.m_fontListBase = 0;
}
