// The value tools on a 1000 x 1000 case: a 100 x 100 rectangle edited with its record and
// selected-points file (the counters give the record's bytes against one copy of the
// field), a 1000-vertex polygon closed over every node (selection, values, record and
// ".sel"), and the ".given.fu3" of 20 levels with its output rate. The value dialog is
// answered by script; nothing is drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/bench_files.h"
#include "boundary/input_value_model.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "render/mesh_plane.h"
#include "render/polygon_xy.h"
#include "render/view/value_regions.h"
#include "tools/edit_history.h"

namespace {

constexpr int kSide = 1000, kLevels = 20, kPolygonVertices = 1000;

// One case is shared by the three benchmarks. The manager and the plane are handed pointers into
// the warehouse's data set, so that data set has to stay in place for as long as they are used.
struct Case {
    Case()
    {
        global->m_projectKey = key;
        global->m_levelCount = kLevels;
        warehouse.AddDataSet(key, 0);
        CWHDataSet& data = *warehouse.GetDataSet(0);
        data.AddStructuredMesh(key, 0, kSide, kSide, 1);
        data.AddFieldSet(key, 0, kSide, kSide, 1);
        data.AddNodeStringSet(key, 0);
        data.AddNodeStringSet(L"3D_EDS", 8);
        CWHStructuredMesh& mesh = *data.GetStructuredMesh(key);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        // The nodes form a slightly skewed grid. The fourth member is -10000 wherever i * 7 + j
        // divides by 97, about one node in 97: node (0, 0) gets it, node (1, 0) gives 7 and keeps
        // 0.
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                nodes[i + kSide * j] = CWHMeshNode{10.0 * i + 0.3 * j, 10.0 * j + 0.2 * i, 0.0, (i * 7 + j) % 97 ? 0 : -10000};
        // The nodes were written through a raw pointer, so the mesh is told of the change once the
        // last one stands, and the elements are built after that.
        mesh.NodesChanged();
        mesh.BuildElements();
        CWHFieldSet& fields = *data.GetFieldSet(key);
        fields.AddScalarField(L"Bed Roughness", 1, kSide, kSide, 1, 0.03);
        CWHScalarField* levels = fields.AddScalarField(L"3D Bed Level", 2, kSide, kSide, 1);
        // Levels run from 1 to 20. Node 1000, the first of the second row, gives (13000 + 1) % 20
        // = 1 and so level 2. As 13 and 20 share no factor, 20 neighbours in a row take 20
        // different levels.
        for (int n = 0; n < kSide * kSide; ++n)
            levels->SetValue(n, 1 + (n * 13 + n / kSide) % kLevels);
        plane.m_sources.mesh = key;
        plane.m_sources.values = PlaneField::Scalar(L"Bed Roughness");
        BindPlane(plane, PlaneStore{&data, key});
        // Indices here count from 1. String k keeps its first index at 1 + 20 * k while the second
        // runs from 1 to 1000; the last, k = 49, lies at 981 and so still within the mesh.
        for (int k = 0; k < 50; ++k)
            data.GetNodeStringSet(L"3D_EDS")->AddString()->SetIndexRange(1 + 20 * k, 1, 1 + 20 * k, kSide);
        manager.SetName(key);
        manager.SetWarehouse(&warehouse);
        manager.m_mesh = &mesh;
        manager.m_fieldSet = &fields;
        global->m_scalarVariable = L"Bed Roughness";
    }
    CWHDataSet& Data() { return *warehouse.GetDataSet(0); }
    CWHScalarField& Roughness() { return *Data().GetFieldSet(key)->GetScalarField(L"Bed Roughness"); }
    // A star of 1000 vertices over most of the mesh.
    void AddStar()
    {
        // The vertices go into whichever polygon FirstPolygon returns, so this counts on that
        // being the one just added.
        plane.AddPolygon();
        CGLPolygonXY& p = *plane.FirstPolygon();
        for (int k = 0; k < kPolygonVertices; ++k) {
            const double a = 2 * M_PI * k / kPolygonVertices;
            // Even vertices lie on the outer radius and odd ones on the inner: k = 0 is (9800,
            // 5000), k = 1 about (7999.9, 5018.8). The even vertex count keeps the alternation
            // intact where vertex 999 closes onto vertex 0.
            const double r = k % 2 ? 3000.0 : 4800.0;
            p.AddVertex(k, 5000 + r * std::cos(a), 5000 + r * std::sin(a));
        }
    }

