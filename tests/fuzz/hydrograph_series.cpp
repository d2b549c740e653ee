// Reads a fuzzed boundary series file as the XY plot's hydrographs and rating curves take it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/number_format.h"
#include "probe/hydrograph_series.h"
#include "tests/fuzz/fuzz_support.h"

// Setup checks that a well-formed series of three rows reads as three points before handing it out
// as the seed; each run then reads its input through a file and aborts if the points are
// inconsistent.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string seed = "3\r\n0 10\r\n3600 25.5\r\n7200 12\r\n";
    const std::string path = orva::fuzz::InFolder("seed.dhg");
    orva::fuzz::WriteFile(path, seed);
    if (ReadHydrographSeries(orva::Widen(path)).x.size() != 3)
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("case.dhg");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const HydrographSeries series = ReadHydrographSeries(orva::Widen(path));
    // Each point needs at least one byte of text, so the four-byte input "1000" must not yield
    // 1000 points from its count alone.
    if (series.x.size() != series.y.size() || series.x.size() > size)
        std::abort();
    return 0;
}
