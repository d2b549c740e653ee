#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "datastore/geo_mesh_reader.h"
#include "platform/paths.h"
#include "tests/datastore/geo_case_fixture.h"
#include "tests/support/unwritable_folder.h"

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

// The 3 x 2 nodes of ThreeByTwoGeo under another header, with two more columns for the
// geo-referenced layout.
std::string ThreeByTwoNodes(const std::string& header, bool geoReferenced)
{
    std::string s = header + "\r\n";
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            s += std::to_string(10 * i) + "\t" + std::to_string(20 * j) + "\t5.0\t" + std::to_string(i + j) + ".0\t" +
                 (i == 2 && j == 0 ? "-10000" : "0") + "\t0.03";
            if (geoReferenced)
                s.append("\t").append(std::to_string(7 + i)).append(".25\t").append(std::to_string(50 + j)).append(".5");
            s += "\r\n";
        }
    return s;
}

// A level file of three evenly spaced levels (bed, halfway, surface 5) for the nodes of
// ThreeByTwoNodes that are not inactive, as the writer would give them.
std::string EvenLevels(const std::vector<int>& nodeNumbers, const std::vector<double>& beds)
{
    std::string s;
    for (std::size_t k = 0; k < nodeNumbers.size(); ++k) {
        const double zb = beds[k];
        s += std::to_string(nodeNumbers[k]) + "\t1\t0\t1\t0\r\n" + orva::FormatFixed(zb, 8) + "\r\n" +
             orva::FormatFixed((zb + 5.0) / 2, 8) + "\r\n5.00000000\r\n";
    }
    return s;
}

struct Loaded {
    int layout = 0, levelCount = 0, modelKind = 0, elementKind = 0;
    std::vector<CWHMeshNode> nodes;
    std::vector<std::vector<double>> columns;
    std::vector<double> bedLevels;
};

Loaded Snapshot(GeoCase& c)
{
    Loaded s;
    s.layout = c.global->m_meshLayoutKind;
    s.levelCount = c.global->m_levelCount;
    s.modelKind = c.global->m_modelKind;
    s.elementKind = c.global->m_elementKind;
    const CWHStructuredMesh& mesh = *c.manager.m_mesh;
    s.nodes.assign(mesh.GetNodes(), mesh.GetNodes() + mesh.GetNodeCount());
    for (const wchar_t* name : {L"Initial Water Surface", L"Initial Bed Elevation", L"Bed Roughness", L"Longitude", L"Latitude"})
        if (CWHScalarField* field = c.Scalar(name))
            s.columns.emplace_back(field->GetValues(), field->GetValues() + field->GetValueCount());
    if (CWHScalarField* field = c.Scalar(L"3D Bed Level"))
        s.bedLevels.assign(field->GetValues(), field->GetValues() + field->GetValueCount());
    return s;
}

void ExpectSame(const Loaded& a, const Loaded& b, const std::string& what)
{
    EXPECT_EQ(a.layout, b.layout) << what;
    EXPECT_EQ(a.levelCount, b.levelCount) << what;
    EXPECT_EQ(a.modelKind, b.modelKind) << what;
    EXPECT_EQ(a.elementKind, b.elementKind) << what;
    ASSERT_EQ(a.nodes.size(), b.nodes.size()) << what;
    for (std::size_t k = 0; k < a.nodes.size(); ++k) {
        EXPECT_EQ(a.nodes[k].m_x, b.nodes[k].m_x) << what << " node " << k;
        EXPECT_EQ(a.nodes[k].m_y, b.nodes[k].m_y) << what << " node " << k;
        EXPECT_EQ(a.nodes[k].m_z, b.nodes[k].m_z) << what << " node " << k;
        EXPECT_EQ(a.nodes[k].m_type, b.nodes[k].m_type) << what << " node " << k;
    }
    EXPECT_EQ(a.columns, b.columns) << what;
    EXPECT_EQ(a.bedLevels, b.bedLevels) << what;
}

}

