/*
 * Covers the steps around starting a simulation run: labels and option codes, the control file
 * text, the run's record, the search for earlier results, the copies of the case's files and the
 * program to start. These are free functions without shared state, so the tests are independent
 * and create a temporary folder where files are involved. The run number and the source run tie
 * the steps together: "3(2)" stands in the control text, in the names of copies and in the result
 * names the listing takes apart.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datastore/run_table.h"
#include "platform/paths.h"
#include "project/run_launch.h"
#include "tests/support/temp_folder.h"

using namespace run_launch;

TEST(RunLaunch, LabelsAndLeadingNumbers)
{
    // The run number comes first, its source run in brackets; a source of 0 is written out and not
    // left off.
    EXPECT_EQ(RunLabel(3, 2), L"3(2)");
    EXPECT_EQ(RunLabel(1, 0), L"1(0)");
    // Reading stops at the first character that is no digit, so "4 5" gives 4 and "x3" gives 0. A
    // number that is too long is held at 1000000000 instead of overflowing.
    const struct {
        const wchar_t* text;
        int value;
    } rows[] = {{L"12", 12}, {L"7)", 7}, {L"", 0}, {L"x3", 0}, {L"4 5", 4}, {L"99999999999999", 1000000000}};
    for (const auto& row : rows)
        EXPECT_EQ(LeadingNumber(row.text), row.value) << std::wstring(row.text).size();
}

TEST(RunLaunch, RunTypesOfTheModelKindsAndTheirOptionCodes)
{
    EXPECT_EQ(RunTypes(0).size(), 9u);
    EXPECT_EQ(RunTypes(8).size(), 9u);
    // An ASSERT, because the entries are indexed up to 14 below.
    ASSERT_EQ(RunTypes(6).size(), 15u);
    // The codes do not identify an entry: 5 and 24 each appear twice. Code must go by the position
    // in the list, not search for the code.
    const int codes[] = {1, 2, 5, 5, 4, 10, 8, 12, 15, 21, 22, 24, 20, 24, 0};
    for (std::size_t k = 0; k < 15; ++k)
        EXPECT_EQ(RunTypes(6)[k].optionCode, codes[k]) << k;
    EXPECT_EQ(std::wstring(RunTypes(6)[14].text), L"Start 3D Chemical Transport from Flow Result");
    EXPECT_EQ(MissingMessage(RunTypes(6)[14].needs), L"This run type is not available yet.");
    EXPECT_EQ(MissingMessage(RunTypes(0)[4].needs),
              L"No Sediment Results are available !\n Please run a sediment transport simulation from flow results first!");
    EXPECT_EQ(MissingMessage(RunTypes(6)[12].needs), L"No Flow History Results are available !");
    EXPECT_EQ(MissingMessage(RunTypes(6)[13].needs), L"No Flow History and Sediment History Results are available !");
    // Entry 4 is left out since it needs sediment results, checked above.
    for (int entry : {1, 2, 3, 5, 6, 7, 8})
        EXPECT_EQ(MissingMessage(RunTypes(0)[static_cast<std::size_t>(entry)].needs),
                  L"No Flow Results are available !\n Please run a flow simulation from rest first!")
            << entry;
    // Option 5 is stored as 3, and the run record below carries that stored number; 4 stays as it
    // is.
    EXPECT_EQ(StoredOption(5), 3);
    EXPECT_EQ(StoredOption(4), 4);
}

TEST(RunLaunch, ControlFileLinesPerOptionAndKind)
{
    // The order is source and run for flow, then source and run for sediment, as the rows for
    // option 4 and for the others show.
    RunLabels labels{L"2(1)", L"3(2)", L"5(4)", L"6(5)", L"2"};
    const struct {
        // The text has five lines: project, option, two labels, kind. For option 5 and kind 11 the
        // option stays 5, not the stored 3, and the kind is written as 8.
        int option, kind;
        const char* expected;
    } rows[] = {
        {1, 0, "river\n1\n2(1)\n3(2)\n0\n"},
        {2, 6, "river\n2\n2(1)\n3(2)\n6\n"},
        {5, 0, "river\n5\n2(1)\n3(2)\n0\n"},
        {4, 0, "river\n4\n5(4)\n6(5)\n0\n"},   // sediment labels for option 4
        {8, 8, "river\n8\n2(1)\n3(2)\n0\n"},   // coast is written 0
        {5, 11, "river\n5\n2(1)\n3(2)\n8\n"},  // the transient kind is written 8
        {15, 7, "river\n15\n2(1)\n3(2)\n7\n"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CaseControlText(L"river", row.option, labels, row.kind), row.expected) << row.option << " " << row.kind;
    // The text is UTF-8: five letters, two bytes for the umlaut and the line end make the 8 bytes
    // compared.
    EXPECT_EQ(CaseControlText(L"Fluss\u00e4", 1, labels, 0).substr(0, 8), "Fluss\xc3\xa4\n");
    // The control file holds one value per line, so a line break in a name would shift the values
    // after it.
    EXPECT_TRUE(HasControlCharacter(L"a\nb"));
    EXPECT_TRUE(HasControlCharacter(L"a\rb"));
    EXPECT_FALSE(HasControlCharacter(L"my river (2)"));
    EXPECT_EQ(LaunchRunLabel(4, labels), L"6(5)");
    EXPECT_EQ(LaunchRunLabel(2, labels), L"3(2)");
}

TEST(RunLaunch, RunRecordIsAddedOnceAndCarriesOptionAndSources)
{
    CRMRunSet runs;
    CRMRun* run = RecordRun(runs, 3, 5, L"2");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetName(), L"Run-3");
    EXPECT_EQ(run->GetId(), 3);
    EXPECT_EQ(run->m_option, 3);
    EXPECT_EQ(run->m_fromFlow, 2);
    EXPECT_EQ(run->m_fromSediment, 0);
    run->SetStatus(2);
    // The same number reuses its record: option and from-runs overwritten, no second one.
    CRMRun* again = RecordRun(runs, 3, 4, L"1");
    EXPECT_EQ(again, run);
    EXPECT_EQ(again->m_option, 4);
    EXPECT_EQ(again->m_fromFlow, 1);
    EXPECT_EQ(again->m_fromSediment, 1);
    int count = 0;
    // Walks the set to count its records; the cast keeps the compiler from warning about the
    // unused variable.
    for (const CRMRun& r : runs.m_runs) {
        (void)r;
        ++count;
    }
    EXPECT_EQ(count, 1);
    // An empty source text gives 0.
    EXPECT_EQ(RecordRun(runs, 4, 1, L"")->m_fromFlow, 0);
}

TEST(RunLaunch, ListingKeepsReadableResultsAndCountsEveryNamedOne)
{
    orva::test::TempFolder folder;
    // Written out of order on purpose; the listing must return runs 1, 2, 4. The times would give
    // another order, since Run-4 counts as 0 s.
    folder.WriteFile("river_Run-2(1).flw", "3600 1 2\n");
    folder.WriteFile("river_Run-1(0).flw", "  1.5e3\n");
    folder.WriteFile("river_Run-4(2).flw", "no number\n");   // listed as 0 s
    folder.WriteFile("river_Run-9.flw", "10\n");             // no "(": skipped, not counted
    folder.WriteFile("river_Run-8(1).flw3d", "10\n");        // another extension
    folder.WriteFile("other_Run-12(1).flw", "10\n");         // another project
    const ResultListing listing = ListResults(folder.Path(), L"river", ".flw");
    ASSERT_EQ(listing.entries.size(), 3u);
    EXPECT_EQ(listing.entries[0].text, L"1500s (Run-1)");
    EXPECT_EQ(listing.entries[1].text, L"3600s (Run-2)");
    EXPECT_EQ(listing.entries[1].run, 2);
    EXPECT_EQ(listing.entries[1].source, 1);
    EXPECT_DOUBLE_EQ(listing.entries[1].time, 3600.0);
    EXPECT_EQ(listing.entries[1].path, folder / "river_Run-2(1).flw");
    EXPECT_EQ(listing.entries[2].text, L"0s (Run-4)");
    // Run-9 has no bracket and Run-12 belongs to another project, so neither raises this number.
    EXPECT_EQ(listing.highestRun, 4);
    // ".flw" does not match "river_Run-8(1).flw3d", nor the other way round: the extension is
    // compared whole.
    EXPECT_EQ(ListResults(folder.Path(), L"river", ".flw3d").highestRun, 8);
    EXPECT_TRUE(ListResults(folder / "missing", L"river", ".flw").entries.empty());
}

TEST(RunLaunch, UnreadableResultIsNotListedButRaisesTheRunNumber)
{
    // Permission bits do not stop root, so the file locked below would be listed after all.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    orva::test::TempFolder folder;
    folder.WriteFile("river_Run-1(0).sdm", "60\n");
    const std::string locked = folder.WriteFile("river_Run-6(1).sdm", "60\n");
    chmod(locked.c_str(), 0);
    const ResultListing listing = ListResults(folder.Path(), L"river", ".sdm");
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].run, 1);
    // The locked file still holds its number; a new run numbered above this one cannot meet its
    // name.
    EXPECT_EQ(listing.highestRun, 6);
}

TEST(RunLaunch, HugeResultCostsOneSmallRead)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("river_Run-3(2).flw", "7200 1 2\n");
    // Sparse: five gigabytes on paper, nothing on disk.
    ASSERT_EQ(truncate(path.c_str(), 5LL << 30), 0);
    double time = 0;
    ASSERT_TRUE(ReadResultTime(path, time));
    EXPECT_DOUBLE_EQ(time, 7200.0);
}

// The heads Run Simulation reads before a start: the ".sgp"'s count of size classes and a
// result's time. A fifo in a file's place is not opened (the open would wait for a writer).
TEST(RunLaunch, TheHeadsReadBeforeAStartTakeOnlyRegularFiles)
{
    orva::test::TempFolder folder;
    const struct {
        const char* what;
        const char* content;  // null: no file
        int count;
        bool opened;
    } cases[] = {
        {"three classes", "3\n0.001\n0.002\n0.004\n3\t0.05\n", 3, true},
        {"no number", "classes\n", 0, true},
        {"empty", "", 0, true},
        {"missing", nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / "river.sgp";
        // Removes the previous row's file, without which the "missing" row would find it.
        orva::RemoveFile(path);
        if (c.content)
            folder.WriteFile("river.sgp", c.content);
        // Starts as the opposite of the expected value, so the check fails if the function does
        // not set it. It is what tells an empty file from a missing one, as both give a count of
        // 0.
        bool opened = !c.opened;
        EXPECT_EQ(ReadSizeClassCount(path, opened), c.count);
        EXPECT_EQ(opened, c.opened);
    }
    const std::string pipe = folder / "fifo.sgp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    bool opened = true;
    EXPECT_EQ(ReadSizeClassCount(pipe, opened), 0);
    EXPECT_FALSE(opened);
    double time = 1.0;
    EXPECT_FALSE(ReadResultTime(pipe, time));
}

TEST(RunLaunch, RunCopiesAreMadeFromTheCaseFilesThatExist)
{
    orva::test::TempFolder folder;
    const std::string stem = folder / "river";
    folder.WriteFile("river.nsg", "strings");
    folder.WriteFile("river.flw_pmt", "flow");
    folder.WriteFile("river_Run-3(2).nsg", "old copy");
    // Counts the copies made, here two. A copy is named stem, "_Run-", label and extension; an
    // older copy is replaced, and a case file that does not exist, such as ".ldk", is skipped.
    EXPECT_EQ(MakeRunCopies(stem, L"3(2)"), 2);
    EXPECT_EQ(folder.ReadFile("river_Run-3(2).nsg"), "strings");
    EXPECT_EQ(folder.ReadFile("river_Run-3(2).flw_pmt"), "flow");
    EXPECT_FALSE(orva::PathExists(folder / "river_Run-3(2).ldk"));
}

TEST(RunLaunch, ProgramOfTheModelKind)
{
    // The GPU flag matters for kind 4 and is ignored for kind 3.
    const struct {
        int kind;
        bool gpu;
        const char* suffix;
    } rows[] = {{0, false, ""}, {6, false, ""}, {7, false, "_hyd"}, {8, false, "_coast"},
                {4, true, "_cuda"}, {4, false, ""}, {3, true, ""}};
    for (const auto& row : rows)
        EXPECT_EQ(ProgramSuffix(row.kind, row.gpu), row.suffix) << row.kind;
    // The ".sh" script comes first, then the program itself, both with the suffix.
    EXPECT_EQ(LaunchArguments("/opt/orva/orva2d", "_hyd"),
              (std::vector<std::string>{"/opt/orva/orva2d_hyd.sh", "/opt/orva/orva2d_hyd"}));
    EXPECT_TRUE(TerminalPrefix("").empty());
    // A terminal that cannot be found gives an empty prefix, the same as no setting.
    EXPECT_TRUE(TerminalPrefix("no-such-terminal-program -e").empty());
    const std::vector<std::string> sh = TerminalPrefix("sh -c");
    ASSERT_EQ(sh.size(), 2u);
    // The first word is replaced by the file found for it, while the arguments stay as written.
    EXPECT_TRUE(orva::IsExecutableFile(sh[0]));
    EXPECT_EQ(sh[1], "-c");
}
