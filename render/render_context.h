#pragma once
// What the renderer needs from the view that owns its OpenGL context. The main view
// implements IGLViewContext on its canvas; render tests implement it on an off-screen
// context. With the context current the owner creates one CGLViewResources, which reserves
// the 256 shared font lists and the ten texture names in the shared state and holds the
// glyph device that stands for the view's device context; then it calls
// CGLRenderer::LoadDefaultTextures. The resources live as long as the context.
#include <memory>

#include "render/glyph_device.h"

class CGlobalData;

class IGLViewContext {
public:
    virtual ~IGLViewContext() = default;
    // Makes the view's OpenGL context current; false when it cannot.
    virtual bool MakeCurrent() = 0;
    // Presents the drawn frame (the renderer never swaps).
    virtual void SwapBuffers() = 0;
};

class CGLViewResources {
public:
    // Needs the context current. Stores the list base in m_fontListBase and the texture
    // names in m_textureNames (slots 0-9) of `global`.
    explicit CGLViewResources(CGlobalData& global);
    // Frees the lists, the names and the glyph device's lists: the context must be current.
    ~CGLViewResources();
    CGLViewResources(const CGLViewResources&) = delete;
    CGLViewResources& operator=(const CGLViewResources&) = delete;

    // The device the renderer, its texts and its legend measure and build glyphs with.
    CGLGlyphDevice* Device() { return m_device.get(); }
    unsigned FontListBase() const { return m_fontListBase; }

private:
    CGlobalData& m_global;
    std::unique_ptr<CGLGlyphDevice> m_device;
    unsigned m_fontListBase = 0;
    unsigned m_textureNames[10] = {};
};
