#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "datastore/structured_mesh.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "render_fixture.h"

namespace {

// A mesh of nI x nJ nodes spaced `dx` apart, its elements built by the mesh class.
struct TestMesh {
    CWHStructuredMesh mesh;
    TestMesh(int nI, int nJ, double dx = 10.0)
    {
        mesh.Setup(L"test", 0, nI, nJ, 1);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        for (int j = 0; j < nJ; ++j)
            for (int i = 0; i < nI; ++i)
                nodes[i + j * nI].Set(i * dx, j * dx, 0.0, 0);
        mesh.BuildElements();
    }
    CWHMeshNode* Nodes() { return mesh.GetNodesForWrite(); }
};

class MeshPlaneTest : public RenderFixture {
protected:
    void Bind(CGLStructuredMeshPlane& plane, TestMesh& m, int nI, int nJ)
    {
        plane.Initialize(L"Plane_IJ", 0, 0);
        plane.SetNodes(m.mesh.GetNodes(), nI, nJ, 1);
        plane.SetElements(m.mesh.GetElements(), m.mesh.GetElementCount());
    }
};

TEST_F(MeshPlaneTest, InitializeMakesTextSetsHighlightSetsAndTheProbePoint)
{
    CGLStructuredMeshPlane plane;
    plane.Initialize(L"Plane_IJ", 1, 0);
    EXPECT_EQ(plane.GetName(), L"Plane_IJ");
    EXPECT_EQ(plane.m_noCursorInfo, 1);
    ASSERT_NE(plane.ContourLabels(), nullptr);
    EXPECT_EQ(plane.ContourLabels()->GetName(), L"Contour Labels");
    EXPECT_EQ(plane.IJKLabels()->GetName(), L"IJK");
    EXPECT_NE(plane.ContourLabels()->GlyphListBase(), plane.IJKLabels()->GlyphListBase());
    EXPECT_EQ(plane.HighlightSetCount(), 4);
    CGLHighPointSet* probe = plane.FindHighlightSet(L"Probe");
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->m_count, 1);
    EXPECT_EQ(probe->Head()->m_nodeId, 1);
    for (const wchar_t* name : {L"Monitor", L"ExtractData", L"BndStringTri"})
        EXPECT_EQ(plane.MoveHighlightSetToFront(name), 1) << name;
    EXPECT_EQ(plane.MoveHighlightSetToFront(L"monitor"), 0);
    plane.AddHighlightSet(L"BndStringTri");  // the head already has the name
    EXPECT_EQ(plane.HighlightSetCount(), 4);
    ASSERT_NE(plane.PointMarkers(), nullptr);
}

TEST_F(MeshPlaneTest, ValueAndZRangesOverNonInactiveNodes)
{
    TestMesh m(3, 2);
    m.Nodes()[0].m_type = -10000;
    CGLStructuredMeshPlane plane;
    Bind(plane, m, 3, 2);
    std::vector<double> values = {-50, 1, 2, 3, 4, 5};
    plane.SetScalarValues(values.data());
    EXPECT_EQ(plane.m_dataMin, 1);
    EXPECT_EQ(plane.m_dataMax, 5);
    values[3] = 99;  // rebinding the same array does not recompute
    plane.SetScalarValues(values.data());
    EXPECT_EQ(plane.m_dataMax, 5);
    EXPECT_EQ(plane.m_rangeMin, 0);
    EXPECT_EQ(plane.m_rangeMax, 0);

    std::vector<double> z = {-100, 3, 4, 5, 6, 7};
    plane.SetZValues(z.data());
    EXPECT_EQ(plane.m_zMin, 0);  // widened from the fresh 0, 0
    EXPECT_EQ(plane.m_zMax, 7);
    EXPECT_EQ(plane.m_zRangeCopyMax, 7);

    for (int n = 0; n < 6; ++n)
        m.Nodes()[n].m_type = -10000;
    CGLStructuredMeshPlane inactive;
    Bind(inactive, m, 3, 2);
    inactive.SetScalarValues(values.data());
    EXPECT_EQ(inactive.m_dataMin, 1e20);
    EXPECT_EQ(inactive.m_dataMax, -1e20);
}

