// Compiling the boundary inputs: 200 inlet hydrographs of 100 MB in all, reported as the
// bytes of series files read per second (at least 150 MB/s on one core), and a case of
// constant conditions without series files (under 5 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

// Times CompileBoundaryInputs on a throwaway case whose data set holds one set of boundary
// strings. The fixture makes a temporary folder, ties warehouse and manager to a project key
// inside it, and removes the folder when it goes. Each benchmark first adds its strings through
// AddInlet, untimed, then compiles the same unchanged inputs to the same .bnd path in each
// iteration, taking a result of 1 as success.
class BoundaryBenchCase {
public:
    BoundaryBenchCase()
    {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_bnd_XXXXXX");
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        orva::MakeDirectories(CaseFolder());
        global->m_projectKey = orva::Widen(orva::JoinPath(m_path, "proj"));
        // The data set and its string set have to exist before the manager can be given the
        // pointer to them below; AddInlet adds its strings through that pointer.
        warehouse.AddDataSet(global->m_projectKey, 0);
        CWHDataSet* data = warehouse.GetDataSet(0);
        data->AddNodeStringSet(global->m_projectKey, 0);
        manager.SetName(global->m_projectKey);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_boundaryStrings = data->GetNodeStringSetById(0);
    }
    ~BoundaryBenchCase()
    {
        std::error_code ec;
        // An empty path means no folder was made, so there is nothing to remove; the error code
        // keeps a file system failure from throwing out of the destructor.
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    std::string CaseFolder() const { return orva::JoinPath(m_path, "proj_Case-1"); }
    std::wstring BndPath() const { return orva::Widen(orva::JoinPath(CaseFolder(), "proj.bnd")); }

    CWHBndNodeString& AddInlet(int k, int flowType)
    {
        CWHBndNodeString& s = *manager.m_boundaryStrings->AddString();
        // Neighbouring strings overlap: k = 0 spans 0 to 2 and k = 1 spans 1 to 3.
        s.SetIndexRange(0, k, 0, k + 2);
        s.SetKind(1);
        s.SetFlowType(flowType);
        s.SetAngle(0.0);
        s.SetValue(1.5);
        return s;
    }

    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;

private:
    std::string m_path;
};

void BM_CompileInletHydrographs(benchmark::State& state)
{
    BoundaryBenchCase c;
    constexpr int kInlets = 200;
    constexpr std::size_t kFileBytes = 100u * 1000 * 1000 / kInlets;
    long long total = 0;
    std::string series;
    {
        std::string rows;
        int n = 0;
        // Each file gets 100 MB / 200 = 500 000 bytes: rows stop within 16 bytes of that or
        // slightly past it, as the last row is added whole.
        while (rows.size() < kFileBytes - 16) {
            orva::AppendFixed(rows, 60.0 * n, 8);
            rows += '\t';
            orva::AppendFixed(rows, 100.0 + 0.001 * n, 8);
            rows += '\n';
            ++n;
        }
        series = std::to_string(n) + "\n" + rows;
    }
    for (int k = 0; k < kInlets; ++k) {
        const std::string name = "inlet_" + std::to_string(k) + ".dhg";
        orva::WriteFileAtomically(orva::JoinPath(c.CaseFolder(), name), series);
        // The inlet is given the bare file name, while the file itself lies in the case folder.
        c.AddInlet(k, 3).SetInletSeriesFile(orva::Widen(name));
        total += static_cast<long long>(series.size());
    }
    for (auto _ : state)
        if (c.manager.CompileBoundaryInputs(c.BndPath()) != 1)
            state.SkipWithError("the compile failed");
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_CompileInletHydrographs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompileWithoutSeriesFiles(benchmark::State& state)
{
    BoundaryBenchCase c;
    // Flow types alternate, 1 for k = 0 and 2 for k = 1; type 3 is used above with series files.
    for (int k = 0; k < 40; ++k)
        c.AddInlet(k, 1 + k % 2);
    for (auto _ : state)
        if (c.manager.CompileBoundaryInputs(c.BndPath()) != 1)
            state.SkipWithError("the compile failed");
}
BENCHMARK(BM_CompileWithoutSeriesFiles)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
