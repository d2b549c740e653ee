// Reads a fuzzed rain series file (".rain") into a parameter record, twice, and writes the
// record's series back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "parameters/rain_series_file.h"
#include "tests/fuzz/fuzz_support.h"

// Setup passes a three-row series through a record and back to disk, so the seed has the writer's
// own layout. Each run reads its input into a new record and writes the result to a separate file.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CGlobalDataOwner global;
    const std::string path = orva::fuzz::InFolder("seed.rain");
    orva::fuzz::WriteFile(path, "3\r\n0 0\r\n3600 0.002\r\n7200 0\r\n");
    CFFOrva2d_parameters record;
    ReadRainSeriesFile(record, path);
    if (!WriteRainSeriesFile(record, path))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(path));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("case.rain");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    // Declared before the record, so it is destroyed after it.
    CGlobalDataOwner global;
    CFFOrva2d_parameters record;
    ReadRainSeriesFile(record, path);
    // This read meets a record that already holds a series, a state the first read cannot reach.
    ReadRainSeriesFile(record, path);
    WriteRainSeriesFile(record, orva::fuzz::InFolder("back.rain"));
    return 0;
}
