// "Tabular Data" on a 1000 x 1000 mesh: opening the table (columns looked up), the cell
// texts of one screen of the virtual grid at a scrolled position (target: under 20 ms per
// repaint) and the text export (target: 50 MB/s or more).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_files.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "platform/number_format.h"
#include "playback/table_data_model.h"

namespace {

constexpr int kSide = 1000;
constexpr int kLayers = 3;
// One screen of the grid: the rows a tall dialog shows.
constexpr int kScreenRows = 60;

// The models are handed pointers to this mesh and these fields, so the data must outlive them;
// Shared() keeps it until exit.
struct Table {
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
    TableDataSettings settings;
    Table()
    {
        mesh.Setup(L"key", 0, kSide, kSide, 1);
        // k % kSide is the position along a row and the integer division k / kSide is the row:
        // node 2500 gets 250, 0.5 and 100.25. Every 97th node, from node 0 on, gets the code
        // -10000 and the others 1.
        for (int k = 0; k < kSide * kSide; ++k)
            mesh.SetNode(k, 0.5 * (k % kSide), 0.25 * (k / kSide), 100.0 + 1e-4 * k, k % 97 == 0 ? -10000 : 1);
        fields.Setup(L"key", 0, kSide, kSide, 1);
        const wchar_t* scalars[] = {L"Initial Water Surface", L"Bed Roughness", L"Bed Erodibility",
                                    L"Maximum Deposition Thickness", L"Maximum Erosion Thickness"};
        int id = 1;
        for (const wchar_t* name : scalars) {
            // id++ passes the old number and leaves id one higher for the values below: the first
            // field has id 1, but its values start at 2.
            CWHScalarField* f = fields.AddScalarField(name, id++, kSide, kSide, 1);
            for (int k = 0; k < kSide * kSide; ++k)
                f->SetValue(k, 0.001 * k + id);
        }
        for (const wchar_t* name : {L"Layer Thickness", L"Layer Sample"}) {
            // The ids run on from the five scalar fields, so these two get 6 and 7.
            CWHVectorField* v = fields.AddVectorField(name, id++, kLayers, kSide, kSide, 1);
            for (int c = 0; c < kLayers; ++c)
                for (int k = 0; k < kSide * kSide; ++k)
                    v->GetComponentAt(c)->SetValue(k, 0.1 * c + 1e-6 * k);
        }
        settings.bedLayerCount = kLayers;
        settings.georef = {1000.0, 2000.0, 0.8, 0.6};
    }
};

Table& Shared()
{
    // Built on the first call. Each benchmark calls Shared() before its loop, which keeps filling
    // a million nodes out of the timing.
    static Table table;
    return table;
}

void OpenTable(benchmark::State& state)
{
    Table& t = Shared();
    for (auto _ : state) {
        // A new model each round, so that no columns found in an earlier round can be reused.
        CTableDataModel model;
        model.Attach(&t.mesh, &t.fields, t.settings);
        model.SetSource(CTableDataModel::kFlowResults);
        benchmark::DoNotOptimize(model.RowCount());
    }
}

void ScreenOfCellTexts(benchmark::State& state)
{
    Table& t = Shared();
    CTableDataModel model;
    model.Attach(&t.mesh, &t.fields, t.settings);
    // Rows 0 and 1 are the header rows, read separately below, so the data starts at row 2.
    int top = 2;
    std::size_t characters = 0;
    for (auto _ : state) {
        // Header rows stay on screen; the data rows scroll through the table.
        for (int column = 0; column < model.ColumnCount(); ++column) {
            characters += model.CellText(0, column).size() + model.CellText(1, column).size();
            for (int row = top; row < top + kScreenRows; ++row)
                characters += model.CellText(row, column).size();
        }
        // Jumps far ahead so that successive screens show different rows. The remainder keeps top
        // between 2 and RowCount() - 61, so the last row read is at most RowCount() - 2. In a
        // table of over 104793 rows, top goes from 2 to 104733. The table must have more than 62
        // rows.
        top = (top + 104729) % (model.RowCount() - kScreenRows - 2) + 2;
    }
    benchmark::DoNotOptimize(characters);
    state.counters["cells"] = static_cast<double>(model.ColumnCount() * (kScreenRows + 2));
}

void ExportTable(benchmark::State& state)
{
    Table& t = Shared();
    CTableDataModel model;
    model.Attach(&t.mesh, &t.fields, t.settings);
    const std::string path = bench_files::BenchFolder() + "/table.txt";
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        if (!model.Export(orva::Widen(path))) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("export failed");
            break;
        }
        // Summed over the rounds, because SetBytesProcessed takes the total of the whole run.
        bytes += std::filesystem::file_size(path);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

}

BENCHMARK(OpenTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenOfCellTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportTable)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK_MAIN();
