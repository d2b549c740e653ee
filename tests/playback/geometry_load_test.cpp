#include <gtest/gtest.h>

#include "boundary/sandbag_set.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "playback/geometry_load.h"
#include "tests/support/temp_folder.h"

namespace {

class GeometryLoadFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        global->m_projectKey = orva::Widen(folder / "river");
        global->m_caseName = L"Case-2";
        files = CaseFiles::Of(global.Get());
        folder.WriteFile("river_Case-2/keep", "");
    }

    orva::test::TempFolder folder;
    CGlobalDataOwner global;
    CaseFiles files;
};

TEST_F(GeometryLoadFilesTest, CaseFilesAreNamedAfterTheProject)
{
    EXPECT_EQ(files.Path(L".model"), orva::Widen(folder / "river_Case-2/river.model"));
}

TEST_F(GeometryLoadFilesTest, AMissingModelKindFileIsCreatedWithTheCurrentKind)
{
    global->m_modelKind = 3;
    const ModelKindFileOutcome outcome = ApplyModelKindFile(files, global.Get());
    EXPECT_FALSE(outcome.existed);
    EXPECT_FALSE(outcome.hidePlotBar);
    EXPECT_EQ(folder.ReadFile("river_Case-2/river.model"), "3\n");
    EXPECT_EQ(global->m_modelKind, 3);
}

TEST_F(GeometryLoadFilesTest, TheModelKindFileDecidesTheKind)
{
    const struct {
        const char* content;
        bool levelFile;
        int before, after;
        bool hide;
    } cases[] = {
        {"2\n", false, 0, 2, true},
        {"6\r\n", true, 0, 6, false},
        {"6\n", false, 0, 0, false},  // 3D without levels is read as 2D; the bar stays as it is
        {"garbage\n", false, 4, 4, true},
        {"", false, 6, 0, false},
    };
    for (const auto& c : cases) {
        folder.WriteFile("river_Case-2/river.model", c.content);
        if (c.levelFile)
            folder.WriteFile("river_Case-2/river.fuz", "1\n");
        else
            std::remove((folder / "river_Case-2/river.fuz").c_str());
        global->m_modelKind = c.before;
        const ModelKindFileOutcome outcome = ApplyModelKindFile(files, global.Get());
        EXPECT_TRUE(outcome.existed);
        EXPECT_EQ(global->m_modelKind, c.after) << c.content;
        EXPECT_EQ(outcome.hidePlotBar, c.hide) << c.content;
    }
}

TEST_F(GeometryLoadFilesTest, SandbagExchangeIsWrittenAfresh)
{
    folder.WriteFile("river_Case-2/river.sandbg10", "5\t7\t3.5\n");
    CSandbagSet unplaced;
    unplaced.AddBag();
    EXPECT_TRUE(ResetSandbagExchange(files, unplaced));
    EXPECT_EQ(folder.ReadFile("river_Case-2/river.sandbg10"), "0\t0\t0\n");
    EXPECT_EQ(folder.ReadFile("river_Case-2/river.leveebed"), "0\n");
    EXPECT_EQ(folder.ReadFile("river_Case-2/river.un_sdg"), "0\n");
    EXPECT_EQ(unplaced.Count(), 1);  // nothing was read into it

    // An existing list of unplaced bags is read, not overwritten.
    CSandbagSet written;
    written.AddBags(2);
    ASSERT_TRUE(written.WriteFile(files.Path(L".un_sdg")));
    const std::string before = folder.ReadFile("river_Case-2/river.un_sdg");
    CSandbagSet read;
    EXPECT_TRUE(ResetSandbagExchange(files, read));
    EXPECT_EQ(read.Count(), 2);
    EXPECT_EQ(folder.ReadFile("river_Case-2/river.un_sdg"), before);
}

TEST_F(GeometryLoadFilesTest, AnUnwritableCaseFolderIsNoCrash)
{
    global->m_caseName = L"Case-9";  // no such folder
    files = CaseFiles::Of(global.Get());
    CSandbagSet unplaced;
    EXPECT_FALSE(ResetSandbagExchange(files, unplaced));
    global->m_modelKind = 1;
    EXPECT_FALSE(ApplyModelKindFile(files, global.Get()).existed);
    EXPECT_EQ(global->m_modelKind, 1);
}

}
