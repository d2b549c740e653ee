// The file rules of the case commands, over a project built on disk: three cases with a
// gap, a stray case folder without project files, Case-10, links pointing outside and a
// subfolder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/number_format.h"
#include "platform/paths.h"
#include "project/case_management.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using namespace case_files;

namespace {

// Builds the project anew on disk for each test, so a test may add files or folders without
// disturbing another. Case-1 holds a mix of own files, run copies, a subfolder and links; the
// other cases serve the numbering and the checks on names that begin alike.
class CaseFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Lies outside the project. The links made below lead here, so a rule that followed one
        // would reach a file that does not belong to the case.
        root.WriteFile("outside/victim.txt", "keep");
        project = root / "proj";
        root.WriteFile("proj/reach.geo", "2 2");
        // Near misses stand beside the matches: Run-20 begins like Run-2, and reach_Run-2.flw_pmt
        // lacks the part in parentheses that a run copy carries.
        for (const char* name : {"reach.geo", "reach.flw_pmt", "sub/inner.geo", "reach_Run-2(Rest).flw_pmt",
                                 "reach_Run-2(Run-1).nsg", "reach_Run-2(Rest).ldk", "reach_Run-20(Rest).flw_pmt",
                                 "reach_Run-2(Rest).flw", "reach_Run-2.flw_pmt", "reach_Run-1(Rest).sed_pmt"})
            root.WriteFile(std::string("proj/reach_Case-1/") + name, "x");
        root.WriteFile("proj/reach_Case-3/reach.geo", "x");
        root.WriteFile("proj/reach_Case-10/reach.geo", "x");
        fs::create_directories(project + "/reach_Case-5");  // stray: no project files
        // These names test where Case-1 ends: a dot or an underscore may follow it, while a
        // further digit makes it another case. reach_Case-12 is a plain file, not a folder.
        for (const char* name : {"reach_Case-1.log", "reach_Case-1_old.txt", "reach_Case-10.log", "reach_Case-12"})
            root.WriteFile(std::string("proj/") + name, "x");
        fs::create_symlink(root / "outside/victim.txt", project + "/reach_Case-1.lnk");
        fs::create_symlink(root / "outside/victim.txt", project + "/reach_Case-1/linked.geo");
        // Has the name of a copy of Run-2, so only its being a link can keep it out of the
        // results.
        fs::create_symlink(root / "outside/victim.txt", project + "/reach_Case-1/reach_Run-2(Link).nsg");
        // A check that follows this link finds nothing, yet the name is taken. The numbering has
        // to count Case-6 as used.
        fs::create_symlink(root / "nowhere", project + "/reach_Case-6");  // dangling
        fs::create_symlink(root / "outside", project + "/reach_Case-7");
    }
    std::string CaseFolder(int n) const { return project + "/reach_Case-" + std::to_string(n); }

    orva::test::TempFolder root;
    std::string project;
};

// Takes its own copy and returns it ordered, so lists can be compared whatever order the folder
// was read in.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

}

