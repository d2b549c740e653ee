// Opens a fuzzed bank-erosion history on a small mesh: the node check, the opener with its
// moved meshes, frames read under every range mode and in export mode, and the history
// export. The first byte gives the mesh's I and J (1 to 4 each), the next two mark inactive
// nodes; the rest is the ".geo_his". The seed is a one-node history of two frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/binary_reader.h"
#include "tests/fuzz/fuzz_sediment_case.h"

namespace {

constexpr std::size_t kMeshBytes = 3;

std::string Frame(double time)
{
    orva::BinaryBuffer b;
    b.WriteDouble(time);
    b.WriteDouble(0.5);
    for (int v : {1, 1, 1, 1})
        b.WriteInt32(v);
    const float values[] = {0.5f, 0.1f, 0.01f, 2.0f, 1.0f, 0.2f, 0.3f, 0.0f, 12.0f, 15.0f};
    b.WriteFloats(values, 10);
    return b.Data();
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {0, 0, 0};
    seed += Frame(100) + Frame(200);
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const std::string file = orva::fuzz::SedimentCaseFile("proj.geo_his");
    orva::fuzz::WriteFile(file, std::string(reinterpret_cast<const char*>(data + kMeshBytes), size - kMeshBytes));
    const int ni = 1 + (data[0] & 3), nj = 1 + ((data[0] >> 2) & 3);
    orva::fuzz::SedimentFuzzCase c(ni, nj, data[1] | (data[2] << 8));
    CFFOrva2d_eem& m = c.manager;
    const std::wstring path = orva::Widen(file);
    m.CheckBankHistoryNodes(ni, nj, path);
    m.OpenBankHistory(path);
    const int frames = m.History(kBankHistory).m_frameCount;
    const std::wstring out = orva::Widen(orva::fuzz::SedimentCaseFile("proj_bank.txt"));
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            m.ReadBankHistoryFrame(0, f, out, mode, 0.0, 5.0);
    m.ReadBankHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    m.ExportBankHistory(out);
    // Opened again over the meshes of the first opening.
    m.OpenBankHistory(path);
    return 0;
}
