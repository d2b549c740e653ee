// The water-quality (8 constituents), chemical (2 bed layers per node) and cohesive (2
// classes, 2 layers) histories of a 300 x 300 mesh with the flow history, written by the
// benchmark itself: one frame read of each kind (counters "seeks" and "reads" per frame,
// bytes decoded per second) and the water-quality and chemical exports (bytes of the
// histories read per second).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/bench_files.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/support/result_files.h"

namespace {

namespace r = orva::test::results;

// Times frame reads and text exports on result histories that the program writes for itself.
// TheFiles writes the four history files on first use, and a Case then binds a manager to a mesh
// of the same size and opens three of them. Each benchmark builds its own Case before its timed
// loop, so writing and opening stay out of the figures. The sizes, layer counts and file names
// used in Files and in Case must agree, because one writes what the other opens.
constexpr int kSide = 300;
constexpr int kFrames = 8;

std::string CaseFile(const std::string& suffix)
{
    // The folder is made on the first call only, since a local static is initialised once; later
    // calls just join the path.
    static const bool made = orva::MakeDirectories(orva::JoinPath(bench_files::BenchFolder(), "proj_Case-1"));
    (void)made;
    // The suffix goes straight onto the stem, so ".his" gives proj.his and "_wq.txt" gives
    // proj_wq.txt. Folder and stem have to stay in step with the project key, case name and file
    // stem that Case sets.
    return orva::JoinPath(bench_files::BenchFolder(), "proj_Case-1/proj" + suffix);
}

struct Files {
    Files()
    {
        const r::NodeTypes nodes = r::NodeTypes::Uniform(kSide, kSide);
        r::FlowHistory flow;
        flow.nodes = nodes;
        flow.window = r::Window::Whole(nodes);
        flow.values = [](int f, int, int) { return r::FlowValues{0.1f, 0.2f, 0.01f, 2.0f + float(f), 1.0f, 0, 0, 0}; };
        flowFrame = flow.FrameSize();
        r::WriteFrames(CaseFile(".his"), kFrames, [&](int f) { return flow.Frame(f); });
        r::WaterQuality wq;
        wq.nodes = nodes;
        // Values differ by constituent, frame and column: c = 2, f = 3, i = 100 gives 0.2 + 3 +
        // 0.1 = 3.3.
        wq.values = [](int f, int i, int, int c) { return 0.1 * c + f + 0.001 * i; };
        wqFrame = wq.FrameSize();
        r::WriteFrames(CaseFile(".wq_his"), kFrames, [&](int f) { return wq.Frame(f); });
        r::Chemical ch;
        ch.nodes = nodes;
        ch.values = [](int f, int i, int) {
            r::ChemicalNode n;
            n.number = i;
            n.concentration = f;
            n.layers = {{1, 0.5, 0.5, 3, 0}, {2, 0.5, 0.5, 4, 0}};
            return n;
        };
        // The size is measured on a built frame. Every node gets two layers whatever f is, so the
        // number of entries does not change from frame to frame.
        chFrame = static_cast<std::int64_t>(ch.Frame(1).size());
        r::WriteFrames(CaseFile(".ch_his"), kFrames, [&](int f) { return ch.Frame(f); });
        r::Cohesive cs;
        cs.nodes = nodes;
        cs.values = [](int f, int, int) {
            r::CohesiveNode n;
            n.total = f;
            n.classes = {0.5, 0.5};
            n.layers = {{0.1, 1000, 0.5, {0.5, 0.5}}, {0.2, 1100, 0.6, {0.4, 0.6}}};
            return n;
        };
        csFrame = static_cast<std::int64_t>(cs.Frame(1).size());
        r::WriteFrames(CaseFile(".cs_con"), kFrames, [&](int f) { return cs.Frame(f); });
    }
    std::int64_t flowFrame = 0, wqFrame = 0, chFrame = 0, csFrame = 0;
};

const Files& TheFiles()
{
    // Built on the first call and kept until the program ends, so all benchmarks share one set of
    // files and the cost of writing them is paid once.
    static const Files files;
    return files;
}

// The export of the iteration before is removed outside the timing: replacing it would
// charge each export with freeing the last one's pages, which a first export never pays.
void RemoveOutput(benchmark::State& state, const std::string& path)
{
    state.PauseTiming();
    orva::RemoveFile(path);
    state.ResumeTiming();
}

struct Case {
    Case()
    {
        // The histories have to be on disk before the open calls below.
        TheFiles();
        global->m_projectKey = orva::Widen(orva::JoinPath(bench_files::BenchFolder(), "proj"));
        global->m_caseName = L"Case-1";
        global->m_wqConstituentCount = 8;
        // Two layers here and in the next line match the two entries that Files puts in each
        // chemical and cohesive node; change them together.
        global->m_chemicalBedLayerCount = 2;
        global->m_cohesiveBedLayerCount = 2;
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddStructuredMesh(global->m_projectKey, 0, kSide, kSide, 1);
        set->AddFieldSet(global->m_projectKey, 0, kSide, kSide, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_meshName = global->m_projectKey;
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = manager.m_nj = kSide;
        manager.m_fieldSlots.assign(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
        // Nodes run along i first, 10 units apart: k = 301 gives i = 1, j = 1 and the point (10,
        // 10).
        for (int k = 0; k < kSide * kSide; ++k)
            manager.m_mesh->SetNode(k, 10.0 * (k % kSide), 10.0 * (k / kSide), 0.0, 0);
        // A history that does not open ends the program, so no benchmark can report times for
        // reads that never took place.
        if (!manager.OpenWaterQualityHistory(orva::Widen(CaseFile(".wq_his"))) ||
            !manager.OpenChemicalHistory(orva::Widen(CaseFile(".ch_his"))) ||
            !manager.OpenCohesiveHistory(orva::Widen(CaseFile(".cs_con"))))
            std::abort();
    }
    // Members are destroyed in reverse order, so the manager goes before the warehouse it points
    // to.
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

template <HistoryKind kind>
void BM_ReadFrame(benchmark::State& state)
{
    Case c;
    const CHistoryChannel& channel = c.manager.History(kind);
    // The stream has already been used by the opening of the history, so the counts so far are
    // kept and subtracted after the loop.
    const auto seeks = channel.m_stream.SeekCount(), reads = channel.m_stream.ReadCount();
    // Frames are numbered from 1. The step at the end of the loop gives 1, 3, 5, 7 and then (7 +
    // 1) % 8 + 1 = 1 again, so the number stays within the eight frames and never repeats the one
    // just read.
    int frame = 1;
    for (auto _ : state) {
        if (kind == kWaterQualityHistory)
            c.manager.ReadWaterQualityHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        else if (kind == kChemicalHistory)
            c.manager.ReadChemicalHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        else
            c.manager.ReadCohesiveHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        // Every other frame, so that each read seeks.
        frame = (frame + 1) % kFrames + 1;
    }
    state.SetBytesProcessed(state.iterations() * channel.m_frameSize);
    const double n = double(state.iterations());
    state.counters["seeks"] = double(channel.m_stream.SeekCount() - seeks) / n;
    state.counters["reads"] = double(channel.m_stream.ReadCount() - reads) / n;
}
BENCHMARK(BM_ReadFrame<kWaterQualityHistory>)->Name("BM_ReadWaterQualityFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFrame<kChemicalHistory>)->Name("BM_ReadChemicalFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFrame<kCohesiveHistory>)->Name("BM_ReadCohesiveFrame")->Unit(benchmark::kMillisecond);

void BM_ExportWaterQualityHistory(benchmark::State& state)
{
    Case c;
    for (auto _ : state) {
        RemoveOutput(state, CaseFile("_wq.txt"));
        c.manager.ExportWaterQualityHistory(orva::Widen(CaseFile("_wq.txt")));
    }
    // An export is charged with all eight frames of two files, the water-quality history and the
    // flow history. With UseRealTime the rate is taken over wall time.
    state.SetBytesProcessed(state.iterations() * kFrames * (TheFiles().wqFrame + TheFiles().flowFrame));
}
// Wall time and the CPU time of all threads: the text is formatted on helper threads.
BENCHMARK(BM_ExportWaterQualityHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_ExportChemicalHistory(benchmark::State& state)
{
    Case c;
    for (auto _ : state) {
        RemoveOutput(state, CaseFile("_ch.txt"));
        c.manager.ExportChemicalHistory(orva::Widen(CaseFile("_ch.txt")));
    }
    // Only the chemical history is counted here, unlike the water-quality export, which adds the
    // flow frames.
    state.SetBytesProcessed(state.iterations() * kFrames * TheFiles().chFrame);
}
BENCHMARK(BM_ExportChemicalHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}

BENCHMARK_MAIN();
