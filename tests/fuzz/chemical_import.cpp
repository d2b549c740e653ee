// Imports a fuzzed chemical properties table into a parameter record, which then writes
// and reads back its ".ch_pmt".
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Made once here because the record of every later input has this folder as its case folder.
    orva::MakeDirectories(orva::fuzz::InFolder("case"));
    orva::fuzz::WriteSeed(*argc, *argv,
                          "Name DecayWater DecaySediment Koc MolecularWeight Henry\n"
                          "Atrazine 0.05 0.01 100 215.7 2.4e-9\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("table.txt");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    // Declared before the record, so it is destroyed after it.
    CGlobalDataOwner global;
    CFFOrva2d_parameters record;
    // Folder and stem are set before the import, since the read back takes no path and has only
    // the record's own state to go by.
    record.m_caseFolder = orva::Widen(orva::fuzz::InFolder("case"));
    record.m_fileStem = L"river";
    record.ImportChemicalProperties(orva::Widen(path));
    // Runs whatever the import made of the table, and into the same record, so it meets the state
    // the import left.
    record.ReadChemicalProperties();
    return 0;
}
