#include "datastore/structured_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mesh_fixtures.h"

using mesh_fixtures::MakeFourByFour;
using mesh_fixtures::MakeGrid;
using mesh_fixtures::MakeThreeByTwo;
using mesh_fixtures::SetAllTypes;
using mesh_fixtures::TypeAt;
using mesh_fixtures::kActive;
using mesh_fixtures::kBoundary;
using mesh_fixtures::kInactive;

namespace {


std::vector<int> Corners(const CWHStructuredMesh& mesh, int e)
{
    const CWHMeshElement* el = mesh.GetElement(e);
    return {el->m_nodes[0], el->m_nodes[1], el->m_nodes[2], el->m_nodes[3]};
}


}

TEST(MeshNodeTypes, ValueTypesAndTheirSetters)
{
    CWHMeshNode node;
    EXPECT_EQ(node.m_x, 0.0);
    EXPECT_EQ(node.m_type, 0);
    node.Set(1, 2, 3, -10000);
    CWHMeshNode copy;
    copy.CopyFrom(node);
    EXPECT_EQ(copy.m_x, 1);
    EXPECT_EQ(copy.m_y, 2);
    EXPECT_EQ(copy.m_z, 3);
    EXPECT_EQ(copy.m_type, -10000);

    CWHMeshNodeE linked;
    EXPECT_EQ(linked.GetLinkCount(), 0);
    linked.SetLinkCount(3);
    EXPECT_EQ(linked.Links(), (std::vector<int>{-1, -1, -1}));
    linked.SetLink(1, 7);
    linked.SetLink(3, 9);   // outside: ignored
    linked.SetLink(-1, 9);  // outside: ignored
    EXPECT_EQ(linked.Links(), (std::vector<int>{-1, 7, -1}));
    EXPECT_EQ(linked.GetLink(5), -1);
    linked.SetLinkCount(-2);
    EXPECT_EQ(linked.GetLinkCount(), 0);

    CWHMeshElement element;
    element.SetNodeCount(4);
    element.SetNode(2, 11);
    element.SetNode(4, 12);  // outside: ignored
    EXPECT_EQ(element.GetNode(2), 11);
    EXPECT_EQ(element.GetNode(4), -1);
    element.SetNodeCount(9);  // more corners than a cell has: refused
    EXPECT_EQ(element.m_nodeCount, 4);
    EXPECT_EQ(element.GetNode(2), 11);
    element.SetNodeCount(3);
    EXPECT_EQ(element.GetNode(2), 0);
}

TEST(StructuredMesh, DefaultsAndSetup)
{
    CWHStructuredMesh mesh;
    EXPECT_EQ(mesh.GetName(), L"InitialMesh");
    EXPECT_EQ(mesh.GetId(), -1);
    EXPECT_EQ(mesh.GetActiveCode(), kActive);
    EXPECT_EQ(mesh.GetInactiveCode(), kInactive);
    EXPECT_EQ(mesh.GetBoundaryCode(), kBoundary);
    EXPECT_EQ(mesh.GetNodeCount(), 0);
    EXPECT_EQ(mesh.GetPickedElement(), 0);

    mesh.Setup(L"River", 4, 3, 2, 2);
    EXPECT_EQ(mesh.GetName(), L"River");
    EXPECT_EQ(mesh.GetId(), 4);
    EXPECT_EQ(mesh.GetNodeCount(), 12);
    EXPECT_EQ(mesh.GetElementCount(), 0);
    EXPECT_EQ(mesh.GetNode(11)->m_type, 0);
    EXPECT_EQ(mesh.GetNode(12), nullptr);

    // Impossible dimensions change only name and id.
    mesh.Setup(L"Bad", 5, -1, 2, 1);
    mesh.Setup(L"Huge", 6, 100000, 100000, 1);
    EXPECT_EQ(mesh.GetName(), L"Huge");
    EXPECT_EQ(mesh.GetId(), 6);
    EXPECT_EQ(mesh.GetNodeCount(), 12);
    EXPECT_EQ(mesh.GetI(), 3);
}

TEST(StructuredMesh, OutOfRangeIndicesAreIgnored)
{
    CWHStructuredMesh mesh;
    MakeThreeByTwo(mesh);
    mesh.SetNode(-1, 5, 5, 5, 0);
    mesh.SetNode(6, 5, 5, 5, 0);
    mesh.SetNodeType(100, 0);
    mesh.SetNodeZ(-3, 1);
    mesh.SetNodeXY(6, 1, 1);
    EXPECT_EQ(mesh.GetNode(3, 0), nullptr);
    EXPECT_EQ(mesh.GetNode(0, -1), nullptr);
    EXPECT_EQ(mesh.GetElement(1), nullptr);
    EXPECT_EQ(mesh.GetElementForWrite(-1), nullptr);
    EXPECT_EQ(mesh.GetBoundaryEdge(0), nullptr);

    mesh.SetNodes(nullptr, 4);
    mesh.SetNodes(mesh.GetNodes(), 0);
    mesh.AllocateElements(0);
    mesh.AllocateBoundaryEdges(-1);
    EXPECT_EQ(mesh.GetNodeCount(), 6);
    EXPECT_EQ(mesh.GetElementCount(), 1);
    EXPECT_EQ(mesh.GetBoundaryEdgeCount(), 0);

    // Dimensions larger than the node array: nothing is built or located.
    mesh.SetDimensions(5, 5);
    mesh.BuildElements();
    EXPECT_EQ(mesh.GetElementCount(), 0);
    EXPECT_EQ(mesh.LocatePoint(0.5, 0.5), 0);
    EXPECT_EQ(mesh.GetPickedElement(), -1);
}

