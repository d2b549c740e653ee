// Loads a case from fuzzed files: the input is split at "@@\n" into the mesh file, its
// level file, the bed file and the bank-line file; an odd input size sets the 3D model kind
// so that the level file is read too. The seed is a small mesh with an inactive node and
// the bed and bank-line files the manager's own writers make for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_case.h"

namespace {

const char* kSuffixes[] = {".geo", ".fuz", ".bed", ".bank_line"};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using orva::fuzz::CaseFile;
    std::vector<std::string> parts;
    {
        orva::fuzz::FuzzCase c;
        orva::fuzz::WriteFile(CaseFile(".geo"), orva::fuzz::kSmallMesh);
        c.LoadMesh();
        c.manager.WriteGeoMesh(orva::Widen(CaseFile(".geo")));
        c.manager.SaveBedFile(orva::Widen(CaseFile(".bed")), c.global->m_projectKey);
        c.manager.WriteInternalBankLine();
        for (const char* suffix : kSuffixes)
            parts.push_back(orva::fuzz::ReadFile(CaseFile(suffix)));
    }
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join(parts));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = orva::fuzz::Split(data, size, 4);
    for (std::size_t k = 0; k < 4; ++k)
        orva::fuzz::WriteFile(orva::fuzz::CaseFile(kSuffixes[k]), parts[k]);
    orva::fuzz::FuzzCase c((size & 1) ? 6 : 0);
    c.LoadMesh();
    // A second load over the first replaces it in place.
    c.LoadMesh();
    return 0;
}
