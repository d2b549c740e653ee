// Runs every series-file check of the boundary pages and every viewer reader on one fuzzed
// file. The seed is a temperature profile with an empty line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boundary/series_file_checks.h"
#include "boundary/series_viewer_readers.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, "3\n0 20 10 12 2\n\n1 20 10 12 2\n2\t20\t10\t12\t2\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("series.txt");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const std::wstring wide = orva::Widen(path);
    for (int kind = 0; kind <= static_cast<int>(SeriesFileKind::TemperatureProfile); ++kind)
        CheckSeriesFile(static_cast<SeriesFileKind>(kind), wide);
    CheckSedimentSizeClasses(wide, 3, false);
    ReadFlowSeries(wide, FlowSeriesColumnCount(wide));
    ReadFlowSeries(wide, 3);
    ReadRatingCurve(wide);
    ReadStageHydrograph(wide);
    return 0;
}
