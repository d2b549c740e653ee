// The shapefile export of a 1000 x 1000 mesh with 2D flow results: the "_GEO" set alone
// (998,001 polygons and their four-column table; target under 2.5 s) and the whole export
// with three "_FIELD" variables and "_VEL" on every node (about 7 million records; target
// at least 500,000 records a second). Files are streamed through write buffers of
// gis::kShapeFileBufferBytes, at most three open at a time (target at most 64 MB). Then the
// topography database of the mesh and the resampling of measured sections on it. Then the
// ESRI ASCII grid of the same mesh on a 1000 x 1000 grid: by the general method (the
// triangle search) and by the regular method, and the general method timed beside
// gdal_translate -of AAIGrid of the same grid from a GeoTIFF, one run of each in turn per
// iteration so that both see the same load ("ratio" is gdal_translate's time over ours;
// target at least 1). Then the GeoTIFF of the same grid beside gdal_translate -of GTiff
// (float32, LZW, one row a strip) of the same grid from an ".asc" (target ratio at least 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_tools.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "gis/raster_grid.h"
#include "gis/shape_exporter_model.h"
#include "gis/shapefile_export.h"
#include "gis/measured_sections.h"
#include "gis/shapelib_files.h"
#include "gis/topography_database.h"
#include "platform/atomic_file.h"
#include "platform/dialog_seam.h"
#include "platform/large_array.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace {

constexpr int kSide = 1000;

struct Case {
    Case()
    {
        key = orva::Widen(orva::JoinPath(folder, "reach"));
        global->m_projectKey = key;
        global->m_flowResultState = 1;
        CWHDataSet* data = warehouse.AddDataSet(key, 0);
        manager.SetWarehouse(&warehouse);
        manager.SetName(key);
        data->AddStructuredMesh(key, 0, kSide, kSide, 1);
        mesh = data->GetStructuredMesh(key);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const bool rim = i == 0 || j == 0 || i == kSide - 1 || j == kSide - 1;
                mesh->SetNode(i + kSide * j, 500000.0 + 2.0 * i + 0.3 * std::sin(j * 0.01),
                              4500000.0 + 2.0 * j + 0.2 * std::cos(i * 0.013), 0.001 * j, rim ? -20000 : 0);
            }
        mesh->BuildElements();
        data->AddFieldSet(key, 0, kSide, kSide, 1);
        manager.m_fieldSet = data->GetFieldSet(key);
        manager.m_ni = manager.m_nj = kSide;
        const wchar_t* names[] = {L"Water Surface", L"Water Depth", L"Velocity Magnitude", L"U Velocity (x)",
                                  L"V Velocity (y)"};
        int id = 0;
        for (const wchar_t* name : names) {
            CWHScalarField* f = manager.m_fieldSet->AddScalarField(name, ++id, kSide, kSide, 1);
            for (int k = 0; k < kSide * kSide; ++k)
                f->SetValue(k, 0.5 + id + 1e-6 * k);
        }
    }
    ~Case() { std::filesystem::remove_all(folder); }

    std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_gis_XXXXXX");
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    CWHStructuredMesh* mesh = nullptr;
    std::wstring key;
};

Case& TheCase()
{
    static Case c;
    return c;
}

void BM_GeoSet(benchmark::State& state)
{
    Case& c = TheCase();
    const std::wstring stem = c.key + L"_GEO";
    for (auto _ : state)
        benchmark::DoNotOptimize(gis::WriteMeshCellsSet(stem, *c.mesh));
    state.counters["records"] = c.mesh->GetElementCount();
    state.counters["MB"] = static_cast<double>(orva::FileSize(orva::Narrow(stem + L".shp")) +
                                               orva::FileSize(orva::Narrow(stem + L".dbf"))) / 1e6;
}
BENCHMARK(BM_GeoSet)->Unit(benchmark::kMillisecond)->Iterations(3);

