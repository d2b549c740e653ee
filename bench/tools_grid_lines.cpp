// Grid-line edits on a 1000 x 1000 mesh with 25 fields (two of them vectors): inserting
// and deleting an I or J line with its record and snapshots, their Undo, and a plain copy
// of the same arrays to compare with. The counters give the bytes a deletion record keeps
// against the bytes of the line itself. Nothing is drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "tools/edit_history.h"

namespace {

// Times line insertion, line deletion and Undo on one large mesh, with a plain copy of its arrays
// as the yardstick. All benchmarks work on the single Case that TheCase builds on first use. Each
// edit is therefore undone within its own iteration, timed or not, so that the next one meets the
// same 1000 x 1000 mesh. A new edit benchmark has to keep to this, or the later ones measure
// another mesh.
constexpr int kSide = 1000;
constexpr int kScalars = 23;
const std::wstring kKey = L"/bench/reach";

struct Case {
    Case()
    {
        data.AddStructuredMesh(kKey, 0, kSide, kSide, 1);
        data.AddFieldSet(kKey, 0, kSide, kSide, 1);
        CWHStructuredMesh& mesh = *data.GetStructuredMesh(kKey);
        mesh.Setup(kKey, 0, kSide, kSide, 1);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                mesh.SetNode(i + kSide * j, 2.0 * i, 2.0 * j, 0.001 * j, 0);
        mesh.BuildElements();
        CWHFieldSet& fields = *data.GetFieldSet(kKey);
        for (int f = 0; f < kScalars; ++f) {
            CWHScalarField* field = fields.AddScalarField(L"Field " + std::to_wstring(f), f, kSide, kSide, 1);
            for (int k = 0; k < kSide * kSide; ++k)
                field->SetValue(k, f + 1e-6 * k);
        }
        // Each vector has two components, so the 23 scalars and two vectors make 27 value arrays.
        for (int v = 0; v < 2; ++v) {
            CWHVectorField* field = fields.AddVectorField(L"Vector " + std::to_wstring(v), 100 + v, 2, kSide, kSide, 1);
            for (int c = 0; c < 2; ++c)
                for (int k = 0; k < kSide * kSide; ++k)
                    field->GetComponentAt(c)->SetValue(k, c + 1e-6 * k);
        }
        data.AddNodeStringSet(kKey, 0);
        // Twenty strings that do not overlap, all on the line j = 0: s = 3 runs from i = 30 to i =
        // 35.
        for (int s = 0; s < 20; ++s) {
            CWHBndNodeString& string = *data.GetNodeStringSetById(0)->AddString();
            string.SetIndexRange(10 * s, 0, 10 * s + 5, 0);
        }
    }
    // A new history object serves each call. What must outlast it lives in the data set and in
    // these four counters, which is why an Undo through a second object finds the edit made
    // through the first.
    CEditHistory History() { return CEditHistory(data, kKey, EditCounters{count, undo, redo, changed}); }

    CWHDataSet data;
    int count = 0, undo = 0, redo = 0, changed = 0;
};

Case& TheCase()
{
    static Case c;
    return c;
}

void BM_InsertILineWithRecord(benchmark::State& state)
{
    Case& c = TheCase();
    for (auto _ : state) {
        // Nodes lie 2 apart, so x = 1001 falls midway between i = 500 at 1000 and i = 501 at 1002.
        c.History().InsertILineAt(1001.0, 1001.0, 0.0);
        state.PauseTiming();
        c.History().Undo();
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed Undo would add to every extra iteration.
BENCHMARK(BM_InsertILineWithRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteJLineWithRecord(benchmark::State& state)
{
    Case& c = TheCase();
    for (auto _ : state) {
        // The point is 0.2 from line j = 500, at y = 1000, and 1.8 from the next.
        c.History().DeleteJLineAt(1001.0, 1000.2, 0.0);
        state.PauseTiming();
        const CWHEditRecorder* record = c.data.GetEditRecord(L"Edit_" + std::to_wstring(c.count));
        double kept = 0;
        if (record) {
            kept = static_cast<double>(record->m_nodesBefore.size() * sizeof(CWHMeshNode) +
                                       record->m_valuesBefore.size() * sizeof(double));
            // A snapshot of whole fields would show at once: one field of a million values adds
            // 8,000,000 bytes, against 8,000 for its share of a line.
            if (record->m_fieldSetBefore)
                for (CWHScalarField* f : record->m_fieldSetBefore->ScalarIndex())
                    kept += f ? f->GetValueCount() * sizeof(double) : 0;
        }
        // The deleted line itself: 1000 nodes plus 1000 x 27 x 8 = 216,000 bytes of values. A
        // ratio near 1 means the record holds little beyond the line.
        const double line = kSide * (sizeof(CWHMeshNode) + (kScalars + 4) * sizeof(double));
        state.counters["record/line"] = kept / line;
        c.History().Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteJLineWithRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoOfADeletedILine(benchmark::State& state)
{
    Case& c = TheCase();
    for (auto _ : state) {
        state.PauseTiming();
        c.History().DeleteILineAt(1000.2, 1001.0, 0.0);
        state.ResumeTiming();
        c.History().Undo();
    }
}
BENCHMARK(BM_UndoOfADeletedILine)->Unit(benchmark::kMillisecond)->Iterations(5);

// What a plain copy of the node array and every field's values costs.
void BM_PlainCopyOfTheArrays(benchmark::State& state)
{
    Case& c = TheCase();
    const CWHStructuredMesh& mesh = *c.data.GetStructuredMesh(kKey);
    CWHFieldSet& fields = *c.data.GetFieldSet(kKey);
    for (auto _ : state) {
        // Both vectors go out of scope at the end of the iteration, so the time covers allocating,
        // copying and freeing.
        std::vector<CWHMeshNode> nodes(mesh.GetNodes(), mesh.GetNodes() + mesh.GetNodeCount());
        std::vector<std::vector<double>> values;
        for (CWHScalarField* f : fields.ScalarIndex())
            values.push_back(f->Values());
        for (CWHVectorField* v : fields.VectorIndex())
            for (int k = 0; k < v->GetComponentCount(); ++k)
                values.push_back(v->GetComponentAt(k)->Values());
        // Keeps the compiler from dropping copies whose contents are not read.
        benchmark::DoNotOptimize(nodes.data());
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_PlainCopyOfTheArrays)->Unit(benchmark::kMillisecond)->Iterations(5);

}

BENCHMARK_MAIN();
