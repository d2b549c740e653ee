// Reads a fuzzed scatter-point file into data set 0, twice (the second replaces the first).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, "3\n0 0 10.5\n10 0 11\n5 8.5 9.25\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("points.mesh_xyz");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    orva::fuzz::FuzzCase c;
    c.manager.ReadScatterPoints(orva::Widen(path));
    c.manager.ReadScatterPoints(orva::Widen(path));
    return 0;
}
