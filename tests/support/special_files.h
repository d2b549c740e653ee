#pragma once
// What may lie where a reader expects a regular file: a folder, a named pipe that no one
// writes, a device that never ends, a symbolic link into itself, nothing, and a name too
// long for the file system. A reader opening one of them must refuse it at once.
#include <string>
#include <vector>

namespace orva::test {

struct SpecialFile {
    const char* what;
    const char* reason;  // what the system gives as the reason of the refusal
};

// The kinds that lie in the place of an existing file: folder, FIFO, device.
const std::vector<SpecialFile>& SpecialFileKinds();
// Every kind, with the missing file, the symbolic-link loop and the name too long.
const std::vector<SpecialFile>& UnopenableFileKinds();

// Puts the kind `what` at `path` (whatever was there goes); the path to open, which differs
// from `path` only for the name too long.
std::string MakeSpecialFile(const std::string& path, const SpecialFile& kind);

}
