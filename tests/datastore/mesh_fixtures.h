#pragma once
// Small meshes shared by the mesh tests.
#include "datastore/structured_mesh.h"

namespace mesh_fixtures {

constexpr int kActive = 0;
constexpr int kInactive = -10000;
constexpr int kBoundary = -20000;

// An I x J mesh with node (i, j) at (x0 + i * dx, y0 + j * dy), z = i + 10 j, all active.
inline void MakeGrid(CWHStructuredMesh& mesh, int I, int J, double dx = 1.0, double dy = 1.0, double x0 = 0.0,
                     double y0 = 0.0)
{
    mesh.Setup(L"Grid", 1, I, J, 1);
    for (int j = 0; j < J; ++j)
        for (int i = 0; i < I; ++i)
            mesh.SetNode(i + I * j, x0 + i * dx, y0 + j * dy, i + 10.0 * j, mesh.GetActiveCode());
}

// 3 x 2 unit grid whose node (2, 0) is inactive; elements built.
inline void MakeThreeByTwo(CWHStructuredMesh& mesh)
{
    MakeGrid(mesh, 3, 2);
    mesh.SetNodeType(2, mesh.GetInactiveCode());
    mesh.BuildElements();
}

// 4 x 4 unit grid, all active; elements built.
inline void MakeFourByFour(CWHStructuredMesh& mesh)
{
    MakeGrid(mesh, 4, 4);
    mesh.BuildElements();
}

inline void SetAllTypes(CWHStructuredMesh& mesh, int type)
{
    for (int k = 0; k < mesh.GetNodeCount(); ++k)
        mesh.SetNodeType(k, type);
}

inline int TypeAt(const CWHStructuredMesh& mesh, int i, int j)
{
    return mesh.GetNode(i, j)->m_type;
}

}
