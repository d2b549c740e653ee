// Reads a fuzzed model-kind file (".model") and unplaced-sandbag file (".un_sdg") of a case,
// the input split at "@@\n", then loads the case's small mesh with the kind read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "boundary/sandbag_set.h"
#include "playback/geometry_load.h"
#include "tests/fuzz/fuzz_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::FuzzCase c;
    orva::fuzz::WriteFile(orva::fuzz::CaseFile(".geo"), orva::fuzz::kSmallMesh);
    CSandbagSet unplaced;
    unplaced.AddBags(2);
    const std::string bags = orva::fuzz::InFolder("seed.un_sdg");
    if (!unplaced.WriteFile(orva::Widen(bags)))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join({"0\n", orva::fuzz::ReadFile(bags)}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = orva::fuzz::Split(data, size, 2);
    orva::fuzz::FuzzCase c;
    const CaseFiles files = CaseFiles::Of(c.global.Get());
    orva::fuzz::WriteFile(orva::Narrow(files.Path(L".model")), parts[0]);
    orva::fuzz::WriteFile(orva::Narrow(files.Path(L".un_sdg")), parts[1]);
    ApplyModelKindFile(files, c.global.Get());
    CSandbagSet unplaced;
    ResetSandbagExchange(files, unplaced);
    c.LoadMesh();
    return 0;
}
