#pragma once
// A copy of the bundled example with its finished run, made as scripts/run.sh makes it:
// examples/river_reach copied, then the example's run program run into the copy.
#include <string>

namespace orva::test {

// Copies examples/river_reach into `folder`/river_reach and writes the run there; false,
// with the program's output in `error`, when the program failed.
bool MakeExampleWithRun(const std::string& folder, std::string& error);

}
