// The roads of what belongs to the loaded case, through the real frame: a project made by a
// DEM import (a flat project converted into its first case) with three cases made by Clone
// and New, each edited in turn; the sediment inputs a run and the wizard check, which
// follow the loaded case's strings; and the project's folder moved away while it is open,
// then the case's Refresh and Exit. Before each step every file of the project folder (its
// case folders with it) and, for the move, of the folder it was moved from is hashed; after
// it, the files that changed are exactly those the step lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <wx/listctrl.h>

#include "boundary/ui/boundary_condition_pages.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/ui/ps_set_parameters.h"
#include "project/run_simulation_model.h"
#include "project/ui/run_simulation_dialog.h"
#include "project/ui/wizard_dialog.h"
#include "shell/sheet_base.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/roads/run_road.h"
#include "tools/mesh_tool_dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNewProject = 57600, kFloodKind = 33070, kImportDem = 33063, kGenerateMesh = 33074,
              kCaseClone = 32971, kCaseNew = 32973, kCaseLoad = 32975, kDeleteNodeString = 32907,
              kSelectNodeString = 32905, kWizard = 32900;
using Files = std::vector<std::string>;
// What the first Load of a case writes: the sandbag exchange with a running model.
const std::vector<const char*> kFirstLoad = {".leveebed", ".sandbg10", ".un_sdg"};

// The files of `folder` (relative to the hashed folder) named `stem` + each ending, sorted.
Files In(const std::string& folder, const std::string& stem, const std::vector<const char*>& endings)
{
    Files files;
    for (const char* e : endings)
        files.push_back(folder + "/" + stem + e);
    std::sort(files.begin(), files.end());
    return files;
}

class CaseOwnerRoad : public RunRoadTest {
protected:
    // `step` run; the files under `root` it changed are `expected` (relative to `root`).
    void ExpectChanges(const fs::path& root, const Files& expected, const std::function<void()>& step)
    {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(root);
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(root)), expected);
    }
    void ExpectNoMessage()
    {
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    }
    void LoadCase(int n)
    {
        PickCase(n);
        Command(kCaseLoad);
        ASSERT_EQ(view->Global().m_caseName, L"Case-" + std::to_wstring(n));
    }
    // The string under node (i, j) deleted with "Delete Node String", the question answered Yes.
    void DeleteStringAt(int i, int j)
    {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kDeleteNodeString);
        ASSERT_EQ(view->m_interactionMode, 9);
        Click(i, j);
        Command(kPan);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Are you sure you want to delete the selected node string?");
    }
    // The wizard's sediment steps as its list shows them: the status of "Set Sediment
    // Boundary Condition Files." and of "Set Sediment Bed Samples.".
    std::pair<std::wstring, std::wstring> WizardSedimentStatus()
    {
        Command(kWizard);
        CDLGORVA2DWizard* wizard = view->Wizard();
        if (!wizard)
            return {L"<no wizard>", L""};
        auto* combo = dynamic_cast<wxComboBox*>(wizard->FindWindow(1354));
        auto* list = dynamic_cast<wxListCtrl*>(wizard->FindWindow(1202));
        if (!combo || !list)
            return {L"<no list>", L""};
        combo->SetSelection(1);
        wxCommandEvent event(wxEVT_COMBOBOX, 1354);
        event.SetInt(1);
        event.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(1);
        std::wstring files = L"<no step>", samples = L"<no step>";
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const std::wstring step = list->GetItemText(row, 1).ToStdWstring();
            if (step == L"Set Sediment Boundary Condition Files.")
                files = list->GetItemText(row, 2).ToStdWstring();
            if (step == L"Set Sediment Bed Samples.")
                samples = list->GetItemText(row, 2).ToStdWstring();
        }
        CORVA_GUIView::CloseModeless(view->m_wizard);
        orva::test::PumpEvents(1);
        return {files, samples};
    }
};

// A terrain of 41 x 31 cells of 10 m sloping to the south-west.
const orva::test::AsciiGridHeader kGrid{41, 31, 1000, 2000, 10, -9999};

}