    std::wstring key = orva::Widen(bench_files::BenchFolder() + "/regions");
    CGlobalDataOwner global;
    // Members are destroyed in reverse order, so the plane and the manager go before the warehouse
    // they point into.
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    CGLStructuredMeshPlane plane;
    int count = 0, undo = 0, redo = 0, sizeChanged = 0;
};

// Built at the first call, which each benchmark makes ahead of its timed loop, so the set-up is
// not measured. What one benchmark leaves in the case, the next one finds.
Case& TheCase()
{
    static Case c;
    return c;
}

// Counts the elements held, not the vectors' capacity. With 4-byte ints, 10,000 values before,
// 10,000 after and 10,000 node numbers make 160,000 + 40,000 = 200,000 bytes.
long long RecordBytes(const CWHEditRecorder& r)
{
    return static_cast<long long>((r.m_valuesBefore.size() + r.m_valuesAfter.size()) * sizeof(double) +
                                  r.m_changedNodes.size() * sizeof(int) +
                                  (r.m_nodesBefore.size() + r.m_nodesAfter.size()) * sizeof(CWHMeshNode));
}

void BM_RectangleEditWithRecord(benchmark::State& state)
{
    Case& c = TheCase();
    // The script object lives until the function returns, so every iteration gets the same answer.
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) {
        m.m_operator = 1;
        m.m_value = 0.001;
        return orva::kDialogOk;
    });
    const std::wstring sel = orva::Widen(bench_files::BenchFolder() + "/regions.sel");
    long long recordBytes = 0;
    for (auto _ : state) {
        CEditHistory history(c.Data(), c.key, EditCounters{c.count, c.undo, c.redo, c.sizeChanged});
        value_regions::Target target{history, c.plane, c.global.Get(), sel};
        value_regions::ApplyToRectangle(target, 401, 500, 401, 500);
        state.PauseTiming();
        // The count as it stands after the edit names the record. Its size has to be taken before
        // DropAll, and both happen with the clock stopped; only the history's destructor still
        // falls into the timed part.
        recordBytes = RecordBytes(*c.Data().GetEditRecord(L"Edit_" + std::to_wstring(c.count)));
        history.DropAll();
        state.ResumeTiming();
    }
    state.counters["record bytes"] = static_cast<double>(recordBytes);
    state.counters["field bytes"] = static_cast<double>(c.Roughness().GetValueCount() * sizeof(double));
}
BENCHMARK(BM_RectangleEditWithRecord)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PolygonClosedOverEveryNode(benchmark::State& state)
{
    Case& c = TheCase();
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) {
        m.m_operator = 2;
        m.m_value = 1.0001;
        return orva::kDialogOk;
    });
    const std::wstring sel = orva::Widen(bench_files::BenchFolder() + "/polygon.sel");
    long long inside = 0;
    for (auto _ : state) {
        // Each iteration gets a star of its own, laid out while the clock is stopped, so that only
        // the closing and what follows from it is timed.
        state.PauseTiming();
        c.AddStar();
        state.ResumeTiming();
        CEditHistory history(c.Data(), c.key, EditCounters{c.count, c.undo, c.redo, c.sizeChanged});
        value_regions::Target target{history, c.plane, c.global.Get(), sel};
        double volumes[3] = {};
        value_regions::ApplyToClosedPolygon(target, volumes);
        state.PauseTiming();
        // The nodes inside are taken as the length of the record's list of changed nodes, not from
        // a separate point-in-polygon test.
        inside = static_cast<long long>(c.Data().GetEditRecord(L"Edit_" + std::to_wstring(c.count))->m_changedNodes.size());
        history.DropAll();
        state.ResumeTiming();
    }
    state.counters["nodes inside"] = static_cast<double>(inside);
}
BENCHMARK(BM_PolygonClosedOverEveryNode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BedLevelDistributionFile(benchmark::State& state)
{
    Case& c = TheCase();
    const std::string path = bench_files::BenchFolder() + "/regions.given.fu3";
    std::size_t bytes = 0;
    for (auto _ : state) {
        c.manager.WriteBedLevelDistribution(orva::Widen(path), 2, 0.5, 5.0);
        state.PauseTiming();
        bytes = static_cast<std::size_t>(std::filesystem::file_size(path));
        state.ResumeTiming();
    }
    // The size of the last file stands for all of them, which gives a true rate because each
    // iteration writes with the same arguments from the same case.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["file MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_BedLevelDistributionFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}

BENCHMARK_MAIN();
