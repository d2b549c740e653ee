/*
 * Runs the complete CGLRenderer::Draw on a flat view and checks by pixel that shapes, scatter
 * points and sandbags all appear, can be switched off, and lie in the right order. SetUp makes a
 * renderer with one plane and a green square; each test binds its objects and calls Draw(), which
 * sets the projection before drawing.
 */
#include <GL/gl.h>

#include <memory>
#include <vector>

#include "boundary/sandbag_set.h"
#include "datastore/shape_record.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace {

using orva::test::Describe;
using orva::test::Near;

// The renderer's own draw runs the shapes, the scatter points and the sandbags of the 2D view.
class SceneObjectsDrawTest : public RenderFixture {
protected:
    SceneObjectsDrawTest() : RenderFixture(100, 100) {}
    void SetUp() override
    {
        RenderFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // code below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        Global().m_originX = Global().m_originY = 500;
        renderer = std::make_unique<CGLRenderer>();
        renderer->AddPlaneSet(L"Plane_IJ", 0)->AddPlane(L"Plane_IJ_1", 0);
        renderer->SetViewport(100, 100, 0, 0, 0, 0);
        // A green polygon over 510..530 in both directions.
        square.m_shapeType = 5;
        square.SetPartCount(1);
        square.AllocateVertices(4);
        const double xs[4] = {510, 530, 530, 510}, ys[4] = {510, 510, 530, 530};
        for (int v = 0; v < 4; ++v) {
            square.m_x[static_cast<size_t>(v)] = xs[v];
            square.m_y[static_cast<size_t>(v)] = ys[v];
        }
        square.m_fillColour = 0x00FF00;
    }
    void TearDown() override
    {
        // The renderer goes before the base is torn down, the reverse of SetUp. After an early
        // return the pointer is empty and reset() does nothing.
        renderer.reset();
        RenderFixture::TearDown();
    }
    void Draw()
    {
        // Drawing sandbags leaves blending on, so each pass starts by turning it off.
        glDisable(GL_BLEND);
        renderer->SetProjection(0, 100, 0, 100, 0, 0);
        renderer->Draw();
    }
    // World 500..600 in both directions over the window, origin (500, 500).
    orva::test::Rgba At(double x, double y) { return m_context.Pixel(int(x - 500), int(y - 500)); }

    // Declared before the square, it would by itself be destroyed after it; the reset in TearDown
    // ends it while the square still exists.
    std::unique_ptr<CGLRenderer> renderer;
    CSHPObject square;
};

TEST_F(SceneObjectsDrawTest, DrawShowsShapesScatterPointsAndSandbags)
{
    renderer->SetShapeObjects(&square, 1);

    std::vector<CWHMeshNode> points(2);
    points[0].Set(570, 520, 0, 0);
    // Elevations 0 and 1 are the ends of the range, hence blue and red.
    points[1].Set(580, 520, 1, 0);
    renderer->SetScatterPoints(points.data(), 2);

    CSandbagSet bags;
    bags.AddBags(1);
    // Corners run left top, left bottom, right bottom, right top; the centre is (550, 570).
    const double bx[4] = {540, 540, 560, 560}, by[4] = {590, 550, 550, 590};
    for (int c = 0; c < 4; ++c) {
        bags.Records()[0].m_x[c] = bx[c];
        bags.Records()[0].m_y[c] = by[c];
    }
    bags.Records()[0].m_height = 1;
    renderer->SetSandbags(&bags);

    Draw();
    EXPECT_TRUE(Near(At(520, 520), 0, 1, 0, 80)) << Describe(At(520, 520));
    EXPECT_TRUE(Near(At(570, 520), 0, 0, 1)) << Describe(At(570, 520));
    EXPECT_TRUE(Near(At(580, 520), 1, 0, 0)) << Describe(At(580, 520));
    // The only bag is the last one: the red highlight at alpha 0.8 over white.
    EXPECT_TRUE(Near(At(550, 570), 0.84, 0.36, 0.36)) << Describe(At(550, 570));

    m_context.Clear();
    renderer->m_sandbagsVisible = 0;
    // The setter takes the address of a flag; the sandbag flag, already 0, serves to hide the
    // points too.
    renderer->SetScatterPointsVisible(&renderer->m_sandbagsVisible);
    renderer->SetShapeObjects(&square, 0);
    Draw();
    EXPECT_TRUE(Near(At(520, 520), 1, 1, 1)) << Describe(At(520, 520));
    EXPECT_TRUE(Near(At(570, 520), 1, 1, 1)) << Describe(At(570, 520));
    EXPECT_TRUE(Near(At(550, 570), 1, 1, 1)) << Describe(At(550, 570));
}

TEST_F(SceneObjectsDrawTest, ShapesLieOverTheScatterPointsUnderThem)
{
    renderer->SetShapeObjects(&square, 1);
    // A survey point inside the polygon and one beside it.
    std::vector<CWHMeshNode> points(2);
    // Both points have the same elevation and so are blue. The one beside the square proves that
    // points are drawn at all, so green at the other means it is covered.
    points[0].Set(520, 520, 0, 0);
    points[1].Set(570, 520, 0, 0);
    renderer->SetScatterPoints(points.data(), 2);
    Draw();
    EXPECT_TRUE(Near(At(520, 520), 0, 1, 0, 80)) << Describe(At(520, 520));
    EXPECT_TRUE(Near(At(570, 520), 0, 0, 1)) << Describe(At(570, 520));
}

}
