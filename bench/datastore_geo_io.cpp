// Reading and writing the mesh file of a 1000 x 1000 two-dimensional case (about 70 MB)
// and reading a 4000 x 4000 ESRI ASCII grid as the DEM mesh. Besides the time, each read
// reports "peak_ratio": the growth of the resident set at its peak over the bytes of the
// nodes (the DEM: its values), elements and fields it created. The DEM read is also timed
// as a fresh process against gdal_translate of the same grid to GeoTIFF, when that tool is
// installed, and the mesh file's read as a fresh process against its target speed.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "datastore/case_data.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/structured_mesh.h"
#include "datastore/global_data.h"
#include "datastore/terrain_inputs.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "platform/worker_pool.h"

namespace {

using namespace bench_files;

void BM_ParseGeoMesh(benchmark::State& state)
{
    std::string text;
    orva::ReadWholeFile(GeoFile(), text);
    for (auto _ : state) {
        GeoMeshFile mesh;
        std::wstring error;
        if (!ParseGeoMeshFile(text, mesh, error))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(mesh.nodes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ParseGeoMesh)->Unit(benchmark::kMillisecond);

// The floor of a mesh file's read: its node lines parsed by std::from_chars on as many
// threads as the reader takes, in pieces of whole lines, into six arrays made for the parse
// (their pages touched by the parse, as the reader's are); the text already in memory.
// The seconds it took.
double BareParse(const std::string& text)
{
    const std::size_t n = static_cast<std::size_t>(kGeoSide) * kGeoSide;
    const std::size_t start = text.find('\n') + 1;
    const int pieces = 1 + orva::WorkerPool::HelpersFor(3);
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<double[]> columns[5];
    for (auto& column : columns)
        column.reset(new double[n]);
    std::unique_ptr<int[]> types(new int[n]);
    std::vector<std::size_t> starts{start};
    for (int k = 1; k < pieces; ++k)
        starts.push_back(text.find('\n', start + (text.size() - start) * std::size_t(k) / std::size_t(pieces)) + 1);
    starts.push_back(text.size());
    // Lines before each start: every node line is as long as the first, in this file.
    const std::size_t line = text.find('\n', start) + 1 - start;
    std::vector<std::function<void()>> others;
    auto parse = [&](std::size_t k) {
        const char* p = text.data() + starts[k];
        const char* end = text.data() + starts[k + 1];
        for (std::size_t node = (starts[k] - start) / line; p < end && node < n; ++node) {
            for (int c = 0; c < 6; ++c) {
                while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
                    ++p;
                if (c == 4)
                    p = std::from_chars(p, end, types[node]).ptr;
                else
                    p = std::from_chars(p, end, columns[c < 4 ? c : 4][node]).ptr;
            }
        }
    };
    for (int k = 1; k < pieces; ++k)
        others.emplace_back([&parse, k] { parse(static_cast<std::size_t>(k)); });
    orva::RunBeside([&] { parse(0); }, others);
    benchmark::DoNotOptimize(types.get());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The whole reader (ReadGeoMesh: file to case) and the bare parse of the same text, in turn
// per iteration: "MBps" and "bare_MBps" over the file's bytes, "ratio" the first over the
// second (target at least 0.95).
void BM_ReadGeoMeshAgainstBareParse(benchmark::State& state)
{
    const std::string path = GeoFile();
    std::string text;
    orva::ReadWholeFile(path, text);
    Case c;
    double reader = 0, bare = 0;
    for (auto _ : state) {
        c.Reset();
        const auto t0 = std::chrono::steady_clock::now();
        c.manager.ReadGeoMesh(orva::Widen(path), c.global->m_projectKey);
        reader += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        c.Reset();
        bare += BareParse(text);
    }
    const double megabytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MBps"] = megabytes / reader;
    state.counters["bare_MBps"] = megabytes / bare;
    state.counters["ratio"] = bare / reader;
    state.counters["threads"] = 1 + orva::WorkerPool::HelpersFor(3);
}
BENCHMARK(BM_ReadGeoMeshAgainstBareParse)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ReadGeoMesh(benchmark::State& state)
{
    const std::string path = GeoFile();
    Case c;
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.Reset();
        const long long before = StatusKilobytes("VmRSS");
        ResetPeak();
        state.ResumeTiming();
        c.manager.ReadGeoMesh(orva::Widen(path), c.global->m_projectKey);
        state.PauseTiming();
        const double grown = (StatusKilobytes("VmHWM") - before) * 1024.0;
        ratio = grown / CreatedBytes(*c.warehouse.GetDataSet(0));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * orva::FileSize(path));
    state.counters["peak_ratio"] = ratio;
}
BENCHMARK(BM_ReadGeoMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteGeoMesh(benchmark::State& state)
{
    Case c;
    c.Reset();
    c.manager.ReadGeoMesh(orva::Widen(GeoFile()), c.global->m_projectKey);
    const std::string out = orva::JoinPath(BenchFolder(), "written.geo");
    for (auto _ : state)
        c.manager.WriteGeoMesh(orva::Widen(out));
    state.SetBytesProcessed(state.iterations() * orva::FileSize(out));
}
BENCHMARK(BM_WriteGeoMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseAsciiGrid(benchmark::State& state)
{
    std::string text;
    orva::ReadWholeFile(DemFile(), text);
    for (auto _ : state) {
        AsciiGrid grid;
        std::wstring error;
        if (!ParseAsciiGrid(text, grid, error))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(grid.values.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ParseAsciiGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadDemGrid(benchmark::State& state)
{
    const std::string path = DemFile();
    Case c;
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.Reset();
        const long long before = StatusKilobytes("VmRSS");
        ResetPeak();
        state.ResumeTiming();
        c.manager.ReadDemGrid(orva::Widen(path));
        state.PauseTiming();
        const double grown = (StatusKilobytes("VmHWM") - before) * 1024.0;
        ratio = grown / CreatedBytes(*c.warehouse.GetDataSet(0), false);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * orva::FileSize(path));
    state.counters["peak_ratio"] = ratio;
}
BENCHMARK(BM_ReadDemGrid)->Unit(benchmark::kMillisecond)->Iterations(2);


// One run of each in turn per iteration, so that both see the same load, each a fresh
// process as a user starts it: ReadDemGrid of a side x side grid (this program run alone,
// see main) and gdal_translate of it to GeoTIFF; "ratio" is gdal's time over ours (target:
// at least 5), beside the peak memory of each.
void BM_ReadDemGridAgainstGdalTranslate(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const std::string path = DemFile(side);
    const std::string tiff = orva::JoinPath(BenchFolder(), "big.tif");
    TimeProcessBesideTool(state, "read", {"--read-dem", path, std::to_string(side)},
                          {"gdal_translate", "-q", "-of", "GTiff", path, tiff});
}
BENCHMARK(BM_ReadDemGridAgainstGdalTranslate)
    ->Arg(kDemSide)
    ->Arg(2 * kDemSide)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The import's growth with the grid: a 4000 x 4000 and an 8000 x 8000 grid read in turn,
// each by a fresh process, per iteration; "growth" is the second's time over the first's
// (target: at most 4.4 for the four times as many cells).
void BM_ReadDemGridGrowth(benchmark::State& state)
{
    const std::string small = DemFile(kDemSide), large = DemFile(2 * kDemSide);
    const std::vector<std::string> self{ThisProgram()};
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        ProcessCost a, b;
        if (RunAndWait({self[0], "--read-dem", small, std::to_string(kDemSide)}, &a) != 0 ||
            RunAndWait({self[0], "--read-dem", large, std::to_string(2 * kDemSide)}, &b) != 0) {
            state.SkipWithError("a read failed");
            return;
        }
        smallSeconds += a.seconds;
        largeSeconds += b.seconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read4000_s"] = smallSeconds / n;
    state.counters["read8000_s"] = largeSeconds / n;
    state.counters["growth"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_ReadDemGridGrowth)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The ".geo" of the 1000 x 1000 case read whole by a fresh process (this program run alone)
// and the bare parse of its text in this process, in turn per iteration: "MB_per_s" over
// the process's wall time and "ratio" against the bare parse's rate (target at least 0.65).
void BM_ReadGeoMeshFreshProcess(benchmark::State& state)
{
    const std::string path = GeoFile();
    std::string text;
    orva::ReadWholeFile(path, text);
    const std::string self = ThisProgram();
    double process = 0, bare = 0;
    for (auto _ : state) {
        ProcessCost cost;
        if (RunAndWait({self, "--read-geo", path}, &cost) != 0) {
            state.SkipWithError("the read failed");
            return;
        }
        process += cost.seconds;
        bare += BareParse(text);
    }
    const double megabytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MB_per_s"] = megabytes / process;
    state.counters["bare_MBps"] = megabytes / bare;
    state.counters["ratio"] = bare / process;
}
BENCHMARK(BM_ReadGeoMeshFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// "--read-dem PATH SIDE" or "--read-geo PATH": one read alone, as the program does it; 0
// when it read the whole file, -1 for other arguments.
int ReadAlone(const std::vector<std::string>& arguments)
{
    const bool dem = arguments.size() == 3 && arguments[0] == "--read-dem";
    if (!dem && (arguments.size() != 2 || arguments[0] != "--read-geo"))
        return -1;
    const std::string& path = arguments[1];
    Case c;
    c.Reset();
    if (dem) {
        c.manager.ReadDemGrid(orva::Widen(path));
        const long long side = std::atoll(arguments[2].c_str());
        const CWHStructuredMesh* grid = c.warehouse.GetDataSet(0)->GetStructuredMeshById(1000);
        return grid && grid->GetNodeCount() == side * side ? 0 : 1;
    }
    c.manager.ReadGeoMesh(orva::Widen(path), c.global->m_projectKey);
    return c.manager.m_mesh && c.manager.m_mesh->GetNodeCount() == kGeoSide * kGeoSide ? 0 : 1;
}

}

int main(int argc, char** argv) { return bench_files::RunBenchmarks(argc, argv, ReadAlone); }
