// Loads a fuzzed chemical result text and opens a fuzzed chemical history on a small mesh,
// reads and exports frames under every range mode, writes the history export and saves
// the results. The first byte gives the mesh's I and J (1 to 4 each), the next two mark
// inactive nodes and the next gives L (0 to 7); the rest is ".ch_mdw" and ".ch_his",
// separated by "@@\n". The seed is a one-node case of two layers with two frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/binary_reader.h"
#include "tests/fuzz/fuzz_sediment_case.h"

namespace {

constexpr std::size_t kMeshBytes = 4;

std::string Frame(double time)
{
    orva::BinaryBuffer b;
    b.WriteDouble(time);
    b.WriteInt32(2);
    b.WriteInt32(0);
    for (float v : {1.0f, 0.5f, 0.5f, 0.0f})
        b.WriteFloat(v);
    b.WriteInt32(2);
    for (int k = 0; k < 10; ++k)
        b.WriteFloat(0.25f * float(k));
    return b.Data();
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {0, 0, 0, 2};
    const std::string sep(orva::fuzz::kSeparator);
    seed += "100\t2\n0\n1\t0.5\t0.5\t0\n2\n1\t2\t3\t4\t5\n6\t7\t8\t9\t10\n" + sep;
    seed += Frame(100) + Frame(200);
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 2);
    const char* names[] = {"proj.ch_mdw", "proj.ch_his"};
    for (std::size_t k = 0; k < 2; ++k)
        orva::fuzz::WriteFile(orva::fuzz::SedimentCaseFile(names[k]), parts[k]);
    orva::fuzz::SedimentFuzzCase c(1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), data[1] | (data[2] << 8));
    c.global->m_chemicalBedLayerCount = data[3] & 7;
    CFFOrva2d_eem& m = c.manager;

    m.LoadChemicalResults(orva::Widen(orva::fuzz::SedimentCaseFile(names[0])), c.global->m_projectKey);
    m.OpenChemicalHistory(orva::Widen(orva::fuzz::SedimentCaseFile(names[1])));
    const int frames = m.History(kChemicalHistory).m_frameCount;
    const std::wstring out = orva::Widen(orva::fuzz::SedimentCaseFile("proj_frame.txt"));
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            m.ReadChemicalHistoryFrame(0, f, out, mode, 0.0, 5.0);
    m.ReadChemicalHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    m.ExportChemicalHistory(orva::Widen(orva::fuzz::SedimentCaseFile("export.txt")));
    m.SaveChemicalResults(orva::Widen(orva::fuzz::SedimentCaseFile("proj_saved.ch_mdw")));
    return 0;
}