TEST_F(MeshPlaneTest, ElementStatisticsAndDirections)
{
    TestMesh m(3, 3, 10.0);
    m.Nodes()[1].m_x = 12;  // stretch the first element along I
    CGLStructuredMeshPlane plane;
    Bind(plane, m, 3, 3);
    EXPECT_EQ(plane.m_elementCount, 4);
    EXPECT_NEAR(plane.m_iDirX, 1, 1e-12);
    EXPECT_NEAR(plane.m_jDirY, 1, 1e-12);
    EXPECT_NEAR(plane.m_minEdgeLength, 8, 1e-12);  // the second element's I edge
    EXPECT_NEAR(plane.m_meanCellSize, (11 + (8 + std::sqrt(104.0)) / 2 + 10 + 10) / 4, 1e-12);
    ASSERT_EQ(plane.ElementDiagonals().size(), 4u);

    // All nodes on one point: no directions to take, the drawing axes serve.
    TestMesh flat(2, 2, 0.0);
    CGLStructuredMeshPlane degenerate;
    Bind(degenerate, flat, 2, 2);
    EXPECT_EQ(degenerate.m_iDirX, 1);
    EXPECT_EQ(degenerate.m_jDirY, 1);
}

// A mesh large enough to be shaped and ranged in pieces and blocks: every cell's diagonal,
// the shortest edge, the mean cell size and the value range are those of the whole mesh,
// wherever a piece or block ends.
TEST_F(MeshPlaneTest, LargeMeshStatisticsCoverEveryCell)
{
    const int nI = 701, nJ = 601;  // 420,000 cells: more than one block of cells
    TestMesh m(nI, nJ, 10.0);
    CWHMeshNode* nodes = m.Nodes();
    // Rows spaced unevenly, and every third column shifted so that its cells lean one way or
    // the other and choose their diagonals differently.
    for (int j = 0; j < nJ; ++j)
        for (int i = 0; i < nI; ++i) {
            CWHMeshNode& n = nodes[i + j * nI];
            n.m_y = j * 10.0 + (j % 7) * 0.5;
            if (i % 3 == 0)
                n.m_x += (j % 2 == 0 ? 3.0 : -3.0);
        }
    // The shortest edge in the very last cell's A-B edge.
    nodes[(nI - 1) + (nJ - 2) * nI].m_x -= 9.0;
    CGLStructuredMeshPlane plane;
    Bind(plane, m, nI, nJ);
    const CWHMeshElement* elements = m.mesh.GetElements();
    const int cells = m.mesh.GetElementCount();
    ASSERT_EQ(cells, (nI - 1) * (nJ - 1));
    ASSERT_EQ(plane.ElementDiagonals().size(), static_cast<std::size_t>(cells));
    long double sum = 0;
    double shortest = 1e20;
    int wrongDiagonals = 0;
    for (int k = 0; k < cells; ++k) {
        const CWHMeshNode &a = nodes[elements[k].m_nodes[0]], &b = nodes[elements[k].m_nodes[1]],
                          &c = nodes[elements[k].m_nodes[2]], &d = nodes[elements[k].m_nodes[3]];
        const double ab = std::hypot(b.m_x - a.m_x, b.m_y - a.m_y), ad = std::hypot(d.m_x - a.m_x, d.m_y - a.m_y);
        sum += (ab + ad) / 2;
        shortest = std::min({shortest, ab, ad});
        const auto squared = [](const CWHMeshNode& p, const CWHMeshNode& q) {
            return (p.m_x - q.m_x) * (p.m_x - q.m_x) + (p.m_y - q.m_y) * (p.m_y - q.m_y);
        };
        wrongDiagonals += plane.ElementDiagonals()[static_cast<std::size_t>(k)] != (squared(a, c) <= squared(b, d) ? 1 : 0);
    }
    EXPECT_EQ(wrongDiagonals, 0);
    EXPECT_EQ(plane.m_minEdgeLength, shortest);
    EXPECT_NEAR(plane.m_meanCellSize, static_cast<double>(sum / cells), 1e-9);

    std::vector<double> values(static_cast<std::size_t>(nI) * nJ, 5.0);
    values.front() = -7;  // the first node holds the least
    values.back() = 40;   // the last node the most
    values[values.size() / 2] = std::nan("");  // no value at all: it enters no range
    nodes[values.size() / 3].m_type = -10000;   // inactive: its value counts for nothing
    values[values.size() / 3] = 1e6;
    plane.SetScalarValues(values.data());
    EXPECT_EQ(plane.m_dataMin, -7);
    EXPECT_EQ(plane.m_dataMax, 40);
}