// The "_GEO" set written by a fresh process (this program run alone, see main: it makes the
// mesh, then writes the set), ogr2ogr copying that set to another shapefile, and the
// fsyncs and renames of the same three files' bytes, in turn per iteration so that all see
// the same load. "cpu_s" and "wall_s" are our process's processor and wall times,
// "idle_s" their difference, against "sync_s", what writing the same bytes durably spends
// in fsync and rename alone (target: idle_s at most sync_s); "setup_s" the processor time
// of a process that only makes the mesh; "ratio" ogr2ogr's time over ours (target: at
// least 4).
void BM_GeoSetProcessAgainstOgr2ogr(benchmark::State& state)
{
    Case& c = TheCase();
    const std::string stem = orva::Narrow(c.key) + "_GEO";
    const std::string self = bench_files::ThisProgram();
    const bool ogr = bench_files::RunAndWait({"ogr2ogr", "--version"}) == 0;
    const std::string copy = orva::JoinPath(c.folder, "ogr_GEO.shp");
    double wall = 0, cpu = 0, setup = 0, sync = 0, ogrSeconds = 0;
    for (auto _ : state) {
        bench_files::ProcessCost ours, mesh, tool;
        if (bench_files::RunAndWait({self, "--geo-set", stem}, &ours) != 0 ||
            bench_files::RunAndWait({self, "--mesh-only"}, &mesh) != 0) {
            state.SkipWithError("the set was not written");
            return;
        }
        std::filesystem::remove(copy);
        if (ogr && bench_files::RunAndWait({"ogr2ogr", "-f", "ESRI Shapefile", copy, stem + ".shp"}, &tool) != 0) {
            state.SkipWithError("ogr2ogr failed");
            return;
        }
        // The same bytes written again beside, then only their fsync and rename timed.
        for (const char* extension : {".shp", ".shx", ".dbf"}) {
            std::string bytes, temp, error;
            orva::ReadWholeFile(stem + extension, bytes);
            const std::string target = orva::JoinPath(c.folder, std::string("synced") + extension);
            const int fd = orva::CreateTempFileBeside(target, temp, error);
            if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
                state.SkipWithError("the bytes were not written");
                return;
            }
            const auto t0 = std::chrono::steady_clock::now();
            const bool synced = fsync(fd) == 0;
            close(fd);
            if (!synced || !orva::RenameDurably(temp, target)) {
                state.SkipWithError("the bytes were not synced");
                return;
            }
            sync += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        wall += ours.seconds;
        cpu += ours.cpuSeconds;
        setup += mesh.cpuSeconds;
        ogrSeconds += tool.seconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["wall_s"] = wall / n;
    state.counters["cpu_s"] = cpu / n;
    state.counters["idle_s"] = (wall - cpu) / n;
    state.counters["sync_s"] = sync / n;
    state.counters["setup_s"] = setup / n;
    if (ogr) {
        state.counters["ogr2ogr_s"] = ogrSeconds / n;
        state.counters["ratio"] = ogrSeconds / wall;
    } else {
        state.SetLabel("ogr2ogr not installed: ours only");
    }
}
BENCHMARK(BM_GeoSetProcessAgainstOgr2ogr)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_WholeExport(benchmark::State& state)
{
    Case& c = TheCase();
    orva::ScriptedDialog<CShapeExporterModel> exporter([](CShapeExporterModel& m) {
        m.m_chosen = {L"Water Surface", L"Water Depth", L"Velocity Magnitude"};
        m.m_chosenCount = 3;
        return orva::kDialogOk;
    });
    const std::wstring path = c.key + L".SHP";
    for (auto _ : state)
        benchmark::DoNotOptimize(c.manager.ExportShapefiles(path, 1, 2.0, 3.5, 0.5, 1, 1));
    double records = 0, bytes = 0;
    for (const wchar_t* set : {L"_GEO", L"_BND", L"_FIELD", L"_VEL"}) {
        const std::string stem = orva::Narrow(c.key + set);
        records += static_cast<double>(orva::FileSize(stem + ".shx") - 100) / 8;
        bytes += static_cast<double>(orva::FileSize(stem + ".shp") + orva::FileSize(stem + ".shx") +
                                     orva::FileSize(stem + ".dbf"));
    }
    state.counters["records"] = records;
    state.counters["records/s"] = benchmark::Counter(records * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
    state.counters["MB"] = bytes / 1e6;
    state.counters["buffer_MB"] = 3.0 * gis::kShapeFileBufferBytes / (1 << 20);
}
BENCHMARK(BM_WholeExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The topography database of the same mesh, one line per node (target at least 100 MB of
// text a second).
void BM_TopographyExport(benchmark::State& state)
{
    Case& c = TheCase();
    const CWHScalarField& field = *c.manager.m_fieldSet->GetScalarField(L"Water Surface");
    const std::wstring path = c.key + L".mesh_xyz";
    for (auto _ : state)
        benchmark::DoNotOptimize(gis::WriteTopographyDatabase(path, *c.mesh, field));
    const auto bytes = static_cast<double>(orva::FileSize(orva::Narrow(path)));
    state.counters["MB"] = bytes / 1e6;
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TopographyExport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 100 measured sections resampled on the mesh, 2000 samples each, slanting across it
// (target under 2 s, the cell index included).
void BM_ResampleSections(benchmark::State& state)
{
    Case& c = TheCase();
    CWHUnStructuredMesh cloud;
    cloud.Setup(L"Scatter Points", 0, 0);
    cloud.SetupPolyLines(100);
    for (int k = 0; k < 100; ++k) {
        const CWHMeshNode& a = *c.mesh->GetNode(0, 5 + 9 * k);
        const CWHMeshNode& m = *c.mesh->GetNode(500, 40 + 9 * k);
        const CWHMeshNode& b = *c.mesh->GetNode(kSide - 1, 60 + 9 * k);
        for (const CWHMeshNode* p : {&a, &m, &b})
            cloud.GetPolyLine(k)->AddPoint(p->m_x, p->m_y, p->m_z, 0);
    }
    const double* values = c.manager.m_fieldSet->GetScalarField(L"Water Surface")->GetValues();
    std::vector<CWHPolyLine> twins;
    for (auto _ : state)
        gis::ResampleSections(cloud, *c.mesh, values, twins);
    long long samples = 0;
    for (const CWHPolyLine& twin : twins)
        samples += twin.GetPointCount();
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_ResampleSections)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Over the mesh's 1998 m with the margins this gives 1000 x 1000 cells.
constexpr double kGridCell = 2.042;

bool ExportGrid(const std::string& path, int regular)
{
    Case& c = TheCase();
    c.manager.m_mesh = c.mesh;
    c.global->m_scalarVariable = L"Water Surface";
    return c.manager.ExportAsciiGrid(orva::Widen(path), kGridCell, regular);
}

bool GridIsThousandSquare(benchmark::State& state)
{
    gis::RasterGrid grid;
    gis::MakeRasterGrid(*TheCase().mesh, kGridCell, grid);
    if (grid.columns == kSide && grid.rows == kSide)
        return true;
    state.SkipWithError("the grid is not 1000 x 1000");
    return false;
}

void BM_AsciiGridGeneralMethod(benchmark::State& state)
{
    if (!GridIsThousandSquare(state))
        return;
    const std::string path = orva::JoinPath(TheCase().folder, "general.asc");
    for (auto _ : state)
        if (!ExportGrid(path, 0))
            state.SkipWithError("export failed");
    state.counters["MB"] = static_cast<double>(orva::FileSize(path)) / 1e6;
}
BENCHMARK(BM_AsciiGridGeneralMethod)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_AsciiGridRegularMethod(benchmark::State& state)
{
    const std::string path = orva::JoinPath(TheCase().folder, "regular.asc");
    for (auto _ : state)
        if (!ExportGrid(path, 1))
            state.SkipWithError("export failed");
    state.counters["MB"] = static_cast<double>(orva::FileSize(path)) / 1e6;
}
BENCHMARK(BM_AsciiGridRegularMethod)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_AsciiGridAgainstGdalTranslate(benchmark::State& state)
{
    if (!GridIsThousandSquare(state))
        return;
    const std::string ours = orva::JoinPath(TheCase().folder, "ours.asc");
    const std::string tiff = orva::JoinPath(TheCase().folder, "same.tif");
    // The same grid as a GeoTIFF, made once from our file.
    if (!ExportGrid(ours, 0) || bench_files::RunAndWait({"gdal_translate", "-q", "-of", "GTiff", ours, tiff}) != 0) {
        state.SkipWithError("the GeoTIFF could not be made");
        return;
    }
    bench_files::TimeBesideTool(state, "export", [&] { return ExportGrid(ours, 0); },
                                {"gdal_translate", "-q", "-of", "AAIGrid", tiff,
                                 orva::JoinPath(TheCase().folder, "gdal.asc")});
}
BENCHMARK(BM_AsciiGridAgainstGdalTranslate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The GeoTIFF of the same mesh on the same 1000 x 1000 grid, timed beside gdal_translate
// writing the same grid from an ".asc" as a float32 LZW GeoTIFF of one row a strip (target:
// ratio at least 1).
void BM_GeoTiffAgainstGdalTranslate(benchmark::State& state)
{
    if (!GridIsThousandSquare(state))
        return;
    Case& c = TheCase();
    const std::string asc = orva::JoinPath(c.folder, "same.asc");
    const std::string ours = orva::JoinPath(c.folder, "ours.tif"), world = orva::JoinPath(c.folder, "ours.tfw");
    if (!ExportGrid(asc, 0)) {
        state.SkipWithError("the grid could not be made");
        return;
    }
    bench_files::TimeBesideTool(state, "export",
                                [&] { return c.manager.ExportGeoTiff(orva::Widen(ours), orva::Widen(world), kGridCell); },
                                {"gdal_translate", "-q", "-of", "GTiff", "-ot", "Float32", "-co", "COMPRESS=LZW", "-co",
                                 "BLOCKYSIZE=1", asc, orva::JoinPath(c.folder, "gdal.tif")});
    state.counters["MB"] = static_cast<double>(orva::FileSize(ours)) / 1e6;
}
BENCHMARK(BM_GeoTiffAgainstGdalTranslate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// "--geo-set STEM": the mesh made and its "_GEO" set written at STEM; "--mesh-only": the
// mesh made alone. 0 when done, -1 for other arguments.
int RunAlone(const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1 && arguments[0] == "--mesh-only")
        return TheCase().mesh->GetElementCount() > 0 ? 0 : 1;
    if (arguments.size() != 2 || arguments[0] != "--geo-set")
        return -1;
    return gis::WriteMeshCellsSet(orva::Widen(arguments[1]), *TheCase().mesh) ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    orva::SetAllocatorForLargeArrays();
    return bench_files::RunBenchmarks(argc, argv, RunAlone);
}
