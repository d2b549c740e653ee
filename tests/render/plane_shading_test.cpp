#include <GL/gl.h>

#include <vector>

#include "render/colour_map.h"
#include "plane_test_mesh.h"
#include "render_fixture.h"

namespace {

class PlaneShadingTest : public RenderFixture {
protected:
    // A 3 x 2 mesh 80 pixels apart: x 0, 80, 160 and y 0, 80.
    void SetUp() override
    {
        RenderFixture::SetUp();
        m_mesh.Bind(m_plane, Global());
        m_plane.m_showMesh = 0;
        m_plane.m_showBoundary = 0;
        m_plane.m_rangeMin = 0;
        m_plane.m_rangeMax = 2;
        m_plane.SetScalarValues(m_values.data());
        m_plane.SetZValues(m_z.data());
        SetPixelProjection();
        glDisable(GL_LINE_SMOOTH);
    }
    bool Near(int x, int y, double value, int tolerance = 12)
    {
        float r = 0, g = 0, b = 0;
        MapValueToColor(1, 0, value, 0, 2, r, g, b);
        const orva::test::Rgba p = m_context.Pixel(x, y);
        const bool ok = orva::test::Near(p, r, g, b, tolerance);
        if (!ok)
            ADD_FAILURE() << "at " << x << "," << y << ": " << orva::test::Describe(p);
        return ok;
    }

    PlaneTestMesh m_mesh{3, 2, 80.0};
    CGLStructuredMeshPlane m_plane;
    std::vector<double> m_values{0, 1, 2, 0, 1, 2};
    std::vector<double> m_z = std::vector<double>(6, 0.0);
};

TEST_F(PlaneShadingTest, SurfaceIsShadedWithTheColourMapOfTheValues)
{
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    Near(2, 40, 0.025);
    Near(80, 40, 1.0);
    Near(157, 40, 1.975);
    // Fast drawing leaves the shaded surface out.
    m_context.Clear();
    m_plane.Draw(1, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
    // No z values: no surface.
    CGLStructuredMeshPlane bare;
    m_mesh.Bind(bare, Global());
    bare.SetScalarValues(m_values.data());
    bare.m_showMesh = 0;
    bare.m_showBoundary = 0;
    bare.Draw(1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
}

// A depth offset that a text or the legend left on changes nothing of the 2D surface and is
// left on for the passes after it.
TEST_F(PlaneShadingTest, ADepthOffsetLeftOnChangesNothingAndStaysOn)
{
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    const std::vector<unsigned char> plain = Pixels();
    m_context.Clear();
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Pixels(), plain);
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    glDisable(GL_POLYGON_OFFSET_FILL);
}

TEST_F(PlaneShadingTest, DryPartsAreCoveredOrLeftOutInThe2DView)
{
    // The right column is dry: the threshold crosses halfway between x 80 and 160.
    std::vector<double> depths{1, 1, -1, 1, 1, -1};
    m_plane.SetWaterDepth(depths.data());
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    Near(2, 40, 0.025);
    // Default settings: the dry part is covered by the grey dry-area colour.
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(150, 40), 0.8, 0.8, 0.8, 6)) << orva::test::Describe(m_context.Pixel(150, 40));
    // The cut lies where the depth reaches the threshold: x = 80 + 80 * 0.96 / 2.
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(122, 10), 0.8, 0.8, 0.8, 6));
    EXPECT_FALSE(orva::test::Near(m_context.Pixel(114, 10), 0.8, 0.8, 0.8, 6));

    // "Transparent dry area": only the wet part is shaded, the dry part stays empty.
    m_context.Clear();
    m_plane.m_transparentDryArea = 1;
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    Near(2, 40, 0.025);
    EXPECT_EQ(Inked(85, 2, 115, 78), 30 * 76);
    EXPECT_EQ(Inked(122, 2, 200, 78), 0);
}

