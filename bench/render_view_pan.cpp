// A 1000 x 1000 mesh zoomed to a part of it: one redraw after a pan (the moved world window,
// its visible index window found from 16 sample points, the draw of that window) against
// the bare draw of the same visible window; and zoom steps with the whole mesh on screen.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "playback/visible_window.h"
#include "render/renderer.h"
#include "render/render_context.h"
#include "tools/view_navigation.h"
// The off-screen context of the render tests, compiled into this program.
#include "tests/support/render/offscreen_context.cpp"

namespace {

constexpr int kN = 1000;
// Size of the context and the viewport; Unproject also uses the height to turn y over.
constexpr int kW = 800, kH = 600;

struct Scene {
    // Declared first, so the context is there before any other member is built and outlives them
    // all.
    orva::test::OffscreenContext context{kW, kH};
    CGlobalDataOwner global;
    std::unique_ptr<CGLViewResources> resources;
    CWHStructuredMesh mesh;
    std::vector<double> values, z;
    std::unique_ptr<CGLRenderer> renderer;
    CVisibleWindowFinder finder;
    // About 160 x 120 cells on screen.
    ViewBox window{400, 560, 400, 520, 0, 1};

    Scene()
    {
        CGlobalData& g = global.Get();
        g.m_viewportWidth = kW;
        g.m_viewportHeight = kH;
        g.m_extentXMin = -50;
        g.m_extentXMax = kN + 50;
        g.m_extentYMin = -50;
        g.m_extentYMax = kN + 50;
        // Comes before the renderer, which is initialised with the device of these resources.
        resources = std::make_unique<CGLViewResources>(g);
        mesh.Setup(L"bench", 0, kN, kN, 1);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        const std::size_t count = static_cast<std::size_t>(kN) * kN;
        values.resize(count);
        z.assign(count, 0.0);
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i) {
                const std::size_t n = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * kN;
                const bool rim = i == 0 || j == 0 || i == kN - 1 || j == kN - 1;
                // A patch wins over the rim in the flag below. Node (160, 0) has 160 / 50 + 0 / 70
                // = 3, so it gets -10000 although it lies on the edge.
                const bool hole = (i / 50 + j / 70) % 7 == 3;  // inactive patches
                // The shift of x depends only on j and that of y only on i, so neighbours along a
                // grid line stay exactly 1 apart in its direction and the cells do not fold over.
                nodes[n].Set(i + 0.1 * std::sin(j / 30.0), j + 0.1 * std::cos(i / 40.0), 0.0,
                             hole ? -10000 : rim ? -20000 : 0);
                values[n] = std::sin(i / 60.0) * std::cos(j / 45.0) * 10 + i * 0.01;
            }
        // The writes declared, as a reader's are: the searches use their index again.
        mesh.NodesChanged();
        mesh.BuildElements();
        renderer = std::make_unique<CGLRenderer>();
        renderer->Initialize(resources->Device());
        CGLStructuredMeshPlane* plane = renderer->AddPlaneSet(L"bench", 0)->AddPlane(L"bench", 0);
        plane->SetNodes(mesh.GetNodes(), kN, kN, 1);
        plane->SetElements(mesh.GetElements(), mesh.GetElementCount());
        plane->SetScalarValues(values.data());
        plane->SetZValues(z.data());
        plane->m_rangeMin = plane->m_dataMin;
        plane->m_rangeMax = plane->m_dataMax;
        renderer->FitToMesh(mesh.GetNodes(), kN, kN, 1);
        // Titles and legend are hidden where they exist, so that the times are those of the mesh
        // drawing.
        if (CGLTextSet* titles = renderer->FindTextSet(L"Title"))
            for (int k = 0; k < 2; ++k)
                if (CGLText* t = titles->FindText(k))
                    t->SetVisible(0);
        if (renderer->Legend())
            renderer->Legend()->SetVisible(0);
    }
    ~Scene()
    {
        // The renderer goes first, since it works with the device that the resources own; both go
        // while the context is still alive.
        renderer.reset();
        resources.reset();
    }

    // Sets the viewport inside the margins, then the projection from the current window. Unproject
    // reads back the OpenGL state left here, so this has to run before any sample is taken.
    void Project()
    {
        const CGlobalData& g = global.Get();
        renderer->SetViewport(kW, kH, g.m_marginLeft, g.m_marginRight, g.m_marginBottom, g.m_marginTop);
        renderer->SetProjection(window[0], window[1], window[2], window[3], window[4], window[5]);
    }
    // Turns a screen point into world x and y through the current matrices and viewport. Screen y
    // counts down from the top and OpenGL's counts up from the bottom, hence kH - y: y = 0 becomes
    // 600. The depth found is dropped.
    void Unproject(double x, double y, double& wx, double& wy)
    {
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        double wz = 0;
        gluUnProject(x, kH - y, 0.5, model, projection, viewport, &wx, &wy, &wz);
    }
    // The view's draw: clear, projection, the visible window of the mesh, the scene.
    void Draw(bool findWindow, bool plainScan = false)
    {
        CGlobalData& g = global.Get();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Project();
        // Without a search, the index window left in the global data by an earlier draw is used
        // again, which is right only while the world window has not moved.
        if (findWindow) {
            std::array<std::array<double, 2>, 16> samples{};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    double x = 0, y = 0;
                    // A 4 by 4 grid that takes in the corners and edges of the picture: x is 0,
                    // 266.7, 533.3 and 800, y is 0, 200, 400 and 600.
                    Unproject(i * double(kW) / 3, j * double(kH) / 3, x, y);
                    // The origin is added back because the search compares with mesh coordinates,
                    // while the drawing is relative to the origin.
                    samples[static_cast<std::size_t>(i * 4 + j)] = {x + g.m_originX, y + g.m_originY};
                }
            // Both searches get the same mesh, samples and limit, so their times can be compared.
            const VisibleIndexRange r = plainScan ? ScanVisibleIndexWindow(mesh, samples, kN + 100)
                                                  : finder.Find(mesh, samples, kN + 100);
            g.m_visibleIMin = r.iBegin;
            g.m_visibleIMax = r.iEnd;
            g.m_visibleJMin = r.jBegin;
            g.m_visibleJMax = r.jEnd;
        }
        renderer->Draw();
        // Waits for the drawing to finish, so that it counts in the iteration being timed.
        glFinish();
    }
};