TEST(StructuredMesh, ThreeByTwoWithOneInactiveNode)
{
    CWHStructuredMesh mesh;
    MakeThreeByTwo(mesh);
    // Rim nodes mark no neighbours, so the inactive node stays inactive and its cell is skipped.
    EXPECT_EQ(TypeAt(mesh, 2, 0), kInactive);
    ASSERT_EQ(mesh.GetElementCount(), 1);
    EXPECT_EQ(Corners(mesh, 0), (std::vector<int>{0, 1, 4, 3}));
    EXPECT_DOUBLE_EQ(mesh.GetLongestJLineLength(), 2.0);
    EXPECT_DOUBLE_EQ(mesh.GetLongestILineLength(), 1.0);
}

TEST(StructuredMesh, FourByFourCellsRunCounterClockwiseInIndexOrder)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    ASSERT_EQ(mesh.GetElementCount(), 9);
    EXPECT_EQ(Corners(mesh, 0), (std::vector<int>{0, 1, 5, 4}));
    EXPECT_EQ(Corners(mesh, 4), (std::vector<int>{5, 6, 10, 9}));
    EXPECT_EQ(Corners(mesh, 8), (std::vector<int>{10, 11, 15, 14}));
    EXPECT_DOUBLE_EQ(mesh.GetLongestILineLength(), 3.0);
    EXPECT_DOUBLE_EQ(mesh.GetLongestJLineLength(), 3.0);
}

TEST(StructuredMesh, BuildElementsMarksTheInactiveRimOfTheActiveArea)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 3, 3);
    SetAllTypes(mesh, kInactive);
    mesh.SetNodeType(4, kActive);
    mesh.BuildElements();
    for (int k = 0; k < 9; ++k) {
        if (k == 4)
            continue;
        EXPECT_EQ(mesh.GetNode(k)->m_type, kBoundary) << k;
    }
    EXPECT_EQ(mesh.GetElementCount(), 4);

    SetAllTypes(mesh, kInactive);
    mesh.BuildElements();
    EXPECT_EQ(mesh.GetNode(0)->m_type, kInactive);
    EXPECT_EQ(mesh.GetElementCount(), 0);

    // An interior active node on a larger mesh marks only its eight neighbours.
    MakeGrid(mesh, 5, 5);
    SetAllTypes(mesh, kInactive);
    mesh.SetNodeType(6, kActive);  // (1, 1)
    mesh.BuildElements();
    EXPECT_EQ(TypeAt(mesh, 2, 2), kBoundary);
    EXPECT_EQ(TypeAt(mesh, 0, 0), kBoundary);
    EXPECT_EQ(TypeAt(mesh, 3, 1), kInactive);
    EXPECT_EQ(mesh.GetElementCount(), 4);
}

