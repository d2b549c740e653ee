/*
 * Checks how a model run is prepared and started, with small shell scripts in place of the model
 * programs. The fixture builds a case folder and a complete launch request; each test changes one
 * part of it, queues the answers for message boxes and folder choosers, and launches. It then
 * compares the control file, the run record, the copied files and the texts shown to the user.
 * Launched scripts run on their own, so their output is polled for. Launches are remembered per
 * case folder outside the fixture, which is why the setup clears them and some tests wait for a
 * script to end.
 */
#include <chrono>
#include <csignal>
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
#include "platform/settings.h"
#include "project/model_launch.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

namespace {

class ModelLaunchTest : public testing::Test {
protected:
    void SetUp() override
    {
        ForgetLaunches();
        orva::SetSettingsStore(&settings);
        orva::MakeDirectories(caseFolder);
        // The launch copies this file under the name of the run, so its content is checked again
        // in the copy.
        folder.WriteFile("case1/river.nsg", "strings");
        request.projectName = L"river";
        request.caseFolder = caseFolder;
        request.runNumber = 3;
        request.optionCode = 2;
        // The first two labels become lines of the control file. The second also names the copies
        // of the run, as in "river_Run-3(2).nsg".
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
        // The started shell expands $(pwd), so both the place of the file and its third field show
        // the working folder of the launch. The plain echo goes to standard output, which the
        // launch is expected to send to case.log.
        const std::string launcher = folder.WriteFile(
            "bin/orva2d" + suffix + ".sh", "#!/bin/sh\necho \"$0|$1|$(pwd)\" > \"$(pwd)/launched.txt\"\necho to-log\n");
        chmod(launcher.c_str(), 0755);
        // The prefix stays without the suffix, since picking the variant is the work of the
        // launch. Several variants can therefore be installed one after the other, in either
        // order.
        request.installPrefix = folder / "bin/orva2d";
    }
    // Polls for at most 250 times 20 ms, about five seconds. A timeout is not reported here; the
    // caller's comparison then fails on whatever the file holds.
    std::string WaitFor(const std::string& name)
    {
        for (int i = 0; i < 250 && orva::FileSize(orva::JoinPath(caseFolder, name)) <= 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return folder.ReadFile("case1/" + name);
    }
    void TearDown() override { orva::SetSettingsStore(nullptr); }
    std::vector<std::wstring> Texts() const { return seams.messageBox.Texts(); }

    // Declared first because the paths and the settings store below are initialised from it, and
    // members are built in the order of their declaration. It is also destroyed last.
    orva::test::TempFolder folder;
    std::string caseFolder = folder / "case1";
    std::string settingsFile = folder / "config/settings.ini";
    orva::SettingsStore settings{settingsFile};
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
    // Files left by an earlier run, which the launch has to remove before the model starts.
    folder.WriteFile("case1/river.mdw", "stale");
    folder.WriteFile("case1/river.mds", "stale");
    const ModelLaunchOutcome outcome = LaunchModelRun(request, global.Get());
    ASSERT_TRUE(outcome.started) << outcome.error;
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // The lines are the project name, the option code, the first two labels and the model kind,
    // here 0.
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
    // The fields are the launcher, its only argument and the working folder, so a launch from
    // another folder would show in the last one.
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
    // The record keeps 3 while the control file carries option code 5; the two numberings must not
    // be mixed.
    EXPECT_EQ(runs.FindRunByName(L"Run-3")->m_option, 3);
}

TEST_F(ModelLaunchTest, FloodKindAsksForTheGpuVariant)
{
    // The plain launcher is installed as well, so a launch that ignored the answer would still
    // start something and fail on the name instead of on a missing file.
    InstallLauncher("_cuda");
    InstallLauncher();
    global->m_modelKind = 4;
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    ASSERT_TRUE(LaunchModelRun(request, global.Get()).started);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to run flood simulation on GPU ?");
    // The part compared ends after "_cuda.sh|", which is nine characters.
    EXPECT_EQ(WaitFor("launched.txt").substr(0, request.installPrefix.size() + 9), request.installPrefix + "_cuda.sh|");
}

TEST_F(ModelLaunchTest, WithoutAProgramTheUserChoosesItsFolderAndNothingIsRecordedBefore)
{
    const std::string plain = folder.WriteFile("bin/plain.sh", "#!/bin/sh\n");  // not executable
    // A folder normally has its execute bits set, so a check of the permission alone would take it
    // for a launcher.
    orva::MakeDirectories(folder / "bin/dir.sh");
    const struct {
        const char* what;
        std::string prefix;
        const char* problem;
    } rows[] = {
        {"no prefix", "", "no install folder of the model programs is set"},
        {"a folder without programs", folder / "bin/", "no model program in "},
        {"missing launcher", folder / "bin/none", "not an executable file: "},
        {"not executable", folder / "bin/plain", "not an executable file: "},
        {"launcher is a folder", folder / "bin/dir", "not an executable file: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        seams.messageBox.Clear();
        request.installPrefix = row.prefix;
        // Cancelling ends the search, so each row shows two boxes: the question with its reason,
        // then the failed run.
        seams.fileChooser.QueueCancel();
        const ModelLaunchOutcome outcome = LaunchModelRun(request, global.Get());
        EXPECT_FALSE(outcome.controlFileWritten);
        EXPECT_FALSE(outcome.started);
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
        const std::wstring& ask = seams.messageBox.Calls()[0].text;
        // A search that may match only at position 0 tests the beginning of the text; the path
        // after the problem is left open.
        EXPECT_EQ(ask.rfind(L"The model program was not found (" + orva::Widen(row.problem), 0), 0u) << orva::Narrow(ask);
        EXPECT_NE(ask.find(L"\"MavotecGUI/path\" in the settings file " + orva::Widen(settingsFile)), std::wstring::npos)
            << orva::Narrow(ask);
        EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Folder of the Model Programs");
        EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI-ORVA2D Model Run Error");
        EXPECT_EQ(seams.messageBox.Calls()[1].text.rfind(L"Could not run the ORVA2D model.\n", 0), 0u);
        // Nothing of a run: no record, no case-info file, no control file, no copies.
        EXPECT_EQ(runs.FindRunByName(L"Run-3"), nullptr);
        EXPECT_FALSE(orva::PathExists(caseFolder + "/river.cif"));
        EXPECT_FALSE(orva::PathExists(caseFolder + "/case"));
        EXPECT_FALSE(orva::PathExists(caseFolder + "/river_Run-3(2).nsg"));
        // A cancelled choice must leave the stored folder unset, or later launches would start
        // from an answer never given.
        EXPECT_FALSE(settings.Has(orva::SettingsStore::kInstallFolderKey));
    }

    // A folder without the program is told and asked again; the one with it is taken,
    // kept in the settings file and started.
    InstallLauncher();
    // The launchers appear only now, because the rows above need a bin folder that holds no orva2d
    // program.
    InstallLauncher("_hyd");
    // Installing a launcher has filled in the prefix; without clearing it the launch would find
    // the program and ask nothing.
    request.installPrefix.clear();
    seams.messageBox.Clear();
    // The choosers are answered in the order queued. The first box tells of the empty prefix, the
    // second of case1 holding no program, and the choice of bin needs no third.
    seams.fileChooser.QueueResult({orva::Widen(folder / "case1")});
    seams.fileChooser.QueueResult({orva::Widen(folder / "bin")});
    const ModelLaunchOutcome outcome = LaunchModelRun(request, global.Get());
    ASSERT_TRUE(outcome.started) << outcome.error;
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[1].text.rfind(L"The model program was not found (no model program in " +
                                                         orva::Widen(folder / "case1"),
                                                     0),
              0u);
    const std::string prefix = folder / "bin/orva2d";
    EXPECT_EQ(settings.GetString(orva::SettingsStore::kInstallFolderKey), prefix);
    // A second store reads the file from disk, which shows that the choice was saved and not just
    // held in memory.
    orva::SettingsStore reread(settingsFile);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString(orva::SettingsStore::kInstallFolderKey), prefix);
    EXPECT_EQ(WaitFor("launched.txt"), prefix + ".sh|" + prefix + "|" + caseFolder + "\n");
    EXPECT_EQ(runs.FindRunByName(L"Run-3")->m_status, 1);
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"Started " + orva::Widen(prefix) + L".sh in " + orva::Widen(caseFolder));

