/*
 * Returns paths that the build passes in as macros, and puts together one folder at run time from
 * the running program's name and the environment.
 */
#include "tests/support/build_paths.h"

#include <errno.h>

#include <cstdlib>

#include <string_view>

namespace orva::test {

std::string SourceDir() { return ORVA_SOURCE_DIR; }
std::string TestModelProgram() { return ORVA_TEST_MODEL; }
std::string ArgvRecorderProgram() { return ORVA_ARGV_RECORDER; }
std::string SandbagPeerProgram() { return ORVA_SANDBAG_PEER; }
std::string ExampleRunProgram() { return ORVA_EXAMPLE_RUN_PROGRAM; }
std::string ProgramPath() { return ORVA_PROGRAM; }
std::string TestBinaryDir() { return ORVA_TEST_BINARY_DIR; }

std::string RoadOutputDir()
{
    std::string_view program = program_invocation_short_name;
    // For example, test_flood_map gives road_output/flood_map, and road_output/flood_map_800x600
    // when ORVA_SCREEN is 800x600; a name without the prefix is kept whole.
    if (program.starts_with("test_"))
        program.remove_prefix(5);
    std::string folder = std::string(ORVA_TEST_BINARY_DIR "/road_output/") + std::string(program);
    // A road run on several screens at once keeps each screen's pictures apart.
    if (const char* screen = std::getenv("ORVA_SCREEN"); screen && *screen)
        folder += std::string("_") + screen;
    return folder;
}

}