// Implied cells are those BuildElements makes from the nodes as they were, whichever call
// comes first after it: a read of the cells, or a change of nodes or dimensions.
TEST(StructuredMesh, ImpliedElementsAreThoseBuiltFromTheNodesAtTheTime)
{
    auto make = [](CWHStructuredMesh& mesh, bool implied) {
        MakeGrid(mesh, 5, 4, 2.0, 3.0);
        SetAllTypes(mesh, kInactive);
        mesh.SetNodeType(6, kActive);
        mesh.SetNodeType(13, kActive);
        if (implied)
            mesh.ImplyElements();
        else
            mesh.BuildElements();
    };
    auto cells = [](const CWHStructuredMesh& mesh) {
        std::vector<int> all;
        for (int e = 0; e < mesh.GetElementCount(); ++e)
            for (int corner : Corners(mesh, e))
                all.push_back(corner);
        return all;
    };
    CWHStructuredMesh built, implied;
    make(built, false);
    make(implied, true);
    // Node types are marked at once.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(implied.GetNode(k)->m_type, built.GetNode(k)->m_type) << k;
    EXPECT_EQ(implied.GetLongestILineLength(), built.GetLongestILineLength());
    EXPECT_EQ(cells(implied), cells(built));

    // None of these rebuilds the cells: each must find those of the nodes before it. The
    // line lengths are those of the nodes as they are when read, as a build of them now
    // measures.
    using Change = void (*)(CWHStructuredMesh&);
    const Change changes[] = {
        [](CWHStructuredMesh& m) { m.SetNodeType(7, kInactive); },
        [](CWHStructuredMesh& m) { m.SetNode(7, 0, 0, 0, kInactive); },
        [](CWHStructuredMesh& m) { m.GetNodesForWrite()[7].m_type = kInactive; },
        [](CWHStructuredMesh& m) { m.SetNodeXY(19, 100.0, 100.0); },
        [](CWHStructuredMesh& m) { m.SetDimensions(4, 5); },
        [](CWHStructuredMesh& m) { m.Setup(L"Grid", 1, 5, 4, 1); },
        [](CWHStructuredMesh& m) { m.Setup(L"Grid", 1, 5, 4, std::vector<CWHMeshNode>(20)); },
    };
    for (std::size_t c = 0; c < std::size(changes); ++c) {
        CWHStructuredMesh later;
        make(later, true);
        changes[c](later);
        EXPECT_EQ(cells(later), cells(built)) << c;
        CWHStructuredMesh now;
        now.CopyFrom(later);
        EXPECT_EQ(later.GetLongestILineLength(), now.GetLongestILineLength()) << c;
        EXPECT_EQ(later.GetLongestJLineLength(), now.GetLongestJLineLength()) << c;
    }
    // A node moved, and the mesh resized, after the lengths were read: read again, they
    // follow. Before, they stayed those of the last build of the cells.
    CWHStructuredMesh mesh;
    make(mesh, false);
    const double along = mesh.GetLongestJLineLength();
    mesh.SetNodeXY(4, mesh.GetNode(4)->m_x + 10.0, mesh.GetNode(4)->m_y);
    EXPECT_DOUBLE_EQ(mesh.GetLongestJLineLength(), along + 10.0);
    mesh.GetNodesForWrite()[0].m_x -= 5.0;
    mesh.NodesChanged();
    EXPECT_DOUBLE_EQ(mesh.GetLongestJLineLength(), along + 15.0);
    mesh.SetDimensions(4, 5);
    CWHStructuredMesh resized;
    resized.CopyFrom(mesh);
    EXPECT_EQ(mesh.GetLongestJLineLength(), resized.GetLongestJLineLength());
    EXPECT_NE(mesh.GetLongestJLineLength(), along + 15.0);

}

TEST(StructuredMesh, TwoByTwoAlwaysHasOneCell)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 2, 2);
    SetAllTypes(mesh, kInactive);
    mesh.BuildElements();
    ASSERT_EQ(mesh.GetElementCount(), 1);
    EXPECT_EQ(Corners(mesh, 0), (std::vector<int>{0, 1, 3, 2}));
}

TEST(StructuredMesh, SingleColumnLayoutHasNoCells)
{
    CWHStructuredMesh mesh;
    mesh.Setup(L"Points", 0, 1, 4, 1);
    mesh.SetNode(0, 0, 0, 0, 0);
    mesh.SetNode(1, 3, 4, 0, 0);
    mesh.SetNode(2, 3, 5, 0, 0);
    mesh.SetNode(3, 3, 7, 0, 0);
    mesh.BuildElements();
    EXPECT_EQ(mesh.GetElementCount(), 0);
    EXPECT_DOUBLE_EQ(mesh.GetLongestILineLength(), 8.0);
    EXPECT_DOUBLE_EQ(mesh.GetLongestJLineLength(), 0.0);
}

TEST(StructuredMesh, CellsNeedNoInactiveCornerAndOneActive)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 3, 3);
    SetAllTypes(mesh, kBoundary);
    mesh.SetNodeType(0, kActive);
    mesh.BuildElements();
    // Only the cell at node 0 has an active corner; boundary corners do not prevent it.
    ASSERT_EQ(mesh.GetElementCount(), 1);
    EXPECT_EQ(Corners(mesh, 0), (std::vector<int>{0, 1, 4, 3}));
}

