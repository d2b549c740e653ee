// Reading and writing the mesh file of a 1000 x 1000 two-dimensional case (about 70 MB)
// and reading a 4000 x 4000 ESRI ASCII grid as the DEM mesh. Besides the time, each read
// reports "peak_ratio": the growth of the resident set at its peak over the bytes of the
// nodes (the DEM: its values), elements and fields it created. The DEM read is also timed
// as a fresh process against gdal_translate of the same grid to GeoTIFF, when that tool is
// installed, and the mesh file's read as a fresh process against its target speed.
#include <benchmark/benchmark.h>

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
// process as a user starts it: ReadDemGrid of the 4000 x 4000 grid (this program run alone,
// see main) and gdal_translate of it to GeoTIFF; "ratio" is gdal's time over ours (target:
// at least 5), beside the peak memory of each.
void BM_ReadDemGridAgainstGdalTranslate(benchmark::State& state)
{
    const std::string path = DemFile();
    const std::string tiff = orva::JoinPath(BenchFolder(), "big.tif");
    TimeProcessBesideTool(state, "read", {"--read-dem", path}, {"gdal_translate", "-q", "-of", "GTiff", path, tiff});
}
BENCHMARK(BM_ReadDemGridAgainstGdalTranslate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The ".geo" of the 1000 x 1000 case read whole by a fresh process (this program run alone):
// "MB_per_s" over the process's wall time and "ratio" against the 250 MB/s it must reach.
void BM_ReadGeoMeshFreshProcess(benchmark::State& state)
{
    const std::string path = GeoFile();
    if (!TimeProcessBesideTool(state, "read", {"--read-geo", path}, {}))
        return;
    const double mbPerSecond = static_cast<double>(orva::FileSize(path)) / 1e6 / state.counters["read_s"];
    state.counters["MB_per_s"] = mbPerSecond;
    state.counters["ratio"] = mbPerSecond / 250.0;
}
BENCHMARK(BM_ReadGeoMeshFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// "--read-dem PATH" or "--read-geo PATH": one read alone, as the program does it; 0 when it
// read the whole file, -1 for other arguments.
int ReadAlone(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 2 || (arguments[0] != "--read-dem" && arguments[0] != "--read-geo"))
        return -1;
    const std::string& path = arguments[1];
    Case c;
    c.Reset();
    if (arguments[0] == "--read-dem") {
        c.manager.ReadDemGrid(orva::Widen(path));
        const CWHStructuredMesh* dem = c.warehouse.GetDataSet(0)->GetStructuredMeshById(1000);
        return dem && dem->GetNodeCount() == kDemSide * kDemSide ? 0 : 1;
    }
    c.manager.ReadGeoMesh(orva::Widen(path), c.global->m_projectKey);
    return c.manager.m_mesh && c.manager.m_mesh->GetNodeCount() == kGeoSide * kGeoSide ? 0 : 1;
}

}

int main(int argc, char** argv) { return bench_files::RunBenchmarks(argc, argv, ReadAlone); }
