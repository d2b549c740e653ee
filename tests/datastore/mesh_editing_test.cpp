#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "datastore/structured_mesh.h"
#include "mesh_fixtures.h"
#include "platform/scripted_seams.h"

using mesh_fixtures::MakeFourByFour;
using mesh_fixtures::MakeGrid;
using mesh_fixtures::MakeThreeByTwo;
using mesh_fixtures::SetAllTypes;
using mesh_fixtures::TypeAt;
using mesh_fixtures::kActive;
using mesh_fixtures::kBoundary;
using mesh_fixtures::kInactive;

namespace {



void PickElementI(CWHStructuredMesh& mesh, int e, double f)
{
    mesh.SetPickState(0, 0, 0, 0, e, 0, f, 0.0);
}

// Keeps what a progress bar showed after the bar is gone.
struct ProgressLog {
    std::vector<std::wstring> paneTexts;
    // Both stay -1 if no control was created, or if it is still alive.
    int maximum = -1, position = -1;
};

// The interpolation destroys its progress control before the test can look at it, so the final
// range and position are copied out in the destructor. The log is held by reference and must
// outlive the control.
class LoggingControl : public orva::RecordingProgressControl {
public:
    explicit LoggingControl(ProgressLog& log) : m_log(log) {}
    ~LoggingControl() override
    {
        m_log.maximum = m_max;
        m_log.position = m_pos;
    }

private:
    ProgressLog& m_log;
};

class LoggingStatusBar : public orva::RecordingStatusBar {
public:
    explicit LoggingStatusBar(ProgressLog& log) : m_log(log) {}
    void SetPaneText(int pane, const std::wstring& text) override
    {
        // Pane 0 alone is logged, in the order of the calls, so a test can ask for the first and
        // the last text. The base class still gets the text of whichever pane was set.
        if (pane == 0)
            m_log.paneTexts.push_back(text);
        RecordingStatusBar::SetPaneText(pane, text);
    }
    // The caller owns the returned control and decides when it ends, which is the moment the log
    // receives its numbers.
    std::unique_ptr<orva::IProgressControl> CreateProgressControl(bool, const orva::PixelRect&) override
    {
        return std::make_unique<LoggingControl>(m_log);
    }

private:
    ProgressLog& m_log;
};

std::vector<double> Xs(const CWHStructuredMesh& mesh, int j)
{
    std::vector<double> xs;
    for (int i = 0; i < mesh.GetI(); ++i)
        xs.push_back(mesh.GetNode(i, j)->m_x);
    return xs;
}

std::vector<double> Ys(const CWHStructuredMesh& mesh, int i)
{
    std::vector<double> ys;
    for (int j = 0; j < mesh.GetJ(); ++j)
        ys.push_back(mesh.GetNode(i, j)->m_y);
    return ys;
}

}

TEST(MeshEditing, InsertILineInterpolatesAndTypesTheNewNodes)
{
    CWHStructuredMesh mesh;
    MakeThreeByTwo(mesh);  // node (2, 0) inactive
    mesh.SetNodeType(5, kInactive);
    mesh.SetNodeType(1, kInactive);
    PickElementI(mesh, 1, 0.5);
    mesh.InsertILine();
    ASSERT_EQ(mesh.GetI(), 4);
    ASSERT_EQ(mesh.GetNodeCount(), 8);
    EXPECT_EQ(Xs(mesh, 0), (std::vector<double>{0, 1, 1.5, 2}));
    // Halfway between z = 11 at (1, 1) and z = 12 at (2, 1).
    EXPECT_DOUBLE_EQ(mesh.GetNode(2, 1)->m_z, 11.5);
    EXPECT_EQ(TypeAt(mesh, 2, 0), kInactive);  // between two inactive nodes
    EXPECT_EQ(TypeAt(mesh, 2, 1), kActive);    // between an active and an inactive node
    EXPECT_EQ(TypeAt(mesh, 3, 0), kInactive);  // the old node moved on
    // The working copy holds the nodes as they were before the insert: 3 x 2 = 6, still in the old
    // numbering, where index 2 is the node at x = 2.
    ASSERT_EQ(mesh.GetWorkingCopy().size(), 6u);
    EXPECT_EQ(mesh.GetWorkingCopy()[2].m_x, 2);
    EXPECT_EQ(mesh.GetElementCount(), 0);  // every cell has an inactive corner on J line 0
}