// The redraw that follows a pan step of 8 pixels (1.6 world units) right and back.
void BM_RedrawAfterPan(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    // An untimed draw, so that work done only for a first frame stays out of the loop.
    scene.Draw(true);
    const ViewBox start = scene.window;
    int step = 0;
    for (auto _ : state) {
        // The window is 160 units across 800 pixels, or 0.2 units a pixel, so 8 pixels are 1.6
        // units. Odd steps move by that, even steps return to the start. Each box is made from the
        // start box, so no error builds up, and the window differs from the one before in every
        // iteration.
        const double d = (++step % 2) ? 1.6 : 0.0;
        scene.window = navigation::PanBox(start, -d, 0, 0);
        scene.Draw(true);
    }
    // Size of the index window of the last iteration; 170 by 130 would give 22100.
    state.counters["cells"] = double(scene.global->m_visibleIMax - scene.global->m_visibleIMin) *
                              (scene.global->m_visibleJMax - scene.global->m_visibleJMin);
}
BENCHMARK(BM_RedrawAfterPan)->Unit(benchmark::kMillisecond);

// The same with the visible window found by a plain scan of every node.
void BM_RedrawAfterPanPlainScan(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    const ViewBox start = scene.window;
    int step = 0;
    // The same pan steps as in BM_RedrawAfterPan, so that the way of searching is what differs
    // inside the loop.
    for (auto _ : state) {
        const double d = (++step % 2) ? 1.6 : 0.0;
        scene.window = navigation::PanBox(start, -d, 0, 0);
        scene.Draw(true, true);
    }
}
BENCHMARK(BM_RedrawAfterPanPlainScan)->Unit(benchmark::kMillisecond);

// The same window drawn with its visible index window already known.
void BM_BareDrawOfVisibleWindow(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    // Finds the index window once. The world window stays put afterwards, so the loop can draw
    // with it and skip the search.
    scene.Draw(true);
    for (auto _ : state)
        scene.Draw(false);
    state.counters["cells"] = double(scene.global->m_visibleIMax - scene.global->m_visibleIMin) *
                              (scene.global->m_visibleJMax - scene.global->m_visibleJMin);
}
BENCHMARK(BM_BareDrawOfVisibleWindow)->Unit(benchmark::kMillisecond);

// The whole mesh on screen (about 0.5 pixels a cell), with its mesh lines and boundary: the
// redraws of zoom steps in and out by 10 % about the middle.
void BM_RedrawAfterZoomAtFullExtent(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    // 1466 by 1100 units, close to the 4 : 3 shape of the picture and centred on (500, 500), the
    // point the zoom steps keep fixed.
    const ViewBox full{-233, 1233, -50, 1050, 0, 1};
    scene.window = full;
    scene.Draw(true);
    int step = 0;
    for (auto _ : state) {
        // Share of the full size on each side of the middle. 0.5 gives the full box again; 0.45
        // gives 90 % of it, with x from -159.7 to 1159.7 and y from 5 to 995.
        const double f = (++step % 2) ? 0.45 : 0.5;
        scene.window = {500 - (full[1] - full[0]) * f, 500 + (full[1] - full[0]) * f, 500 - (full[3] - full[2]) * f,
                        500 + (full[3] - full[2]) * f, 0, 1};
        scene.Draw(true);
    }
    state.counters["cells"] = double(scene.global->m_visibleIMax - scene.global->m_visibleIMin) *
                              (scene.global->m_visibleJMax - scene.global->m_visibleJMin);
}
BENCHMARK(BM_RedrawAfterZoomAtFullExtent)->Unit(benchmark::kMillisecond);

// Times the search alone, with no drawing in the loop. The draw before it has already used the
// same finder once, and every iteration repeats the same samples.
void BM_FindWindowOnly(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok())
        return;
    scene.Draw(true);
    ScreenSamples samples{};
    // Points 10 units apart, from 400 to 430 in x and y; k = 6 gives (420, 410).
    for (int k = 0; k < 16; ++k)
        samples[static_cast<std::size_t>(k)] = {400.0 + 10 * (k % 4), 400.0 + 10 * (k / 4)};
    // The result is not used otherwise; DoNotOptimize keeps the compiler from dropping the call.
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.finder.Find(scene.mesh, samples, kN + 100));
}
BENCHMARK(BM_FindWindowOnly)->Unit(benchmark::kMillisecond);

// The counterpart of BM_FindWindowOnly, with the same sample points and limit but the plain scan,
// which uses no finder.
void BM_ScanWindowOnly(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok())
        return;
    ScreenSamples samples{};
    for (int k = 0; k < 16; ++k)
        samples[static_cast<std::size_t>(k)] = {400.0 + 10 * (k % 4), 400.0 + 10 * (k / 4)};
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanVisibleIndexWindow(scene.mesh, samples, kN + 100));
}
BENCHMARK(BM_ScanWindowOnly)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
