// A click on a flow history in the project tree, served by the real view on a 1000 x 1000
// case (1M history records a frame), up to the first frame drawn (the request's display
// step draws it): against its parts, the history's opener through the load hub in the
// player's Local range mode, and one draw of the view. Counter "click_over_parts": the
// click over opener + draw, both measured in the same run. Runs under a display
// (xvfb-run).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_files.h"
#include "bench/bench_frame.h"
#include "bench/bench_tools.h"
#include "platform/large_array.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "playback/ui/history_player_dialog.h"
#include "shell/ui_resources.h"
#include "tests/ui/wx_program.h"

namespace {

namespace r = orva::test::results;

constexpr int kFrames = 3;

// The project "big" with one case whose mesh is the benchmarks' 1000 x 1000 mesh, opened
// in the real frame, and the case's flow history written for that mesh.
struct Scene {
    orva::ScopedScriptedSeams seams;
    std::unique_ptr<bench_frame::OpenedFrame> opened;
    CORVA_GUIView* view = nullptr;
    std::wstring history;

    Scene()
    {
        const std::string project = orva::JoinPath(bench_files::BenchFolder(), "big");
        const std::string caseFolder = project + "_Case-1";
        std::filesystem::create_directories(caseFolder);
        const std::string geo = bench_files::GeoFile();
        for (const std::string& copy : {project + ".geo", orva::JoinPath(caseFolder, "big.geo")})
            if (!orva::PathExists(copy))
                std::filesystem::copy_file(geo, copy);
        opened = std::make_unique<bench_frame::OpenedFrame>(project + ".geo", 1000, 800);
        view = opened->view;
        CFFOrva2d_eem* manager = view->CaseManager();
        if (!manager || manager->m_ni != bench_files::kGeoSide)
            std::abort();
        const std::string path = orva::JoinPath(caseFolder, "big.his");
        bench_frame::WriteFlowHistory(*manager, path, kFrames, [](int f, int i, int j) {
            return r::FlowValues{0.001f * float(i), 0.001f * float(j), 0.5f, 101.0f + 0.1f * float(f) + 0.0001f * float(i),
                                 100.0f, 0.1f, 0.2f, 0};
        });
        history = orva::Widen(path);
        view->Global().m_scalarVariable = L"Water Surface Elevation";
    }

    // The history's opener of the load hub, the range taken from the frame shown.
    void Opener()
    {
        view->m_historyRangeMode = 0;
        view->LoadDataFile(2, history, 4);
    }
    void Draw()
    {
        view->RenderScene();
        glFinish();
    }
    // What the project tree does at a click on the case's ".his"; its display step draws
    // the first frame.
    void Click() { bench_frame::RequestHistory(*view, history); }
};

std::unique_ptr<Scene> g_scene;

Scene& TheScene()
{
    if (!g_scene)
        g_scene = std::make_unique<Scene>();
    return *g_scene;
}

void BM_HistoryOpener(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state)
        s.Opener();
}
BENCHMARK(BM_HistoryOpener)->Unit(benchmark::kMillisecond);

void BM_Draw(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state)
        s.Draw();
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond);

// The click's one step besides them: the test that frame 1 fits the mesh, which reads
// the frame's records before the case question.
void BM_HistoryFitTest(benchmark::State& state)
{
    Scene& s = TheScene();
    CFFOrva2d_eem* manager = s.view->CaseManager();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->CheckFlowHistoryNodes(manager->m_ni, manager->m_nj, s.history));
}
BENCHMARK(BM_HistoryFitTest)->Unit(benchmark::kMillisecond);

void BM_TreeClickToFirstFrame(benchmark::State& state)
{
    Scene& s = TheScene();
    // The player window is made by the first click; the clicks measured find it open.
    s.Click();
    double clickSeconds = 0, partSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        s.Click();
        clickSeconds += bench_files::SecondsSince(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        s.Opener();
        s.Draw();
        partSeconds += bench_files::SecondsSince(start);
        state.ResumeTiming();
    }
    CDLGHistoryEditor* player = s.view->HistoryPlayer();
    if (!player || player->Model().m_frameCount != kFrames)
        state.SkipWithError("the click did not open the player on the history");
    state.counters["click_over_parts"] = partSeconds > 0 ? clickSeconds / partSeconds : 0.0;
}
BENCHMARK(BM_TreeClickToFirstFrame)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    orva::SetAllocatorForLargeArrays();
    benchmark::Initialize(&argc, argv);
    orva::test::WxProgram program(argc, argv);
    if (!program.Started() || !LoadUiResources(std::string(ORVA_SOURCE_DIR) + "/resources"))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    g_scene.reset();
    benchmark::Shutdown();
    return 0;
}
