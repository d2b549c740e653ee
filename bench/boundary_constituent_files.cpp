// Writing and reading a water-quality boundary file of 50 strings with 100 000 rows each
// (about 1.4 MB a string); the target is 100 MB/s or more each way.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "boundary/constituent_boundary_files.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

// Times WriteWaterQualityBoundarySeries and ReadWaterQualityBoundarySeries on a case built in
// memory. The fixture pairs each inlet string with a water-quality string over the same index
// range, and gives the latter a time and a load series, 10 million values over the 50 strings.
// Both benchmarks use the one path the fixture sets, and the read benchmark writes its file before
// the timed loop, so neither depends on the other having run.
constexpr int kStrings = 50;
constexpr int kRows = 100000;

class WaterQualityCase {
public:
    WaterQualityCase()
    {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        orva::MakeDirectories(orva::JoinPath(m_folder, "river_Case-1"));
        global->m_projectKey = orva::Widen(orva::JoinPath(m_folder, "river"));
        CWHDataSet* dataSet = warehouse.AddDataSet(global->m_projectKey, 0);
        dataSet->AddNodeStringSet(L"river", 0);
        dataSet->AddNodeStringSet(kWaterQualityStringSet, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_ni = kStrings;
        manager.m_nj = 20;
        // The same kRows sizes both series below, so the length set here agrees with the rows
        // stored.
        manager.m_wqSeriesLength[0] = kRows;
        for (int s = 0; s < kStrings; ++s) {
            CWHBndNodeString* inlet = dataSet->GetNodeStringSet(L"river")->AddString();
            // With m_nj at 20, 0 to 19 covers the whole second index, and s gives each string its
            // own first index; a change of m_nj needs the 19 changed here and below.
            inlet->SetIndexRange(s, 0, s, 19);
            inlet->m_kind = 1;
            CWHBndNodeString* wq = dataSet->GetNodeStringSet(kWaterQualityStringSet)->AddString();
            wq->SetIndexRange(s, 0, s, 19);
            CWHScalarField* time = wq->m_series->AddScalarSeries(WaterQualityTimeSeriesName(1), 0, kRows);
            CWHScalarField* load = wq->m_series->AddScalarSeries(WaterQualityLoadSeriesName(1), 1, kRows);
            for (int r = 0; r < kRows; ++r) {
                time->GetValues()[r] = r * 3600.0;
                // Loads repeat every 977 rows and s sets the strings apart: row 1000 of string 3
                // gets 0.001 * 23 + 3 = 3.023.
                load->GetValues()[r] = 0.001 * (r % 977) + s;
            }
        }
        m_path = orva::Widen(orva::JoinPath(m_folder, "river_Case-1/river.wq_hyd1NH3"));
    }
    ~WaterQualityCase()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    std::string m_folder;
    std::wstring m_path;
};

void BM_WriteWaterQualityFile(benchmark::State& state)
{
    WaterQualityCase c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.manager.WriteWaterQualityBoundarySeries(1, c.m_path));
    // The size is taken after the loop, once the file has been written; each pass writes the same
    // series to the same path, so one size serves for them all.
    state.SetBytesProcessed(state.iterations() * orva::FileSize(orva::Narrow(c.m_path)));
}

void BM_ReadWaterQualityFile(benchmark::State& state)
{
    WaterQualityCase c;
    c.manager.WriteWaterQualityBoundarySeries(1, c.m_path);
    for (auto _ : state)
        c.manager.ReadWaterQualityBoundarySeries(1, c.m_path);
    state.SetBytesProcessed(state.iterations() * orva::FileSize(orva::Narrow(c.m_path)));
}

}

BENCHMARK(BM_WriteWaterQualityFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWaterQualityFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
