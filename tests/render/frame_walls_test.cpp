// The walls and covers of the 3D frame around inactive ground, drawn by the whole renderer
// over a mesh far from z 0: they stay between the bed's z range and a tenth of it below,
// whatever the world origin and the vertical scale.
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "datastore/structured_mesh.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace {

class FrameWallsTest : public RenderFixture {
protected:
    FrameWallsTest() : RenderFixture(200, 200) {}

    // 5 x 5 nodes 10 apart; the bed rises 2 per column from 100 to 108. Nodes (1..3, 0) and
    // (1..3, 1) are inactive, so the mesh marks the second row boundary and leaves the rim
    // inactive: frame covers and walls along y = 10.
    void SetUp() override
    {
        RenderFixture::SetUp();
        Global().m_originZ = 100;
        mesh.Setup(L"key", 0, 5, 5, 1);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                const bool hole = i >= 1 && i <= 3 && j <= 1;
                nodes[i + 5 * j].Set(i * 10.0, j * 10.0, 100 + 2.0 * i, hole ? -10000 : 0);
                bed.push_back(100 + 2.0 * i);
            }
        mesh.BuildElements();
        values.assign(25, 4.0);  // red: no blue in the shading
        Global().m_visibleIMin = Global().m_visibleJMin = 0;
        Global().m_visibleIMax = Global().m_visibleJMax = 5;

        renderer.Initialize(Device());
        renderer.AddPlaneSet(L"Plane_IJ", 0);
        plane = renderer.GetFirstPlaneSet()->AddPlane(L"Plane_IJ", 0);
        plane->Initialize(L"Plane_IJ", 0, 0);
        // Bound the way the load hub binds a geometry: fit, then values and heights.
        renderer.FitToMesh(mesh.GetNodes(), 5, 5, 1);
        plane->SetElements(mesh.GetElements(), mesh.GetElementCount());
        plane->SetScalarValues(values.data());
        plane->SetZValues(bed.data());
        plane->m_rangeMin = 0;
        plane->m_rangeMax = 4;
        plane->m_showMesh = 0;
        plane->m_wallColor = 0xFF0000;  // blue
        plane->m_boundaryColor = 0xFF0000;
        renderer.Legend()->SetVisible(0);
        for (int k = 0; k < 2; ++k)
            renderer.FindTextSet(L"Title")->FindText(k)->SetVisible(0);
        // Seen from the front (looking along +y), z up the screen, plain colours.
        const int off = 0;
        const double side = -90;
        renderer.Set2DView(&off);
        renderer.SetLighting(&off);
        renderer.SetTextures(&off);
        renderer.m_bedTextureOn = 0;
        renderer.SetRotationX(&side);
    }

    // Draws the scene and gives the lowest and highest row of blue pixels (-1 without any)
    // and the rows the world heights zLow and zHigh (relative to the origin) project to.
    struct Rows {
        int lowest = -1, highest = -1;
        double zLow = 0, zHigh = 0;
    };
    Rows Draw(double zLow, double zHigh)
    {
        m_context.Clear();
        renderer.SetViewport(200, 200, 0, 0, 0, 0);
        renderer.SetProjection(-10, 50, -30, 30, 0, 8);
        renderer.Draw();
        GLdouble model[16], projection[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        auto row = [&](double z) {
            const double p[4] = {20, 10, z, 1};
            double eye[4] = {0, 0, 0, 0}, clip[4] = {0, 0, 0, 0};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    eye[r] += model[c * 4 + r] * p[c];
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    clip[r] += projection[c * 4 + r] * eye[c];
            return (clip[1] / clip[3] + 1) / 2 * 200;
        };
        Rows rows;
        rows.zLow = row(zLow);
        rows.zHigh = row(zHigh);
        const std::vector<unsigned char> pixels = Pixels();
        for (int y = 0; y < 200; ++y)
            if (orva::test::CountPixels(pixels, 200, 0, y, 200, y + 1, 0, 0, 1, true, 40) > 0) {
                if (rows.lowest < 0)
                    rows.lowest = y;
                rows.highest = y;
            }
        return rows;
    }

    CWHStructuredMesh mesh;
    std::vector<double> bed, values;
    CGLRenderer renderer;
    CGLStructuredMeshPlane* plane = nullptr;
};

TEST_F(FrameWallsTest, TheMeshMarksTheWallRowBoundary)
{
    const CWHMeshNode* nodes = mesh.GetNodes();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(nodes[i].m_type, -10000) << i;
        EXPECT_EQ(nodes[i + 5].m_type, -20000) << i;
    }
    // The plane's z range is the bed's, in world z.
    EXPECT_DOUBLE_EQ(plane->m_zMin, 100);
    EXPECT_DOUBLE_EQ(plane->m_zMax, 108);
}

TEST_F(FrameWallsTest, WallsReachATenthOfTheBedReliefBelowTheBedAtEveryVerticalScale)
{
    // Relative to the origin the bed spans 0..8; the boundary walls go down to 0 - 0.8 and
    // the frame's walls and covers up to 8.
    for (double scale : {1.0, 3.0, 6.0}) {
        renderer.SetZScale(&scale);
        const Rows rows = Draw(-0.8, 8);
        ASSERT_GE(rows.lowest, 0) << scale;
        EXPECT_NEAR(rows.lowest, rows.zLow, 2) << scale;
        EXPECT_NEAR(rows.highest, rows.zHigh, 2) << scale;
    }
}

TEST_F(FrameWallsTest, WithoutTheFrameNoWallHangsBelowTheBed)
{
    const int off = 0;
    renderer.SetFrame(&off);
    const Rows rows = Draw(0, 8);
    // The frame's covers and walls up to the top stay; nothing below the bed.
    ASSERT_GE(rows.lowest, 0);
    EXPECT_GE(rows.lowest, rows.zLow - 2);
    EXPECT_NEAR(rows.highest, rows.zHigh, 2);
}

}
