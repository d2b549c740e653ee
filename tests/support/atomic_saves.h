#pragma once
// The platform's routes of a save through a temporary file renamed over its target: the
// whole content at once, content in pieces, a copy of another file, and a library's own
// descriptor on a temporary file beside the target. Each writes `content` to `path`; the
// system's reason when it failed, empty when it was saved.
#include <functional>
#include <string>
#include <vector>

namespace orva::test {

struct AtomicSave {
    const char* name;
    std::function<std::string(const std::string& path, const std::string& content)> save;
};

const std::vector<AtomicSave>& AtomicSaves();

}  // namespace orva::test
