#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "render/mesh_plane.h"
#include "render/plane_binding.h"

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

// A 30 x 20 mesh 2 by 1.5 apart bound as the program binds it, so that the readout searches
// through the mesh's index: node 0 and a patch inactive, nodes 45 and 46 on one point, the
// shown values 0.5 k.
class CursorSearchTest : public ::testing::Test {
protected:
    static constexpr int kI = 30, kJ = 20;
    const std::wstring kKey = L"search";
    void SetUp() override
    {
        data.AddStructuredMesh(kKey, 0, kI, kJ, 1);
        data.AddFieldSet(kKey, 0, kI, kJ, 1);
        CWHStructuredMesh& m = Mesh();
        m.Setup(kKey, 0, kI, kJ, 1);
        for (int j = 0; j < kJ; ++j)
            for (int i = 0; i < kI; ++i) {
                const bool patch = i >= 10 && i < 15 && j >= 5 && j < 10;
                m.SetNode(i + kI * j, 2.0 * i, 1.5 * j, 0.1 * i, patch ? m.GetInactiveCode() : 7);
            }
        m.SetNodeType(0, m.GetInactiveCode());
        m.SetNodeXY(46, m.GetNode(45)->m_x, m.GetNode(45)->m_y);
        CWHScalarField* depth = data.GetFieldSet(kKey)->AddScalarField(L"Depth", 1, kI, kJ, 1);
        for (int k = 0; k < kI * kJ; ++k)
            depth->SetValue(k, 0.5 * k);
        plane.m_sources.mesh = kKey;
        plane.m_sources.values = PlaneField::Scalar(L"Depth");
        BindPlane(plane, PlaneStore{&data, kKey});
        ASSERT_EQ(plane.m_mesh, &Mesh());
    }
    CWHStructuredMesh& Mesh() { return *data.GetStructuredMesh(kKey); }

    // The readout's node by its own definition, over every node: row by row (J outer, I inner)
    // from the first active node's distance (or from 1e20), inactive nodes passed over, a
    // strictly nearer node replacing the choice; the hybrid kind over every node from 1e20
    // and node 0.
    int Reference(double x, double y, bool startAtFirst)
    {
        const CWHStructuredMesh& m = *data.GetStructuredMesh(kKey);
        const auto d2 = [&](int n) {
            const CWHMeshNode& p = *m.GetNode(n);
            return (p.m_x - x) * (p.m_x - x) + (p.m_y - y) * (p.m_y - y);
        };
        const auto active = [&](int n) { return m.GetNode(n)->m_type != m.GetInactiveCode(); };
        int chosen = 0;
        double best = 1e20;
        if (global->m_modelKind != 7) {
            while (chosen < kI * kJ && !active(chosen))
                ++chosen;
            if (chosen == kI * kJ)
                chosen = 0;
            if (startAtFirst)
                best = d2(chosen);
        }
        for (int j = 0; j < kJ; ++j)
            for (int i = 0; i < kI; ++i)
                if (const int n = i + kI * j; active(n) && d2(n) < best) {
                    best = d2(n);
                    chosen = n;
                }
        return chosen;
    }
    // The beginning of the readout that names node n.
    std::wstring Naming(int n)
    {
        const std::wstring g = L"G = " + std::to_wstring(n + 1);
        if (global->m_modelKind == 7)
            return L"  " + g + L"  ID = ";
        return L"I = " + std::to_wstring(n % kI + 1) + L"  J = " + std::to_wstring(n / kI + 1) + L"  " + g + L"  X";
    }
    // Pointer positions: on nodes, halfway between two (ties along I, along J and across a
    // cell), on the shared point, over and on the inactive patch, on the inactive first
    // node, just outside every side, far away, and no point at all.
    std::vector<std::array<double, 2>> Positions()
    {
        std::vector<std::array<double, 2>> at = {
            {0, 0},      {1, 0},     {0, 0.75},   {1, 0.75},   {2, 0},     {10, 4.5},  {25, 12.75}, {24, 10.5},
            {20, 7.5},   {24, 9},    {-3, -2},    {-1, 10},    {61, 10},   {30, -4},   {30, 31},    {59, 28.5},
            {58.5, 29},  {-1e6, 0},  {1e7, -1e7}, {1e12, 3},   {NAN, 2},   {3, NAN},
        };
        for (int k = 0; k < 40; ++k)
            at.push_back({0.37 * k * k - 3, 0.61 * k + (k % 3)});
        return at;
    }
    void ExpectReadoutsOfTheScan(const char* state)
    {
        SCOPED_TRACE(state);
        for (const auto& [x, y] : Positions()) {
            const std::wstring info = plane.GetCursorInfo(x, y);
            EXPECT_EQ(info.substr(0, Naming(Reference(x, y, true)).size()), Naming(Reference(x, y, true)))
                << "at " << x << ", " << y << ": " << orva::Narrow(info);
            const double value = 0.5 * Reference(x, y, false);
            const std::wstring valueText = plane.GetCursorValueText(x, y);
            if (global->m_modelKind == 6)
                EXPECT_EQ(valueText.substr(0, Naming(Reference(x, y, false)).size()), Naming(Reference(x, y, false)))
                    << "at " << x << ", " << y;
            else
                EXPECT_EQ(valueText, orva::Widen("  Var = " + orva::FormatFixed(value, 6))) << "at " << x << ", " << y;
        }
    }

