/*
 * Checks the renderer as a whole: titles, legend, projection, plane sets, shading and free texts,
 * by the pixels they leave on an off-screen context. LoadMesh builds a small mesh and binds it to
 * a new plane; DrawScene then does the view's part, setting viewport and projection before the
 * draw. Tests change the plane, legend or texts between these two steps. With the default margins
 * of 10 and a box of 0..30, the mesh lies at pixels 55..145 by 10..100, 3 pixels a unit, and the
 * pixels the tests read follow from that.
 */
#include <GL/gl.h>

#include <thread>
#include <vector>

#include "datastore/structured_mesh.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "render/view/annotation_layout.h"
#include "render_fixture.h"

namespace {

// Holds the mesh and value arrays for the renderer a test makes in its own body. That renderer is
// gone before the fixture is, so its plane never outlives the data it reads.
class RendererTest : public RenderFixture {
protected:
    // The view's part of a draw: viewport, projection of the world box, draw.
    void DrawScene(CGLRenderer& renderer, double xMin, double xMax, double yMin, double yMax)
    {
        const CGlobalData& g = Global();
        // The viewport goes first, because SetProjection widens the world box to the viewport's
        // proportions.
        renderer.SetViewport(g.m_viewportWidth, g.m_viewportHeight, g.m_marginLeft, g.m_marginRight,
                             g.m_marginBottom, g.m_marginTop);
        renderer.SetProjection(xMin, xMax, yMin, yMax, 0, 1);
        renderer.Draw();
    }

    // A 4 x 4 mesh over 0..30 with one value everywhere, bound like the load hub does.
    CGLStructuredMeshPlane* LoadMesh(CGLRenderer& renderer, double value)
    {
        mesh.Setup(L"key", 0, 4, 4, 1);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                nodes[i + 4 * j].Set(i * 10.0, j * 10.0, 0.0, 0);
        mesh.BuildElements();
        values.assign(16, value);
        zeros.assign(16, 0.0);
        // The set and its plane come before the fit: FitToMesh gives the nodes to the current
        // plane, and adding a plane makes it the current one.
        renderer.AddPlaneSet(L"Plane_IJ", 0);
        CGLStructuredMeshPlane* plane = renderer.GetFirstPlaneSet()->AddPlane(L"Plane_IJ", 0);
        plane->Initialize(L"Plane_IJ", 0, 0);
        plane->SetElements(mesh.GetElements(), mesh.GetElementCount());
        renderer.FitToMesh(mesh.GetNodes(), 4, 4, 1);
        // Set again now that the fit has bound the nodes: the elements refer to nodes, so they
        // follow them.
        plane->SetElements(mesh.GetElements(), mesh.GetElementCount());
        plane->SetScalarValues(values.data());
        plane->SetZValues(zeros.data());
        // A range of 0..4 puts the value 0 on blue, 2 on green and 4 on red.
        plane->m_rangeMin = 0;
        plane->m_rangeMax = 4;
        // The window's upper ends are the node counts, so the whole mesh is visible.
        Global().m_visibleIMin = 0;
        Global().m_visibleIMax = 4;
        Global().m_visibleJMin = 0;
        Global().m_visibleJMax = 4;
        return plane;
    }

