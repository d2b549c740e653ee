// Frame reads of the wave and coastal sediment histories (1000 x 1000 record nodes, frames
// of 48 MB) and the opening of a bank-erosion history, whose opener builds one moved mesh
// per frame. Counters: "seeks" and "reads" per frame read; for the bank history
// "time_ratio", the opening ("open_ms") against building the same meshes from memory
// ("from_memory_ms"), each the fastest of the runs, and "resident_ratio", the resident
// memory the moved meshes added against frames x I x J x the node size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/support/result_files.h"

namespace {

namespace r = orva::test::results;

constexpr int kSide = 1000;
constexpr int kFrames = 4;
constexpr int kBankSide = 400;
constexpr int kBankFrames = 12;

// The manager receives the warehouse's address and pointers to the mesh and field set of data set
// 0. It is therefore declared last, so that it is destroyed before the warehouse those pointers
// lead into.
struct Case {
    explicit Case(int side)
    {
        global->m_projectKey = orva::Widen(orva::JoinPath(bench_files::BenchFolder(), "proj"));
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddStructuredMesh(global->m_projectKey, 0, side, side, 1);
        set->AddFieldSet(global->m_projectKey, 0, side, side, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = manager.m_nj = side;
        // The slot table gets its full length here, with every entry null.
        manager.m_fieldSlots.assign(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
    }
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

// The file is written on the first call for a name and reused after that, so the library's
// repeated calls of a benchmark don't write it again. The name alone decides: a caller that needs
// other contents must pass another name.
std::string ComponentHistory(const char* name)
{
    const std::string path = orva::JoinPath(bench_files::BenchFolder(), name);
    if (!orva::PathExists(path)) {
        r::ComponentResults h;
        h.nodes = r::NodeTypes::Uniform(kSide, kSide);
        h.values = [](int f, int i, int j) {
            r::ComponentValues v;
            // The frame number shifts x, so no two frames hold the same data: node i = 500 has 0.5
            // + 2 = 2.5 in frame 2 and 3.5 in frame 3.
            v.x = 0.001f * float(i) + float(f);
            v.y = 0.001f * float(j);
            v.third = 8.0f;
            return v;
        };
        r::WriteFrames(path, kFrames, [&](int f) { return h.Frame(f); });
    }
    return path;
}

// The opener and the reader are template arguments, so one loop measures both histories and their
// counters stay comparable. `kind` must name the channel that `Open` fills, since the counts and
// the frame size are taken from it.
template <bool (CFFOrva2d_eem::*Open)(const std::wstring&),
          void (CFFOrva2d_eem::*Read)(const int&, const int&, const std::wstring&, const int&, const double&,
                                      const double&)>
void ReadFrames(benchmark::State& state, const char* file, HistoryKind kind)
{
    Case c(kSide);
    (c.manager.*Open)(orva::Widen(ComponentHistory(file)));
    const CHistoryChannel& channel = c.manager.History(kind);
    // Taken after the opening, so that the seeks and reads of the opener are left out of the
    // per-frame counters.
    const auto seeks = channel.m_stream.SeekCount(), reads = channel.m_stream.ReadCount();
    int frame = 1;
    for (auto _ : state) {
        // Frames count from 1 and go 2, 3, 4, 1, 2 and so on, so two reads in a row never ask for
        // the same frame.
        frame = frame % kFrames + 1;
        (c.manager.*Read)(0, frame, L"", 0, 0.0, 0.0);
    }
    state.SetBytesProcessed(state.iterations() * channel.m_frameSize);
    state.counters["seeks"] = double(channel.m_stream.SeekCount() - seeks) / double(state.iterations());
    state.counters["reads"] = double(channel.m_stream.ReadCount() - reads) / double(state.iterations());
}

void BM_ReadWaveFrame(benchmark::State& state)
{
    ReadFrames<&CFFOrva2d_eem::OpenWaveHistory, &CFFOrva2d_eem::ReadWaveHistoryFrame>(state, "w.wave_his",
                                                                                       kWaveHistory);
}
BENCHMARK(BM_ReadWaveFrame)->Unit(benchmark::kMillisecond);

void BM_ReadCoastSedimentFrame(benchmark::State& state)
{
    ReadFrames<&CFFOrva2d_eem::OpenCoastSedimentHistory, &CFFOrva2d_eem::ReadCoastSedimentHistoryFrame>(
        state, "c.sed_his", kCoastSedimentHistory);
}
BENCHMARK(BM_ReadCoastSedimentFrame)->Unit(benchmark::kMillisecond);

std::string BankHistory()
{
    const std::string path = orva::JoinPath(bench_files::BenchFolder(), "b.geo_his");
    if (!orva::PathExists(path)) {
        r::BankHistory h;
        h.nodes = r::NodeTypes::Uniform(kBankSide, kBankSide);
        h.values = [](int f, int, int) { return r::FlowValues{0.1f, 0.2f, 0.01f, 2.0f + float(f), 1.0f, 0, 0, 0}; };
        // Each frame moves the whole mesh by one more unit in x: node i = 3 lies at 7.5 + 1 = 8.5
        // in frame 1 and at 9.5 in frame 2.
        h.moved = [](int f, int i, int j) { return std::pair<float, float>{2.5f * float(i) + float(f), 2.5f * float(j)}; };
        r::WriteFrames(path, kBankFrames, [&](int f) { return h.Frame(f); });
    }
    return path;
}

// F meshes of the history's size set up from nodes in memory and their cells built.
double BuildFromMemorySeconds()
{
    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(kBankSide) * kBankSide);
    // k runs along i first: k = 801 is i = 1, j = 2, at (2.5, 5.0) with flag 0. Nodes with i = 0
    // or j = 0, such as k = 400, get -20000.
    for (std::size_t k = 0; k < nodes.size(); ++k)
        nodes[k].Set(2.5 * double(k % kBankSide), 2.5 * double(k / kBankSide), 1.0,
                     k % kBankSide == 0 || k / kBankSide == 0 ? -20000 : 0);
    // The clock starts once the source nodes exist. It covers the copy made for each mesh, and
    // stops before the data set is destroyed.
    const auto start = std::chrono::steady_clock::now();
    CWHDataSet set;
    for (int n = 1; n <= kBankFrames; ++n) {
        set.AddStructuredMesh(L"m" + std::to_wstring(n), -n, 0, 0, 1);
        CWHStructuredMesh* mesh = set.GetStructuredMeshById(-n);
        // Setup takes its nodes by move, so each mesh is given its own copy and `nodes` stays
        // whole for the next one.
        std::vector<CWHMeshNode> copy = nodes;
        mesh->Setup(L"m" + std::to_wstring(n), -n, kBankSide, kBankSide, std::move(copy));
        mesh->BuildElements();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenBankHistory(benchmark::State& state)
{
    // This writes the history if need be, before the loop, so that no run is charged with making
    // it.
    const std::wstring path = orva::Widen(BankHistory());
    // The fastest of several runs on each side, so that a busy machine weighs on neither.
    double fromMemory = 1e30, opening = 1e30, resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fromMemory = std::min(fromMemory, BuildFromMemorySeconds());
        // Each run opens into a new case, so no moved meshes from the run before are there to be
        // found or replaced. It is built while the timing is paused.
        auto c = std::make_unique<Case>(kBankSide);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        c->manager.OpenBankHistory(path);
        opening = std::min(opening, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        // What the moved meshes hold: the resident memory their removal gives back.
        const long long with = bench_files::StatusKilobytes("VmRSS");
        CWHDataSet* set = c->warehouse.GetDataSet(0);
        // The names must be those the opener gives its meshes, as the memory is measured by what
        // their removal returns.
        for (int n = 1; n <= kBankFrames; ++n)
            set->RemoveStructuredMesh(L"BankMesh_" + std::to_wstring(n));
        // The status values are in kilobytes, hence the factor 1024. Unlike the two times, this
        // keeps the last run's value and not the smallest.
        resident = double(with - bench_files::StatusKilobytes("VmRSS")) * 1024.0;
        c.reset();
        state.ResumeTiming();
    }
    // 12 x 400 x 400 = 1,920,000 nodes. A ratio of 1 would mean that the meshes hold no more than
    // their nodes; cells and other data raise it.
    const double nodeBytes = double(kBankFrames) * kBankSide * kBankSide * double(sizeof(CWHMeshNode));
    state.counters["open_ms"] = opening * 1e3;
    state.counters["from_memory_ms"] = fromMemory * 1e3;
    state.counters["time_ratio"] = opening / fromMemory;
    state.counters["resident_ratio"] = resident / nodeBytes;
}
// The count is fixed, so both minima are taken over seven runs, and the library doesn't repeat the
// costly untimed setup while searching for an iteration count.
BENCHMARK(BM_OpenBankHistory)->Unit(benchmark::kMillisecond)->Iterations(7);

}

BENCHMARK_MAIN();
