// Reads the stretching parameters from a fuzzed ".given.fuz" text. The first byte gives
// the level count the text is read with; the rest is the text. The seed is the file the
// vertical distribution writes for 3 levels.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datastore/vertical_levels.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {char(3)};
    seed += "0.000000\r\n0.500000\r\n1.000000\r\n2\t0.500000\t5.000000\r\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    double E = 0, D = 0, S = 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (ReadGivenDistributionParameters(text, data[0], E, D, S) &&
        !(std::isfinite(E) && std::isfinite(D) && std::isfinite(S)))
        std::abort();
    return 0;
}
