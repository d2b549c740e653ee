// The grid exports of a 1000 x 1000 mesh (a curved reach, made here with its field): the
// ESRI ASCII grid of a 1000 x 1000 grid by the general method (the triangle search) and
// by the regular method, and the general method timed beside gdal_translate -of AAIGrid of
// the same grid from a GeoTIFF, one run of each in turn per iteration, so that both see
// the same load; "ratio" is gdal_translate's time over ours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "gis/raster_grid.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

using namespace bench_files;

constexpr int kSide = 1000;
// Over the mesh's 2497.5 m with the margins this gives 1000 x 1000 cells.
constexpr double kCellSize = 2.552;

// The mesh and its bed in data set 0 of the case, built once.
Case& MeshCase()
{
    static const std::unique_ptr<Case> c = [] {
        auto owned = std::make_unique<Case>();
        Case& made = *owned;
        made.Reset();
        CWHDataSet& data = *made.warehouse.GetDataSet(0);
        const std::wstring& key = made.global->m_projectKey;
        data.AddStructuredMesh(key, 1, kSide, kSide, 1);
        std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(kSide) * kSide);
        std::vector<double> bed(nodes.size());
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const std::size_t k = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * kSide;
                // A gentle bend: each J line is shifted in y and leans a little.
                const double x = 512345.0 + 2.5 * j + 0.2 * std::sin(i * 0.01);
                const double y = 4123456.0 + 2.5 * i + 0.3 * std::sin(j * 0.004);
                nodes[k].Set(x, y, 0, i == 0 || j == 0 || i == kSide - 1 || j == kSide - 1 ? -20000 : 0);
                bed[k] = 98.0 + 0.001 * ((i * 7 + j * 3) % 1000);
            }
        data.GetStructuredMesh(key)->Setup(key, 1, kSide, kSide, std::move(nodes));
        data.AddFieldSet(key, 1, kSide, kSide, 1);
        made.manager.m_mesh = data.GetStructuredMesh(key);
        made.manager.m_fieldSet = data.GetFieldSet(key);
        made.manager.m_fieldSet->AddScalarField(L"Initial Bed Elevation", 1, kSide, kSide, 1, std::move(bed));
        made.global->m_scalarVariable = L"Initial Bed Elevation";
        return owned;
    }();
    return *c;
}

bool Export(const std::string& path, int regular)
{
    return MeshCase().manager.ExportAsciiGrid(orva::Widen(path), kCellSize, regular);
}

void CheckGridSize(benchmark::State& state)
{
    gis::RasterGrid grid;
    gis::MakeRasterGrid(*MeshCase().manager.m_mesh, kCellSize, grid);
    if (grid.columns != 1000 || grid.rows != 1000)
        state.SkipWithError("the grid is not 1000 x 1000");
}

void BM_AsciiGridGeneralMethod(benchmark::State& state)
{
    CheckGridSize(state);
    const std::string path = orva::JoinPath(BenchFolder(), "general.asc");
    for (auto _ : state)
        if (!Export(path, 0))
            state.SkipWithError("export failed");
    state.SetBytesProcessed(state.iterations() * orva::FileSize(path));
}
BENCHMARK(BM_AsciiGridGeneralMethod)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AsciiGridRegularMethod(benchmark::State& state)
{
    const std::string path = orva::JoinPath(BenchFolder(), "regular.asc");
    for (auto _ : state)
        if (!Export(path, 1))
            state.SkipWithError("export failed");
    state.SetBytesProcessed(state.iterations() * orva::FileSize(path));
}
BENCHMARK(BM_AsciiGridRegularMethod)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AsciiGridAgainstGdalTranslate(benchmark::State& state)
{
    CheckGridSize(state);
    const std::string ours = orva::JoinPath(BenchFolder(), "ours.asc");
    const std::string tiff = orva::JoinPath(BenchFolder(), "same.tif");
    // The same grid as a GeoTIFF, made once from our file.
    if (!Export(ours, 0) || RunAndWait({"gdal_translate", "-q", "-of", "GTiff", ours, tiff}) != 0) {
        state.SkipWithError("the GeoTIFF could not be made");
        return;
    }
    TimeBesideTool(state, "export", [&] { return Export(ours, 0); },
                   {"gdal_translate", "-q", "-of", "AAIGrid", tiff, orva::JoinPath(BenchFolder(), "gdal.asc")});
}
BENCHMARK(BM_AsciiGridAgainstGdalTranslate)->Unit(benchmark::kMillisecond)->Iterations(5);

}

BENCHMARK_MAIN();
