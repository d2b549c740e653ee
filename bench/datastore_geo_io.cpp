// Reading and writing the mesh file of a 1000 x 1000 two-dimensional case (about 70 MB)
// and reading a 4000 x 4000 ESRI ASCII grid as the DEM mesh. Besides the time, each read
// reports "peak_ratio": the growth of the resident set at its peak over the bytes of the
// nodes, elements and fields it created. The DEM read is also timed against gdal_translate
// of the same grid to GeoTIFF, when that tool is installed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "datastore/case_data.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/terrain_inputs.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace {

std::string BenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    // Registered once the path exists, so it runs before the path is destroyed.
    static const bool removedAtExit = (std::atexit([] { std::filesystem::remove_all(BenchFolder()); }), true);
    (void)removedAtExit;
    return folder;
}

// Written in pieces so that making the file does not raise the peak the reads measure.
template <class Line>
std::string WriteInPieces(const std::string& name, const std::string& header, long long lines, Line line)
{
    const std::string path = orva::JoinPath(BenchFolder(), name);
    if (orva::PathExists(path))
        return path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::string text = header;
    for (long long k = 0; k < lines; ++k) {
        line(text, k);
        if (text.size() > (1u << 20)) {
            std::fwrite(text.data(), 1, text.size(), file);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

constexpr int kGeoSide = 1000;
constexpr int kDemSide = 4000;

std::string GeoFile()
{
    return WriteInPieces("big.geo", "1000\t1000\r\n", static_cast<long long>(kGeoSide) * kGeoSide,
                         [](std::string& out, long long k) {
                             const int i = static_cast<int>(k % kGeoSide), j = static_cast<int>(k / kGeoSide);
                             orva::AppendFixed(out, 512345.0 + 2.5 * i, 8);
                             out += '\t';
                             orva::AppendFixed(out, 4123456.0 + 2.5 * j, 8);
                             out += '\t';
                             orva::AppendFixed(out, 101.5 - 0.0001 * j, 8);
                             out += '\t';
                             orva::AppendFixed(out, 98.0 + 0.001 * ((i * 7 + j * 3) % 1000), 8);
                             out += i == 0 || j == 0 ? "\t-20000\t" : "\t0\t";
                             orva::AppendFixed(out, 0.032, 8);
                             out += "\r\n";
                         });
}

std::string DemFile()
{
    std::string header = "ncols 4000\r\nnrows 4000\r\nxllcenter 300000.0\r\nyllcenter 4100000.0\r\ncellsize 5\r\n"
                         "NODATA_value -9999\r\n";
    return WriteInPieces("big.asc", header, kDemSide, [](std::string& out, long long j) {
        for (int i = 0; i < kDemSide; ++i) {
            if (i > 0)
                out += ' ';
            orva::AppendFixed(out, 120.0 + 0.01 * ((i * 13 + j * 7) % 5000), 2);
        }
        out += "\r\n";
    });
}

long long StatusKilobytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size()));
    return 0;
}

// Resets the peak of the resident set to the current size.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double CreatedBytes(CWHDataSet& dataSet)
{
    double bytes = 0;
    for (auto& mesh : dataSet.StructuredMeshes())
        bytes += mesh.GetNodeCount() * double(sizeof(CWHMeshNode)) + mesh.GetElementCount() * double(sizeof(CWHMeshElement));
    for (auto& fields : dataSet.FieldSets()) {
        for (const CWHScalarField* f : fields.ScalarIndex())
            bytes += f->GetValueCount() * 8.0;
        for (CWHVectorField* v : fields.VectorIndex())
            for (int c = 0; c < v->GetComponentCount(); ++c)
                bytes += v->GetComponentAt(c)->GetValueCount() * 8.0;
    }
    return bytes;
}

struct Case {
    Case()
    {
        global->m_projectKey = orva::Widen(orva::JoinPath(BenchFolder(), "bench"));
        manager.SetWarehouse(&warehouse);
    }
    void Reset()
    {
        warehouse.RemoveDataSetById(0);
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.m_mesh = nullptr;
        manager.m_fieldSet = nullptr;
    }
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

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
        ratio = (StatusKilobytes("VmHWM") - before) * 1024.0 / CreatedBytes(*c.warehouse.GetDataSet(0));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * orva::FileSize(path));
    state.counters["peak_ratio"] = ratio;
}
BENCHMARK(BM_ReadDemGrid)->Unit(benchmark::kMillisecond)->Iterations(2);


// Runs a program found on the PATH and waits for it: its exit status, or -1 when it could
// not be started.
int RunAndWait(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One run of each in turn per iteration, so that both see the same load: ReadDemGrid of
// the 4000 x 4000 grid and gdal_translate of it to GeoTIFF; "ratio" is gdal over ours.
void BM_ReadDemGridAgainstGdalTranslate(benchmark::State& state)
{
    const std::string path = DemFile();
    const std::string tiff = orva::JoinPath(BenchFolder(), "big.tif");
    const bool gdal = RunAndWait({"gdal_translate", "--version"}) == 0;
    Case c;
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        c.Reset();
        const auto t0 = Clock::now();
        c.manager.ReadDemGrid(orva::Widen(path));
        const auto t1 = Clock::now();
        if (gdal && RunAndWait({"gdal_translate", "-q", "-of", "GTiff", path, tiff}) != 0) {
            state.SkipWithError("gdal_translate failed");
            return;
        }
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_s"] = ours / n;
    if (gdal) {
        state.counters["gdal_translate_s"] = theirs / n;
        state.counters["ratio"] = theirs / ours;
    } else {
        state.SetLabel("gdal_translate not installed: ReadDemGrid only");
    }
}
BENCHMARK(BM_ReadDemGridAgainstGdalTranslate)->Unit(benchmark::kMillisecond)->Iterations(3);

}

BENCHMARK_MAIN();
