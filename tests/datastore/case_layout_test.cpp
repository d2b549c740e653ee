#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "datastore/case_layout.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(CaseLayout, Names)
{
    EXPECT_EQ(CaseName(3), L"Case-3");
    EXPECT_EQ(RunName(12), L"Run-12");
    EXPECT_EQ(CaseFolderPath(L"/data/reach", 3), L"/data/reach_Case-3");
    EXPECT_EQ(CasePath(L"/data/reach_Case-3", L"reach.geo"), L"/data/reach_Case-3/reach.geo");
}

TEST(CaseLayout, RunNumberFromResultName)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* project;
        std::optional<int> run;
    };
    const Case cases[] = {
        {L"reach_Run-12(2.5).flw", L"", 12},
        {L"reach_Run-12(2.5).flw", L"reach", 12},
        {L"reach_Run-12.flw", L"reach", std::nullopt},  // no "("
        {L"reach.flw", L"reach", std::nullopt},         // no "Run-"
        {L"reach_run-3(x).flw", L"", std::nullopt},     // "Run-" is case-sensitive
        {L"reach_Run-(x).flw", L"reach", 0},            // empty number text
        {L"reach_Run-ab(x).flw", L"reach", 0},
        {L"reach_Run-7b(x).flw", L"reach", 7},          // the leading integer
        {L"reach_Run-99999999999(x).flw", L"reach", 0},
        // A project whose own name holds "Run-": the number after its "_Run-".
        {L"Run-2_Run-5(x).flw", L"Run-2", 5},
        {L"RUN-2_Run-5(x).flw", L"Run-2", 5},
        // Without the project name the first "Run-" counts.
        {L"Run-2_Run-5(x).flw", L"", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunNumberFromResultName(c.name, c.project), c.run) << orva::Narrow(c.name);
}

// The case scan finds the highest case folder holding a project file among the folders
// that are there, named exactly as the cases are.
TEST(CaseLayout, HighestCaseHoldingProjectCountsOnlyCaseFoldersWithItsFiles)
{
    orva::test::TempFolder folder;
    const std::wstring key = orva::Widen(folder.Path()) + L"/reach";
    EXPECT_EQ(HighestCaseHoldingProject(key, L"reach"), 0);
    struct Entry {
        const char* path;
        bool holds;
    } entries[] = {
        {"reach_Case-1/reach.geo", true},
        {"reach_Case-12/reach.flw_pmt", true},
        {"reach_Case-40/other.geo", false},    // no file of the project
        {"reach_case-50/reach.geo", false},    // not the case folders' name
        {"reach_Case-060/reach.geo", false},   // nor with a leading zero
        {"reach_Case-1000/reach.geo", false},  // past the last case
        {"reachx_Case-70/reach.geo", false},   // another project's
    };
    for (const Entry& e : entries)
        folder.WriteFile(e.path, "");
    folder.WriteFile("reach_Case-99", "");  // a file, not a folder
    EXPECT_EQ(HighestCaseHoldingProject(key, L"reach"), 12);
    EXPECT_EQ(HighestCaseHoldingProject(key, L"REACH"), 12);  // files are matched without regard to case
    folder.WriteFile("reach_Case-999/reach_Run-1(x).flw", "");
    EXPECT_EQ(HighestCaseHoldingProject(key, L"reach"), 999);
}

TEST(CaseLayout, ProbesCompareLiteralPrefixesWithoutRegardToCase)
{
    orva::test::TempFolder folder;
    const std::wstring path = orva::Widen(folder.Path());
    EXPECT_FALSE(FolderHoldsProjectFile(path + L"/absent", L"reach"));

    folder.WriteFile("reach_Run-1(x).flw", "");
    EXPECT_TRUE(FolderHoldsProjectFile(path, L"reach"));
    EXPECT_TRUE(FolderHoldsProjectFile(path, L"REACH"));
    EXPECT_FALSE(FolderHoldsCaseFile(path, L"reach"));  // only S with an extension counts
    EXPECT_FALSE(FolderHoldsProjectFile(path, L"rea?h"));
    EXPECT_FALSE(FolderHoldsProjectFile(path, L"r*"));

    folder.WriteFile("Reach.GEO", "");
    EXPECT_TRUE(FolderHoldsCaseFile(path, L"reach"));
    EXPECT_FALSE(FolderHoldsCaseFile(path, L"rea"));

    folder.WriteFile("reach_Run-2(y).sdm", "");
    folder.WriteFile("reach_Run-3.flw_pmt", "");
    folder.WriteFile("reach_Run-4(z).flw3d", "");
    const std::vector<std::wstring> flow = ListRunResults(path, L"reach", L".flw");
    EXPECT_EQ(flow, (std::vector<std::wstring>{L"reach_Run-1(x).flw"}));
    EXPECT_EQ(ListRunResults(path, L"reach", L".sdm"), (std::vector<std::wstring>{L"reach_Run-2(y).sdm"}));
}

}
