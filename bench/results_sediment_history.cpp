// The sediment history of a 300 x 300 mesh (mode 3, 2 classes, 3 layers: frames of 18.7
// MB) with its flow history, written by the benchmark itself: one frame read (counters
// "seeks" and "reads" of both histories per frame), the history exports and the point
// extraction (bytes of both histories per second), and the flow history's monitor series
// for 1 and 1000 points (beside what making 1000 series files costs by itself, and again on
// a larger run's history) and its export. The files go to the temporary folder: with TMPDIR on a tmpfs (/dev/shm) the
// histories are read from page cache and the exports' text is not held up by write-back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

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

constexpr int kSide = 300;
constexpr int kFrames = 10;

std::string BenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_sed_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        orva::MakeDirectories(orva::JoinPath(pattern, "proj_Case-1"));
        return pattern;
    }();
    static const bool removedAtExit = (std::atexit([] { std::filesystem::remove_all(BenchFolder()); }), true);
    (void)removedAtExit;
    return folder;
}

std::string CaseFile(const std::string& suffix) { return orva::JoinPath(BenchFolder(), "proj_Case-1/proj" + suffix); }

void WriteText(const std::string& path, const std::string& text)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

// The case with its bed file, histories and monitor points, written once.
struct Files {
    Files()
    {
        const r::NodeTypes nodes = r::NodeTypes::Uniform(kSide, kSide);
        WriteText(CaseFile(".bed"), r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
        r::Sediment sediment;
        sediment.nodes = nodes;
        sediment.window = r::Window::Whole(nodes);
        sediment.values = [](int f, int i, int j) {
            r::SedimentValues v;
            v.composition = {0.5, 0.5};
            v.bedChange = 0.001 * f * (i - j);
            v.bedLoad = 0.1 * f;
            v.suspended = 0.2 * f;
            return v;
        };
        sedimentFrameSize = sediment.FrameSize();
        r::WriteFrames(CaseFile(".sed"), kFrames, [&](int f) { return sediment.Frame(f); });
        r::FlowHistory flow;
        flow.nodes = nodes;
        flow.window = r::Window::Whole(nodes);
        flow.values = [](int f, int i, int) { return r::FlowValues{0.1f, 0.2f, 0.01f, 2.0f + 0.1f * float(f), 1.0f + 0.001f * float(i), 0, 0, 0}; };
        flowFrameSize = flow.FrameSize();
        r::WriteFrames(CaseFile(".his"), kFrames, [&](int f) { return flow.Frame(f); });
    }
    std::int64_t sedimentFrameSize = 0, flowFrameSize = 0;
};

const Files& TheFiles()
{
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
        TheFiles();
        global->m_projectKey = orva::Widen(orva::JoinPath(BenchFolder(), "proj"));
        global->m_caseName = L"Case-1";
        global->m_sedimentTransportMode = 3;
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
        for (int k = 0; k < kSide * kSide; ++k)
            manager.m_mesh->SetNode(k, 10.0 * (k % kSide), 10.0 * (k / kSide), 0.0, 0);
        manager.m_fieldSet->AddScalarField(L"Initial Bed Elevation", 0, kSide, kSide, 1);
        if (!manager.OpenSedimentHistory(orva::Widen(CaseFile(".sed")), global->m_projectKey))
            std::abort();
    }
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

void BM_ReadSedimentFrame(benchmark::State& state)
{
    Case c;
    const CHistoryChannel& sediment = c.manager.History(kSedimentHistory);
    const CHistoryChannel& flow = c.manager.History(kFlowHistory);
    const auto before = std::make_pair(sediment.m_stream.SeekCount() + flow.m_stream.SeekCount(),
                                       sediment.m_stream.ReadCount() + flow.m_stream.ReadCount());
    int frame = 1;
    for (auto _ : state) {
        c.manager.ReadSedimentHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        frame = frame % kFrames + 1;
    }
    state.SetBytesProcessed(state.iterations() * (TheFiles().sedimentFrameSize + TheFiles().flowFrameSize));
    const double n = double(state.iterations());
    state.counters["seeks"] = double(sediment.m_stream.SeekCount() + flow.m_stream.SeekCount() - before.first) / n;
    state.counters["reads"] = double(sediment.m_stream.ReadCount() + flow.m_stream.ReadCount() - before.second) / n;
}
BENCHMARK(BM_ReadSedimentFrame)->Unit(benchmark::kMillisecond);

void BM_ExportSedimentHistory(benchmark::State& state)
{
    Case c;
    for (auto _ : state) {
        RemoveOutput(state, CaseFile("_export.txt"));
        c.manager.ExportSedimentHistory(orva::Widen(CaseFile("_export.txt")));
    }
    state.SetBytesProcessed(state.iterations() * kFrames * (TheFiles().sedimentFrameSize + TheFiles().flowFrameSize));
}
// Wall time and the CPU time of all threads: the text is formatted on helper threads.
BENCHMARK(BM_ExportSedimentHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_ExtractSedimentHistoryPoints(benchmark::State& state)
{
    Case c;
    for (auto _ : state) {
        RemoveOutput(state, CaseFile("_points.txt"));
        c.manager.ExtractSedimentHistoryPoints(orva::Widen(CaseFile("_points.txt")));
    }
    state.SetBytesProcessed(state.iterations() * kFrames * (TheFiles().sedimentFrameSize + TheFiles().flowFrameSize));
}
BENCHMARK(BM_ExtractSedimentHistoryPoints)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// P monitor points spread over the mesh; 1000 points should cost less than 1.2 x one.
void BM_ExtractMonitorPoints(benchmark::State& state)
{
    Case c;
    const int points = static_cast<int>(state.range(0));
    std::vector<std::pair<int, int>> list;
    for (int p = 0; p < points; ++p)
        list.emplace_back(1 + (p * 7) % kSide, 1 + (p * 13) % kSide);
    WriteText(CaseFile(".mon"), r::MonitorPointsText(list));
    for (auto _ : state)
        c.manager.ExtractMonitorPoints(orva::Widen(CaseFile(".his")));
    state.SetBytesProcessed(state.iterations() * kFrames * TheFiles().flowFrameSize);
}
BENCHMARK(BM_ExtractMonitorPoints)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same on the history of a larger run (1000 x 1000 nodes, 10 frames of 48 MB), where
// the series files P points make are no longer most of what the extraction costs.
struct LongRun {
    static constexpr int kLongSide = 1000;
    LongRun()
    {
        const std::string folder = orva::JoinPath(BenchFolder(), "long");
        orva::MakeDirectories(folder);
        history = orva::JoinPath(folder, "proj.his");
        if (!orva::PathExists(history)) {
            r::FlowHistory flow;
            flow.nodes = r::NodeTypes::Uniform(kLongSide, kLongSide);
            flow.window = r::Window::Whole(flow.nodes);
            flow.values = [](int f, int i, int) {
                return r::FlowValues{0.1f, 0.2f, 0.01f, 2.0f + 0.1f * float(f), 1.0f + 0.001f * float(i), 0, 0, 0};
            };
            frameSize = flow.FrameSize();
            r::WriteFrames(history, kFrames, [&](int f) { return flow.Frame(f); });
        }
        global->m_projectKey = orva::Widen(orva::JoinPath(folder, "proj"));
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddStructuredMesh(global->m_projectKey, 0, kLongSide, kLongSide, 1);
        set->AddFieldSet(global->m_projectKey, 0, kLongSide, kLongSide, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = manager.m_nj = kLongSide;
    }
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    std::string history;
    std::int64_t frameSize = 0;
};

void BM_ExtractMonitorPointsLongRun(benchmark::State& state)
{
    LongRun run;
    const int points = static_cast<int>(state.range(0));
    std::vector<std::pair<int, int>> list;
    for (int p = 0; p < points; ++p)
        list.emplace_back(1 + (p * 7) % LongRun::kLongSide, 1 + (p * 13) % LongRun::kLongSide);
    WriteText(orva::JoinPath(orva::ParentFolder(run.history), "proj.mon"), r::MonitorPointsText(list));
    for (auto _ : state)
        run.manager.ExtractMonitorPoints(orva::Widen(run.history));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(orva::FileSize(run.history)));
}
BENCHMARK(BM_ExtractMonitorPointsLongRun)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// What P series files cost by themselves, made as the extraction makes them (a temporary
// file written once and renamed): the part of the extraction that grows with P whatever
// the pass does. The pass itself is BM_ExtractMonitorPoints/1000 less this, against /1.
void BM_MakeSeriesFiles(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const std::string text(1300, '1');  // a series of the benchmark's 10 frames
    for (auto _ : state) {
        for (int p = 1; p <= points; ++p) {
            const std::string target = CaseFile(".files_" + std::to_string(p));
            WriteText(target + ".part", text);
            if (!orva::RenamePath(target + ".part", target))
                std::abort();
        }
    }
}
BENCHMARK(BM_MakeSeriesFiles)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ExportFlowHistory(benchmark::State& state)
{
    Case c;
    for (auto _ : state) {
        RemoveOutput(state, CaseFile("_flow.txt"));
        c.manager.ExportFlowHistory(orva::Widen(CaseFile("_flow.txt")));
    }
    state.SetBytesProcessed(state.iterations() * kFrames * TheFiles().flowFrameSize);
}
BENCHMARK(BM_ExportFlowHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}

BENCHMARK_MAIN();
