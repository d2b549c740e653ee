// The road of a user who goes through the boundary strings of a case one by one, on a copy of
// the example through the real frame: three inlets across the upstream end and two outlets
// across the downstream end, then each string picked with "Select Node string" and its
// sheet confirmed with OK, unchanged. A string keeps its place: the case's ".nsg" stays
// byte-identical. Then the same strings with measured series, an I line inserted across
// some of them and saved into the case: a string's series copies take the name of its new
// range (so a later string over the old range cannot take it), nothing of their content is
// lost, and each page confirmed afterwards changes nothing. Before each step every file of
// the project is hashed and the files the step changed compared with the step's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "boundary/boundary_condition_file.h"
#include "datastore/spread_sheet_model.h"
#include "platform/atomic_file.h"
#include "project/run_simulation_model.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/run_road.h"

namespace {

using Names = std::vector<std::string>;

constexpr int kSelectNodeString = 32905;

class BoundaryOrderRoad : public MeshEditSteps<RunRoadTest> {
protected:
    void Changes(const Names& expected, const std::function<void()>& step)
    {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "river_reach");
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")), expected);
    }
    // An inlet drawn across the upstream end from I = i1 to i2 (0-based), with a total
    // discharge.
    void AddInlet(int i1, int i2, double discharge)
    {
        orva::ScriptedDialog<CSelectBoundaryKindModel> kind(
            [](CSelectBoundaryKindModel& m) { return ChooseKind(m, CSelectBoundaryKindModel::kInletRadio); });
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            r.string->SetKind(1);
            r.string->SetFlowType(2);
            r.string->SetValue(discharge);
            return orva::kDialogOk;
        });
        DrawString(i1, 0, i2, 0);
        EXPECT_EQ(kind.Runs(), 1);
        EXPECT_EQ(sheet.Runs(), 1);
    }
    // A string drawn from node (i1, j) to (i2, j) of kind `radio`, given the measured series
    // file `measured` on its real page with the page's radio `seriesRadio`; the series viewer
    // the page opens on the case's copy is closed.
    void AddWithSeries(int radio, int i1, int i2, int j, int seriesRadio, const std::string& measured)
    {
        orva::ScriptedDialog<CSelectBoundaryKindModel> kind(
            [radio](CSelectBoundaryKindModel& m) { return ChooseKind(m, radio); });
        orva::ScriptedDialog<CSpreadSheetModel> viewer([](CSpreadSheetModel&) { return orva::kDialogCancel; });
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            return RunSheet(r, [&](CPSInletBC& s) {
                CPageBase* page = s.PageOf(radio == CSelectBoundaryKindModel::kInletRadio ? BoundaryPage::FlowSediment
                                                                                       : BoundaryPage::Outlet);
                ASSERT_NE(page, nullptr);
                seams.fileChooser.QueueResult({orva::Widen(measured)});
                orva::test::Radio(page, seriesRadio);
                Press(s, wxID_OK);
            });
        });
        DrawString(i1, j, i2, j);
        EXPECT_EQ(kind.Runs(), 1);
        EXPECT_EQ(sheet.Runs(), 1);
        EXPECT_EQ(viewer.Runs(), 1) << "the page shows the series it took";
    }
    // The string through node (i, j) picked with "Select Node string" and its sheet
    // confirmed as it opens (a series it shows is closed unsaved).
    void SelectAndConfirm(int i, int j)
    {
        orva::ScriptedDialog<CSpreadSheetModel> viewer([](CSpreadSheetModel&) { return orva::kDialogCancel; });
        int runs = 0;
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            ++runs;
            return RunSheet(r, [](CPSInletBC& s) { Press(s, wxID_OK); });
        });
        Command(kSelectNodeString);
        Click(i, j);
        Command(kPan);
        EXPECT_EQ(runs, 1) << i << " " << j;
    }
};

}

