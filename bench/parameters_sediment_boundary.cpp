// A 10000-row, 20-class sediment boundary series file (about 2 MB): read, written, and
// loaded by the Boundary Condition File page into its table and grid cells.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "parameters/parameter_record.h"
#include "parameters/sediment_bc_file_page.h"
#include "parameters/sediment_boundary_file.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"

namespace {

constexpr int kClasses = 20, kRows = 10000;

// Owns the temporary folder that the benchmarks here share. m_path stays empty when mkdtemp fails,
// and the destructor then removes nothing.
class BenchFolder {
public:
    BenchFolder()
    {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and
        // it holds the real path only after success.
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_XXXXXX");
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        const std::string text = SedimentBoundaryText(kClasses, kRows, [this](int row, int k) -> std::string_view {
            // Column 0 rises by 60 a row (row 2 gives 120). Column 1 repeats every 97 rows: row 0
            // gives 0.0123456, row 96 gives 1.1975232 and row 97 starts over. The other columns
            // hold 0.05. The text is kept in m_cell because the returned view needs storage that
            // outlives the call; the next call overwrites it.
            m_cell = orva::FormatDefault(k == 0 ? 60.0 * row : k == 1 ? 0.0123456 * (row % 97 + 1) : 0.05);
            return m_cell;
        });
        orva::WriteFileAtomically(File(), text);
    }
    ~BenchFolder()
    {
        // With an error_code a failed removal is not thrown as a filesystem error, which must not
        // leave a destructor.
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }
    std::string File() const { return orva::JoinPath(m_path, "river.sbc"); }

private:
    std::string m_path;
    std::string m_cell;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

void BM_ReadSedimentBoundaryFile(benchmark::State& state)
{
    for (auto _ : state) {
        SedimentBoundarySeries series;
        benchmark::DoNotOptimize(ReadSedimentBoundaryFile(Folder().File(), series));
        benchmark::DoNotOptimize(series.values.data());
    }
}
BENCHMARK(BM_ReadSedimentBoundaryFile)->Unit(benchmark::kMillisecond);

void BM_WriteSedimentBoundaryFile(benchmark::State& state)
{
    SedimentBoundarySeries series;
    ReadSedimentBoundaryFile(Folder().File(), series);
    std::vector<std::string> texts;
    texts.reserve(series.values.size());
    // Formatted before the loop, so the timing covers the writing and not this formatting.
    for (double v : series.values)
        texts.push_back(orva::FormatDefault(v));
    const std::string out = orva::JoinPath(Folder().Path(), "back.sbc");
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteSedimentBoundaryFile(out, kClasses, kRows, [&](int row, int k) {
            // A row takes kClasses + 2 = 22 texts, so row 3, column 5 is text 71.
            return std::string_view(texts[static_cast<std::size_t>(row) * (kClasses + 2) + k]);
        }));
    }
}
BENCHMARK(BM_WriteSedimentBoundaryFile)->Unit(benchmark::kMillisecond);

// The page's Load: the file into its series and every cell of the grid's table.
void BM_LoadIntoBoundaryConditionPage(benchmark::State& state)
{
    orva::ScopedScriptedSeams seams;
    CFFOrva2d_parameters record;
    record.m_caseFolder = orva::Widen(Folder().Path());
    record.m_fileStem = L"river";
    int n = kClasses;
    record.SetSizeClassCount(&n);
    orva::ScriptedControls controls;
    CDLGSedBCFileModel page(&record);
    // Init runs once, ahead of the timing; the loop repeats Load alone.
    page.Init(controls);
    for (auto _ : state) {
        page.Load(controls);
        benchmark::DoNotOptimize(page.m_dataSets);
    }
}
BENCHMARK(BM_LoadIntoBoundaryConditionPage)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
