// Grid clipboard: pasting a large text into a cell table (target: 50 MB/s or more).
#include <benchmark/benchmark.h>

#include <string>

#include "datastore/cell_table.h"

namespace {

// Times CCellTable::Paste on tab-separated text of three numbers a row, made once before the loop;
// row 100 reads 1000.000000, 3.125000 and 9.5.
std::string PasteText(int rows)
{
    std::string text;
    for (int r = 0; r < rows; ++r)
    {
        text.append(std::to_string(r * 10)).append(".000000\t");
        text.append(std::to_string(r % 97)).append(".125000\t");
        text.append(std::to_string(r % 13)).append(".5\r\n");
    }
    return text;
}

void PasteIntoCellTable(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string text = PasteText(rows);
    CCellTable table;
    // One fixed row and one fixed column are added to the text's own rows and three columns, so
    // the paste at 1, 1 fits exactly, and each iteration covers the same cells.
    table.SetSize(rows + 1, 4);
    table.SetFixed(1, 1);
    for (auto _ : state) {
        const auto covered = table.Paste(text, 1, 1);
        benchmark::DoNotOptimize(covered);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}

BENCHMARK(PasteIntoCellTable)->Arg(100000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