TEST_F(BoundaryOrderRoad, EveryStringKeepsItsPlaceThroughItsPage)
{
    const int J = Mesh().GetJ();
    std::string strings;
    Step("three inlets upstream, two outlets downstream", [&] {
        MarkTheEndsAsBoundary();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the strings
        AddInlet(1, 5, 10);
        AddInlet(7, 11, 20);
        AddInlet(13, 18, 30);
        AddOutletWithLevel(1, J - 1, 8, J - 1, "99.5");
        AddOutletWithLevel(11, J - 1, 18, J - 1, "99.6");
        ASSERT_EQ(Strings().GetStringCount(), 5);
        strings = Read(".nsg");
        ASSERT_FALSE(strings.empty());
    });
    const struct {
        const char* name;
        int i, j;
    } picks[] = {{"the second inlet", 9, 0},         {"the first inlet", 3, 0},
                 {"the third inlet", 15, 0},         {"the second outlet", 14, J - 1},
                 {"the first outlet", 4, J - 1},     {"the second inlet again", 9, 0}};
    for (const auto& pick : picks)
        Step(std::string(pick.name) + " selected, its sheet confirmed: no file changes", [&] {
            seams.messageBox.Clear();
            Changes({}, [&] { SelectAndConfirm(pick.i, pick.j); });
            EXPECT_EQ(Read(".nsg"), strings);
        });
}

