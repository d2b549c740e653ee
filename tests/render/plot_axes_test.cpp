/*
 * Checks the plot axes on an off-screen context: number formatting, the tick labels of the 2D view
 * and the box of the 3D view. The fixture puts margins and a data window into the shared state and
 * makes axes on the view's glyph device. The drawing tests set the shared state, draw, and then
 * read back label positions, label texts or pixels. The last test leaves the fixture's axes
 * undrawn and looks at the ones a renderer makes when it is fitted to a mesh.
 */
#include <GL/gl.h>

#include <string>

#include "datastore/structured_mesh.h"
#include "render/plot_axes.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace {

class PlotAxesTest : public RenderFixture {
protected:
    PlotAxesTest() : RenderFixture(400, 300) {}
    void SetUp() override
    {
        RenderFixture::SetUp();
        CGlobalData& g = Global();
        g.m_marginLeft = 60;
        g.m_marginRight = 20;
        g.m_marginTop = 20;
        g.m_marginBottom = 40;
        // Ranges of 0.5 and 50 give quarter steps of 0.125 and 12.5, and call for different
        // decimals: four in x, two in y.
        g.m_windowXMin = 0;
        g.m_windowXMax = 0.5;
        g.m_windowYMin = 100;
        g.m_windowYMax = 150;
        m_axes = std::make_unique<CGLPlotXYZAxis>();
        m_axes->SetDeviceContext(Device());
        m_axes->BuildLabels(100);
    }
    void TearDown() override
    {
        // The axes were given the glyph device of the fixture's resources, so they go before the
        // base class frees those resources.
        m_axes.reset();
        RenderFixture::TearDown();
    }
    std::unique_ptr<CGLPlotXYZAxis> m_axes;
};

TEST(PlotAxesText, DecimalsByRange)
{
    struct Case {
        double range;
        // The upper bound belongs to the finer band: 1 is written like 0.5 and 100 like 50. A
        // negative range counts by its size, so -50 gives the 2 decimals of 50.
        int decimals;
    } cases[] = {{0.005, 5}, {0.01, 5}, {0.5, 4}, {1, 4}, {5, 3}, {50, 2}, {100, 2}, {500, 1}, {-50, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(CGLPlotXYZAxis::DecimalsFor(c.range), c.decimals) << c.range;
    EXPECT_EQ(CGLPlotXYZAxis::LabelText(1234.56, 1), L"1234.6");
    EXPECT_EQ(CGLPlotXYZAxis::LabelText(-0.5, 4), L"-0.5000");
}

TEST_F(PlotAxesTest, HiddenAxesDrawNothingButLeaveBlendingOn)
{
    Global().m_showAxes = 0;
    // Turned off first, so that finding it on afterwards shows that Draw2D enables it even when it
    // draws no axes.
    glDisable(GL_BLEND);
    m_axes->Draw2D();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    m_axes->Draw3D();
    EXPECT_EQ(Inked(0, 0, 400, 300), 0);
}

TEST_F(PlotAxesTest, LabelsFollowTheWindowAndThePan)
{
    Global().m_showAxes = 1;
    m_axes->Draw2D();
    // PW = 400 - 60 - 20 = 320: label 47 at the left margin, one tick = 80 pixels.
    CGLText* x47 = m_axes->LabelSet(0)->FindText(47);
    CGLText* x48 = m_axes->LabelSet(0)->FindText(48);
    EXPECT_DOUBLE_EQ(x47->m_x, 60);
    EXPECT_DOUBLE_EQ(x48->m_x, 140);
    EXPECT_DOUBLE_EQ(x47->m_y, 10);
    EXPECT_EQ(x47->GetText(), L"0.0000");
    // One tick is a quarter of the window: 0.5 / 4 = 0.125 in x, and 100 + 50 / 4 = 112.5 in y.
    EXPECT_EQ(x48->GetText(), L"0.1250");
    EXPECT_EQ(m_axes->LabelSet(1)->FindText(48)->GetText(), L"112.50");
    // Axis lines and ticks in black, the frame in light grey.
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(200, 40), 0, 0, 0, 30)) << orva::test::Describe(m_context.Pixel(200, 40));
    // The tick of label 48 at x 140, just below the axis line at y 40.
    EXPECT_GT(Inked(136, 26, 144, 38), 0);

    // A pan of exactly one quarter of the plot width moves every label by one tick; label
    // 46 comes into view at the left margin.
    m_axes->SetPanOffset(80, 0);
    m_axes->Draw2D();
    EXPECT_DOUBLE_EQ(m_axes->LabelSet(0)->FindText(46)->m_x, 60);
    EXPECT_DOUBLE_EQ(m_axes->LabelSet(0)->FindText(47)->m_x, 140);
    // The same shift by way of the origin. The pan goes back to 0 first, so that the two do not
    // add up, and the labels are updated without a draw.
    m_axes->SetPanOffset(0, 0);
    m_axes->MoveOrigin(1, 80, 0);
    m_axes->UpdateTickLabels();
    EXPECT_DOUBLE_EQ(m_axes->LabelSet(0)->FindText(46)->m_x, 60);
    m_axes->MoveOrigin(0, 0, 0);
    m_axes->UpdateTickLabels();
    EXPECT_DOUBLE_EQ(m_axes->LabelSet(0)->FindText(47)->m_x, 60);
}

