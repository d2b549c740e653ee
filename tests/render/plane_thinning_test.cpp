#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/number_format.h"
#include "render/grid_thinning.h"
#include "plane_test_mesh.h"
#include "render_fixture.h"

namespace {

TEST(GridThinningTest, StrideFollowsTheOnScreenCellSize)
{
    struct Case {
        double cellPixels, minPixels;
        int stride;
    } cases[] = {
        {5.0, 2.0, 1},   {2.0, 2.0, 1},  {1.99, 2.0, 2}, {1.0, 2.0, 2}, {0.55, 2.0, 4},
        {0.4, 2.0, 5},   {0.01, 2.0, 200}, {0.0, 2.0, 1}, {-1.0, 2.0, 1}, {NAN, 2.0, 1},
        {0.5, 0.0, 1},   {1e-300, 2.0, 10000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrideForCellSize(c.cellPixels, c.minPixels), c.stride) << c.cellPixels << " px, " << c.minPixels;
}

TEST(GridThinningTest, ThinnedMeshLinesKeepWiderGaps)
{
    struct Case {
        CellPixels cells;
        int fillI, fillJ, lineI, lineJ;
    } cases[] = {
        {{3.0, 3.0}, 1, 1, 1, 1},
        {{3.0, 1.0}, 1, 2, 1, 4},  // only J is dense
        {{0.4, 0.4}, 5, 5, 10, 10},
        {{1.5, 0.0}, 2, 1, 3, 1},
    };
    for (const Case& c : cases) {
        const GridStride fill = FillStride(c.cells, 2.0), line = LineStride(c.cells, 2.0);
        EXPECT_EQ(fill.i, c.fillI) << c.cells.i;
        EXPECT_EQ(fill.j, c.fillJ) << c.cells.j;
        EXPECT_EQ(line.i, c.lineI) << c.cells.i;
        EXPECT_EQ(line.j, c.lineJ) << c.cells.j;
    }
}

TEST(GridThinningTest, StridedCellsStartOnMultiplesAndEndOnTheMesh)
{
    // Window of cells 7..20 of a mesh whose last node line is 22, every 4th line.
    const StridedRange r(7, 20, 4, 22);
    EXPECT_EQ(r.begin, 4);
    EXPECT_EQ(r.End(4), 8);
    EXPECT_EQ(r.End(20), 22);
    const StridedRange whole(0, 20, 1, 21);
    EXPECT_EQ(whole.begin, 0);
    EXPECT_EQ(whole.End(20), 21);
}

// A 1000 x 1000 plane of a smooth field on a 400 x 400 picture: at full extent a cell is
// 0.4 pixels wide.
class PlaneThinningTest : public RenderFixture {
protected:
    static constexpr int kN = 1000, kSize = 400;
    PlaneThinningTest() : RenderFixture(kSize, kSize) {}
    void SetUp() override
    {
        RenderFixture::SetUp();
        m_mesh.Bind(m_plane, Global());
        const std::size_t count = static_cast<std::size_t>(kN) * kN;
        m_values.resize(count);
        m_z.assign(count, 0.0);
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i)
                m_values[static_cast<std::size_t>(i + j * kN)] = std::sin(i / 60.0) * std::cos(j / 45.0) * 10 + i * 0.01;
        m_plane.SetScalarValues(m_values.data());
        m_plane.SetZValues(m_z.data());
        m_plane.m_rangeMin = m_plane.m_dataMin;
        m_plane.m_rangeMax = m_plane.m_dataMax;
        m_plane.m_showMesh = 0;
        m_plane.m_showBoundary = 0;
        glDisable(GL_LINE_SMOOTH);
    }
    // World window x0..x1, y0..y1 on the whole picture, the visible window around it.
    void Look(double x0, double x1, double y0, double y1)
    {
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(x0, x1, y0, y1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Global().m_visibleIMin = std::max(0, static_cast<int>(x0) - 5);
        Global().m_visibleIMax = std::min(kN, static_cast<int>(x1) + 6);
        Global().m_visibleJMin = std::max(0, static_cast<int>(y0) - 5);
        Global().m_visibleJMax = std::min(kN, static_cast<int>(y1) + 6);
    }
    std::vector<unsigned char> Picture(double thinBelowPixels)
    {
        m_plane.m_thinBelowPixels = thinBelowPixels;
        m_context.Clear();
        m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
        return Pixels();
    }
    // Pixels whose colours differ by more than `tolerance` in a channel.
    static int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int tolerance)
    {
        int count = 0;
        for (std::size_t k = 0; k + 3 < a.size(); k += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[k + static_cast<std::size_t>(c)] - b[k + static_cast<std::size_t>(c)]) > tolerance) {
                    ++count;
                    break;
                }
        return count;
    }
    static int Dark(const std::vector<unsigned char>& a)
    {
        return orva::test::CountPixels(a, kSize, 0, 0, kSize, kSize, 0, 0, 0, true, 60);
    }

