#include <csignal>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "datastore/global_data.h"
#include "datastore/run_table.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "project/model_launch.h"
#include "tests/support/temp_folder.h"

namespace {

class ModelLaunchTest : public testing::Test {
protected:
    void SetUp() override
    {
        ForgetLaunches();
        orva::MakeDirectories(caseFolder);
        folder.WriteFile("case1/river.nsg", "strings");
        request.projectName = L"river";
        request.caseFolder = caseFolder;
        request.runNumber = 3;
        request.optionCode = 2;
        request.labels = {L"2(1)", L"3(2)", L"2(0)", L"3(0)", L"2"};
        request.runs = &runs;
        parameters.m_caseFolder = orva::Widen(caseFolder);
        parameters.m_fileStem = L"river";
        request.parameters = &parameters;
        runs.m_caseName = L"Case-1";
    }
    // A launcher that records its arguments and working folder and ends at once.
    void InstallLauncher(const std::string& suffix = "")
    {
        const std::string launcher = folder.WriteFile(
            "bin/orva2d" + suffix + ".sh", "#!/bin/sh\necho \"$0|$1|$(pwd)\" > \"$(pwd)/launched.txt\"\necho to-log\n");
        chmod(launcher.c_str(), 0755);
        request.installPrefix = folder / "bin/orva2d";
    }
    std::string WaitFor(const std::string& name)
    {
        for (int i = 0; i < 250 && orva::FileSize(orva::JoinPath(caseFolder, name)) <= 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return folder.ReadFile("case1/" + name);
    }
    std::vector<std::wstring> Texts() const { return seams.messageBox.Texts(); }

    orva::test::TempFolder folder;
    std::string caseFolder = folder / "case1";
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CRMRunSet runs;
    CFFOrva2d_parameters parameters;
    ModelLaunchRequest request;
};

}

TEST_F(ModelLaunchTest, WritesTheRunFilesAndStartsTheLauncherInTheCaseFolder)
{
    InstallLauncher();
    folder.WriteFile("case1/river.mdw", "stale");
    folder.WriteFile("case1/river.mds", "stale");
    const ModelLaunchOutcome outcome = LaunchModelRun(request, global.Get());
    ASSERT_TRUE(outcome.started) << outcome.error;
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(folder.ReadFile("case1/case"), "river\n2\n2(1)\n3(2)\n0\n");
    CRMRun* run = runs.FindRunByName(L"Run-3");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->m_status, 1);
    EXPECT_EQ(run->m_fromFlow, 2);
    EXPECT_TRUE(orva::IsRegularFile(caseFolder + "/river.cif"));
    EXPECT_EQ(folder.ReadFile("case1/river_Run-3(2).nsg"), "strings");
    EXPECT_TRUE(orva::IsRegularFile(caseFolder + "/river.ph_pmt"));
    EXPECT_FALSE(orva::PathExists(caseFolder + "/river.mdw"));
    EXPECT_FALSE(orva::PathExists(caseFolder + "/river.mds"));
    EXPECT_EQ(WaitFor("launched.txt"), request.installPrefix + ".sh|" + request.installPrefix + "|" + caseFolder + "\n");
    EXPECT_EQ(WaitFor("case.log"), "to-log\n");
}

TEST_F(ModelLaunchTest, TransientKindIsWrittenEightAndBecomesZero)
{
    InstallLauncher();
    global->m_modelKind = 11;
    request.optionCode = 5;
    ASSERT_TRUE(LaunchModelRun(request, global.Get()).started);
    EXPECT_EQ(folder.ReadFile("case1/case"), "river\n5\n2(1)\n3(2)\n8\n");
    EXPECT_EQ(global->m_modelKind, 0);
    EXPECT_EQ(runs.FindRunByName(L"Run-3")->m_option, 3);
}

