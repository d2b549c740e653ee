// The mesh tools on large meshes, nothing drawn: a 1000 x 1000 mesh generated over a
// 4000 x 4000 DEM with its fields and its mesh file; a 250 x 250 window refined 4 x 4
// (about a million nodes) with its mesh and bed files; a 1000 x 1000 mesh with 25 fields
// extended by 10 lines, its Undo and its Restore, with the bytes its record keeps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_tools.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "tools/edit_history.h"
#include "tools/local_mesh_load.h"
#include "tools/mesh_extension.h"
#include "tools/mesh_generation.h"

namespace {

namespace dn = display_name;

// A case of the program: its shared state, the warehouse with data set 0 named by the
// key and the case data manager bound to the case mesh and fields.
struct BenchCase {
    explicit BenchCase(const std::string& name)
    {
        key = orva::Widen(orva::JoinPath(bench_files::BenchFolder(), name));
        global->m_projectKey = key;
        warehouse.AddDataSet(key, 0);
        manager.SetName(key);
        manager.SetWarehouse(&warehouse);
        Data().AddStructuredMesh(key, 0, 2, 2, 1);
        Data().AddFieldSet(key, 0, 2, 2, 1);
        manager.m_mesh = Data().GetStructuredMesh(key);
        manager.m_fieldSet = Data().GetFieldSet(key);
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    }
    CWHDataSet& Data() { return *warehouse.GetDataSet(0); }
    CWHStructuredMesh& Mesh() { return *Data().GetStructuredMesh(key); }
    CWHFieldSet& Fields() { return *Data().GetFieldSet(key); }