TEST_F(PlaneShadingTest, ContourBandsTakeTheirBandColours)
{
    // 5 x 1 cells 40 pixels wide, values 0..4 along x: four bands of one unit.
    PlaneTestMesh mesh(5, 2, 40.0);
    CGLStructuredMeshPlane plane;
    mesh.Bind(plane, Global());
    std::vector<double> values{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}, z(10, 0.0);
    plane.SetScalarValues(values.data());
    plane.SetZValues(z.data());
    plane.m_rangeMin = 0;
    plane.m_rangeMax = 4;
    plane.m_showShading = 0;
    plane.m_showMesh = 0;
    plane.m_showBoundary = 0;
    plane.m_showContours = 1;
    plane.m_contourPlotType = 1;
    plane.m_contourCount = 5;
    plane.Draw(1, 0, 0, 0, 0, 0, 0);
    auto colourAt = [&](int x) { return m_context.Pixel(x, 20); };
    auto expect = [&](int x, double value) {
        float r = 0, g = 0, b = 0;
        MapValueToColor(1, 0, value, 0, 4, r, g, b);
        EXPECT_TRUE(orva::test::Near(colourAt(x), r, g, b, 6)) << x << ": " << orva::test::Describe(colourAt(x));
    };
    // Equal data and display ranges: the end bands take the colours of the range ends, the
    // inner bands the colours of their middles.
    expect(20, 0.0);
    expect(60, 1.5);
    expect(100, 2.5);
    expect(140, 4.0);
    // A band boundary is sharp: both sides of x = 80 differ.
    EXPECT_FALSE(orva::test::Near(colourAt(78), colourAt(82).r / 255.0, colourAt(82).g / 255.0, colourAt(82).b / 255.0, 4));

    // With the data range wider than the display range the end bands take their middles.
    plane.m_dataMin = -1;
    plane.m_dataMax = 5;
    m_context.Clear();
    plane.Draw(1, 0, 0, 0, 0, 0, 0);
    expect(20, 0.5);
    expect(140, 3.5);

    // Lines only: no band filled. Levels -0.5, 0.5, ... 3.5 cross at x = 20, 60, 100, 140;
    // a level equal to node values (x = 40, ...) would draw nothing on their edges.
    plane.m_contourPlotType = 0;
    plane.m_rangeMin = -0.5;
    plane.m_rangeMax = 3.5;
    m_context.Clear();
    plane.Draw(1, 0, 0, 0, 0, 0, 0);
    EXPECT_GT(Inked(18, 5, 23, 35), 0);
    EXPECT_GT(Inked(98, 5, 103, 35), 0);
    EXPECT_EQ(Inked(30, 5, 50, 35), 0);
    plane.m_rangeMin = 0;
    plane.m_rangeMax = 4;

    // A zero display range fills one colour and a level count below 2 draws without fault.
    plane.m_contourPlotType = 2;
    plane.m_rangeMax = 0;
    m_context.Clear();
    plane.Draw(1, 0, 0, 0, 0, 0, 0);
    expect(20, 0.0);
    expect(140, 0.0);
    plane.m_rangeMax = 4;
    plane.m_contourCount = 1;
    m_context.Clear();
    plane.Draw(1, 0, 0, 0, 0, 0, 0);
    EXPECT_GT(Inked(0, 0, 160, 40), 0);
}

