// The paths the real frame runs at every input event of the user, on the 1000 x 1000 and
// 4000 x 4000 cases (1M and 16M nodes) with a flow history of two frames: the pointer's
// readout (a motion over the view up to the status bar painted), a Probe click on a node (up
// to the view drawn and the "Probe" window's values shown), a slider move of the XY plot
// (up to the plot painted) and a step of the history player (Next or Previous Frame, up to
// the view drawn). Each row against its reference measured in the same run: one frame at
// 60 Hz for the readout, one bare draw of the view for the Probe click and the slider (both
// draw the view again), the frame's bytes read from the file with one bare draw for the
// player step ("vs_reference": the row's median over it). Every figure is a median over the events with its spread (min, max).
// bench/per_event_rows.sh runs it beside a build of an earlier commit, in interleaved
// rounds on pinned cores, and prints the rows old against new. Runs under a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_frame.h"
#include "bench/bench_tools.h"
#include "platform/large_array.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "playback/ui/history_player_dialog.h"
#include "shell/slider_tool_bar.h"
#include "shell/ui_resources.h"
#include "shell/xy_plot_bar.h"
// With the toolkit's slider, which the core may not include itself.
#include "tests/ui/history_player_steps.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/wx_program.h"

namespace {

namespace r = orva::test::results;
using Clock = std::chrono::steady_clock;
using bench_files::SecondsSince;

constexpr int kFrames = 2;
constexpr int kProbe = 32966, kXYPlotView = 32853;
constexpr int kNextFrame = 32932, kPreviousFrame = 32933;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kEvents = 16;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A row's figures: median and spread in ms, and our median over the reference's.
void Row(benchmark::State& state, const std::vector<double>& seconds, double reference)
{
    if (seconds.empty())
        return;
    state.counters["ms"] = 1e3 * Median(seconds);
    state.counters["min_ms"] = 1e3 * *std::min_element(seconds.begin(), seconds.end());
    state.counters["max_ms"] = 1e3 * *std::max_element(seconds.begin(), seconds.end());
    state.counters["reference_ms"] = 1e3 * reference;
    state.counters["vs_reference"] = Median(seconds) / reference;
}

// The project "ev<side>" with one case whose mesh is the benchmarks' side x side mesh and a
// flow history of that case, opened in the real frame with the history's first frame shown
// by the project tree's request (the player opened on it).
struct Scene {
    orva::ScopedScriptedSeams seams;
    std::unique_ptr<bench_frame::OpenedFrame> opened;
    CMainFrame* frame = nullptr;
    CORVA_GUIView* view = nullptr;
    std::string historyPath;
    std::int64_t frameBytes = 0;

    explicit Scene(int side)
    {
        const std::string project = orva::JoinPath(bench_files::BenchFolder(), "ev" + std::to_string(side));
        const std::string caseFolder = project + "_Case-1";
        std::filesystem::create_directories(caseFolder);
        const std::string geo = bench_files::GeoFile("mesh" + std::to_string(side) + ".geo", side);
        for (const std::string& copy : {project + ".geo", orva::JoinPath(caseFolder, "ev.geo")})
            if (!orva::PathExists(copy))
                std::filesystem::create_hard_link(geo, copy);
        opened = std::make_unique<bench_frame::OpenedFrame>(project + ".geo", 1200, 900);
        frame = opened->frame;
        view = opened->view;
        CFFOrva2d_eem* manager = view->CaseManager();
        if (!manager || manager->m_ni != side)
            std::abort();
        historyPath = orva::JoinPath(caseFolder, "ev.his");
        frameBytes = bench_frame::WriteFlowHistory(*manager, historyPath, kFrames, [](int f, int i, int j) {
            return r::FlowValues{0.001f * float(i), 0.001f * float(j), 0.5f + 0.001f * float(j),
                                 101.0f + 0.1f * float(f) + 0.0001f * float(i), 100.0f, 0.1f, 0.2f, 0};
        });
        view->Global().m_scalarVariable = L"Water Surface Elevation";
        bench_frame::RequestHistory(*view, orva::Widen(historyPath));
        orva::test::PumpEvents();
        if (!view->HistoryPlayer())
            std::abort();
    }

