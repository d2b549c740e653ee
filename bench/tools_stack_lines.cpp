// Grid-line and level edits of a 3D stack of 200 x 200 nodes and 20 levels with all nine
// section bases (the suspended load with two classes) and sixteen horizontal fields: an
// I-line or level insertion with its record and its Undo, a deletion with its record and
// its Undo. The counters give the bytes a deletion record keeps against the bytes the
// deletion removed, and the bytes of working copies left in the stack (none: no second
// copy of the stack is kept). Nothing is drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "tools/grid_stack.h"

namespace {

constexpr int kSide = 200, kLevels = 20, kClasses = 2;
const std::wstring kKey = L"/bench/stack";
// Only the eight scalar bases are listed. The ninth, the suspended load, has one component per
// class and is added as a vector field in the constructor.
const wchar_t* const kBases[8] = {L"U Velocity (x)", L"V Velocity (y)", L"W Velocity (z)", L"Velocity Magnitude",
                                  L"Eddy Viscosity", L"Pressure", L"Concentration", L"Initial Bed Elevation"};
// The order of the tags is that of the rows of dims and counts in the constructor, which index all
// three with the same f.
const wchar_t* const kTags[3] = {L"_IJ_", L"_JK_", L"_KI_"};

// The stack that every benchmark edits and then restores. The data set and the counts describe the
// same grid, so each change made through Grid() has to be passed to Follow before the next Grid()
// call.
struct Stack {
    Stack()
    {
        const int I = kSide, J = kSide, L = kLevels;
        data.AddFieldSet(kKey, 0, I, J, 1);
        CWHFieldSet& fields = *data.GetFieldSet(kKey);
        // Adds one a x b mesh and fills it from node(p, q), with p running fastest. The callers
        // below name p and q after the grid directions that their section spans.
        auto mesh = [&](const std::wstring& name, int id, int a, int b, auto node) {
            data.AddStructuredMesh(name, id, a, b, 1);
            CWHStructuredMesh& m = *data.GetStructuredMesh(name);
            CWHMeshNode* out = m.GetNodesForWrite();
            for (int q = 0; q < b; ++q)
                for (int p = 0; p < a; ++p)
                    out[p + a * q] = node(p, q);
            m.NodesChanged();
            m.BuildElements();
        };
        // All three families take their nodes from this one function, so they agree where they
        // meet: i = 10, j = 20, k = 3 is (20, 40, 1.52) in level mesh 3, in JK section 10 and in
        // KI section 20.
        auto at = [](int i, int j, int k) { return CWHMeshNode{2.0 * i, 2.0 * j, 0.5 * k + 0.001 * j, 0}; };
        mesh(kKey, 9999, I, J, [&](int i, int j) { return at(i, j, 0); });
        for (int k = 0; k < L; ++k)
            mesh(L"Mesh_IJ_" + std::to_wstring(k), k, I, J, [&](int i, int j) { return at(i, j, k); });
        // In both kinds of section the level is the first index, so a JK section is 20 x 200 with
        // j second and a KI section 20 x 200 with i second.
        for (int i = 0; i < I; ++i)
            mesh(L"Mesh_JK_" + std::to_wstring(i), i, L, J, [&](int k, int j) { return at(i, j, k); });
        for (int j = 0; j < J; ++j)
            mesh(L"Mesh_KI_" + std::to_wstring(j), j, L, I, [&](int k, int i) { return at(i, j, k); });
        // These fourteen, the layer thickness and the bed level make up the sixteen horizontal
        // fields.
        for (int h = 0; h < 14; ++h)
            fields.AddScalarField(L"Horizontal " + std::to_wstring(h), 100 + h, I, J, 1, 0.5 * h);
        fields.AddVectorField(L"Layer Thickness", 200, 3, I, J, 1, 0.05);
        CWHScalarField* bed = fields.AddScalarField(L"3D Bed Level", 300, I, J, 1);
        for (int n = 0; n < I * J; ++n)
            bed->SetValue(n, 1 + n % L);
        const int dims[3][2] = {{I, J}, {L, J}, {L, I}};
        const int counts[3] = {L, I, J};
        // Gives each of the 20 + 200 + 200 = 420 sections its eight scalar fields and one vector
        // field, 3360 and 420 in all. The number at the end of a name is the section's, and the
        // byte counts below rely on that.
        for (int f = 0; f < 3; ++f)
            for (int n = 0; n < counts[f]; ++n) {
                const std::wstring tag = kTags[f] + std::to_wstring(n);
                for (const wchar_t* base : kBases)
                    fields.AddScalarField(base + tag, grid_stack::SectionFieldId(base, n), dims[f][0], dims[f][1], 1,
                                          0.1 * n);
                fields.AddVectorField(L"Suspended Load Concentration" + tag, n, kClasses, dims[f][0], dims[f][1], 1, 1.0);
            }
    }
    CGridStack Grid() { return CGridStack(data, kKey, counts); }
    void Follow(const grid_stack::Change& change)
    {
        int& n = change.family == grid_stack::kLevels ? counts.levels : change.family == grid_stack::kAlongI ? counts.I : counts.J;
        n += change.inserted ? 1 : -1;
    }
    // Sums the working copies of the structured meshes and of the scalar fields; the result is 0
    // when each of them is empty.
    long long WorkingCopyBytes()
    {
        long long bytes = 0;
        for (const CWHStructuredMesh& m : data.StructuredMeshes())
            bytes += static_cast<long long>(m.GetWorkingCopy().size() * sizeof(CWHMeshNode));
        for (const CWHScalarField& f : data.GetFieldSet(kKey)->Scalars())
            bytes += static_cast<long long>(f.GetWorkingCopy().size() * sizeof(double));
        return bytes;
    }

