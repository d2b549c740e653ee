// A 1000 x 1000 mesh plane: one shaded frame against a bare indexed draw of the same
// triangles and colours (at full extent, where the plane is thinned, and zoomed in, where it
// is drawn whole), the contour lines of the plane, and streamlines from 1000 seeds.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "render/colour_map.h"
#include "render/grid_thinning.h"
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

// Node positions and map colours of the scene's plane, made beforehand for the bare draws.
void BareArrays(const Scene& scene, std::vector<float>& vertices, std::vector<float>& colours)
{
    const CGLStructuredMeshPlane& p = *scene.plane;
    const std::size_t count = static_cast<std::size_t>(kN) * kN;
    vertices.resize(count * 3);
    colours.resize(count * 4);
    for (std::size_t n = 0; n < count; ++n) {
        vertices[3 * n] = static_cast<float>(p.m_nodes[n].m_x);
        vertices[3 * n + 1] = static_cast<float>(p.m_nodes[n].m_y);
        vertices[3 * n + 2] = 0;
        float r = 0, g = 0, b = 0;
        MapValueToColor(1, 0, scene.values[n], p.m_rangeMin, p.m_rangeMax, r, g, b);
        colours[4 * n] = r, colours[4 * n + 1] = g, colours[4 * n + 2] = b, colours[4 * n + 3] = 1;
    }
}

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
    std::vector<float> vertices, colours;
    BareArrays(scene, vertices, colours);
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

// World window x0..x1, y0..y1 over the 800 x 600 picture, with the visible index window of
// its nodes 5 lines wider.
void Look(Scene& scene, double x0, double x1, double y0, double y1)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(x0, x1, y0, y1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.global->m_visibleIMin = std::max(0, static_cast<int>(x0) - 5);
    scene.global->m_visibleIMax = std::min(kN, static_cast<int>(x1) + 6);
    scene.global->m_visibleJMin = std::max(0, static_cast<int>(y0) - 5);
    scene.global->m_visibleJMax = std::min(kN, static_cast<int>(y1) + 6);
}

// The plane's shaded frame and a bare glDrawElements of the triangles of the visible window
// at the stride of (x1 - x0) / 800 and (y1 - y0) / 600 world units a pixel, timed in turn in
// each iteration so that both see the same load; "ratio" is plane over bare.
void TimeAgainstBareDraw(benchmark::State& state, double x0, double x1, double y0, double y1)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    Look(scene, x0, x1, y0, y1);
    std::vector<float> vertices, colours;
    BareArrays(scene, vertices, colours);
    const GridStride stride = FillStride({800.0 / (x1 - x0), 600.0 / (y1 - y0)}, 2.0);
    const CGlobalData& g = scene.global.Get();
    const StridedRange is(g.m_visibleIMin, std::min(g.m_visibleIMax, kN) - 2, stride.i, kN - 1);
    const StridedRange js(g.m_visibleJMin, std::min(g.m_visibleJMax, kN) - 2, stride.j, kN - 1);
    std::vector<unsigned> indices;
    for (int j = js.begin; j <= js.last; j += js.stride)
        for (int i = is.begin; i <= is.last; i += is.stride) {
            const unsigned a = static_cast<unsigned>(i + j * kN), b = static_cast<unsigned>(is.End(i) + j * kN);
            const unsigned c = static_cast<unsigned>(is.End(i) + js.End(j) * kN), d = static_cast<unsigned>(i + js.End(j) * kN);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    using Clock = std::chrono::steady_clock;
    double planeSeconds = 0, bareSeconds = 0;
    // The first frame maps the colours and sizes the arrays; the ones timed redraw.
    scene.plane->Draw(1, 0, 0, 0, 0, 0, 0);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.context.Clear();
        scene.plane->Draw(1, 0, 0, 0, 0, 0, 0);
        glFinish();
        const auto t1 = Clock::now();
        scene.context.Clear();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glColorPointer(4, GL_FLOAT, 0, colours.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glFinish();
        const auto t2 = Clock::now();
        planeSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plane_ms"] = planeSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? planeSeconds / bareSeconds : 0;
    state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}

// The whole plane on the picture: about 0.7 pixels a cell, drawn every 3rd and 4th line.
void BM_ShadedFrameFullExtentVsBareThinned(benchmark::State& state)
{
    TimeAgainstBareDraw(state, 0, kN, 0, kN);
}
BENCHMARK(BM_ShadedFrameFullExtentVsBareThinned)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Zoomed onto 320 x 240 cells: 2.5 pixels a cell, every line drawn.
void BM_ShadedFrameZoomedVsBare(benchmark::State& state)
{
    TimeAgainstBareDraw(state, 340, 660, 380, 620);
}
BENCHMARK(BM_ShadedFrameZoomedVsBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
