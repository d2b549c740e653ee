// Reads a fuzzed measured cross-section file into data set 0, twice.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Two sections with flags; the second runs the other way.
    orva::fuzz::WriteSeed(*argc, *argv,
                          "2\n1 3 0\n0 0 10\n5 0 9\n10 0 10\n2 2 1\n10 20 10\n0 20 9.5\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("sections.xs");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    orva::fuzz::FuzzCase c;
    c.manager.ReadMeasuredCrossSections(orva::Widen(path));
    c.manager.ReadMeasuredCrossSections(orva::Widen(path));
    return 0;
}
