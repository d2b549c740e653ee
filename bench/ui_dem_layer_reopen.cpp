// The bundled example reopened (its case loaded again, as a click on the case does) and
// drawn in the real view, with a 4000 x 4000 DEM (about 126 MB of text) shown as its
// terrain layer and without it, in turn per iteration: the reopen reads the layer's grid
// again and every draw shows its 16 million points. Counters: "with_s", "without_s" and
// "extra_s", their difference (target at most 1 s); "picture", a hash of the view's pixels
// drawn with the layer, which must not change with the way the layer is drawn. Runs under a
// display (xvfb-run).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_frame.h"
#include "bench/bench_tools.h"
#include "gis/ui/dem_points.h"
#include "platform/large_array.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "render/renderer.h"
#include "shell/ui_resources.h"
#include "tests/ui/wx_program.h"

namespace {

// The example project opened in the real frame, with the DEM imported as its terrain layer.
struct Scene {
    orva::ScopedScriptedSeams seams;
    std::unique_ptr<bench_frame::OpenedFrame> opened;
    CORVA_GUIView* view = nullptr;
    std::wstring dem;

    Scene()
    {
        const std::string folder = orva::JoinPath(bench_files::BenchFolder(), "example");
        std::filesystem::create_directories(folder);
        std::filesystem::copy(std::string(ORVA_SOURCE_DIR) + "/examples/river_reach", orva::JoinPath(folder, "river_reach"),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        dem = orva::Widen(bench_files::DemFile());
        opened = std::make_unique<bench_frame::OpenedFrame>(orva::JoinPath(folder, "river_reach/river_reach.geo"), 1000, 800);
        view = opened->view;
        // What File > Import > DEM does with the file chosen.
        view->m_scatterPointsPath = dem;
        CFFOrva2d_eem* manager = view->CaseManager();
        if (!manager || !manager->ReadDemGrid(dem) || !gis::ShowDemAsScatterPoints(*view))
            std::abort();
        orva::test::PumpEvents();
    }

    void ShowLayer(bool shown)
    {
        CGlobalData& g = view->Global();
        g.m_demLoaded = g.m_scatterPointsLoaded = shown ? 1 : 0;
        if (!shown && view->m_renderer)
            view->m_renderer->ClearScatterPoints();
    }
    // A hash of the view's pixels as last drawn (its low 32 bits, exact in a counter).
    double Picture()
    {
        const wxSize size = view->GetClientSize();
        std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
        view->MakeCurrent();
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::uint64_t h = 1469598103934665603ULL;
        for (unsigned char c : pixels)
            h = (h ^ c) * 1099511628211ULL;
        return static_cast<double>(h & 0xffffffffULL);
    }
    // The case loaded again, its events served and the view drawn.
    double Reopen()
    {
        const auto start = std::chrono::steady_clock::now();
        CGlobalData& g = view->Global();
        g.m_pickedCaseIndex = 1;
        g.m_pickedCaseName = L"Case-1";
        view->OnCaseLoad();
        orva::test::PumpEvents();
        view->RenderScene();
        glFinish();
        return bench_files::SecondsSince(start);
    }
};

void BM_ReopenWithDemLayer(benchmark::State& state)
{
    Scene s;
    double with = 0, without = 0, picture = 0;
    for (auto _ : state) {
        s.ShowLayer(true);
        with += s.Reopen();
        picture = s.Picture();
        if (!s.view->m_renderer || !s.view->m_renderer->m_scatterVisible) {
            state.SkipWithError("the reopen did not show the layer");
            return;
        }
        s.ShowLayer(false);
        without += s.Reopen();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["with_s"] = with / n;
    state.counters["without_s"] = without / n;
    state.counters["extra_s"] = (with - without) / n;
    state.counters["picture"] = picture;
}
BENCHMARK(BM_ReopenWithDemLayer)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}

int main(int argc, char** argv)
{
    orva::SetAllocatorForLargeArrays();
    benchmark::Initialize(&argc, argv);
    orva::test::WxProgram program(argc, argv);
    if (!program.Started() || !LoadUiResources(std::string(ORVA_SOURCE_DIR) + "/resources"))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
