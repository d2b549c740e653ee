/*
 * Opens the run dialog's model on a temporary case folder, without a window, and checks what it
 * lists, refuses, stores and writes. Opening the model derives the new run number and the lists
 * from the result files; choosing a run type sets the option code and the source strings in the
 * global data; OK runs the checks, which also write the parameter files. Message boxes go to
 * scripted seams, so a refusal is a recorded call, and an answer has to be queued before the
 * question comes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "parameters/sediment_transport_page.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "project/run_simulation_model.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

namespace {

const wchar_t* const kNoFlow = L"No Flow Results are available !\n Please run a flow simulation from rest first!";

class RunSimulationModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The key is a path without extension. Joined with the case name it gives the folder made
        // below: "river" and "Case-1" become "river_Case-1".
        global->m_projectKey = orva::Widen(folder / "river");
        global->m_caseName = L"Case-1";
        orva::MakeDirectories(folder / "river_Case-1");
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    }
    // The first number in the content is the result's time in seconds: "3600 0 0" is listed as
    // "3600s". Files the lists should show must be written before Open().
    void Case(const std::string& name, const std::string& content = "3600 0 0\n")
    {
        folder.WriteFile("river_Case-1/" + name, content);
    }
    CRunSimulationModel Open()
    {
        CRunSimulationModel model(L"river", &manager, callees);
        model.OnInitDialog();
        return model;
    }
    std::vector<std::wstring> Texts() const { return seams.messageBox.Texts(); }
    // The transport mode as the user gives it: the "Sediment Transport" page stores it and
    // the parameter sheet writes the case's parameter files.
    void StoreTransportMode(int mode)
    {
        CFFOrva2d_parameters& record = *manager.m_parameters;
        record.m_caseFolder = orva::Widen(folder / "river_Case-1");
        record.m_fileStem = L"river";
        CDLGSedTransportPmtModel page(&record);
        page.m_transportMode = mode;
        // ASSERT_ macros return from the function they stand in, so this helper has to return
        // void, and the calling test still goes on after a failure here.
        ASSERT_EQ(page.StoreParameters(), 1);
        ASSERT_NE(record.WriteAllFiles(nullptr), 0);
        record.m_sedimentTransportOption = -1;  // what the run reads comes from the files
    }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CFFOrva2d_eem manager;
    RunSimulationCallees callees;
};

}

TEST_F(RunSimulationModelTest, CaseWithoutResultsNumbersRunOneAndRefusesEveryEntryThatNeedsOne)
{
    CRunSimulationModel model = Open();
    EXPECT_EQ(model.NewRunNumber(), 1);
    EXPECT_EQ(model.GroupText(), L"Run-1");
    EXPECT_EQ(model.Caption(), L"Run Simulation (Case-1)");
    EXPECT_EQ(model.RunTypeTexts().size(), 9u);
    EXPECT_EQ(model.RunOptionCode(), 1);
    // New run number, then the source run in parentheses: run 1 started from source 0 gives
    // "1(0)".
    EXPECT_EQ(global->m_runSourceFlowFile, L"1(0)");
    EXPECT_EQ(global->m_runSourceFlowRun, L"0(0)");
    EXPECT_EQ(global->m_runSourceNumber, L"0");
    EXPECT_EQ(global->m_runSourceExtra, L"1");
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    for (int entry = 1; entry <= 8; ++entry) {
        seams.messageBox.Clear();
        model.OnSelchangeRunType(entry);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << entry;
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Simulation Error");
        EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
        EXPECT_EQ(model.RunTypeSelection(), 0) << entry;
        EXPECT_EQ(model.RunOptionCode(), 1) << entry;
        EXPECT_FALSE(model.FlowListEnabled());
        EXPECT_FALSE(model.SedimentListEnabled());
    }
}

TEST_F(RunSimulationModelTest, NewRunNumberExceedsEveryResultAndLabelsFollowTheChoice)
{
    Case("river_Run-2(1).flw", "3600 0 0\n");
    Case("river_Run-3(2).sdm", "7200\n");
    Case("river_Run-5(3).flw3d", "60\n");
    Case("river_Run-9.flw");  // no "(": neither listed nor counted
    CRunSimulationModel model = Open();
    // One above the highest number over all three kinds of result: the ".flw" has 2, the ".sdm" 3
    // and the ".flw3d" 5, so 6. The ".flw3d" counts although neither list below shows it.
    EXPECT_EQ(model.NewRunNumber(), 6);
    EXPECT_EQ(model.FlowTexts(), (std::vector<std::wstring>{L"3600s (Run-2)"}));
    EXPECT_EQ(model.SedimentTexts(), (std::vector<std::wstring>{L"7200s (Run-3)"}));

    model.OnSelchangeRunType(1);
    // Option codes are not entry indexes: entry 1 gives 2, entry 4 gives 4, and entries 2 and 3
    // both give 5 in the tests further down.
    EXPECT_EQ(model.RunOptionCode(), 2);
    EXPECT_TRUE(model.FlowListEnabled());
    EXPECT_FALSE(model.SedimentListEnabled());
    // "2(1)" is the chosen result's own label, as in "river_Run-2(1).flw". "6(2)" names the new
    // run 6 with run 2 as its source.
    EXPECT_EQ(global->m_runSourceFlowRun, L"2(1)");
    EXPECT_EQ(global->m_runSourceFlowFile, L"6(2)");
    EXPECT_EQ(global->m_runSourceNumber, L"2");

    model.OnSelchangeRunType(4);
    EXPECT_EQ(model.RunOptionCode(), 4);
    EXPECT_TRUE(model.SedimentListEnabled());
    EXPECT_FALSE(model.FlowListEnabled());
    EXPECT_EQ(global->m_runSourceSedimentRun, L"3(2)");
    EXPECT_EQ(global->m_runSourceSedimentFile, L"6(3)");
    EXPECT_EQ(global->m_runSourceNumber, L"3");

    // Back to a run from rest: source 0, as the label says.
    model.OnSelchangeRunType(0);
    EXPECT_EQ(global->m_runSourceFlowFile, L"6(0)");
    EXPECT_EQ(global->m_runSourceNumber, L"0");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

// The model has to remember the last accepted entry instead of falling back to 0. Entry 1 is
// selected again after each refusal, even though different entries are refused.
TEST_F(RunSimulationModelTest, RefusedChoiceReturnsToTheEntryChosenBefore)
{
    Case("river_Run-1(0).flw");
    CRunSimulationModel model = Open();
    model.OnSelchangeRunType(1);
    model.OnSelchangeRunType(4);  // no sediment result
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"No Sediment Results are available !\n Please run a sediment "
                                                   L"transport simulation from flow results first!"}));
    EXPECT_EQ(model.RunTypeSelection(), 1);
    EXPECT_EQ(model.RunOptionCode(), 2);
    EXPECT_TRUE(model.FlowListEnabled());
    EXPECT_FALSE(model.SedimentListEnabled());
    model.OnSelchangeRunType(6);  // no ".his"
    EXPECT_EQ(Texts().back(), kNoFlow);
    EXPECT_EQ(model.RunTypeSelection(), 1);
}

TEST_F(RunSimulationModelTest, ThreeDimensionalKindListsItsOwnResultsAndRefusesEntry14)
{
    // Set before Open(), since the kind decides the length of the run type list: 15 entries for
    // kind 6, against 9 with the default kind.
    global->m_modelKind = 6;
    Case("river_Run-1(0).flw", "100\n");
    Case("river_Run-2(1).flw3d", "200\n");
    CRunSimulationModel model = Open();
    EXPECT_EQ(model.RunTypeTexts().size(), 15u);
    EXPECT_EQ(model.NewRunNumber(), 3);
    // Entries 9 and 10 refill the same flow list, so FlowTexts() has to be read after the choice:
    // 10 shows the ".flw3d" result, 9 the ".flw" one.
    model.OnSelchangeRunType(10);
    EXPECT_EQ(model.RunOptionCode(), 22);
    EXPECT_EQ(model.FlowTexts(), (std::vector<std::wstring>{L"200s (Run-2)"}));
    EXPECT_EQ(global->m_runSourceFlowFile, L"3(2)");
    model.OnSelchangeRunType(9);  // the 2D results again
    EXPECT_EQ(model.RunOptionCode(), 21);
    EXPECT_EQ(model.FlowTexts(), (std::vector<std::wstring>{L"100s (Run-1)"}));
    model.OnSelchangeRunType(14);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"This run type is not available yet."}));
    EXPECT_EQ(model.RunTypeSelection(), 9);
    EXPECT_EQ(model.RunOptionCode(), 21);
    model.OnSelchangeRunType(12);  // no restart history
    EXPECT_EQ(Texts().back(), L"No Flow History Results are available !");
    // Written after the model was opened and still found: the restart file is looked for when the
    // entry is chosen, not when the dialog starts.
    Case("river.sed_r");
    model.OnSelchangeRunType(13);
    EXPECT_EQ(model.RunOptionCode(), 24);
    EXPECT_EQ(global->m_runSourceFlowFile, L"3(0)");
}

TEST_F(RunSimulationModelTest, TransientKindOfAHistorySedimentRunIsUndoneByCancelOrAnotherChoice)
{
    // Kind 2 becomes 11 while entry 3 is in force. The kind is shared global data, so leaving the
    // entry or cancelling has to put the 2 back, or later readers would still see 11.
    global->m_modelKind = 2;
    Case("river.his");
    CRunSimulationModel model = Open();
    model.OnSelchangeRunType(3);
    EXPECT_EQ(model.RunOptionCode(), 5);
    EXPECT_EQ(global->m_modelKind, 11);
    model.OnSelchangeRunType(0);
    EXPECT_EQ(global->m_modelKind, 2);
    model.OnSelchangeRunType(3);
    EXPECT_EQ(global->m_modelKind, 11);
    model.OnSelchangeRunType(4);  // refused: entry 3 still applies
    EXPECT_EQ(global->m_modelKind, 11);
    EXPECT_EQ(model.OnCancel(), orva::kDialogCancel);
    EXPECT_EQ(global->m_modelKind, 2);

    // Both restart histories: no transient kind.
    Case("river.his_r");
    Case("river.sed_r");
    CRunSimulationModel second = Open();
    second.OnSelchangeRunType(3);
    EXPECT_EQ(global->m_modelKind, 2);
}

TEST_F(RunSimulationModelTest, PreRunChecksOfASedimentRunTellEachMissingBoundaryCondition)
{
    Case("river_Run-1(0).flw", "0\n");
    const wchar_t* const kSediment = L"Sediment parameter files couldn't be found.";
    // Mode 1 is refused without the bed load file and 4 passes with it alone; 2 is refused without
    // the suspended load file and 5 passes with it alone; 3 needs both. The values 0 and 6 are
    // refused even when both files are set.
    const struct {
        int mode;
        bool bedLoad, suspended;
        std::vector<std::wstring> messages;
    } rows[] = {
        {1, false, true, {L"Please specify bedload boundary condition!.", kSediment}},
        {4, true, false, {}},
        {2, true, false, {L"Please specify suspended load boundary condition!.", kSediment}},
        {5, false, true, {}},
        {3, true, false, {L"Please specify sediment boundary condition!.", kSediment}},
        {3, false, true, {L"Please specify sediment boundary condition!.", kSediment}},
        {3, true, true, {}},
        {0, true, true, {L"Please set sediment transport mode!.", kSediment}},
        {6, true, true, {L"Please set sediment transport mode!.", kSediment}},
    };
    for (const auto& row : rows) {
        // The rows share one case folder, so this file is removed and the size class count set
        // again before each model opens.
        orva::RemoveFile(folder / "river_Case-1/river.sgp");
        manager.m_parameters->m_sizeClassCount = 2;
        CRunSimulationModel model = Open();
        model.OnSelchangeRunType(2);
        ASSERT_EQ(model.RunOptionCode(), 5);
        StoreTransportMode(row.mode);
        // No sediment result was opened since the start: the manager's own mode is unset.
        manager.m_sedimentTransportMode = 0;
        // Whether a name is set is what decides these rows: neither "bed.ts" nor "susp.ts" is
        // created in the case folder.
        global->m_bedLoadBoundaryFile = row.bedLoad ? L"bed.ts" : L"";
        global->m_suspendedLoadBoundaryFile = row.suspended ? L"susp.ts" : L"";
        seams.messageBox.Clear();
        EXPECT_FALSE(model.CheckRunInputs());
        std::vector<std::wstring> expected = row.messages;
        // No mesh is loaded here, so the bed file always fails last.
        expected.push_back(L"Bed file couldn't be found.");
        EXPECT_EQ(Texts(), expected) << row.mode << " " << row.bedLoad << row.suspended;
        for (const auto& call : seams.messageBox.Calls())
            EXPECT_EQ(call.caption, L"ORVA_GUI-ORVA2D Model Run Error");
    }
    // Both restart histories: option 5 needs no boundary condition.
    Case("river.his_r");
    Case("river.sed_r");
    orva::RemoveFile(folder / "river_Case-1/river.sgp");
    manager.m_parameters->m_sizeClassCount = 2;
    CRunSimulationModel model = Open();
    model.OnSelchangeRunType(2);
    // Mode 0 brought two messages in the table above. With both restart files present it brings
    // none, and the bed file's message is the one left.
    StoreTransportMode(0);
    seams.messageBox.Clear();
    EXPECT_FALSE(model.CheckRunInputs());
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Bed file couldn't be found."}));
}

TEST_F(RunSimulationModelTest, ChecksPointTheRecordAtTheCaseAndWriteItsFiles)
{
    std::vector<std::wstring> calls;
    // The recorders share one vector, so the comparison below fixes the order as well as the
    // paths. The write has to follow although the read returns false.
    callees.writeOneLineDikeFile = [&](const std::wstring& p) { calls.push_back(L"ldk " + p); };
    callees.readPointDischargeFile = [&](const std::wstring& p) {
        calls.push_back(L"read " + p);
        return false;
    };
    callees.writePointDischargeFile = [&](const std::wstring& p) { calls.push_back(L"pdis " + p); };
    CRunSimulationModel model = Open();
    // Wrong on purpose and set after Open(), so the right folder and stem found afterwards can
    // come only from OnOK().
    manager.m_parameters->m_caseFolder = L"elsewhere";
    manager.m_parameters->m_fileStem = L"river_Run-2(1)";
    EXPECT_EQ(model.OnOK(), orva::kDialogOk);
    const std::wstring stem = orva::Widen(folder / "river_Case-1/river");
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"ldk " + stem + L".ldk", L"read " + stem + L".pdis",
                                                L"pdis " + stem + L".pdis"}));
    EXPECT_EQ(manager.m_parameters->m_caseFolder, orva::Widen(folder / "river_Case-1"));
    EXPECT_EQ(manager.m_parameters->m_fileStem, L"river");
    EXPECT_TRUE(orva::IsRegularFile(folder / "river_Case-1/river.flw_pmt"));
}

TEST_F(RunSimulationModelTest, ReadOnlyCaseFolderFailsTheChecksAndKeepsTheDialogOpen)
{
    // One model serves both rows and the last call, which shows that a failed check leaves nothing
    // behind that blocks the next try.
    CRunSimulationModel model = Open();
    // A read-only folder (for root too) or a folder in a parameter file's place.
    const struct {
        const char* what;
        bool readOnly;
        const wchar_t* reason;
    } cases[] = {{"a read-only case folder", true, L": Permission denied"},
                 {"a folder in a parameter file's place", false, L": Is a directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seams.messageBox.Clear();
        if (!c.readOnly)
            folder.WriteFile("river_Case-1/river.flw_pmt/held", "x");
        {
            // Kept in its own block: the guard must be gone before the clean-up below, which
            // deletes inside the same folder.
            const auto readOnly = orva::test::UnwritableFolderIf(c.readOnly, folder / "river_Case-1");
            if (readOnly) {
                ASSERT_TRUE(readOnly->Holds());
            }
            EXPECT_EQ(model.OnOK(), 0);
        }
        orva::RemoveFile(folder / "river_Case-1/river.flw_pmt/held");
        rmdir((folder / "river_Case-1/river.flw_pmt").c_str());
        // The write's failure is said with the file and the reason, and nothing is called missing.
        ASSERT_FALSE(Texts().empty());
        for (const std::wstring& text : Texts())
            EXPECT_EQ(text.find(L"couldn't be found"), std::wstring::npos) << orva::Narrow(text);
        // rfind with start 0 can match at position 0 only, so this tests that the message begins
        // with the text.
        EXPECT_EQ(Texts().back().rfind(L"The following parameter files could not be written:\n", 0), 0u);
        EXPECT_NE(Texts().back().find(orva::Widen(folder / "river_Case-1/river.")), std::wstring::npos);
        EXPECT_NE(Texts().back().find(c.reason), std::wstring::npos) << orva::Narrow(Texts().back());
    }
    seams.messageBox.Clear();
    EXPECT_EQ(model.OnOK(), orva::kDialogOk);  // checked afresh
}

TEST_F(RunSimulationModelTest, StartFromZeroIsOfferedOnlyForASourceTimeAboveZero)
{
    std::vector<std::wstring> resets;
    callees.resetFlowResultsTime = [&](const std::wstring& p) { resets.push_back(p); };
    Case("river_Run-1(0).flw", "0 0 0\n");
    Case("river_Run-2(1).flw", "3600 0 0\n");
    CRunSimulationModel model = Open();
    model.OnSelchangeRunType(1);
    ASSERT_EQ(model.FlowSelection(), 0);  // time 0
    EXPECT_EQ(model.OnOK(), orva::kDialogOk);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    model.OnSelchangeFlowResult(1);
    EXPECT_EQ(global->m_runSourceFlowFile, L"3(2)");
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    EXPECT_EQ(model.OnOK(), orva::kDialogOk);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"Do you want to start from Time = 0? \nOtherwise, the simulation will start from Time = 3600 (sec). ");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    // One path after two OnOK() calls: the run from time 0 reset nothing, and the queued Yes reset
    // only the chosen source file.
    EXPECT_EQ(resets, (std::vector<std::wstring>{orva::Widen(folder / "river_Case-1/river_Run-2(1).flw")}));
}