TEST(MeshEditing, InsertILineBetweenBoundaryNodesLooksAcrossTheLine)
{
    struct Case {
        int activeNeighbour;  // node index made active, or -1
        int expected;
    };
    // 4 x 3 mesh, L = (1, 1), R = (2, 1); (1, 0) lies below L, (2, 2) above R, (0, 1)
    // beside L along the line and so not looked at.
    const Case cases[] = {{-1, kInactive}, {1, kBoundary}, {10, kBoundary}, {4, kInactive}};
    // All other nodes are inactive, so the one activated here decides the result. Between two
    // boundary nodes the new node becomes boundary if an active node lies across the line from
    // either of them, and inactive otherwise.
    for (const Case& c : cases) {
        CWHStructuredMesh mesh;
        MakeGrid(mesh, 4, 3);
        SetAllTypes(mesh, kInactive);
        mesh.SetNodeType(5, kBoundary);
        mesh.SetNodeType(6, kBoundary);
        if (c.activeNeighbour >= 0)
            mesh.SetNodeType(c.activeNeighbour, kActive);
        PickElementI(mesh, 1, 0.25);
        mesh.InsertILine();
        EXPECT_EQ(TypeAt(mesh, 2, 1), c.expected) << c.activeNeighbour;
        EXPECT_DOUBLE_EQ(mesh.GetNode(2, 1)->m_x, 1.25);
    }
}

TEST(MeshEditing, InsertedTypeOfUnknownCodes)
{
    struct Case {
        int left, right, expected;
    };
    // Equal codes are passed on even when unknown, so 5 and 5 give 5. Two different codes with no
    // active one among them give inactive, also when one of them is boundary.
    const Case cases[] = {{5, 5, 5}, {5, 7, kInactive}, {5, kBoundary, kInactive}};
    for (const Case& c : cases) {
        CWHStructuredMesh mesh;
        MakeGrid(mesh, 2, 2);
        SetAllTypes(mesh, kBoundary);
        mesh.SetNodeType(0, c.left);
        mesh.SetNodeType(1, c.right);
        PickElementI(mesh, 0, 0.5);
        mesh.InsertILine();
        EXPECT_EQ(TypeAt(mesh, 1, 0), c.expected);
    }
}

TEST(MeshEditing, InsertJLineAtTheLocatedFraction)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    // The point lies in cell (0, 1), a quarter of the way from y = 1 to y = 2. The return value 1
    // means that it was found, and the insert then uses the stored cell and fraction.
    ASSERT_EQ(mesh.LocatePoint(0.5, 1.25), 1);
    mesh.InsertJLine();
    ASSERT_EQ(mesh.GetJ(), 5);
    EXPECT_EQ(Ys(mesh, 3), (std::vector<double>{0, 1, 1.25, 2, 3}));
    // z is i + 10 j on this mesh, so a quarter of the way from 13 to 23 gives 15.5.
    EXPECT_DOUBLE_EQ(mesh.GetNode(3, 2)->m_z, 3 + 12.5);
    EXPECT_EQ(TypeAt(mesh, 1, 2), kActive);
    EXPECT_EQ(mesh.GetElementCount(), 12);
}

TEST(MeshEditing, InsertJLineNeighboursStopAtTheMeshRim)
{
    // Boundary pair (0, 1)-(0, 2); index 2 = (2, 0) is active and lies just before (0, 1)
    // in the node array, but it is not beside it.
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 3, 3);
    SetAllTypes(mesh, kInactive);
    mesh.SetNodeType(3, kBoundary);
    mesh.SetNodeType(6, kBoundary);
    mesh.SetNodeType(2, kActive);
    mesh.SetPickState(0, 0, 0, 0, 0, 1, 0, 0.5);
    mesh.InsertJLine();
    EXPECT_EQ(TypeAt(mesh, 0, 2), kInactive);


    // A node beside the upper one, (1, 2), is looked at (two columns: nothing is interior,
    // so no boundary marking afterwards hides the result).
    CWHStructuredMesh beside;
    MakeGrid(beside, 2, 3);
    SetAllTypes(beside, kInactive);
    beside.SetNodeType(2, kBoundary);
    beside.SetNodeType(4, kBoundary);
    beside.SetNodeType(5, kActive);
    beside.SetPickState(0, 0, 0, 0, 0, 1, 0, 0.5);
    beside.InsertJLine();
    EXPECT_EQ(TypeAt(beside, 0, 2), kBoundary);
    EXPECT_DOUBLE_EQ(beside.GetNode(0, 2)->m_y, 1.5);
}

