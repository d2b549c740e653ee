// The Case Properties dialog's logic on a case built here: its runs, the notes stored on
// closing, and the run copies its buttons open.
#include <gtest/gtest.h>

#include "datastore/case_data.h"
#include "datastore/run_table.h"
#include "parameters/parameter_record.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "project/case_info_model.h"
#include "tests/support/temp_folder.h"

namespace {

using Row = CCaseInfoModel::Row;

// A project held in memory with two cases: Case-1 has sizes, notes and three runs, Case-2 has a
// run table with no runs. GoogleTest builds a new fixture object for each test, so changes to the
// manager, the folder or the seams do not carry over.
class CaseInfoModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.AddRunSet(1, L"Case-1");
        manager.AddRunSet(2, L"Case-2");
        CRMRunSet* table = manager.GetRunSet(1);
        // The four numbers differ, so two fields swapped on their way to the dialog would fail the
        // header test.
        table->m_imax = 31;
        table->m_jmax = 12;
        table->m_changeA = 2;
        table->m_changeB = 5;
        table->m_notes = L"Case-1: Write your note here.";
        // fromFlow and fromSediment hold the id of the run that a run starts from: Run-2 takes its
        // flow from run 1, Run-3 takes both from run 2. Both 0 and -1 mean that there is no source
        // run, and the dialog shows either as Rest.
        struct {
            int id, status, option, fromFlow, fromSediment;
        } runs[] = {{1, 2, 1, 0, 0}, {2, 3, 3, 1, -1}, {3, 1, 15, 2, 2}};
        for (const auto& r : runs) {
            table->AddRun(r.id, RunName(r.id));
            CRMRun* run = table->FindRunById(r.id);
            run->m_status = r.status;
            run->m_option = r.option;
            run->m_fromFlow = r.fromFlow;
            run->m_fromSediment = r.fromSediment;
        }
    }
    // The model gets the fixture's manager by pointer, so a test sees through manager what the
    // model has stored.
    CCaseInfoModel Model(int caseNumber = 1) { return CCaseInfoModel(&manager, Key(), L"reach", nullptr, caseNumber); }
    std::wstring Key() const { return orva::Widen(folder / "reach"); }
    static std::wstring RunName(int n) { return L"Run-" + std::to_wstring(n); }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CFFOrva2d_eem manager;
};

}

TEST_F(CaseInfoModelTest, OpeningShowsTheHeaderAndTheMostRecentRunFirst)
{
    CCaseInfoModel model = Model();
    model.OnInitDialog();
    EXPECT_EQ(model.m_caseName, L"Case-1");
    EXPECT_EQ((std::array<int, 4>{model.m_imax, model.m_jmax, model.m_changeA, model.m_changeB}),
              (std::array<int, 4>{31, 12, 2, 5}));
    EXPECT_EQ(model.m_notes, L"Case-1: Write your note here.");
    EXPECT_EQ(model.m_runNames, (std::vector<std::wstring>{L"Run-3", L"Run-2", L"Run-1"}));
    EXPECT_EQ(model.m_runName, L"Run-3");
    EXPECT_EQ(CCaseInfoModel::Columns(), (std::vector<std::wstring>{L"Item", L"Infomation"}));

    const struct {
        const wchar_t* run;
        std::vector<Row> rows;
    } cases[] = {
        {L"Run-1",
         {{L"Run Status", L"Succeeded"}, {L"Run Option", L"Run flow simulation from rest"}, {L"From Flow", L"Rest"},
          {L"From Sediment", L"Rest"}}},
        {L"Run-2",
         {{L"Run Status", L"Falied"}, {L"Run Option", L"Run sediment simulation from flow result"},
          {L"From Flow", L"Run-1"}, {L"From Sediment", L"Rest"}}},
        {L"Run-3",
         {{L"Run Status", L"Running"}, {L"Run Option", L"NA"}, {L"From Flow", L"Run-2"},
          {L"From Sediment", L"Run-2"}}},
    };
    // The second round goes from Run-3 back to Run-1, so a selection has to replace the rows. Rows
    // appended or left over from the previous run would fail the comparison.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            model.OnSelchangeRun(c.run);
            EXPECT_EQ(model.m_rows, c.rows) << orva::Narrow(c.run);
        }
    }
    // A name that is not in the table leaves the rows as they were.
    model.OnSelchangeRun(L"Run-9");
    // Run-3 was the last valid selection in the loop, hence cases[2].
    EXPECT_EQ(model.m_rows, cases[2].rows);
}

TEST_F(CaseInfoModelTest, ClosingStoresTheNotesAndWritesTheCaseInfoFile)
{
    const std::string cif = folder / "reach_Case-1/reach.cif";
    orva::MakeDirectories(folder / "reach_Case-1");
    CCaseInfoModel model = Model();
    model.OnInitDialog();
    model.m_notes = L"levee raised\nsecond line";
    model.m_imax = 999;  // shown only
    model.OnClose();
    EXPECT_EQ(manager.GetRunSet(1)->m_notes, L"levee raised\nsecond line");
    EXPECT_EQ(manager.GetRunSet(1)->m_imax, 31);
    // A fresh run set has none of the manager's values, so the notes compared below can come only
    // from the file. The line break has to survive both writing and reading.
    CRMRunSet reread;
    ASSERT_EQ(reread.ReadCaseInfo(orva::Widen(cif)), 1);
    EXPECT_EQ(reread.m_notes, L"levee raised\nsecond line");
}

