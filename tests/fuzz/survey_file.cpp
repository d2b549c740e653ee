// Loads a fuzzed survey file as Survey Data's open does, by its name: the first byte chooses
// the name (a DEM "*.asc", measured cross sections "*_mcs*" or scatter points), the rest is
// the file, read into data set 0 and then read again over the first. The seed is scatter
// points; a mutated first byte serves the same text to the other two readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gis/survey_file.h"
#include "tests/fuzz/fuzz_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, std::string(1, '\0') + "3\n0 0 10.5\n10 0 11\n5 8.5 9.25\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char* const names[] = {"survey.xyz", "river_mcs.txt", "terrain.ASC"};
    const std::string path = orva::fuzz::InFolder(names[data[0] % 3]);
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    orva::fuzz::FuzzCase c;
    gis::ReadSurveyFile(c.manager, orva::Widen(path));
    gis::ReadSurveyFile(c.manager, orva::Widen(path));
    return 0;
}