TEST(GeoMeshWriter, EveryLoadedLayoutReopensAsItself)
{
    const std::string unstructured = "4\t2\t-1\r\n0 0 5 1 0 0.03\r\n10 0 5 2 0 0.03\r\n10 10 5 3 0 0.03\r\n"
                                     "0 10 5 4 0 0.03\r\n1\t2\t3\r\n1\t3\t4\r\n";
    const std::string levels = EvenLevels({1, 2, 4, 5, 6}, {0, 1, 1, 2, 3});
    const struct {
        const char* what;
        std::string geo;
        int caseKind;       // the model kind of the case when the mesh is loaded
        bool withLevelFile;
        int layout, levelCount, modelKind;  // what the load leaves
    } rows[] = {
        {"2D in a 2D case", ThreeByTwoNodes("3\t2", false), 0, false, 2, 0, 0},
        {"2D in a 3D case", ThreeByTwoNodes("3\t2", false), 6, true, 2, 0, 6},
        {"3D header in a 2D case", ThreeByTwoNodes("3\t2\t2", false), 0, true, 3, 3, 0},
        // The save writes a fresh level file (one bed level per node), so it reopens as 3D.
        {"3D header without a level file", ThreeByTwoNodes("3\t2\t2", false), 6, false, 3, 3, 6},
        {"3D case", ThreeByTwoNodes("3\t2\t2", false), 6, true, 3, 3, 6},
        {"geo-referenced in a 2D case", ThreeByTwoNodes("3\t2", true), 0, false, 5, 0, 0},
        {"geo-referenced in a 3D case", ThreeByTwoNodes("3\t2", true), 6, true, 5, 0, 6},
        {"unstructured", unstructured, 0, false, 4, 1, 7},
    };
    for (const auto& row : rows) {
        GeoCase c;
        c.global->m_modelKind = row.caseKind;
        c.global->m_levelCount = 7;  // left by a case loaded before
        if (row.withLevelFile)
            c.Write(".fuz", levels);
        c.Load(row.geo);
        ASSERT_TRUE(c.seams.messageBox.Calls().empty()) << row.what;
        Loaded loaded = Snapshot(c);
        EXPECT_EQ(loaded.layout, row.layout) << row.what;
        EXPECT_EQ(loaded.levelCount, row.levelCount) << row.what;
        EXPECT_EQ(loaded.modelKind, row.modelKind) << row.what;

        ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1) << row.what;
        if (row.layout == 3 && row.modelKind == 6 && !row.withLevelFile)
            loaded.bedLevels.assign(6, 1.0);
        c.manager.ReadGeoMesh(c.WideCaseFile(".geo"), c.global->m_projectKey);
        EXPECT_TRUE(c.seams.messageBox.Calls().empty()) << row.what;
        ExpectSame(Snapshot(c), loaded, row.what);
    }
}

namespace {

// A bed-level count between 1 and the 3 levels, told apart per node.
int BedLevelCount(int node)
{
    return node % 3 == 0 ? 1 : node % 3;
}

}

TEST(GeoMeshWriter, LevelFileOfA3DHeaderSavedInA2DCaseFollowsTheNodeTypes)
{
    GeoCase c;
    c.global->m_modelKind = 0;
    // Distinct levels per block, so a kept block can be told from a fresh one.
    std::string levels;
    for (int node : {1, 2, 4, 5, 6})
        levels += std::to_string(node) + "\t" + std::to_string(BedLevelCount(node)) + "\t0\t1\t0\r\n" + std::to_string(node) +
                  ".125\r\n" + std::to_string(node) + ".25\r\n" + std::to_string(node) + ".5\r\n";
    c.Write(".fuz", levels);
    c.Load(ThreeByTwoNodes("3\t2\t2", false));
    ASSERT_EQ(c.global->m_levelCount, 3);

    // Nodes that still match: the level file is left as it is and no copy is made.
    CWHMeshNode* nodes = c.manager.m_mesh->GetNodesForWrite();
    nodes[2].m_type = -10000;
    ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1);
    EXPECT_EQ(c.Read(".fuz"), levels);
    EXPECT_FALSE(orva::PathExists(c.CaseFile(".fuz0")));

    // Node 1 becomes inactive, node 3 active: the old file goes to ".fuz0", node 3 gets a
    // fresh block (one bed level, even spacing from its bed 2 to the surface 5) and the
    // others keep theirs.
    nodes[0].m_type = -10000;
    nodes[2].m_type = 0;
    ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1);
    EXPECT_EQ(c.Read(".fuz0"), levels);
    const std::string fresh = "3\t1\t0\t1\t0\r\n2.00000000\r\n3.50000000\r\n5.00000000\r\n";
    auto kept = [](int node) {
        const std::string v = std::to_string(node);
        return v + "\t" + std::to_string(BedLevelCount(node)) + "\t0\t1\t0\r\n" + v + ".12500000\r\n" + v + ".25000000\r\n" + v +
               ".50000000\r\n";
    };
    EXPECT_EQ(c.Read(".fuz"), kept(2) + fresh + kept(4) + kept(5) + kept(6));

    // The case opens as 3D again.
    c.global->m_modelKind = 6;
    c.manager.ReadGeoMesh(c.WideCaseFile(".geo"), c.global->m_projectKey);
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());
    ASSERT_NE(c.Scalar(L"3D Bed Level"), nullptr);
    EXPECT_EQ(c.Scalar(L"3D Bed Level")->GetValue(1), 2.0);
    EXPECT_EQ(c.Scalar(L"Initial Bed Elevation_IJ_1")->GetValue(2), 3.5);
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
    } rows[] = {{0, 1, "3\t2\r\n"}, {0, 5, "3\t2\t4\r\n"}, {6, 2, "3\t2\t1\r\n"},
                // A 3D case below two levels keeps the 2D header of its nodes; "3 2 0" and
                // "3 2 -1" would read as an unstructured mesh.
                {6, 1, "3\t2\r\n"}, {6, 0, "3\t2\r\n"}};
    for (const Row& row : rows) {
        GeoCase c;
        c.Load(ThreeByTwoGeo());
        c.global->m_modelKind = row.modelKind;
        c.global->m_levelCount = row.levelCount;
        ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".out.geo")), 1);
        EXPECT_EQ(FirstLines(c.Read(".out.geo"), 1), row.header) << row.modelKind << " " << row.levelCount;
        EXPECT_FALSE(orva::PathExists(c.CaseFile(".fuz"))) << row.modelKind << " " << row.levelCount;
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
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    // A read-only folder (for root too) and a folder that does not exist.
    const struct {
        std::wstring path;
        const wchar_t* reason;
    } cases[] = {{orva::Widen(locked + "/proj.geo"), L"Permission denied"},
                 {orva::Widen(c.folder / "missing/folder/proj.geo"), L"No such file or directory"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(orva::Narrow(k.path));
        c.seams.messageBox.Clear();
        {
            orva::test::UnwritableFolder readOnly(locked);
            ASSERT_TRUE(readOnly.Holds());
            EXPECT_EQ(c.manager.WriteGeoMesh(k.path), 0);
        }
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
        // The message, then the file chosen and the system's reason.
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text,
                  L"The \".geo\" file may be write protected or used by other application.\n" + k.path + L": " + k.reason);
        EXPECT_EQ(c.manager.m_parameters->m_convertRoughnessInGeo, 1);
        EXPECT_EQ(c.Scalar(L"Bed Roughness")->GetValue(0), 0.03);
    }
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

