/*
 * Sends the gathered segments to OpenGL in one draw and empties both arrays for the next block.
 */
#include "render/line_batch.h"

#include <GL/gl.h>

void CLineBatch::Flush()
{
    if (!m_vertices.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, m_vertices.data());
        // Unless the arrays match in length, the current colour draws all; a shorter colour array
        // would be read past its end.
        const bool coloured = m_coloured && m_colours.size() == m_vertices.size();
        if (coloured) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(3, GL_FLOAT, 0, m_colours.data());
        }
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_vertices.size() / 3));
        if (coloured)
            glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    m_vertices.clear();
    m_colours.clear();
}
