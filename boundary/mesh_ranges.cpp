/*
 * Turns two picked points into a sorted index rectangle, and gives a string the bounding box of
 * its nodes as end points.
 */
#include "boundary/mesh_ranges.h"

#include <algorithm>

#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"

namespace boundary {

IndexRange NearestNodeRange(CWHStructuredMesh& mesh, double x1, double y1, double x2, double y2)
{
    // LocatePoint leaves its answer in the mesh, so both indices are read before the second call
    // replaces them.
    mesh.LocatePoint(x1, y1);
    const int ia = mesh.GetNearestI(), ja = mesh.GetNearestJ();
    mesh.LocatePoint(x2, y2);
    const int ib = mesh.GetNearestI(), jb = mesh.GetNearestJ();
    return {std::min(ia, ib), std::max(ia, ib), std::min(ja, jb), std::max(ja, jb)};
}

void SetEndPointsToNodeBox(const CWHStructuredMesh& mesh, CWHBndNodeString& s)
{
    // The first node found seeds all four bounds, so these zeros reach the string only when its
    // rectangle holds no node.
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    bool any = false;
    for (int j = s.m_j1; j <= s.m_j2; ++j)
        for (int i = s.m_i1; i <= s.m_i2; ++i)
            if (const CWHMeshNode* node = mesh.GetNode(i, j)) {
                x1 = any ? std::min(x1, node->m_x) : node->m_x;
                y1 = any ? std::min(y1, node->m_y) : node->m_y;
                x2 = any ? std::max(x2, node->m_x) : node->m_x;
                y2 = any ? std::max(y2, node->m_y) : node->m_y;
                any = true;
            }
    s.SetStartPoint(x1, y1);
    s.SetEndPoint(x2, y2);
}

}
