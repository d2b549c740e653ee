#pragma once
// Running the command-line tools users check exported files with (ffprobe, gdalinfo, ...).
#include <string>

namespace orva::test {

// The standard output of a shell command, and its exit status in `status` when given.
std::string ToolOutput(const std::string& command, int* status = nullptr);
// Whether a program is on the PATH.
bool HasTool(const std::string& program);

}
