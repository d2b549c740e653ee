// "Run Simulation...": the real dialog over its model with the run types of the model
// kind, and the command in the real frame launching a model through an installed launcher.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <thread>

#include <wx/choice.h>
#include <wx/statbox.h>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/run_table.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "project/case_info_model.h"
#include "project/model_launch.h"
#include "project/run_simulation_model.h"
#include "project/ui/run_simulation_dialog.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/bounded_step.h"
#include "tests/support/build_paths.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tree_search.h"
#include "tests/support/unwritable_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

class RunSimulationUiTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        unsetenv(orva::SettingsStore::kInstallFolderEnvironment);
        ForgetLaunches();
        store = std::make_unique<orva::SettingsStore>(folder / "settings.ini");
        orva::SetSettingsStore(store.get());
    }
    void TearDown() override { orva::SetSettingsStore(nullptr); }

    orva::test::TempFolder folder;
    std::unique_ptr<orva::SettingsStore> store;
    orva::ScopedScriptedSeams seams;
};

// The command in the real frame over a copy of the example, with no model programs' folder
// known until a test names one.
class RunSimulationCommandTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        unsetenv(orva::SettingsStore::kInstallFolderEnvironment);
        ForgetLaunches();
        ExampleViewTest::SetUp();
    }
    // A shell script at `path` in the test's folder, executable.
    std::string WriteLauncher(const std::string& path, const std::string& script)
    {
        const std::string launcher = folder.WriteFile(path, script);
        chmod(launcher.c_str(), 0755);
        return launcher;
    }
};

wxChoice* ChoiceOf(wxWindow& dialog, int id)
{
    return dynamic_cast<wxChoice*>(dialog.FindWindow(id));
}

}

TEST_F(RunSimulationUiTest, DialogShowsTheRunTypesOfTheModelKind)
{
    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(folder / "river");
    global->m_caseName = L"Case-1";
    orva::MakeDirectories(folder / "river_Case-1");
    folder.WriteFile("river_Case-1/river_Run-1(0).flw", "3600 0 0\n");
    CFFOrva2d_eem manager;
    for (const int kind : {0, 6}) {
        SCOPED_TRACE(kind);
        global->m_modelKind = kind;
        CRunSimulationModel model(L"river", &manager);
        model.OnInitDialog();
        auto* dialog = new CDLGRunSimulation(nullptr, model);
        ASSERT_TRUE(dialog->IsCreated());
        dialog->Show();
        orva::test::PumpEvents();
        EXPECT_EQ(dialog->GetTitle(), "Run Simulation (Case-1)");
        EXPECT_TRUE(orva::test::ShowsText(orva::test::LabelShown(dialog->FindWindow(1608)), L"Run-2"));
        wxChoice* types = ChoiceOf(*dialog, 1605);
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->GetCount(), kind == 6 ? 15u : 9u);
        EXPECT_EQ(types->GetSelection(), 0);
        EXPECT_FALSE(ChoiceOf(*dialog, 1606)->IsEnabled());
        EXPECT_FALSE(ChoiceOf(*dialog, 1607)->IsEnabled());

        // A flow result is there: continuing from it enables the flow list.
        types->SetSelection(1);
        dialog->OnSelchangeRunType();
        EXPECT_TRUE(ChoiceOf(*dialog, 1606)->IsEnabled());
        EXPECT_EQ(ChoiceOf(*dialog, 1606)->GetString(0), "3600s (Run-1)");
        EXPECT_EQ(global->m_runSourceFlowFile, L"2(1)");
        // No sediment result: refused, and the list returns to the entry before.
        seams.messageBox.Clear();
        types->SetSelection(4);
        dialog->OnSelchangeRunType();
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(types->GetSelection(), 1);
        EXPECT_TRUE(ChoiceOf(*dialog, 1606)->IsEnabled());
        EXPECT_FALSE(ChoiceOf(*dialog, 1607)->IsEnabled());
        dialog->OnCancel();
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        dialog->Destroy();
        orva::test::PumpEvents();
    }
}