// A large mesh has its cells and line lengths made by several threads, each over its own
// rows and columns: they must be exactly those of one pass in row order, whatever the rows'
// widths against the words of the cell marks and wherever inactive patches fall.
TEST(StructuredMesh, ALargeMeshGetsTheCellsAndLengthsOfOnePass)
{
    struct Shape {
        int I, J;
    } shapes[] = {{331, 241}, {321, 257}, {65, 1100}, {2, 40000}, {70000, 1}, {1, 70000}, {40000, 2}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.I) + " x " + std::to_string(shape.J));
        const int I = shape.I, J = shape.J;
        CWHStructuredMesh mesh;
        mesh.Setup(L"Large", 0, I, J, 1);
        std::mt19937 random(static_cast<unsigned>(I * 7 + J));
        std::uniform_real_distribution<double> jitter(-0.3, 0.3);
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i) {
                // Inactive patches and lines, boundary nodes scattered among the active ones.
                const bool inactive = (i / 17 + j / 13) % 5 == 0 || (i * 31 + j * 17) % 97 == 0;
                const bool boundary = (i * 13 + j * 7) % 11 == 0;
                mesh.SetNode(i + I * j, i * 2.5 + jitter(random), j * 1.5 + jitter(random), 0.0,
                             inactive ? kInactive : boundary ? kBoundary : kActive);
            }
        mesh.BuildElements();

        auto at = [&](int i, int j) { return *mesh.GetNode(i + I * j); };
        std::vector<int> expected;
        if (I > 1 && J > 1)
            for (int j = 0; j + 1 < J; ++j)
                for (int i = 0; i + 1 < I; ++i) {
                    const int c = i + I * j;
                    bool cell = false, inactive = false;
                    for (int n : {c, c + 1, c + 1 + I, c + I}) {
                        inactive = inactive || mesh.GetNode(n)->m_type == kInactive;
                        cell = cell || mesh.GetNode(n)->m_type == kActive;
                    }
                    if (cell && !inactive)
                        expected.insert(expected.end(), {c, c + 1, c + 1 + I, c + I});
                }
        std::vector<int> cells;
        for (int e = 0; e < mesh.GetElementCount(); ++e)
            for (int corner : Corners(mesh, e))
                cells.push_back(corner);
        EXPECT_EQ(cells.size(), expected.size());
        EXPECT_TRUE(cells == expected);

        double longestJ = 0, longestI = 0;
        for (int j = 0; j < J; ++j) {
            double sum = 0;
            for (int i = 0; i + 1 < I; ++i)
                sum += PlanarDistance(at(i, j), at(i + 1, j));
            longestJ = std::max(longestJ, sum);
        }
        for (int i = 0; i < I; ++i) {
            double sum = 0;
            for (int j = 0; j + 1 < J; ++j)
                sum += PlanarDistance(at(i, j), at(i, j + 1));
            longestI = std::max(longestI, sum);
        }
        EXPECT_EQ(mesh.GetLongestJLineLength(), longestJ);
        EXPECT_EQ(mesh.GetLongestILineLength(), longestI);
    }
}

// A large mesh is searched for inactive nodes by several threads: a lone inactive node
// among active ones is found, and becomes a boundary node, wherever it lies.
TEST(StructuredMesh, ALargeMeshMarksALoneInactiveNodeInAnyPartOfIt)
{
    constexpr int I = 300, J = 300;
    const struct {
        const char* where;
        int i, j;
    } rows[] = {{"first rows", 5, 3}, {"middle", 150, 150}, {"last rows", 298, 296}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        CWHStructuredMesh mesh;
        MakeGrid(mesh, I, J);
        SetAllTypes(mesh, kActive);
        mesh.SetNodeType(row.i + I * row.j, kInactive);
        mesh.BuildElements();
        EXPECT_EQ(TypeAt(mesh, row.i, row.j), kBoundary);
        EXPECT_EQ(mesh.GetElementCount(), (I - 1) * (J - 1)) << "every cell, none without its corner";
    }
}

TEST(StructuredMesh, LocatePointGivesCellAndFractions)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);

    ASSERT_EQ(mesh.LocatePoint(1.5, 2.5), 1);
    EXPECT_EQ(mesh.GetPickedElement(), 7);
    EXPECT_EQ(mesh.GetElementI(), 1);
    EXPECT_EQ(mesh.GetElementJ(), 2);
    EXPECT_DOUBLE_EQ(mesh.GetFractionI(), 0.5);
    EXPECT_DOUBLE_EQ(mesh.GetFractionJ(), 0.5);

    ASSERT_EQ(mesh.LocatePoint(0.25, 0.9), 1);
    EXPECT_EQ(mesh.GetPickedElement(), 0);
    EXPECT_EQ(mesh.GetNearestNode(), 4);
    EXPECT_EQ(mesh.GetNearestI(), 0);
    EXPECT_EQ(mesh.GetNearestJ(), 1);
    EXPECT_DOUBLE_EQ(mesh.GetFractionI(), 0.25);
    EXPECT_DOUBLE_EQ(mesh.GetFractionJ(), 0.9);

    // Outside every cell: nearest node set, element -1, the rest left from the last hit.
    EXPECT_EQ(mesh.LocatePoint(-1.0, 3.5), 0);
    EXPECT_EQ(mesh.GetPickedElement(), -1);
    EXPECT_EQ(mesh.GetNearestNode(), 12);
    EXPECT_EQ(mesh.GetNearestI(), 0);
    EXPECT_EQ(mesh.GetNearestJ(), 3);
    EXPECT_EQ(mesh.GetElementI(), 0);
    EXPECT_DOUBLE_EQ(mesh.GetFractionJ(), 0.9);

    // Exactly on an interior edge: on-the-line for one edge, so in no cell.
    EXPECT_EQ(mesh.LocatePoint(1.0, 1.5), 0);
    EXPECT_EQ(mesh.GetPickedElement(), -1);
    EXPECT_EQ(mesh.GetNearestNode(), 5);
}