TEST_F(CaseOwnerRoad, ADemImportsThreeCasesEachEditedInTurnWriteOnlyTheirOwnFolder)
{
    const std::string dem = folder.WriteFile("terrain/valley.asc", orva::test::AsciiGridText(kGrid, [](int c, int r) {
        return std::optional<double>(100 + 0.1 * c + 0.05 * r);
    }));
    const std::string project = folder / "terrain";
    auto at = [&](const std::string& relative) { return project + "/" + relative; };
    auto in = [](int n, const std::vector<const char*>& endings) {
        return In("valley_Case-" + std::to_string(n), "valley", endings);
    };
    // The model inputs compiled from the strings, written with ".nsg" after a string edit.
    const std::vector<const char*> compiled = {".bdl", ".bnd", ".hyd", ".nsg", ".rain",
                                               ".rat", ".sd_tdl", ".ssl", "_outlet_wl.dat", "_qsinlet.dat"};
    int I = 0, J = 0;

    Step("the example closed, a DEM imported into the flood kind: a new project", [&] {
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "Do you want to create a new project ?"
        Command(kNewProject);                            // its file chooser cancelled
        ASSERT_EQ(view->Global().m_geometryLoaded, 0);
        Command(kFloodKind);
        seams.messageBox.Clear();
        seams.fileChooser.QueueResult({orva::Widen(dem)});
        Command(kImportDem);
        ExpectNoMessage();
        ASSERT_EQ(view->Global().m_projectKey, orva::Widen(at("valley")));
        EXPECT_EQ(view->Global().m_caseName, L"Case-1");
        EXPECT_TRUE(orva::IsDirectory(at("valley_Case-1")));
    });

    Step("a rectangular mesh, boundary lines at both ends, an inlet and an outlet in Case-1", [&] {
        seams.messageBox.Clear();
        orva::ScriptedDialog<CGenOptModel> options([](CGenOptModel& m) { return TypeCellLengths(m, "50", "50"); });
        Command(kGenerateMesh);
        ASSERT_EQ(options.Runs(), 1);
        I = Mesh().GetI();
        J = Mesh().GetJ();
        ASSERT_GT(I, 3);
        ASSERT_GT(J, 3);
        MarkTheEndsAsBoundary();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the strings
        AddInletAcross(J - 1);
        AddOutletWithLevel(I - 1, 0, 0, 0, "101.5");
        ASSERT_EQ(Strings().GetStringCount(), 2);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the edits saved into Case-1
        Command(kSaveProject);
        EXPECT_EQ(view->m_editRecordCount, 0);
        EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(at("valley_Case-1/valley.nsg")));
    });

    Step("Case-1 cloned into Case-2, and Case-3 made new", [&] {
        seams.messageBox.Clear();
        PickCase(1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "Are you sure you want to clone Case-1 to Case-2?"
        Command(kCaseClone);
        PickCase(1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "Are you sure you want to create a new Case (Case-3)?"
        Command(kCaseNew);
        ASSERT_EQ(view->m_caseCount, 3);
        EXPECT_EQ(view->Global().m_caseName, L"Case-1");
        EXPECT_TRUE(orva::IsRegularFile(at("valley_Case-2/valley.nsg")));
        EXPECT_TRUE(orva::IsRegularFile(at("valley_Case-3/valley.geo")));
    });

    Step("Case-1: its outlet deleted, into Case-1's files only", [&] {
        ExpectChanges(project, in(1, {".bnd", ".nsg", ".rat"}), [&] { DeleteStringAt(I / 2, 0); });
        EXPECT_EQ(Strings().GetStringCount(), 1);
        EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(at("valley_Case-1/valley.nsg")));
    });

    Step("Case-2 loaded: its inlet deleted, into Case-2's files only", [&] {
        ExpectChanges(project, in(2, kFirstLoad), [&] { LoadCase(2); });
        ASSERT_EQ(Strings().GetStringCount(), 2) << "the clone's inlet and outlet";
        seams.messageBox.Clear();
        ExpectChanges(project, in(2, {".bnd", ".hyd", ".nsg"}), [&] { DeleteStringAt(I / 2, J - 1); });
        EXPECT_EQ(Strings().GetStringCount(), 1);
        EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(at("valley_Case-2/valley.nsg")));
    });

    Step("Case-3 loaded: an inlet added, into Case-3's files only", [&] {
        ExpectChanges(project, in(3, kFirstLoad), [&] { LoadCase(3); });
        ASSERT_EQ(Strings().GetStringCount(), 0);
        seams.messageBox.Clear();
        ExpectChanges(project, in(3, compiled), [&] { AddInletAcross(J - 1); });
        EXPECT_EQ(Strings().GetStringCount(), 1);
        EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(at("valley_Case-3/valley.nsg")));
    });

    Step("Case-1 loaded again: the edit of Case-1 stayed its own", [&] {
        ExpectChanges(project, {}, [&] { LoadCase(1); });
        ASSERT_EQ(Strings().GetStringCount(), 1);
        EXPECT_EQ(Strings().GetHead()->m_kind, 1) << "the inlet kept, the outlet gone";
        ExpectChanges(project, in(1, {".bnd", ".nsg", ".rat"}), [&] { AddOutletWithLevel(I - 1, 0, 0, 0, "101.5"); });
    });
}