    // The plane works on these arrays in place, so they must keep their size and address while it
    // is drawn.
    CWHStructuredMesh mesh;
    std::vector<double> values, zeros;
};

TEST_F(RendererTest, TimeTitleText)
{
    CGLRenderer renderer;
    // Days, hours and minutes are taken out in turn and the rest stays as seconds with its
    // fraction: 3700 = 3600 + 60 + 40 gives 1(h), 1(m), 40(s). The pairs 3599 / 3600 and 86399 /
    // 86400 stand on both sides of a carry.
    const struct {
        double seconds;
        const wchar_t* text;
    } cases[] = {
        {59.5, L"Time = 0(d): 0(h): 0(m): 59.5(s)"},  {60, L"Time = 0(d): 0(h): 1(m): 0(s)"},
        {61.25, L"Time = 0(d): 0(h): 1(m): 1.25(s)"}, {3599, L"Time = 0(d): 0(h): 59(m): 59(s)"},
        {3600, L"Time = 0(d): 1(h): 0(m): 0(s)"},     {3700, L"Time = 0(d): 1(h): 1(m): 40(s)"},
        {86399, L"Time = 0(d): 23(h): 59(m): 59(s)"}, {86400, L"Time = 1(d): 0(h): 0(m): 0(s)"},
        {90000, L"Time = 1(d): 1(h): 0(m): 0(s)"},
    };
    for (const auto& c : cases) {
        std::wstring text;
        renderer.SetTimeTitle(c.seconds, text);
        EXPECT_EQ(text, c.text) << c.seconds;
    }
}

TEST_F(RendererTest, NewRendererHasTitleAndTextSetsAndDrawsNothingWithoutPlanes)
{
    CGLRenderer renderer;
    EXPECT_EQ(renderer.TextSetCount(), 2);
    ASSERT_NE(renderer.FindTextSet(L"Title"), nullptr);
    ASSERT_NE(renderer.FindTextSet(L"Text"), nullptr);
    // Deleting a name that is not there changes nothing.
    renderer.DeleteTextSet(L"missing");
    EXPECT_EQ(renderer.TextSetCount(), 2);
    // The constructor makes the two text sets; the title texts and the legend are there after
    // Initialize.
    renderer.Initialize(Device());
    CGLTextSet* titles = renderer.FindTextSet(L"Title");
    ASSERT_EQ(titles->Count(), 2);
    EXPECT_EQ(titles->FindText(0)->GetText(), L"Initial Bed Elevation");
    EXPECT_EQ(titles->FindText(1)->GetText(), L"Time");
    // 0.65 of the window's width of 200 plus 10, so the time line starts at pixel 140.
    EXPECT_EQ(titles->FindText(1)->m_x, 0.65 * 200 + 10);
    ASSERT_NE(renderer.Legend(), nullptr);
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_width, 20);
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_x, 200 - 10 - 22);
    // Titles and legend exist by now, yet without a plane even they are not drawn.
    DrawScene(renderer, 0, 30, 0, 30);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
}

// The GL library reads the scene's arrays as it draws: a draw on another thread than the main
// thread stops the test program.
TEST(RendererDeathTest, ADrawOnAnotherThreadEndsTheProgram)
{
    // This style runs the test program anew for the death test instead of carrying on from a
    // forked copy, which is unreliable once threads are involved. The test has no fixture and so
    // no OpenGL context: the draw has to end at its thread check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CGLRenderer renderer;
    EXPECT_DEATH(std::thread([&] { renderer.Draw(); }).join(),
                 "The scene's draw was used on a thread other than the main thread");
}

TEST_F(RendererTest, ProjectionKeepsTheBoxSquareInAWideViewport)
{
    CGLRenderer renderer;
    // Without margins the viewport is the full 200 x 100, twice as wide as high.
    Global().m_marginTop = Global().m_marginBottom = Global().m_marginLeft = Global().m_marginRight = 0;
    renderer.SetViewport(200, 100, 0, 0, 0, 0);
    renderer.SetProjection(0, 10, 0, 10, 0, 1);
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    // In an orthographic matrix, stored by columns, element 0 is 2 / width and element 5 is 2 /
    // height. The 10 x 10 box keeps its height and is widened to 20.
    const double xRange = 2 / m[0], yRange = 2 / m[5];
    EXPECT_NEAR(xRange, 2 * yRange, 1e-5);
    EXPECT_NEAR(yRange, 10, 1e-5);
    EXPECT_NEAR(Global().m_projectionWidth, 20, 1e-9);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);

    renderer.SetViewport(0, 0, 5, 5, 5, 5);  // degenerate: one pixel
    renderer.SetProjection(0, 10, 0, 10, 0, 1);
    // Margins larger than the window would give a negative size; both sides are held at 1, which
    // also leaves the projection a usable ratio.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1);
    EXPECT_EQ(viewport[3], 1);
}

