// A whole run: the dialog's choice, the launch through an installed launcher of the test
// model program, the model's result, and the next dialog that lists it.
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "project/model_launch.h"
#include "project/run_simulation_model.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"

namespace {

// Waits until the file has content. Fifty polls of 20 ms make one second, so the default allows
// about ten. The last pause lets a writer that has just begun finish its lines before a test reads
// them.
bool WaitUntil(const std::string& path, int seconds = 10)
{
    for (int i = 0; i < seconds * 50 && orva::FileSize(path) <= 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return orva::FileSize(path) > 0;
}

class LaunchEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        // An install folder from the environment of the machine must not compete with the setting
        // made below.
        unsetenv(orva::SettingsStore::kInstallFolderEnvironment);
        ForgetLaunches();
        orva::SetSettingsStore(&settings);
        // A name prefix rather than a folder: "_hyd" added to it gives the program
        // "bin/orva2d_hyd", and ".sh" after that its launcher.
        prefix = folder / "bin/orva2d";
        settings.SetString(orva::SettingsStore::kInstallFolderKey, prefix);
        for (const char* suffix : {"", "_hyd", "_coast", "_cuda"}) {
            // The exec lets the model replace the shell under the same process id, so the model
            // itself can report group_leader=1. The log is a relative path and so lands in the
            // working folder of the launch.
            const std::string launcher = folder.WriteFile(std::string("bin/orva2d") + suffix + ".sh",
                                                          "#!/bin/sh\necho \"$0 $*\" >> launcher.log\nexec \"$1\"\n");
            chmod(launcher.c_str(), 0755);
            // The variants are copies of one program, so only the argv0 it logs tells which of
            // them was started.
            ASSERT_TRUE(orva::CopyFileTo(orva::test::TestModelProgram(), prefix + suffix, true));
            chmod((prefix + suffix).c_str(), 0755);
        }
        global->m_projectKey = orva::Widen(folder / "river");
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    }
    // A fresh case of the project for each run.
    void UseCase(int index)
    {
        global->m_caseName = L"Case-" + std::to_wstring(index);
        global->m_caseIndex = index;
        caseName = "river_Case-" + std::to_string(index);
        caseFolder = folder / caseName;
        orva::MakeDirectories(caseFolder);
        manager.AddRunSet(index, global->m_caseName);
    }
    // The store is a member of the fixture and dies after this call, so the global pointer to it
    // has to go first.
    void TearDown() override { orva::SetSettingsStore(nullptr); }
    std::string Read(const std::string& name) { return folder.ReadFile(caseName + "/" + name); }

    orva::test::TempFolder folder;
    orva::SettingsStore settings;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CFFOrva2d_eem manager;
    std::string prefix;
    std::string caseName;
    std::string caseFolder;
};

}

TEST_F(LaunchEndToEnd, EachModelKindStartsItsVariantDetachedAndTheNextDialogListsItsResult)
{
    // The kind written for the model and the kind kept afterwards can differ: 8 is written as 0
    // and stays 8, while 11 is written as 8 and becomes 0.
    const struct {
        int kind;
        int gpuAnswer;  // 0: no question
        const char* suffix;
        const char* kindLine;
        int kindAfter;
    } rows[] = {
        {0, 0, "", "0", 0},        {4, orva::kAnswerYes, "_cuda", "4", 4}, {4, orva::kAnswerNo, "", "4", 4},
        {6, 0, "", "6", 6},        {7, 0, "_hyd", "7", 7},                 {8, 0, "_coast", "0", 8},
        {11, 0, "", "8", 0},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        UseCase(++index);
        // Kind 11 cannot be preset here; the row starts from 2 and the change of run type below
        // turns it into 11.
        global->m_modelKind = row.kind == 11 ? 2 : row.kind;
        seams.messageBox.Clear();

        CRunSimulationModel dialog(L"river", &manager);
        dialog.OnInitDialog();
        if (row.kind == 11) {
            // A sediment run from the flow history: the transient kind, checked by its own tests.
            folder.WriteFile(caseName + "/river.his", "history");
            dialog.OnSelchangeRunType(3);
            ASSERT_EQ(global->m_modelKind, 11);
        } else {
            ASSERT_EQ(dialog.OnOK(), orva::kDialogOk);
        }
        // The launch asks during its own call, so the answer has to be queued before it.
        if (row.gpuAnswer)
            seams.messageBox.QueueAnswer(row.gpuAnswer);
        const ModelLaunchRequest request =
            MakeLaunchRequest(L"river", dialog.NewRunNumber(), dialog.RunOptionCode(), &manager, global.Get());
        const ModelLaunchOutcome outcome = LaunchModelRun(request, global.Get());
        ASSERT_TRUE(outcome.started) << outcome.error;
        // The launch returned while the model still waits for "go".
        const std::string label = "1(0)";
        const std::string result = caseFolder + "/river_Run-" + label + ".flw";
        // The missing result shows that the launch did not wait for the model to end.
        EXPECT_FALSE(orva::PathExists(result));
        EXPECT_EQ(global->m_modelKind, row.kindAfter);
        EXPECT_EQ(seams.messageBox.Calls().size(), row.gpuAnswer ? 1u : 0u);

        ASSERT_TRUE(WaitUntil(caseFolder + "/test_model.log"));
        const std::string program = prefix + row.suffix;
        const std::string option = row.kind == 11 ? "5" : "1";
        EXPECT_EQ(Read("test_model.log"), "argv0=" + program + "\ncwd=" + caseFolder +
                                              "\ngroup_leader=1\ncase1=river\ncase2=" + option +
                                              "\ncase3=0(0)\ncase4=" + label + "\ncase5=" + row.kindLine + "\n");
        // The launcher gets one argument, the program without ".sh", so its line reads as its own
        // path and then that one.
        EXPECT_EQ(Read("launcher.log"), program + ".sh " + program + "\n");
        CRMRun* run = manager.GetRunSet(index)->FindRunByName(L"Run-1");
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->m_status, 1);
        EXPECT_EQ(run->m_fromFlow, 0);

        // Written only after the checks on the running model, because this file lets it go on to
        // its result.
        folder.WriteFile(caseName + "/go", "");
        ASSERT_TRUE(WaitUntil(result));
        EXPECT_EQ(Read("river_Run-" + label + ".flw").substr(0, 5), "3600 ");
        EXPECT_TRUE(WaitUntil(caseFolder + "/case.log"));
        EXPECT_EQ(Read("case.log"), "test model started\n");

        CRunSimulationModel next(L"river", &manager);
        next.OnInitDialog();
        // The 3600 at the head of the result file comes back here as the time of Run-1, and the
        // next free number moves to 2.
        EXPECT_EQ(next.FlowTexts(), (std::vector<std::wstring>{L"3600s (Run-1)"}));
        EXPECT_EQ(next.NewRunNumber(), 2);
        EXPECT_EQ(next.GroupText(), L"Run-2");
    }
}
