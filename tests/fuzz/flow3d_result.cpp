// Loads a fuzzed 3D flow result with its level and pressure files into a small 3D case,
// saves it, resets its time and loads it again. The first seven bytes give the case (see
// fuzz_case3d.h); the rest is the ".flw3d" text, "@@\n", the ".fuz" text, "@@\n" and the
// ".prss3du" text. The seed is a valid result of a 1 x 1 node case with one level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_case3d.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {0, 0, 0, 0, 0, 0, 0};
    seed += "100 0 0 0 1\n1 1 1\n0.5 0.25 0 0.1 7\n3 1 0.2 0.3 0\n";
    seed += orva::fuzz::kSeparator;
    seed += "1 1 0 1 0\n1.5\n";
    seed += orva::fuzz::kSeparator;
    seed += "200\n1\n1 9.5\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < orva::fuzz::kCase3DBytes)
        return 0;
    orva::fuzz::FuzzCase3D c(data);
    const auto parts = orva::fuzz::Split(data + orva::fuzz::kCase3DBytes, size - orva::fuzz::kCase3DBytes, 3);
    const std::string result = orva::fuzz::CaseFile3D(".flw3d");
    orva::fuzz::WriteFile(result, parts[0]);
    orva::fuzz::WriteFile(orva::fuzz::CaseFile3D(".fuz"), parts[1]);
    orva::fuzz::WriteFile(orva::fuzz::CaseFile3D(".prss3du"), parts[2]);
    const std::wstring path = orva::Widen(result);
    c.manager.LoadFlow3DResults(path);
    const std::wstring saved = orva::Widen(orva::fuzz::CaseFile3D("_saved.flw3d"));
    c.manager.SaveFlow3DResults(saved, data[0] & 0x80);
    c.manager.LoadFlow3DResults(saved);
    c.manager.ResetFlow3DResultsTime(path);
    c.manager.LoadFlow3DResults(path);
    return 0;
}
