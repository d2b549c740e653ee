#pragma once
// An unstructured mesh (I = 1) of an n x n grid of unit squares, each cut into two
// triangles, whose every node carries the boundary code: all inner edges are candidates
// for the boundary and must be found interior. The unstructured-mesh tests and the
// benchmark of its build share it.
#include <vector>

#include "datastore/structured_mesh.h"
#include "datastore/unstructured_mesh.h"

namespace orva::test {

inline GeoMeshElement Triangle(int a, int b, int c)
{
    GeoMeshElement e;
    e.m_count = 3;
    e.m_nodes[0] = a;
    e.m_nodes[1] = b;
    e.m_nodes[2] = c;
    return e;
}

// The grid's nodes into `mesh`, its triangles into `elements` (built by neither).
inline void MakeAllBoundaryTriangulatedGrid(int n, CWHStructuredMesh& mesh, std::vector<GeoMeshElement>& elements)
{
    mesh.Setup(L"U", 0, 1, n * n, 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            mesh.SetNode(i + j * n, i, j, 0.0, mesh.GetBoundaryCode());
    elements.clear();
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = i + j * n, b = a + 1, c = a + n + 1, d = a + n;
            elements.push_back(Triangle(a, b, c));
            elements.push_back(Triangle(a, c, d));
        }
}

}  // namespace orva::test
