/*
 * Gives tests an OpenGL context without a window and reads back what was drawn. The constructor
 * tries OSMesa and then EGL; after that the same methods serve both. A test makes the context
 * current, clears, draws, and then reads one pixel or the whole picture. The colour helpers work
 * on the bytes read and need no context.
 */
#include "tests/support/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/osmesa.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>

namespace orva::test {

// OSMesa draws into memory, but only calls that reach libOSMesa's own entry points draw:
// where the program links the vendor-neutral OpenGL library ahead of it, its gl* calls go
// through that library's dispatch, which OSMesa never joins. Then the context is made with
// Mesa's surfaceless EGL platform instead (the same software rasteriser, reached through
// that dispatch), drawing into a framebuffer object of the same size and formats.
struct OffscreenContext::Impl {
    OSMesaContext osmesa = nullptr;
    // OSMesa draws straight into this memory, so it must not be resized or moved while the context
    // is in use. The destructor's body runs before members are destroyed, so it outlives the
    // context.
    std::vector<unsigned char> buffer;

    // From here on the members serve the EGL way only. The library is opened at run time, so its
    // functions are held as pointers.
    void* egl = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    GLuint framebuffer = 0;
    // Colour first, then depth.
    GLuint renderbuffers[2] = {0, 0};
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;

    ~Impl()
    {
        if (osmesa)
            OSMesaDestroyContext(osmesa);
        if (egl && context != EGL_NO_CONTEXT) {
            // Released first, because EGL puts off destroying a context that is still current. The
            // framebuffer objects go with the context.
            makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            auto destroy = reinterpret_cast<PFNEGLDESTROYCONTEXTPROC>(dlsym(egl, "eglDestroyContext"));
            if (destroy)
                destroy(display, context);
        }
    }

    bool CreateOsMesa(int width, int height)
    {
        const int attribs[] = {OSMESA_FORMAT, OSMESA_RGBA, OSMESA_DEPTH_BITS, 24, OSMESA_STENCIL_BITS, 0,
                               OSMESA_ACCUM_BITS, 0, OSMESA_PROFILE, OSMESA_COMPAT_PROFILE, 0};
        osmesa = OSMesaCreateContextAttribs(attribs, nullptr);
        if (!osmesa)
            osmesa = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
        // Four bytes a pixel: 640 x 480 takes 1,228,800 bytes. The cast comes first so that the
        // product is not computed in int.
        buffer.assign(static_cast<size_t>(width) * height * 4, 0);
        if (!osmesa || !OSMesaMakeCurrent(osmesa, buffer.data(), GL_UNSIGNED_BYTE, width, height))
            return false;
        // OSMesa may report success while the gl* calls land in another library. That one has no
        // current context and answers null, which shows that nothing drawn would reach the buffer.
        if (glGetString(GL_VERSION) != nullptr)
            return true;
        OSMesaDestroyContext(osmesa);
        // MakeCurrent and the destructor take a non-null pointer as the sign that OSMesa is in
        // use, so it is reset before EGL is tried.
        osmesa = nullptr;
        return false;
    }

    template <class F>
    F Proc(const char* name)
    {
        // Needs the library to be open already. Extension and framebuffer functions are asked for
        // this way, while the basic EGL functions come from dlsym directly.
        auto get = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(egl, "eglGetProcAddress"));
        return get ? reinterpret_cast<F>(get(name)) : nullptr;
    }

