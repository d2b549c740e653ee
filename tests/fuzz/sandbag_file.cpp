// Reads a fuzzed sandbag file into a set, twice, and writes the set back; the seed is a set
// of two bag groups written by the set's own writer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "boundary/sandbag_set.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CGlobalDataOwner global;
    CSandbagSet set;
    set.AddBags(2);
    set.AddBag();
    if (SandbagRecord* bag = set.At(2)) {
        bag->m_countI = 2;
        bag->m_countJ = 3;
        bag->m_layers = 2;
        bag->m_angle = 30;
        bag->m_type = 1;
    }
    const std::string path = orva::fuzz::InFolder("seed.sandbag");
    if (!set.WriteFile(orva::Widen(path)))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(path));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("case.sandbag");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CGlobalDataOwner global;
    CSandbagSet set;
    set.ReadFile(orva::Widen(path));
    set.ReadFile(orva::Widen(path));
    set.FindBagAt(1.0, 1.0, 0);
    set.FindBagAt(1.0, 1.0, 1);
    set.WriteFile(orva::Widen(orva::fuzz::InFolder("back.sandbag")));
    return 0;
}
