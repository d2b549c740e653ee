// Reads a fuzzed case-info file (".cif") into a run table, twice, and writes it back; the
// seed is a table of three runs written by the table's own writer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/run_table.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CRMRunSet table;
    table.m_caseIndex = 1;
    table.m_caseName = L"Case-1";
    table.m_imax = 21;
    table.m_jmax = 161;
    table.m_notes = L"first case";
    table.AddRun(1, L"Run-1");
    table.AddRun(2, L"Run-2");
    table.AddRun(3, L"Run-3");
    if (CRMRun* run = table.FindRunById(2)) {
        run->SetFromFlow(1);
        run->SetOption(2);
        run->SetStatus(1);
    }
    const std::string path = orva::fuzz::InFolder("seed.cif");
    if (!table.WriteCaseInfo(orva::Widen(path)))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(path));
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
