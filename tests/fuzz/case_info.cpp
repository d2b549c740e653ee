// Reads a fuzzed case-info file (".cif") into a run table, twice, and writes it back; the
// seed is a table of three runs written by the table's own writer (fuzz_case_info.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/run_table.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_case_info.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::CaseInfoSeed());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("case.cif");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CRMRunSet table;
    table.ReadCaseInfo(orva::Widen(path));
    table.ReadCaseInfo(orva::Widen(path));
    table.WriteCaseInfo(orva::Widen(orva::fuzz::InFolder("back.cif")));
    return 0;
}