    // A setting that names the folder itself finds the program there, without a question.
    for (int i = 0; i < 250 && LaunchStillRunning(caseFolder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The earlier launch has to be over by now: one still running in the same case folder makes
    // the next launch ask, and the check for no boxes would fail.
    seams.messageBox.Clear();
    request.installPrefix = folder / "bin";
    global->m_modelKind = 7;
    // Without this the wait below would return at once with the text of the earlier launch.
    orva::RemoveFile(caseFolder + "/launched.txt");
    ASSERT_TRUE(LaunchModelRun(request, global.Get()).started);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(WaitFor("launched.txt").substr(0, prefix.size() + 8), prefix + "_hyd.sh|");
}

TEST_F(ModelLaunchTest, AStartThatFailsRecordsNoRun)
{
    // An executable launcher whose interpreter does not exist cannot be started.
    const std::string launcher = folder.WriteFile("bin/broken.sh", "#!/no/such/interpreter\n");
    chmod(launcher.c_str(), 0755);
    request.installPrefix = folder / "bin/broken";
    const ModelLaunchOutcome outcome = LaunchModelRun(request, global.Get());
    // The file has its execute bit and passes the search for the program, so the failure comes
    // only at the start, after the control file is written. The run record and the .cif file must
    // therefore wait for a start that succeeds.
    EXPECT_TRUE(outcome.controlFileWritten);
    EXPECT_FALSE(outcome.started);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text.rfind(L"Could not run the ORVA2D model.\n", 0), 0u);
    EXPECT_EQ(runs.FindRunByName(L"Run-3"), nullptr);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/river.cif"));
}

TEST_F(ModelLaunchTest, ControlFileThatCannotBeWrittenStopsEverything)
{
    InstallLauncher();
    // A read-only folder, or a folder in the file's place: told with the file and the
    // system's reason.
    const struct {
        // The read-only row has to come first. The second row turns "case" into a folder that
        // stays there, and the reason told would then no longer be the missing permission.
        const char* what;
        bool readOnly;
        const wchar_t* reason;
    } cases[] = {{"a read-only case folder", true, L"Permission denied"},
                 {"a folder in the file's place", false, L"Is a directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seams.messageBox.Clear();
        // Writing a file below "case" creates a folder of that name, which cannot be opened for
        // writing as a file.
        if (!c.readOnly)
            folder.WriteFile("case1/case/held", "x");
        ModelLaunchOutcome outcome;
        {
            // The guard lives only in this block, so the folder is writable again for the next
            // row. The superuser can write to a read-only folder, so the guard is asked first
            // whether it holds.
            const auto readOnly = orva::test::UnwritableFolderIf(c.readOnly, caseFolder);
            if (readOnly) {
                ASSERT_TRUE(readOnly->Holds());
            }
            outcome = LaunchModelRun(request, global.Get());
        }
        EXPECT_FALSE(outcome.controlFileWritten);
        EXPECT_FALSE(outcome.started);
        EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"The \"case\" file may be write protected or used by other "
                                                      L"application.\n" +
                                                      orva::Widen(caseFolder + "/case: ") + c.reason}));
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
        EXPECT_EQ(runs.FindRunByName(L"Run-3"), nullptr);
        EXPECT_FALSE(orva::PathExists(caseFolder + "/river_Run-3(2).nsg"));
    }
}

