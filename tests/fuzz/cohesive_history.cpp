// Loads a fuzzed cohesive result text with its ".id_bed" and opens a fuzzed cohesive
// history on a small mesh, reads and exports frames under every range mode and saves the
// results. The first byte gives the mesh's I and J (1 to 4 each), the next two mark
// inactive nodes and the next gives Lc (0 to 7); the rest is ".cs_mdw", the history and
// ".id_bed", separated by "@@\n". The seed is a one-node case of one class and one layer
// with two frames.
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
    b.WriteInt32(1);
    b.WriteInt32(1);
    b.WriteFloat(2.0f);
    b.WriteFloat(2.0f);
    b.WriteInt32(-1);
    b.WriteFloat(0.0f);
    b.WriteInt32(7);
    for (float v : {0.1f, 1000.0f, 0.5f, 1.0f})
        b.WriteFloat(v);
    return b.Data();
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {0, 0, 0, 1};
    const std::string sep(orva::fuzz::kSeparator);
    seed += "100\t1\n0\t2\n2\t\n0\n0\n0\t0.1\t1000\t0.5\n1\t\n" + sep;
    seed += Frame(100) + Frame(200) + sep;
    seed += "1\t2\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 3);
    const char* names[] = {"proj.cs_mdw", "proj.cs_con", "proj.id_bed"};
    for (std::size_t k = 0; k < 3; ++k)
        orva::fuzz::WriteFile(orva::fuzz::SedimentCaseFile(names[k]), parts[k]);
    orva::fuzz::SedimentFuzzCase c(1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), data[1] | (data[2] << 8));
    c.global->m_cohesiveBedLayerCount = data[3] & 7;
    CFFOrva2d_eem& m = c.manager;

    m.LoadCohesiveResults(orva::Widen(orva::fuzz::SedimentCaseFile(names[0])));
    m.OpenCohesiveHistory(orva::Widen(orva::fuzz::SedimentCaseFile(names[1])));
    const int frames = m.History(kCohesiveHistory).m_frameCount;
    const std::wstring out = orva::Widen(orva::fuzz::SedimentCaseFile("proj_frame.cs_mdw"));
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            m.ReadCohesiveHistoryFrame(0, f, out, mode, 0.0, 5.0);
    m.ReadCohesiveHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    // The exported frame loads as a result file and saves again.
    m.LoadCohesiveResults(out);
    m.SaveCohesiveResults(out);
    return 0;
}