TEST(MeshEditing, DeleteLinesOfTheNearestNode)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    // The line to delete comes from the nearest node, here (2, 1), and not from the cell the point
    // lies in.
    ASSERT_EQ(mesh.LocatePoint(2.1, 0.9), 1);
    mesh.DeleteILine();
    EXPECT_EQ(mesh.GetElementI(), 2);
    ASSERT_EQ(mesh.GetI(), 3);
    EXPECT_EQ(Xs(mesh, 1), (std::vector<double>{0, 1, 3}));
    EXPECT_EQ(mesh.GetElementCount(), 6);
    // Size before the delete, 4 x 4.
    EXPECT_EQ(mesh.GetWorkingCopy().size(), 16u);

    ASSERT_EQ(mesh.LocatePoint(0.5, 0.1), 1);
    mesh.DeleteJLine();
    EXPECT_EQ(mesh.GetElementJ(), 0);
    ASSERT_EQ(mesh.GetJ(), 3);
    EXPECT_EQ(Ys(mesh, 2), (std::vector<double>{1, 2, 3}));
    // After both deletes, node (2, 0) is the one that began as (3, 1), so its z is 13.
    EXPECT_DOUBLE_EQ(mesh.GetNode(2, 0)->m_z, 3 + 10);
    EXPECT_EQ(mesh.GetElementCount(), 4);
}

TEST(MeshEditing, PicksOutsideTheMeshChangeNothing)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    const std::vector<CWHMeshNode> before(mesh.GetNodes(), mesh.GetNodes() + 16);
    // Compares the dimensions, one inner node and the number of elements. The number of elements
    // would also give away a refused edit that had changed the types and rebuilt.
    auto unchanged = [&] {
        return mesh.GetI() == 4 && mesh.GetJ() == 4 && mesh.GetNodeCount() == 16 &&
               mesh.GetNode(5)->m_x == before[5].m_x && mesh.GetElementCount() == 9;
    };
    PickElementI(mesh, 3, 0.5);  // no I line after the last
    mesh.InsertILine();
    EXPECT_TRUE(unchanged());
    PickElementI(mesh, -1, 0.5);
    mesh.InsertILine();
    EXPECT_TRUE(unchanged());
    mesh.SetPickState(0, 4, 0, 0, 0, 3, 0, 0.5);
    mesh.InsertJLine();
    mesh.DeleteJLine();
    EXPECT_TRUE(unchanged());
    mesh.SetPickState(-1, 0, 0, 0, 0, 0, 0, 0);
    mesh.DeleteILine();
    EXPECT_TRUE(unchanged());
    // A count of zero or less adds no lines.
    mesh.ExtendUpstream(0, 0.1);
    mesh.ExtendDownstream(-3, 0.1);
    EXPECT_TRUE(unchanged());

    // A node array shorter than I x J is left alone as well.
    mesh.SetDimensions(5, 5);
    PickElementI(mesh, 1, 0.5);
    mesh.InsertILine();
    mesh.ExtendUpstream(1, 0.0);
    EXPECT_EQ(mesh.GetNodeCount(), 16);
}

TEST(MeshEditing, MoveILineToAPoint)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    ASSERT_EQ(mesh.LocatePoint(1.1, 0.5), 1);
    mesh.MoveILineTo(2.5, 0.5);
    ASSERT_EQ(mesh.GetI(), 4);
    EXPECT_EQ(Xs(mesh, 3), (std::vector<double>{0, 2, 2.5, 3}));
    EXPECT_EQ(mesh.GetElementCount(), 9);

    ASSERT_EQ(mesh.LocatePoint(0.5, 2.9), 1);
    // The last J line moves to the front part of the mesh, so the mesh now ends at y = 2 instead
    // of 3.
    mesh.MoveJLineTo(0.5, 0.25);
    EXPECT_EQ(Ys(mesh, 0), (std::vector<double>{0, 0.25, 1, 2}));
}

