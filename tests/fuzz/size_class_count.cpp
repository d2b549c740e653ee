// Reads the count of size classes at the head of a fuzzed ".sgp" as Run Simulation checks it
// before a sediment run, and the file whole as the run parameters read it back. The seed is
// the ".sgp" the program writes for a fresh record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "project/run_launch.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CGlobalDataOwner global;
    const std::string seedFolder = orva::fuzz::InFolder("seed");
    orva::MakeDirectories(seedFolder);
    CFFOrva2d_parameters record;
    record.m_caseFolder = orva::Widen(seedFolder);
    record.m_fileStem = L"river";
    // Sand and fine gravel.
    record.m_sizeClassCount = 2;
    record.m_sizeClassDiameters = {0.0005, 0.004};
    if (record.WriteSizeGroups() != 1)
        std::abort();
    const std::string seed = orva::fuzz::ReadFile(orva::JoinPath(seedFolder, "river.sgp"));
    bool opened = false;
    if (run_launch::ReadSizeClassCount(orva::JoinPath(seedFolder, "river.sgp"), opened) < 1 || !opened)
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = orva::fuzz::InFolder("case");
    orva::MakeDirectories(folder);
    const std::string path = orva::JoinPath(folder, "river.sgp");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    bool opened = false;
    run_launch::ReadSizeClassCount(path, opened);
    if (!opened)
        std::abort();  // a regular file that exists
    CGlobalDataOwner global;
    CFFOrva2d_parameters record;
    record.m_caseFolder = orva::Widen(folder);
    record.m_fileStem = L"river";
    record.ReadSizeGroups();
    return 0;
}
