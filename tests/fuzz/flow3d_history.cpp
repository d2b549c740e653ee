// Opens a fuzzed 3D flow history on a small 3D case, reads frames under every range mode,
// exports one and loads the export as a result. The first seven bytes give the case (see
// fuzz_case3d.h; the top bit of the third sets the pressure flag of the last result); the
// rest is the ".flw3d_his". The seed is two frames of a 1 x 1 node case with one level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/binary_reader.h"
#include "tests/fuzz/fuzz_case3d.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {0, 0, 0, 0, 0, 0, 0};
    orva::BinaryBuffer frames;
    for (int f = 1; f <= 2; ++f) {
        frames.WriteDouble(60.0 * f);
        for (int v : {1, 1, 1, 1})
            frames.WriteInt32(v);
        const float values[] = {1.0f, 0.5f * f, 0.25f, 0.0f, 0.1f, 3.0f, 1.0f, 0.2f, 0.3f, 0.0f};
        frames.WriteFloats(values, 10);
    }
    seed += frames.Data();
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < orva::fuzz::kCase3DBytes)
        return 0;
    orva::fuzz::FuzzCase3D c(data);
    c.global->m_flow3dHasPressure = (data[2] & 0x80) ? 1 : 0;
    const std::string path = orva::fuzz::CaseFile3D(".flw3d_his");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data) + orva::fuzz::kCase3DBytes,
                                                 size - orva::fuzz::kCase3DBytes));
    c.manager.OpenFlow3DHistory(orva::Widen(path));
    const int frames = c.manager.History(kFlow3DHistory).m_frameCount;
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            c.manager.ReadFlow3DHistoryFrame(0, f, L"", mode, 0.0, 5.0);
    const std::wstring out = orva::Widen(orva::fuzz::InFolder("export/frame.flw3d"));
    orva::MakeDirectories(orva::fuzz::InFolder("export"));
    c.manager.ReadFlow3DHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    c.manager.LoadFlow3DResults(out);
    return 0;
}
