// A 1000 x 1000 mesh plane: one shaded frame against a bare indexed draw of the same
// triangles and colours, the contour lines of the plane, and streamlines from 1000 seeds.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "render/colour_map.h"
#include "render/mesh_plane.h"
#include "render/render_context.h"
#include "render/streamline_tracer.h"
// The off-screen context of the render tests, compiled into this program.
#include "tests/support/render/offscreen_context.cpp"

namespace {

constexpr int kN = 1000;

struct Scene {
    orva::test::OffscreenContext context{800, 600};
    CGlobalDataOwner global;
    std::unique_ptr<CGLViewResources> resources;
    CWHStructuredMesh mesh;
    std::vector<double> values, z, u, v;
    std::unique_ptr<CGLStructuredMeshPlane> plane;

    Scene()
    {
        global->m_viewportWidth = 800;
        global->m_viewportHeight = 600;
        global->m_visibleIMax = kN;
        global->m_visibleJMax = kN;
        resources = std::make_unique<CGLViewResources>(global.Get());
        mesh.Setup(L"bench", 0, kN, kN, 1);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        const std::size_t count = static_cast<std::size_t>(kN) * kN;
        values.resize(count);
        z.assign(count, 0.0);
        u.resize(count);
        v.resize(count);
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i) {
                const std::size_t n = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * kN;
                const bool rim = i == 0 || j == 0 || i == kN - 1 || j == kN - 1;
                nodes[n].Set(i * 1.0, j * 1.0, 0.0, rim ? -20000 : 0);
                values[n] = std::sin(i / 60.0) * std::cos(j / 45.0) * 10 + i * 0.01;
                u[n] = 1.0 + 0.3 * std::sin(j / 50.0);
                v[n] = 0.3 * std::cos(i / 50.0);
            }
        mesh.BuildElements();
        plane = std::make_unique<CGLStructuredMeshPlane>();
        plane->SetNodes(mesh.GetNodes(), kN, kN, 1);
        plane->SetElements(mesh.GetElements(), mesh.GetElementCount());
        plane->SetScalarValues(values.data());
        plane->SetZValues(z.data());
        plane->m_rangeMin = plane->m_dataMin;
        plane->m_rangeMax = plane->m_dataMax;
        plane->m_showMesh = 0;
        plane->m_showBoundary = 0;
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kN, 0, kN, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~Scene()
    {
        plane.reset();
        resources.reset();
    }
};

void BM_ShadedFrame(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    for (auto _ : state) {
        scene.context.Clear();
        scene.plane->Draw(1, 0, 0, 0, 0, 0, 0);
        glFinish();
    }
}
BENCHMARK(BM_ShadedFrame)->Unit(benchmark::kMillisecond);

// The same triangles and colours drawn from arrays made beforehand, in the state the
// plane's drawing leaves.
void BM_BareDrawElements(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    const CGLStructuredMeshPlane& p = *scene.plane;
    const std::size_t count = static_cast<std::size_t>(kN) * kN;
    std::vector<float> vertices(count * 3), colours(count * 4);
    for (std::size_t n = 0; n < count; ++n) {
        vertices[3 * n] = static_cast<float>(p.m_nodes[n].m_x);
        vertices[3 * n + 1] = static_cast<float>(p.m_nodes[n].m_y);
        vertices[3 * n + 2] = 0;
        float r = 0, g = 0, b = 0;
        MapValueToColor(1, 0, scene.values[n], p.m_rangeMin, p.m_rangeMax, r, g, b);
        colours[4 * n] = r, colours[4 * n + 1] = g, colours[4 * n + 2] = b, colours[4 * n + 3] = 1;
    }
    std::vector<unsigned> indices;
    for (int j = 0; j + 1 < kN; ++j)
        for (int i = 0; i + 1 < kN; ++i) {
            const unsigned a = static_cast<unsigned>(i + j * kN), b = a + 1, c = a + 1 + kN, d = a + kN;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
    for (auto _ : state) {
        scene.context.Clear();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
        glFinish();
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
BENCHMARK(BM_BareDrawElements)->Unit(benchmark::kMillisecond);

void BM_ContourLines(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    CGLStructuredMeshPlane& p = *scene.plane;
    p.m_showShading = 0;
    p.m_showContours = 1;
    p.m_contourPlotType = 0;
    for (auto _ : state) {
        scene.context.Clear();
        p.Draw(1, 0, 0, 0, 0, 0, 0);
        glFinish();
    }
}
BENCHMARK(BM_ContourLines)->Unit(benchmark::kMillisecond);

void BM_ContourBands(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    CGLStructuredMeshPlane& p = *scene.plane;
    p.m_showShading = 0;
    p.m_showContours = 1;
    p.m_contourPlotType = 1;
    for (auto _ : state) {
        scene.context.Clear();
        p.Draw(1, 0, 0, 0, 0, 0, 0);
        glFinish();
    }
}
BENCHMARK(BM_ContourBands)->Unit(benchmark::kMillisecond);

// Tracing from 1000 seeds spread over the inflow column of the plane's velocity field.
void BM_Streamlines1000Seeds(benchmark::State& state)
{
    Scene scene;
    CGLStructuredMeshPlane& p = *scene.plane;
    p.SetVectorComponents(scene.u.data(), scene.v.data(), nullptr);
    StreamlineField f;
    f.nodes = p.m_nodes;
    f.nodeCount = p.m_nodeCount;
    f.nI = kN;
    f.nJ = kN;
    f.elements = p.m_elements;
    f.elementCount = p.m_elementCount;
    f.u = scene.u.data();
    f.v = scene.v.data();
    f.meanCellSize = p.m_meanCellSize;
    f.speedMean = p.m_speedMean;
    std::vector<CWHPolyLine> lines(1000);
    long long points = 0;
    for (auto _ : state) {
        const ElementLocator locator(f);
        points = 0;
        for (int s = 0; s < 1000; ++s) {
            const int node = (s % (kN - 2) + 1) * kN + (s / (kN - 2)) * 7;
            TraceStreamline(f, locator, node, lines[static_cast<std::size_t>(s)]);
            points += lines[static_cast<std::size_t>(s)].GetPointCount();
        }
        int maxPoints = 0, mean = 0;
        EqualiseStreamlines(lines, maxPoints, mean);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_Streamlines1000Seeds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