TEST(CaseNumberOfName, TakesOnlyCaseAndAPlainNumberUpTo999)
{
    // Refusing a leading zero means that Case-01 cannot stand for the same case as Case-1. The
    // match is case-sensitive, and nothing may follow the digits.
    const struct {
        const wchar_t* name;
        std::optional<int> number;
    } cases[] = {{L"Case-1", 1},         {L"Case-10", 10},         {L"Case-999", 999}, {L"Case-0", std::nullopt},
                 {L"Case-01", std::nullopt}, {L"Case-1000", std::nullopt}, {L"Case-", std::nullopt},
                 {L"case-1", std::nullopt}, {L"Case-1a", std::nullopt}, {L"Case--1", std::nullopt},
                 {L"Run-1", std::nullopt},  {L"", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CaseNumberOfName(c.name), c.number) << orva::Narrow(c.name);
}

TEST_F(CaseFilesTest, NewCaseNumberSkipsEveryExistingFolderAboveTheHighestCase)
{
    const std::wstring key = orva::Widen(project + "/reach");
    // The search starts one above the highest known case and steps over names that exist on disk.
    // From 4 it passes the stray folder 5, the dangling link 6 and the linked folder 7, and gives
    // 8. From 9 it passes 10 and gives 11. From 0 it gives 2, so a gap is filled when the start
    // lies below it. Above 999 there is no number left, and the result is empty.
    const struct {
        int highest;
        std::optional<int> next;
    } cases[] = {{3, 4}, {4, 8}, {0, 2}, {9, 11}, {10, 11}, {998, 999}, {999, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(NextFreeCaseNumber(key, c.highest), c.next) << c.highest;
}

TEST(CloneRuleFor, CopiesByEndingPatternAndMarkerAndAsksForTheHistories)
{
    // The case's own files are matched on the stem plus an ending, regardless of letter case, so
    // reach.geo is copied but other.geo and reachX.his are not. Markers such as .sbag_inv match
    // under another stem too. A name with subdomain_ or LocalMesh_ still needs a known ending:
    // with .geo it is copied, with .txt skipped. Only the plain reach.his and reach.sed lead to a
    // question; reach.subdomain_3.his is copied without one.
    const struct {
        const char* name;
        CloneRule rule;
    } cases[] = {
        {"reach.geo", CloneRule::Copy},
        {"REACH.GEO", CloneRule::Copy},
        {"reach.prs.F", CloneRule::Copy},
        {"reach_besttrack.dat", CloneRule::Copy},
        {"reach.his_r", CloneRule::Copy},
        {"reach.his", CloneRule::AskFlowHistory},
        {"reach.sed", CloneRule::AskSedimentHistory},
        {"reach.subdomain_3.his", CloneRule::Copy},
        {"reach.subdomain_.knb", CloneRule::Copy},
        {"reach.LocalMesh_A.geo", CloneRule::Copy},
        {"reach.LocalMesh_A.txt", CloneRule::Skip},
        {"reach.subdomain_3.txt", CloneRule::Skip},
        {"reach_Run-2(Rest).flw", CloneRule::Copy},
        {"reach_Run-2(Rest).nsg", CloneRule::Skip},  // the endings name the case's own files only
        {"reach_Run-2(Rest).flw_pmt", CloneRule::Copy},
        {"other.sbag_inv", CloneRule::Copy},
        {"x.WQ_1", CloneRule::Copy},
        {"x.Ch_2", CloneRule::Copy},
        {"x.cs_3", CloneRule::Copy},
        {"x.FLW", CloneRule::Skip},  // the other markers are literal
        {"reach.his.bak", CloneRule::Skip},
        {"reach.geo.bak", CloneRule::Skip},
        {"other.geo", CloneRule::Skip},
        {"reach.cif", CloneRule::Skip},
        // What the case needs to run beside its ".nsg", structures and mesh.
        {"reach.bnd", CloneRule::Copy},
        {"reach.hyd", CloneRule::Copy},
        {"reach.rat", CloneRule::Copy},
        {"reach.bdl", CloneRule::Copy},
        {"reach.ssl", CloneRule::Copy},
        {"reach.sd_tdl", CloneRule::Copy},
        {"reach_outlet_wl.dat", CloneRule::Copy},
        {"reach_qsinlet.dat", CloneRule::Copy},
        {"reach.bank_line", CloneRule::Copy},
        {"reach_IBW.DAT", CloneRule::Copy},
        {"other.bnd", CloneRule::Skip},
        {"reachX.his", CloneRule::Skip},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CloneRuleFor(c.name, "reach"), c.rule) << c.name;
}

TEST_F(CaseFilesTest, CaseDeletionTakesOnlyRegularFilesOfThatCaseAndNoLink)
{
    // Left out are sub/inner.geo, because subfolders are not entered, and the links in the case
    // folder and beside it. Files of both runs belong to the case, so Run-2 and Run-20 appear
    // together here.
    const std::vector<std::string> expected = Sorted({
        CaseFolder(1) + "/reach.geo",
        CaseFolder(1) + "/reach.flw_pmt",
        CaseFolder(1) + "/reach_Run-2(Rest).flw_pmt",
        CaseFolder(1) + "/reach_Run-2(Run-1).nsg",
        CaseFolder(1) + "/reach_Run-2(Rest).ldk",
        CaseFolder(1) + "/reach_Run-20(Rest).flw_pmt",
        CaseFolder(1) + "/reach_Run-2(Rest).flw",
        CaseFolder(1) + "/reach_Run-2.flw_pmt",
        CaseFolder(1) + "/reach_Run-1(Rest).sed_pmt",
        project + "/reach_Case-1.log",
        project + "/reach_Case-1_old.txt",
    });
    EXPECT_EQ(Sorted(CaseFilesToDelete(project, "reach", "Case-1")), expected);
    // Case-10 begins with Case-1, yet neither list may hold a file of the other.
    EXPECT_EQ(Sorted(CaseFilesToDelete(project, "reach", "Case-10")),
              Sorted({CaseFolder(10) + "/reach.geo", project + "/reach_Case-10.log"}));
    EXPECT_TRUE(CaseFilesToDelete(project, "reach", "Case-7").empty()) << "a case folder that is a link";
    // The stray folder holds no files, and the folder itself is not listed.
    EXPECT_TRUE(CaseFilesToDelete(project, "reach", "Case-5").empty());
}

TEST_F(CaseFilesTest, RunCopiesAreThoseOfExactlyThatRun)
{
    // Not returned are the Run-20 copy, the name without parentheses, the .flw result and the link
    // named like a copy. The results are bare file names, unlike the full paths from
    // CaseFilesToDelete.
    EXPECT_EQ(Sorted(RunCopies(CaseFolder(1), "reach", "Run-2", RunCopyMarkers())),
              Sorted({"reach_Run-2(Rest).flw_pmt", "reach_Run-2(Run-1).nsg", "reach_Run-2(Rest).ldk"}));
    EXPECT_EQ(RunCopies(CaseFolder(1), "reach", "Run-1", RunCopyMarkers()),
              std::vector<std::string>{"reach_Run-1(Rest).sed_pmt"});
    // The last argument narrows the search: with .nsg alone, the two Rest copies drop out.
    EXPECT_EQ(RunCopies(CaseFolder(1), "reach", "Run-2", {".nsg"}), std::vector<std::string>{"reach_Run-2(Run-1).nsg"});
    EXPECT_TRUE(RunCopies(CaseFolder(1), "reach", "Run-3", RunCopyMarkers()).empty());
}

TEST_F(CaseFilesTest, AResultIsDeletedOnlyWhenItLiesDirectlyInTheCaseFolder)
{
    const std::string folder = CaseFolder(1);
    // The path is judged by where it leads, not by its text: sub/.. comes back to the case folder
    // and passes, while /../ leaves it and fails. A link is refused although it lies in the
    // folder, and so are a missing file and the folder itself.
    const struct {
        std::string path;
        bool inside;
    } cases[] = {
        {folder + "/reach_Run-2(Rest).flw", true},
        {folder + "/sub/../reach_Run-2(Rest).flw", true},
        {folder + "/sub/inner.geo", false},
        {folder + "/linked.geo", false},
        {folder + "/../reach_Case-1.log", false},
        {root / "outside/victim.txt", false},
        {folder + "/missing.flw", false},
        {folder, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRegularFileDirectlyIn(c.path, folder), c.inside) << c.path;
}

TEST_F(CaseFilesTest, CloneCopiesRegularFilesByTheRulesAndAsksOnlyForHistories)
{
    // SetUp makes no history files, so these two are added to bring up both questions.
    root.WriteFile("proj/reach_Case-1/reach.his", "h");
    root.WriteFile("proj/reach_Case-1/reach.sed", "s");
    fs::create_symlink(root / "outside/victim.txt", project + "/reach_Case-1/reach.bed");
    const std::string target = project + "/reach_Case-4";
    fs::create_directories(target);
    std::vector<CloneRule> asked;
    int steps = 0;
    const int copied = CloneCaseFiles(
        CaseFolder(1), target, "reach",
        [&](CloneRule rule) {
            asked.push_back(rule);
            // Answers no for the flow history and yes for the sediment history, so reach.sed must
            // arrive in the target and reach.his must not.
            return rule == CloneRule::AskSedimentHistory;
        },
        [&] { ++steps; });
    EXPECT_EQ(asked, (std::vector<CloneRule>{CloneRule::AskFlowHistory, CloneRule::AskSedimentHistory}));
    // The .nsg, .ldk and .sed_pmt run copies are missing because their rule is Skip, and the links
    // and the subfolder are not copied. The list is in byte order, where ( comes before . and .
    // before 0, and it is compared unsorted, so ListFolder has to return that order.
    const std::vector<std::string> expected = {"reach.flw_pmt", "reach.geo", "reach.sed", "reach_Run-2(Rest).flw",
                                               "reach_Run-2(Rest).flw_pmt", "reach_Run-2.flw_pmt",
                                               "reach_Run-20(Rest).flw_pmt"};
    EXPECT_EQ(orva::ListFolder(target), expected);
    EXPECT_EQ(copied, static_cast<int>(expected.size()));
    // The step callback also runs for files that are skipped or declined. Progress therefore
    // reaches the number of files in the source folder, not the seven that were copied.
    EXPECT_EQ(steps, static_cast<int>(orva::ListFolder(CaseFolder(1), {}, {}, orva::ListKind::Files).size()));
    EXPECT_FALSE(fs::is_symlink(target + "/linked.geo"));
}
