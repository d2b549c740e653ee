// The paths of a commit and the deletion of the results a changed mesh size makes stale: the
// substring rules as a table, and a case folder where only the project's own regular result
// files go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/number_format.h"
#include "tests/support/temp_folder.h"
#include "tools/edit_commit.h"

namespace fs = std::filesystem;

// The case folder is the project path, an underscore and the case name; the stem repeats the
// project name inside it. The new case is numbered from the last argument, 3 + 1 = 4, not from the
// current name "Case-2".
TEST(EditCommitTest, PathsOfTheCurrentAndTheNewCase)
{
    const edit_commit::Paths p = edit_commit::MakePaths(L"/d/river", L"Case-2", 3);
    EXPECT_EQ(p.projectName, L"river");
    EXPECT_EQ(p.caseFolder, L"/d/river_Case-2");
    EXPECT_EQ(p.stem, L"/d/river_Case-2/river");
    EXPECT_EQ(p.newCase, 4);
    EXPECT_EQ(p.newFolder, L"/d/river_Case-4");
    EXPECT_EQ(p.newStem, L"/d/river_Case-4/river");
}

TEST(EditCommitTest, ResultNamesByTheirSubstrings)
{
    // Text after the extension does not rule a name out (".flw3d" and ".sed_r" are results), but
    // "_pmt" does, even with ".bak" behind it.
    const struct {
        const char* name;
        bool result;
    } cases[] = {
        {"river_Run-1.flw", true},    {"river.flw_pmt", false},    {"river.flw3d", true},
        {"river_Run-2.sdm", true},    {"river.mdw", true},         {"river.mds", true},
        {"river.ch_mdw", true},       {"river.ch_his", true},      {"river.wq_mdw", true},
        {"river.wq_his", true},       {"river.his", true},         {"river_Run-1.sed", true},
        {"river.sed_pmt", false},     {"river.geo", false},        {"river.nsg", false},
        {"river.bed", false},         {"river.sed_r", true},       {"river.sed_pmt.bak", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit_commit::IsResultFileName(c.name), c.result) << c.name;
}

TEST(EditCommitTest, DeletionTakesOnlyTheProjectsRegularResultFiles)
{
    orva::test::TempFolder folder;
    folder.WriteFile("outside/river_Run-1.flw", "outside");
    for (const char* name : {"river_Run-1.flw", "river.mdw", "river.his", "river_Run-2.sed", "river.flw3d",
                             "river.flw_pmt", "river.sed_pmt", "river.geo", "river.nsg", "other.flw",
                             "river2.flw"})
        folder.WriteFile(std::string("river_Case-1/") + name, name);
    // A folder and a link whose names pass the rules, so only their file type can save them.
    fs::create_directories(folder / "river_Case-1/river_Run-3.flw");
    fs::create_symlink(folder / "outside/river_Run-1.flw", folder / "river_Case-1/river_link.flw");

    // The last argument names a file to keep: river.flw3d would otherwise count as a result.
    const auto deleted =
        edit_commit::DeleteResults(orva::Widen(folder / "river_Case-1"), L"river", "river.flw3d");

    EXPECT_EQ(deleted.size(), 4u);
    for (const char* gone : {"river_Run-1.flw", "river.mdw", "river.his", "river_Run-2.sed"})
        EXPECT_FALSE(fs::exists(folder / (std::string("river_Case-1/") + gone))) << gone;
    // river2.flw begins with the project's name and still belongs to another project.
    for (const char* kept : {"river.flw3d", "river.flw_pmt", "river.sed_pmt", "river.geo", "river.nsg", "other.flw",
                             "river2.flw", "river_Run-3.flw"})
        EXPECT_TRUE(fs::exists(folder / (std::string("river_Case-1/") + kept))) << kept;
    // Asked of the link itself, since fs::exists would follow it to the target.
    EXPECT_TRUE(fs::is_symlink(folder / "river_Case-1/river_link.flw")) << "a link is not deleted";
    EXPECT_EQ(folder.ReadFile("outside/river_Run-1.flw"), "outside") << "nor its target";
}

TEST(EditCommitTest, DeletionInAFolderThatIsNotThereDoesNothing)
{
    // A missing folder gives an empty list rather than an exception.
    EXPECT_TRUE(edit_commit::DeleteResults(L"/nonexistent/river_Case-1", L"river", "").empty());
}
