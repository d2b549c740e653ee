/*
 * Checks the run table CRMRunSet and the case info file it reads and writes. That file holds a
 * line with m_imax and m_jmax, a line with the two change values, the run count, two lines per run
 * and then the notes. Runs are stored by position without number or name, so the count decides how
 * many lines belong to runs and where the notes begin. The tests therefore watch m_runCount
 * closely, apart from the length of the run list, because writing can raise it.
 */
#include <gtest/gtest.h>

#include <string>

#include "datastore/run_table.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"

namespace {

std::wstring Wide(const std::string& s) { return orva::Widen(s); }

// A duplicate name or a duplicate id alone is accepted, so neither identifies a run uniquely.
TEST(RunTable, AddRunRefusesOnlyWhenNameAndIdBothExist)
{
    CRMRunSet table;
    table.AddRun(5, L"Run-2");
    table.AddRun(2, L"Run-2");  // the name exists, the id does not: a second run
    EXPECT_EQ(table.m_runCount, 2);
    EXPECT_EQ(table.m_runs.Count(), 2);
    ASSERT_NE(table.FindRunById(2), nullptr);
    EXPECT_EQ(table.FindRunById(2)->GetName(), L"Run-2");

    table.AddRun(5, L"Run-2");  // both present, on different runs: refused
    EXPECT_EQ(table.m_runCount, 2);
    EXPECT_EQ(table.m_runs.Count(), 2);

    // A negative id is no reason to refuse a run.
    table.AddRun(-1, L"Run-9");
    EXPECT_EQ(table.m_runCount, 3);
}

// A new run goes to the head of the list, and a successful lookup moves its run there too. Lookups
// thus change the order of the list, which says nothing about run numbers.
TEST(RunTable, FindsMoveToTheHeadAndNamesAreCaseSensitive)
{
    CRMRunSet table;
    table.AddRun(1, L"Run-1");
    table.AddRun(2, L"Run-2");
    table.AddRun(3, L"Run-3");
    EXPECT_EQ(table.m_runs.Head()->GetId(), 3);
    EXPECT_NE(table.FindRunByName(L"Run-1"), nullptr);
    EXPECT_EQ(table.m_runs.Head()->GetId(), 1);
    EXPECT_NE(table.FindRunById(2), nullptr);
    EXPECT_EQ(table.m_runs.Head()->GetId(), 2);
    EXPECT_EQ(table.FindRunByName(L"run-1"), nullptr);
    EXPECT_EQ(table.FindRunById(7), nullptr);
    // The two failed lookups must leave the order as it was, with run 2 still at the head.
    EXPECT_EQ(table.m_runs.Head()->GetId(), 2);

    table.RemoveAllRuns();
    EXPECT_EQ(table.m_runCount, 0);
    EXPECT_TRUE(table.m_runs.Empty());
}

TEST(RunTable, ShownTexts)
{
    EXPECT_EQ(RunStatusText(1), L"Running");
    EXPECT_EQ(RunStatusText(2), L"Succeeded");
    EXPECT_EQ(RunStatusText(3), L"Falied");
    // Values outside 1 to 3, on either side, share one fallback text.
    EXPECT_EQ(RunStatusText(0), L"Not Run/Failed");
    EXPECT_EQ(RunStatusText(4), L"Not Run/Failed");
    EXPECT_EQ(RunOptionText(1), L"Run flow simulation from rest");
    EXPECT_EQ(RunOptionText(4), L"Continue sediment simulation from sediment result");
    EXPECT_EQ(RunOptionText(10), L"Bank erosion simulation from flow result");
    // The option numbers have gaps; one without a text gives an empty string.
    EXPECT_EQ(RunOptionText(7), L"");
    EXPECT_EQ(RunSourceText(0), L"Rest");
    // Zero and negative sources both mean a start from rest; a positive number n is shown as
    // Run-n.
    EXPECT_EQ(RunSourceText(-2), L"Rest");
    EXPECT_EQ(RunSourceText(3), L"Run-3");
}

// Gives each test its own folder, with reach.cif as the default file.
class CaseInfoFile : public ::testing::Test {
protected:
    orva::test::TempFolder folder;
    std::wstring Path(const char* name = "reach.cif") const { return Wide(folder / name); }
};

// Two runs are in the table, but the name Run-4(final) raises the count to 4, because the file
// needs a place for each number up to the highest.
TEST_F(CaseInfoFile, WriterRaisesTheCountToTheHighestNumberedResultName)
{
    CRMRunSet table;
    table.m_imax = 41;
    table.m_jmax = 121;
    table.m_changeA = 3;
    table.m_changeB = 4;
    table.m_notes = L"first line\nsecond line";
    table.AddRun(1, L"Run-1(12.5 h)");
    table.AddRun(4, L"Run-4(final)");
    CRMRun* run4 = table.FindRunById(4);
    run4->SetFromFlow(1);
    run4->SetFromSediment(0);
    run4->SetOption(3);
    run4->SetStatus(2);
    CRMRun* run1 = table.FindRunById(1);
    run1->SetOption(1);
    run1->SetStatus(3);

    ASSERT_EQ(table.WriteCaseInfo(Path()), 1);
    EXPECT_EQ(table.m_runCount, 4);
    // After the count of 4 come two lines per run: the flow and sediment sources, then option and
    // status. Runs 2 and 3 do not exist and are filled with zeros, so that run 4 lands in the
    // fourth place with "1 0" and "3 2".
    EXPECT_EQ(folder.ReadFile("reach.cif"),
              "41\t121\n3\t4\n4\n"
              "0\t0\n1\t3\n"
              "0\t0\n0\t0\n"
              "0\t0\n0\t0\n"
              "1\t0\n3\t2\n"
              "first line\nsecond line\n");
}

// Only a name with digits after "Run-" and a parenthesis can raise the count. Neither 9 nor 8
// qualifies here, so it stays at the 3 runs added.
TEST_F(CaseInfoFile, NamesWithoutParenthesisOrDigitsLeaveTheCount)
{
    CRMRunSet table;
    table.AddRun(1, L"Run-1");
    table.AddRun(9, L"Run-9");     // no "(": not counted
    table.AddRun(8, L"Run-x(8)");  // no digits after "Run-"
    ASSERT_EQ(table.WriteCaseInfo(Path()), 1);
    EXPECT_EQ(table.m_runCount, 3);
}

// The notes include a blank line and accented letters, which must both survive the file.
TEST_F(CaseInfoFile, RoundTripKeepsHeaderRunsAndNotes)
{
    CRMRunSet written;
    written.m_imax = 7;
    written.m_jmax = 8;
    written.m_changeA = 1;
    written.m_changeB = 2;
    written.m_notes = L"Case-1: gauge at km 12\n\nsecond paragraph \u00e9t\u00e9";
    written.AddRun(1, L"Run-1(a)");
    written.AddRun(2, L"Run-2(b)");
    written.FindRunById(2)->SetFromFlow(1);
    written.FindRunById(2)->SetOption(2);
    written.FindRunById(2)->SetStatus(1);
    ASSERT_EQ(written.WriteCaseInfo(Path()), 1);

    CRMRunSet read;
    read.AddRun(99, L"Run-99");  // whatever the table held goes
    ASSERT_EQ(read.ReadCaseInfo(Path()), 1);
    EXPECT_EQ(read.m_imax, 7);
    EXPECT_EQ(read.m_jmax, 8);
    EXPECT_EQ(read.m_changeA, 1);
    EXPECT_EQ(read.m_changeB, 2);
    EXPECT_EQ(read.m_runCount, 2);
    EXPECT_EQ(read.FindRunById(99), nullptr);
    const CRMRun* run2 = read.FindRunById(2);
    ASSERT_NE(run2, nullptr);
    EXPECT_EQ(run2->GetName(), L"Run-2");  // names read back carry no suffix
    EXPECT_EQ(run2->m_fromFlow, 1);
    EXPECT_EQ(run2->m_option, 2);
    EXPECT_EQ(run2->m_status, 1);
    // The line end that the writer puts after the notes must not come back as part of them.
    EXPECT_EQ(read.GetNotes(), written.m_notes);

    // Read and written again, the table keeps its count.
    ASSERT_EQ(read.WriteCaseInfo(Path("again.cif")), 1);
    // The names read back have no parenthesis and cannot raise the count, so the 2 must come from
    // the count in the file.
    EXPECT_EQ(read.m_runCount, 2);
    EXPECT_EQ(folder.ReadFile("again.cif"), folder.ReadFile("reach.cif"));
}

// With a count of 0 the notes follow at once on the fourth line. The carriage returns must be
// dropped, or the notes would end in one.
TEST_F(CaseInfoFile, ReaderAcceptsWindowsLineEndsAndAnEmptyRunList)
{
    folder.WriteFile("reach.cif", "10\t20\r\n0\t0\r\n0\r\nCase-1: Write your note here.\r\n");
    CRMRunSet table;
    ASSERT_EQ(table.ReadCaseInfo(Path()), 1);
    EXPECT_EQ(table.m_imax, 10);
    EXPECT_EQ(table.m_jmax, 20);
    EXPECT_TRUE(table.m_runs.Empty());
    EXPECT_EQ(table.m_runCount, 0);
    EXPECT_EQ(table.GetNotes(), L"Case-1: Write your note here.");
}

// A reader with a short fixed line buffer would cut or split this line of 2000 characters.
TEST_F(CaseInfoFile, LongNoteLinesAreKept)
{
    const std::string longLine(2000, 'x');
    folder.WriteFile("reach.cif", "1\t1\n0\t0\n0\n" + longLine + "\nafter\n");
    CRMRunSet table;
    ASSERT_EQ(table.ReadCaseInfo(Path()), 1);
    EXPECT_EQ(table.GetNotes(), Wide(longLine + "\nafter"));
}

// The table may be cleared only once the file is known to be open; a failed read returns 0 and
// changes nothing.
TEST_F(CaseInfoFile, MissingFileLeavesTheTable)
{
    CRMRunSet table;
    table.m_imax = 5;
    table.m_notes = L"kept";
    table.AddRun(1, L"Run-1");
    EXPECT_EQ(table.ReadCaseInfo(Path("absent.cif")), 0);
    EXPECT_EQ(table.m_imax, 5);
    EXPECT_EQ(table.GetNotes(), L"kept");
    EXPECT_EQ(table.m_runCount, 1);
}

// The count of 2000000000 still fits a 32-bit int, so the reader has to stop at the end of the
// data and not rely on the number. What was read up to there is kept, and the call still returns
// 1.
TEST_F(CaseInfoFile, HugeCountInATruncatedFileStopsAtItsEnd)
{
    folder.WriteFile("reach.cif", "3\t4\n0\t0\n2000000000\n1\t0\n2\t2\n");
    CRMRunSet table;
    ASSERT_EQ(table.ReadCaseInfo(Path()), 1);
    // Only run 1 is complete in the file; the limit also allows one more run begun before the end
    // was noticed.
    EXPECT_LE(table.m_runs.Count(), 2);
    const CRMRun* run1 = table.FindRunById(1);
    ASSERT_NE(run1, nullptr);
    EXPECT_EQ(run1->m_fromFlow, 1);
    EXPECT_EQ(run1->m_status, 2);
    EXPECT_TRUE(table.GetNotes().empty());
}

// The writer does not create a missing folder; it returns 0 instead.
TEST_F(CaseInfoFile, FailedWriteReportsZeroAndKeepsTheOldFile)
{
    folder.WriteFile("reach.cif", "old");
    CRMRunSet table;
    EXPECT_EQ(table.WriteCaseInfo(Wide(folder / "no_such_folder/reach.cif")), 0);
    EXPECT_EQ(folder.ReadFile("reach.cif"), "old");
}

}
