// A case whose mesh is too dense for the screen, opened in the real frame as File > Open
// opens it: at full extent its mesh lines are drawn every k-th line, a readable grid
// instead of a dark area; zoomed in with the View menu's zoom, every line is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "render/renderer.h"
#include "render/view/display_toggles.h"
#include "tests/ui/example_view.h"

namespace {

constexpr int kZoomIn = 32939;

class DenseMeshViewTest : public ExampleViewTest {
protected:
    // An I x 30 mesh over a square, I wider than the view in pixels: its cells along I are
    // below a pixel at full extent, those along J many pixels high.
    void OpenDenseCase()
    {
        columns = view->Global().m_viewportWidth + 300;
        const double dy = static_cast<double>(columns) / kRows;
        std::filesystem::create_directories(folder / "dense");
        std::ofstream out(folder / "dense/dense.geo", std::ios::binary);
        out << columns << "\t" << kRows << "\r\n";
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < columns; ++i) {
                const bool rim = i == 0 || j == 0 || i == columns - 1 || j == kRows - 1;
                out << i << "\t" << orva::FormatFixed(j * dy, 8) << "\t5.0\t" << orva::FormatFixed(0.01 * i, 8)
                    << (rim ? "\t-20000\t" : "\t0\t") << "0.03\r\n";
            }
        out.close();
        ASSERT_TRUE(document.OnOpenDocument(orva::Widen(folder / "dense/dense.geo")));
        view->OnInitialUpdate();
        orva::test::PumpEvents();
        ASSERT_NE(view->m_currentMesh, nullptr);
        ASSERT_EQ(view->m_currentMesh->GetI(), columns);
    }
    // Pixels that differ between two pictures of the same size.
    static int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        if (a.size() != b.size() || a.empty())
            return -1;
        int n = 0;
        for (std::size_t k = 0; k + 2 < a.size(); k += 3)
            n += a[k] != b[k] || a[k + 1] != b[k + 1] || a[k + 2] != b[k + 2];
        return n;
    }
    // The picture with the plane drawn at full resolution, every line.
    std::vector<unsigned char> FullResolution(CGLStructuredMeshPlane& plane)
    {
        const double kept = plane.m_thinBelowPixels;
        plane.m_thinBelowPixels = 0;
        std::vector<unsigned char> picture = Pixels();
        plane.m_thinBelowPixels = kept;
        return picture;
    }

    static constexpr int kRows = 30;
    int columns = 0;
};

TEST_F(DenseMeshViewTest, MeshLinesAreThinnedAtFullExtentAndAllDrawnZoomedIn)
{
    OpenDenseCase();
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_GT(plane->m_thinBelowPixels, 0.0);
    // Mesh lines alone over the background.
    if (plane->m_showShading)
        Command(toggles::kShading);
    if (plane->m_showMesh)
        Command(toggles::kMesh);
    const std::vector<unsigned char> bare = Pixels();
    Command(toggles::kMesh);
    ASSERT_EQ(plane->m_showMesh, 1);

    // Every line, under a pixel apart, covers the plane; the thinned grid leaves gaps
    // between its lines, which still reach across the whole plane.
    const int full = Differing(FullResolution(*plane), bare);
    const std::vector<unsigned char> atFullExtent = Pixels();
    const int thinned = Differing(atFullExtent, bare);
    ASSERT_GT(full, 10000);
    EXPECT_LT(thinned, full * 2 / 3) << thinned << " of " << full;
    EXPECT_GT(thinned, full / 10) << thinned << " of " << full;

    // Zoomed in until a cell spans several pixels: every line, the full-resolution picture.
    for (int step = 0; step < 10; ++step)
        Command(kZoomIn);
    const std::vector<unsigned char> zoomed = Pixels();
    EXPECT_EQ(Differing(zoomed, FullResolution(*plane)), 0);
    EXPECT_GT(Differing(zoomed, bare), 0);
}

}  // namespace
