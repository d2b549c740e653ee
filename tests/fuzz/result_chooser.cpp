// The result choosers on a case folder holding one fuzzed run result and one fuzzed
// history: each chooser lists them with the time read at a result's head.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "playback/result_chooser_model.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, "3600.00000000\t0.5\t3\n1\t1\t0\t0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool folder = orva::MakeDirectories(orva::fuzz::InFolder("reach_Case-1"));
    (void)folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"reach_Case-1/reach_Run-1(0).flw", "reach_Case-1/reach_Run-2(0).sdm"})
        orva::fuzz::WriteFile(orva::fuzz::InFolder(name), bytes);
    CGlobalData global;
    global.m_projectKey = orva::Widen(orva::fuzz::InFolder("reach"));
    for (auto kind : {CResultChooserModel::Kind::Flow, CResultChooserModel::Kind::Sediment})
        for (int mode : {CResultChooserModel::kResults, CResultChooserModel::kHistories}) {
            CResultChooserModel chooser(kind, mode, global);
            chooser.OnInitDialog();
            chooser.OnSelchangeFileList(chooser.m_fileCount - 1);
        }
    return 0;
}
