// Loads fuzzed wave and coastal result files on a small mesh: the ".wave_mdw" and
// ".sed_mdw" texts, the ".wave_his" and ".sed_his" histories (frames read and exported
// under every range mode, the exports loaded back) and "_MAXVars.dat". The first byte
// gives the mesh's I and J (1 to 4 each), the next two mark inactive nodes; the rest is the
// five files, separated by "@@\n". The seed is a one-node case with two frames.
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
    const float values[] = {3.0f, 4.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    b.WriteFloats(values, 8);
    return b.Data();
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {0, 0, 0};
    const std::string sep(orva::fuzz::kSeparator);
    const std::string text = "100\t0.5\t0\n1\t1\t1\t1\n3\t4\t0.5\n1\t2\t3\t4\t5\n";
    seed += text + sep + Frame(100) + Frame(200) + sep + text + sep + Frame(100) + Frame(200) + sep;
    seed += "1 1 50\n1\n2\n3\n4\n5\n6\n7\n0.5\n9\n10\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 5);
    const char* names[] = {"proj.wave_mdw", "proj.wave_his", "proj.sed_mdw", "proj.sed_his", "proj_MAXVars.dat"};
    for (std::size_t k = 0; k < 5; ++k)
        orva::fuzz::WriteFile(orva::fuzz::SedimentCaseFile(names[k]), parts[k]);
    orva::fuzz::SedimentFuzzCase c(1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), data[1] | (data[2] << 8));
    CFFOrva2d_eem& m = c.manager;
    auto path = [](const char* name) { return orva::Widen(orva::fuzz::SedimentCaseFile(name)); };

    m.LoadWaveResults(path(names[0]));
    m.LoadCoastSedimentResults(path(names[2]));
    m.LoadCoastMaxResults(path(names[4]));
    m.OpenWaveHistory(path(names[1]));
    m.OpenCoastSedimentHistory(path(names[3]));
    const std::wstring out = path("proj_frame.txt");
    for (HistoryKind kind : {kWaveHistory, kCoastSedimentHistory}) {
        const int frames = m.History(kind).m_frameCount;
        auto read = kind == kWaveHistory ? &CFFOrva2d_eem::ReadWaveHistoryFrame
                                         : &CFFOrva2d_eem::ReadCoastSedimentHistoryFrame;
        for (int mode = 0; mode < 3; ++mode)
            for (int f : {frames, 1, frames + 1, frames / 2})
                (m.*read)(0, f, out, mode, 0.0, 5.0);
        (m.*read)(1, frames, out, 0, 0.0, 0.0);
        // The exported frame loads as a result text.
        if (kind == kWaveHistory)
            m.LoadWaveResults(out);
        else
            m.LoadCoastSedimentResults(out);
    }
    return 0;
}
