#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "datastore/geo_mesh_reader.h"
#include "tests/datastore/geo_case_fixture.h"

namespace {

std::string FirstLines(const std::string& text, int count)
{
    std::size_t pos = 0;
    for (int k = 0; k < count && pos != std::string::npos; ++k) {
        pos = text.find('\n', pos);
        if (pos != std::string::npos)
            ++pos;
    }
    return text.substr(0, pos);
}

}

TEST(GeoMeshWriter, WritesTabSeparatedFixedLinesThatReadBack)
{
    GeoCase c;
    c.Load(ThreeByTwoGeo());
    ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1);
    const std::string text = c.Read(".geo");
    EXPECT_EQ(FirstLines(text, 3), "3\t2\r\n"
                                   "0.00000000\t0.00000000\t5.00000000\t0.00000000\t0\t0.03000000\r\n"
                                   "10.00000000\t0.00000000\t5.00000000\t1.00000000\t0\t0.03000000\r\n");
    // BuildElements gave the inactive corner the boundary code; every node keeps its line.
    GeoMeshFile back;
    std::wstring error;
    ASSERT_TRUE(ParseGeoMeshFile(text, back, error)) << orva::Narrow(error);
    ASSERT_EQ(back.NodeCount(), 6);
    EXPECT_EQ(back.nodes[5].m_z, 3.0);
    EXPECT_EQ(back.nodes[2].m_type, c.manager.m_mesh->GetNode(2)->m_type);
}

TEST(GeoMeshWriter, HeaderFollowsModelKindAndLevelCount)
{
    struct Row {
        int modelKind;
        int levelCount;
        const char* header;
    } rows[] = {{0, 1, "3\t2\r\n"}, {0, 5, "3\t2\t4\r\n"}, {6, 2, "3\t2\t1\r\n"}};
    for (const Row& row : rows) {
        GeoCase c;
        c.Load(ThreeByTwoGeo());
        c.global->m_modelKind = row.modelKind;
        c.global->m_levelCount = row.levelCount;
        ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".out.geo")), 1);
        EXPECT_EQ(FirstLines(c.Read(".out.geo"), 1), row.header);
    }
}

TEST(GeoMeshWriter, RoughnessIsConvertedOnceIntoTheChosenKind)
{
    struct Row {
        int kind;
        const char* stored;
        const char* written;
    } rows[] = {{1, "0.001", "0.01581139"}, {0, "0.03", "0.04665600"}};
    for (const Row& row : rows) {
        GeoCase c;
        c.Load(std::string("1\t1\r\n0 0 5 1 0 ") + row.stored + "\r\n");
        c.manager.m_parameters->m_roughnessOption = row.kind;
        c.manager.m_parameters->m_convertRoughnessInGeo = 1;
        ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1);
        const std::string expected = std::string("0.00000000\t0.00000000\t5.00000000\t1.00000000\t0\t") + row.written + "\r\n";
        EXPECT_EQ(c.Read(".geo").substr(5), expected);
        EXPECT_EQ(c.manager.m_parameters->m_convertRoughnessInGeo, 0);
        // The field follows the file, so the next save writes the same values.
        EXPECT_EQ(orva::FormatFixed(c.Scalar(L"Bed Roughness")->GetValue(0), 8), row.written);
        ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1);
        EXPECT_EQ(c.Read(".geo").substr(5), expected);
    }
}

TEST(GeoMeshWriter, UnwritableFileIsReportedAndKeepsTheConvertFlag)
{
    GeoCase c;
    c.Load(ThreeByTwoGeo());
    c.manager.m_parameters->m_convertRoughnessInGeo = 1;
    const std::string locked = c.folder / "locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
    const bool asRoot = geteuid() == 0;
    const std::wstring path = asRoot ? orva::Widen(c.folder / "missing/folder/proj.geo") : orva::Widen(locked + "/proj.geo");
    EXPECT_EQ(c.manager.WriteGeoMesh(path), 0);
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"The \".geo\" file may be write protected or used by other application.");
    EXPECT_EQ(c.manager.m_parameters->m_convertRoughnessInGeo, 1);
    EXPECT_EQ(c.Scalar(L"Bed Roughness")->GetValue(0), 0.03);
}

TEST(GeoMeshWriter, MixedElementsCarryTheirVertexCounts)
{
    GeoCase c;
    const std::string geo = "5\t2\t-3\r\n"
                            "0 0 1 0 -20000 0.03\r\n1 0 1 0 -20000 0.03\r\n1 1 1 0 -20000 0.03\r\n"
                            "0 1 1 0 -20000 0.03\r\n2 0 1 0 -20000 0.03\r\n"
                            "4\t1\t2\t3\t4\r\n3\t2\t5\t3\r\n";
    c.Load(geo);
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".out.geo")), 1);
    const std::string text = c.Read(".out.geo");
    EXPECT_EQ(FirstLines(text, 1), "5\t2\t-3\r\n");
    // The triangle 2, 5, 3 is counter-clockwise and is stored with its first node repeated.
    EXPECT_NE(text.find("\r\n4\t1\t2\t3\t4\r\n3\t2\t5\t3\r\n"), std::string::npos) << text;
}

TEST(GeoMeshWriter, ThreeDimensionalCaseWritesLevelBlocksForActiveNodes)
{
    // A fresh level file: one bed level and evenly spaced levels; no block for inactive nodes.
    GeoCase c;
    c.Load(ThreeByTwoGeo());
    c.global->m_modelKind = 6;
    c.global->m_levelCount = 3;
    ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1);
    const std::string levels = c.Read(".fuz");
    EXPECT_EQ(FirstLines(levels, 4), "1\t1\t0\t1\t0\r\n0.00000000\r\n2.50000000\r\n5.00000000\r\n");
    EXPECT_EQ(levels.find("\r\n3\t1\t0\t1\t0"), std::string::npos);
    std::size_t blocks = 0;
    for (std::size_t p = levels.find("\t0\t1\t0\r\n"); p != std::string::npos; p = levels.find("\t0\t1\t0\r\n", p + 1))
        ++blocks;
    EXPECT_EQ(blocks, 5u);

    // With bed-level counts: b lines of the bed, then the even spacing; counts are kept
    // between 1 and the level count.
    CWHScalarField* bedLevels = c.manager.m_fieldSet->AddScalarField(L"3D Bed Level", 0, 3, 2, 1);
    for (int n = 0; n < 6; ++n)
        bedLevels->SetValue(n, 1.0);
    bedLevels->SetValue(0, 2.0);
    bedLevels->SetValue(1, -3.0);
    ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1);
    EXPECT_EQ(FirstLines(c.Read(".fuz"), 8), "1\t2\t0\t1\t0\r\n0.00000000\r\n0.00000000\r\n5.00000000\r\n"
                                             "2\t1\t0\t1\t0\r\n1.00000000\r\n3.00000000\r\n5.00000000\r\n");
}

TEST(GeoMeshWriter, GeoReferencedLayoutKeepsLongitudeAndLatitude)
{
    GeoCase c;
    const std::string geo = "2\t1\r\n"
                            "1.00000000\t2.00000000\t3.00000000\t4.00000000\t0\t0.03000000\t10.50000000\t50.25000000\r\n"
                            "5.00000000\t6.00000000\t7.00000000\t8.00000000\t0\t0.03000000\t10.75000000\t50.50000000\r\n";
    c.Load(geo);
    ASSERT_EQ(c.global->m_meshLayoutKind, 5);
    ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".out.geo")), 1);
    EXPECT_EQ(c.Read(".out.geo"), geo);
}