    std::wstring key;
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

// A mesh of ni x nj nodes 1 m apart, the rim of boundary type, with `scalars` scalar
// fields and two vector fields of two components (the case's initial fields among them).
void MakeMesh(BenchCase& c, int ni, int nj, int scalars)
{
    CWHStructuredMesh& mesh = c.Mesh();
    mesh.Setup(c.key, 0, ni, nj, 1);
    CWHMeshNode* nodes = mesh.GetNodesForWrite();
    for (int j = 0; j < nj; ++j)
        for (int i = 0; i < ni; ++i) {
            const bool rim = i == 0 || j == 0 || i == ni - 1 || j == nj - 1;
            nodes[i + ni * j].Set(i, j, 100.0 - 0.001 * j, rim ? mesh.GetBoundaryCode() : 0);
        }
    mesh.NodesChanged();
    mesh.BuildElements();
    const wchar_t* named[] = {dn::kInitialBedElevation, dn::kInitialWaterSurface, dn::kBedRoughness,
                              dn::kBedErodibility,      dn::kBedRockErodibility,  dn::kMaximumErosionThickness,
                              dn::kMaximumDepositionThickness};
    for (int f = 0; f < scalars; ++f) {
        const std::wstring name = f < 7 ? std::wstring(named[f]) : L"Field " + std::to_wstring(f);
        CWHScalarField* field = c.Fields().AddScalarField(name, f, ni, nj, 1, 1.0 + f);
        field->WidenOverValues();
    }
    for (const wchar_t* name : {dn::kLayerThickness, dn::kLayerSample})
        c.Fields().AddVectorField(name, 0, 2, ni, nj, 1, 0.05);
}

// The DEM of the read benchmarks: 4000 x 4000 cells of 1 m, made in memory.
void MakeDem(BenchCase& c)
{
    constexpr int side = bench_files::kDemSide;
    c.Data().AddStructuredMesh(L"DEM", mesh_generation::kDemMeshId, 0, 0, 1);
    CWHStructuredMesh& dem = *c.Data().GetStructuredMeshById(mesh_generation::kDemMeshId);
    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(side) * side);
    for (int r = 0; r < side; ++r)
        for (int k = 0; k < side; ++k)
            nodes[static_cast<std::size_t>(k) + static_cast<std::size_t>(side) * r].Set(
                k, side - 1 - r, 120.0 + 0.01 * ((k * 13 + r * 7) % 5000), 0);
    dem.Setup(L"DEM", mesh_generation::kDemMeshId, side, side, std::move(nodes));
    dem.ImplyElements();
}

void BM_GenerateOverTheDemWithFieldsAndMeshFile(benchmark::State& state)
{
    BenchCase c("generated");
    MakeMesh(c, 2, 2, 7);
    MakeDem(c);
    const CWHStructuredMesh& dem = *c.Data().GetStructuredMeshById(mesh_generation::kDemMeshId);
    const double xs[4] = {500, 1500, 1500, 500}, ys[4] = {500, 500, 1500, 1500};
    const std::wstring geo = c.key + L".geo";
    for (auto _ : state) {
        const mesh_generation::LineCounts counts = mesh_generation::CountLines(xs, ys, 1.0, 1.0);
        mesh_generation::Generate(c.Mesh(), dem, xs, ys, static_cast<int>(counts.ni), static_cast<int>(counts.nj));
        mesh_generation::SetDefaultFields(c.Fields(), c.Mesh(), 3, 2, true);
        c.manager.m_ni = c.Mesh().GetI();
        c.manager.m_nj = c.Mesh().GetJ();
        if (c.manager.WriteGeoMesh(geo) != 1)
            state.SkipWithError("the mesh file was not written");
    }
    state.counters["nodes"] = c.Mesh().GetNodeCount();
}
BENCHMARK(BM_GenerateOverTheDemWithFieldsAndMeshFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 4000 x 4000 mesh generated over the whole 4000 x 4000 DEM with its fields and its mesh
// file, as the command does (nothing drawn), beside its peers in the same iteration: the
// generation's interpolation alone and dd writing the same bytes with conv=fsync. "ratio"
// is the whole over the two peers together (target at most 1.5); "fields_s" and "file_s"
// are the whole's default fields and mesh file.
void BM_GenerateFourThousandSquareAgainstPeers(benchmark::State& state)
{
    BenchCase c("square");
    MakeMesh(c, 2, 2, 7);
    MakeDem(c);
    const CWHStructuredMesh& dem = *c.Data().GetStructuredMeshById(mesh_generation::kDemMeshId);
    constexpr double far = bench_files::kDemSide - 1;
    const double xs[4] = {0, far, far, 0}, ys[4] = {0, 0, far, far};
    const std::wstring geo = c.key + L".geo";
    const std::string copy = orva::Narrow(c.key) + "_dd.geo";
    const bool dd = bench_files::RunAndWait({"dd", "--version"}) == 0;
    using Clock = std::chrono::steady_clock;
    double whole = 0, interpolation = 0, written = 0, fields = 0, file = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const mesh_generation::LineCounts counts = mesh_generation::CountLines(xs, ys, 1.0, 1.0);
        mesh_generation::Generate(c.Mesh(), dem, xs, ys, static_cast<int>(counts.ni), static_cast<int>(counts.nj));
        const auto generated = Clock::now();
        mesh_generation::SetDefaultFields(c.Fields(), c.Mesh(), 3, 2, true);
        c.manager.m_ni = c.Mesh().GetI();
        c.manager.m_nj = c.Mesh().GetJ();
        const auto filled = Clock::now();
        if (c.manager.WriteGeoMesh(geo) != 1) {
            state.SkipWithError("the mesh file was not written");
            return;
        }
        const auto t1 = Clock::now();
        fields += std::chrono::duration<double>(filled - generated).count();
        file += std::chrono::duration<double>(t1 - filled).count();
        mesh_generation::Generate(c.Mesh(), dem, xs, ys, static_cast<int>(counts.ni), static_cast<int>(counts.nj));
        const auto t2 = Clock::now();
        bench_files::ProcessCost cost;
        if (dd && bench_files::RunAndWait({"dd", "if=" + orva::Narrow(geo), "of=" + copy, "bs=4M", "conv=fsync",
                                           "status=none"},
                                          &cost) != 0) {
            state.SkipWithError("dd failed");
            return;
        }
        whole += std::chrono::duration<double>(t1 - t0).count();
        interpolation += std::chrono::duration<double>(t2 - t1).count();
        written += cost.seconds;
    }
    std::remove(copy.c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["nodes"] = c.Mesh().GetNodeCount();
    state.counters["whole_s"] = whole / n;
    state.counters["interpolation_s"] = interpolation / n;
    state.counters["dd_s"] = written / n;
    state.counters["fields_s"] = fields / n;
    state.counters["file_s"] = file / n;
    state.counters["ratio"] = whole / (interpolation + written);
}
BENCHMARK(BM_GenerateFourThousandSquareAgainstPeers)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_RefineAWindowFourByFour(benchmark::State& state)
{
    BenchCase c("refined");
    MakeMesh(c, 300, 300, 7);
    const std::string caseFolder = orva::JoinPath(bench_files::BenchFolder(), "refined_Case-1");
    orva::MakeDirectories(caseFolder);
    orva::WriteFileAtomically(orva::JoinPath(caseFolder, "refined.subdomain"), "1\n21\t21\t270\t270\n");
    local_mesh::LoadInputs in;
    in.mesh = &c.Mesh();
    in.fields = &c.Fields();
    in.record = c.manager.m_parameters.get();
    in.caseFolder = caseFolder;
    in.base = "refined";
    in.windowCount = 1;
    in.k = 1;
    in.factors = {4, 4};
    in.bedLayerCount = 3;
    for (auto _ : state) {
        const local_mesh::LoadResult r = local_mesh::WriteLocalCase(in);
        if (!r.written)
            state.SkipWithError("the local case was not written");
    }
    state.counters["nodes"] = (249.0 * 4 + 1) * (249.0 * 4 + 1);
}
BENCHMARK(BM_RefineAWindowFourByFour)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1000 x 1000 nodes with 25 fields: 21 scalars and two vectors of two components.
struct ExtensionCase {
    ExtensionCase() : c("extended")
    {
        MakeMesh(c, 1000, 1000, 21);
        c.Data().AddNodeStringSet(c.key, 0);
        mesh_extension::InstallReplay();
    }
    CEditHistory History() { return CEditHistory(c.Data(), c.key, EditCounters{count, undo, redo, changed}); }

    BenchCase c;
    int count = 0, undo = 0, redo = 0, changed = 0;
};

ExtensionCase& TheExtensionCase()
{
    static ExtensionCase e;
    return e;
}

void BM_ExtendDownstreamByTenLines(benchmark::State& state)
{
    ExtensionCase& e = TheExtensionCase();
    for (auto _ : state) {
        CEditHistory h = e.History();
        mesh_extension::Extend(h, false, 10, 0.001);
        state.PauseTiming();
        // The record against what Undo and Restore need: the new lines and the old end line.
        const CWHEditRecorder& r = *e.c.Data().GetEditRecord(L"Edit_" + std::to_wstring(e.count));
        const double kept = r.m_nodesAfter.size() * double(sizeof(CWHMeshNode)) +
                            r.m_nodesBefore.size() * double(sizeof(CWHMeshNode)) +
                            r.m_valuesBefore.size() * double(sizeof(double));
        const double needed = 11.0 * 1000 * sizeof(CWHMeshNode);
        state.counters["record/needed"] = kept / needed;
        state.counters["record MB"] = kept / 1e6;
        e.History().Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExtendDownstreamByTenLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoOfTheExtension(benchmark::State& state)
{
    ExtensionCase& e = TheExtensionCase();
    for (auto _ : state) {
        state.PauseTiming();
        CEditHistory h = e.History();
        mesh_extension::Extend(h, false, 10, 0.001);
        state.ResumeTiming();
        e.History().Undo();
    }
}
BENCHMARK(BM_UndoOfTheExtension)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RestoreOfTheExtension(benchmark::State& state)
{
    ExtensionCase& e = TheExtensionCase();
    for (auto _ : state) {
        state.PauseTiming();
        CEditHistory h = e.History();
        mesh_extension::Extend(h, true, 10, 0.001);
        e.History().Undo();
        state.ResumeTiming();
        e.History().Restore();
        state.PauseTiming();
        e.History().Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreOfTheExtension)->Unit(benchmark::kMillisecond)->Iterations(5);

}

BENCHMARK_MAIN();
