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

// argv[0] is the program's path; it must be an executable regular file. With an output
// file, the program's stdout and stderr go there (replacing it) and stdin reads /dev/null;
// a file that cannot be made, or anything there that is not a regular file (a FIFO, a
// device, a folder), is a failed start, said as "<file>: <reason>".
ProcessStartResult StartDetachedProcess(const std::vector<std::string>& argv, const std::string& workingFolder,
                                        const std::string& outputFile = {});
// True while a process group started above (its id is the pid) has a member alive.
bool IsProcessGroupAlive(int processGroup);

}
