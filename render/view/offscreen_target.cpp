/*
 * Gives the current OpenGL context a framebuffer of its own size to draw into and read back from,
 * apart from the window. Calls picks the core or EXT entry points that fit the context, and the
 * other functions go through it. The constructor creates the target and leaves it bound; the
 * destructor binds the earlier framebuffer again and deletes the objects. A nonzero m_framebuffer
 * marks a target that was completed.
 */
#include "render/view/offscreen_target.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The entry points, from the library the program's own gl* calls resolve to, so they reach
// the same dispatch as every other call on the context.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    // The suffix is appended to each name, so "EXT" looks up glGenFramebuffersEXT. Names that are
    // not found give null, and one null among the nine makes the whole set unusable.
    bool Load(const char* suffix)
    {
        const auto get = [suffix](const char* name) { return dlsym(RTLD_DEFAULT, (std::string(name) + suffix).c_str()); };
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(get("glGenFramebuffers"));
        deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(get("glDeleteFramebuffers"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(get("glBindFramebuffer"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(get("glGenRenderbuffers"));
        deleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(get("glDeleteRenderbuffers"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(get("glBindRenderbuffer"));
        renderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(get("glRenderbufferStorage"));
        framebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(get("glFramebufferRenderbuffer"));
        checkFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(get("glCheckFramebufferStatus"));
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
               bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus;
    }
};

// Matches whole words in the space-separated list. A longer name that merely begins with `name`
// fails the test on the character after it, and the search goes on behind that spot.
bool HasExtension(const char* name)
{
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::size_t length = std::strlen(name);
    for (const char* at = all; at && (at = std::strstr(at, name)); at += length)
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

// The calls of the current context, or null where it has no framebuffer objects. The
// core names come with version 3 and the ARB extension, the EXT ones with their extension.
const FramebufferCalls* Calls()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // There is no version string without a current context, so that case counts as unsupported.
    if (!version)
        return nullptr;
    static FramebufferCalls core, ext;
    // The addresses are looked up once, but version and extensions are asked on every call, since
    // an address that exists does not prove that the current context supports it. A version string
    // starting "2.1" gives 2, so the core calls then need the ARB extension.
    static const bool coreLoaded = core.Load(""), extLoaded = ext.Load("EXT");
    if (coreLoaded && (std::atoi(version) >= 3 || HasExtension("GL_ARB_framebuffer_object")))
        return &core;
    if (extLoaded && HasExtension("GL_EXT_framebuffer_object"))
        return &ext;
    return nullptr;
}

}

bool COffscreenTarget::Supported()
{
    return Calls() != nullptr;
}

unsigned COffscreenTarget::Bound()
{
    // The binding query is valid only where framebuffer objects exist. The 0 returned otherwise is
    // also the name of the default framebuffer.
    if (!Supported())
        return 0;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<unsigned>(bound);
}

COffscreenTarget::COffscreenTarget(int width, int height)
{
    const FramebufferCalls* gl = Calls();
    GLint largest = 0;
    if (!gl || width <= 0 || height <= 0)
        return;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Storage larger than this limit is a GL error, so the size is refused before anything is
    // created or bound.
    if (width > largest || height > largest)
        return;
    // Has to be read before the new framebuffer is bound; it is what the destructor returns to.
    m_previous = Bound();
    GLint previousRenderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    gl->genFramebuffers(1, &m_framebuffer);
    // The attachments below go to whichever framebuffer is bound, so binding comes first.
    gl->bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    gl->genRenderbuffers(2, m_renderbuffers);
    gl->bindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[0]);
    gl->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffers[0]);
    gl->bindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[1]);
    gl->renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_renderbuffers[1]);
    // The caller's renderbuffer binding is put back; the two attachments stay with the framebuffer
    // regardless.
    gl->bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    // The driver may refuse this combination of formats. The earlier binding is then restored, the
    // objects are deleted, and the zeroed name keeps the destructor from deleting them again.
    if (gl->checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl->bindFramebuffer(GL_FRAMEBUFFER, m_previous);
        gl->deleteRenderbuffers(2, m_renderbuffers);
        gl->deleteFramebuffers(1, &m_framebuffer);
        m_framebuffer = 0;
        return;
    }
    // Draw and read buffer belong to the bound framebuffer object, so the earlier framebuffer's
    // selection is not disturbed.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}

COffscreenTarget::~COffscreenTarget()
{
    if (!m_framebuffer)
        return;
    // The context the target was made on is current: it is made, used and ended in one go.
    const FramebufferCalls* gl = Calls();
    if (!gl)
        return;
    // Rebinding precedes deletion: deleting a bound framebuffer would make GL fall back to 0,
    // which need not be the one bound before.
    gl->bindFramebuffer(GL_FRAMEBUFFER, m_previous);
    gl->deleteRenderbuffers(2, m_renderbuffers);
    gl->deleteFramebuffers(1, &m_framebuffer);
}
