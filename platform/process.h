#pragma once
// Starting other programs: an argument vector, no shell, a working folder, a new process
// group, and never waiting for them. A failed start is reported, not hidden.
#include <string>
#include <vector>

namespace orva {

struct ProcessStartResult {
    bool started = false;
    int pid = -1;
    std::string error;  // why the start failed
};

// argv[0] is the program's path; it must be an executable regular file.
ProcessStartResult StartDetachedProcess(const std::vector<std::string>& argv, const std::string& workingFolder);

}
