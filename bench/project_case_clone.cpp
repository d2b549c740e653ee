// Cloning a case that holds one large run result (2 GB by default) against a plain copy
// of the same files: the clone should run at 0.8 of the plain copy's speed or better.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "project/case_management.h"

namespace fs = std::filesystem;

namespace {

// A temporary root with the source case and, beside it, the target of each round. Both benchmarks
// build their own, so they copy the same set of files.
class CaseFolders {
public:
    explicit CaseFolders(long long resultBytes)
    {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_XXXXXX");
        if (!mkdtemp(pattern.data()))
            return;
        m_root = pattern;
        m_source = orva::JoinPath(m_root, "reach_Case-1");
        fs::create_directories(m_source);
        std::vector<char> block(1 << 20, 'x');
        std::ofstream result(orva::JoinPath(m_source, "reach_Run-1(Rest).flw"), std::ios::binary);
        // Writes whole 1 MiB blocks, so a size between two multiples would be rounded up.
        // ResultBytes gives whole MiB: 2048 makes 2048 writes and exactly 2147483648 bytes, one
        // more than a 32-bit int holds, hence long long.
        for (long long written = 0; written < resultBytes; written += static_cast<long long>(block.size()))
            result.write(block.data(), static_cast<std::streamsize>(block.size()));
        // Five small files of 64 KiB each. These 320 KiB are left out of the bytes reported, which
        // count the large result alone.
        for (const char* name : {"reach.geo", "reach.nsg", "reach.flw_pmt", "reach.sed_pmt", "reach.bed"})
            std::ofstream(orva::JoinPath(m_source, name)) << std::string(64 * 1024, 'g');
    }
    ~CaseFolders()
    {
        std::error_code ec;
        if (!m_root.empty())
            fs::remove_all(m_root, ec);
    }
    // Empties the target before each round, so no round finds files of the last one and only one
    // copy takes disk space at a time. Both benchmarks call it inside the timed loop, so its cost
    // falls on both.
    std::string FreshTarget()
    {
        const std::string target = orva::JoinPath(m_root, "reach_Case-2");
        std::error_code ec;
        fs::remove_all(target, ec);
        fs::create_directories(target);
        return target;
    }
    const std::string& Source() const { return m_source; }

private:
    std::string m_root, m_source;
};

long long ResultBytes(const benchmark::State& state)
{
    // The argument is in MiB.
    return state.range(0) * 1024LL * 1024LL;
}

void BM_CloneCaseFiles(benchmark::State& state)
{
    CaseFolders folders(ResultBytes(state));
    for (auto _ : state) {
        const std::string target = folders.FreshTarget();
        benchmark::DoNotOptimize(
            case_files::CloneCaseFiles(folders.Source(), target, "reach", [](case_files::CloneRule) { return false; }, {}));
    }
    state.SetBytesProcessed(state.iterations() * ResultBytes(state));
}

void BM_PlainCopyOfTheSameFiles(benchmark::State& state)
{
    CaseFolders folders(ResultBytes(state));
    for (auto _ : state) {
        const std::string target = folders.FreshTarget();
        // The source folder holds plain files and no subfolders, so one level of copy_file takes
        // everything.
        for (const auto& entry : fs::directory_iterator(folders.Source()))
            fs::copy_file(entry.path(), fs::path(target) / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    state.SetBytesProcessed(state.iterations() * ResultBytes(state));
}

}

// A fixed count of three, as each round copies 2 GB.
BENCHMARK(BM_CloneCaseFiles)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainCopyOfTheSameFiles)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