TEST(MeshEditing, MoveLineWithoutAValidPickChangesNothing)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    // The line to remove does not exist, yet (1.5, 1.5) is a good place to insert. The move must
    // be refused as a whole, since an insert without its delete would leave 5 lines.
    mesh.SetPickState(7, 0, 0, 0, 0, 0, 0.5, 0.5);  // no I line 7
    mesh.MoveILineTo(1.5, 1.5);
    EXPECT_EQ(mesh.GetI(), 4);
    EXPECT_EQ(Xs(mesh, 0), (std::vector<double>{0, 1, 2, 3}));
    mesh.SetPickState(0, -1, 0, 0, 0, 0, 0.5, 0.5);
    mesh.MoveJLineTo(1.5, 1.5);
    EXPECT_EQ(mesh.GetJ(), 4);
}

TEST(MeshEditing, MoveNodeKeepsZTypeAndElements)
{
    CWHStructuredMesh mesh;
    MakeFourByFour(mesh);
    mesh.SetNodeType(0, kInactive);  // not yet rebuilt into the elements
    // The first point selects the nearest node, (1, 1) with index 5, and the second is its new
    // position.
    mesh.MoveNode(1.1, 1.1, 1.3, 1.2);
    const CWHMeshNode* node = mesh.GetNode(5);
    EXPECT_EQ(node->m_x, 1.3);
    EXPECT_EQ(node->m_y, 1.2);
    EXPECT_EQ(node->m_z, 11);
    EXPECT_EQ(node->m_type, kActive);
    // Node 0 became inactive above, so a rebuild would give 8 elements. The 9 shows that MoveNode
    // leaves the elements as they are.
    EXPECT_EQ(mesh.GetElementCount(), 9);
    // Searches see the moved node.
    mesh.FindNearestNode(1.31, 1.21);
    EXPECT_EQ(mesh.GetNearestNode(), 5);

    CWHStructuredMesh empty;
    empty.MoveNode(0, 0, 1, 1);
    EXPECT_EQ(empty.GetNodeCount(), 0);
}

TEST(MeshEditing, ExtendUpstreamAlongTheMeanSpacing)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 3, 3, 1.0, 10.0);
    mesh.SetNodeType(0, kBoundary);  // rim node: stays boundary on every new line
    mesh.SetNodeType(1, kBoundary);  // interior node of the first line
    mesh.ExtendUpstream(2, 0.001);
    ASSERT_EQ(mesh.GetJ(), 5);
    ASSERT_EQ(mesh.GetNodeCount(), 15);
    EXPECT_EQ(Ys(mesh, 1), (std::vector<double>{-20, -10, 0, 10, 20}));
    EXPECT_NEAR(mesh.GetNode(2, 0)->m_z, 2.02, 1e-12);
    EXPECT_NEAR(mesh.GetNode(2, 1)->m_z, 2.01, 1e-12);
    EXPECT_EQ(TypeAt(mesh, 1, 0), kBoundary);
    EXPECT_EQ(TypeAt(mesh, 1, 1), kActive);
    EXPECT_EQ(TypeAt(mesh, 1, 2), kActive);
    EXPECT_EQ(TypeAt(mesh, 0, 0), kBoundary);
    EXPECT_EQ(TypeAt(mesh, 0, 1), kBoundary);
    EXPECT_EQ(TypeAt(mesh, 0, 2), kBoundary);
    EXPECT_EQ(mesh.GetElementCount(), 8);
    EXPECT_EQ(mesh.GetWorkingCopy().size(), 9u);
}

