// Lists a case folder holding one fuzzed result file (as the Run Simulation dialog lists a
// run's results) and reads the time at its head.
#include <cstddef>
#include <cstdint>
#include <string>

#include "project/run_launch.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
const char* const kName = "reach_Run-1(0).flw";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, "3600.00000000\t0.5\t3\n1\t1\t0\t0\t1.0\t2.0\t0.1\t0.2\t0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder(kName);
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    double time = 0.0;
    run_launch::ReadResultTime(path, time);
    run_launch::ListResults(orva::fuzz::Folder(), L"reach", ".flw");
    return 0;
}