TEST(StructuredMesh, LocatePointInSkewedCell)
{
    CWHStructuredMesh mesh;
    mesh.Setup(L"Skew", 1, 2, 2, 1);
    mesh.SetNode(0, 0, 0, 0, 0);
    mesh.SetNode(1, 2, 0, 0, 0);
    mesh.SetNode(2, 1, 1, 0, 0);
    mesh.SetNode(3, 3, 1, 0, 0);
    mesh.BuildElements();
    ASSERT_EQ(mesh.LocatePoint(1.0, 0.5), 1);
    EXPECT_NEAR(mesh.GetFractionI(), 0.25, 1e-12);
    EXPECT_NEAR(mesh.GetFractionJ(), 0.5, 1e-12);
    // A clockwise (mirrored) cell holds points as well: all four sides agree.
    mesh.SetNode(2, 1, -1, 0, 0);
    mesh.SetNode(3, 3, -1, 0, 0);
    EXPECT_EQ(mesh.LocatePoint(1.5, -0.5), 1);
}

TEST(StructuredMesh, DegenerateCellHoldsNothing)
{
    CWHStructuredMesh mesh;
    mesh.Setup(L"Flat", 1, 2, 2, 1);
    mesh.SetNode(1, 1, 0, 0, 0);
    mesh.SetNode(3, 1, 0, 0, 0);
    mesh.BuildElements();
    EXPECT_EQ(mesh.LocatePoint(0.5, 0.0), 0);
    EXPECT_EQ(mesh.GetPickedElement(), -1);
}

TEST(StructuredMesh, FindNearestNodeTiesAndPickState)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    mesh.SetPickState(2, 3, 14, 5, 1, 1, 0.3, 0.4);
    EXPECT_EQ(mesh.FindNearestNode(0.5, 0.2), 0);
    EXPECT_EQ(mesh.GetNearestNode(), 0);  // nodes 0 and 1 are equally far
    EXPECT_EQ(mesh.GetPickedElement(), -1);
    EXPECT_EQ(mesh.GetNearestI(), 2);
    EXPECT_EQ(mesh.GetNearestJ(), 3);
    EXPECT_DOUBLE_EQ(mesh.GetFractionI(), 0.3);

    // The bound of the search: nothing within reach leaves the nearest node as it was.
    mesh.FindNearestNode(1e11, 0);
    EXPECT_EQ(mesh.GetNearestNode(), 0);
    mesh.FindNearestNode(NAN, 0);
    EXPECT_EQ(mesh.GetNearestNode(), 0);
}

TEST(StructuredMesh, FindNearestNodeSearchesEveryLayer)
{
    CWHStructuredMesh mesh;
    mesh.Setup(L"Layers", 1, 2, 2, 2);
    for (int k = 0; k < 8; ++k)
        mesh.SetNode(k, k < 4 ? 0.0 : 10.0, k, 0, 0);
    mesh.BuildElements();
    mesh.FindNearestNode(10, 6);
    EXPECT_EQ(mesh.GetNearestNode(), 6);
    // LocatePoint looks only at the first layer.
    mesh.LocatePoint(10, 6);
    EXPECT_EQ(mesh.GetNearestNode(), 3);
}

TEST(StructuredMesh, CopyFromAndSetNodes)
{
    CWHStructuredMesh source;
    MakeThreeByTwo(source);
    CWHStructuredMesh mesh;
    mesh.Setup(L"Target", 7, 2, 2, 1);
    mesh.SetPickState(1, 1, 3, 0, 0, 0, 0.5, 0.5);
    mesh.CopyFrom(source);
    EXPECT_EQ(mesh.GetName(), L"Target");
    EXPECT_EQ(mesh.GetId(), 7);
    EXPECT_EQ(mesh.GetNearestNode(), 3);
    EXPECT_EQ(mesh.GetI(), 3);
    EXPECT_EQ(mesh.GetJ(), 2);
    EXPECT_EQ(mesh.GetNodeCount(), 6);
    EXPECT_EQ(mesh.GetNode(2)->m_type, kInactive);
    EXPECT_EQ(mesh.GetElementCount(), 1);
    mesh.CopyFrom(mesh);  // self-copy changes nothing
    EXPECT_EQ(mesh.GetNodeCount(), 6);

    // SetNodes keeps dimensions and elements until they are rebuilt.
    std::vector<CWHMeshNode> nodes(6);
    for (auto& n : nodes)
        n.Set(1, 1, 1, kInactive);
    mesh.SetNodes(nodes.data(), 6);
    EXPECT_EQ(mesh.GetElementCount(), 1);
    EXPECT_EQ(mesh.GetNode(5)->m_z, 1);
    mesh.BuildElements();
    EXPECT_EQ(mesh.GetElementCount(), 0);
}

