#include <GL/gl.h>

#include <vector>

#include "plane_test_mesh.h"
#include "render_fixture.h"

namespace {

class PlaneVectorsTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        m_mesh.Bind(m_plane, Global());
        m_plane.m_showShading = 0;
        m_plane.m_showMesh = 0;
        m_plane.m_showBoundary = 0;
        SetPixelProjection();
    }
    // 5 x 4 nodes 40 pixels apart from (20, 20).
    PlaneTestMesh m_mesh{5, 4, 40.0, 20, 20};
    CGLStructuredMeshPlane m_plane;
};

TEST_F(PlaneVectorsTest, ArrowRunsFromTheNodeAlongTheVelocity)
{
    std::vector<double> u(20, 0.0), v(20, 0.0);
    u[6] = 3.0;  // node (1, 1) at pixel (60, 60)
    m_plane.SetVectorComponents(u.data(), v.data(), nullptr);
    m_plane.m_showVectors = 1;
    m_plane.m_vectorType = 0;  // uniform length: scale x reference
    m_plane.m_vectorReference = 60;
    m_plane.m_vectorScale = 0.5;
    m_plane.m_vectorColor = 0x0000FF;
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    // Shaft from x 60 to the neck at 84, head to the tip at 90; nothing past it or behind.
    EXPECT_GT(Inked(62, 57, 80, 63), 30);
    EXPECT_GT(Inked(84, 54, 90, 66), 0);
    EXPECT_EQ(Inked(93, 50, 110, 70), 0);
    EXPECT_EQ(Inked(30, 50, 56, 70), 0);
    const orva::test::Rgba p = m_context.Pixel(70, 60);
    EXPECT_TRUE(p.r > 150 && p.g < 120 && p.b < 120) << orva::test::Describe(p);

    // Proportional arrows with a mean speed of 0 are not drawn (they would be infinite).
    m_context.Clear();
    m_plane.m_vectorType = 1;
    m_plane.m_speedMean = 0;
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
}

TEST_F(PlaneVectorsTest, StreamlineIsDrawnInItsColourAndAnimated)
{
    CWHMeshNode* nodes = m_mesh.Nodes();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            if (i == 0 || j == 0 || i == 4 || j == 3)
                nodes[i + j * 5].m_type = -20000;
    std::vector<double> u(20, 1.0), v(20, 0.0);
    m_plane.SetVectorComponents(u.data(), v.data(), nullptr);
    m_plane.ComputeStreamlines();
    ASSERT_EQ(m_plane.HasStreamlines(), 1);
    m_plane.m_showStreamlines = 1;
    m_plane.m_streamColor = 0xFF0000;  // blue
    glDisable(GL_LINE_SMOOTH);
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    // The seed at (0, 1), pixel (20, 60), runs east along y = 60.
    const orva::test::Rgba p = m_context.Pixel(100, 60);
    EXPECT_TRUE(p.b > 150 && p.r < 120) << orva::test::Describe(p);
    EXPECT_EQ(Inked(20, 70, 180, 90), 0);
    // Not drawn in the animation frames of Draw, nor while fast drawing.
    m_context.Clear();
    m_plane.Draw(1, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(Inked(25, 55, 175, 65), 0);
    // Animation: grey lines with a cyan trace growing from every seed.
    m_context.Clear();
    m_plane.DrawStreamlines(1);
    const orva::test::Rgba start = m_context.Pixel(40, 60);
    EXPECT_TRUE(start.g > 150 && start.b > 150 && start.r < 100) << orva::test::Describe(start);
    const orva::test::Rgba later = m_context.Pixel(120, 60);
    // Grey-blue (0.5, 0.5, 0.7), lightened by the smoothed edge.
    EXPECT_TRUE(later.r == later.g && later.b > later.r + 20 && later.r < 200) << orva::test::Describe(later);
}

}  // namespace
