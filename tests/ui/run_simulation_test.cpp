// "Run Simulation...": the real dialog over its model with the run types of the model
// kind, and the command in the real frame launching a model through an installed launcher.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include <wx/choice.h>
#include <wx/statbox.h>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "project/model_launch.h"
#include "project/run_simulation_model.h"
#include "project/ui/run_simulation_dialog.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tree_search.h"
#include "tests/ui/ui_test_support.h"

namespace {

class RunSimulationUiTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(std::string(ORVA_SOURCE_DIR) + "/resources"));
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
        EXPECT_EQ(dialog->FindWindow(1608)->GetLabel(), "Run-2");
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

TEST_F(RunSimulationUiTest, CommandLaunchesTheModelAndRefreshesTheView)
{
    std::filesystem::copy(std::string(ORVA_SOURCE_DIR) + "/examples/river_reach", folder / "river_reach",
                          std::filesystem::copy_options::recursive);
    const std::string launcher =
        folder.WriteFile("bin/orva2d.sh", "#!/bin/sh\necho \"$0 $1 $(pwd)\" > launched.txt\n");
    chmod(launcher.c_str(), 0755);
    store->SetString(orva::SettingsStore::kInstallFolderKey, folder / "bin/orva2d");

    CMainFrame* frame = new CMainFrame;
    ASSERT_TRUE(frame->Create());
    frame->Show();
    orva::test::PumpEvents();
    CORVA_GUIView* view = frame->View();
    CORVA_GUIDoc document;
    ASSERT_TRUE(document.OnOpenDocument(orva::Widen(folder / "river_reach/river_reach.geo")));
    view->OnInitialUpdate();
    orva::test::PumpEvents();
    ASSERT_EQ(view->Global().m_geometryLoaded, 1);

    const std::string caseFolder = folder / "river_reach/river_reach_Case-1";
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnOK(); });
        view->Global().m_scalarVariable = L"Water Depth";
        wxCommandEvent event(wxEVT_MENU, 32901);
        frame->GetEventHandler()->ProcessEvent(event);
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

    // No install folder: the failed start is told and recorded; the refresh still runs.
    store->Remove(orva::SettingsStore::kInstallFolderKey);
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnOK(); });
        view->Global().m_scalarVariable = L"Water Depth";
        wxCommandEvent event(wxEVT_MENU, 32901);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    ASSERT_FALSE(seams.messageBox.Calls().empty());
    EXPECT_EQ(seams.messageBox.Calls().back().text.rfind(L"Could not run the ORVA2D model.", 0), 0u);
    // The refresh scanned the case again: its run table is a new one, read from the ".cif".
    runs = view->CaseManager()->GetRunSet(view->Global().m_caseIndex);
    ASSERT_NE(runs, nullptr);
    ASSERT_NE(runs->FindRunByName(L"Run-1"), nullptr);
    EXPECT_EQ(runs->FindRunByName(L"Run-1")->m_status, 3);
    EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");

    // Cancel writes nothing.
    orva::RemoveFile(caseFolder + "/case");
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnCancel(); });
        wxCommandEvent event(wxEVT_MENU, 32901);
        frame->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(user.Runs(), 1);
    }
    EXPECT_FALSE(orva::PathExists(caseFolder + "/case"));

    ViewServices() = CViewServices();
    frame->Close(true);
    orva::test::PumpEvents();
}

// The results a started run writes show in the project tree while it runs and after it
// ended, with no Case > Refresh.
TEST_F(RunSimulationUiTest, TheResultsARunWritesShowInTheProjectTree)
{
    std::filesystem::copy(std::string(ORVA_SOURCE_DIR) + "/examples/river_reach", folder / "river_reach",
                          std::filesystem::copy_options::recursive);
    // The model: a while after its start, the run's final result appears.
    const std::string launcher = folder.WriteFile(
        "bin/orva2d.sh", "#!/bin/sh\nsleep 1\nprintf '3600 0 0\\n' > 'river_reach_Run-1(0).flw'\nsleep 1\n");
    chmod(launcher.c_str(), 0755);
    store->SetString(orva::SettingsStore::kInstallFolderKey, folder / "bin/orva2d");

    CMainFrame* frame = new CMainFrame;
    ASSERT_TRUE(frame->Create());
    frame->Show();
    orva::test::PumpEvents();
    CORVA_GUIView* view = frame->View();
    CORVA_GUIDoc document;
    ASSERT_TRUE(document.OnOpenDocument(orva::Widen(folder / "river_reach/river_reach.geo")));
    view->OnInitialUpdate();
    orva::test::PumpEvents();
    orva::ITreeControl* tree = view->CaseManager()->m_projectTree;
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(orva::test::FindTreeItem(*tree, L"Run-1"), orva::kTreeNone);
    {
        orva::ScriptedDialog<CRunSimulationModel> user([](CRunSimulationModel& m) { return m.OnOK(); });
        wxCommandEvent event(wxEVT_MENU, 32901);
        frame->GetEventHandler()->ProcessEvent(event);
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

    ViewServices() = CViewServices();
    frame->Close(true);
    orva::test::PumpEvents();
}