TEST(StructuredMesh, CellsLeftFromEarlierDimensionsAreSearchedInFull)
{
    // Setup keeps the cells built for I = 10; with I = 1 the first cell, (0, 1, 11, 10),
    // still touches node 11 though its first node is far from it in index.
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 10, 3);
    mesh.BuildElements();
    mesh.Setup(L"Column", 1, 1, 30, 1);
    for (int k = 0; k < 30; ++k)
        mesh.SetNode(k, 100.0 + k, 100.0, 0, 0);
    mesh.SetNode(0, 0, 0, 0, 0);
    mesh.SetNode(1, 2, 0, 0, 0);
    mesh.SetNode(11, 2, 2, 0, 0);
    mesh.SetNode(10, 0, 2, 0, 0);
    ASSERT_EQ(mesh.LocatePoint(1.9, 1.9), 1);
    EXPECT_EQ(mesh.GetNearestNode(), 11);
    EXPECT_EQ(mesh.GetPickedElement(), 0);
}

TEST(StructuredMesh, BoundaryEdgeTable)
{
    CWHStructuredMesh mesh;
    mesh.AllocateBoundaryEdges(3);
    ASSERT_EQ(mesh.GetBoundaryEdgeCount(), 3);
    EXPECT_EQ(mesh.GetBoundaryEdge(2)->m_first, -1);
    EXPECT_EQ(mesh.GetBoundaryEdge(2)->m_second, -1);
    mesh.GetBoundaryEdgeForWrite(0)->m_first = 4;
    mesh.SetBoundaryEdgeCount(5);
    EXPECT_EQ(mesh.GetBoundaryEdge(0)->m_first, 4);
    EXPECT_EQ(mesh.GetBoundaryEdge(4)->m_loop, -1);
    mesh.SetBoundaryEdgeCount(1);
    EXPECT_EQ(mesh.GetBoundaryEdgeCount(), 1);
}

TEST(StructuredMesh, SearchesFollowNodeChanges)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 20, 20);
    mesh.BuildElements();
    mesh.FindNearestNode(100, 100);
    EXPECT_EQ(mesh.GetNearestNode(), 399);
    mesh.SetNodeXY(7, 99, 99);
    mesh.FindNearestNode(100, 100);
    EXPECT_EQ(mesh.GetNearestNode(), 7);

    CWHMeshNode* nodes = mesh.GetNodesForWrite();
    nodes[8].m_x = 100;
    nodes[8].m_y = 100;
    mesh.FindNearestNode(100, 100);
    EXPECT_EQ(mesh.GetNearestNode(), 8);
    nodes[9].m_x = 100;
    nodes[9].m_y = 100.5;
    mesh.NodesChanged();
    mesh.FindNearestNode(100, 100.4);
    EXPECT_EQ(mesh.GetNearestNode(), 9);
}

// Both accelerations (the bucket index and the cell range of built meshes) must give the
// pick state of the plain scans, ties included.
TEST(StructuredMesh, AcceleratedSearchesMatchPlainScans)
{
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    const int I = 60, J = 45;
    CWHStructuredMesh fast, plain;
    for (CWHStructuredMesh* mesh : {&fast, &plain})
        MakeGrid(*mesh, I, J, 2.0, 1.5, 1000.0, 5000.0);
    std::uniform_int_distribution<int> pick(0, I * J - 1);
    for (int k = 0; k < I * J; ++k) {
        const CWHMeshNode& n = *fast.GetNode(k);
        // Mostly jittered, with some exact duplicates and ties left in place.
        double x = n.m_x, y = n.m_y;
        if (k % 7 != 0) {
            x += jitter(random);
            y += jitter(random);
        }
        if (k % 53 == 0) {
            const CWHMeshNode& other = *fast.GetNode(pick(random));
            x = other.m_x;
            y = other.m_y;
        }
        const int type = k % 31 == 0 ? kInactive : kActive;
        fast.SetNode(k, x, y, 0, type);
        plain.SetNode(k, x, y, 0, type);
    }
    fast.BuildElements();
    plain.BuildElements();
    plain.GetNodesForWrite();           // plain scan of nodes
    plain.GetElementForWrite(0);        // plain scan of cells
    ASSERT_EQ(fast.GetElementCount(), plain.GetElementCount());

    std::uniform_real_distribution<double> px(990.0, 1000.0 + 2.0 * I + 10), py(4990.0, 5000.0 + 1.5 * J + 10);
    for (int q = 0; q < 4000; ++q) {
        double x = px(random), y = py(random);
        if (q % 5 == 0) {  // on a node, or halfway between two
            const CWHMeshNode& a = *fast.GetNode(pick(random));
            const CWHMeshNode& b = *fast.GetNode(pick(random));
            x = q % 10 == 0 ? a.m_x : 0.5 * (a.m_x + b.m_x);
            y = q % 10 == 0 ? a.m_y : 0.5 * (a.m_y + b.m_y);
        }
        fast.FindNearestNode(x, y);
        plain.FindNearestNode(x, y);
        ASSERT_EQ(fast.GetNearestNode(), plain.GetNearestNode()) << x << " " << y;
        ASSERT_EQ(fast.LocatePoint(x, y), plain.LocatePoint(x, y)) << x << " " << y;
        ASSERT_EQ(fast.GetNearestNode(), plain.GetNearestNode());
        ASSERT_EQ(fast.GetPickedElement(), plain.GetPickedElement()) << x << " " << y;
        ASSERT_EQ(fast.GetFractionI(), plain.GetFractionI());
        ASSERT_EQ(fast.GetFractionJ(), plain.GetFractionJ());
    }
    // Far away in every direction.
    for (double x : {-1e6, 1050.0, 1e6})
        for (double y : {-1e7, 5030.0, 1e7}) {
            fast.FindNearestNode(x, y);
            plain.FindNearestNode(x, y);
            EXPECT_EQ(fast.GetNearestNode(), plain.GetNearestNode()) << x << " " << y;
        }
}

