// Loads a fuzzed point file (grid positions, as the monitor-point file holds them) into a
// highlighted-point set of a 5 x 4 mesh, and one with J unbounded, then saves it back; the
// seed is a set saved by its own writer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/number_format.h"
#include "render/highlight_points.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CGLHighPointSet set;
    set.AddPoint(1, 1, 1, 1);
    set.AddPoint(3, 2, 1, 8);
    set.AddPoint(5, 4, 1, 20);
    const std::string path = orva::fuzz::InFolder("seed.mon");
    if (!set.Save(orva::Widen(path)))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(path));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("case.mon");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CGLHighPointSet bounded, unbounded;
    bounded.Load(orva::Widen(path), 5, 4);
    bounded.Load(orva::Widen(path), 5, 4);
    unbounded.Load(orva::Widen(path), 5, 0);
    bounded.Save(orva::Widen(orva::fuzz::InFolder("back.mon")));
    return 0;
}