    // A menu command as the user gives it.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(2);
    }
    void Mouse(wxEventType type, const wxPoint& p, bool left)
    {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetLeftDown(left);
        event.SetEventObject(view);
        view->ProcessWindowEvent(event);
    }
    // The client pixel of mesh node (i, j).
    wxPoint PixelOf(int i, int j)
    {
        const CWHMeshNode* node = view->CaseManager()->m_mesh->GetNode(i, j);
        double sx = 0, sy = 0, sz = 0;
        view->WorldToScreen(node->m_x - view->Global().m_originX, node->m_y - view->Global().m_originY, sx, sy, sz);
        return wxPoint(static_cast<int>(sx + 0.5), view->Global().m_viewportHeight - static_cast<int>(sy + 0.5));
    }
    void BareDraw()
    {
        view->RenderScene();
        glFinish();
    }
    // The bytes of one frame read from the history file, as a bare read takes them.
    void BareFrameRead()
    {
        const int fd = open(historyPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        std::vector<char> bytes(static_cast<std::size_t>(frameBytes));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
};

std::map<int, std::unique_ptr<Scene>> g_scenes;

// One scene at a time: a 16M-node case and its history take gigabytes.
Scene& SceneOf(int side)
{
    if (!g_scenes.count(side)) {
        g_scenes.clear();
        g_scenes[side] = std::make_unique<Scene>(side);
    }
    return *g_scenes[side];
}

// Seconds of the bare operation, its median over a few.
template <class Bare>
double BareSeconds(Bare bare)
{
    std::vector<double> seconds;
    for (int k = 0; k < 5; ++k) {
        const auto start = Clock::now();
        bare();
        seconds.push_back(SecondsSince(start));
    }
    return Median(seconds);
}

// The pointer moved over the middle of the view in the pan mode, each motion to another
// node, up to the status bar's readout painted (the view's handler paints it at once).
void BM_PointerReadout(benchmark::State& state)
{
    Scene& s = SceneOf(static_cast<int>(state.range(0)));
    const int side = static_cast<int>(state.range(0));
    std::vector<double> seconds;
    int k = 0;
    for (auto _ : state) {
        const wxPoint p = s.PixelOf(side / 2 + (k % 2 ? 3 + k : -3 - k), side / 2 + k % 3);
        const auto start = Clock::now();
        s.Mouse(wxEVT_MOTION, p, false);
        s.frame->GetStatusBar()->Update();
        seconds.push_back(SecondsSince(start));
        state.SetIterationTime(seconds.back());
        ++k;
    }
    if (s.frame->GetStatusBar()->GetStatusText(3).empty())
        state.SkipWithError("the pointer's move showed no readout");
    Row(state, seconds, kFrameSeconds);
}

// The Probe tool's click on a node (on two nodes by turns), up to the view drawn and the
// "Probe" window's values painted.
void BM_ProbeClick(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Scene& s = SceneOf(side);
    s.Command(kProbe);
    if (!s.view->m_probeDialog) {
        state.SkipWithError("no Probe window");
        return;
    }
    const double draw = BareSeconds([&] { s.BareDraw(); });
    std::vector<double> seconds;
    int k = 0;
    for (auto _ : state) {
        const wxPoint p = s.PixelOf(side / 2 + (k % 2) * 7, side / 2 + (k % 2) * 5);
        const auto start = Clock::now();
        s.Mouse(wxEVT_LEFT_DOWN, p, true);
        s.Mouse(wxEVT_LEFT_UP, p, false);
        glFinish();
        s.view->m_probeDialog->Update();
        seconds.push_back(SecondsSince(start));
        state.SetIterationTime(seconds.back());
        ++k;
    }
    s.view->m_probeDialog->Close();
    orva::test::PumpEvents();
    Row(state, seconds, draw);
}

// The XY plot's slider moved by one section at a time (forth, then back), up to the plot
// painted and the view drawn again with the section marked.
void BM_XYPlotSliderMove(benchmark::State& state)
{
    Scene& s = SceneOf(static_cast<int>(state.range(0)));
    if (!s.frame->IsBarVisible(CMainFrame::kXYPlotBar))
        s.Command(kXYPlotView);
    wxSlider* slider = s.frame->XYPlotSliderBar() ? s.frame->XYPlotSliderBar()->Slider() : nullptr;
    if (!slider || !s.frame->IsBarVisible(CMainFrame::kXYPlotBar)) {
        state.SkipWithError("no XY plot");
        return;
    }
    const double draw = BareSeconds([&] { s.BareDraw(); });
    std::vector<double> seconds;
    const int middle = (slider->GetMin() + slider->GetMax()) / 2;
    int k = 0;
    for (auto _ : state) {
        const int position = middle + (k % 8 < 4 ? k % 8 : 8 - k % 8);
        const auto start = Clock::now();
        slider->SetValue(position);
        wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
        event.SetInt(position);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
        glFinish();
        s.frame->XYPlotBar()->Update();
        seconds.push_back(SecondsSince(start));
        state.SetIterationTime(seconds.back());
        ++k;
    }
    Row(state, seconds, draw);
}

// The history player's Next Frame and Previous Frame by turns, up to the view drawn.
void BM_PlayerStep(benchmark::State& state)
{
    Scene& s = SceneOf(static_cast<int>(state.range(0)));
    CDLGHistoryEditor* player = s.view->HistoryPlayer();
    if (!player || player->Model().m_frameCount != kFrames) {
        state.SkipWithError(("the player is not open on the history: " +
                             std::to_string(player ? player->Model().m_frameCount : -1) + " frames").c_str());
        return;
    }
    const double parts = BareSeconds([&] {
        s.BareFrameRead();
        s.BareDraw();
    });
    std::vector<double> seconds;
    int k = 0;
    for (auto _ : state) {
        wxCommandEvent event(wxEVT_TOOL, k % 2 == 0 ? kNextFrame : kPreviousFrame);
        event.SetEventObject(player->ToolBar());
        const auto start = Clock::now();
        player->ToolBar()->GetEventHandler()->ProcessEvent(event);
        glFinish();
        seconds.push_back(SecondsSince(start));
        state.SetIterationTime(seconds.back());
        orva::test::PumpEvents(1);
        ++k;
    }
    Row(state, seconds, parts);
}

}

int main(int argc, char** argv)
{
    orva::SetAllocatorForLargeArrays();
    benchmark::Initialize(&argc, argv);
    orva::test::WxProgram program(argc, argv);
    if (!program.Started() || !LoadUiResources(std::string(ORVA_SOURCE_DIR) + "/resources"))
        return 2;
    // Every row of one case before the next case is opened.
    struct Path {
        const char* name;
        void (*function)(benchmark::State&);
        int events;
    };
    // The Probe tool last: it puts the player away.
    const Path paths[] = {{"BM_PlayerStep", BM_PlayerStep, kEvents / 2},
                          {"BM_PointerReadout", BM_PointerReadout, kEvents},
                          {"BM_XYPlotSliderMove", BM_XYPlotSliderMove, kEvents},
                          {"BM_ProbeClick", BM_ProbeClick, kEvents}};
    for (const int side : {1000, 4000})
        for (const Path& path : paths) {
            benchmark::RegisterBenchmark(path.name, path.function)
                ->ArgName("side")
                ->Arg(side)
                ->Iterations(path.events)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RunSpecifiedBenchmarks();
    g_scenes.clear();
    benchmark::Shutdown();
    return 0;
}