TEST_F(RendererTest, FitToMeshTakesExtentsAndBindsTheCurrentPlane)
{
    CGLRenderer renderer;
    renderer.Initialize(Device());
    // Set before the fit, which subtracts it: nodes at z 0 give a scene bottom of -1.
    Global().m_originZ = 1;
    CGLStructuredMeshPlane* plane = LoadMesh(renderer, 2.0);
    EXPECT_EQ(renderer.m_xMin, 0);
    EXPECT_EQ(renderer.m_xMax, 30);
    EXPECT_EQ(renderer.m_sceneZMin, -1);
    // The two extents over the two node counts: (30 + 30) / (4 + 4) = 7.5. The plane's reference
    // length for vectors starts at the same value.
    EXPECT_DOUBLE_EQ(renderer.m_cellSize, 60.0 / 8);
    EXPECT_EQ(plane->m_nodeCount, 16);
    EXPECT_DOUBLE_EQ(plane->m_vectorReference, 60.0 / 8);
    ASSERT_EQ(plane->IJKLabels()->Count(), 3);
    EXPECT_EQ(plane->IJKLabels()->FindText(2)->GetText(), L"K");
}

TEST_F(RendererTest, PlaneSetLookupsChangeTheCurrentPlane)
{
    CGLRenderer renderer;
    CGLPlaneSet* ij = renderer.AddPlaneSet(L"Plane_IJ", 0);
    CGLStructuredMeshPlane* bed = ij->AddPlane(L"bed", 88888);
    CGLPlaneSet* jk = renderer.AddPlaneSet(L"Plane_JK", 1);
    jk->AddPlane(L"Plane_JK_1", 0);
    // The name alone decides: a second "Plane_JK" is refused although its index differs, and the
    // current plane stays.
    EXPECT_EQ(renderer.AddPlaneSet(L"Plane_JK", 0), nullptr);
    EXPECT_EQ(renderer.CurrentPlane()->GetName(), L"Plane_JK_1");
    // Looking a set up also makes its plane current, so a caller that only wants to look still
    // changes what CurrentPlane returns.
    EXPECT_EQ(renderer.FindPlaneSetByIndex(0), ij);
    EXPECT_EQ(renderer.CurrentPlane(), bed);
    renderer.DeletePlaneSetByIndex(1);
    EXPECT_EQ(renderer.PlaneSetCount(), 1);
    // No set has index 7, so nothing is deleted.
    renderer.DeletePlaneSetByIndex(7);
    EXPECT_EQ(renderer.PlaneSetCount(), 1);
}

TEST_F(RendererTest, FourByFourPlaneFillsTheViewportWhereTheMeshIs)
{
    CGLRenderer renderer;
    renderer.Initialize(Device());
    CGLStructuredMeshPlane* plane = LoadMesh(renderer, 2.0);  // rainbow over 0..4: green
    plane->m_showMesh = 0;  // the shaded surface alone
    plane->m_showBoundary = 0;
    // The checks below want every pixel outside the mesh white, so legend and titles must not
    // draw.
    renderer.Legend()->SetVisible(0);
    renderer.FindTextSet(L"Title")->FindText(0)->SetVisible(0);
    renderer.FindTextSet(L"Title")->FindText(1)->SetVisible(0);
    DrawScene(renderer, 0, 30, 0, 30);
    // Viewport 10..190 x 10..100; the box 0..30 widened to -15..45 in x: mesh at x 55..145.
    const auto pixels = Pixels();
    // Each call counts the pixels that are not of the given colour, so 0 means the area is filled
    // with it. The areas stop 3 pixels short of the mesh edge at 55, 145 and 100, where edge
    // pixels may be blended.
    EXPECT_EQ(orva::test::CountPixels(pixels, 200, 58, 13, 142, 97, 0, 1, 0, false, 10), 0);
    EXPECT_EQ(orva::test::CountPixels(pixels, 200, 0, 0, 52, 150, 1, 1, 1, false, 10), 0);
    EXPECT_EQ(orva::test::CountPixels(pixels, 200, 148, 0, 200, 150, 1, 1, 1, false, 10), 0);
    EXPECT_EQ(orva::test::CountPixels(pixels, 200, 0, 103, 200, 150, 1, 1, 1, false, 10), 0);
}

