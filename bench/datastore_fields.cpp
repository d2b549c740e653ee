// Hot paths of the field store: filling a result field node by node, fetching fields by
// display name from a field set, and a grid-line insertion on a large mesh field.
#include "datastore/field_set.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_SetValuePerNode(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CWHScalarField field;
    field.Setup(L"Water Surface", 0, n, 1, 1);
    for (auto _ : state) {
        for (int k = 0; k < n; ++k)
            field.SetValue(k, 0.001 * k);
        benchmark::DoNotOptimize(field.GetValues());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SetValuePerNode)->Arg(1'000'000);

void BM_GetScalarFieldByName(benchmark::State& state)
{
    const int fields = static_cast<int>(state.range(0));
    CWHFieldSet set;
    std::vector<std::wstring> names;
    for (int f = 0; f < fields; ++f) {
        names.push_back(L"Variable " + std::to_wstring(f));
        set.AddScalarField(names.back(), f, 1, 1, 1);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.GetScalarField(names[next]));
        next = (next + 7) % names.size();
    }
}
BENCHMARK(BM_GetScalarFieldByName)->Arg(10)->Arg(1000);

void BM_InsertILine(benchmark::State& state)
{
    CWHScalarField field;
    field.Setup(L"Bed", 0, 1000, 1000, 1);
    for (auto _ : state) {
        state.PauseTiming();
        field.Setup(L"Bed", 0, 1000, 1000, 1);
        state.ResumeTiming();
        field.InsertILine(500, 0.5);
        benchmark::DoNotOptimize(field.GetValues());
    }
}
BENCHMARK(BM_InsertILine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
