// Reads a fuzzed ESRI ASCII grid as the DEM mesh, twice (the second replaces the first);
// the seed is a 3 x 3 grid with one NODATA cell.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv,
                          "ncols 3\nnrows 3\nxllcorner 100.0\nyllcorner 200.0\ncellsize 5.0\nNODATA_value -9999\n"
                          "1.0 2.0 3.0\n4.0 -9999 6.0\n7.0 8.0 9.0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("grid.asc");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    orva::fuzz::FuzzCase c;
    c.manager.ReadDemGrid(orva::Widen(path));
    c.manager.ReadDemGrid(orva::Widen(path));
    return 0;
}
