#pragma once
// The cell walk of the mesh-plane passes: the cells of the visible window with an active
// corner for the structured kinds, every element (corners in element order) for the 3D and
// hybrid kinds. Corners with an index outside the mesh are never visited.
#include <algorithm>

#include "render/mesh_plane.h"
#include "render/plane_drawing.h"

template <class Visit>
void CGLStructuredMeshPlane::ForEachCell(Visit visit) const
{
    if (!m_nodes)
        return;
    const int kind = plane_drawing::ModelKind();
    if (kind == 6 || kind == 7) {
        for (int e = 0; e < m_elementCount && m_elements; ++e) {
            const int* n = m_elements[e].m_nodes;
            if (n[0] < 0 || n[1] < 0 || n[2] < 0 || n[3] < 0 || n[0] >= m_nodeCount || n[1] >= m_nodeCount ||
                n[2] >= m_nodeCount || n[3] >= m_nodeCount)
                continue;
            visit(n[0], n[1], n[2], n[3]);
        }
        return;
    }
    if (static_cast<long long>(m_nI) * m_nJ > m_nodeCount)
        return;
    const int iMin = g_pGlobalData ? std::max(0, g_pGlobalData->m_visibleIMin) : 0;
    const int iMax = g_pGlobalData ? std::min(g_pGlobalData->m_visibleIMax - 2, m_nI - 2) : m_nI - 2;
    const int jMin = g_pGlobalData ? std::max(0, g_pGlobalData->m_visibleJMin) : 0;
    const int jMax = g_pGlobalData ? std::min(g_pGlobalData->m_visibleJMax - 2, m_nJ - 2) : m_nJ - 2;
    for (int j = jMin; j <= jMax; ++j)
        for (int i = iMin; i <= iMax; ++i) {
            const int a = i + j * m_nI, b = a + 1, c = a + 1 + m_nI, d = a + m_nI;
            if (IsActive(a) || IsActive(b) || IsActive(c) || IsActive(d))
                visit(a, b, c, d);
        }
}
