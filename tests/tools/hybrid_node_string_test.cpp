// The boundary string of an unstructured mesh between two picked nodes: the checks of
// the picks and the node list along the shorter way around the boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "datastore/structured_mesh.h"
#include "datastore/unstructured_mesh.h"
#include "tools/hybrid_node_string.h"

namespace {

using hybrid_string::PickCheck;

// 4 x 4 nodes one unit apart, node i + 4j at (i, j), two triangles per cell; `hole`
// leaves the middle cell out, so its corners make a second boundary.
void MakeGrid(CWHStructuredMesh& mesh, bool hole)
{
    mesh.Setup(L"U", 0, 1, 16, 1);
    for (int k = 0; k < 16; ++k) {
        const int i = k % 4, j = k / 4;
        const bool rim = i == 0 || j == 0 || i == 3 || j == 3;
        mesh.SetNode(k, i, j, 0.0, rim || hole ? mesh.GetBoundaryCode() : mesh.GetActiveCode());
    }
    std::vector<GeoMeshElement> elements;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (hole && i == 1 && j == 1)
                continue;
            const int a = i + 4 * j;
            for (const auto& t : {std::vector<int>{a, a + 1, a + 5}, std::vector<int>{a, a + 5, a + 4}}) {
                GeoMeshElement e;
                e.m_count = 3;
                std::copy(t.begin(), t.end(), e.m_nodes);
                elements.push_back(e);
            }
        }
    BuildUnstructuredElements(mesh, elements);
}

// The rim counter-clockwise, as the chained edges run.
const std::vector<int> kRing = {0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4};

std::vector<std::pair<int, int>> Pairs(const std::vector<CWHNodeListEntry>& list, std::size_t count)
{
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t k = 0; k < count; ++k)
        pairs.emplace_back(list[k].m_nodeA, list[k].m_nodeB);
    return pairs;
}

// The edges from ring position `from` to `to` going counter-clockwise.
std::vector<std::pair<int, int>> Walk(int from, int to)
{
    std::vector<std::pair<int, int>> edges;
    for (int p = from; p != to; p = (p + 1) % 12)
        edges.emplace_back(kRing[static_cast<std::size_t>(p)], kRing[static_cast<std::size_t>((p + 1) % 12)]);
    return edges;
}

}

TEST(HybridNodeString, EveryPairOnARingOfTwelveEdgesTakesTheShorterWay)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, false);
    ASSERT_EQ(mesh.GetBoundaryEdgeCount(), 12);
    for (int p = 0; p < 12; ++p)
        for (int q = 0; q < 12; ++q) {
            const int forward = (q - p + 12) % 12;  // edges from p to q counter-clockwise
            if (p == q || forward == 6)
                continue;  // no pick of one node; no tie between the two ways
            const auto expected = forward < 6 ? Walk(p, q) : Walk(q, p);
            const int a = kRing[static_cast<std::size_t>(p)], b = kRing[static_cast<std::size_t>(q)];
            ASSERT_EQ(hybrid_string::CheckEnds(mesh, a, b), PickCheck::Accepted) << a << " " << b;
            const std::vector<CWHNodeListEntry> list = hybrid_string::NodeList(mesh, a, b);
            ASSERT_EQ(list.size(), expected.size() + 1) << a << " " << b;
            EXPECT_EQ(Pairs(list, expected.size()), expected) << a << " " << b;
            for (std::size_t k = 0; k < expected.size(); ++k) {
                const CWHMeshElement* e = mesh.GetElement(list[k].m_element);
                ASSERT_NE(e, nullptr);
                const int* corners = e->m_nodes;
                EXPECT_TRUE(std::count(corners, corners + 4, list[k].m_nodeA) && std::count(corners, corners + 4, list[k].m_nodeB))
                    << "the edge's own element";
            }
            EXPECT_EQ(list.back().m_nodeA, list[expected.size() / 2].m_nodeA) << "the middle of the string";
            EXPECT_EQ(list.back().m_element, 18);
        }
}

