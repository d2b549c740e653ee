/*
 * Reads the current OpenGL view into unpadded RGB rows and, for a capture, hands them to the BMP
 * writer. Size and memory are settled before any drawing; the optional scene draw follows, and the
 * pixel-store state is switched last, just for the read.
 */
#include "render/view/screen_bitmap.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "platform/message_text.h"
#include "platform/number_format.h"
#include "playback/bitmap_file_writer.h"
#include "render/view/offscreen_target.h"

namespace {

bool Fail(std::wstring* failure, const std::wstring& text)
{
    if (failure)
        *failure = text;
    return false;
}

// Restores the pixel-store state however the capture ends.
class PackState {
public:
    PackState()
    {
        glGetIntegerv(GL_PACK_ALIGNMENT, &m_alignment);
        glGetIntegerv(GL_READ_BUFFER, &m_readBuffer);
        GLboolean doubleBuffered = GL_FALSE;
        glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
        // A framebuffer object has no front or back buffer, so naming one while it is bound is a
        // GL error.
        if (COffscreenTarget::Bound() != 0)
            glReadBuffer(GL_COLOR_ATTACHMENT0);
        else
            glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
        // At an alignment of 4 a row of 5 RGB pixels would take 16 bytes instead of 15, and
        // several such rows would overrun a buffer sized width * height * 3.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    ~PackState()
    {
        glPixelStorei(GL_PACK_ALIGNMENT, m_alignment);
        glReadBuffer(static_cast<GLenum>(m_readBuffer));
    }
    PackState(const PackState&) = delete;
    PackState& operator=(const PackState&) = delete;

private:
    GLint m_alignment = 4;
    GLint m_readBuffer = GL_BACK;
};

}

bool ReadViewPixels(int width, int height, const std::function<void()>& renderInto, std::vector<unsigned char>& pixels,
                    std::wstring* failure)
{
    if (width <= 0 || height <= 0)
        return Fail(failure, kBitmapMemoryFailure);
    try {
        // Widened before multiplying: 30000 x 30000 x 3 is 2.7 billion, beyond a 32-bit int.
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    } catch (const std::bad_alloc&) {
        return Fail(failure, kBitmapMemoryFailure);
    } catch (const std::length_error&) {
        return Fail(failure, kBitmapMemoryFailure);
    }
    if (renderInto)
        renderInto();
    // Made after the draw callback, so the read buffer is chosen for the framebuffer bound at that
    // moment.
    PackState state;
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return true;
}

bool CaptureViewAsBMP(const std::wstring& path, int width, int height, const std::function<void()>& renderInto,
                      std::wstring* failure, const std::wstring& namedAs)
{
    std::vector<unsigned char> pixels;
    if (!ReadViewPixels(width, height, renderInto, pixels, failure))
        return false;
    std::string reason;
    if (!WriteBmp24File(orva::Narrow(path), pixels.data(), width, height, nullptr, &reason))
        return Fail(failure, orva::WriteFailureText(kBitmapOpenFailure, namedAs.empty() ? path : namedAs, reason));
    return true;
}