TEST_F(CaseInfoModelTest, ACaseWithoutRunsOrWithoutATableShowsAndStoresNothingMore)
{
    orva::MakeDirectories(folder / "reach_Case-2");
    CCaseInfoModel empty = Model(2);
    empty.OnInitDialog();
    // The run name reads Run-1 although the list of names is empty, so a filled m_runName does not
    // prove that a run exists.
    EXPECT_EQ(empty.m_runName, L"Run-1");
    EXPECT_TRUE(empty.m_runNames.empty());
    EXPECT_TRUE(empty.m_rows.empty());

    // No run set was added for 7, so the model has no table to read from or store to. Closing then
    // drops the edited notes and creates no case folder.
    CCaseInfoModel none = Model(7);
    none.OnInitDialog();
    EXPECT_FALSE(none.HasRunTable());
    EXPECT_TRUE(none.m_notes.empty());
    none.m_notes = L"lost";
    none.OnClose();
    EXPECT_FALSE(orva::PathExists(folder / "reach_Case-7"));
}

TEST_F(CaseInfoModelTest, ParametersOfARunAreReadFromThatRunsCopyAndTheRecordIsRestored)
{
    const std::wstring caseFolder = orva::Widen(folder / "reach_Case-1");
    orva::MakeDirectories(orva::Narrow(caseFolder));
    CFFOrva2d_parameters& record = *manager.m_parameters;
    record.m_caseFolder = caseFolder;
    const struct {
        // The time steps differ per file and are powers of two, which a double holds exactly, so
        // the value shown later tells which file was read. Run-20 is there because its name begins
        // with Run-2: a search by that prefix alone could pick 0.125 instead of 0.25.
        const wchar_t* stem;
        double timeStep;
    } files[] = {{L"reach", 0.5}, {L"reach_Run-2(Rest)", 0.25}, {L"reach_Run-20(Rest)", 0.125}};
    for (const auto& f : files) {
        record.m_fileStem = f.stem;
        record.m_timeStep = f.timeStep;
        ASSERT_EQ(record.WriteFlowParameters(), 1);
    }
    // The record now points away from the case folder, so the model has to find the run's copy
    // without its help. The same two values are checked after the button to show that they are
    // unchanged.
    record.m_fileStem = L"reach";
    record.m_caseFolder = L"/elsewhere";
    seams.messageBox.Clear();

    CCaseInfoModel model = Model();
    std::vector<std::wstring> titles;
    double shown = 0;
    std::wstring stemShown;
    // Stands in for the parameter sheet. It copies the values out during the call, because the
    // record it is handed is not the test's to keep.
    model.openParameterSheet = [&](const std::wstring& title, const std::wstring& caseName, int mode,
                                   CFFOrva2d_parameters& run) {
        titles.push_back(title + L"|" + caseName + L"|" + std::to_wstring(mode));
        EXPECT_NE(&run, &record) << "the run's copies are read into a record of their own";
        shown = run.m_timeStep;
        stemShown = run.m_fileStem;
    };
    model.OnInitDialog();
    model.OnSelchangeRun(L"Run-2");
    model.OnViewEditFlowParameters();
    // Comparing the whole vector also proves that the sheet was opened exactly once.
    EXPECT_EQ(titles, std::vector<std::wstring>{L"Set Flow Parameters (Case-1_Run-2)|Case-1|0"});
    EXPECT_DOUBLE_EQ(shown, 0.25);
    EXPECT_EQ(stemShown, L"reach_Run-2(Rest)");
    EXPECT_EQ(record.m_fileStem, L"reach");
    EXPECT_EQ(record.m_caseFolder, L"/elsewhere");
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // Only flow files were written, so Run-2 has no sediment or boundary copy and Run-3 has no
    // copy at all. The plain reach file with 0.5 must not be shown in its place.
    const struct {
        const wchar_t* run;
        void (CCaseInfoModel::*button)();
        const wchar_t* message;
    } missing[] = {
        {L"Run-3", &CCaseInfoModel::OnViewEditFlowParameters, L"The Flow Parameters File for Run-3 is not found !"},
        {L"Run-2", &CCaseInfoModel::OnViewEditSedimentParameters,
         L"The Sediment Parameters File for Run-2 is not found !"},
        {L"Run-2", &CCaseInfoModel::OnViewEditBC, L"The Boundary Condition File for Run-2 is not found !"},
    };
    for (const auto& m : missing) {
        // Messages and titles are emptied for each button, so what is counted below belongs to
        // this press.
        seams.messageBox.Clear();
        titles.clear();
        model.OnSelchangeRun(m.run);
        (model.*m.button)();
        // An ASSERT, since the next lines index Calls()[0] and must not run on an empty list.
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << orva::Narrow(m.message);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, m.message);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Open Error");
        EXPECT_TRUE(titles.empty());
    }
}