TEST_F(RunSimulationCommandTest, CommandLaunchesTheModelAndRefreshesTheView)
{
    WriteLauncher("bin/orva2d.sh", "#!/bin/sh\necho \"$0 $1 $(pwd)\" > launched.txt\n"
                                   "i=0; while [ ! -f release ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n");
    store->SetString(orva::SettingsStore::kInstallFolderKey, folder / "bin/orva2d");
    ASSERT_EQ(view->Global().m_geometryLoaded, 1);

    const std::string caseFolder = folder / "river_reach/river_reach_Case-1";
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnOK(); });
        view->Global().m_scalarVariable = L"Water Depth";
        Command(32901);
        EXPECT_EQ(user.Runs(), 1);
    }
    for (const auto& call : seams.messageBox.Calls())
        ADD_FAILURE() << orva::Narrow(call.text);
    EXPECT_EQ(folder.ReadFile("river_reach/river_reach_Case-1/case"), "river_reach\n1\n0(0)\n1(0)\n0\n");
    for (int i = 0; i < 250 && orva::FileSize(caseFolder + "/launched.txt") <= 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::string prefix = folder / "bin/orva2d";
    EXPECT_EQ(folder.ReadFile("river_reach/river_reach_Case-1/launched.txt"), prefix + ".sh " + prefix + " " + caseFolder + "\n");
    EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");
    CRMRunSet* runs = view->CaseManager()->GetRunSet(view->Global().m_caseIndex);
    ASSERT_NE(runs, nullptr);
    ASSERT_NE(runs->FindRunByName(L"Run-1"), nullptr);
    EXPECT_EQ(runs->FindRunByName(L"Run-1")->m_status, 1);
    // The launcher ends (without a result).
    folder.WriteFile("river_reach/river_reach_Case-1/release", "");
    for (int i = 0; i < 250 && LaunchStillRunning(caseFolder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    // No install folder and the folder chooser cancelled: told, and nothing of a run made.
    store->Remove(orva::SettingsStore::kInstallFolderKey);
    orva::RemoveFile(caseFolder + "/case");
    seams.fileChooser.QueueCancel();
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnOK(); });
        view->Global().m_scalarVariable = L"Water Depth";
        Command(32901);
    }
    ASSERT_FALSE(seams.messageBox.Calls().empty());
    EXPECT_EQ(seams.messageBox.Calls().back().text.rfind(L"Could not run the ORVA2D model.", 0), 0u);
    EXPECT_FALSE(orva::PathExists(caseFolder + "/case"));
    EXPECT_EQ(runs->FindRunByName(L"Run-2"), nullptr);
    // The first run's launcher ended without a result: Case > Refresh shows it failed.
    Command(33015);
    runs = view->CaseManager()->GetRunSet(view->Global().m_caseIndex);
    ASSERT_NE(runs, nullptr);
    ASSERT_NE(runs->FindRunByName(L"Run-1"), nullptr);
    EXPECT_EQ(runs->FindRunByName(L"Run-1")->m_status, 3);

    // Cancel writes nothing.
    orva::RemoveFile(caseFolder + "/case");
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnCancel(); });
        Command(32901);
        EXPECT_EQ(user.Runs(), 1);
    }
    EXPECT_FALSE(orva::PathExists(caseFolder + "/case"));
}

