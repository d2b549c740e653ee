// One step of the history player on a 1000 x 1000 flow history, against its parts: the
// frame read alone, one draw of the shaded plane alone, and the player's Next (read, box
// refresh, the view's redraw) with the draw as its frame message. Play with Delay 0 is the
// same step in a loop. Counter "step_over_parts": a player step's time over read + draw.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_tools.h"
#include "bench/bench_files.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/data_exchange.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "playback/history_player_model.h"
#include "render/mesh_plane.h"
#include "render/render_context.h"
#include "tests/support/result_files.h"
// The off-screen context of the render tests, compiled into this program.
#include "tests/support/render/offscreen_context.cpp"

namespace {

namespace r = orva::test::results;

constexpr int kSide = 1000;
// Frames are numbered from 1, so the valid numbers run from 1 to 4.
constexpr int kFrames = 4;

// Writes the history on the first call and returns its path. A file already at that path is used
// as it stands, so after a change to kSide, kFrames or the values below, a leftover step.his still
// holds the old data and has to be deleted.
std::string HistoryFile()
{
    const std::string path = orva::JoinPath(bench_files::BenchFolder(), "step.his");
    if (!orva::PathExists(path)) {
        r::FlowHistory h;
        h.nodes = r::NodeTypes::Uniform(kSide, kSide);
        h.window = r::Window::Whole(h.nodes);
        // The fourth value grows with both the frame and i, so frames differ from each other: f =
        // 2 at i = 500 gives 2.0 + 0.2 + 0.5 = 2.7.
        h.values = [](int f, int i, int j) {
            return r::FlowValues{0.001f * float(i), 0.001f * float(j), 0.01f, 2.0f + 0.1f * float(f) + 0.001f * float(i),
                                 1.0f, 0.1f, 0.2f, 0};
        };
        r::WriteFrames(path, kFrames, [&](int f) { return h.Frame(f); });
    }
    return path;
}

// The case with its open history and a shaded plane on the water surface.
struct Scene : IHistoryPlayerHost {
    // Declared first, so it is built before the other members and destroyed after them; the OpenGL
    // work of the members below needs its context.
    orva::test::OffscreenContext context{800, 600};
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    std::unique_ptr<CGLViewResources> resources;
    std::unique_ptr<CGLStructuredMeshPlane> plane;
    orva::ScriptedControls controls;
    orva::ScopedScriptedSeams seams;

