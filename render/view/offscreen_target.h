#pragma once
// A framebuffer object of the current OpenGL context: while it lives, drawing goes into it
// instead of the window, so a picture can be drawn and read back whatever covers or hides
// the window, with the context's own display lists and textures. Where the context has no
// framebuffer objects none is made, and drawing stays with the window's buffers.
class COffscreenTarget {
public:
    // Colour (8 bits a channel) and depth buffers of `width` x `height`, bound at once.
    COffscreenTarget(int width, int height);
    // Binds the framebuffer bound before and deletes this one.
    ~COffscreenTarget();
    COffscreenTarget(const COffscreenTarget&) = delete;
    COffscreenTarget& operator=(const COffscreenTarget&) = delete;

    bool IsOk() const { return m_framebuffer != 0; }

    // Whether the current context has framebuffer objects.
    static bool Supported();
    // The framebuffer object bound in the current context, 0 for the window's own.
    static unsigned Bound();

private:
    unsigned m_framebuffer = 0;
    unsigned m_renderbuffers[2] = {0, 0};
    unsigned m_previous = 0;
};