TEST_F(MeshPlaneTest, RangeEditsStayInsideTheMesh)
{
    TestMesh m(4, 3);
    m.Nodes()[5].m_type = -10000;
    CGLStructuredMeshPlane plane;
    Bind(plane, m, 4, 3);
    std::vector<double> values(12, 5.0);
    plane.SetScalarValues(values.data());
    plane.m_rangeMin = 3;
    plane.m_rangeMax = 6;
    plane.SetIJRange(2, 3, 2, 2);
    plane.ModifyValuesInRange(2, 0);
    EXPECT_EQ(values[5], 0);  // inactive nodes too
    EXPECT_EQ(values[6], 0);
    EXPECT_EQ(values[4], 5);
    EXPECT_EQ(plane.m_rangeMin, 0);
    EXPECT_EQ(plane.m_dataMin, 5);
    plane.ModifyValuesInRange(1, 2);
    EXPECT_EQ(values[6], 2);
    plane.ModifyValuesInRange(7, 2);
    EXPECT_EQ(values[6], 2);

    // A range reaching past the mesh edits only the nodes that exist.
    plane.SetIJRange(0, 100, -5, 100);
    plane.ModifyValuesInRange(0, 1);
    for (double v : values)
        EXPECT_EQ(v, 1);
    plane.SetIJRange(10, 20, 10, 20);
    plane.ModifyValuesInRange(0, 9);
    for (double v : values)
        EXPECT_EQ(v, 1);
}

TEST_F(MeshPlaneTest, InterpolationAlongLinesByPathLength)
{
    TestMesh m(4, 3);
    m.Nodes()[1 + 4].m_x = 25;  // row 2: spacing 25, 5, 10 from x = 0
    m.Nodes()[2 + 4].m_x = 30;
    m.Nodes()[3 + 4].m_x = 40;
    CGLStructuredMeshPlane plane;
    Bind(plane, m, 4, 3);
    std::vector<double> values(12, 0.0);
    values[0 + 4] = 0;
    values[3 + 4] = 40;
    values[1 + 4] = values[2 + 4] = -7;
    plane.SetScalarValues(values.data());

    plane.SetIJRange(1, 4, 2, 2);
    plane.InterpolateInRange(0);
    EXPECT_NEAR(values[1 + 4], 25, 1e-12);
    EXPECT_NEAR(values[2 + 4], 30, 1e-12);
    EXPECT_NEAR(values[3 + 4], 40, 1e-12);

    std::vector<double> before = values;
    plane.SetIJRange(2, 2, 1, 3);
    plane.InterpolateInRange(0);  // one node long: nothing changes
    EXPECT_EQ(values, before);
    plane.SetIJRange(3, 1, 1, 3);
    plane.InterpolateInRange(0);  // i1 > i2: nothing visited
    EXPECT_EQ(values, before);
    plane.InterpolateInRange(2);
    EXPECT_EQ(values, before);

    // Along J, with the column range past the mesh clamped.
    values[0] = 0;
    values[8] = 10;
    plane.SetIJRange(1, 1, 1, 9);
    plane.InterpolateInRange(1);
    EXPECT_NEAR(values[4], 5, 1e-12);
}