TEST(GeoMeshWriter, ALargeMeshIsWrittenLineForLineInEveryLayout)
{
    // 700 x 400 nodes, enough for the lines to be made by several threads: each line holds
    // the node's values in memory, in node order, in both layouts of one node a line.
    constexpr int ni = 700, nj = 400;
    for (const bool geoReferenced : {false, true}) {
        std::string text = std::to_string(ni) + "\t" + std::to_string(nj) + "\r\n";
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i) {
                const bool rim = i == 0 || j == 0 || i == ni - 1 || j == nj - 1;
                text += orva::FormatFixed(512345.0 + 2.5 * i, 8) + "\t" + orva::FormatFixed(4123456.0 + 0.5 * j, 8) +
                        "\t" + orva::FormatFixed(101.5 - 0.0001 * j, 8) + "\t" +
                        orva::FormatFixed(98.0 + 0.001 * ((i * 7 + j * 3) % 1000), 8) + (rim ? "\t-20000\t" : "\t0\t") +
                        orva::FormatFixed(0.02 + 0.0001 * (i % 50), 8);
                if (geoReferenced) {
                    // Appended one by one: GCC 12 at -O3 warns falsely of a literal + std::string&&
                    // (its bug 105329).
                    text += '\t';
                    text += orva::FormatFixed(7.0 + 1e-5 * i, 8);
                    text += '\t';
                    text += orva::FormatFixed(50.0 + 1e-5 * j, 8);
                }
                text += "\r\n";
            }
        GeoCase c;
        c.Load(text);
        ASSERT_EQ(c.manager.m_mesh->GetNodeCount(), ni * nj) << geoReferenced;
        ASSERT_EQ(c.manager.WriteGeoMesh(c.WideCaseFile(".geo")), 1) << geoReferenced;
        const CWHMeshNode* nodes = c.manager.m_mesh->GetNodes();
        std::vector<const CWHScalarField*> columns{c.Scalar(L"Initial Water Surface"), c.Scalar(L"Initial Bed Elevation"),
                                                   c.Scalar(L"Bed Roughness")};
        if (geoReferenced)
            columns.insert(columns.end(), {c.Scalar(L"Longitude"), c.Scalar(L"Latitude")});
        std::string expected = std::to_string(ni) + "\t" + std::to_string(nj) + "\r\n";
        for (int n = 0; n < ni * nj; ++n) {
            expected += orva::FormatFixed(nodes[n].m_x, 8) + "\t" + orva::FormatFixed(nodes[n].m_y, 8) + "\t" +
                        orva::FormatFixed(columns[0]->GetValue(n), 8) + "\t" +
                        orva::FormatFixed(columns[1]->GetValue(n), 8) + "\t" + std::to_string(nodes[n].m_type) +
                        "\t" + orva::FormatFixed(columns[2]->GetValue(n), 8);
            for (std::size_t k = 3; k < columns.size(); ++k)
                expected += "\t" + orva::FormatFixed(columns[k]->GetValue(n), 8);
            expected += "\r\n";
        }
        const std::string written = c.Read(".geo");
        EXPECT_EQ(written.size(), expected.size()) << geoReferenced;
        EXPECT_TRUE(written == expected) << geoReferenced;
        EXPECT_TRUE(written == text) << geoReferenced << ": the file read is written back as it was";
    }
}