    CGlobalDataOwner global;
    CWHDataSet data;
    CGLStructuredMeshPlane plane;
};

// The readout names the node its row-by-row search over the whole mesh names, for every
// kind and after the mesh changes under the plane: a node moved away and onto another, a
// node of the patch made active, a node and then the first active one at no point (the
// search starts from its distance, which no node is nearer than), every node inactive.
TEST_F(CursorSearchTest, TheReadoutNamesTheNodeOfTheWholeMeshSearch)
{
    for (const int kind : {0, 7, 6}) {
        global->m_modelKind = kind;
        ExpectReadoutsOfTheScan(kind == 7 ? "hybrid" : kind == 6 ? "3D" : "2D");
    }
    global->m_modelKind = 0;
    Mesh().SetNodeXY(1, 40.0, 12.0);
    Mesh().SetNodeXY(kI * kJ - 1, 24.0, 9.0);
    ExpectReadoutsOfTheScan("nodes moved");
    Mesh().SetNodeType(12 + kI * 7, 7);
    ExpectReadoutsOfTheScan("a patch node made active");
    Mesh().SetNodeXY(kI + 1, NAN, 3.0);
    ExpectReadoutsOfTheScan("a node at no point");
    Mesh().SetNodeXY(1, NAN, 0.0);
    ExpectReadoutsOfTheScan("the first active node at no point");
    for (int k = 0; k < kI * kJ; ++k)
        Mesh().SetNodeType(k, Mesh().GetInactiveCode());
    ExpectReadoutsOfTheScan("no active node");
    global->m_modelKind = 7;
    ExpectReadoutsOfTheScan("no active node, hybrid");
}

// The widest readout, kept between pointer moves, is the one the nodes and values give now:
// after a node moved, a node made inactive, values read into the same array and bound again,
// a value tool's edit, and the hybrid kind; as a plane measuring afresh gives it.
TEST_F(CursorSearchTest, TheKeptWidestReadoutFollowsTheNodesAndValues)
{
    CGLStructuredMeshPlane fresh;
    fresh.SetNodes(Mesh().GetNodes(), kI, kJ, 1);
    fresh.SetScalarValues(plane.m_values);
    const auto expectFresh = [&](const char* state) {
        EXPECT_EQ(plane.WidestCursorInfo(), fresh.WidestCursorInfo()) << state;
        return plane.WidestCursorInfo();
    };
    const std::wstring before = expectFresh("as bound");
    Mesh().SetNodeXY(31, -12345.5, 3);
    const std::wstring moved = expectFresh("a node moved far");
    EXPECT_NE(moved, before);
    Mesh().SetNodeType(31, Mesh().GetInactiveCode());
    EXPECT_EQ(expectFresh("that node made inactive"), before);
    data.GetFieldSet(kKey)->GetScalarField(L"Depth")->SetValue(77, -98765.125);
    BindPlane(plane, PlaneStore{&data, kKey});
    const std::wstring read = expectFresh("a value read into the array, bound again");
    EXPECT_NE(read.find(L"Var = -98765.125000"), std::wstring::npos) << orva::Narrow(read);
    plane.SetIJRange(2, 2, 3, 3);
    plane.ModifyValuesInRange(0, 1234567.5);
    EXPECT_NE(expectFresh("a value set by the range tool").find(L"Var = 1234567.500000"), std::wstring::npos);
    global->m_modelKind = 7;
    EXPECT_NE(expectFresh("hybrid").find(L"ID = "), std::wstring::npos);
}

}  // namespace
