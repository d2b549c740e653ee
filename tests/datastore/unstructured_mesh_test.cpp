#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "datastore/unstructured_mesh.h"
#include "tests/support/triangulated_grid.h"

namespace {

// An unstructured mesh (I = 1) of the given points; every node a boundary node unless
// listed as interior.
void MakePoints(CWHStructuredMesh& mesh, const std::vector<std::pair<double, double>>& points,
                const std::vector<int>& interior = {})
{
    mesh.Setup(L"U", 0, 1, static_cast<int>(points.size()), 1);
    for (std::size_t k = 0; k < points.size(); ++k)
        mesh.SetNode(static_cast<int>(k), points[k].first, points[k].second, 0.0, mesh.GetBoundaryCode());
    for (int k : interior)
        mesh.SetNodeType(k, mesh.GetActiveCode());
}

GeoMeshElement Tri(int a, int b, int c) { return orva::test::Triangle(a, b, c); }

std::vector<std::pair<int, int>> Edges(const CWHStructuredMesh& mesh)
{
    std::vector<std::pair<int, int>> edges;
    for (int k = 0; k < mesh.GetBoundaryEdgeCount(); ++k)
        edges.emplace_back(mesh.GetBoundaryEdge(k)->m_first, mesh.GetBoundaryEdge(k)->m_second);
    return edges;
}

}

TEST(UnstructuredMesh, OrientationSignAndCounterClockwiseStorage)
{
    CWHMeshNode a, b, c;
    a.Set(0, 0, 0, 0);
    b.Set(1, 0, 0, 0);
    c.Set(0, 1, 0, 0);
    EXPECT_EQ(TriangleOrientation(a, b, c), 1.0);
    EXPECT_EQ(TriangleOrientation(a, c, b), -1.0);
    CWHMeshNode d;
    d.Set(2, 0, 0, 0);
    EXPECT_EQ(TriangleOrientation(a, b, d), 0.0);

    CWHStructuredMesh mesh;
    MakePoints(mesh, {{0, 0}, {1, 0}, {0, 1}});
    for (const GeoMeshElement& e : {Tri(2, 1, 0), Tri(0, 1, 2)}) {
        BuildUnstructuredElements(mesh, {e});
        const CWHMeshElement* stored = mesh.GetElement(0);
        EXPECT_EQ(std::vector<int>(stored->m_nodes, stored->m_nodes + 4), (std::vector<int>{0, 1, 2, 0}));
    }
    GeoMeshElement quad;
    quad.m_count = 4;
    int clockwise[4] = {0, 3, 2, 1};
    std::copy(clockwise, clockwise + 4, quad.m_nodes);
    MakePoints(mesh, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    BuildUnstructuredElements(mesh, {quad});
    const CWHMeshElement* stored = mesh.GetElement(0);
    EXPECT_EQ(std::vector<int>(stored->m_nodes, stored->m_nodes + 4), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(mesh.GetBoundaryEdgeCount(), 4);
    EXPECT_EQ(mesh.GetBoundaryLoopCount(), 1);
}

TEST(UnstructuredMesh, BoundaryEdgesAndLoops)
{
    CWHStructuredMesh mesh;
    MakePoints(mesh, {{0, 0}, {1, 0}, {1, 1}});
    BuildUnstructuredElements(mesh, {Tri(0, 1, 2)});
    EXPECT_EQ(mesh.GetBoundaryEdgeCount(), 3);
    EXPECT_EQ(mesh.GetBoundaryLoopCount(), 1);

    // The shared edge 0-2 is interior; the loop starts with the successor of the first edge.
    MakePoints(mesh, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    BuildUnstructuredElements(mesh, {Tri(0, 1, 2), Tri(0, 2, 3)});
    EXPECT_EQ(Edges(mesh), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 0}, {0, 1}}));
    EXPECT_EQ(mesh.GetBoundaryLoopCount(), 1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(mesh.GetBoundaryEdge(k)->m_loop, 0);
    EXPECT_EQ(mesh.GetBoundaryEdge(0)->m_element, 0);
    EXPECT_EQ(mesh.GetBoundaryEdge(1)->m_element, 1);

    // Two islands: two loops, numbered in the order of their first candidates.
    MakePoints(mesh, {{0, 0}, {1, 0}, {0, 1}, {5, 0}, {6, 0}, {5, 1}});
    BuildUnstructuredElements(mesh, {Tri(3, 4, 5), Tri(0, 1, 2)});
    ASSERT_EQ(mesh.GetBoundaryEdgeCount(), 6);
    EXPECT_EQ(mesh.GetBoundaryLoopCount(), 2);
    for (int k = 0; k < 6; ++k) {
        const CWHBoundaryEdge* e = mesh.GetBoundaryEdge(k);
        EXPECT_EQ(e->m_loop, e->m_first >= 3 ? 0 : 1) << k;
    }

    // An open chain: with node 2 interior only the edge 0-1 of the first triangle is a
    // candidate, and edges 3-4 of the second; each starts its own loop.
    MakePoints(mesh, {{0, 0}, {1, 0}, {0, 1}, {5, 0}, {6, 0}, {5, 1}}, {2, 5});
    BuildUnstructuredElements(mesh, {Tri(0, 1, 2), Tri(3, 4, 5)});
    EXPECT_EQ(Edges(mesh), (std::vector<std::pair<int, int>>{{0, 1}, {3, 4}}));
    EXPECT_EQ(mesh.GetBoundaryLoopCount(), 2);
}

TEST(UnstructuredMesh, EdgesBeyondTheFirstRoomOfALargeMesh)
{
    // A triangulated 300 x 300 grid whose every node carries the boundary code: all inner
    // edges are candidates (far more than 1.1 x the boundary nodes), removed as interior.
    // Its build time is bench/datastore_unstructured_mesh.cpp's.
    const int n = 300;
    CWHStructuredMesh mesh;
    std::vector<GeoMeshElement> elements;
    orva::test::MakeAllBoundaryTriangulatedGrid(n, mesh, elements);
    BuildUnstructuredElements(mesh, elements);
    EXPECT_EQ(mesh.GetBoundaryEdgeCount(), 4 * (n - 1));
    EXPECT_EQ(mesh.GetBoundaryLoopCount(), 1);
    // The loop is chained: each edge starts where the one before ends.
    for (int k = 1; k < mesh.GetBoundaryEdgeCount(); ++k)
        EXPECT_EQ(mesh.GetBoundaryEdge(k)->m_first, mesh.GetBoundaryEdge(k - 1)->m_second) << k;
}
