// "Spread Sheet" editor: filling the grid from a 100,000-row, 3-column sheet and storing
// it back (target: 1 M cells/s or more each way).
#include <benchmark/benchmark.h>

#include "datastore/scalar_field.h"
#include "datastore/spread_sheet_model.h"
#include "platform/scripted_seams.h"

namespace {

// Measures both directions between three data series and the grid model made over them. Sheet owns
// the series and hands out models that point to them, so it must outlive each model. Every pass
// handles 300,000 cells, a count given to the benchmark library to get a rate in cells.
constexpr int kRows = 100000;

struct Sheet {
    CWHScalarField time, value1, value2;
    Sheet()
    {
        for (CWHScalarField* series : {&time, &value1, &value2})
            series->SetupSeries(L"S", 0, kRows);
        for (int i = 0; i < kRows; ++i) {
            time.SetValue(i, 60.0 * i);
            value1.SetValue(i, 0.001 * i);
            value2.SetValue(i, 100.0 - 0.5 * i);
        }
    }
    CSpreadSheetModel Model() { return CSpreadSheetModel(kRows, 3, L"c", L"x", L"y", &time, &value1, &value2); }
};

void FillSheet(benchmark::State& state)
{
    Sheet sheet;
    for (auto _ : state) {
        // Making the model is timed along with the filling, so each pass starts from a new one.
        CSpreadSheetModel model = sheet.Model();
        benchmark::DoNotOptimize(model.FillGrid());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows * 3);
}

void StoreSheet(benchmark::State& state)
{
    Sheet sheet;
    orva::ScopedScriptedSeams seams;
    orva::ScriptedControls controls;
    CSpreadSheetModel model = sheet.Model();
    model.FillGrid();
    // The controls are loaded once, before timing, so the loop measures only the store and its
    // scripted answer.
    orva::LoadControls(model, controls);
    for (auto _ : state) {
        // The answer has to be queued before OnOK, as no user is there to give one.
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        if (!model.OnOK(controls))
            state.SkipWithError("the store was refused");
        seams.messageBox.Clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows * 3);
}

}

BENCHMARK(FillSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreSheet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