    Scene()
    {
        global->m_projectKey = orva::Widen(orva::JoinPath(bench_files::BenchFolder(), "proj"));
        global->m_viewportWidth = 800;
        global->m_viewportHeight = 600;
        global->m_visibleIMax = kSide;
        global->m_visibleJMax = kSide;
        // The data set, the mesh, the field set and the opened history all go by the same project
        // key; the lookups below find the mesh and field set through it.
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddStructuredMesh(global->m_projectKey, 0, kSide, kSide, 1);
        set->AddFieldSet(global->m_projectKey, 0, kSide, kSide, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = manager.m_nj = kSide;
        CWHMeshNode* nodes = manager.m_mesh->GetNodesForWrite();
        // Node (i, j) is stored at i + j * kSide and placed at x = i, y = j, so world coordinates
        // equal indices. The positions are written before BuildElements runs.
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                nodes[std::size_t(i) + std::size_t(j) * kSide].Set(i * 1.0, j * 1.0, 0.0, 0);
        manager.m_mesh->BuildElements();
        manager.OpenFlowHistory(orva::Widen(HistoryFile()), global->m_projectKey);

        resources = std::make_unique<CGLViewResources>(global.Get());
        plane = std::make_unique<CGLStructuredMeshPlane>();
        plane->SetNodes(manager.m_mesh->GetNodes(), kSide, kSide, 1);
        plane->SetElements(manager.m_mesh->GetElements(), manager.m_mesh->GetElementCount());
        CWHScalarField* surface = manager.m_fieldSet->GetScalarField(L"Water Surface");
        // The surface gives both the colour and the height. It is handed over once, here; Draw
        // passes nothing new after a frame is read.
        plane->SetScalarValues(surface->GetValues());
        plane->SetZValues(surface->GetValues());
        // A fixed range keeps the colour scale the same for all frames. The values fit in it: f =
        // 4 at i = 1000 gives 3.4.
        plane->m_rangeMin = 2.0;
        plane->m_rangeMax = 4.0;
        plane->m_showMesh = 0;
        plane->m_showBoundary = 0;
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The whole mesh fills the view, at 0.8 pixels a cell across and 0.6 up. Heights between 2
        // and 4 lie inside the depth range of -10 to 10.
        glOrtho(0, kSide, 0, kSide, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~Scene() override
    {
        // Released in the destructor body, while the context and the global data still exist, and
        // the plane before the view resources.
        plane.reset();
        resources.reset();
    }
    void Draw()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        plane->Draw(1, 0, 0, 0, 0, 0, 0);
        // OpenGL may queue commands and return early; waiting here puts the drawing itself into
        // the measured time.
        glFinish();
    }

    void SetTitle(const std::wstring&) override {}
    void SetSliderRange(int, int) override {}
    void SetSliderPosition(int) override {}
    void EnableStepping(bool) override {}
    void Repaint() override {}
    // The draw runs inside the player's call, so a timed step includes it. The other host calls do
    // nothing.
    void FrameMessage(int) override { Draw(); }
    // Returns at once, so no waiting enters the times of a step or of play.
    void Wait(int) override {}
};

// Built by the first benchmark that asks for it and then shared by all of them, so the mesh and
// the history are set up once. The fields keep whichever frame was read last.
Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_FrameRead(benchmark::State& state)
{
    Scene& s = TheScene();
    int frame = 1;
    for (auto _ : state) {
        s.manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        // Cycles 1, 2, 3, 4, 1: after frame 4, 4 % 4 + 1 gives 1.
        frame = frame % kFrames + 1;
    }
}
BENCHMARK(BM_FrameRead)->Unit(benchmark::kMillisecond);

void BM_Draw(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state)
        s.Draw();
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond);

// Next through the player (Last wraps back to frame 1), timed against a read and a draw
// of the same frames measured in the same run.
void BM_PlayerStep(benchmark::State& state)
{
    Scene& s = TheScene();
    CHistoryPlayerModel player(kFlowHistory, 0, kFrames, &s.manager, 0.0, 0.0);
    // The player gets its controls and host before OnInitDialog runs.
    player.Attach(s.controls, s);
    player.OnInitDialog();
    double stepSeconds = 0, partSeconds = 0;
    int frame = 1;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (player.m_currentFrame == kFrames)
            player.ShowFirstFrame();
        else
            player.ShowNextFrame();
        stepSeconds += bench_files::SecondsSince(start);
        // Keeps the separate read and draw out of the benchmark's own time; steady_clock still
        // measures them.
        state.PauseTiming();
        // The frame the step has just reached, so both measurements cover the same data.
        frame = player.m_currentFrame;
        start = std::chrono::steady_clock::now();
        s.manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        s.Draw();
        partSeconds += bench_files::SecondsSince(start);
        state.ResumeTiming();
    }
    // Totals over all iterations: steps of 30 ms against parts of 25 ms give 1.2, which means 20 %
    // spent beyond the read and the draw. Zero when no part time was measured.
    state.counters["step_over_parts"] = partSeconds > 0 ? stepSeconds / partSeconds : 0.0;
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMillisecond);

// Play from 1 to the last frame with Delay 0: the frames per second it reaches.
void BM_PlayDelayZero(benchmark::State& state)
{
    Scene& s = TheScene();
    CHistoryPlayerModel player(kFlowHistory, 0, kFrames, &s.manager, 0.0, 0.0);
    player.Attach(s.controls, s);
    player.OnInitDialog();
    for (auto _ : state)
        player.PlayFrames();
    // Counts each PlayFrames call as kFrames frames and divides by the measured time: 10 calls in
    // 2 s give 20 frames a second.
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayDelayZero)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
