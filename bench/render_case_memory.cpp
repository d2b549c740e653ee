// The 1000 x 1000 case as the program holds it: its ".geo" read by the case data manager and
// its bed elevation drawn by the renderer, at full extent and zoomed in, each with its visible
// index window found as the view finds it. Prints "ratio": the
// growth of the resident set over the footprint before the load, against the bytes of the
// raw node, cell and field arrays; and "load_to_view_s": from the start of the read to the
// first drawn frame.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <malloc.h>

#include <chrono>
#include <memory>

#include "bench/bench_files.h"
#include "datastore/display_names.h"
#include "playback/visible_window.h"
#include "render/render_context.h"
#include "render/renderer.h"
// The off-screen context of the render tests, compiled into this program.
#include "tests/support/render/offscreen_context.cpp"

namespace {

using namespace bench_files;

constexpr int kW = 800, kH = 600;

void BM_CaseMemoryAndLoadToView(benchmark::State& state)
{
    const std::string path = GeoFile();
    orva::test::OffscreenContext context{kW, kH};
    if (!context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    for (auto _ : state) {
        Case c;
        c.Reset();
        CGlobalData& g = c.global.Get();
        g.m_viewportWidth = kW;
        g.m_viewportHeight = kH;
        auto resources = std::make_unique<CGLViewResources>(g);
        auto renderer = std::make_unique<CGLRenderer>();
        renderer->Initialize(resources->Device());
        context.Clear();
        renderer->Draw();
        glFinish();
        malloc_trim(0);
        const long long before = StatusKilobytes("VmRSS");

        const auto t0 = std::chrono::steady_clock::now();
        c.manager.ReadGeoMesh(orva::Widen(path), g.m_projectKey);
        CWHStructuredMesh* mesh = c.manager.m_mesh;
        CWHScalarField* bed = c.manager.m_fieldSet ? c.manager.m_fieldSet->GetScalarField(display_name::kInitialBedElevation) : nullptr;
        CWHScalarField* water = c.manager.m_fieldSet ? c.manager.m_fieldSet->GetScalarField(display_name::kInitialWaterSurface) : nullptr;
        if (!mesh || !bed || !water) {
            state.SkipWithError("the case did not load");
            return;
        }
        const int ni = mesh->GetI(), nj = mesh->GetJ();
        CGLStructuredMeshPlane* plane = renderer->AddPlaneSet(L"bench", 0)->AddPlane(L"bench", 0);
        plane->SetNodes(mesh->GetNodes(), ni, nj, 1);
        plane->SetElements(mesh->GetElements(), mesh->GetElementCount());
        plane->SetScalarValues(bed->GetValues());
        plane->SetZValues(water->GetValues());
        plane->m_rangeMin = plane->m_dataMin;
        plane->m_rangeMax = plane->m_dataMax;
        renderer->FitToMesh(mesh->GetNodes(), ni, nj, 1);
        // The view's draw: the visible index window from 16 points of the world window, then
        // the scene.
        CVisibleWindowFinder finder;
        auto draw = [&](double x0, double x1, double y0, double y1) {
            ScreenSamples samples{};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    samples[static_cast<std::size_t>(i * 4 + j)] = {x0 + (x1 - x0) * i / 3 + g.m_originX,
                                                                    y0 + (y1 - y0) * j / 3 + g.m_originY};
            const VisibleIndexRange r = finder.Find(*mesh, samples, (g.m_extentXMax - g.m_extentXMin) * 1.1);
            g.m_visibleIMin = r.iBegin, g.m_visibleIMax = r.iEnd, g.m_visibleJMin = r.jBegin, g.m_visibleJMax = r.jEnd;
            renderer->SetViewport(kW, kH, g.m_marginLeft, g.m_marginRight, g.m_marginBottom, g.m_marginTop);
            renderer->SetProjection(x0, x1, y0, y1, 0, 1);
            context.Clear();
            renderer->Draw();
            glFinish();
        };
        // Origin-subtracted world: the mesh spans 0..2497.5 in x and y.
        draw(-1800, 4300, -125, 2625);
        const auto t1 = std::chrono::steady_clock::now();
        draw(1000, 1400, 1000, 1300);
        const long long after = StatusKilobytes("VmRSS");

        const double raw = CreatedBytes(*c.warehouse.GetDataSet(0));
        state.counters["load_to_view_s"] = std::chrono::duration<double>(t1 - t0).count();
        state.counters["grown_MB"] = (after - before) / 1024.0;
        state.counters["raw_MB"] = raw / (1024.0 * 1024.0);
        state.counters["ratio"] = (after - before) * 1024.0 / raw;
        renderer.reset();
        resources.reset();
    }
}
BENCHMARK(BM_CaseMemoryAndLoadToView)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
