// The mesh lines and boundary lines of a plane, drawn in batches: every side and every
// boundary edge where it lies, in its colours.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "datastore/data_set.h"
#include "render/colour_map.h"
#include "render/plane_binding.h"
#include "plane_test_mesh.h"
#include "render_fixture.h"

namespace {

class PlaneLinesTest : public RenderFixture {
protected:
    PlaneLinesTest() : RenderFixture(200, 200) {}
    // 3 x 3 nodes 80 pixels apart from (20, 20); the middle node is active, the rim is
    // boundary.
    void SetUp() override
    {
        RenderFixture::SetUp();
        CWHMeshNode* nodes = m_mesh.Nodes();
        for (int k = 0; k < 9; ++k)
            nodes[k].m_type = k == 4 ? 0 : -20000;
        m_mesh.mesh.BuildElements();
        m_mesh.Bind(m_plane, Global());
        m_plane.SetScalarValues(m_values.data());
        m_plane.SetZValues(m_z.data());
        m_plane.m_rangeMin = 0;
        m_plane.m_rangeMax = 2;
        m_plane.m_showShading = 0;
        SetPixelProjection();
        glDisable(GL_LINE_SMOOTH);
    }
    // The plane draws smooth lines: a line pixel is its colour over the white background
    // at some coverage, at least half.
    bool Is(int x, int y, double r, double g, double b)
    {
        const orva::test::Rgba p = m_context.Pixel(x, y);
        const double want[3] = {r * 255, g * 255, b * 255}, got[3] = {double(p.r), double(p.g), double(p.b)};
        int strongest = 0;
        for (int c = 1; c < 3; ++c)
            if (255 - want[c] > 255 - want[strongest])
                strongest = c;
        const double coverage = (255 - got[strongest]) / (255 - want[strongest]);
        bool ok = coverage >= 0.5;
        for (int c = 0; c < 3; ++c)
            ok = ok && std::abs(got[c] - (coverage * want[c] + (1 - coverage) * 255)) <= 20;
        if (!ok)
            ADD_FAILURE() << "at " << x << "," << y << ": " << orva::test::Describe(p);
        return ok;
    }
    bool Blank(int x, int y)
    {
        const orva::test::Rgba p = m_context.Pixel(x, y);
        const bool ok = orva::test::Near(p, 1, 1, 1, 8);
        if (!ok)
            ADD_FAILURE() << "at " << x << "," << y << ": " << orva::test::Describe(p);
        return ok;
    }

    PlaneTestMesh m_mesh{3, 3, 80.0, 20.0, 20.0};
    CGLStructuredMeshPlane m_plane;
    std::vector<double> m_values{0, 1, 2, 0, 1, 2, 0, 1, 2};
    std::vector<double> m_z = std::vector<double>(9, 0.0);
};

TEST_F(PlaneLinesTest, BoundaryEdgesAreDrawnOnTheRimOnlyWithOrWithoutTheFrame)
{
    m_plane.m_showMesh = 0;
    for (int frameOn : {0, 1}) {
        m_context.Clear();
        m_plane.Draw(1, frameOn, 0, 0, 0, 0, 0);
        // Rim edges in the boundary colour (magenta), bottom, top, left and right.
        Is(60, 20, 1, 0, 1);
        Is(140, 180, 1, 0, 1);
        Is(20, 140, 1, 0, 1);
        Is(180, 60, 1, 0, 1);
        // Edges to the active middle node are no boundary.
        Blank(100, 60);
        Blank(60, 100);
    }
}

TEST_F(PlaneLinesTest, MeshLinesShowEverySideInTheMeshOrValueColours)
{
    m_plane.m_showBoundary = 0;
    m_plane.m_meshColor = 0x0000FF;  // red in COLORREF order
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    for (int x : {20, 100, 180})
        for (int y : {60, 140})
            Is(x, y, 1, 0, 0);
    Is(60, 100, 1, 0, 0);
    Blank(60, 60);  // inside a cell

    // Coloured by the values: 0 on the left column, 1 in the middle, 2 on the right.
    m_context.Clear();
    m_plane.m_meshColorType = 1;
    m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
    for (int column = 0; column < 3; ++column) {
        float r = 0, g = 0, b = 0;
        MapValueToColor(1, 0, column, 0, 2, r, g, b);
        Is(20 + 80 * column, 100, r, g, b);
    }
}

TEST_F(PlaneLinesTest, MeshLinesOutlineEachDrawnCellWhateverItsNeighbours)
{
    m_plane.m_showBoundary = 0;
    m_plane.m_meshColor = 0x0000FF;
    struct Point {
        int x, y;
    };
    // The cells with an active corner: the bottom-left one alone, the bottom row, the left
    // column. Every side of theirs is drawn, shared or not; no side of another cell.
    const struct {
        std::vector<int> active;
        std::vector<Point> drawn, blank;
    } cases[] = {
        {{0}, {{60, 20}, {100, 60}, {60, 100}, {20, 60}}, {{140, 20}, {180, 60}, {20, 140}, {60, 180}, {140, 180}}},
        {{0, 2}, {{60, 20}, {100, 60}, {60, 100}, {20, 60}, {140, 20}, {180, 60}, {140, 100}}, {{20, 140}, {140, 180}, {180, 140}}},
        {{0, 6}, {{60, 20}, {100, 60}, {60, 100}, {20, 60}, {20, 140}, {60, 180}, {100, 140}}, {{140, 20}, {140, 180}, {180, 140}}},
    };
    for (const auto& c : cases) {
        CWHMeshNode* nodes = m_mesh.Nodes();
        for (int k = 0; k < 9; ++k)
            nodes[k].m_type = std::find(c.active.begin(), c.active.end(), k) != c.active.end() ? 0 : -20000;
        m_context.Clear();
        m_plane.Draw(1, 0, 0, 0, 0, 0, 0);
        for (const Point& p : c.drawn)
            Is(p.x, p.y, 1, 0, 0);
        for (const Point& p : c.blank)
            Blank(p.x, p.y);
    }
}

}  // namespace

