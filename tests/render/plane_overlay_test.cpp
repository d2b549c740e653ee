/*
 * Draws a plane's polygons, node marks and point markers off screen and checks them by pixel
 * colour and by counts of inked pixels. The fixture turns mesh, boundary and shading off, so ink
 * can come only from these overlays, and turns smoothing off so that a line pixel has its full
 * colour. The tests set the plane's flags, draw, then read the pixels back.
 */
#include <GL/gl.h>

#include <vector>

#include "plane_test_mesh.h"
#include "render_fixture.h"

namespace {

class PlaneOverlayTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        m_mesh.Bind(m_plane, Global());
        m_plane.SetScalarValues(m_values.data());
        m_plane.m_showMesh = m_plane.m_showBoundary = m_plane.m_showShading = 0;
        SetPixelProjection();
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POINT_SMOOTH);
    }
    // Fills the polygon at the head of the list, which is the one just added, so the last
    // rectangle made is the head.
    void Rectangle(double x0, double y0, double x1, double y1)
    {
        m_plane.AddPolygon();
        CGLPolygonXY* p = m_plane.FirstPolygon();
        p->AddVertex(0, x0, y0);
        p->AddVertex(1, x1, y0);
        p->AddVertex(2, x1, y1);
        p->AddVertex(3, x0, y1);
    }
    // 6 x 5 nodes 30 pixels apart from (10, 10).
    PlaneTestMesh m_mesh{6, 5, 30.0, 10, 10};
    CGLStructuredMeshPlane m_plane;
    std::vector<double> m_values = std::vector<double>(30, 0.0);
};

TEST_F(PlaneOverlayTest, HeadPolygonIsWhiteInTheOverlayAndPurpleInTheFullDrawing)
{
    Rectangle(20, 20, 60, 60);    // black
    Rectangle(100, 20, 140, 60);  // head
    Global().m_originX = 0;
    // On grey both the white and the black outline stand out.
    m_context.Clear(0.5f, 0.5f, 0.5f);
    m_plane.DrawMarkers();
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(120, 20), 1, 1, 1, 10)) << orva::test::Describe(m_context.Pixel(120, 20));
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(40, 20), 0, 0, 0, 10));
    m_context.Clear(0.5f, 0.5f, 0.5f);
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(120, 20), 150 / 255.0, 0, 150 / 255.0, 10))
        << orva::test::Describe(m_context.Pixel(120, 20));
    // Hidden polygons are not drawn.
    m_plane.m_showPolygons = 0;
    m_context.Clear();
    m_plane.DrawMarkers();
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
}

TEST_F(PlaneOverlayTest, NodeMarksShowTheNodesOfTheLastPolygonOperation)
{
    // Nodes (1, 1), (2, 1) at (40, 40), (70, 40) lie inside; (2, 1) is inactive.
    m_mesh.Nodes()[2 + 6].m_type = -10000;
    Rectangle(30, 30, 80, 50);
    m_plane.ModifyValuesInPolygon(0, 1);
    // The outline would otherwise count as ink around the marks.
    m_plane.m_showPolygons = 0;
    m_plane.m_showNodeMarks = 1;
    m_plane.DrawMarkers();
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(40, 40), 0, 0, 0, 10));
    EXPECT_EQ(Inked(60, 30, 80, 50), 0);
    // Equal counts mean that no ink lies outside the box around (40, 40).
    EXPECT_EQ(Inked(0, 0, 200, 150), Inked(30, 30, 50, 50));
}

TEST_F(PlaneOverlayTest, PointMarkersAreLeftOutForTheHybridKind)
{
    m_plane.Initialize(L"Plane_IJ", 0, 0);  // makes the point markers
    m_plane.m_showPointMarkers = 1;
    // Counted from 1: columns 2 and 3 lie at x = 10 + 30 * 1 = 40 and 70, row 2 at y = 40.
    m_plane.SetIJRange(2, 3, 2, 2);
    Global().m_modelKind = 7;
    m_plane.DrawMarkers();
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
    Global().m_modelKind = 0;
    m_plane.DrawMarkers();
    EXPECT_GT(Inked(35, 35, 75, 45), 0);
}

}  // namespace
