/*
 * Lays out project folders on disk, runs ScanCases over them and checks the run tables,
 * project-wide values and message boxes that come out. The fixture points the manager at a
 * temporary folder through its project folder and file stem; a test puts its files there first,
 * scans, and then reads the result through GetRunSet. Numbered case folders give one table for
 * each number up to the highest, and a flat project is copied into case 1. A project with neither
 * keeps the tables of the scan before and gets a warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace {

std::wstring W(const std::string& s) { return orva::Widen(s); }

class CaseScan : public ::testing::Test {
protected:
    void SetUp() override { UseProject("reach"); }

    // Sets the folder and the stem together, the folder with its closing slash and the stem
    // without a path. A test with another project name calls this again before CaseFile, which
    // builds its paths from the stem.
    void UseProject(const std::string& name)
    {
        stem = name;
        manager.m_projectFolder = W(folder.Path() + "/");
        manager.m_caseFileStem = W(name);
    }
    // Gives a path relative to the temporary folder: with stem "reach", case 1 and "reach.geo" it
    // is "reach_Case-1/reach.geo". The file name is taken as it stands, so a test can also place
    // another project's file in a case folder.
    std::string CaseFile(int n, const std::string& file) const
    {
        return stem + "_Case-" + std::to_string(n) + "/" + file;
    }
    // The default content serves files of which only the name matters to the test.
    void Put(const std::string& relative, const std::string& content = "x") { folder.WriteFile(relative, content); }
    bool Exists(const std::string& relative) const { return orva::PathExists(folder / relative); }

    // Collects the run numbers by asking for each id from 0 to 20, so the answer is ascending
    // whatever order the table holds. A run above 20 would not show up here, and a missing table
    // looks the same as an empty one.
    std::vector<int> RunIds(int caseNumber)
    {
        std::vector<int> ids;
        CRMRunSet* table = manager.GetRunSet(caseNumber);
        if (!table)
            return ids;
        for (int id = 0; id <= 20; ++id) {
            if (table->m_runs.PeekById(id))
                ids.push_back(id);
        }
        return ids;
    }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    // Declared after the seams and the global data, so it is built once they exist and is
    // destroyed before them.
    CFFOrva2d_eem manager;
    std::string stem;
};

// The highest case number decides how many tables there are. Case 2 has no folder, yet it gets a
// table with the usual name and notes and a size of zero, so the numbers 1 to 3 run without a gap.
TEST_F(CaseScan, MissingMiddleCaseGetsAnEmptyTable)
{
    Put(CaseFile(1, "reach.geo"), "41 121\n");
    // The size is the first two integers, parted by a tab here and by a blank in case 1; the text
    // after them does not disturb it, so this gives 12 and 30.
    Put(CaseFile(3, "reach.geo"), "12\t30 extra\n1 2 3\n");

    manager.ScanCases();

    EXPECT_EQ(manager.m_runSetCount, 3);
    EXPECT_EQ(manager.m_runSets.Count(), 3);
    for (int n = 1; n <= 3; ++n) {
        CRMRunSet* table = manager.GetRunSet(n);
        ASSERT_NE(table, nullptr) << n;
        EXPECT_EQ(table->GetName(), CaseName(n));
        EXPECT_EQ(table->GetNotes(), CaseName(n) + L": Write your note here.");
    }
    EXPECT_EQ(manager.GetRunSet(1)->m_imax, 41);
    EXPECT_EQ(manager.GetRunSet(1)->m_jmax, 121);
    EXPECT_EQ(manager.GetRunSet(2)->m_imax, 0);
    EXPECT_TRUE(manager.GetRunSet(2)->m_runs.Empty());
    EXPECT_EQ(manager.GetRunSet(3)->m_imax, 12);
    EXPECT_EQ(manager.GetRunSet(3)->m_jmax, 30);
    // A scan with case folders converts nothing and writes no case-info file.
    EXPECT_EQ(g_pGlobalData->m_firstCaseConverted, 0);
    EXPECT_EQ(g_pGlobalData->m_noCaseFolder, 0);
    EXPECT_FALSE(Exists(CaseFile(1, "reach.cif")));
    ASSERT_NE(manager.m_parameters, nullptr);
    // One begin and a depth back at zero: the cursor was raised once for the whole scan and
    // released again.
    EXPECT_EQ(seams.waitCursor.m_begins, 1);
    EXPECT_EQ(seams.waitCursor.m_depth, 0);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

// The table joins two sources. Runs 1 and 3 have no result file and keep the statuses 3 and 0 of
// the case-info lines "1 3" and "3 0"; run 2 stands there as "2 1" and ends at 2 because a result
// of it is on disk.
TEST_F(CaseScan, RunsComeFromTheCaseInfoFileAndTheResultFiles)
{
    // Three runs in the case-info file; results of runs 2 and 5.
    Put(CaseFile(1, "reach.cif"), "41\t121\n0\t0\n3\n0\t0\n1\t3\n1\t0\n2\t1\n0\t0\n3\t0\nmy notes\n");
    Put(CaseFile(1, "reach_Run-2(100.0).flw"));
    Put(CaseFile(1, "reach_Run-5(3600).flw"));
    Put(CaseFile(1, "reach_Run-5(3600).sdm"));
    Put(CaseFile(1, "reach_Run-7.flw"));         // no "(": no run
    Put(CaseFile(1, "reach_Run-8.flw_pmt"));     // a run copy, not a result
    Put(CaseFile(1, "reach_Run-9(x).flw3d"));    // not a 2D result
    Put(CaseFile(1, "other_Run-6(x).flw"));      // another project's file

    manager.ScanCases();

    // Runs 1 to 3 come from the case-info file and 5 from its results alone. The numbers 6 to 9
    // belong to the files that must not count.
    ASSERT_EQ(RunIds(1), (std::vector<int>{1, 2, 3, 5}));
    CRMRunSet* table = manager.GetRunSet(1);
    EXPECT_EQ(table->FindRunById(1)->m_status, 3);
    EXPECT_EQ(table->FindRunById(2)->m_status, 2);
    EXPECT_EQ(table->FindRunById(2)->m_fromFlow, 1);
    EXPECT_EQ(table->FindRunById(3)->m_status, 0);
    // Run 5 is not in the case-info file, so the scan makes it from the result name, with the name
    // "Run-5" and the status of a run that has results.
    EXPECT_EQ(table->FindRunById(5)->m_status, 2);
    EXPECT_EQ(table->FindRunById(5)->GetName(), L"Run-5");
    EXPECT_EQ(table->GetNotes(), L"my notes");
    // This case has no geometry file, so the size can only come from the first line of the
    // case-info file.
    EXPECT_EQ(table->m_imax, 41);
}

TEST_F(CaseScan, FlowAndSedimentResultsOfOneRunGiveOneRun)
{
    Put(CaseFile(2, "reach_Run-3(a).flw"));
    Put(CaseFile(2, "REACH_Run-3(b).SDM"));  // names compare without regard to case

    manager.ScanCases();

    // A folder holding only results counts as a case for the scan.
    EXPECT_EQ(manager.m_runSetCount, 2);
    ASSERT_EQ(RunIds(2), (std::vector<int>{3}));
    EXPECT_EQ(manager.GetRunSet(2)->FindRunById(3)->m_status, 2);
    // RunIds would list run 3 once even if the table held it twice, so the count is what shows
    // that the second result added nothing.
    EXPECT_EQ(manager.GetRunSet(2)->m_runs.Count(), 1);
}

TEST_F(CaseScan, CaseNumbersAboveTheHighestAreIgnored)
{
    Put(CaseFile(999, "reach.geo"));
    Put(CaseFile(1000, "reach.geo"));
    Put("reach_Case-03/reach.geo");  // not a case number's folder
    manager.ScanCases();
    // One folder numbered 999 is enough for 999 tables; the folder numbered 1000 neither raises
    // the count nor gets a table.
    EXPECT_EQ(manager.m_runSetCount, 999);
    EXPECT_EQ(manager.m_runSets.Count(), 999);
    EXPECT_EQ(manager.GetRunSet(1000), nullptr);
}

// A scan does not merge with the tables already held: what the disk no longer backs is gone
// afterwards, be it a whole case or a single run.
TEST_F(CaseScan, RescanRebuildsTheTables)
{
    Put(CaseFile(1, "reach.geo"));
    Put(CaseFile(2, "reach.geo"));
    manager.ScanCases();
    manager.GetRunSet(1)->AddRun(4, L"Run-4");  // backed by nothing on disk
    std::filesystem::remove_all(folder / (stem + "_Case-2"));

    manager.ScanCases();
    EXPECT_EQ(manager.m_runSetCount, 1);
    EXPECT_EQ(manager.GetRunSet(2), nullptr);
    // Case 1 is still on disk, but its table was made anew, so run 4, added in memory only, is not
    // in it.
    EXPECT_TRUE(manager.GetRunSet(1)->m_runs.Empty());
}

// The project name is compared letter by letter, never as a pattern. Its characters * and ? need a
// file system that allows them in file names.
TEST_F(CaseScan, NameWithBlanksAndGlobCharactersFindsOnlyItsOwnFiles)
{
    UseProject("my reach [v2]*?");
    Put(CaseFile(1, "my reach [v2]*?.geo"), "3 4\n");
    Put(CaseFile(1, "my reach [v2]*?_Run-3(y).flw"));
    Put(CaseFile(1, "my reach 2_Run-4(x).flw"));  // what the name read as a pattern matches
    // As a pattern the project name would match this one: [v2] takes "v", * takes "a" and ? takes
    // "b". Case 2 holds only such lookalikes, so the highest case has to stay 1.
    Put(CaseFile(2, "my reach vab.geo"));
    Put(CaseFile(2, "my reach 2_Run-1(x).flw"));

    manager.ScanCases();

    EXPECT_EQ(manager.m_runSetCount, 1);
    EXPECT_EQ(manager.GetRunSet(1)->m_imax, 3);
    EXPECT_EQ(RunIds(1), (std::vector<int>{3}));
    EXPECT_EQ(g_pGlobalData->m_firstCaseConverted, 0);
}

// The first "Run-" in the result name is part of the project name. Reading the number there would
// give run 2 instead of 5.
TEST_F(CaseScan, ProjectNameHoldingRunKeepsItsRunNumbers)
{
    UseProject("Run-2");
    Put(CaseFile(1, "Run-2_Run-5(x).flw"));
    manager.ScanCases();
    EXPECT_EQ(RunIds(1), (std::vector<int>{5}));
}

TEST_F(CaseScan, FlatProjectIsConvertedIntoTheFirstCase)
{
    Put("reach.geo", "5 6\n");
    Put("reach.nsg", "strings");
    Put("reach.fuz", "levels");
    Put("reach.given.fuz", "given");
    Put("reach.wq_1", "wq");
    Put("reach.ch_bed", "chemical");
    Put("reach_Run-2(10.0).flw", "flow result");
    Put("reach_Run-2(20.0).sdm", "sediment result");
    Put("other.geo", "not ours");
    // Values away from 1, so that the reset to the first case and first run after the conversion
    // can be seen.
    g_pGlobalData->m_caseName = L"Case-4";
    g_pGlobalData->m_flowRunName = L"Run-3";
    g_pGlobalData->m_caseIndex = 4;

    manager.ScanCases();

    EXPECT_EQ(manager.m_runSetCount, 1);
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "reach.geo")), "5 6\n");
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "reach.nsg")), "strings");
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "reach.given.fuz")), "given");
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "reach.wq_1")), "wq");
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "reach.ch_bed")), "chemical");
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "reach_Run-2(10.0).flw")), "flow result");
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "reach_Run-2(20.0).sdm")), "sediment result");
    // Beside the copied flow result stands a copy of the boundary strings, named after the whole
    // result file with ".nsg" added.
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "reach_Run-2(10.0).flw.nsg")), "strings");
    EXPECT_FALSE(Exists(CaseFile(1, "other.geo")));
    EXPECT_FALSE(Exists(CaseFile(1, "reach.bed")));  // no source, nothing copied
    // The parameter files are written into the case folder; the flat files stay.
    EXPECT_TRUE(Exists(CaseFile(1, "reach.flw_pmt")));
    EXPECT_TRUE(Exists("reach.geo"));
    EXPECT_EQ(manager.m_parameters->m_caseFolder, W(folder / "reach_Case-1"));
    EXPECT_EQ(manager.m_parameters->m_fileStem, L"reach");

    // Both values stay 0 in a scan that finds case folders; together with the names set back to 1
    // they tell the rest of the program that a conversion took place.
    EXPECT_EQ(g_pGlobalData->m_firstCaseConverted, 1);
    EXPECT_EQ(g_pGlobalData->m_noCaseFolder, 1);
    EXPECT_EQ(g_pGlobalData->m_caseName, L"Case-1");
    EXPECT_EQ(g_pGlobalData->m_flowRunName, L"Run-1");
    EXPECT_EQ(g_pGlobalData->m_sedimentRunName, L"Run-1");
    EXPECT_EQ(g_pGlobalData->m_caseIndex, 1);

    CRMRunSet* table = manager.GetRunSet(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_imax, 5);
    EXPECT_EQ(table->m_jmax, 6);
    // The run tables are filled from the copied results, so run 2 is found although the current
    // run name was set to "Run-1".
    EXPECT_EQ(RunIds(1), (std::vector<int>{2}));
    EXPECT_EQ(table->FindRunById(2)->m_status, 2);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

// No case folder and nothing to convert: the project's folder was moved or renamed while
// it was open, or it holds no flat geometry. Nothing is written, not even the folder, the
// run tables stay those of the last scan, and the user is told what is missing.
TEST_F(CaseScan, NoConversionWithoutTheProjectFolderAndItsFlatGeometry)
{
    struct Row {
        const char* name;
        bool folderMoved;
    };
    for (const Row row : {Row{"folder moved away", true}, Row{"folder without its flat geometry", false}}) {
        SCOPED_TRACE(row.name);
        const std::string project = folder / row.name;
        std::filesystem::create_directories(project);
        manager.m_projectFolder = W(project + "/");
        // A first scan with case 2 in place gives the manager tables worth keeping; its size of 7
        // is looked for again at the end.
        folder.WriteFile(std::string(row.name) + "/" + CaseFile(2, "reach.geo"), "7 8\n");
        manager.ScanCases();
        ASSERT_EQ(manager.m_runSetCount, 2);
        std::filesystem::remove_all(project);
        if (!row.folderMoved)
            std::filesystem::create_directories(project);
        // Drops whatever the first scan may have shown, so the single box counted below belongs to
        // the second scan.
        seams.messageBox.Clear();

        manager.ScanCases();

        EXPECT_EQ(orva::PathExists(project), !row.folderMoved);
        if (!row.folderMoved) {
            EXPECT_TRUE(std::filesystem::is_empty(project)) << "nothing written";
        }
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        // The message names the first thing that is missing: the project folder without its
        // closing slash, or the flat geometry file inside a folder that is there.
        const std::wstring missing = row.folderMoved ? W(project) : W(project + "/reach.geo");
        EXPECT_EQ(seams.messageBox.Calls()[0].text, missing + L": No such file or directory");
        EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
        EXPECT_EQ(manager.m_runSetCount, 2);
        ASSERT_NE(manager.GetRunSet(2), nullptr);
        // Still the 7 read before the folder was removed: the failed scan left the old tables
        // alone.
        EXPECT_EQ(manager.GetRunSet(2)->m_imax, 7);
    }
}

TEST_F(CaseScan, ConversionAsksBeforeReplacingWhatIsThere)
{
    // The probe counts files only, so a folder named like a case file leaves the project
    // flat; the copy must not silently replace what stands at its target.
    Put("reach.geo", "5 6\n");
    std::filesystem::create_directories(folder / CaseFile(1, "reach.geo"));
    Put(CaseFile(1, "notes.txt"), "kept");

    manager.ScanCases();

    // The scan may show other boxes as well, so the question is looked for by its caption and not
    // by its position.
    bool asked = false;
    for (const auto& call : seams.messageBox.Calls()) {
        if (call.caption != L"ORVA-GUI-Question")
            continue;
        asked = true;
        EXPECT_NE(call.text.find(W(folder / CaseFile(1, "reach.geo"))), std::wstring::npos);
        EXPECT_EQ(call.buttons, orva::MessageButtons::YesNoDefaultNo);
        // No answer was queued, and the one recorded is No, the same as the default button of the
        // question.
        EXPECT_EQ(call.answer, orva::kAnswerNo);
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(orva::IsDirectory(folder / CaseFile(1, "reach.geo")));
    EXPECT_EQ(folder.ReadFile(CaseFile(1, "notes.txt")), "kept");
}

}
