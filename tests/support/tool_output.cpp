/*
 * Runs a shell command through popen and collects its standard output and exit status; HasTool
 * needs only the status of a lookup.
 */
#include "tests/support/tool_output.h"

#include <cstdio>
#include <memory>
#include <sys/wait.h>

namespace orva::test {

std::string ToolOutput(const std::string& command, int* status)
{
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int rc = ::pclose(pipe);
    // A command ended by a signal has no exit code and gives -1, as a failed popen does.
    if (status)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

bool HasTool(const std::string& program)
{
    int status = 0;
    ToolOutput("command -v " + program + " >/dev/null 2>&1", &status);
    return status == 0;
}

}