TEST(MeshEditing, ExtendUpstreamSpacingOverTheActiveRangeOnly)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 3, 2, 1.0, 10.0);
    mesh.SetNodeType(2, kInactive);
    // The spacing is averaged over nodes 0 and 1, which gives 10. Counting node 2 as well would
    // give (10 + 10 + 110) / 3, about 43. Node 2 is still extended, by that same 10.
    mesh.SetNodeXY(5, 2, 110);  // beyond the active range of line 0
    mesh.ExtendUpstream(1, 0.0);
    EXPECT_EQ(Ys(mesh, 2), (std::vector<double>{-10, 0, 110}));
    EXPECT_EQ(mesh.GetNode(0, 0)->m_z, 0.0);

    // Every node of line 0 inactive: the range is node 0 alone.
    CWHStructuredMesh dead;
    MakeGrid(dead, 2, 2, 1.0, 5.0);
    dead.SetNodeType(0, kInactive);
    dead.SetNodeType(1, kInactive);
    // Node 0 alone gives 5; averaging both columns would give (5 + 50) / 2 = 27.5.
    dead.SetNodeXY(3, 1, 50);
    dead.ExtendUpstream(1, 0.0);
    EXPECT_EQ(Ys(dead, 1), (std::vector<double>{-5, 0, 50}));
}

TEST(MeshEditing, ExtendDownstreamMirrorsUpstream)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 3, 3, 1.0, 10.0);
    mesh.SetNodeType(7, kBoundary);  // interior node of the last line
    mesh.ExtendDownstream(2, 0.01);
    ASSERT_EQ(mesh.GetJ(), 5);
    EXPECT_EQ(Ys(mesh, 1), (std::vector<double>{0, 10, 20, 30, 40}));
    // z is 1 + 20 = 21 on the old last line and falls downstream by 0.01 * 10 for each added line.
    EXPECT_NEAR(mesh.GetNode(1, 3)->m_z, 21 - 0.1, 1e-12);
    EXPECT_NEAR(mesh.GetNode(1, 4)->m_z, 21 - 0.2, 1e-12);
    EXPECT_EQ(TypeAt(mesh, 1, 2), kActive);
    EXPECT_EQ(TypeAt(mesh, 1, 3), kActive);
    EXPECT_EQ(TypeAt(mesh, 1, 4), kBoundary);
    EXPECT_EQ(mesh.GetNode(0, 0)->m_y, 0);  // old nodes keep their indices

    // With a single added line, that line is the outermost one and takes the boundary at once.
    CWHStructuredMesh one;
    MakeGrid(one, 3, 3, 1.0, 10.0);
    one.SetNodeType(7, kBoundary);
    one.ExtendDownstream(1, 0.5);
    EXPECT_EQ(TypeAt(one, 1, 3), kBoundary);
    EXPECT_EQ(TypeAt(one, 1, 2), kActive);
}

TEST(MeshEditing, SetNodeTypeInRange)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 7, 7);
    // Boundary is drawn along the rim of the rectangle and its inside becomes inactive. Of the 5 x
    // 5 nodes, 3 x 3 = 9 are inside and 25 - 9 = 16 on the rim.
    mesh.SetNodeTypeInRange(1, 1, 5, 5, kBoundary);
    int boundary = 0, inactive = 0;
    for (int j = 1; j <= 5; ++j)
        for (int i = 1; i <= 5; ++i) {
            boundary += TypeAt(mesh, i, j) == kBoundary;
            inactive += TypeAt(mesh, i, j) == kInactive;
        }
    EXPECT_EQ(boundary, 16);
    EXPECT_EQ(inactive, 9);
    EXPECT_EQ(TypeAt(mesh, 3, 3), kInactive);
    EXPECT_EQ(TypeAt(mesh, 0, 0), kActive);

    // Active over part of it; BuildElements then marks the inactive neighbours.
    mesh.SetNodeTypeInRange(3, 3, 3, 3, kActive);
    EXPECT_EQ(TypeAt(mesh, 3, 3), kActive);
    EXPECT_EQ(TypeAt(mesh, 2, 2), kBoundary);
    EXPECT_EQ(TypeAt(mesh, 4, 3), kBoundary);

    // Another code changes nothing but the elements are still rebuilt.
    mesh.SetNodeType(0, kInactive);
    const int before = mesh.GetElementCount();
    mesh.SetNodeTypeInRange(0, 0, 6, 6, 5);
    EXPECT_EQ(TypeAt(mesh, 1, 1), kBoundary);
    EXPECT_EQ(mesh.GetElementCount(), before - 1);

    // A rectangle reaching beyond the mesh: only its part inside is set, its rim stays
    // where it was given.
    CWHStructuredMesh small;
    MakeFourByFour(small);
    // The rectangle is clipped for writing, but its rim is not pulled in to the mesh edge. The
    // sides at -2 lie outside, so (0, 0) counts as inside and becomes inactive, while the sides at
    // 1 become boundary.
    small.SetNodeTypeInRange(-2, -2, 1, 1, kBoundary);
    EXPECT_EQ(TypeAt(small, 0, 0), kInactive);
    EXPECT_EQ(TypeAt(small, 1, 0), kBoundary);
    EXPECT_EQ(TypeAt(small, 0, 1), kBoundary);
    EXPECT_EQ(TypeAt(small, 1, 1), kBoundary);
    small.SetNodeTypeInRange(2, 2, 100, 100, kInactive);
    EXPECT_EQ(TypeAt(small, 3, 3), kInactive);
}

