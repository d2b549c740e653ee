// Makes the bounding mesh of a fuzzed ESRI ASCII grid and reads the mesh written back as a
// case geometry; the seed is a 3 x 2 grid with one NODATA cell.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/fuzz/fuzz_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv,
                          "ncols 3\nnrows 2\nxllcorner 100\nyllcorner 200\ncellsize 10\nNODATA_value -9999\n"
                          "-9999 7 3\n4 5 6\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string dem = orva::fuzz::InFolder("bounded.asc");
    orva::fuzz::WriteFile(dem, std::string_view(reinterpret_cast<const char*>(data), size));
    orva::fuzz::FuzzCase c;
    const std::string mesh = orva::fuzz::CaseFile(".geo");
    std::remove(mesh.c_str());
    if (c.manager.WriteDemBoundingMesh(orva::Widen(mesh), orva::Widen(dem)))
        c.LoadMesh();
    return 0;
}
