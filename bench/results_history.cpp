// Reading a 2D flow history of 1000 x 1000 record nodes (frames of 48 MB) that the
// benchmark writes itself as a sparse file: frames 1, 2 and one past 4 GiB hold data, the
// others are holes. Counters: "seeks" and "reads" per frame read and "over_500MBps", the frame
// rate (real time) over 500 MB/s; "extra_bytes_read", the bytes an opener reads beyond frame
// 1 and the 16-byte frame headers. Then frame N decoded into the fields beside a memcpy of
// the same bytes in the same run ("over_memcpy", target at least a quarter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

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
constexpr int kFrames = 100;       // 4.8 GB
constexpr int kPastFourGiB = 91;   // starts at 4.32e9 bytes
constexpr int kGlobalFrames = 10;  // the file the one-pass open reads whole

std::string BenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_his_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    static const bool removedAtExit = (std::atexit([] { std::filesystem::remove_all(BenchFolder()); }), true);
    (void)removedAtExit;
    return folder;
}

const r::FlowHistory& History()
{
    static const r::FlowHistory history = [] {
        r::FlowHistory h;
        h.nodes = r::NodeTypes::Uniform(kSide, kSide);
        h.window = r::Window::Whole(h.nodes);
        h.values = [](int f, int i, int j) {
            return r::FlowValues{0.001f * float(i), 0.001f * float(j), 0.01f, 2.0f + 0.1f * float(f), 1.0f, 0.1f, 0.2f, 0};
        };
        return h;
    }();
    return history;
}

std::string HistoryFile(const char* name, int frames, std::vector<int> written)
{
    const std::string path = orva::JoinPath(BenchFolder(), name);
    if (!orva::PathExists(path))
        r::WriteSparseFrames(path, History().FrameSize(), frames, written,
                             [](int f) { return History().Frame(f); });
    return path;
}

// A case of the benchmark's mesh with its manager.
struct Case {
    Case()
    {
        global->m_projectKey = orva::Widen(orva::JoinPath(BenchFolder(), "proj"));
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddStructuredMesh(global->m_projectKey, 0, kSide, kSide, 1);
        set->AddFieldSet(global->m_projectKey, 0, kSide, kSide, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = manager.m_nj = kSide;
    }
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

void BM_ReadFlowFrame(benchmark::State& state)
{
    const std::string path = HistoryFile("r.his", kFrames, {1, 2, kPastFourGiB});
    Case c;
    c.manager.OpenFlowHistory(orva::Widen(path), c.global->m_projectKey);
    const CHistoryChannel& channel = c.manager.History(kFlowHistory);
    const int frame = static_cast<int>(state.range(0));
    const auto seeks = channel.m_stream.SeekCount(), reads = channel.m_stream.ReadCount();
    for (auto _ : state)
        c.manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
    state.SetBytesProcessed(state.iterations() * channel.m_frameSize);
    state.counters["seeks"] = double(channel.m_stream.SeekCount() - seeks) / double(state.iterations());
    state.counters["reads"] = double(channel.m_stream.ReadCount() - reads) / double(state.iterations());
    // The frame rate over the 500 MB/s a frame must at least be read and decoded at.
    state.counters["over_500MBps"] =
        benchmark::Counter(double(state.iterations()) * double(channel.m_frameSize) / 500e6, benchmark::Counter::kIsRate);
}
// Real time: a large frame is decoded on two threads.
BENCHMARK(BM_ReadFlowFrame)->Arg(2)->Arg(kPastFourGiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frame N read and decoded into the fields, and a memcpy of as many bytes between two
// arrays already touched, one of each in turn per iteration so that both see the same
// load: "decode_GBps" and "memcpy_GBps" are their rates over the frame's bytes,
// "over_memcpy" the first over the second.
void BM_ReadFlowFrameAgainstMemcpy(benchmark::State& state)
{
    const std::string path = HistoryFile("r.his", kFrames, {1, 2, kPastFourGiB});
    Case c;
    c.manager.OpenFlowHistory(orva::Widen(path), c.global->m_projectKey);
    const std::size_t bytes = static_cast<std::size_t>(c.manager.History(kFlowHistory).m_frameSize);
    const int frame = static_cast<int>(state.range(0));
    std::vector<char> from(bytes, 1), to(bytes, 2);
    c.manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
    using Clock = std::chrono::steady_clock;
    double decodeSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        c.manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        const auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        decodeSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double total = double(bytes) * double(state.iterations());
    state.counters["decode_GBps"] = total / decodeSeconds / 1e9;
    state.counters["memcpy_GBps"] = total / copySeconds / 1e9;
    state.counters["over_memcpy"] = copySeconds / decodeSeconds;
}
BENCHMARK(BM_ReadFlowFrameAgainstMemcpy)->Arg(kPastFourGiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenFlowHistoryLocal(benchmark::State& state)
{
    const std::string path = HistoryFile("r.his", kFrames, {1, 2, kPastFourGiB});
    Case c;
    c.manager.OpenFlowHistory(orva::Widen(path), c.global->m_projectKey, false);
    std::uint64_t extra = 0;
    for (auto _ : state) {
        c.manager.OpenFlowHistory(orva::Widen(path), c.global->m_projectKey, false);
        const CHistoryChannel& channel = c.manager.History(kFlowHistory);
        extra = channel.m_stream.BytesRead() - std::uint64_t(channel.m_frameSize) -
                16 * std::uint64_t(channel.m_frameCount - 1);
    }
    state.counters["extra_bytes_read"] = double(extra);
}
BENCHMARK(BM_OpenFlowHistoryLocal)->Unit(benchmark::kMillisecond);

void BM_OpenFlowHistoryGlobal(benchmark::State& state)
{
    const std::string path = HistoryFile("global.his", kGlobalFrames, {1, 2});
    Case c;
    c.manager.OpenFlowHistory(orva::Widen(path), c.global->m_projectKey, true);  // fields made, file cached
    for (auto _ : state)
        c.manager.OpenFlowHistory(orva::Widen(path), c.global->m_projectKey, true);
    state.SetBytesProcessed(state.iterations() * kGlobalFrames * History().FrameSize());
    state.counters["reads"] = double(c.manager.History(kFlowHistory).m_stream.ReadCount());
}
BENCHMARK(BM_OpenFlowHistoryGlobal)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
