// Reading a frame of a 3D flow history of 200 x 200 nodes and 10 levels (frames of 9 MB)
// that the benchmark writes itself. BM_RawFrame is the frame's read and decode alone;
// BM_Flow3DFrame adds the slicing into the 2,940 plane fields, with 0, 3,000 or 30,000
// other fields in the set. Counters: "index_rebuilds", position-index rebuilds per frame;
// "x_raw", the frame read's cost in raw reads of the same frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/binary_reader.h"
#include "platform/little_endian.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/support/result_files.h"

namespace {

namespace r = orva::test::results;

constexpr int kSide = 200;
constexpr int kLevels = 10;
constexpr int kFrames = 3;

std::string BenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_his3d_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    static const bool removedAtExit = (std::atexit([] { std::filesystem::remove_all(BenchFolder()); }), true);
    (void)removedAtExit;
    return folder;
}

const r::Flow3DHistory& History()
{
    static const r::Flow3DHistory history = [] {
        r::Flow3DHistory h;
        h.nodes = r::NodeTypes::Uniform(kSide, kSide);
        h.levels = kLevels;
        h.level = [](int f, int i, int j, int k) {
            return r::Level3D{float(k), 0.001f * float(i), 0.001f * float(j), 0.01f * float(f), 0.1f, 0};
        };
        h.trailer = [](int f, int, int) { return r::Trailer3D{10.0f + float(f), 0, 0.1f, 0.2f, 0}; };
        return h;
    }();
    return history;
}

std::string HistoryFile()
{
    const std::string path = orva::JoinPath(BenchFolder(), "proj.flw3d_his");
    if (!orva::PathExists(path))
        r::WriteFrames(path, kFrames, [](int f) { return History().Frame(f); });
    return path;
}

// A 3D case of the benchmark's mesh with its plane elevation fields and `others` more.
struct Case {
    explicit Case(int others)
    {
        global->m_projectKey = orva::Widen(orva::JoinPath(BenchFolder(), "proj"));
        global->m_levelCount = kLevels;
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddStructuredMesh(global->m_projectKey, 0, kSide, kSide, 1);
        set->AddFieldSet(global->m_projectKey, 0, kSide, kSide, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = manager.m_nj = kSide;
        CWHFieldSet* fields = manager.m_fieldSet;
        for (int k = 0; k < kLevels; ++k)
            fields->AddScalarField(L"Initial Bed Elevation_IJ_" + std::to_wstring(k), -1 - k, kSide, kSide, 1);
        for (int n = 0; n < kSide; ++n) {
            fields->AddScalarField(L"Initial Bed Elevation_KI_" + std::to_wstring(n), -1 - n, kLevels, kSide, 1);
            fields->AddScalarField(L"Initial Bed Elevation_JK_" + std::to_wstring(n), -1 - n, kLevels, kSide, 1);
        }
        for (int k = 0; k < others; ++k)
            fields->AddScalarField(L"Other " + std::to_wstring(k), 100000 + k, 1, 1, 1);
        manager.OpenFlow3DHistory(orva::Widen(HistoryFile()));
    }
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

// The frame's raw read and decode into doubles.
struct RawReader {
    RawReader()
    {
        channel.Open(orva::Widen(HistoryFile()), History().FrameSize());
        values.resize((static_cast<std::size_t>(History().FrameSize()) - 8) / 4);
    }
    void Read(int frame)
    {
        channel.ReadFrame(frame, buffer);
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = orva::DecodeLittleEndian<float>(buffer.data() + 8 + 4 * k);
        benchmark::DoNotOptimize(values.data());
    }
    CHistoryChannel channel;
    std::vector<char> buffer;
    std::vector<double> values;
};

void BM_RawFrame(benchmark::State& state)
{
    RawReader raw;
    int frame = 1;
    for (auto _ : state) {
        frame = frame % kFrames + 1;
        raw.Read(frame);
    }
    state.SetBytesProcessed(state.iterations() * History().FrameSize());
}
BENCHMARK(BM_RawFrame)->Unit(benchmark::kMillisecond);

// Counter "x_raw": the frame read's time over the raw read's, both timed here in turns so
// that the load of the machine weighs on both alike (the target is at most 3).
void BM_Flow3DFrame(benchmark::State& state)
{
    Case c(static_cast<int>(state.range(0)));
    RawReader raw;
    const CWHFieldSet& fields = *c.manager.m_fieldSet;
    const long long rebuilds = fields.IndexRebuildCount();
    using Clock = std::chrono::steady_clock;
    Clock::duration sliced{}, unsliced{};
    int frame = 1;
    for (auto _ : state) {
        frame = frame % kFrames + 1;
        const auto start = Clock::now();
        c.manager.ReadFlow3DHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        sliced += Clock::now() - start;
        state.PauseTiming();
        const auto rawStart = Clock::now();
        raw.Read(frame);
        unsliced += Clock::now() - rawStart;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * History().FrameSize());
    state.counters["index_rebuilds"] = double(fields.IndexRebuildCount() - rebuilds) / double(state.iterations());
    state.counters["x_raw"] = std::chrono::duration<double>(sliced).count() /
                              std::chrono::duration<double>(unsliced).count();
}
BENCHMARK(BM_Flow3DFrame)->Arg(0)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
