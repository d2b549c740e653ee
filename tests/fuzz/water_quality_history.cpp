// Loads a fuzzed water-quality result text and opens a fuzzed water-quality history with
// its flow history on a small mesh, reads and exports frames under every range mode and
// writes the history export. The first byte gives the mesh's I and J (1 to 4 each), the
// next two mark inactive nodes and the next gives the constituent count (0 to 15); the
// rest is ".wq_mdw", ".wq_his" and ".his", separated by "@@\n". The seed is a one-node
// case of three constituents with two frames.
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
    for (int c : {2, 6, 8})
        b.WriteInt32(c);
    for (float v : {0.5f, 7.0f, 0.01f})
        b.WriteFloat(v);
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
    seed += "100\n1\t2\t3\t4\t5\t6\t7\t8\t\n" + sep;
    seed += Frame(100) + Frame(200) + sep;
    seed += FlowFrame(100) + FlowFrame(200);
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 3);
    const char* names[] = {"proj.wq_mdw", "proj.wq_his", "proj.his"};
    for (std::size_t k = 0; k < 3; ++k)
        orva::fuzz::WriteFile(orva::fuzz::SedimentCaseFile(names[k]), parts[k]);
    orva::fuzz::SedimentFuzzCase c(1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), data[1] | (data[2] << 8));
    c.global->m_wqConstituentCount = data[3] & 15;
    CFFOrva2d_eem& m = c.manager;

    m.LoadWaterQualityResults(orva::Widen(orva::fuzz::SedimentCaseFile(names[0])), c.global->m_projectKey);
    m.OpenWaterQualityHistory(orva::Widen(orva::fuzz::SedimentCaseFile(names[1])));
    const int frames = m.History(kWaterQualityHistory).m_frameCount;
    const std::wstring out = orva::Widen(orva::fuzz::SedimentCaseFile("proj_frame.wq_mdw"));
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            m.ReadWaterQualityHistoryFrame(0, f, out, mode, 0.0, 5.0);
    m.ReadWaterQualityHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    m.ExportWaterQualityHistory(orva::Widen(orva::fuzz::SedimentCaseFile("export.txt")));
    // The exported frame loads as a result file and saves again.
    m.LoadWaterQualityResults(out, c.global->m_projectKey);
    m.SaveWaterQualityResults(out);
    return 0;
}