TEST_F(RendererTest, ShadingFollowsTheValues)
{
    CGLRenderer renderer;
    renderer.Initialize(Device());
    CGLStructuredMeshPlane* plane = LoadMesh(renderer, 0.0);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            values[i + 4 * j] = i < 2 ? 0.0 : 4.0;  // blue on the left, red on the right
    // The array was rewritten at the same address, so the plane's pointer is cleared first to make
    // the call below hand over an array the plane does not already have.
    plane->m_values = nullptr;
    plane->SetScalarValues(values.data());
    renderer.Legend()->SetVisible(0);
    DrawScene(renderer, 0, 30, 0, 30);
    // Pixel 65 is world x 3.3, in the first column of cells where all nodes are 0; pixel 138 is
    // 27.7, in the last, where all are 4. The column between them blends and is not read.
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(65, 50), 0, 0, 1, 10)) << orva::test::Describe(m_context.Pixel(65, 50));
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(138, 50), 1, 0, 0, 10)) << orva::test::Describe(m_context.Pixel(138, 50));
}

TEST_F(RendererTest, LegendAndTitlesAreDrawnOverTheMesh)
{
    CGLRenderer renderer;
    renderer.Initialize(Device());
    LoadMesh(renderer, 2.0);
    CGLPlotLegend* legend = renderer.Legend();
    // The legend has a range of its own, set here to that of the plane.
    legend->SetValueRange(0, 4);
    legend->SetPrecision(1);  // labels "4.0": the box, as wide as they need, ends before x = 130
    legend->SetPosition(60, 98);
    legend->SetHeight(80);
    DrawScene(renderer, 0, 30, 0, 30);
    // Width and label heights are read after the draw, so that the pixels below follow the legend
    // as it was drawn.
    const double W = legend->m_width;
    // The legend's white box covers the green mesh; its cells show the map.
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(static_cast<int>(60 + 0.03 * W), 60), 1, 1, 1, 10))
        << orva::test::Describe(m_context.Pixel(static_cast<int>(60 + 0.03 * W), 60));
    // A point 0.19 of the width into the box and half way between the first two labels, which is
    // the middle of the top colour cell.
    const double cx = 60 + 0.3 * W - 0.11 * W;
    const double cy = (legend->m_labelY[0] + legend->m_labelY[1]) / 2;
    float r = 0, g = 0, b = 0;
    // The top one of nine cells spans 4 / 9 = 0.444, so its middle stands for 4 - 0.222 = 3.778.
    legend->GetColor(4 - 4.0 / 9 / 2, 0, 4, r, g, b);
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(static_cast<int>(cx), static_cast<int>(cy)), r, g, b, 10))
        << orva::test::Describe(m_context.Pixel(static_cast<int>(cx), static_cast<int>(cy)));
    // Beside the legend the mesh still shows.
    ASSERT_LT(60 + W, 130);
    // Pixel (130, 50) is world (25, 13.3), on the mesh; the assertion above makes sure that the
    // legend ends left of it.
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(130, 50), 0, 1, 0, 10));
    // The titles: the variable at the top (kept inside the window), the time line below.
    EXPECT_GT(Inked(0, 110, 200, 150), 20);
    EXPECT_GT(Inked(140, 25, 200, 45), 10);
}

TEST_F(RendererTest, NegativePlanesOnlyWhenShownAndTheBedPlaneOfThe3DKind)
{
    CGLRenderer renderer;
    renderer.Initialize(Device());
    CGLStructuredMeshPlane* plane = LoadMesh(renderer, 2.0);
    // The set's planes are indexed again after the change, before the next draw uses them.
    plane->SetIndex(-1);
    renderer.GetFirstPlaneSet()->Planes().RebuildIndex();
    renderer.Legend()->SetVisible(0);
    DrawScene(renderer, 0, 30, 0, 30);
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(100, 50), 1, 1, 1, 10));
    m_context.Clear();
    // The same plane and view as before; only this flag turns the middle of the mesh from white to
    // green.
    renderer.m_showNegativePlanes = 1;
    DrawScene(renderer, 0, 30, 0, 30);
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(100, 50), 0, 1, 0, 10));

    // The 3D model kind with the frame on lights the bed pass and leaves the light off.
    Global().m_modelKind = 6;
    plane->SetIndex(88888);
    renderer.GetFirstPlaneSet()->Planes().RebuildIndex();
    // Two draws have left the light on, so the 0 further down comes from the draw of the 3D kind.
    EXPECT_EQ(renderer.m_lightOn, 1);
    DrawScene(renderer, 0, 30, 0, 30);
    EXPECT_EQ(renderer.m_lightOn, 0);
}