// The status bar after a start, as the user reads it in a frame of 1280 x 800 and of 800
// pixels wide, the launcher deep in a folder: "Started", the launcher's name, "in" and the
// case folder's own name stand whole; only the two folders are shortened.
TEST_F(RunSimulationCommandTest, TheStartedMessageKeepsTheLaunchersNameAndShortensTheFolders)
{
    const std::string deep = "models of the river team/version 2026 for the flood and coast studies of the reach/bin";
    WriteLauncher(deep + "/orva2d.sh", "#!/bin/sh\nexit 0\n");
    store->SetString(orva::SettingsStore::kInstallFolderKey, folder / (deep + "/orva2d"));
    TellThroughTheStatusBar();
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnOK(); });
        Command(32901);
        EXPECT_EQ(user.Runs(), 1);
    }
    const std::wstring caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    const std::wstring whole = L"Started " + orva::Widen(folder / (deep + "/orva2d.sh")) + L" in " + caseFolder;
    ASSERT_TRUE(orva::test::ShowsText(StatusText(), whole));
    auto* status = dynamic_cast<CMainStatusBar*>(frame->GetStatusBar());
    ASSERT_NE(status, nullptr);
    for (const wxSize size : {wxSize(1280, 800), wxSize(800, 600)}) {
        SCOPED_TRACE(std::to_string(size.x) + " pixels wide");
        frame->Maximize(false);
        frame->SetSize(size);
        orva::test::PumpEvents();
        wxRect pane;
        ASSERT_TRUE(status->GetFieldRect(CMainStatusBar::kMessagePane, pane));
        ASSERT_LT(pane.width, status->GetTextExtent(whole).GetWidth()) << "the whole text fits: the test shows nothing";
        const std::wstring shown = StatusShown();
        EXPECT_TRUE(orva::test::ShowsText(shown, L"Started /", orva::test::TextMatch::Start));
        EXPECT_TRUE(orva::test::ShowsText(shown, L"/orva2d.sh in /", orva::test::TextMatch::Part));
        EXPECT_EQ(shown.size() - shown.rfind(L"/river_reach_Case-1"), std::wstring(L"/river_reach_Case-1").size())
            << orva::Narrow(shown);
        EXPECT_LE(status->GetTextExtent(shown).GetWidth(), pane.width) << orva::Narrow(shown);
        EXPECT_TRUE(orva::test::ShowsText(status->GetToolTipText(), whole));
    }
    for (int i = 0; i < 250 && LaunchStillRunning(orva::Narrow(caseFolder)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Without an install folder: the folder chooser, the folder kept in the settings file, the
// status bar naming the program and folder, and the run's status in Case Properties before
// and after the test model wrote its result; a model that ends without one reads failed.
TEST_F(RunSimulationCommandTest, TheFirstRunAsksForTheProgramFolderAndItsStatusFollowsTheModel)
{
    const std::string prefix = folder / "models/orva2d";
    WriteLauncher("models/orva2d.sh", "#!/bin/sh\nexec \"$1\"\n");
    ASSERT_TRUE(orva::CopyFileTo(orva::test::TestModelProgram(), prefix, true));
    chmod(prefix.c_str(), 0755);
    WriteLauncher("broken/orva2d.sh", "#!/bin/sh\nexit 1\n");
    const std::string caseFolder = folder / "river_reach/river_reach_Case-1";
    auto runSimulation = [&] {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnOK(); });
        Command(32901);
        EXPECT_EQ(user.Runs(), 1);
    };
    // "Run Properties" shows the status of the chosen run.
    auto statusShown = [&](const std::wstring& run) {
        std::wstring shown;
        orva::ScriptedDialog<CCaseInfoModel> properties([&](CCaseInfoModel& m) {
            m.OnInitDialog();
            m.OnSelchangeRun(run);
            shown = m.m_rows.empty() ? std::wstring() : m.m_rows[0].information;
            return orva::kDialogCancel;
        });
        Command(32967);
        EXPECT_EQ(properties.Runs(), 1);
        return shown;
    };

    seams.fileChooser.QueueResult({orva::Widen(folder / "models")});
    runSimulation();
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(orva::Widen(folder / "settings.ini")), std::wstring::npos);
    EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Folder of the Model Programs");
    orva::SettingsStore saved(folder / "settings.ini");
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.GetString(orva::SettingsStore::kInstallFolderKey), prefix);
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"Started " + orva::Widen(prefix) + L".sh in " + orva::Widen(caseFolder));
    EXPECT_EQ(statusShown(L"Run-1"), L"Running");

    // The model writes its result and ends: the run has succeeded.
    folder.WriteFile("river_reach/river_reach_Case-1/go", "");
    for (int i = 0; i < 500 && (LaunchStillRunning(caseFolder) || !orva::PathExists(caseFolder + "/river_reach_Run-1(0).flw"));
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(orva::PathExists(caseFolder + "/river_reach_Run-1(0).flw"));
    EXPECT_EQ(statusShown(L"Run-1"), L"Succeeded");

    // A program that ends without a result: failed once refreshed, and so in the ".cif".
    store->SetString(orva::SettingsStore::kInstallFolderKey, folder / "broken/orva2d");
    seams.messageBox.Clear();
    runSimulation();
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    for (int i = 0; i < 250 && LaunchStillRunning(caseFolder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Command(33015);  // Case > Refresh
    CRMRunSet* runs = view->CaseManager()->GetRunSet(view->Global().m_caseIndex);
    ASSERT_NE(runs, nullptr);
    ASSERT_NE(runs->FindRunByName(L"Run-2"), nullptr);
    EXPECT_EQ(runs->FindRunByName(L"Run-2")->m_status, 3);
    EXPECT_EQ(runs->FindRunByName(L"Run-1")->m_status, 2);
    EXPECT_EQ(statusShown(L"Run-2"), L"Falied");
    CRMRunSet reread;
    ASSERT_EQ(reread.ReadCaseInfo(orva::Widen(caseFolder + "/river_reach.cif")), 1);
    ASSERT_NE(reread.FindRunById(2), nullptr);
    EXPECT_EQ(reread.FindRunById(2)->m_status, 3);
}

// The results a started run writes show in the project tree while it runs and after it
// ended, with no Case > Refresh.
TEST_F(RunSimulationCommandTest, TheResultsARunWritesShowInTheProjectTree)
{
    // The model: a while after its start, the run's final result appears.
    WriteLauncher("bin/orva2d.sh", "#!/bin/sh\nsleep 1\nprintf '3600 0 0\\n' > 'river_reach_Run-1(0).flw'\nsleep 1\n");
    store->SetString(orva::SettingsStore::kInstallFolderKey, folder / "bin/orva2d");
    orva::ITreeControl* tree = view->CaseManager()->m_projectTree;
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(orva::test::FindTreeItem(*tree, L"Run-1"), orva::kTreeNone);
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnOK(); });
        Command(32901);
        EXPECT_EQ(user.Runs(), 1);
    }
    for (const auto& call : seams.messageBox.Calls())
        ADD_FAILURE() << orva::Narrow(call.text);
    orva::TreeItem listed = orva::kTreeNone;
    for (int i = 0; i < 150 && listed == orva::kTreeNone; ++i) {
        orva::test::PumpEvents(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        listed = orva::test::FindTreeItem(*tree, L"Run-1");
    }
    ASSERT_NE(listed, orva::kTreeNone) << "the run's result is not in the tree";
    EXPECT_EQ(tree->GetItemText(tree->GetParent(listed)), L"Flow Final Results");
}

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}

