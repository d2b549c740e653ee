// Opens a fuzzed sediment history with its bed file and flow history on a small mesh,
// reads and exports frames under every range mode, runs the node check and both history
// exports over the fuzzed selection. The first byte gives the mesh's I and J (1 to 4 each),
// the next two mark inactive nodes and the next gives the transport mode; the rest is
// ".bed", ".sed", ".his" and ".sel", separated by "@@\n". The seed is a one-node case of
// one class and three layers with two sediment and three flow frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/binary_reader.h"
#include "tests/fuzz/fuzz_sediment_case.h"

namespace {

constexpr std::size_t kMeshBytes = 4;

std::string SedimentFrame(double time)
{
    orva::BinaryBuffer b;
    b.WriteDouble(time);
    b.WriteInt32(3);
    b.WriteFloat(0.05f);
    b.WriteInt32(3);
    b.WriteInt32(1);
    for (int k = 1; k <= 3; ++k) {
        for (int v : {1, 1, 1, k})
            b.WriteInt32(v);
        b.WriteFloat(0.1f);
        b.WriteFloat(1.0f);
    }
    for (int v : {1, 1, 1})
        b.WriteInt32(v);
    for (float v : {0.002f, 0.01f, 0.01f})
        b.WriteFloat(v);
    for (int r = 0; r < 4; ++r) {
        for (int v : {1, 1, 1})
            b.WriteInt32(v);
        b.WriteFloat(0.5f);
        b.WriteFloat(0.5f);
    }
    return b.Data();
}

std::string FlowFrame(double time)
{
    orva::BinaryBuffer b;
    b.WriteDouble(time);
    b.WriteDouble(0.5);
    for (int v : {1, 1, 1, 1})
        b.WriteInt32(v);
    const float values[] = {0.5f, 0.1f, 0.01f, 2.0f, 1.0f, 0.2f, 0.3f, 0.0f};
    b.WriteFloats(values, 8);
    return b.Data();
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {0, 0, 0, 3};
    const std::string sep(orva::fuzz::kSeparator);
    seed += "1\t3\n0.05\n1\n1\t0.4\t1\t\n1\t1\t1\t-1\t1\n1\t0.1\t1\n2\t0.1\t1\n3\t0.1\t1\n1\t1\t0\n" + sep;
    seed += SedimentFrame(100) + SedimentFrame(460) + sep;
    seed += FlowFrame(0) + FlowFrame(400) + FlowFrame(500) + sep;
    seed += "1\n0\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 4);
    const char* names[] = {"proj.bed", "proj.sed", "proj.his", "proj.sel"};
    for (std::size_t k = 0; k < 4; ++k)
        orva::fuzz::WriteFile(orva::fuzz::SedimentCaseFile(names[k]), parts[k]);
    orva::fuzz::SedimentFuzzCase c(1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), data[1] | (data[2] << 8));
    c.global->m_sedimentTransportMode = data[3] % 8;
    c.global->m_modelKind = (data[0] & 0x80) ? 6 : 0;
    CFFOrva2d_eem& m = c.manager;

    const std::wstring sed = orva::Widen(orva::fuzz::SedimentCaseFile(names[1]));
    m.CheckSedimentHistoryNodes(m.m_ni, m.m_nj, sed);
    m.OpenSedimentHistory(sed, c.global->m_projectKey);
    const int frames = m.History(kSedimentHistory).m_frameCount;
    const std::wstring out = orva::Widen(orva::fuzz::SedimentCaseFile("proj_frame.sdm"));
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            m.ReadSedimentHistoryFrame(0, f, out, mode, 0.0, 5.0);
    m.ReadSedimentHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    m.ExportSedimentHistory(orva::Widen(orva::fuzz::SedimentCaseFile("export.txt")));
    m.ExtractSedimentHistoryPoints(orva::Widen(orva::fuzz::SedimentCaseFile("points.txt")));
    // The exported frame loads as a result file.
    m.LoadSedimentResults(out);
    return 0;
}
