/*
 * Copies the example project and runs a program on the copy, reporting whether both steps worked.
 */
#include "tests/support/example_run.h"

#include <filesystem>

#include "tests/support/build_paths.h"
#include "tests/support/tool_output.h"

namespace orva::test {

bool MakeExampleWithRun(const std::string& folder, std::string& error)
{
    const std::filesystem::path project = std::filesystem::path(folder) / "river_reach";
    std::error_code failed;
    std::filesystem::copy(orva::test::SourceDir() + "/examples/river_reach", project, std::filesystem::copy_options::recursive,
                          failed);
    // A failed copy ends here, so the program is never started on a partial project.
    if (failed) {
        error = failed.message();
        return false;
    }
    int status = -1;
    const std::string command =
        std::string("'").append(ExampleRunProgram()).append("' '").append(project.string()).append("' 2>&1");
    // Overwritten on success too, so the return value tells whether the run worked, not an empty
    // text.
    error = ToolOutput(command, &status);
    return status == 0;
}

}