TEST(HybridNodeString, TheClosingEntryHoldsTheMiddleNodeAndItsNearestActiveNeighbour)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, false);
    // 12 -> 8 -> 4 -> 0 -> 1 -> 2 is shorter than the seven edges the other way.
    const std::vector<CWHNodeListEntry> list = hybrid_string::NodeList(mesh, 2, 12);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(Pairs(list, 5), (std::vector<std::pair<int, int>>{{12, 8}, {8, 4}, {4, 0}, {0, 1}, {1, 2}}));
    // Node 4's boundary edges belong to triangles (0, 5, 4) and (4, 9, 8): node 5 is
    // nearer than node 9.
    EXPECT_EQ(list[5].m_nodeA, 4);
    EXPECT_EQ(list[5].m_nodeB, 5);
    EXPECT_EQ(list[5].m_element, mesh.GetElementCount());

    // Node 3, the middle of 2 -> 3 -> 7, is a corner of one triangle without active nodes.
    const std::vector<CWHNodeListEntry> corner = hybrid_string::NodeList(mesh, 7, 2);
    ASSERT_EQ(corner.size(), 3u);
    EXPECT_EQ(Pairs(corner, 2), (std::vector<std::pair<int, int>>{{2, 3}, {3, 7}}));
    EXPECT_EQ(corner[2].m_nodeA, 3);
    EXPECT_EQ(corner[2].m_nodeB, -1);
    CWHBndNodeString string;
    hybrid_string::SetNodeList(string, corner);
    ASSERT_EQ(string.GetNodeListCount(), 3);
    EXPECT_EQ(string.GetNodeListEntry(0)->m_nodeA, 2);
    EXPECT_EQ(string.GetNodeListEntry(2)->m_element, 18);
}

TEST(HybridNodeString, PicksAcrossBoundariesOrOffTheBoundaryAreRefused)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, true);
    ASSERT_EQ(mesh.GetBoundaryEdgeCount(), 16);
    ASSERT_EQ(mesh.GetBoundaryLoopCount(), 2);
    EXPECT_NE(hybrid_string::BoundaryNumber(mesh, 1), hybrid_string::BoundaryNumber(mesh, 6));
    EXPECT_EQ(hybrid_string::CheckEnds(mesh, 1, 6), PickCheck::DifferentBoundary);
    EXPECT_TRUE(hybrid_string::NodeList(mesh, 1, 6).empty());
    // Along the hole: 5 -> 6 is one edge, the other way three.
    EXPECT_EQ(hybrid_string::CheckEnds(mesh, 6, 5), PickCheck::Accepted);
    EXPECT_EQ(hybrid_string::NodeList(mesh, 6, 5).size(), 2u);
    EXPECT_EQ(hybrid_string::CheckEnds(mesh, 3, 3), PickCheck::SameNode);

    // An active node starts no boundary edge: its number is 0, as is the rim's one loop.
    CWHStructuredMesh ring;
    MakeGrid(ring, false);
    ASSERT_EQ(hybrid_string::BoundaryNumber(ring, 1), 0);
    EXPECT_EQ(hybrid_string::BoundaryNumber(ring, 5), 0);
    EXPECT_EQ(hybrid_string::CheckEnds(ring, 1, 5), PickCheck::NotBoundaryNodes);
    // Nor is a node of boundary type that no edge starts at on a boundary.
    ring.SetNodeType(5, ring.GetBoundaryCode());
    EXPECT_EQ(hybrid_string::CheckEnds(ring, 1, 5), PickCheck::NotBoundaryNodes);
    EXPECT_TRUE(hybrid_string::NodeList(ring, 1, 5).empty());

    CWHStructuredMesh empty;
    empty.Setup(L"E", 0, 1, 3, 1);
    EXPECT_EQ(hybrid_string::BoundaryNumber(empty, 0), 0);
    EXPECT_EQ(hybrid_string::CheckEnds(empty, 0, 1), PickCheck::NotBoundaryNodes);
}