TEST_F(PlaneShadingTest, LevelCountFromATinyStepStaysBounded)
{
    // A count from the step beyond what an int holds was undefined; it is capped instead.
    PlaneTestMesh mesh(3, 2, 40.0);
    CGLStructuredMeshPlane plane;
    mesh.Bind(plane, Global());
    std::vector<double> values{0, 1, 2, 0, 1, 2}, z(6, 0.0);
    plane.SetScalarValues(values.data());
    plane.SetZValues(z.data());
    plane.m_rangeMin = 0;
    plane.m_rangeMax = 2;
    plane.m_showContours = 0;
    plane.m_contourSetType = 1;
    // A step whose quotient is not finite keeps the count, as a step of 0 does.
    const struct {
        double step;
        int count;
    } cases[] = {{1e-300, 1000001}, {1e-12, 1000001}, {1e-309, 7}, {0.5, 5}};
    for (const auto& c : cases) {
        plane.m_contourCount = 7;
        plane.m_contourStep = c.step;
        plane.Draw(1, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(plane.m_contourCount, c.count) << c.step;
    }
}

TEST_F(PlaneShadingTest, MeshAndBoundaryLinesAndFastDrawing)
{
    m_plane.m_showShading = 0;
    m_plane.m_showMesh = 1;
    m_plane.m_meshColor = 0x0000FF;  // red
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    // A smoothed line on the edge between two pixel columns covers each about half.
    const orva::test::Rgba line = m_context.Pixel(80, 40);
    EXPECT_TRUE(line.r > 200 && line.g < 140 && line.b < 140) << orva::test::Describe(line);
    EXPECT_EQ(Inked(20, 20, 60, 60), 0);

    // Boundary edges (both ends boundary nodes) stay while fast drawing; mesh lines do not.
    CWHMeshNode* nodes = m_mesh.Nodes();
    nodes[0].m_type = nodes[3].m_type = -20000;
    m_plane.m_showBoundary = 1;
    m_context.Clear();
    m_plane.Draw(1, 0, 0, 1, 0, 0, 0);
    EXPECT_GT(Inked(0, 10, 4, 70), 0);
    EXPECT_EQ(Inked(78, 10, 83, 70), 0);
}

TEST_F(PlaneShadingTest, SeparateShadingPassOfThe3DView)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // Mode 2 draws nothing, nor does a plane without z values.
    m_plane.DrawShading(2, 0, 0);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
    CGLStructuredMeshPlane bare;
    m_mesh.Bind(bare, Global());
    bare.SetScalarValues(m_values.data());
    bare.DrawShading(1, 0, 0);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);

    // A flat bed (zero z range) takes the colour of the top of the range, not a division by zero.
    m_context.Clear();
    glDepthFunc(GL_LEQUAL);
    m_plane.DrawShading(1, 0, 0);
    glDisable(GL_DEPTH_TEST);
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(40, 40), 175 / 255.0, 125 / 255.0, 125 / 255.0, 4))
        << orva::test::Describe(m_context.Pixel(40, 40));
    // A bed sloping from z 0 (left) to 0.9 (right, inside the pixel projection's depth):
    // low bed light, high bed darker red-brown.
    std::vector<double> z{0, 0.45, 0.9, 0, 0.45, 0.9};
    CWHMeshNode* n = m_mesh.Nodes();
    for (int k = 0; k < 6; ++k)
        n[k].m_z = z[static_cast<std::size_t>(k)];
    m_plane.m_zMin = 0;
    m_plane.m_zMax = 0.9;
    m_context.Clear();
    m_plane.DrawShading(1, 0, 0);
    glDisable(GL_DEPTH_TEST);
    const orva::test::Rgba low = m_context.Pixel(3, 40), high = m_context.Pixel(157, 40);
    EXPECT_GT(low.g, high.g + 80) << orva::test::Describe(low) << orva::test::Describe(high);
    EXPECT_GT(high.r, high.g + 30);
}

TEST_F(PlaneShadingTest, WetAndDryCellsOfThe3DView)
{
    std::vector<double> depths{1, 1, -1, 1, 1, -1};
    m_plane.SetWaterDepth(depths.data());
    // "Water Surface" shown: the wet parts of cut triangles are drawn, the dry parts not.
    m_plane.m_notWaterSurface = 0;
    m_plane.Draw(0, 0, 0, 0, 0, 0, 0);
    Near(2, 40, 0.025);
    EXPECT_EQ(Inked(85, 2, 115, 78), 30 * 76);
    EXPECT_EQ(Inked(122, 2, 200, 78), 0);
    // Another variable: triangles with a dry corner are left out; the fully wet cell gets the
    // water surface instead of the colour map.
    m_plane.m_notWaterSurface = 1;
    m_context.Clear();
    m_plane.Draw(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Inked(85, 2, 200, 78), 0);
    const orva::test::Rgba water = m_context.Pixel(40, 40);
    EXPECT_TRUE(water.b > 240 && water.r < 240 && water.r == water.g) << orva::test::Describe(water);
}

}  // namespace
