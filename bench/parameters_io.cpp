// Writing every parameter file of a case and reading them back into a fresh record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "datastore/bed_sample.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

// Measures a full round trip of a case's parameter files on disk. CaseFolder supplies a temporary
// folder that is deleted with its contents when the benchmark function ends. FillCase points a
// record at that folder and gives it enough data to make the files sizeable; each pass then writes
// it and reads it into a second record.
class CaseFolder {
public:
    CaseFolder()
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string. On failure
        // m_path stays empty and the destructor removes nothing.
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_XXXXXX");
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CaseFolder()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A sediment case: 20 size classes and 200 bed samples, so ".sed_pmt" is the large file.
void FillCase(CFFOrva2d_parameters& r, const std::string& folder)
{
    r.m_caseFolder = orva::Widen(folder);
    r.m_fileStem = L"river";
    int n = 20;
    r.SetSizeClassCount(&n);
    for (int k = 0; k < n; ++k) {
        // Diameters rise evenly from 0.0001 for class 0 to 0.002 for class 19.
        double d = 0.0001 * (k + 1);
        r.SetSizeClassDiameter(&k, &d);
    }
    r.m_bedSampleCount = 200;
    for (int i = 0; i < r.m_bedSampleCount; ++i) {
        // Indexed without resizing, so m_bedSamples must already have room for 200 entries.
        COrva2d_BedSample& s = r.m_bedSamples[static_cast<std::size_t>(i)];
        // The class count is set before the values; the 20 equal shares of 0.05 add up to 1.
        s.SetClassCount(n);
        for (int k = 0; k < n; ++k)
            s.SetValue(k, 1.0 / n);
    }
    r.m_bankCount = 2;
    r.m_windMode = 1;
}

void BM_WriteAndReadAllParameterFiles(benchmark::State& state)
{
    CaseFolder folder;
    CFFOrva2d_parameters record;
    FillCase(record, folder.Path());
    int withModules = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(record.WriteAllFiles(&withModules));
        CFFOrva2d_parameters back;
        // Folder and stem are all the new record is given; the rest has to come from the files.
        back.m_caseFolder = record.m_caseFolder;
        back.m_fileStem = record.m_fileStem;
        back.ReadAllFiles();
        benchmark::DoNotOptimize(back.m_bedSampleCount);
    }
}
BENCHMARK(BM_WriteAndReadAllParameterFiles)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