// A plane bound to a mesh keeps the mesh's boundary sides between draws: after every change
// of the mesh, made in place and without binding the plane again, and in every visible
// window, it draws the picture a plane that walks the cells draws.
TEST(PlaneBoundarySides, FollowEveryChangeOfTheMeshAndTheVisibleWindow)
{
    constexpr int kI = 9, kJ = 7;
    orva::test::OffscreenContext context(200, 160);
    ASSERT_TRUE(context.Ok());
    CGlobalDataOwner global;
    global->m_viewportWidth = context.Width();
    global->m_viewportHeight = context.Height();
    CWHDataSet data;
    data.AddStructuredMesh(L"key", 0, kI, kJ, 1);
    CWHStructuredMesh& mesh = *data.GetStructuredMesh(L"key");
    for (int j = 0; j < kJ; ++j)
        for (int i = 0; i < kI; ++i)
            mesh.SetNode(i + kI * j, 20 + 20.0 * i, 20 + 20.0 * j, 0, i == 0 || j == 0 || i == kI - 1 || j == kJ - 1
                                                                        ? mesh.GetBoundaryCode()
                                                                        : mesh.GetActiveCode());
    mesh.BuildElements();
    CGLStructuredMeshPlane kept;
    kept.m_sources.mesh = L"key";
    BindPlane(kept, PlaneStore{&data, L"key"});
    ASSERT_EQ(kept.m_nodes, mesh.GetNodes());
    auto window = [&](int i0, int i1, int j0, int j1) {
        global->m_visibleIMin = i0;
        global->m_visibleIMax = i1;
        global->m_visibleJMin = j0;
        global->m_visibleJMax = j1;
    };
    auto draw = [&](CGLStructuredMeshPlane& plane) {
        plane.m_showShading = 0;
        plane.m_showMesh = 0;
        context.Clear();
        SetPixelProjection();
        plane.Draw(1, 0, 0, 0, 0, 0, 0);
        return context.ReadAll();
    };
    // The picture of a plane that walks the cells: bound to the array alone, no mesh to follow.
    auto walked = [&] {
        CGLStructuredMeshPlane plane;
        plane.SetNodes(mesh.GetNodes(), kI, kJ, 1);
        plane.SetElements(mesh.GetElements(), mesh.GetElementCount());
        return draw(plane);
    };
    const std::vector<unsigned char> blank = [&] {
        context.Clear();
        return context.ReadAll();
    }();
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as loaded", [] {}},
        {"a hole of inactive nodes, its rim marked",
         [&] {
             mesh.SetNodeTypeInRange(3, 2, 5, 4, mesh.GetInactiveCode());
             mesh.BuildElements();
         }},
        {"a boundary node moved", [&] { mesh.SetNodeXY(4 + kI * 2, 95, 55); }},
        {"nodes written in place",
         [&] {
             CWHMeshNode* nodes = mesh.GetNodesForWrite();
             for (int i = 0; i < kI; ++i)
                 nodes[i].m_type = mesh.GetActiveCode();
             mesh.NodesChanged();
         }},
        {"one node's type", [&] { mesh.SetNodeType(kI * 3, mesh.GetActiveCode()); }},
        {"a narrower visible window", [&] { window(2, 8, 1, 6); }},
        {"the window moved", [&] { window(0, 5, 3, 7); }},
        {"the whole mesh again", [&] { window(0, kI, 0, kJ); }},
    };
    window(0, kI, 0, kJ);
    for (const Step& step : steps) {
        step.change();
        const std::vector<unsigned char> expected = walked();
        EXPECT_NE(expected, blank) << step.name;
        EXPECT_EQ(draw(kept), expected) << step.name;
    }
}
