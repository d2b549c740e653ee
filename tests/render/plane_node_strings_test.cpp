#include <GL/gl.h>

#include <vector>

#include "plane_test_mesh.h"
#include "render_fixture.h"

namespace {

class PlaneNodeStringTest : public RenderFixture {
protected:
    // 10 x 10 nodes 10 pixels apart from (50, 20); column 0 outside the domain.
    void SetUp() override
    {
        RenderFixture::SetUp();
        CWHMeshNode* n = m_mesh.Nodes();
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i)
                n[i + j * 10].m_type = i == 0 ? -10000 : 0;
        m_mesh.Bind(m_plane, Global());
        m_plane.m_vectorReference = 20;
        SetPixelProjection();
    }
    bool Pinkish(int x, int y)
    {
        const orva::test::Rgba p = m_context.Pixel(x, y);
        return p.r > 200 && p.g < 200 && p.g > 60 && p.b < 200 && p.b > 60;
    }
    PlaneTestMesh m_mesh{10, 10, 10.0, 50, 20};
    CGLStructuredMeshPlane m_plane;
};

TEST_F(PlaneNodeStringTest, RecordsAreAllocatedAndFilled)
{
    m_plane.AllocateNodeStrings(3);
    EXPECT_EQ(m_plane.m_nodeStringCount, 3);
    m_plane.SetNodeStringEx(1, -4, 1, 2, 3, 4, -2);
    m_plane.SetNodeString(5, 1, 0, 0, 0, 0);  // beyond the count: ignored
    const CGLNodeString* s = m_plane.NodeString(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_kind, -4);
    EXPECT_EQ(s->m_j2, 4);
    EXPECT_EQ(s->m_flowType, -2);
    EXPECT_EQ(m_plane.NodeString(3), nullptr);
    CGLNodeString* list = m_plane.NodeString(0);
    list->AllocateNodeIds(0);
    EXPECT_EQ(list->m_nodeIdCount, 0);
    list->AllocateNodeIds(4);
    EXPECT_EQ(list->m_nodeIds, (std::vector<int>{-1, -1, -1, -1}));
    m_plane.AllocateNodeStrings(0);
    EXPECT_EQ(m_plane.m_nodeStringCount, 0);
    EXPECT_EQ(m_plane.NodeString(0), nullptr);
}

TEST_F(PlaneNodeStringTest, InletStringWithItsArrowFromOutside)
{
    m_plane.AllocateNodeStrings(3);
    m_plane.SetNodeString(0, 1, 1, 99, 1, 2);    // J beyond the mesh: skipped
    m_plane.SetNodeString(1, 1, -3, 2, 1, 6);    // a negative index: skipped, the rest still drawn
    m_plane.SetNodeString(2, 1, 1, 6, 1, 2);     // given out of order
    glDisable(GL_LINE_SMOOTH);
    m_plane.DrawMarkers();
    // The string along x = 60 from y = 40 to 80.
    EXPECT_TRUE(Pinkish(60, 50));
    EXPECT_TRUE(Pinkish(60, 75));
    EXPECT_EQ(Inked(58, 85, 63, 115), 0);
    // Middle node (1, 4) at y = 60; the arrow starts 20 (1 x reference, nJ = 10) west of it.
    EXPECT_GT(Inked(40, 57, 56, 63), 8);
    EXPECT_EQ(Inked(20, 50, 36, 70), 0);
    EXPECT_EQ(Inked(64, 30, 200, 150), 0);

    // Cleared flag: nothing, and no storm track either.
    const double x[2] = {150, 170}, y[2] = {100, 100}, r[2] = {5, 5};
    m_plane.SetStormTrack(2, x, x, y, r);
    m_plane.m_showNodeStrings = 0;
    m_context.Clear();
    m_plane.DrawMarkers();
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
    m_plane.m_showNodeStrings = 1;
    m_context.Clear();
    m_plane.DrawMarkers();
    EXPECT_GT(Inked(140, 90, 180, 110), 0);
    EXPECT_GT(Inked(58, 40, 63, 80), 0);
    // The full drawing shows node strings in the 2D view only.
    m_plane.m_showMesh = m_plane.m_showBoundary = m_plane.m_showShading = 0;
    m_context.Clear();
    m_plane.Draw(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
}

TEST_F(PlaneNodeStringTest, NodeListWithAnOutOfMeshEntryIsSkipped)
{
    m_plane.AllocateNodeStrings(2);
    m_plane.SetNodeString(0, 1, -1, -1, -1, -1);
    CGLNodeString* bad = m_plane.NodeString(0);
    bad->AllocateNodeIds(4);
    bad->m_nodeIds = {12, 500, 14, 15};
    m_plane.SetNodeString(1, 2, -1, -1, -1, -1);
    CGLNodeString* good = m_plane.NodeString(1);
    good->AllocateNodeIds(5);
    good->m_nodeIds = {32, 42, 52, 55, 56};  // line x = 70 from y = 50 to 70; arrow nodes 55, 56
    glDisable(GL_LINE_SMOOTH);
    m_plane.DrawMarkers();
    EXPECT_GT(Inked(68, 52, 73, 68), 0);
    EXPECT_EQ(Inked(80, 28, 100, 35), 0);  // nothing of the bad record's segment 12 -> 14
    // Outlet: the arrow from node 55 (100, 70) along A - B, to (80, 70).
    EXPECT_GT(Inked(82, 67, 98, 73), 0);
}

TEST_F(PlaneNodeStringTest, BoxesByKind)
{
    glDisable(GL_LINE_SMOOTH);
    m_plane.AllocateNodeStrings(1);
    // A culvert inlet over nodes (2, 2) to (6, 6): pixels (70, 40) to (110, 80), arrows from
    // both corners to the centre (90, 60), outline only.
    m_plane.SetNodeString(0, -9, 2, 2, 6, 6);
    m_plane.DrawMarkers();
    EXPECT_GT(Inked(76, 46, 84, 54), 0);   // on the way from (70, 40) to the centre
    EXPECT_GT(Inked(96, 66, 104, 74), 0);  // on the way from (110, 80)
    EXPECT_EQ(Inked(72, 62, 86, 76), 0);   // no inner grid line, no other diagonal
    // Any other kind: the full grid of the box.
    m_plane.SetNodeString(0, 5, 2, 2, 6, 6);
    m_context.Clear();
    m_plane.DrawMarkers();
    EXPECT_GT(Inked(88, 45, 93, 55), 0);  // column i = 4 at x = 90
    EXPECT_EQ(Inked(82, 52, 88, 58), 0);  // between grid lines: no arrow
    // A 3D sub-domain window: the outline without arrows.
    m_plane.SetNodeString(0, -333, 2, 2, 6, 6);
    m_context.Clear();
    m_plane.DrawMarkers();
    EXPECT_GT(Inked(68, 45, 73, 75), 0);
    EXPECT_EQ(Inked(75, 45, 105, 75), 0);
}

}  // namespace