// A bed load on Case-1's inlet is Case-1's: Case-2, cloned before it, and Case-3, made new,
// have none, and after "Delete Sediment BC" Case-1 has none either. The run's check refuses
// a sediment run then, writing nothing, and the wizard says "Missing"; its bed samples are
// those of the loaded case, which has none.
TEST_F(CaseOwnerRoad, TheSedimentInputsTheChecksReadAreTheLoadedCases)
{
    const std::string project = folder / "river_reach";
    auto in = [](int n, const std::vector<const char*>& endings) {
        const std::string number = std::to_string(n);  // not a temporary: GCC bug 105329 at -O3
        return In("river_reach_Case-" + number, "river_reach", endings);
    };
    const std::string bedLoad = folder.WriteFile("measured/upstream load.bbc", "1 3\n0 0.5 1\n3600 0.75 1\n7200 0.5 1\n");
    // The statuses of the sediment boundary files and of the bed samples; the example's
    // case has no bed sample.
    const std::pair<std::wstring, std::wstring> files{L"Available", L"Missing"}, neither{L"Missing", L"Missing"};
    // The inlet of the first step, picked with "Select Node String", worked in its sheet.
    auto editInlet = [&](const std::function<void(CPSInletBC&, CPageBase&)>& user) {
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            return RunSheet(r, [&](CPSInletBC& s) {
                CPageBase* flow = s.PageOf(BoundaryPage::FlowSediment);
                ASSERT_NE(flow, nullptr);
                user(s, *flow);
            });
        });
        const CWHBndNodeString* inlet = nullptr;
        for (const auto& string : Strings().GetStrings())
            if (string->m_kind == 1)
                inlet = string.get();
        ASSERT_NE(inlet, nullptr);
        Command(kSelectNodeString);
        Click((inlet->m_i1 + inlet->m_i2) / 2, (inlet->m_j1 + inlet->m_j2) / 2);
        Command(kPan);
        EXPECT_EQ(sheet.Runs(), 1);
    };
    // "Run Simulation..." for a sediment run from the flow history, refused at Start with
    // `told`: the dialog stays until Cancel, and the case folder is as it was.
    auto refusedSedimentRun = [&](const std::wstring& told) {
        seams.messageBox.Clear();
        orva::ScriptedDialog<CRunSimulationModel> user([&](CRunSimulationModel& model) {
            return Shown<CDLGRunSimulation>(new CDLGRunSimulation(nullptr, model), [&](CDLGRunSimulation& d) {
                orva::test::SendControlEvent(d, wxEVT_CHOICE, CRunSimulationModel::kRunTypeList, 3);
                Press(d, wxID_OK);
                Press(d, wxID_CANCEL);
            });
        });
        ExpectChanges(project, {}, [&] { Command(kRunSimulation); });
        EXPECT_EQ(user.Runs(), 1);
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        EXPECT_EQ(seams.messageBox.Calls()[0].text, told);
        EXPECT_EQ(view->Global().m_modelKind, 0) << "the run's kind given back at Cancel";
    };

    Step("Case-1: an inlet, one size class and bed-load transport; no bed sample", [&] {
        MarkTheEndsAsBoundary();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the strings
        AddInletAcross(0);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the edits saved into Case-1
        Command(kSaveProject);
        ASSERT_EQ(view->m_editRecordCount, 0);
        // A flow run's history, as the model leaves it, for a sediment run to start from.
        namespace r = orva::test::results;
        r::FlowHistory history;
        history.nodes = MeshNodeTypes();
        history.window = r::Window::Whole(history.nodes);
        r::WriteFrames(CaseFile(".his"), 3, [&](int f) { return history.Frame(f); });
        SetOneSizeClassWithBedLoad();
        EXPECT_EQ(WizardSedimentStatus(), neither);
    });

    Step("Case-1 cloned into Case-2, Case-3 made new", [&] {
        PickCase(1);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // clone Case-1 to Case-2
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // with its flow history
        Command(kCaseClone);
        PickCase(1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // create Case-3
        Command(kCaseNew);
        ASSERT_EQ(view->m_caseCount, 3);
    });

    Step("Case-1's inlet given a bed load: the checks pass", [&] {
        // The series copied into the case under the string's name, and the compiled loads.
        Files changed = in(1, {".bdl", ".nsg", ".sd_tdl", ".ssl"});
        changed.insert(changed.begin(), "river_reach_Case-1/Inlet_I=1_21_At J=1.bbc");
        ExpectChanges(project, changed, [&] {
            editInlet([&](CPSInletBC& s, CPageBase& flow) {
                seams.fileChooser.QueueResult({orva::Widen(bedLoad)});
                Press(flow, 1063);  // "Import BBC File"
                Press(s, wxID_OK);
            });
        });
        EXPECT_EQ(WizardSedimentStatus(), files);
    });

    Step("Case-2 loaded, whose strings carry no sediment file: Missing, and the run refused", [&] {
        ExpectChanges(project, in(2, kFirstLoad), [&] { LoadCase(2); });
        EXPECT_EQ(WizardSedimentStatus(), neither);
        refusedSedimentRun(L"Please specify bedload boundary condition!.");
    });

    Step("Case-3 loaded, made new: no sediment file and no bed sample", [&] {
        ExpectChanges(project, in(3, kFirstLoad), [&] { LoadCase(3); });
        EXPECT_EQ(WizardSedimentStatus(), neither);
    });

    Step("Case-1 loaded again: its bed load read from its strings", [&] {
        ExpectChanges(project, {}, [&] { LoadCase(1); });
        EXPECT_EQ(WizardSedimentStatus(), files);
    });

    Step("Case-1's \"Delete Sediment BC\", OK: Missing, and the run refused", [&] {
        ExpectChanges(project, in(1, {".bdl", ".nsg"}), [&] {
            editInlet([&](CPSInletBC& s, CPageBase& flow) {
                Press(flow, 1065);  // "Delete Sediment BC"
                Press(s, wxID_OK);
            });
        });
        EXPECT_EQ(WizardSedimentStatus(), neither);
        refusedSedimentRun(L"Please specify bedload boundary condition!.");
    });
}