TEST(MeshEditing, GenerateBetweenLinesOrientations)
{
    struct Case {
        double xs[4], ys[4];
        int origin, endI, endJ;  // corner indices of nodes (0, 0), (I - 1, 0), (0, J - 1)
    };
    const Case cases[] = {
        {{0, 2, 2, 0}, {0, 0, 4, 4}, 0, 1, 3},  // counter-clockwise, P0P3 the longer side
        {{0, 4, 4, 0}, {0, 0, 2, 2}, 1, 2, 0},  // counter-clockwise, P0P1 the longer side
        {{0, 0, 4, 4}, {0, 2, 2, 0}, 1, 0, 2},  // clockwise, P0P3 the longer side
        {{0, 0, 2, 2}, {0, 4, 4, 0}, 0, 3, 1},  // clockwise, P0P1 the longer side
    };
    for (const Case& c : cases) {
        CWHStructuredMesh mesh;
        MakeGrid(mesh, 2, 2);
        mesh.GenerateBetweenLines(c.xs, c.ys, 3, 5);
        ASSERT_EQ(mesh.GetI(), 3);
        ASSERT_EQ(mesh.GetJ(), 5);
        ASSERT_EQ(mesh.GetNodeCount(), 15);
        // Exact comparison: the corner nodes must carry the given coordinates without rounding
        // error.
        auto at = [&](int i, int j, int corner) {
            const CWHMeshNode* n = mesh.GetNode(i, j);
            return n->m_x == c.xs[corner] && n->m_y == c.ys[corner];
        };
        EXPECT_TRUE(at(0, 0, c.origin)) << c.origin;
        EXPECT_TRUE(at(2, 0, c.endI)) << c.origin;
        EXPECT_TRUE(at(0, 4, c.endJ)) << c.origin;
        // Nodes on the rim of the generated mesh are boundary, those inside are active, and z
        // starts at 0.
        EXPECT_EQ(TypeAt(mesh, 0, 2), kBoundary);
        EXPECT_EQ(TypeAt(mesh, 1, 4), kBoundary);
        EXPECT_EQ(TypeAt(mesh, 1, 2), kActive);
        EXPECT_EQ(mesh.GetNode(1, 2)->m_z, 0.0);
        EXPECT_EQ(mesh.GetElementCount(), 8);
    }
}

TEST(MeshEditing, GenerateBetweenLinesNeedsInput)
{
    CWHStructuredMesh mesh;
    MakeGrid(mesh, 2, 2);
    const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
    mesh.GenerateBetweenLines(xs, ys, 2, 5);
    mesh.GenerateBetweenLines(xs, ys, 5, 2);
    mesh.GenerateBetweenLines(nullptr, ys, 5, 5);
    mesh.GenerateBetweenLines(xs, nullptr, 5, 5);
    // 100000 * 100000 is 10^10, more than a 32-bit int can hold, so the size must be refused
    // before anything is allocated from the product.
    mesh.GenerateBetweenLines(xs, ys, 100000, 100000);
    EXPECT_EQ(mesh.GetI(), 2);
    EXPECT_EQ(mesh.GetNodeCount(), 4);
}

