/*
 * Checks how CGLRenderer draws elevation points, a poly-line and shape objects, by reading pixels
 * of a window where one world unit is one pixel. Shape() builds the test objects; each test hands
 * its array to a setter, which also prepares derived data such as the elevation range or the
 * normals, and then calls the matching draw method. Untouched pixels are white, so Inked serves to
 * show that an area stayed empty. Flags on the caller's shapes take effect at the next draw
 * without another setter call, so the array must stay alive and in place while the renderer uses
 * it.
 */
#include <GL/gl.h>

#include "datastore/point_cloud.h"
#include "datastore/shape_record.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace {

using orva::test::Describe;
using orva::test::Near;

// Builds a shape from its points and the index of the first vertex of each part; the default is
// one part that starts at vertex 0.
CSHPObject Shape(int type, std::vector<std::pair<double, double>> points, std::vector<int> parts = {0})
{
    CSHPObject s;
    s.m_shapeType = type;
    // The part and vertex arrays are sized before they are filled, since the loops write by index.
    s.SetPartCount(static_cast<int>(parts.size()));
    for (size_t p = 0; p < parts.size(); ++p)
        s.m_partStart[p] = parts[p];
    s.AllocateVertices(static_cast<int>(points.size()));
    for (size_t v = 0; v < points.size(); ++v) {
        s.m_x[v] = points[v].first;
        s.m_y[v] = points[v].second;
    }
    return s;
}