TEST_F(PlotAxesTest, FewerLabelsThanTicksAreSafe)
{
    Global().m_showAxes = 1;
    // Labels 0 to 9 only: the ones that would stand in the window, 47 and 48, do not exist, and
    // the draw has to pass over them.
    m_axes->BuildLabels(10);
    m_axes->Draw2D();
    EXPECT_DOUBLE_EQ(m_axes->LabelSet(0)->FindText(9)->m_y, 10);
}

TEST_F(PlotAxesTest, BoxOfThe3DView)
{
    CGlobalData& g = Global();
    g.m_showAxes = 1;
    g.m_extentXMin = -40;
    g.m_extentXMax = 40;
    g.m_extentYMin = -30;
    g.m_extentYMax = 30;
    g.m_extentZMin = g.m_extentZMax = 0;  // flat: the box has no height
    glViewport(0, 0, 400, 300);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 4 pixels a unit in x and 3.75 in y, so the pixel (120, 100) read below is about (-20,
    // -13.3), well inside the floor.
    glOrtho(-50, 50, -40, 40, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_axes->Draw3D();
    // The floor covers the mesh extent in light grey.
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(120, 100), 0.8, 0.8, 0.8, 10)) << orva::test::Describe(m_context.Pixel(120, 100));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(m_axes->LabelSet(0)->FindText(5)->GetText(), L"+X");
    EXPECT_EQ(m_axes->LabelSet(2)->FindText(5)->GetText(), L"+Z");
}

TEST_F(PlotAxesTest, TheRendererMakesAndDrawsTheAxesOfItsFit)
{
    CWHStructuredMesh mesh;
    mesh.Setup(L"key", 0, 3, 3, 1);
    CWHMeshNode* nodes = mesh.GetNodesForWrite();
    for (int k = 0; k < 9; ++k)
        nodes[k].Set((k % 3) * 10.0, (k / 3) * 10.0, 0.0, 0);
    mesh.BuildElements();
    CGLRenderer renderer;
    renderer.Initialize(Device());
    // Initialize makes no axes yet; they come with FitToMesh, which needs the plane set and its
    // plane in place.
    EXPECT_EQ(renderer.Axes(), nullptr);
    renderer.AddPlaneSet(L"Plane_IJ", 0);
    renderer.GetFirstPlaneSet()->AddPlane(L"Plane_IJ", 0)->Initialize(L"Plane_IJ", 0, 0);
    renderer.FitToMesh(mesh.GetNodes(), 3, 3, 1);
    ASSERT_NE(renderer.Axes(), nullptr);
    ASSERT_NE(renderer.Axes()->LabelSet(4), nullptr);
    EXPECT_EQ(renderer.Axes()->LabelSet(4)->GetName(), L"Z Axis");
    EXPECT_EQ(renderer.Axes()->LabelSet(0)->Count(), 100);
    const CGlobalData& g = Global();
    Global().m_showAxes = 1;
    // With the fixture's margins the axis line is at y 40 and the pixel read below is (210, 40),
    // inside the 320-pixel plot width.
    renderer.SetViewport(g.m_viewportWidth, g.m_viewportHeight, g.m_marginLeft, g.m_marginRight, g.m_marginBottom,
                         g.m_marginTop);
    renderer.SetProjection(0, 20, 0, 20, 0, 1);
    renderer.Draw();
    // The black bottom axis along y = B.
    const orva::test::Rgba p = m_context.Pixel(g.m_marginLeft + 150, g.m_marginBottom);
    EXPECT_TRUE(p.r < 60 && p.g < 60 && p.b < 60) << orva::test::Describe(p);
}

}  // namespace