TEST_F(BoundaryOrderRoad, SeriesCopiesFollowTheirStringsThroughAGridLineInsert)
{
    const int J = Mesh().GetJ();
    constexpr int kHydrograph = 1058, kStageHydrograph = 1074;
    // What the user measured, one file per string.
    const char* const measured[] = {"2\n0 10\n3600 11\n", "2\n0 20\n3600 21\n", "2\n0 30\n3600 31\n",
                                    "2\n0 99.5\n3600 99.7\n", "2\n0 99.6\n3600 99.8\n"};
    std::vector<std::string> sources;
    for (int k = 0; k < 5; ++k) {
        const std::string number = std::to_string(k + 1);  // not a temporary: GCC bug 105329 at -O3
        sources.push_back(folder.WriteFile("measured/series_" + number + (k < 3 ? ".dhg" : ".shg"), measured[k]));
    }
    // A copy in the case folder (1-based ranges, as the names give them), as the hashes of
    // the project name it and as the test's folder does.
    auto listed = [](const std::string& name) { return "river_reach_Case-1/" + name; };
    auto copy = [&](const std::string& name) { return "river_reach/" + listed(name); };
    Step("three inlets and two outlets, each with its measured series", [&] {
        MarkTheEndsAsBoundary();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the strings
        AddWithSeries(CSelectBoundaryKindModel::kInletRadio, 1, 5, 0, kHydrograph, sources[0]);
        AddWithSeries(CSelectBoundaryKindModel::kInletRadio, 7, 11, 0, kHydrograph, sources[1]);
        AddWithSeries(CSelectBoundaryKindModel::kInletRadio, 13, 18, 0, kHydrograph, sources[2]);
        AddWithSeries(CSelectBoundaryKindModel::kOutletRadio, 1, 8, J - 1, kStageHydrograph, sources[3]);
        AddWithSeries(CSelectBoundaryKindModel::kOutletRadio, 11, 18, J - 1, kStageHydrograph, sources[4]);
        ASSERT_EQ(Strings().GetStringCount(), 5);
        EXPECT_EQ(folder.ReadFile(copy("Inlet_I=8_12_At J=1.dhg")), measured[1]);
        EXPECT_EQ(folder.ReadFile(copy("Outlet_I=12_19_At J=" + std::to_string(J) + ".shg")), measured[4]);
        seams.messageBox.Clear();
    });
    const std::string atEnd = "_At J=" + std::to_string(J) + ".shg";
    Step("an I line inserted in cell 9 and saved into the case: the moved strings' copies follow", [&] {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "river_reach");
        LineTool(kAddILine, 9, J / 2);
        Command(kPan);
        ASSERT_EQ(Mesh().GetI(), 22);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the results go
        Command(kSaveChangesToCurrentRun);
        EXPECT_EQ(view->m_editRecordCount, 0);
        // The moved strings' copies are renamed, the others stay as they were; the rest is
        // what a commit of a new mesh size writes over the files of the boundary lines' save
        // (the files of no dike, discharge or bank line stay as they were).
        std::vector<std::string> expected = {
            listed("Inlet_I=14_19_At J=1.dhg (removed)"), listed("Inlet_I=15_20_At J=1.dhg"),
            listed("Inlet_I=8_12_At J=1.dhg (removed)"),  listed("Inlet_I=8_13_At J=1.dhg"),
            listed("Outlet_I=12_19" + atEnd + " (removed)"), listed("Outlet_I=13_20" + atEnd)};
        for (const char* e : {".bed", ".bnd", ".ch_bed", ".ch_ini", ".cif", ".geo", ".nsg", ".sel", ".thermal_bed",
                              "_IBW.DAT"})
            expected.push_back(listed(std::string("river_reach") + e));
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")), expected);
        for (const auto& [name, k] : {std::pair{std::string("Inlet_I=2_6_At J=1.dhg"), 0},
                                      std::pair{std::string("Inlet_I=8_13_At J=1.dhg"), 1},
                                      std::pair{std::string("Inlet_I=15_20_At J=1.dhg"), 2},
                                      std::pair{"Outlet_I=2_9" + atEnd, 3}, std::pair{"Outlet_I=13_20" + atEnd, 4}})
            EXPECT_EQ(folder.ReadFile(copy(name)), measured[k]) << name;
        // The case's strings and files name the followed copies.
        const std::string nsg = Read(".nsg");
        for (const char* gone : {"Inlet_I=8_12_", "Inlet_I=14_19_", "Outlet_I=12_19_"})
            EXPECT_EQ(nsg.find(gone), std::string::npos) << gone;
        for (const char* now : {"Inlet_I=2_6_At J=1.dhg", "Inlet_I=8_13_At J=1.dhg", "Inlet_I=15_20_At J=1.dhg",
                                "Outlet_I=2_9_", "Outlet_I=13_20_"})
            EXPECT_NE(nsg.find(now), std::string::npos) << now;
        const CWHBndNodeString* first = Strings().GetStringByIndices(1, 0, 5, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetInletSeriesFile(), L"Inlet_I=2_6_At J=1.dhg");
        seams.messageBox.Clear();
    });
    const struct {
        const char* name;
        int i, j;
    } picks[] = {{"the second inlet", 10, 0}, {"the first inlet", 3, 0},       {"the third inlet", 16, 0},
                 {"the second outlet", 15, J - 1}, {"the first outlet", 4, J - 1}};
    for (const auto& pick : picks)
        Step(std::string(pick.name) + " selected, its sheet confirmed: no file changes", [&] {
            seams.messageBox.Clear();
            Changes({}, [&] { SelectAndConfirm(pick.i, pick.j); });
        });
    Step("the line deleted again and saved: every copy is back under its first name, unchanged", [&] {
        LineTool(kDeleteILine, 9, J / 2);
        Command(kPan);
        ASSERT_EQ(Mesh().GetI(), 21);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToCurrentRun);
        for (const auto& [name, k] : {std::pair{std::string("Inlet_I=2_6_At J=1.dhg"), 0},
                                      std::pair{std::string("Inlet_I=8_12_At J=1.dhg"), 1},
                                      std::pair{std::string("Inlet_I=14_19_At J=1.dhg"), 2},
                                      std::pair{"Outlet_I=2_9" + atEnd, 3}, std::pair{"Outlet_I=12_19" + atEnd, 4}})
            EXPECT_EQ(folder.ReadFile(copy(name)), measured[k]) << name;
        for (const std::string& gone : std::vector<std::string>{"Inlet_I=8_13_At J=1.dhg", "Inlet_I=15_20_At J=1.dhg",
                                                                "Outlet_I=13_20" + atEnd})
            EXPECT_FALSE(std::filesystem::exists(folder / copy(gone))) << gone;
        seams.messageBox.Clear();
    });
    Step("the line inserted again and saved as a new case: Case-2 holds the followed copies only", [&] {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "river_reach");
        LineTool(kAddILine, 9, J / 2);
        Command(kPan);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // a new case
        Command(kSaveChangesToNewRun);
        const std::vector<std::string> changed =
            orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach"));
        ASSERT_FALSE(changed.empty());
        for (const std::string& name : changed)
            EXPECT_EQ(name.rfind("river_reach_Case-2/", 0), 0u) << name << ": Case-1 stays as it was";
        const std::string made = "river_reach/river_reach_Case-2/";
        for (const auto& [name, k] : {std::pair{std::string("Inlet_I=2_6_At J=1.dhg"), 0},
                                      std::pair{std::string("Inlet_I=8_13_At J=1.dhg"), 1},
                                      std::pair{std::string("Inlet_I=15_20_At J=1.dhg"), 2},
                                      std::pair{"Outlet_I=2_9" + atEnd, 3}, std::pair{"Outlet_I=13_20" + atEnd, 4}})
            EXPECT_EQ(folder.ReadFile(made + name), measured[k]) << name;
        for (const std::string& old : std::vector<std::string>{"Inlet_I=8_12_At J=1.dhg", "Inlet_I=14_19_At J=1.dhg",
                                                               "Outlet_I=12_19" + atEnd})
            EXPECT_FALSE(std::filesystem::exists(folder / (made + old))) << old;
        EXPECT_EQ(Mesh().GetI(), 21) << "Case-1 is back at what it saved";
        seams.messageBox.Clear();
    });
    Step("Case-1's second inlet confirmed after it: its own names, no file changes", [&] {
        Changes({}, [&] { SelectAndConfirm(9, 0); });
        const CWHBndNodeString* second = Strings().GetStringByIndices(7, 0, 11, 0);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetInletSeriesFile(), L"Inlet_I=8_12_At J=1.dhg");
    });
}