TEST_F(RendererTest, FreeTextsAroundTheLegendAndContourLabels)
{
    CGLRenderer renderer;
    renderer.Initialize(Device());
    CGLStructuredMeshPlane* plane = LoadMesh(renderer, 2.0);
    CGLPlotLegend* legend = renderer.Legend();
    legend->SetValueRange(0, 4);
    legend->SetPrecision(1);  // labels "4.0": the box, as wide as they need, ends before x = 130
    legend->SetPosition(60, 98);
    legend->SetHeight(80);
    CGLTextSet* texts = renderer.FindTextSet(L"Text");
    // A world text under the legend, a screen text over it, both filled red boxes.
    CGLText* world = texts->AddText(Device(), L"      ", 0);
    // The string is blank, so red in the picture can only be the box's fill.
    world->SetWorldAnchored(1);
    world->SetWorldPosition(25, 5, 0);  // pixel (130, 25): beside the legend
    world->SetBoxStyle(2);
    world->SetFillColor(0x0000FF);
    // In pixels the box spans 127..139 by 22..34, round the pixel (130, 25) that is read.
    const double wx[4] = {24, 28, 28, 24}, wy[4] = {4, 4, 8, 8};
    for (int k = 0; k < 4; ++k)
        world->SetWorldBoxCorner(k, wx[k], wy[k]);
    CGLText* screen = texts->AddText(Device(), L"      ", 1);
    // Not anchored to the world, so this is a pixel position, inside the legend's box that starts
    // at x 60.
    screen->SetPosition(62, 60, 0);
    screen->SetBoxStyle(2);
    screen->SetFillColor(0x0000FF);
    DrawScene(renderer, 0, 30, 0, 30);
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(64, 62), 1, 0, 0, 10)) << orva::test::Describe(m_context.Pixel(64, 62));
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(130, 25), 1, 0, 0, 10)) << orva::test::Describe(m_context.Pixel(130, 25));

    // The same world text under the legend's box is covered by it.
    m_context.Clear();
    for (int k = 0; k < 4; ++k)
        world->SetWorldBoxCorner(k, wx[k] - 20, wy[k] + 15);  // pixel (82, 77): inside the legend box
    screen->SetVisible(0);
    DrawScene(renderer, 0, 30, 0, 30);
    const int margin = static_cast<int>(60 + 0.03 * legend->m_width);  // the box's white margin
    EXPECT_TRUE(orva::test::Near(m_context.Pixel(margin, 77), 1, 1, 1, 10))
        << orva::test::Describe(m_context.Pixel(margin, 77));

    // Contour labels show only while the plane shows contours.
    legend->SetVisible(0);
    world->SetVisible(0);
    CGLText* label = plane->ContourLabels()->AddText(Device(), L"2.0000", 0);
    label->SetPosition(20, 130, 0);
    m_context.Clear();
    DrawScene(renderer, 0, 30, 0, 30);
    // Titles may already leave ink in this area, so the count without contours is the base to
    // compare with. The mesh ends at y 100, so the ink added up here is the label and not the
    // contour lines.
    const int without = Inked(15, 120, 60, 148);
    plane->m_showContours = 1;
    m_context.Clear();
    DrawScene(renderer, 0, 30, 0, 30);
    EXPECT_GT(Inked(15, 120, 60, 148), without + 10);
}

