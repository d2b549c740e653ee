// Runs the checks made before a result or history is loaded (CInputFileChecker) on fuzzed
// files: the input is cut at "@@\n" into the project's mesh file (".geo", whose header the
// geometry check reads) and the file checked, which every flow check (intermediate and final
// results, history) and every sediment check (the same three, with the case's bed file there)
// reads in turn. The seed is the small mesh of 3 x 3 nodes and the first lines of a result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/global_data.h"
#include "playback/input_file_checker.h"
#include "tests/fuzz/fuzz_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join({orva::fuzz::kSmallMesh, "3600 3 3\n1\n0.5 0.5 1\n"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = orva::fuzz::Split(data, size, 2);
    orva::fuzz::FuzzCase c;
    orva::fuzz::WriteFile(orva::fuzz::InFolder("proj.geo"), parts[0]);
    orva::fuzz::WriteFile(orva::fuzz::CaseFile(".bed"), "");
    const std::string checked = orva::fuzz::InFolder("checked");
    orva::fuzz::WriteFile(checked, parts[1]);
    CInputFileChecker checker;
    for (int kind : {2, 3, 4})
        checker.CheckFlowResultFile(kind, orva::Widen(checked));
    for (int kind : {1, 2, 3})
        checker.CheckSedimentResultFile(kind, orva::Widen(checked));
    return 0;
}