// The project's folder renamed while the project is open: the case's Refresh finds no case
// folder, and the project is not taken for a flat one to be made again at the old place;
// Exit writes nothing there either.
TEST_F(CaseOwnerRoad, AFolderMovedAwayIsNotMadeAgainByRefreshOrExit)
{
    const std::string old = folder / "river_reach", moved = folder / "moved_reach";
    const int cases = view->m_caseCount;

    Step("the project's folder renamed; Case-1's Refresh", [&] {
        fs::rename(old, moved);
        PickCase(1);
        seams.messageBox.Clear();
        ExpectChanges(moved, {}, [&] { Command(kCaseRefresh); });
        EXPECT_FALSE(orva::PathExists(old)) << "nothing made at the old place";
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, orva::Widen(old) + L": No such file or directory");
        EXPECT_EQ(view->m_caseCount, cases);
        EXPECT_NE(orva::test::FindTreeItem(frame->FileViewBar()->Tree().Control(), L"Case-1"), orva::kTreeNone);
    });

    Step("Exit: the project file is not written at the old place", [&] {
        seams.messageBox.Clear();
        ExpectChanges(moved, {}, [&] {
            frame->Close();
            orva::test::PumpEvents();
        });
        EXPECT_FALSE(orva::PathExists(old));
        std::vector<std::wstring> told;
        for (const auto& call : seams.messageBox.Calls())
            told.push_back(call.text);
        EXPECT_EQ(told, std::vector<std::wstring>{L"The project file could not be written.\n" + orva::Widen(old) +
                                                  L"/river_reach.orva: No such file or directory"});
        fs::rename(moved, old);
        StartAgainOnTheExample(true);
    });
}