    CWHDataSet data;
    grid_stack::Counts counts{kLevels, kSide, kSide};
};

Stack& TheStack()
{
    static Stack s;
    return s;
}

long long RecordBytes(const CWHEditRecorder& r)
{
    long long bytes = static_cast<long long>((r.m_nodesBefore.size() + r.m_nodesAfter.size()) * sizeof(CWHMeshNode) +
                                             (r.m_valuesBefore.size() + r.m_valuesAfter.size()) * sizeof(double));
    // The field set is there only for records that kept one; without it the nodes and values above
    // are the whole size.
    if (r.m_fieldSetBefore)
        for (const CWHScalarField& f : r.m_fieldSetBefore->Scalars())
            bytes += static_cast<long long>(f.Values().size() * sizeof(double));
    return bytes;
}

// The bytes a deletion of I line d removes: the line of every I x J mesh and field and of
// every KI section with its fields, and the whole JK section d with its fields.
long long DeletedILineBytes(Stack& s, int d)
{
    const long long I = s.counts.I, J = s.counts.J, L = s.counts.levels;
    // For 200 x 200 x 20 this is 21 * 200 nodes from the base mesh and the levels, 4000 from the
    // whole JK section and 20 from each of the 200 KI sections, 12,200 together.
    const long long nodes = (1 + L) * J + J * L + L * J;
    long long values = 0;
    // A JK field counts in full only if its name up to the last underscore, followed by d, gives
    // the name again: for d = 100, "Pressure_JK_100" adds 4000 values and "Pressure_JK_10" none. A
    // KI field loses one value per level, any other field one per J node.
    for (const CWHScalarField& f : s.data.GetFieldSet(kKey)->Scalars()) {
        const std::wstring& name = f.Name();
        if (name.find(L"_JK_") != std::wstring::npos)
            values += name == std::wstring(name.substr(0, name.rfind(L'_') + 1)) + std::to_wstring(d) ? f.GetValueCount() : 0;
        else if (name.find(L"_KI_") != std::wstring::npos)
            values += L;
        else
            values += J;
    }
    for (const CWHVectorField& v : s.data.GetFieldSet(kKey)->Vectors()) {
        const std::wstring& name = v.GetName();
        // The same three cases as for the scalars, here counted in nodes; the component count is
        // multiplied in afterwards, so the JK suspended load of section d gives 4000 * 2 values.
        const long long per = name.find(L"_JK_") != std::wstring::npos
                                  ? (name == name.substr(0, name.rfind(L'_') + 1) + std::to_wstring(d) ? L * J : 0)
                              : name.find(L"_KI_") != std::wstring::npos ? L
                                                                          : J;
        values += per * v.GetComponentCount();
    }
    (void)I;
    return nodes * static_cast<long long>(sizeof(CWHMeshNode)) + values * static_cast<long long>(sizeof(double));
}

// The bytes a deletion of level k removes: level mesh k with its fields, and level line k
// of every section with its fields.
long long DeletedLevelBytes(Stack& s, int k)
{
    const long long I = s.counts.I, J = s.counts.J;
    const long long nodes = I * J + I * J + J * I;
    const std::wstring level = L"_IJ_" + std::to_wstring(k);
    auto per = [&](const std::wstring& name, long long count) -> long long {
        if (name.find(L"_JK_") != std::wstring::npos)
            return J;
        if (name.find(L"_KI_") != std::wstring::npos)
            return I;
        // Only a name that ends in the level's tag counts: for k = 9, "Pressure_IJ_9" matches and
        // "Pressure_IJ_19" does not. The length is compared first because the unsigned subtraction
        // would wrap on a shorter name. Horizontal fields end up here too and give 0, as they have
        // no levels to lose.
        return name.size() >= level.size() && name.compare(name.size() - level.size(), level.size(), level) == 0 ? count
                                                                                                               : 0;
    };
    long long values = 0;
    for (const CWHScalarField& f : s.data.GetFieldSet(kKey)->Scalars())
        values += per(f.Name(), f.GetValueCount());
    for (const CWHVectorField& v : s.data.GetFieldSet(kKey)->Vectors())
        values += per(v.GetName(), static_cast<long long>(v.GetI()) * v.GetJ()) * v.GetComponentCount();
    return nodes * static_cast<long long>(sizeof(CWHMeshNode)) + values * static_cast<long long>(sizeof(double));
}

void BM_InsertILineWithRecord(benchmark::State& state)
{
    Stack& s = TheStack();
    for (auto _ : state) {
        CWHEditRecorder record;
        // Only the insertion with its record is timed. The change is kept and passed to Follow
        // once the clock has stopped.
        const grid_stack::Change change = s.Grid().InsertLine(true, 100, 0.5, &record);
        state.PauseTiming();
        s.Follow(change);
        // Takes the line out again, untimed, so that the next iteration starts from 200 lines. It
        // needs the record filled by the insertion and a Grid() that already counts 201.
        s.Follow(s.Grid().TakeOutInsertedLine(true, 100, record));
        state.ResumeTiming();
    }
    // Read after the last Undo, so it shows what the edits have left behind in the stack.
    state.counters["working copy bytes"] = static_cast<double>(s.WorkingCopyBytes());
}
BENCHMARK(BM_InsertILineWithRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoInsertILine(benchmark::State& state)
{
    Stack& s = TheStack();
    for (auto _ : state) {
        state.PauseTiming();
        CWHEditRecorder record;
        // The insertion only prepares the line and the record for the Undo, so it runs with the
        // clock stopped.
        s.Follow(s.Grid().InsertLine(true, 100, 0.5, &record));
        state.ResumeTiming();
        s.Follow(s.Grid().TakeOutInsertedLine(true, 100, record));
    }
}
BENCHMARK(BM_UndoInsertILine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsertLevelWithRecord(benchmark::State& state)
{
    Stack& s = TheStack();
    for (auto _ : state) {
        CWHEditRecorder record;
        const grid_stack::Change change = s.Grid().InsertLevel(9, 0.5, &record);
        state.PauseTiming();
        s.Follow(change);
        // The level has to go again before the next iteration, or the stack would grow by one
        // level each time.
        s.Follow(s.Grid().TakeOutInsertedLevel(9, record));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertLevelWithRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoInsertLevel(benchmark::State& state)
{
    Stack& s = TheStack();
    for (auto _ : state) {
        state.PauseTiming();
        CWHEditRecorder record;
        s.Follow(s.Grid().InsertLevel(9, 0.5, &record));
        state.ResumeTiming();
        // Follow is inside the timed part here, but it only adds to or subtracts from one integer.
        s.Follow(s.Grid().TakeOutInsertedLevel(9, record));
    }
}
BENCHMARK(BM_UndoInsertLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteILineWithRecord(benchmark::State& state)
{
    Stack& s = TheStack();
    long long kept = 0, deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        deleted = DeletedILineBytes(s, 100);
        state.ResumeTiming();
        CWHEditRecorder record;
        const grid_stack::Change change = s.Grid().DeleteLine(true, 100, &record);
        state.PauseTiming();
        // The record is measured as the deletion left it, before PutLineBack is given it.
        kept = RecordBytes(record);
        s.Follow(change);
        s.Follow(s.Grid().PutLineBack(true, 100, record));
        state.ResumeTiming();
    }
    state.counters["record bytes"] = static_cast<double>(kept);
    state.counters["deleted bytes"] = static_cast<double>(deleted);
    // A ratio near 1 means that the record keeps little beyond what was deleted. The test avoids a
    // division by zero.
    state.counters["record / deleted"] = deleted ? static_cast<double>(kept) / static_cast<double>(deleted) : 0.0;
}
BENCHMARK(BM_DeleteILineWithRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoDeleteILine(benchmark::State& state)
{
    Stack& s = TheStack();
    for (auto _ : state) {
        state.PauseTiming();
        CWHEditRecorder record;
        // Each iteration deletes the line anew, as PutLineBack needs a fresh record and a stack
        // without that line.
        s.Follow(s.Grid().DeleteLine(true, 100, &record));
        state.ResumeTiming();
        s.Follow(s.Grid().PutLineBack(true, 100, record));
    }
}
BENCHMARK(BM_UndoDeleteILine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteLevelWithRecord(benchmark::State& state)
{
    Stack& s = TheStack();
    long long kept = 0, deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // As with the line, the bytes are counted before the deletion, while the fields tagged
        // "_IJ_9" are still those of the level about to go.
        deleted = DeletedLevelBytes(s, 9);
        state.ResumeTiming();
        CWHEditRecorder record;
        const grid_stack::Change change = s.Grid().DeleteLevel(9, &record);
        state.PauseTiming();
        kept = RecordBytes(record);
        s.Follow(change);
        // Restores the level with the clock stopped, so the row shows the deletion alone and the
        // stack is back at 20 levels.
        s.Follow(s.Grid().PutLevelBack(9, record));
        state.ResumeTiming();
    }
    state.counters["record bytes"] = static_cast<double>(kept);
    state.counters["deleted bytes"] = static_cast<double>(deleted);
    state.counters["record / deleted"] = deleted ? static_cast<double>(kept) / static_cast<double>(deleted) : 0.0;
}
BENCHMARK(BM_DeleteLevelWithRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoDeleteLevel(benchmark::State& state)
{
    Stack& s = TheStack();
    for (auto _ : state) {
        state.PauseTiming();
        CWHEditRecorder record;
        s.Follow(s.Grid().DeleteLevel(9, &record));
        state.ResumeTiming();
        // Only putting the level back from its record is timed; the deletion that made the record
        // ran before the clock was resumed.
        s.Follow(s.Grid().PutLevelBack(9, record));
    }
}
BENCHMARK(BM_UndoDeleteLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}

BENCHMARK_MAIN();
