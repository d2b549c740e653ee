#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "render/mesh_plane.h"

namespace {

// 4 x 3 nodes 10 apart; node (i, j) has value i + 10 j.
class PlaneQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mesh.Setup(L"q", 0, 4, 3, 1);
        CWHMeshNode* n = mesh.GetNodesForWrite();
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i) {
                n[i + j * 4].Set(i * 10.0, j * 10.0, 0.5 * i, 0);
                values.push_back(i + 10.0 * j);
            }
        mesh.BuildElements();
        plane.SetNodes(mesh.GetNodes(), 4, 3, 1);
        plane.SetElements(mesh.GetElements(), mesh.GetElementCount());
        plane.SetScalarValues(values.data());
    }
    CGlobalDataOwner global;
    CWHStructuredMesh mesh;
    std::vector<double> values;
    CGLStructuredMeshPlane plane;
};

TEST_F(PlaneQueryTest, CursorTextsDescribeTheNearestNode)
{
    EXPECT_EQ(plane.GetCursorInfo(19, 11),
              L"I = 3  J = 2  G = 7  X = 20.000  Y = 10.000  Z = 1.000000  Var = 12.000000");
    // Exactly between two nodes: the lower index wins.
    EXPECT_EQ(plane.GetCursorInfo(15, 0).substr(0, 12), L"I = 2  J = 1");
    EXPECT_EQ(plane.GetCursorValueText(30, 20), L"  Var = 23.000000");
    // The first active node is itself the nearest: I and J still come from its index.
    CWHMeshNode* n = mesh.GetNodesForWrite();
    for (int k = 0; k < 6; ++k)
        n[k].m_type = -10000;
    EXPECT_EQ(plane.GetCursorInfo(20, 10).substr(0, 20), L"I = 3  J = 2  G = 7 ");
    EXPECT_EQ(plane.GetCursorInfo(22, 8).substr(0, 12), L"I = 3  J = 2");
    EXPECT_EQ(plane.GetCursorInfo(0, 0).substr(0, 12), L"I = 1  J = 3");
    global->m_modelKind = 7;
    const std::wstring hybrid = plane.GetCursorInfo(30, 20);
    EXPECT_EQ(hybrid, L"  G = 12  ID = 0  X = 30.000  Y = 20.000  Z = 1.500000  Var = 23.000000");
    EXPECT_EQ(hybrid.find(L"I ="), std::wstring::npos);
    global->m_modelKind = 6;
    EXPECT_EQ(plane.GetCursorValueText(30, 20).substr(0, 12), L"I = 4  J = 3");
    plane.m_noCursorInfo = 1;
    EXPECT_EQ(plane.GetCursorInfo(30, 20), L"");
    EXPECT_EQ(plane.GetCursorValueText(30, 20), L"");

    CGLStructuredMeshPlane bare;
    bare.SetNodes(mesh.GetNodes(), 4, 3, 1);
    global->m_modelKind = 0;
    EXPECT_EQ(bare.GetCursorValueText(30, 20), L"  Var = 0.000000");
}

// The widest readout holds each number at its longest over the active nodes: a negative
// far coordinate, a long value and the largest index each from another node, an inactive
// node's longer numbers left out.
TEST_F(PlaneQueryTest, TheWidestReadoutHoldsEachNumberAtItsLongest)
{
    CWHMeshNode* n = mesh.GetNodesForWrite();
    n[5].m_x = -1234.5;
    n[6].m_z = -0.25;
    values[9] = 98765.125;
    n[2].m_type = -10000;
    n[2].m_y = 1e7;
    values[2] = -1e9;
    EXPECT_EQ(plane.WidestCursorInfo(),
              L"I = 4  J = 3  G = 12  X = -1234.500  Y = 20.000  Z = -0.250000  Var = 98765.125000");
    std::size_t longest = 0;
    for (int k = 0; k < 12; ++k)
        if (k != 2)
            longest = std::max(longest, plane.GetCursorInfo(n[k].m_x, n[k].m_y).size());
    EXPECT_LE(longest, plane.WidestCursorInfo().size());
    global->m_modelKind = 7;
    EXPECT_EQ(plane.WidestCursorInfo(),
              L"  G = 12  ID = 0  X = -1234.500  Y = 20.000  Z = -0.250000  Var = 98765.125000");
    plane.m_noCursorInfo = 1;
    EXPECT_EQ(plane.WidestCursorInfo(), L"");
}

