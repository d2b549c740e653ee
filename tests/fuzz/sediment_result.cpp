// Loads a fuzzed bed file and sediment result on a small mesh, saves the fields back and
// loads the saved file, then resets the result's time. The first byte gives the mesh's I
// and J (1 to 4 each; its top bit the hybrid kind), the next two mark inactive nodes and
// the next gives the transport mode; the rest is the ".bed" file, "@@\n" and the ".sdm"
// file. The seed is a one-node case of one class and three layers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_sediment_case.h"

namespace {

constexpr std::size_t kMeshBytes = 4;

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {0, 0, 0, 3};
    seed += "1\t3\n0.05\n1\n1\t0.4\t1\t\n1\t1\t1\t-1\t1\n1\t0.1\t1\n2\t0.1\t1\n3\t0.1\t1\n1\t1\t0\n";
    seed += orva::fuzz::kSeparator;
    seed += "100\n3\n0.05\t3\t1\n1\t1\t1\t1\t0.1\n1\t\n1\t1\t1\t2\t0.1\n0\t\n1\t1\t1\t3\t0.1\n0\t\n"
            "1\t1\t1\t0.002\t0.01\n0\t\n1\t1\t1\t0.5\n0.5\t\n1\t1\t1\t0.1\n0\t\n1\t1\t1\t0.3\n0.3\t\n1\t1\t1\t0.1\n0\t\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 2);
    orva::fuzz::WriteFile(orva::fuzz::SedimentCaseFile("proj.bed"), parts[0]);
    const std::string sdm = orva::fuzz::SedimentCaseFile("proj_Run-1(0).sdm");
    orva::fuzz::WriteFile(sdm, parts[1]);
    orva::fuzz::SedimentFuzzCase c(1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), data[1] | (data[2] << 8));
    c.global->m_sedimentTransportMode = data[3] % 8;
    c.global->m_modelKind = (data[0] & 0x80) ? 7 : 0;
    const std::wstring wide = orva::Widen(sdm);
    if (c.manager.LoadSedimentResults(wide)) {
        const std::wstring saved = orva::Widen(orva::fuzz::SedimentCaseFile("proj_saved.sdm"));
        c.manager.SaveSedimentResults(saved, c.global->m_projectKey, 0);
        c.manager.LoadSedimentResults(saved);
    }
    c.manager.SaveSedimentResults(wide, L"", 1);
    return 0;
}
