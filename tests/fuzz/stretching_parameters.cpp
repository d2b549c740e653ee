// Reads a fuzzed ".given.fuz" after a level count taken from the first input byte (0 to
// 255 fractions skipped), as "Vertical Distribution" does before it opens.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/vertical_levels.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed(1, char(3));
    seed += "0.000000\r\n0.500000\r\n1.000000\r\n1\t0.500000\t5.000000\r\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string path = orva::fuzz::InFolder("case.given.fuz");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    StretchingParameters p;
    ReadStretchingParameters(path, data[0], p);
    return 0;
}