// World 500..600 x 500..600 over a 100 x 100 window, drawn with the origin at (500, 500).
class ScatterShapesDrawTest : public RenderFixture {
protected:
    ScatterShapesDrawTest() : RenderFixture(100, 100) {}
    void SetUp() override
    {
        RenderFixture::SetUp();
        Global().m_originX = Global().m_originY = 500;
        Global().m_extentXMin = Global().m_extentYMin = 500;
        Global().m_extentXMax = Global().m_extentYMax = 600;
        glViewport(0, 0, 100, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 100, 0, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
    }
    orva::test::Rgba At(double worldX, double worldY) { return m_context.Pixel(int(worldX - 500), int(worldY - 500)); }
};

TEST_F(ScatterShapesDrawTest, ScatterPointsAreColouredByElevation)
{
    CGLRenderer renderer;
    std::vector<CWHMeshNode> nodes(3);
    // The range is -2..8, so 3 lies at (3 + 2) / 10 = 0.5 and is green, between blue at the
    // minimum and red at the maximum.
    nodes[0].Set(520, 520, -2, 0);
    nodes[1].Set(550, 550, 3, 0);
    nodes[2].Set(580, 580, 8, 0);
    renderer.SetScatterPoints(nodes.data(), 3);
    EXPECT_EQ(renderer.m_scatterVisible, 1);
    EXPECT_EQ(renderer.m_scatterMin, -2);
    EXPECT_EQ(renderer.m_scatterMax, 8);
    CWHPolyLine line;
    line.AddPoint(520, 580, 0, 0);
    renderer.SetPolyLine(&line);
    renderer.DrawScatterPoints();
    EXPECT_TRUE(Near(At(520, 520), 0, 0, 1)) << Describe(At(520, 520));
    EXPECT_TRUE(Near(At(550, 550), 0, 1, 0)) << Describe(At(550, 550));
    EXPECT_TRUE(Near(At(580, 580), 1, 0, 0)) << Describe(At(580, 580));
    EXPECT_TRUE(Near(At(520, 580), 1, 1, 1)) << "the poly-line is hidden";
    // SetPolyLine alone does not show the line; this flag does.
    renderer.m_polyLineVisible = 1;
    renderer.DrawScatterPoints();
    EXPECT_TRUE(Near(At(520, 580), 0, 0, 0)) << Describe(At(520, 580));

    // All of one elevation: all blue.
    m_context.Clear();
    for (CWHMeshNode& n : nodes)
        n.m_z = 4;
    // Passing the nodes again renews the range to 4..4. Against the old -2..8 an elevation of 4
    // would lie at 0.6 and not be blue. A range of zero width must not be divided by.
    renderer.SetScatterPoints(nodes.data(), 3);
    renderer.DrawScatterPoints();
    for (double p : {520, 550, 580})
        EXPECT_TRUE(Near(At(p, p), 0, 0, 1)) << Describe(At(p, p));

    // With no points the limits keep the start values of the search, the minimum above the
    // maximum, which marks an empty range.
    renderer.SetScatterPoints(nodes.data(), 0);
    EXPECT_EQ(renderer.m_scatterMin, 1e20);
    EXPECT_EQ(renderer.m_scatterMax, -1e20);
}

TEST_F(ScatterShapesDrawTest, EveryPartOfAPolygonIsFilledAndOutlined)
{
    // Three parts: a ring of eight vertices (tessellated), a triangle and a square.
    std::vector<CSHPObject> shapes;
    // A part ends where the next one starts: vertices 0..7, 8..10 and 11..14, the last part ending
    // at the vertex count of 15.
    shapes.push_back(Shape(5,
                           {{510, 510}, {530, 510}, {550, 510}, {550, 530}, {550, 550}, {530, 550}, {510, 550},
                            {510, 530}, {560, 510}, {590, 510}, {575, 540}, {560, 560}, {590, 560}, {590, 590},
                            {560, 590}},
                           {0, 8, 11}));
    // Colours hold red in the lowest byte, then green, then blue.
    shapes[0].m_fillColour = 0x00FF00;  // green
    shapes[0].m_lineColour = 0x0000FF;  // red
    shapes[0].m_mMin = shapes[0].m_mMax = 3;  // no value colouring
    CGLRenderer renderer;
    renderer.SetShapeObjects(shapes.data(), 1);
    EXPECT_EQ(renderer.m_shapesLoaded, 1);
    // One normal for each of the 15 vertices, ready before the first draw.
    EXPECT_EQ(renderer.m_shapeNormals.size(), 15u);
    renderer.DrawShapes();
    // One point well inside each part; the triangle spans x 565..585 at y 520.
    for (auto [x, y] : {std::pair{530.0, 530.0}, {575.0, 520.0}, {575.0, 575.0}})
        EXPECT_TRUE(Near(At(x, y), 0, 1, 0)) << x << "," << y << " " << Describe(At(x, y));
    for (auto [x, y] : {std::pair{520.0, 510.0}, {590.0, 575.0}})
        EXPECT_TRUE(Near(At(x, y), 1, 0, 0, 60)) << x << "," << y << " " << Describe(At(x, y));
    // Both points lie outside the parts, left of the square and above the ring, so a fill that ran
    // from one part into another would show here.
    EXPECT_TRUE(Near(At(555, 580), 1, 1, 1));
    EXPECT_TRUE(Near(At(530, 570), 1, 1, 1));

    // Selected: drawn once more in magenta.
    shapes[0].m_selected = 1;
    renderer.DrawShapes();
    EXPECT_TRUE(Near(At(520, 510), 1, 0, 1, 60)) << Describe(At(520, 510));
    EXPECT_TRUE(Near(At(530, 530), 0, 1, 0)) << "the fill stays";

    // Hidden shapes and a count of 0 draw nothing.
    m_context.Clear();
    shapes[0].m_visible = 0;
    renderer.DrawShapes();
    EXPECT_EQ(Inked(0, 0, 100, 100), 0);
    shapes[0].m_visible = 1;
    renderer.SetShapeObjects(shapes.data(), 0);
    EXPECT_EQ(renderer.m_shapeCount, 0);
    renderer.DrawShapes();
    EXPECT_EQ(Inked(0, 0, 100, 100), 0);
}

TEST_F(ScatterShapesDrawTest, ClockwiseOuterRingsAreFilled)
{
    // Shapefile outer rings run clockwise.
    std::vector<CSHPObject> shapes;
    // The ring goes up the left side first, against the direction of the eight-vertex ring in the
    // test above. Its centre is 40 units from each side, so only the fill can colour it.
    shapes.push_back(Shape(5, {{510, 510}, {510, 550}, {510, 590}, {550, 590}, {590, 590}, {590, 550}, {590, 510},
                               {550, 510}}));
    shapes[0].m_fillColour = 0x00FF00;
    CGLRenderer renderer;
    renderer.SetShapeObjects(shapes.data(), 1);
    renderer.DrawShapes();
    EXPECT_TRUE(Near(At(550, 550), 0, 1, 0)) << Describe(At(550, 550));
}

TEST_F(ScatterShapesDrawTest, LinesTakeTheColourOfTheirFirstVertexValue)
{
    std::vector<CSHPObject> shapes;
    shapes.push_back(Shape(3, {{510, 520}, {550, 520}, {590, 520}}));
    // A width of 4 makes the line cover the probed pixel row.
    shapes[0].m_lineWidth = 4;
    shapes[0].m_mMin = 0;
    shapes[0].m_mMax = 10;
    // The segment 510..550 starts at value 0 and is blue throughout, the segment 550..590 starts
    // at 10 and is red. Blending between the vertices would give a mixed colour at 530, halfway
    // along.
    shapes[0].m_m = {0, 10, 10};
    CGLRenderer renderer;
    renderer.SetShapeObjects(shapes.data(), 1);
    renderer.DrawShapes();
    EXPECT_TRUE(Near(At(530, 520), 0, 0, 1, 30)) << Describe(At(530, 520));
    EXPECT_TRUE(Near(At(570, 520), 1, 0, 0, 30)) << Describe(At(570, 520));
}

TEST_F(ScatterShapesDrawTest, PointMarkersOfEachKind)
{
    // Half-size a = (100 + 100) x scale / 5000: scale 250 gives a = 10.
    struct Case {
        int marker;
        bool centreInked, edgeInked;
    } cases[] = {{2, false, true}, {8, true, true}, {4, false, true}, {10, true, true}, {-1, false, false}};
    for (const Case& c : cases) {
        m_context.Clear();
        std::vector<CSHPObject> shapes;
        shapes.push_back(Shape(1, {{550, 550}}));
        shapes[0].m_pointColour = 0xFF0000;  // blue
        shapes[0].m_markerType = c.marker;
        shapes[0].m_pointScale = 250;
        CGLRenderer renderer;
        renderer.SetShapeObjects(shapes.data(), 1);
        renderer.DrawShapes();
        EXPECT_EQ(Near(At(550, 552), 0, 0, 1), c.centreInked) << c.marker << " " << Describe(At(550, 552));
        // The lower edge of the square, the upper one of the inverted triangle.
        const double edgeY = c.marker == 4 || c.marker == 10 ? 560 : 540;
        // A small box about the middle of the edge, columns 48..52 and three rows, catches the
        // line even if it lands a pixel off.
        EXPECT_EQ(Inked(48, int(edgeY - 500) - 1, 53, int(edgeY - 500) + 2) > 0, c.edgeInked) << c.marker;
        EXPECT_EQ(Inked(0, 0, 100, 30), 0) << c.marker;
    }

    // Every marker type stays within its half-size of the point; outlines leave the centre
    // empty, filled markers and the cross of type 12 cover it.
    for (int marker = 0; marker <= 12; ++marker) {
        m_context.Clear();
        std::vector<CSHPObject> one;
        // Type 11 has to give a marker just as type 1 does above.
        one.push_back(Shape(11, {{550, 550}}));
        one[0].m_markerType = marker;
        one[0].m_pointScale = 250;
        CGLRenderer renderer;
        renderer.SetShapeObjects(one.data(), 1);
        renderer.DrawShapes();
        // The marker reaches 540..560, pixels 40..60; the box adds 2 pixels on each side for the
        // line width. Equal counts mean that nothing lies outside it, and the lower limit of 10
        // keeps an empty picture from passing.
        const int inside = Inked(38, 38, 63, 63), all = Inked(0, 0, 100, 100);
        EXPECT_GT(inside, 10) << marker;
        EXPECT_EQ(all, inside) << marker;
        EXPECT_EQ(Inked(49, 49, 52, 52) > 0, marker >= 6) << marker;
    }

    // A multipoint of two filled squares: two separate markers, nothing between them.
    m_context.Clear();
    std::vector<CSHPObject> shapes;
    shapes.push_back(Shape(8, {{520, 550}, {580, 550}}));
    shapes[0].m_markerType = 8;
    // 200 x 125 / 5000 = 5, so the squares span 515..525 and 575..585 and leave 550 free.
    shapes[0].m_pointScale = 125;  // a = 5
    CGLRenderer renderer;
    renderer.SetShapeObjects(shapes.data(), 1);
    renderer.DrawShapes();
    EXPECT_TRUE(Near(At(520, 550), 0, 0, 0)) << Describe(At(520, 550));
    EXPECT_TRUE(Near(At(580, 550), 0, 0, 0)) << Describe(At(580, 550));
    EXPECT_TRUE(Near(At(550, 550), 1, 1, 1)) << Describe(At(550, 550));
}

}