// A node moved in place: the cells around it split along their new shorter diagonal, the
// others keep theirs, and the shortest edge follows; as the whole rebinding would give.
TEST_F(PlaneQueryTest, CellsAroundAMovedNodeChooseTheirDiagonalAgain)
{
    const std::vector<std::uint8_t> square = plane.ElementDiagonals();
    // Node (1, 1) pulled towards node (2, 2): the cell (1, 1)-(2, 2) is now split through it.
    mesh.SetNodeXY(1 + 4 * 1, 17, 16);
    plane.NodeMoved(1 + 4 * 1);
    const std::vector<std::uint8_t> moved = plane.ElementDiagonals();
    EXPECT_NE(moved, square);
    const double shortest = plane.m_minEdgeLength;
    CGLStructuredMeshPlane whole;
    whole.SetNodes(mesh.GetNodes(), 4, 3, 1);
    whole.SetElements(mesh.GetElements(), mesh.GetElementCount());
    EXPECT_EQ(moved, whole.ElementDiagonals());
    EXPECT_DOUBLE_EQ(shortest, whole.m_minEdgeLength);
    plane.NodeMoved(-1);
    plane.NodeMoved(12);
    EXPECT_EQ(plane.ElementDiagonals(), moved) << "a node outside the array changes nothing";
}

TEST_F(PlaneQueryTest, StormTrackIsBorrowed)
{
    const double t[2] = {0, 1}, x[2] = {1, 2}, y[2] = {3, 4}, r[2] = {5, 6};
    plane.SetStormTrack(2, t, x, y, r);
    EXPECT_EQ(plane.m_stormTrackCount, 2);
    EXPECT_EQ(plane.m_stormX, x);
    EXPECT_EQ(plane.m_stormRadius, r);
}

TEST_F(PlaneQueryTest, ContourLabelLevelPointAndAngle)
{
    // Element 0: nodes (0,0), (10,0), (10,10), (0,10) with values 0, 1, 11, 10.
    plane.m_rangeMin = 0;
    plane.m_rangeMax = 10;
    plane.m_contourSetType = 0;
    plane.m_contourCount = 11;
    double level = 0, angle = 0, x = 0, y = 0, z = 0;
    ASSERT_EQ(plane.GetContourLabelAt(0, 5, 5, level, angle, x, y, z), 1);
    EXPECT_DOUBLE_EQ(plane.m_contourStep, 1.0);
    EXPECT_DOUBLE_EQ(level, 5.0);  // inverse-distance mean 5.5: the lower level wins the tie
    // - - + +: first crossing B to C, second D to A.
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 10 * (1 - 5.0) / (1 - 11.0), 1e-12);
    EXPECT_NEAR(z, 0.5, 1e-12);
    // The second crossing lies at (0, 5) on D to A.
    EXPECT_NEAR(angle, std::atan2(4 - 5, 10 - 0) * 180 / 3.14 + 180, 1e-9);

    // A click on a node gives the level nearest that node's value.
    ASSERT_EQ(plane.GetContourLabelAt(0, 10, 10, level, angle, x, y, z), 0);  // 11 is above every level's pair
    EXPECT_DOUBLE_EQ(level, 10.0);

    // An interval of 3: 4 levels 0, 3, 6, 9.
    plane.m_contourSetType = 1;
    plane.m_contourStep = 3;
    ASSERT_EQ(plane.GetContourLabelAt(0, 2, 2, level, angle, x, y, z), 1);
    EXPECT_EQ(plane.m_contourCount, 4);
    EXPECT_DOUBLE_EQ(level, 3.0);

    // Horizontal contour: values 0, 0, 10, 10 in element 0 of another field.
    std::vector<double> flat{0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20};
    CGLStructuredMeshPlane h;
    h.SetNodes(mesh.GetNodes(), 4, 3, 1);
    h.SetElements(mesh.GetElements(), mesh.GetElementCount());
    h.SetScalarValues(flat.data());
    h.m_rangeMin = 0;
    h.m_rangeMax = 10;
    h.m_contourCount = 3;
    ASSERT_EQ(h.GetContourLabelAt(0, 5, 5, level, angle, x, y, z), 1);
    EXPECT_DOUBLE_EQ(level, 5.0);
    // First crossing B to C (right), second D to A (left): 180 degrees.
    EXPECT_NEAR(angle, 180, 1e-9);

    // No label: a negative element, or every value on one side of the level.
    EXPECT_EQ(plane.GetContourLabelAt(-1, 5, 5, level, angle, x, y, z), 0);
    EXPECT_EQ(h.GetContourLabelAt(5, 25, 15, level, angle, x, y, z), 0);
}

}  // namespace