    bool CreateEgl(int width, int height)
    {
        egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        if (!egl)
            return false;
        auto platformDisplay = Proc<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
        auto initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(dlsym(egl, "eglInitialize"));
        auto bindApi = reinterpret_cast<PFNEGLBINDAPIPROC>(dlsym(egl, "eglBindAPI"));
        auto createContext = reinterpret_cast<PFNEGLCREATECONTEXTPROC>(dlsym(egl, "eglCreateContext"));
        makeCurrent = reinterpret_cast<PFNEGLMAKECURRENTPROC>(dlsym(egl, "eglMakeCurrent"));
        if (!platformDisplay || !initialize || !bindApi || !createContext || !makeCurrent)
            return false;
        display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        // The order matters: the display must be initialised before a context is made, and EGL
        // starts out with OpenGL ES as its API, so desktop OpenGL has to be bound first.
        if (display == EGL_NO_DISPLAY || !initialize(display, &major, &minor) || !bindApi(EGL_OPENGL_API))
            return false;
        const EGLint attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                  EGL_NONE};
        // Made without a config or a surface, so there is no default framebuffer to draw into; the
        // one built below takes its place.
        context = createContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
        if (context == EGL_NO_CONTEXT || !makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            return false;
        auto genFramebuffers = Proc<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
        bindFramebuffer = Proc<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
        auto genRenderbuffers = Proc<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
        auto bindRenderbuffer = Proc<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
        auto storage = Proc<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
        auto attach = Proc<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
        auto status = Proc<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
        if (!genFramebuffers || !bindFramebuffer || !genRenderbuffers || !bindRenderbuffer || !storage || !attach ||
            !status)
            return false;
        // The gl functions act on the current context, so this has to follow makeCurrent. The
        // framebuffer is left bound, and later drawing goes into it.
        genFramebuffers(1, &framebuffer);
        bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        genRenderbuffers(2, renderbuffers);
        bindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        storage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        bindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        return status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

OffscreenContext::OffscreenContext(int width, int height)
    : m_impl(std::make_unique<Impl>()), m_width(width), m_height(height)
{
    // EGL is tried only when OSMesa returned false.
    m_ok = m_impl->CreateOsMesa(width, height) || m_impl->CreateEgl(width, height);
    // A context without a surface has none to take its first viewport from, so the size is set
    // here.
    if (m_ok)
        glViewport(0, 0, width, height);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::MakeCurrent()
{
    if (m_impl->osmesa)
        return OSMesaMakeCurrent(m_impl->osmesa, m_impl->buffer.data(), GL_UNSIGNED_BYTE, m_width, m_height);
    // The context is checked first, since makeCurrent may still be null when EGL was never set up.
    if (m_impl->context == EGL_NO_CONTEXT ||
        !m_impl->makeCurrent(m_impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_impl->context))
        return false;
    // Drawing code may have bound another framebuffer since, so this one is bound again.
    m_impl->bindFramebuffer(GL_FRAMEBUFFER, m_impl->framebuffer);
    return true;
}

void OffscreenContext::Clear(float r, float g, float b)
{
    // Meant for the drawing that follows, as glClear itself is not limited by the viewport.
    glViewport(0, 0, m_width, m_height);
    glClearColor(r, g, b, 1.0f);
    // Depth 1 is the far end, so with the usual less-than test whatever is drawn first in front of
    // it shows.
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Counts y from the bottom row, as OpenGL does.
Rgba OffscreenContext::Pixel(int x, int y)
{
    glFinish();
    unsigned char p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

std::vector<unsigned char> OffscreenContext::ReadAll()
{
    glFinish();
    std::vector<unsigned char> out(static_cast<size_t>(m_width) * m_height * 4);
    // Rows follow each other without padding, which CountPixels relies on when it computes a
    // pixel's place.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// Compares red, green and blue, leaving alpha out. The tolerance is in steps of 0 to 255: 0.5 asks
// for 127.5, so a tolerance of 1 accepts 127 and 128 but not 126.
bool Near(const Rgba& pixel, double r, double g, double b, int tolerance)
{
    auto close = [&](int have, double want) { return std::abs(have - want * 255.0) <= tolerance; };
    return close(pixel.r, r) && close(pixel.g, g) && close(pixel.b, b);
}

std::string Describe(const Rgba& pixel)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", pixel.r, pixel.g, pixel.b, pixel.a);
    return text;
}

// Counts within x0 to x1 and y0 to y1, upper ends excluded, clipped to the picture. With match
// false it counts the pixels that differ from the colour, such as those drawn over a background.
int CountPixels(const std::vector<unsigned char>& buffer, int width, int x0, int y0, int x1, int y1, double r,
                double g, double b, bool match, int tolerance)
{
    int count = 0;
    // The height follows from the buffer: 1,228,800 bytes at width 640 give 480 rows. A width of 0
    // gives no rows, and so a count of 0 without a division by zero.
    const int height = width > 0 ? static_cast<int>(buffer.size() / 4 / static_cast<size_t>(width)) : 0;
    for (int y = std::max(0, y0); y < std::min(y1, height); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, width); ++x) {
            // At width 640, pixel (10, 2) starts at byte (2 * 640 + 10) * 4 = 5160.
            const size_t k = (static_cast<size_t>(y) * width + x) * 4;
            Rgba p{buffer[k], buffer[k + 1], buffer[k + 2], buffer[k + 3]};
            if (Near(p, r, g, b, tolerance) == match)
                ++count;
        }
    return count;
}

}