TEST_F(RendererTest, WorldOutlineTextKeepsItsCellSizeWhateverTheSpan)
{
    CGLRenderer renderer;
    renderer.Initialize(Device());
    CGLStructuredMeshPlane* plane = LoadMesh(renderer, 2.0);
    // With plane, legend and time line hidden, the text is the only ink in the rows 10 to 100 that
    // are searched.
    plane->m_visible = 0;
    renderer.Legend()->SetVisible(0);
    renderer.FindTextSet(L"Title")->FindText(1)->SetVisible(0);
    CGLText* t = renderer.FindTextSet(L"Text")->AddText(Device(), L"HHHHH", 0);
    t->SetOutlineFont(1);
    t->SetWorldAnchored(1);
    t->SetWorldPosition(0, 15, 0);
    // Gives the first and last column with ink, or -1 for both when there is none.
    auto inkedColumns = [&] {
        const auto pixels = Pixels();
        int first = -1, last = -1;
        for (int x = 0; x < 200; ++x)
            if (orva::test::CountPixels(pixels, 200, x, 10, x + 1, 100, 1, 1, 1, false, 40) > 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return std::make_pair(first, last);
    };
    // The world box -15..45 spans 180 pixels of a 200-pixel window: cells of 8 x 180 / 200.
    DrawScene(renderer, 0, 30, 0, 30);
    auto [first, last] = inkedColumns();
    // World x 0 is pixel 55, and five cells of 7.2 pixels make a text 36 pixels wide.
    EXPECT_NEAR(first, 55, 2);
    EXPECT_NEAR(last - first, 5 * 7.2, 6);
    // Twice the span: the same size on screen.
    m_context.Clear();
    DrawScene(renderer, -30, 60, -30, 60);
    auto [first2, last2] = inkedColumns();
    // Only the widths are compared, as the start moves: world x 0 is now at pixel 85.
    EXPECT_NEAR(last2 - first2, last - first, 2);
}

// A 3D legend laid out in a view too low for the title over it is drawn lower, the title
// inside; once the view has its size the legend goes where a fresh start puts it, and one
// the user dragged stays where it was dragged.
TEST_F(RendererTest, ALegendKeptUnderTheTopStillFollowsTheLayoutWhenTheViewGrows)
{
    Global().m_modelKind = 6;
    Global().m_marginTop = 0;
    CGLRenderer renderer;
    renderer.Initialize(Device());
    CGLPlotLegend& legend = *renderer.Legend();
    legend.m_title = L"Velocity Magnitude (m/s)";
    const CGlobalData& g = Global();
    // Works out the layout for any view size with the margins as they are at the time of the call.
    auto layout = [&](double width, double height) {
        return DefaultAnnotationLayout(width, height, g.m_marginLeft, g.m_marginRight, g.m_marginTop, g.m_marginBottom);
    };
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "dragged" : "as laid out");
        const AnnotationLayout low = layout(200, 40), full = layout(200, 150);
        // Puts the legend back to the low layout, so the second pass does not depend on where the
        // first one left it.
        ApplyAnnotationLayout(renderer, low);
        Global().m_viewportHeight = 40;
        legend.Draw();
        ASSERT_LT(legend.m_y, low.legendY) << "the title fits over the legend's top";
        // The lowered legend sits so that the top of its title just touches the view's upper edge
        // at 40.
        EXPECT_DOUBLE_EQ(legend.m_y + legend.m_reachAbove, 40);
        if (dragged)
            legend.SetPosition(legend.m_x, 30);
        const double was = legend.m_y;
        Global().m_viewportHeight = 150;
        // Even in the undragged pass the legend is no longer at low.legendY, because Draw lowered
        // it. Comparing the two heights alone would take it for dragged and leave it low, so the
        // follow step has to tell a lowering from a move by the user.
        FollowAnnotationLayout(renderer, low, full);
        EXPECT_DOUBLE_EQ(legend.m_y, dragged ? was : full.legendY);
        // The height goes with the position: a dragged legend keeps the height of the low layout
        // too.
        EXPECT_DOUBLE_EQ(legend.m_height, dragged ? low.legendHeight : full.legendHeight);
    }
}

}