TEST(NodeBucketIndex, MatchesScanOnDegenerateLayouts)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(-5, 5);
    // All on one point, all on a vertical line, a few non-finite nodes among them.
    std::vector<CWHMeshNode> same(300), line(300);
    for (int k = 0; k < 300; ++k) {
        same[k].Set(2, 2, 0, 0);
        line[k].Set(1, std::round(u(random)), 0, 0);
    }
    line[10].m_x = INFINITY;
    line[11].m_y = NAN;
    for (const auto* nodes : {&same, &line}) {
        CWHNodeBucketIndex index;
        index.Build(nodes->data(), 300);
        for (int q = 0; q < 500; ++q) {
            const double x = u(random), y = std::round(u(random) * 2) / 2;
            const int limit = q % 3 == 0 ? 150 : 300;
            ASSERT_EQ(index.FindNearest(nodes->data(), limit, x, y),
                      CWHNodeBucketIndex::ScanNearest(nodes->data(), limit, x, y));
        }
    }
}

// Every change of the nodes, types, dimensions or cells gives the mesh a revision it never
// had, and one no other mesh ever had (a mesh made where another was freed included);
// searches and reads leave it.
TEST(StructuredMesh, RevisionChangesWithEveryChangeAndOnlyThen)
{
    struct Step {
        const char* name;
        bool changes;
        void (*apply)(CWHStructuredMesh&);
    };
    const Step steps[] = {
        {"FindNearestNode", false, [](CWHStructuredMesh& m) { m.FindNearestNode(2, 2); }},
        {"LocatePoint", false, [](CWHStructuredMesh& m) { m.LocatePoint(1.5, 1.5); }},
        {"reads", false,
         [](CWHStructuredMesh& m) {
             (void)m.GetNodes();
             (void)m.GetElements();
             (void)m.GetLongestILineLength();
         }},
        {"SetNodeXY", true, [](CWHStructuredMesh& m) { m.SetNodeXY(5, 1.2, 1.1); }},
        {"SetNodeZ", true, [](CWHStructuredMesh& m) { m.SetNodeZ(5, 7); }},
        {"SetNodeType", true, [](CWHStructuredMesh& m) { m.SetNodeType(0, m.GetInactiveCode()); }},
        {"SetNode", true, [](CWHStructuredMesh& m) { m.SetNode(1, 1, 0, 0, m.GetBoundaryCode()); }},
        {"SetNodeTypeInRange", true,
         [](CWHStructuredMesh& m) { m.SetNodeTypeInRange(0, 0, 1, 1, m.GetActiveCode()); }},
        {"MoveNode", true, [](CWHStructuredMesh& m) { m.MoveNode(1.2, 1.1, 1.0, 1.0); }},
        {"GetNodesForWrite", true, [](CWHStructuredMesh& m) { m.GetNodesForWrite()[3].m_x = 3.5; }},
        {"NodesChanged", true, [](CWHStructuredMesh& m) { m.NodesChanged(); }},
        {"BuildElements", true, [](CWHStructuredMesh& m) { m.BuildElements(); }},
        {"GetElementForWrite", true, [](CWHStructuredMesh& m) { (void)m.GetElementForWrite(0); }},
        {"SetDimensions", true, [](CWHStructuredMesh& m) { m.SetDimensions(4, 4); }},
        {"SetNodes", true,
         [](CWHStructuredMesh& m) {
             const std::vector<CWHMeshNode> copy(m.GetNodes(), m.GetNodes() + m.GetNodeCount());
             m.SetNodes(copy.data(), static_cast<int>(copy.size()));
         }},
        {"Setup", true, [](CWHStructuredMesh& m) { MakeGrid(m, 4, 4); }},
    };
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    std::vector<unsigned long long> seen{mesh.Revision()};
    for (const Step& step : steps) {
        const unsigned long long before = mesh.Revision();
        step.apply(mesh);
        if (!step.changes) {
            EXPECT_EQ(mesh.Revision(), before) << step.name;
            continue;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), mesh.Revision()), 0) << step.name;
        seen.push_back(mesh.Revision());
    }
    // The same mesh made again in the same place has a revision of its own.
    std::vector<unsigned long long> made;
    for (int k = 0; k < 2; ++k) {
        auto again = std::make_unique<CWHStructuredMesh>();
        MakeFourByFour(*again);
        made.push_back(again->Revision());
    }
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), made[0]), 0);
}

