#pragma once
// The view drawn into its back buffer and read back, as the tests compare its pictures.
#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "datastore/global_data.h"
#include "shell/orva_gui_view.h"

namespace orva::test {

// RGB rows from the bottom, the viewport's size in `width` and `height`; empty when the view
// cannot draw.
inline std::vector<unsigned char> ViewPixels(CORVA_GUIView& view, int& width, int& height)
{
    std::vector<unsigned char> pixels;
    if (!view.RenderScene())
        return pixels;
    width = view.Global().m_viewportWidth;
    height = view.Global().m_viewportHeight;
    pixels.resize(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}