// A second window on the case, played by writing the ".nsg" as the program writes it, while
// this window runs the model: No starts nothing and shows the other window's strings; Yes
// runs this window's strings, and the run's ".bnd" and its copy of ".nsg" hold the same.
TEST_F(BoundaryOrderRoad, ARunCompilesTheStringsItCopiesAfterAnotherWindowWroteThem)
{
    const int J = Mesh().GetJ();
    std::string two, three;
    Step("an inlet and an outlet, saved into the case; a second inlet", [&] {
        MarkTheEndsAsBoundary();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the strings
        AddInlet(1, 5, 10);
        AddOutletWithLevel(1, J - 1, 8, J - 1, "99.5");
        SetSimulationTime("3600", "10");
        SaveIntoCase();
        two = Read(".nsg");
        AddInlet(7, 11, 20);
        three = Read(".nsg");
        ASSERT_EQ(Strings().GetStringCount(), 3);
    });
    // The other window's write: the file whole, as the program writes it, later than this
    // window's.
    int later = 0;
    auto writtenElsewhere = [&](const std::string& text) {
        ASSERT_TRUE(orva::WriteFileAtomically(CaseFile(".nsg"), text));
        std::filesystem::last_write_time(CaseFile(".nsg"),
                                         std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++later));
    };
    const std::wstring question = L"The file " + orva::Widen(CaseFile(".nsg")) +
                                  L" was changed since this program last read or wrote it (another instance of the "
                                  L"program may have saved it).\nDo you want to replace it ?";
    Step("the other window has the first two strings; Run Simulation, No: nothing runs", [&] {
        writtenElsewhere(two);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        orva::ScriptedDialog<CRunSimulationModel> dialog([](CRunSimulationModel&) { return orva::kDialogOk; });
        Changes({}, [&] { Command(kRunSimulation); });
        EXPECT_EQ(dialog.Runs(), 0);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, question);
        EXPECT_EQ(Strings().GetStringCount(), 2) << "the other window's strings are shown";
    });
    Step("the other window has three strings; Run Simulation, Yes: this window's two run", [&] {
        writtenElsewhere(three);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        RunSimulation(0, L"Run-1");
        ASSERT_GE(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, question);
        ASSERT_TRUE(orva::test::WaitFor(CaseFolder() + "/test_model.log", 10)) << "the model was started";
        EXPECT_EQ(Read(".nsg"), two);
        EXPECT_EQ(Read("_Run-1(0).nsg"), two);
        std::vector<boundary::BoundaryRecord> records;
        std::wstring error;
        const boundary::MeshLimits limits{Mesh().GetI(), J, Mesh().GetNodeCount(), Mesh().GetElementCount()};
        ASSERT_TRUE(boundary::ParseBoundaryConditionFile(Read("_Run-1(0).nsg"), limits, records, error));
        const auto count = [&](int kind) {
            return std::to_string(std::count_if(records.begin(), records.end(),
                                                [kind](const boundary::BoundaryRecord& r) { return r.kind == kind; }));
        };
        const std::vector<std::string> bnd = orva::test::Words(Read(".bnd"));
        ASSERT_GE(bnd.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(bnd.begin(), bnd.begin() + 2),
                  std::vector<std::string>({count(1), count(2)}))
            << "inlets and outlets of the run's \".bnd\" and of its copy of \".nsg\"";
        LetTheModelFinish("_Run-1(0).flw");
    });
}