namespace {

// The search NearestActiveNode answers for: node by node, inactive nodes passed over, a
// node strictly nearer than the choice so far (from 1e20) replacing it.
int ScannedNearestActive(const CWHStructuredMesh& mesh, int limit, double x, double y)
{
    double best = 1e20;
    int chosen = -1;
    for (int k = 0; k < limit; ++k) {
        const CWHMeshNode& n = *mesh.GetNode(k);
        if (n.m_type == mesh.GetInactiveCode())
            continue;
        const double d = (n.m_x - x) * (n.m_x - x) + (n.m_y - y) * (n.m_y - y);
        if (d < best) {
            best = d;
            chosen = k;
        }
    }
    return chosen;
}

}

// The search of the active nodes gives the scan's node after every kind of change of the mesh:
// at random points, on nodes and exactly between two (ties), over inactive patches, far
// outside and at no point at all; through a moved node, types changed either way, nodes
// written in place before and after they are declared changed, a second layer, and a mesh
// with no active node.
TEST(StructuredMesh, NearestActiveNodeIsTheScanOfTheActiveNodes)
{
    constexpr int I = 50, J = 40;
    CWHStructuredMesh mesh;
    mesh.Setup(L"m", 0, I, J, 2);
    std::mt19937 random(99);
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    for (int k = 0; k < 2 * I * J; ++k) {
        const int i = k % I, j = (k / I) % J;
        // Exact duplicates every 37th node, inactive patches, the lower layer under the first.
        const double x = k % 37 == 0 ? 10.0 : i * 1.0 + (k % 5 == 0 ? 0 : jitter(random));
        const double y = k % 37 == 0 ? 10.0 : j * 1.0 + (k % 5 == 0 ? 0 : jitter(random));
        mesh.SetNode(k, x, y, 0, (i / 8 + j / 6) % 4 == 1 ? kInactive : kActive);
    }
    std::uniform_int_distribution<int> pick(0, I * J - 1);
    std::uniform_real_distribution<double> px(-5, I + 5), py(-5, J + 5);
    auto compare = [&](const char* step) {
        SCOPED_TRACE(step);
        // Also where the moves below take nodes to and from.
        std::vector<std::array<double, 2>> points = {{10, 10},     {-1e6, 3},     {4e6, -2e7}, {NAN, 1}, {0.5, 0.5},
                                                     {30.25, 20.5}, {30.3, 20.45}, {3, 0},      {4, 0},   {49, 39}};
        for (int q = 0; q < 600; ++q) {
            const CWHMeshNode& a = *mesh.GetNode(pick(random));
            const CWHMeshNode& b = *mesh.GetNode(pick(random));
            points.push_back(q % 3 == 0   ? std::array<double, 2>{a.m_x, a.m_y}
                             : q % 3 == 1 ? std::array<double, 2>{0.5 * (a.m_x + b.m_x), 0.5 * (a.m_y + b.m_y)}
                                          : std::array<double, 2>{px(random), py(random)});
        }
        for (const auto& [x, y] : points)
            for (const int limit : {I * J, I * J - 7, 2 * I * J})
                ASSERT_EQ(mesh.NearestActiveNode(limit, x, y), ScannedNearestActive(mesh, limit, x, y))
                    << "limit " << limit << " at " << x << ", " << y;
    };
    compare("as made");
    mesh.SetNodeXY(I * J - 1, 10.0, 10.0);
    compare("the last node moved onto the duplicates");
    mesh.SetNodeXY(3, 30.25, 20.5);
    mesh.SetNode(4, 30.25, 20.5, 0, kActive);
    compare("two more moved onto one point");
    mesh.SetNodeType(0, kInactive);
    mesh.SetNodeType(8 + 6 * I, kActive);
    compare("types changed either way");
    CWHMeshNode* nodes = mesh.GetNodesForWrite();
    nodes[100].m_x = 10.0;
    nodes[100].m_y = 10.0;
    compare("a node written in place");
    nodes[101].m_type = kInactive;
    mesh.NodesChanged();
    compare("the writes declared");
    SetAllTypes(mesh, kInactive);
    compare("no active node");
}