TEST_F(MeshPlaneTest, TinyMeshDrawsNothing)
{
    TestMesh m(2, 2);
    CGLStructuredMeshPlane plane;
    Bind(plane, m, 2, 2);
    std::vector<double> values(4, 1.0);
    plane.SetScalarValues(values.data());
    plane.SetZValues(values.data());
    plane.SetNodes(m.mesh.GetNodes(), 1, 1, 1);
    SetPixelProjection();
    plane.Draw(1, 1, 1, 0, 0, 0, 1);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
}

TEST_F(MeshPlaneTest, PointMarkersCoverTheSelectedRange)
{
    // Nodes at pixel positions, so markers land where the mesh is.
    TestMesh m(4, 6, 25.0);
    CGLStructuredMeshPlane plane;
    Bind(plane, m, 4, 6);
    std::vector<double> values(24, 0.0);
    plane.SetScalarValues(values.data());
    plane.m_showPointMarkers = 1;
    plane.SetIJRange(2, 3, 5, 5);
    SetPixelProjection();
    glDisable(GL_POINT_SMOOTH);
    plane.DrawMarkers();
    // (1, 4) and (2, 4) 0-based: pixels (25, 100) and (50, 100).
    EXPECT_GT(Inked(20, 95, 30, 105), 0);
    EXPECT_GT(Inked(45, 95, 55, 105), 0);
    EXPECT_EQ(Inked(0, 0, 200, 150) - Inked(20, 95, 30, 105) - Inked(45, 95, 55, 105), 0);

    m_context.Clear();
    Global().m_modelKind = 7;
    plane.DrawMarkers();
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
    Global().m_modelKind = 0;

    // Node marks, and highlight sets without "Probe".
    m_context.Clear();
    plane.m_showPointMarkers = 0;
    plane.m_showNodeMarks = 1;
    plane.NodeMarks()[1 + 4 * 2] = 1;  // (1, 2): pixel (25, 50)
    plane.DrawMarkers();
    EXPECT_GT(Inked(20, 45, 30, 55), 0);
    EXPECT_EQ(Inked(0, 0, 200, 150), Inked(20, 45, 30, 55));
}

TEST_F(MeshPlaneTest, PlaneSetRefusesNameAndIndexBothTaken)
{
    CGLPlaneSet set;
    ASSERT_NE(set.AddPlane(L"", -1), nullptr);  // an empty set never refuses
    CGLPlaneSet two;
    ASSERT_NE(two.AddPlane(L"A", 2), nullptr);
    ASSERT_NE(two.AddPlane(L"B", 1), nullptr);
    EXPECT_EQ(two.AddPlane(L"A", 1), nullptr);
    EXPECT_EQ(two.PlaneCount(), 2);
    CGLStructuredMeshPlane* newer = two.AddPlane(L"A", 3);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(two.FindPlane(L"A"), newer);
    EXPECT_EQ(two.FindPlaneByIndex(2)->GetName(), L"A");
    EXPECT_NE(two.FindPlane(L"A"), newer);  // the older "A" is nearer the head now
    EXPECT_EQ(two.MovePlaneToFrontByIndex(1), 1);
    EXPECT_EQ(two.GetFirstPlane()->GetName(), L"B");

    // Initialize renames a listed plane; lookups follow the new name and index.
    two.GetFirstPlane()->Initialize(L"Plane_IJ", 0, 88888);
    ASSERT_NE(two.FindPlane(L"Plane_IJ"), nullptr);
    EXPECT_EQ(two.FindPlaneByIndex(88888)->GetName(), L"Plane_IJ");
    EXPECT_EQ(two.FindPlane(L"B"), nullptr);
    two.DeletePlane(L"Plane_IJ");
    EXPECT_EQ(two.PlaneCount(), 2);
    two.DeletePlane(L"missing");
    EXPECT_EQ(two.PlaneCount(), 2);
}

}
