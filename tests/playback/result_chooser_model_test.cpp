// The result choosers without a window: which files of the case folder are listed, with
// which entry, run and path; the texts above the list; the selection; the 3D
// sediment-history and boundary-kind choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "playback/result_chooser_model.h"
#include "tests/support/temp_folder.h"

namespace {

using ChooserModel = CResultChooserModel;

// Sets up project "reach" with case 2, so the choosers look in "reach_Case-2/" inside a temporary
// folder. Tests write files there, change global where needed and then open a chooser.
class ResultChooserModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        global.m_projectKey = orva::Widen(folder / "reach");
        global.m_caseIndex = 2;
    }
    void Write(const std::string& name, const std::string& text) { folder.WriteFile("reach_Case-2/" + name, text); }
    std::wstring Path(const std::string& name) const { return orva::Widen(folder / ("reach_Case-2/" + name)); }
    // The lists are filled in OnInitDialog, so files and global settings must be in place before
    // this call; a later change needs another Open.
    ChooserModel Open(ChooserModel::Kind kind, int mode)
    {
        ChooserModel model(kind, mode, global);
        model.OnInitDialog();
        return model;
    }

    orva::test::TempFolder folder;
    CGlobalData global;
};

}

TEST_F(ResultChooserModelTest, RunResultsAreListedByNameWithTheirTimeAndRun)
{
    // The first number in a file is its time, so this one becomes "86400s (Run-3)". The files are
    // written out of order to show that the list is sorted by name.
    Write("reach_Run-3(1).flw", "86400 0.5 3\n1 2 3\n");
    Write("reach_Run-1(0).flw", "0.5\t0.1\t2\n");
    Write("reach_Run-7(2).FLW", "1000000 0 1\r\n");       // the suffix matches in any case
    Write("reach_Run-4.flw", "5 0 0\n");                  // no "(": counted, not listed
    Write("reach_Run-5(0).flw", "");                      // empty: keeps its place
    Write("reach_run-9(0).flw", "12 0 0\n");              // "run-" when there is no "Run-"
    Write("reach_Run-2(0).flw3d", "7 0 0\n");             // the 3D results
    Write("reach_Run-6(0).sdm", "3600\n");
    Write("other_Run-8(0).flw", "1 0 0\n");               // another project's
    ChooserModel flow = Open(ChooserModel::Kind::Flow, ChooserModel::kResults);
    EXPECT_EQ(flow.CaseFolder(), orva::Widen(folder / "reach_Case-2/"));
    // Times are shown with six significant digits, which turns 1000000 into 1e+06. The empty file
    // has no time to read and shows "?".
    EXPECT_EQ(flow.m_entries, (std::vector<std::wstring>{L"0.5s (Run-1)", L"86400s (Run-3)", L"?s (Run-5)",
                                                         L"1e+06s (Run-7)", L"12s (Run-9)"}));
    // Entries, run numbers and paths run in parallel: index 1 is run 3 in all three.
    EXPECT_EQ(flow.m_runNumbers, (std::vector<int>{1, 3, 5, 7, 9}));
    // Stops the test before the next line indexes a list that is too short.
    ASSERT_EQ(flow.m_paths.size(), 5u);
    EXPECT_EQ(flow.m_paths[1], Path("reach_Run-3(1).flw"));
    EXPECT_EQ(flow.m_fileCount, 5);
    EXPECT_TRUE(flow.m_listEnabled);
    EXPECT_EQ(flow.m_text, L"Display Flow Filed at Time");
    // Opening selects the first entry and fills in its path and run, as if the user had picked it.
    EXPECT_EQ(flow.m_selection, 0);
    EXPECT_EQ(flow.m_selectedPath, Path("reach_Run-1(0).flw"));
    EXPECT_EQ(flow.m_runText, L"1");

    flow.OnSelchangeFileList(1);
    EXPECT_EQ(flow.m_selectedPath, Path("reach_Run-3(1).flw"));
    EXPECT_EQ(flow.m_runText, L"3");
    // Indexes -1 and 5 lie just outside the five entries; both are ignored and the last valid
    // selection stays.
    flow.OnSelchangeFileList(-1);
    flow.OnSelchangeFileList(5);
    EXPECT_EQ(flow.m_runText, L"3");

    // Kind 6 reads the 3D endings instead: only the ".flw3d" file is listed and the five ".flw"
    // entries disappear.
    global.m_modelKind = 6;
    ChooserModel flow3d = Open(ChooserModel::Kind::Flow, ChooserModel::kResults);
    EXPECT_EQ(flow3d.m_entries, std::vector<std::wstring>{L"7s (Run-2)"});
    ChooserModel sediment = Open(ChooserModel::Kind::Sediment, ChooserModel::kResults);
    // The ".sdm" file is there, but it isn't a 3D result, so the list is empty and disabled. Back
    // at kind 0 below it is found.
    EXPECT_EQ(sediment.m_text, L"No Sediment Results are Available");
    EXPECT_FALSE(sediment.m_listEnabled);
    global.m_modelKind = 0;
    sediment = Open(ChooserModel::Kind::Sediment, ChooserModel::kResults);
    EXPECT_EQ(sediment.m_entries, std::vector<std::wstring>{L"3600s (Run-6)"});
    EXPECT_EQ(sediment.m_text, L"Display Sediment Results at Time");
}

