// Reads a fuzzed sediment boundary series file (".sbc") into the Boundary Condition File
// page of a two-class record, twice, and saves the table back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "parameters/sediment_bc_file_page.h"
#include "parameters/sediment_boundary_file.h"
#include "platform/scripted_seams.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Gives the record two classes, as many as the seed's header names; the count is set before the
// two diameters are stored.
void TwoClasses(CFFOrva2d_parameters& record)
{
    int count = 2;
    record.SetSizeClassCount(&count);
    record.m_sizeClassDiameters[0] = 0.001;
    record.m_sizeClassDiameters[1] = 0.01;
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The header's 2 and 3 match the record's two classes and the three rows that follow.
    orva::fuzz::WriteSeed(*argc, *argv, "2\t3\n0\t1\t0.5\t0.5\t\n10\t1\t0.5\t0.5\t\n20\t1\t0.5\t0.5\t\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SedimentBoundarySeries series;
    // Parses the bytes straight from memory first, apart from the page; the same text then goes
    // through the file.
    ParseSedimentBoundaryText(text, series);
    const std::string path = orva::fuzz::InFolder("case.sbc");
    orva::fuzz::WriteFile(path, text);
    CGlobalDataOwner global;
    orva::ScopedScriptedSeams seams;
    CFFOrva2d_parameters record;
    TwoClasses(record);
    // The page keeps a pointer to the record, so the record is declared first and outlives it.
    CDLGSedBCFileModel page(&record);
    orva::ScriptedControls controls;
    page.Init(controls);
    page.ReadSeriesFile(path);
    // The second read meets a page already filled by the first.
    page.ReadSeriesFile(path);
    page.SaveTo(orva::fuzz::InFolder("back.sbc"), controls);
    return 0;
}
