// Loads a fuzzed 3D suspended-load, concentration or thermal result and history into a
// small 3D case, reads frames under every range mode, exports one and loads the export.
// The first seven bytes give the case (see fuzz_case3d.h; the top two bits of the first
// choose the family, those of the second the size classes); the rest is the result text,
// "@@\n" and the history. The seed is a thermal result and a frame of a 1 x 1 node case.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/binary_reader.h"
#include "tests/fuzz/fuzz_case3d.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {char(0x80), 0, 0, 0, 0, 0, 0};
    seed += "60\n1 1 1\n12.5\n";
    seed += orva::fuzz::kSeparator;
    orva::BinaryBuffer frame;
    frame.WriteDouble(60.0);
    for (int v : {1, 1, 1})
        frame.WriteInt32(v);
    frame.WriteFloat(12.5f);
    seed += frame.Data();
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < orva::fuzz::kCase3DBytes)
        return 0;
    orva::fuzz::FuzzCase3D c(data);
    c.global->m_sizeClassCount = 1 + (data[1] >> 6);
    const auto parts = orva::fuzz::Split(data + orva::fuzz::kCase3DBytes, size - orva::fuzz::kCase3DBytes, 2);
    const int family = (data[0] >> 6) % 3;
    const char* suffix[3][2] = {{".sdm3d", ".sdm3d_his"}, {".con3d", ".con3d_his"}, {".thermal_mdw", ".thermal_his"}};
    const std::string result = orva::fuzz::CaseFile3D(suffix[family][0]);
    const std::string history = orva::fuzz::CaseFile3D(suffix[family][1]);
    orva::fuzz::WriteFile(result, parts[0]);
    orva::fuzz::WriteFile(history, parts[1]);
    const std::wstring out = orva::Widen(orva::fuzz::InFolder(std::string("frame") + suffix[family][0]));
    CFFOrva2d_eem& m = c.manager;
    using Load = bool (CFFOrva2d_eem::*)(const std::wstring&);
    using Read = void (CFFOrva2d_eem::*)(const int&, const int&, const std::wstring&, const int&, const double&,
                                         const double&);
    const Load loads[3][2] = {{&CFFOrva2d_eem::LoadSuspendedLoad3DResults, &CFFOrva2d_eem::OpenSuspendedLoad3DHistory},
                              {&CFFOrva2d_eem::LoadConcentration3DResults, &CFFOrva2d_eem::OpenConcentration3DHistory},
                              {&CFFOrva2d_eem::LoadThermal3DResults, &CFFOrva2d_eem::OpenThermal3DHistory}};
    const Read reads[3] = {&CFFOrva2d_eem::ReadSuspendedLoad3DHistoryFrame,
                           &CFFOrva2d_eem::ReadConcentration3DHistoryFrame, &CFFOrva2d_eem::ReadThermal3DHistoryFrame};
    const HistoryKind kinds[3] = {kSuspendedLoad3DHistory, kConcentration3DHistory, kThermal3DHistory};
    (m.*loads[family][0])(orva::Widen(result));
    (m.*loads[family][1])(orva::Widen(history));
    const int frames = m.History(kinds[family]).m_frameCount;
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            (m.*reads[family])(0, f, L"", mode, -1.0, 1.0);
    (m.*reads[family])(1, frames, out, 0, 0.0, 0.0);
    (m.*loads[family][0])(out);
    return 0;
}