TEST_F(ModelLaunchTest, NameWithALineBreakIsRefusedBeforeWriting)
{
    InstallLauncher();
    // The name is the first line of the control file, so "river\n7" would push the 7 into the line
    // of the option code and shift the rest.
    request.projectName = L"river\n7";
    EXPECT_FALSE(LaunchModelRun(request, global.Get()).controlFileWritten);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/case"));
}

TEST_F(ModelLaunchTest, CaseWithoutRunTableStillStartsTheModel)
{
    InstallLauncher();
    // With no table there is nowhere to record the run, so the .cif file is left out, yet the
    // model itself still starts.
    request.runs = nullptr;
    EXPECT_TRUE(LaunchModelRun(request, global.Get()).started);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/river.cif"));
}

TEST_F(ModelLaunchTest, RunningLaunchIsOverwrittenOnlyWhenTheUserAgrees)
{
    // The script has to outlast the second launch, which is refused only while this one runs. The
    // exec leaves sleep as the launched process itself.
    const std::string launcher = folder.WriteFile("bin/slow.sh", "#!/bin/sh\nexec sleep 5\n");
    chmod(launcher.c_str(), 0755);
    request.installPrefix = folder / "bin/slow";
    const ModelLaunchOutcome first = LaunchModelRun(request, global.Get());
    ASSERT_TRUE(first.started);
    EXPECT_TRUE(LaunchStillRunning(caseFolder));
    // Removed so that its return would show that the refused launch had written it.
    orva::RemoveFile(caseFolder + "/case");
    // Queued after the first launch, which is not expected to ask anything.
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    EXPECT_FALSE(LaunchModelRun(request, global.Get()).controlFileWritten);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/case"));
    // A negative number signals the whole process group, which works because the launch makes its
    // child a group leader. The assertion on the start has to come first: a pid of 0 would send
    // the signal to the group of the test itself.
    kill(-first.pid, SIGTERM);
    for (int i = 0; i < 100 && LaunchStillRunning(caseFolder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(LaunchStillRunning(caseFolder));
}

TEST_F(ModelLaunchTest, AChosenModelFolderThatCannotBeKeptIsToldWithTheFileAndTheReason)
{
    InstallLauncher();
    request.installPrefix.clear();
    // The folder must exist beforehand, as only then can it be made read-only.
    ASSERT_TRUE(orva::MakeDirectories(folder / "config"));
    seams.fileChooser.QueueResult({orva::Widen(folder / "bin")});
    ModelLaunchOutcome outcome;
    {
        orva::test::UnwritableFolder readOnly(folder / "config");
        ASSERT_TRUE(readOnly.Holds());
        outcome = LaunchModelRun(request, global.Get());
    }
    // The run starts all the same, on the folder chosen.
    EXPECT_TRUE(outcome.started) << outcome.error;
    // The first box is the question for the program folder and the second the failed save.
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1], L"The settings file could not be written.\n" + orva::Widen(settingsFile) + L": Permission denied");
    EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI-File Save Error");
    EXPECT_FALSE(orva::PathExists(settingsFile));
    // The launcher still writes into the case folder, so it gets up to five seconds to end before
    // the temporary folder is removed.
    for (int i = 0; i < 250 && LaunchStillRunning(caseFolder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