TEST(MeshEditing, InterpolateElevationsFromARaster)
{
    // Source: x 0, 10, 20 along I; y 20, 10, 0 along J (falling); z = i + 10 j.
    CWHStructuredMesh raster;
    raster.Setup(L"Grid", 1000, 3, 3, 1);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            raster.SetNode(i + 3 * j, 10.0 * i, 20.0 - 10.0 * j, i + 10.0 * j, 0);

    CWHStructuredMesh target;
    target.Setup(L"Case", 0, 2, 3, 1);
    target.SetNode(0, 10, 10, 0, 0);           // on a raster node
    target.SetNode(1, 5, 15, 0, 0);            // cell centre: mean of the four corners
    target.SetNode(2, 10 + 1e-9, 10, 0, 0);    // within 1e-8 of a corner
    target.SetNode(3, -5, 25, 0, 0);           // above and left of the raster: cell (0, 0)
    target.SetNode(4, 30, -10, 0, 0);          // beyond the last column and row: cell (1, 1)
    target.SetNode(5, 20, 0, 0, 0);            // on the last node

    orva::ScopedScriptedSeams seams;
    // The status bar and its controls write into the log by reference, so the log is declared
    // first and destroyed after them.
    ProgressLog log;
    LoggingStatusBar statusBar(log);
    orva::Seams().statusBar = &statusBar;
    // Reads z from raster and writes it into target.
    raster.InterpolateElevationsOnto(&target);
    EXPECT_EQ(target.GetNode(0)->m_z, 11);
    EXPECT_DOUBLE_EQ(target.GetNode(1)->m_z, (0 + 1 + 11 + 10) / 4.0);
    // A node this close to a corner takes that corner's z exactly, which keeps a distance near
    // zero out of the division.
    EXPECT_EQ(target.GetNode(2)->m_z, 11);
    EXPECT_EQ(target.GetNode(5)->m_z, 22);
    // Inverse-distance weights of the corners (0, 20), (10, 20), (10, 10), (0, 10).
    const double d[4] = {std::hypot(5, 5), std::hypot(15, 5), std::hypot(15, 15), std::hypot(5, 15)};
    // The corner values go around cell (0, 0) in the same order as the distances. The nearest
    // corner, with z = 0, weighs most.
    const double z[4] = {0, 1, 11, 10};
    double num = 0, den = 0;
    for (int m = 0; m < 4; ++m) {
        num += z[m] / d[m];
        den += 1 / d[m];
    }
    EXPECT_DOUBLE_EQ(target.GetNode(3)->m_z, num / den);
    const double z4 = target.GetNode(4)->m_z;
    // Cell (1, 1) has the corner values 11, 12, 21 and 22. The weights are positive, so the mean
    // must lie strictly between the smallest and the largest.
    EXPECT_GT(z4, 11);
    EXPECT_LT(z4, 22);

    EXPECT_EQ(log.maximum, 3);  // the target's J
    EXPECT_EQ(log.position, 3);  // one step per I nodes
    ASSERT_FALSE(log.paneTexts.empty());
    EXPECT_EQ(log.paneTexts.front(), L"Interpolating...");
    EXPECT_EQ(log.paneTexts.back(), L"Ready");

    raster.InterpolateElevationsOnto(nullptr);
    // With no target, or with itself as target, the call leaves the elevations alone.
    raster.InterpolateElevationsOnto(&raster);
    EXPECT_EQ(raster.GetNode(4)->m_z, 11);
}

