// View 3D of the example through the real frame: the frame around the dry islands stays
// within the bed's height, at every vertical scale.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "render/renderer.h"
#include "tests/ui/example_view.h"

namespace {

class View3DTest : public ExampleViewTest {
protected:
    // Draws the view and counts the coloured (not white, not grey) pixels that lie more than
    // 6 pixels below, on screen, the point a tenth of the bed's relief under the lowest bed
    // of the nodes drawn in their column.
    int ColouredBelowTheBed()
    {
        const std::vector<unsigned char> pixels = Pixels();
        EXPECT_FALSE(pixels.empty());
        const int width = view->Global().m_viewportWidth;

        const CGlobalData& g = view->Global();
        CGLRenderer& r = *view->m_renderer;
        r.SetViewport(g.m_viewportWidth, g.m_viewportHeight, g.m_marginLeft, g.m_marginRight, g.m_marginBottom,
                      g.m_marginTop);
        const auto& e = view->m_viewExtent;
        r.SetProjection(e[0], e[1], e[2], e[3], e[4], e[5]);
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const double low = r.m_sceneZMin - 0.1 * (r.m_sceneZMax - r.m_sceneZMin);
        std::vector<double> floor(static_cast<std::size_t>(width), -1);
        const CGLStructuredMeshPlane& plane = *view->m_current2dPlane;
        for (int n = 0; n < plane.m_nodeCount; ++n) {
            double sx = 0, sy = 0, sz = 0;
            gluProject(plane.m_nodes[n].m_x - g.m_originX, plane.m_nodes[n].m_y - g.m_originY, low, model, projection,
                       viewport, &sx, &sy, &sz);
            for (int x = static_cast<int>(sx) - 4; x <= static_cast<int>(sx) + 4; ++x)
                if (x >= 0 && x < width && (floor[static_cast<std::size_t>(x)] < 0 || sy < floor[static_cast<std::size_t>(x)]))
                    floor[static_cast<std::size_t>(x)] = sy;
        }
        int coloured = 0;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < static_cast<int>(floor[static_cast<std::size_t>(x)]) - 6; ++y) {
                const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
                const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                coloured += hi - lo > 20;
            }
        return coloured;
    }

};

TEST_F(View3DTest, NothingHangsBelowTheBedAtAnyVerticalScale)
{
    Command(32786);  // View 3D
    ASSERT_EQ(view->m_renderer->m_view2D, 0);
    EXPECT_EQ(view->m_renderer->m_frameOn, 1);
    // The mesh marks the islands' rims boundary, so the frame walls them in.
    EXPECT_EQ(ColouredBelowTheBed(), 0);
    const double scale = view->m_renderer->m_zScale;
    for (int step = 0; step < 3; ++step)
        Command(32809);  // Increase Scale in Z Direction
    ASSERT_GT(view->m_renderer->m_zScale, scale);
    EXPECT_EQ(ColouredBelowTheBed(), 0);
}

}
