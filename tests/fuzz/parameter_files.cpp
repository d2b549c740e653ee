// Reads every run-parameter file of a case from fuzzed files: the input holds one part per
// file the writers of a fresh record make, in the order of their names; the record reads
// them all, the coastal files too, twice over the same record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<std::string> g_names;

void PointAt(CFFOrva2d_parameters& record, const std::string& folder)
{
    record.m_caseFolder = orva::Widen(folder);
    record.m_fileStem = L"river";
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CGlobalDataOwner global;
    const std::string seedFolder = orva::fuzz::InFolder("seed");
    orva::MakeDirectories(seedFolder);
    orva::MakeDirectories(orva::fuzz::InFolder("case"));
    CFFOrva2d_parameters record;
    PointAt(record, seedFolder);
    int withModules = 1;
    record.WriteAllFiles(&withModules);
    record.WriteCoastalFiles();
    record.WriteThermalParameters();
    g_names = orva::ListFolder(seedFolder);
    std::sort(g_names.begin(), g_names.end());
    std::vector<std::string> parts;
    for (const std::string& name : g_names)
        parts.push_back(orva::fuzz::ReadFile(orva::JoinPath(seedFolder, name)));
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join(parts));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = orva::fuzz::InFolder("case");
    const auto parts = orva::fuzz::Split(data, size, g_names.size());
    for (std::size_t k = 0; k < g_names.size(); ++k)
        orva::fuzz::WriteFile(orva::JoinPath(folder, g_names[k]), parts[k]);
    CGlobalDataOwner global;
    CFFOrva2d_parameters record;
    PointAt(record, folder);
    for (int pass = 0; pass < 2; ++pass) {
        record.ReadAllFiles();
        record.ReadCoastalFiles();
    }
    return 0;
}