TEST_F(ModelLaunchTest, FloodKindAsksForTheGpuVariant)
{
    InstallLauncher("_cuda");
    InstallLauncher();
    global->m_modelKind = 4;
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    ASSERT_TRUE(LaunchModelRun(request, global.Get()).started);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to run flood simulation on GPU ?");
    EXPECT_EQ(WaitFor("launched.txt").substr(0, request.installPrefix.size() + 9), request.installPrefix + "_cuda.sh|");
}

TEST_F(ModelLaunchTest, FailedStartsAreToldAndRecordedAsFailed)
{
    const std::string plain = folder.WriteFile("bin/plain.sh", "#!/bin/sh\n");  // not executable
    orva::MakeDirectories(folder / "bin/dir.sh");
    const struct {
        const char* what;
        std::string prefix;
    } rows[] = {
        {"no prefix", ""},
        {"a folder", folder / "bin/"},
        {"missing launcher", folder / "bin/none"},
        {"not executable", folder / "bin/plain"},
        {"launcher is a folder", folder / "bin/dir"},
    };
    for (const auto& row : rows) {
        seams.messageBox.Clear();
        request.installPrefix = row.prefix;
        const ModelLaunchOutcome outcome = LaunchModelRun(request, global.Get());
        EXPECT_TRUE(outcome.controlFileWritten) << row.what;
        EXPECT_FALSE(outcome.started) << row.what;
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << row.what;
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-ORVA2D Model Run Error");
        EXPECT_EQ(seams.messageBox.Calls()[0].text.rfind(L"Could not run the ORVA2D model.\n", 0), 0u) << row.what;
        EXPECT_EQ(runs.FindRunByName(L"Run-3")->m_status, 3) << row.what;
        CRMRunSet reread;
        ASSERT_EQ(reread.ReadCaseInfo(orva::Widen(caseFolder + "/river.cif")), 1);
        EXPECT_EQ(reread.FindRunById(3) ? reread.FindRunById(3)->m_status : -1, 3) << row.what;
    }
}

TEST_F(ModelLaunchTest, ControlFileThatCannotBeWrittenStopsEverything)
{
    InstallLauncher();
    // A read-only folder (root writes there anyway) or a folder in the file's place.
    chmod(caseFolder.c_str(), 0555);
    if (geteuid() == 0)
        folder.WriteFile("case1/case/held", "x");
    const ModelLaunchOutcome outcome = LaunchModelRun(request, global.Get());
    chmod(caseFolder.c_str(), 0755);
    EXPECT_FALSE(outcome.controlFileWritten);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"The \"case\" file may be write protected or used by other application."}));
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
    EXPECT_EQ(runs.FindRunByName(L"Run-3"), nullptr);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/river_Run-3(2).nsg"));
}

TEST_F(ModelLaunchTest, NameWithALineBreakIsRefusedBeforeWriting)
{
    InstallLauncher();
    request.projectName = L"river\n7";
    EXPECT_FALSE(LaunchModelRun(request, global.Get()).controlFileWritten);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/case"));
}

TEST_F(ModelLaunchTest, CaseWithoutRunTableStillStartsTheModel)
{
    InstallLauncher();
    request.runs = nullptr;
    EXPECT_TRUE(LaunchModelRun(request, global.Get()).started);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/river.cif"));
}

TEST_F(ModelLaunchTest, RunningLaunchIsOverwrittenOnlyWhenTheUserAgrees)
{
    const std::string launcher = folder.WriteFile("bin/slow.sh", "#!/bin/sh\nexec sleep 5\n");
    chmod(launcher.c_str(), 0755);
    request.installPrefix = folder / "bin/slow";
    const ModelLaunchOutcome first = LaunchModelRun(request, global.Get());
    ASSERT_TRUE(first.started);
    EXPECT_TRUE(LaunchStillRunning(caseFolder));
    orva::RemoveFile(caseFolder + "/case");
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    EXPECT_FALSE(LaunchModelRun(request, global.Get()).controlFileWritten);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/case"));
    kill(-first.pid, SIGTERM);
    for (int i = 0; i < 100 && LaunchStillRunning(caseFolder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(LaunchStillRunning(caseFolder));
}
