#pragma once
// A regular mesh for the mesh-plane pass tests: nI x nJ nodes `dx` apart from (x0, y0), so
// that with the pixel projection a node lands on a known pixel.
#include <vector>

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "render/mesh_plane.h"

struct PlaneTestMesh {
    CWHStructuredMesh mesh;
    int nI, nJ;
    PlaneTestMesh(int i, int j, double dx, double x0 = 0, double y0 = 0) : nI(i), nJ(j)
    {
        mesh.Setup(L"test", 0, nI, nJ, 1);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        for (int b = 0; b < nJ; ++b)
            for (int a = 0; a < nI; ++a)
                nodes[a + b * nI].Set(x0 + a * dx, y0 + b * dx, 0.0, 0);
        mesh.BuildElements();
    }
    CWHMeshNode* Nodes() { return mesh.GetNodesForWrite(); }
    // Binds nodes and elements and opens the visible window over the whole mesh.
    void Bind(CGLStructuredMeshPlane& plane, CGlobalData& global)
    {
        global.m_visibleIMin = 0;
        global.m_visibleJMin = 0;
        global.m_visibleIMax = nI;
        global.m_visibleJMax = nJ;
        plane.SetNodes(mesh.GetNodes(), nI, nJ, 1);
        plane.SetElements(mesh.GetElements(), mesh.GetElementCount());
    }
};