TEST_F(ResultChooserModelTest, HistoriesAreListedByFileNameAndAnEmptyFolderListsNothing)
{
    // A null foundText marks the result modes, which the second loop skips because only histories
    // are written for it.
    struct Case {
        ChooserModel::Kind kind;
        int mode;
        const wchar_t* emptyText;
        const wchar_t* foundText;
    } cases[] = {
        {ChooserModel::Kind::Flow, ChooserModel::kResults, L"No Flow Results are Available", nullptr},
        {ChooserModel::Kind::Flow, ChooserModel::kHistories, L"No Flow History Files are Available", L"Display Flow History"},
        {ChooserModel::Kind::Sediment, ChooserModel::kResults, L"No Sediment Results are Available", nullptr},
        {ChooserModel::Kind::Sediment, ChooserModel::kHistories, L"No Sediment History Results are Available",
         L"Display Sediment History"},
    };
    // Has to run before any file is written, since it expects every chooser to be empty.
    for (const Case& c : cases) {
        ChooserModel model = Open(c.kind, c.mode);
        EXPECT_EQ(model.m_text, c.emptyText);
        EXPECT_FALSE(model.m_listEnabled);
        EXPECT_EQ(model.m_fileCount, 0);
        EXPECT_TRUE(model.m_selectedPath.empty());
        // With nothing to select the index is -1 and the path stays empty.
        EXPECT_EQ(model.m_selection, -1);
    }
    // Files that match without a run: the list stays enabled, nothing is listed.
    Write("reach_Run.flw", "1 0 0\n");
    ChooserModel unnamed = Open(ChooserModel::Kind::Flow, ChooserModel::kResults);
    EXPECT_TRUE(unnamed.m_listEnabled);
    EXPECT_EQ(unnamed.m_fileCount, 0);
    EXPECT_EQ(unnamed.m_text, L"No Flow Results are Available");

    // Empty files are enough here: a history is listed by its file name, with no time taken from
    // its contents.
    Write("reach.his", "");
    Write("reach_sub1.his", "");
    Write("reach.sed", "");
    Write("other.his", "");
    global.m_modelKind = 6;  // histories are the same in 3D
    for (const Case& c : cases) {
        if (!c.foundText)
            continue;
        ChooserModel model = Open(c.kind, c.mode);
        EXPECT_EQ(model.m_text, c.foundText);
        const std::vector<std::wstring> expected = c.kind == ChooserModel::Kind::Flow
                                                       ? std::vector<std::wstring>{L"reach.his", L"reach_sub1.his"}
                                                       : std::vector<std::wstring>{L"reach.sed"};
        // For histories the entry shown is the file name itself, so both lists are equal.
        EXPECT_EQ(model.m_entries, expected);
        EXPECT_EQ(model.m_fileNames, expected);
        EXPECT_EQ(model.m_selectedPath, Path(orva::Narrow(expected.front())));
        // A history belongs to no single run, so the run text stays blank even with an entry
        // selected.
        EXPECT_TRUE(model.m_runText.empty());
    }
}

TEST(ResultChoosers, TheBoundaryKindPresetsTheNextOpeningAndTheHistoryChoiceStartsSuspended)
{
    CGlobalData global;
    orva::ScriptedControls controls;
    {
        CSelectBoundaryKindModel first(global);
        orva::LoadControls(first, controls);
        EXPECT_EQ(controls.GetState(CSelectBoundaryKindModel::kInletRadio), 1);
        first.OnRadio(CSelectBoundaryKindModel::kOutletRadio);
        EXPECT_EQ(first.m_boundaryKind, 2);
    }
    CSelectBoundaryKindModel second(global);
    orva::LoadControls(second, controls);
    EXPECT_EQ(second.m_boundaryKind, 2);
    EXPECT_EQ(controls.GetState(CSelectBoundaryKindModel::kOutletRadio), 1);
    // The same controls are used again, and the first load had set the inlet button to 1; loading
    // must clear it as well as set the outlet button.
    EXPECT_EQ(controls.GetState(CSelectBoundaryKindModel::kInletRadio), 0);
    global.ResetToDefaults();
    // Resetting global also forgets the remembered choice, and a new model starts at inlet, 1.
    EXPECT_EQ(CSelectBoundaryKindModel(global).m_boundaryKind, 1);

    // This model isn't given global, so it starts from its own default: choice 0, the suspended
    // load.
    CSelect3DSedHisModel history;
    orva::LoadControls(history, controls);
    EXPECT_EQ(history.m_historyChoice, 0);
    EXPECT_EQ(controls.GetState(CSelect3DSedHisModel::kSuspendedLoadRadio), 1);
    EXPECT_EQ(controls.GetState(CSelect3DSedHisModel::kBedLoadRadio), 0);
}