// A Start that cannot write the model's inputs (a full disk, a read-only folder, a folder in
// a file's place) is refused with the file and the system's reason, and leaves every file of
// the case folder as it was: those replaced come back, those made are removed.
TEST_F(RunSimulationCommandTest, ARefusedStartLeavesTheCaseFolderAsItWas)
{
    const std::string caseFolder = folder / "river_reach/river_reach_Case-1";
    auto contents = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(caseFolder))
            files[entry.path().string()] = entry.is_regular_file() ? Bytes(entry.path().string()) : "<folder>";
        return files;
    };
    auto runSimulation = [&] {
        seams.messageBox.Clear();
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) {
            return m.OnOK() == orva::kDialogOk ? orva::kDialogOk : m.OnCancel();
        });
        Command(32901);
        return user.Runs();
    };
    // Files of an earlier run, which a failed Start must not replace.
    WriteLauncher("bin/orva2d.sh", "#!/bin/sh\nexit 0\n");
    store->SetString(orva::SettingsStore::kInstallFolderKey, folder / "bin/orva2d");
    runSimulation();
    for (const auto& call : seams.messageBox.Calls())
        ADD_FAILURE() << orva::Narrow(call.text);
    for (int i = 0; i < 250 && LaunchStillRunning(caseFolder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    orva::RemoveFile(caseFolder + "/case");
    // Some inputs gone since: a Start that writes them and then fails must not leave them.
    for (const char* extension : {".bnd", ".rain", ".ldk", ".weir", ".pdis"})
        orva::RemoveFile(caseFolder + "/river_reach" + extension);
    const auto before = contents();
    ASSERT_GT(before.size(), 5u);

    // The earlier run's log, as it was.
    const std::string log = Bytes(caseFolder + "/case.log");
    const auto putLogBack = [&] {
        std::filesystem::remove(caseFolder + "/case.log");
        folder.WriteFile("river_reach/river_reach_Case-1/case.log", log);
    };
    const struct {
        const char* what;
        std::function<void()> fault;
        std::function<void()> mend;
        const wchar_t* file;    // the file the message names
        const wchar_t* reason;  // and the system's reason
    } cases[] = {
        // Room for a few bytes: the small inputs fit, the parameter files do not.
        {"a full disk", [] {}, [] {}, L"river_reach.flw_pmt: File too large", L"File too large"},
        // A folder in the place of a parameter file: the Start is refused after the compile.
        {"a folder in a parameter file's place",
         [&] {
             orva::RemoveFile(caseFolder + "/river_reach.flw_pmt");
             orva::MakeDirectories(caseFolder + "/river_reach.flw_pmt");
             folder.WriteFile("river_reach/river_reach_Case-1/river_reach.flw_pmt/held", "x");
         },
         [&] {
             std::filesystem::remove_all(caseFolder + "/river_reach.flw_pmt");
             std::filesystem::copy_file(folder / "flw_pmt", caseFolder + "/river_reach.flw_pmt");
         },
         L"river_reach.flw_pmt", L"Is a directory"},
        // The launch log is the program's own, written in place: the start stops before the model.
        {"a pipe where the launch log goes",
         [&] {
             std::filesystem::remove(caseFolder + "/case.log");
             ASSERT_EQ(::mkfifo((caseFolder + "/case.log").c_str(), 0644), 0);
         },
         putLogBack, L"case.log: not a regular file",
         L"not a regular file"},
        {"a device where the launch log goes",
         [&] {
             std::filesystem::remove(caseFolder + "/case.log");
             std::filesystem::create_symlink("/dev/zero", caseFolder + "/case.log");
         },
         putLogBack, L"case.log: not a regular file",
         L"not a regular file"},
    };
    std::filesystem::copy_file(caseFolder + "/river_reach.flw_pmt", folder / "flw_pmt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault();
        const auto faulty = contents();
        {
            std::unique_ptr<orva::test::FileSizeLimit> limit;
            if (std::string(c.what) == "a full disk")
                limit = std::make_unique<orva::test::FileSizeLimit>(40);
            orva::test::FifoRelease release(caseFolder + "/case.log", std::chrono::seconds(5));
            runSimulation();
            EXPECT_FALSE(release.Released()) << "the start waited in open() for good";
        }
        EXPECT_EQ(contents(), faulty);
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        bool named = false;
        for (const auto& call : seams.messageBox.Calls()) {
            EXPECT_EQ(call.text.find(L"couldn't be found"), std::wstring::npos) << orva::Narrow(call.text);
            named = named || (call.text.find(c.file) != std::wstring::npos && call.text.find(c.reason) != std::wstring::npos);
        }
        EXPECT_TRUE(named) << orva::Narrow(seams.messageBox.Calls().back().text);
        c.mend();
        EXPECT_EQ(contents(), before);
    }
    // A read-only case folder, for root too.
    {
        orva::test::UnwritableFolder readOnly(caseFolder);
        ASSERT_TRUE(readOnly.Holds());
        runSimulation();
    }
    EXPECT_EQ(contents(), before);
    ASSERT_FALSE(seams.messageBox.Calls().empty());
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"Permission denied"), std::wstring::npos)
        << orva::Narrow(seams.messageBox.Calls()[0].text);
    for (const auto& call : seams.messageBox.Calls())
        EXPECT_EQ(call.text.find(L"couldn't be found"), std::wstring::npos) << orva::Narrow(call.text);
}