    PlaneTestMesh m_mesh{kN, kN, 1.0};
    CGLStructuredMeshPlane m_plane;
    std::vector<double> m_values, m_z;
};

TEST_F(PlaneThinningTest, FullExtentShadingMatchesTheFullResolutionPicture)
{
    Look(0, kN - 1, 0, kN - 1);
    const std::vector<unsigned char> full = Picture(0);
    const std::vector<unsigned char> thinned = Picture(2.0);
    // Within the shading tests' tolerance: the thinned triangles blend across the kinks of
    // the colour map that the full ones follow.
    EXPECT_EQ(Differing(full, thinned, 12), 0);
    // The shading is really there: the two ends of the field differ.
    EXPECT_GT(Differing(full, std::vector<unsigned char>(full.size(), 255), 8), kSize * kSize * 9 / 10);

    // Contour bands: the band edges may move by a pixel, nothing more.
    m_plane.m_showShading = 0;
    m_plane.m_showContours = 1;
    m_plane.m_contourPlotType = 1;
    const int bandMismatch = Differing(Picture(0), Picture(2.0), 8);
    EXPECT_LT(bandMismatch, kSize * kSize / 25) << bandMismatch;
}

TEST_F(PlaneThinningTest, DenseMeshLinesShowAsAGridAndZoomedInEveryLineIsDrawn)
{
    m_plane.m_showShading = 0;
    m_plane.m_showMesh = 1;
    m_plane.m_meshColor = 0;
    Look(0, kN - 1, 0, kN - 1);
    // Every line at 0.4 pixels apart blackens the whole plane; the thinned grid leaves gaps.
    EXPECT_GT(Dark(Picture(0)), kSize * kSize * 95 / 100);
    const int thinnedDark = Dark(Picture(2.0));
    EXPECT_LT(thinnedDark, kSize * kSize * 3 / 4);
    EXPECT_GT(thinnedDark, kSize * kSize / 4);

    // Zoomed onto 100 x 100 cells (4 pixels a cell): every grid line, at full resolution.
    Look(300, 400, 500, 600);
    const std::vector<unsigned char> zoomed = Picture(2.0);
    EXPECT_EQ(Differing(zoomed, Picture(0), 0), 0);
    int linesHit = 0;
    for (int i = 301; i < 400; ++i) {
        const int x = static_cast<int>((i - 300) * 4.0);
        if (orva::test::CountPixels(zoomed, kSize, x - 1, 200, x + 2, 201, 0, 0, 0, true, 60) > 0)
            ++linesHit;
    }
    EXPECT_EQ(linesHit, 99);
}

TEST_F(PlaneThinningTest, NodesBetweenThinnedLinesStillShowWhenZoomedAndInValues)
{
    // A spike at a node that no thinned line passes through.
    const int spike = 503 + 501 * kN;
    m_values[static_cast<std::size_t>(spike)] = m_plane.m_rangeMax;
    Look(0, kN - 1, 0, kN - 1);
    Picture(2.0);
    const std::wstring spikeText = orva::Widen(orva::FormatFixed(m_plane.m_rangeMax, 6));
    EXPECT_NE(m_plane.GetCursorValueText(503.2, 500.9).find(spikeText), std::wstring::npos);

    // Zoomed in, the spike's colour is drawn at its node: the colour cache follows the value.
    Look(493, 513, 491, 511);
    const std::vector<unsigned char> before = Picture(2.0);
    const std::size_t at = (static_cast<std::size_t>(200) * kSize + 200) * 4;
    m_values[static_cast<std::size_t>(spike)] = m_plane.m_rangeMin;
    const std::vector<unsigned char> after = Picture(2.0);
    float r = 0, g = 0, b = 0;
    m_plane.GetColor(m_plane.m_rangeMin, m_plane.m_rangeMin, m_plane.m_rangeMax, r, g, b);
    EXPECT_NEAR(after[at], r * 255, 12);
    EXPECT_NEAR(after[at + 1], g * 255, 12);
    EXPECT_NEAR(after[at + 2], b * 255, 12);
    EXPECT_GT(std::abs(before[at] - after[at]) + std::abs(before[at + 2] - after[at + 2]), 60);
}

}  // namespace
