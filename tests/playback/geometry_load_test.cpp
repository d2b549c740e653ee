/*
 * Loads cases from real files in a temporary folder and checks both the state they leave and the
 * bytes on disk. A case's model kind is settled first, from its ".model" and ".fuz" files, and the
 * mesh is read under that kind. The sandbag exchange files are reset separately and only need the
 * case's file names. Global data outlives a case switch, so several tests start from values that
 * an earlier case would have left behind.
 */
#include <gtest/gtest.h>

#include "boundary/sandbag_set.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "playback/geometry_load.h"
#include "tests/datastore/geo_case_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

class GeometryLoadFilesTest : public ::testing::Test {
protected:
    // The file names come from the project key and the case name, so both must be set before
    // CaseFiles::Of is called; a later change of case needs a new call. The "keep" file is there
    // only so that the folder "river_Case-2" exists.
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

// Each row sets the kind in force, runs the load and compares the result. A readable ".model" wins
// over the old kind, and an absent or unreadable one keeps it. Kind 6 survives only when the level
// file exists: "6" without levels gives 0, as does a leftover 6, while a leftover 3 or 4 stays.
TEST_F(GeometryLoadFilesTest, TheCaseOwnsItsModelKindAndNoFileIsWritten)
{
    // content nullptr: the case has no ".model"; the kind in force before is `before`.
    const struct {
        const char* content;
        bool levelFile;
        int before, after;
    } cases[] = {
        {nullptr, false, 3, 3},
        {nullptr, true, 6, 6},
        {nullptr, false, 6, 0},  // the 3D kind of the case before, kept by a case without levels
        {"2\n", false, 0, 2},
        {"2\n", true, 6, 2},
        {"6\r\n", true, 0, 6},
        {"6\n", false, 0, 0},  // 3D without levels is read as 2D
        {"garbage\n", false, 4, 4},
        {"garbage\n", false, 6, 0},
        {"", false, 6, 0},
    };
    for (const auto& c : cases) {
        const std::string label = c.content ? c.content : "<no file>";
        // The rows share one folder, so both files are written or removed for each row; otherwise
        // a row would see its predecessor's files.
        std::remove((folder / "river_Case-2/river.model").c_str());
        if (c.content)
            folder.WriteFile("river_Case-2/river.model", c.content);
        if (c.levelFile)
            folder.WriteFile("river_Case-2/river.fuz", "1\n");
        else
            std::remove((folder / "river_Case-2/river.fuz").c_str());
        global->m_modelKind = c.before;
        const ModelKindFileOutcome outcome = ApplyModelKindFile(files, global.Get());
        EXPECT_EQ(outcome.existed, c.content != nullptr) << label;
        EXPECT_EQ(global->m_modelKind, c.after) << label << " after " << c.before;
        // The load must leave the file byte for byte as it was, including a "\r\n" ending or
        // unreadable text.
        if (c.content)
            EXPECT_EQ(folder.ReadFile("river_Case-2/river.model"), c.content) << label;
        else
            EXPECT_FALSE(orva::PathExists(orva::Narrow(files.Path(L".model")))) << "a load writes no \".model\"";
    }
}

TEST_F(GeometryLoadFilesTest, SandbagExchangeIsWrittenAfresh)
{
    folder.WriteFile("river_Case-2/river.sandbg10", "5\t7\t3.5\n");
    // The set holds one bag in memory while the files end up with zero counts, which shows that
    // the reset writes empty lists and not the contents of the set.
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
    // This set starts empty, so a count of 2 can only have come from the file.
    CSandbagSet read;
    EXPECT_TRUE(ResetSandbagExchange(files, read));
    EXPECT_EQ(read.Count(), 2);
    EXPECT_EQ(folder.ReadFile("river_Case-2/river.un_sdg"), before);
}

// With no case folder the reset reports failure through its return value, and a missing ".model"
// reports existed as false and leaves the kind at 1.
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

// A case switch (the project tree's "Load" of another case) reads the new case's model
// kind and mesh without the reset a document open makes: a geo-referenced mesh loaded
// after a 3D case must still be saved as one and reopen.
TEST(GeometryLoadSequenceTest, AGeoReferencedCaseAfterA3DCaseIsSavedAsItselfAndReopens)
{
    GeoCase c;
    c.Write(".model", "6\n");
    // Two blocks of three elevations, 0, 5, 10 and 5, 7.5, 10, which give the level count of 3
    // expected below. These asserts make sure that there really is 3D state to leave behind before
    // the switch.
    c.Write(".fuz", "1\t1\t0\t1\t0\r\n0\r\n5\r\n10\r\n2\t1\t0\t1\t0\r\n5\r\n7.5\r\n10\r\n");
    ASSERT_TRUE(ApplyModelKindFile(CaseFiles::Of(c.global.Get()), c.global.Get()).existed);
    c.Load("2\t1\t2\r\n0 0 10 0 0 0.03\r\n1000 0 10 5 0 0.03\r\n");
    ASSERT_EQ(c.global->m_modelKind, 6);
    ASSERT_EQ(c.global->m_levelCount, 3);
    ASSERT_NE(c.Scalar(L"3D Bed Level"), nullptr);

    // Eight values per node mark the geo-referenced layout, kind 5. The numbers carry eight
    // decimals because the saved file is compared with this text as a whole, so a change in the
    // writer's number format fails here too.
    const std::string geoReferenced = "2\t2\r\n"
                                      "0.00000000\t0.00000000\t3.00000000\t1.00000000\t0\t0.03000000\t7.25000000\t50.50000000\r\n"
                                      "5.00000000\t0.00000000\t3.00000000\t2.00000000\t0\t0.03000000\t7.50000000\t50.50000000\r\n"
                                      "0.00000000\t5.00000000\t3.00000000\t1.50000000\t0\t0.04000000\t7.25000000\t50.75000000\r\n"
                                      "5.00000000\t5.00000000\t3.00000000\t2.50000000\t0\t0.03000000\t7.50000000\t50.75000000\r\n";
    c.folder.WriteFile("proj_Case-2/proj.model", "0\n");
    const std::string path = c.folder.WriteFile("proj_Case-2/proj.geo", geoReferenced);
    c.global->m_caseName = L"Case-2";
    // The kind must be replaced before the mesh is read, since 6 is still in force from the first
    // case.
    ApplyModelKindFile(CaseFiles::Of(c.global.Get()), c.global.Get());
    c.manager.ReadGeoMesh(orva::Widen(path), c.global->m_projectKey);
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    EXPECT_EQ(c.global->m_meshLayoutKind, 5);
    EXPECT_EQ(c.global->m_levelCount, 0);

    // Saving goes over the file just read, so the second read below works on the program's own
    // output.
    ASSERT_EQ(c.manager.WriteGeoMesh(orva::Widen(path)), 1);
    EXPECT_EQ(c.folder.ReadFile("proj_Case-2/proj.geo"), geoReferenced);
    c.manager.ReadGeoMesh(orva::Widen(path), c.global->m_projectKey);
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());
    EXPECT_EQ(c.global->m_meshLayoutKind, 5);
    EXPECT_EQ(c.manager.m_mesh->GetNodeCount(), 4);
    // Index 3 is the fourth node, whose last column is 50.75. The 3D scalar must be gone as well,
    // or the first case would show through in the second.
    EXPECT_EQ(c.Scalar(L"Latitude")->GetValue(3), 50.75);
    EXPECT_EQ(c.Scalar(L"3D Bed Level"), nullptr);
}