// Random picks, counts and ranges on small meshes of every shape, including a node array
// shorter than I x J: every operation stays inside its arrays.
TEST(MeshEditing, RandomOperationsStayInsideTheArrays)
{
    orva::ScopedScriptedSeams seams;
    // The fixed seed makes a failure repeat on the same build. Another standard library may draw
    // different numbers, as the distributions are not specified bit for bit.
    std::mt19937 r(99);
    auto ri = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(r); };
    auto rd = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); };
    const int codes[4] = {0, -10000, -20000, 3};
    for (int round = 0; round < 1500; ++round) {
        CWHStructuredMesh mesh;
        // Sizes start at 0, so empty meshes and meshes of a single line are drawn too.
        const int I = ri(0, 6), J = ri(0, 6), K = ri(0, 2);
        mesh.Setup(L"m", 0, I, J, K);
        for (int k = 0; k < mesh.GetNodeCount(); ++k)
            mesh.SetNode(k, rd(-1, 8), rd(-1, 8), rd(0, 1), codes[ri(0, 3)]);
        if (ri(0, 3) == 0) mesh.BuildElements();
        // About one mesh in six gets dimensions that need not match its array and may be negative.
        // Three in four have had no BuildElements call, so the operations also meet meshes without
        // built elements.
        if (ri(0, 5) == 0) mesh.SetDimensions(ri(-1, 8), ri(-1, 8));
        for (int step = 0; step < 12; ++step) {
            // The range is inclusive and matches cases 0 to 16; a new case needs a higher upper
            // bound, or it will never be drawn.
            switch (ri(0, 16)) {
            case 0: mesh.LocatePoint(rd(-2, 9), rd(-2, 9)); break;
            case 1: mesh.FindNearestNode(rd(-2, 9), rd(-2, 9)); break;
            case 2: mesh.InsertILine(); break;
            case 3: mesh.InsertJLine(); break;
            case 4: mesh.DeleteILine(); break;
            case 5: mesh.DeleteJLine(); break;
            case 6: mesh.MoveILineTo(rd(-2, 9), rd(-2, 9)); break;
            case 7: mesh.MoveJLineTo(rd(-2, 9), rd(-2, 9)); break;
            case 8: mesh.MoveNode(rd(-2, 9), rd(-2, 9), rd(-2, 9), rd(-2, 9)); break;
            case 9: mesh.ExtendUpstream(ri(-1, 3), 0.01); break;
            case 10: mesh.ExtendDownstream(ri(-1, 3), 0.01); break;
            case 11: mesh.SetNodeTypeInRange(ri(-3, 8), ri(-3, 8), ri(-3, 8), ri(-3, 8), codes[ri(0, 3)]); break;
            case 12: { double xs[4], ys[4]; for (int m = 0; m < 4; ++m) { xs[m] = rd(0, 5); ys[m] = rd(0, 5); }
                       mesh.GenerateBetweenLines(xs, ys, ri(0, 6), ri(0, 6)); break; }
            // Picks may point before or past the mesh, with fractions outside 0 to 1, and stay in
            // force for the operations that follow.
            case 13: mesh.SetPickState(ri(-2, 8), ri(-2, 8), ri(-2, 60), ri(-2, 60), ri(-2, 8), ri(-2, 8), rd(-1, 2), rd(-1, 2)); break;
            // Interpolates both ways, so the possibly inconsistent mesh is used once as target and
            // once as source.
            case 14: { CWHStructuredMesh other; other.Setup(L"o", 0, ri(0, 5), ri(0, 5), 1);
                       for (int k = 0; k < other.GetNodeCount(); ++k) other.SetNode(k, rd(0, 5), rd(0, 5), 0, 0);
                       other.InterpolateElevationsOnto(&mesh); mesh.InterpolateElevationsOnto(&other); break; }
            // Fills the elements with node counts from 0 to 5 and node indices from -5 to 60, so
            // later searches meet elements that refer to nodes that do not exist.
            case 15: mesh.AllocateElements(ri(-1, 4));
                     for (int e = 0; e < mesh.GetElementCount(); ++e) { auto* el = mesh.GetElementForWrite(e); el->SetNodeCount(ri(0, 5));
                         for (int m = 0; m < 4; ++m) el->SetNode(m, ri(-5, 60)); }
                     break;
            case 16: mesh.SetNodeTypeInRange(0, 0, 100, 100, -10000); break;
            }
            // Widened before multiplying, so the check itself cannot overflow; it stops the run if
            // the dimensions grow out of hand.
            ASSERT_LE(static_cast<long long>(mesh.GetI()) * mesh.GetJ(), 1000000);
            // LocatePoint runs here just on even steps with a pick in place, and replaces that
            // pick for the next steps. When it reports a hit, the element number must be valid and
            // the checked fraction bounds must hold, whatever random pick was set before.
            if (mesh.GetPickedElement() >= 0 && step % 2 == 0 && mesh.LocatePoint(rd(-2, 9), rd(-2, 9)) == 1) {
                ASSERT_LT(mesh.GetPickedElement(), mesh.GetElementCount());
                ASSERT_GE(mesh.GetFractionI(), 0.0);
                ASSERT_LE(mesh.GetFractionJ(), 1.0);
            }
        }
    }
}
