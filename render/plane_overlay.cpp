// The overlays of a mesh plane over its surface: point markers of the selected range,
// highlighted points, polygons, node marks and node strings.
#include <GL/gl.h>

#include <algorithm>

#include "render/mesh_plane.h"
#include "render/plane_drawing.h"

using namespace plane_drawing;

// Draws what lies over a plane's surface, each layer behind its own switch: point markers of the
// selected range, highlight sets, polygons, node marks, then node strings. DrawMarkers is the
// short form, with fullDraw off and is2D set. In a full draw the first polygon is purple instead
// of white, and node strings appear only when is2D is set.
void CGLStructuredMeshPlane::DrawMarkers() { DrawOverlay(false, 1); }

void CGLStructuredMeshPlane::DrawOverlay(bool fullDraw, int is2D)
{
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    if (m_showPointMarkers && ModelKind() != 7 && m_pointMarkers && m_nodes) {
        // The range may come from a mouse drag: only its part inside the mesh.
        const int i1 = std::max(m_rangeI1, 1), i2 = std::min(m_rangeI2, m_nI);
        const int j1 = std::max(m_rangeJ1, 1), j2 = std::min(m_rangeJ2, m_nJ);
        for (int j = j1 - 1; j <= j2 - 1; ++j)
            for (int i = i1 - 1; i <= i2 - 1; ++i) {
                const int n = i + j * m_nI;
                if (n >= m_nodeCount)
                    continue;
                const CWHMeshNode& node = m_nodes[n];
                m_pointMarkers->DrawPoint(node.m_x - ox, node.m_y - oy, node.m_z - oz, m_values ? m_values[n] : 0.0,
                                          m_rangeMin, m_rangeMax);
            }
    }
    if (m_showHighlights) {
        if (CGLHighPointSet* s = FindHighlightSet(L"Monitor"))
            s->DrawPoints();
        if (CGLHighPointSet* s = FindHighlightSet(L"Probe"))
            s->DrawPoints();
        if (CGLHighPointSet* s = FindHighlightSet(L"ExtractData"))
            s->DrawPolyline();
        if (CGLHighPointSet* s = FindHighlightSet(L"BndStringTri"))
            s->DrawPoints();
    }
    if (m_showPolygons) {
        static const unsigned char white[3] = {255, 255, 255};
        static const unsigned char purple[3] = {150, 0, 150};
        DrawPolygons(fullDraw ? purple : white);
    }
    if (m_showNodeMarks)
        DrawNodeMarks();
    // The storm track belongs to the same pass, so from here it needs at least one node string.
    if (!m_nodeStrings.empty() && m_nodeStringCount > 0 && m_showNodeStrings && (!fullDraw || is2D))
        DrawNodeStrings();
}

void CGLStructuredMeshPlane::DrawNodeMarks()
{
    if (!m_nodes)
        return;
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    glPointSize(GLPointSizeFor(50.0f));
    glColor3f(0, 0, 0);
    glBegin(GL_POINTS);
    // The smallest of the three sizes keeps the loop inside both arrays and within one layer.
    const int layer = std::min({static_cast<int>(m_nodeMarks.size()), m_nodeCount, m_nI * m_nJ});
    for (int n = 0; n < layer; ++n)
        if (m_nodeMarks[static_cast<std::size_t>(n)])
            glVertex3d(m_nodes[n].m_x - ox, m_nodes[n].m_y - oy, m_nodes[n].m_z - oz);
    glEnd();
}
