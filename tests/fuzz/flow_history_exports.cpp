// Extracts the monitor-point series of a fuzzed flow history and ".mon" file, then opens
// the history and exports it over a fuzzed ".sel" file, on a small mesh. The first byte
// gives the mesh's I and J (1 to 4 each), the next two mark inactive nodes; the rest is
// ".his", ".mon" and ".sel", separated by "@@\n". The seed is two frames of a 2 x 1 mesh
// with one monitor point and a selection of one node.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/binary_reader.h"
#include "tests/fuzz/fuzz_sediment_case.h"

namespace {

constexpr std::size_t kMeshBytes = 3;

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {1, 0, 0};
    orva::BinaryBuffer frames;
    for (int f = 1; f <= 2; ++f) {
        frames.WriteDouble(100.0 * f);
        frames.WriteDouble(0.5);
        for (int k = 0; k < 2; ++k) {
            for (int v : {k + 1, k + 1, 1, k + 1})
                frames.WriteInt32(v);
            const float values[] = {0.5f * f, 0.1f, 0.01f, 2.0f + k, 1.0f, 0.2f, 0.3f, 0.0f};
            frames.WriteFloats(values, 8);
        }
    }
    const std::string sep(orva::fuzz::kSeparator);
    seed += frames.Data() + sep + "1\n2 1\n" + sep + "1\n1\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 3);
    const char* names[] = {"proj.his", "proj.mon", "proj.sel"};
    for (std::size_t k = 0; k < 3; ++k)
        orva::fuzz::WriteFile(orva::fuzz::SedimentCaseFile(names[k]), parts[k]);
    orva::fuzz::SedimentFuzzCase c(1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), data[1] | (data[2] << 8));
    const std::wstring his = orva::Widen(orva::fuzz::SedimentCaseFile(names[0]));
    c.manager.ExtractMonitorPoints(his);
    c.manager.OpenFlowHistory(his, c.global->m_projectKey);
    c.manager.ExportFlowHistory(orva::Widen(orva::fuzz::SedimentCaseFile("flow.txt")));
    return 0;
}
