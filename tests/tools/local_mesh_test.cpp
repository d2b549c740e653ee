// Local meshes without a window: the bilinear refinement and its node types, the mesh,
// bed and sub-domain files of a 3 x 3 window against their text, the small readers, the
// local cases written by "Load Local Mesh", and where the second instance is found.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "datastore/bed_sample.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "parameters/parameter_record.h"
#include "platform/paths.h"
#include "tests/boundary/boundary_case_fixture.h"
#include "tools/local_mesh_files.h"
#include "tools/local_mesh_load.h"
#include "tools/local_mesh_refinement.h"

namespace {

using local_mesh::Window;

// A 3 x 3 mesh at (10 i, 20 j), node (2, 0) inactive, with the case's initial fields:
// water surface 5, bed i + j, roughness 0.03 and two bed layers.
struct ThreeByThree {
    // The sizes given to the mesh, the field set and each field have to agree, 3 x 3 nodes in one
    // layer, because a node's index in the mesh is also its index in the fields.
    ThreeByThree()
    {
        mesh.Setup(L"m", 0, 3, 3, 1);
        // Nodes are stored line by line along I, index i + 3 j, so the inactive node (2, 0) is
        // index 2. The bed loop below turns the index back into i and j: index 5 gives 5 % 3 + 5 /
        // 3 = 2 + 1 = 3, the bed at node (2, 1).
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                mesh.SetNode(i + 3 * j, 10.0 * i, 20.0 * j, 0, i == 2 && j == 0 ? mesh.GetInactiveCode() : 0);
        fields.Setup(L"m", 0, 3, 3, 1);
        fields.AddScalarField(L"Initial Water Surface", 0, 3, 3, 1, 5.0);
        CWHScalarField* bed = fields.AddScalarField(L"Initial Bed Elevation", 1, 3, 3, 1);
        for (int k = 0; k < 9; ++k)
            bed->SetValue(k, k % 3 + k / 3);
        fields.AddScalarField(L"Bed Roughness", 2, 3, 3, 1, 0.03);
        fields.AddScalarField(L"Bed Erodibility", 3, 3, 3, 1, 1.0);
        fields.AddScalarField(L"Bed Rock Erodibility", 55, 3, 3, 1, 2.5);
        fields.AddScalarField(L"Maximum Erosion Thickness", 5, 3, 3, 1, -90.0);
        fields.AddScalarField(L"Maximum Deposition Thickness", 4, 3, 3, 1, 90.0);
        CWHVectorField* thickness = fields.AddVectorField(L"Layer Thickness", 0, 2, 3, 3, 1);
        CWHVectorField* sample = fields.AddVectorField(L"Layer Sample", 1, 2, 3, 3, 1);
        for (int l = 0; l < 2; ++l)
            for (int k = 0; k < 9; ++k) {
                // Each layer gets values of its own, 0.05 with sample 1 and 0.10 with sample 2, so
                // that layers swapped or repeated in the bed file would show up in its text.
                thickness->GetComponentAt(l)->SetValue(k, 0.05 * (l + 1));
                sample->GetComponentAt(l)->SetValue(k, l + 1.0);
            }
    }
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
};

}

TEST(LocalMesh, RefinedSizes)
{
    long long ni = 0, nj = 0;
    // A 4 x 4-node window (3 x 3 cells) refined by 2 and 3.
    ASSERT_TRUE(local_mesh::RefinedSize(Window{2, 1, 5, 4}, 10, 10, 2, 3, ni, nj));
    EXPECT_EQ(ni, 7);
    EXPECT_EQ(nj, 10);
    // Window indices start at 0, so the last J line of ten is 9 and an end of 10 is already one
    // too far.
    EXPECT_FALSE(local_mesh::RefinedSize(Window{2, 1, 5, 10}, 10, 10, 2, 3, ni, nj)) << "outside the mesh";
    EXPECT_FALSE(local_mesh::RefinedSize(Window{2, 1, 5, 4}, 10, 10, 0, 3, ni, nj));
    // Each direction comes to 9999 * 100 + 1 = 999901 nodes. Their product is beyond the range of
    // a 32-bit int, so the limit has to be checked in wider arithmetic, before an index or an
    // array size is made from it.
    EXPECT_FALSE(local_mesh::RefinedSize(Window{0, 0, 9999, 9999}, 10000, 10000, 100, 100, ni, nj))
        << "a billion nodes are refused, not allocated";
}

TEST(LocalMesh, NodeTypesOfRefinedNodes)
{
    // The first value is a node type interpolated between the corners of a cell, so it may lie
    // between the codes 0, -10000 and -20000. Halfway between 0 and -10000 it is -5000, for
    // instance, and an active corner then decides for 0. The last row tells truncation from
    // rounding: -9999.5 gives -9999, where rounding to nearest would give -10000.
    const struct {
        double t;
        bool activeCorner;
        int type;
    } cases[] = {
        {-10000, true, 0 - 10000},  // on inactive nodes: stays inactive
        {-5000, true, 0},           // between active and inactive
        {-12000, true, 0},          // between active and boundary
        {-15000, false, -10000},    // between inactive and boundary, no active corner
        {-20000, true, -20000},
        {-20000, false, -20000},
        {0, true, 0},
        {-9999.5, false, -9999},    // neither rule: truncated
    };
    for (const auto& c : cases)
        EXPECT_EQ(local_mesh::LocalNodeType(c.t, c.activeCorner, 0, -10000, -20000), c.type) << c.t;
}

TEST(LocalMesh, BilinearRefinementOfAFourByFourWindow)
{
    BoundaryCase b;  // 10 x 10 nodes at (10 i, 10 j), bed i + j, the rim boundary
    const local_mesh::RefinedMesh r =
        local_mesh::Refine(*b.manager.m_mesh, *b.manager.m_fieldSet, Window{2, 1, 5, 4}, 2, 3, 3);
    ASSERT_EQ(r.ni, 7);
    ASSERT_EQ(r.nj, 10);
    // Local node (3, 4): cell (3, 2) at s = 1/2, t = 1/3.
    const std::size_t n = 3 + 7 * 4;
    // Local index 3 divided by factor 2 is cell 1 of the window with a rest of 1, so I = 2 + 1 = 3
    // and s = 1/2. Index 4 divided by 3 gives J = 1 + 1 = 2 and t = 1/3. That puts x at 10 * 3.5 =
    // 35 and y at 10 * (2 + 1/3). The thirds have no exact binary form, hence the tolerance on y
    // and bed.
    EXPECT_DOUBLE_EQ(r.x[n], 35.0);
    EXPECT_NEAR(r.y[n], 10.0 * (1 + 4.0 / 3), 1e-12);
    EXPECT_NEAR(r.bed[n], 3.5 + 1 + 4.0 / 3, 1e-12);
    EXPECT_EQ(r.thickness.size(), 3u) << "every bed layer";
    for (int t : r.type)
        EXPECT_EQ(t, 0);

    // At the mesh's rim: between an active node and a boundary node the node is active.
    const local_mesh::RefinedMesh rim =
        local_mesh::Refine(*b.manager.m_mesh, *b.manager.m_fieldSet, Window{0, 0, 3, 3}, 2, 2, 3);
    // Local node (1, 1) is the centre of the first cell, and the row length is 3 * 2 + 1 = 7. Its
    // interpolated type is 3 * -20000 / 4 = -15000, which becomes 0 only because one corner is
    // active; without an active corner the same value gives -10000, as in the type table above.
    EXPECT_EQ(rim.type[1 + 7 * 1], 0) << "between (0, 0), (1, 0), (0, 1) boundary and (1, 1) active";
    EXPECT_EQ(rim.type[1], -20000) << "between two boundary nodes on the rim";
}

TEST(LocalMesh, FactorsOneReproduceTheWindowInItsFiles)
{
    ThreeByThree f;
    const local_mesh::RefinedMesh r = local_mesh::Refine(f.mesh, f.fields, Window{0, 0, 2, 2}, 1, 1, 2);
    // The columns are x, y, water surface, bed, type and roughness. The fixture has no boundary
    // nodes, yet the outer ring is written with -20000, the last argument. Only the centre node
    // keeps 0, and the inactive node on the ring keeps its -10000.
    EXPECT_EQ(local_mesh::GeometryText(r, 0, 0, -20000),
              "3\t3\n"
              "0.00000000\t0.00000000\t5.00000000\t0.00000000\t-20000\t0.03000000\n"
              "10.00000000\t0.00000000\t5.00000000\t1.00000000\t-20000\t0.03000000\n"
              "20.00000000\t0.00000000\t5.00000000\t2.00000000\t-10000\t0.03000000\n"
              "0.00000000\t20.00000000\t5.00000000\t1.00000000\t-20000\t0.03000000\n"
              "10.00000000\t20.00000000\t5.00000000\t2.00000000\t0\t0.03000000\n"
              "20.00000000\t20.00000000\t5.00000000\t3.00000000\t-20000\t0.03000000\n"
              "0.00000000\t40.00000000\t5.00000000\t2.00000000\t-20000\t0.03000000\n"
              "10.00000000\t40.00000000\t5.00000000\t3.00000000\t-20000\t0.03000000\n"
              "20.00000000\t40.00000000\t5.00000000\t4.00000000\t-20000\t0.03000000\n");
    EXPECT_EQ(local_mesh::GeometryText(r, 4, 0, -20000).substr(0, 6), "3\t3\t4\n") << "a 3D case keeps NK";

    CFFOrva2d_parameters record;
    // The record holds two samples, but the last value of the header passed below is 1 and the
    // expected text has a single sample line, with the two class values set here.
    record.m_bedSamples.resize(2);
    record.m_bedSamples[0].SetClassCount(2);
    record.m_bedSamples[0].SetValue(0, 0.25);
    record.m_bedSamples[0].SetValue(1, 0.75);
    // This is what follows the "J I" pair of a node: the rest of its own line, then one line per
    // layer with layer number, thickness and sample.
    std::string node = "\t1\t-90.00000000\t90.00000000\n1\t0.05000000\t1.00000000\n2\t0.10000000\t2.00000000\n";
    std::string expected = "2\t2\n0.07000000\n1\n1\t0.40000000\t0.25000000\t0.75000000\t\n";
    // The pairs are 1-based with J first, so the inactive node (2, 0) would be "1 3", and that
    // pair is absent from both lists. The bedrock values form a second block after the last node's
    // layers, which is why the nodes are gone through twice.
    for (const char* ji : {"1\t1", "1\t2", "2\t1", "2\t2", "2\t3", "3\t1", "3\t2", "3\t3"})
        expected += ji + node;
    for (const char* ji : {"1\t1", "1\t2", "2\t1", "2\t2", "2\t3", "3\t1", "3\t2", "3\t3"})
        expected += std::string(ji) + "\t2.50000000\n";
    EXPECT_EQ(local_mesh::BedText(r, local_mesh::BedHeader{2, 2, 0.07, 1}, &record, -10000), expected)
        << "the inactive node (3, 1) is left out";

    // The window line is passed on as text, unchanged, between a first line of -1 and a last line
    // with the two factors. The reader of the factors is tested below on this same layout.
    EXPECT_EQ(local_mesh::SubdomainText("2\t3\t5\t7", local_mesh::Factors{2, 4}), "-1\n2\t3\t5\t7\n2\t4\n");
}

TEST(LocalMesh, TheSmallReaders)
{
    orva::test::TempFolder folder;
    const struct {
        const char* text;
        int nk;
    } geos[] = {{"5\t7\t4\r\n1 2 3", 4}, {"5 7\n", 0}, {"5\t7\t0\n", 0}, {"5\t7\t-3\n", 0}, {"5 7 x\n", 0}, {"", 0},
                {"5\t7\t12345678901234567890\n", 0}};
    // Everything but a positive whole number in third place gives 0. The twenty-digit number is
    // beyond a signed 64-bit integer and must come back as 0 too, not as a clamped or wrapped
    // count.
    for (const auto& g : geos)
        EXPECT_EQ(local_mesh::ReadLayerCount(folder.WriteFile("a.geo", g.text)), g.nk) << g.text;
    EXPECT_EQ(local_mesh::ReadLayerCount(folder / "missing.geo"), 0);
    // The third number must stand in the first 150 characters.
    EXPECT_EQ(local_mesh::ReadLayerCount(folder.WriteFile("b.geo", "5\t" + std::string(150, ' ') + "7\t3\n")), 0);

    const struct {
        const char* text;
        int i, j;
    } subdomains[] = {{"-1\n2\t3\t5\t7\n2\t4\n", 2, 4}, {"-1\n2\t3\t5\t7\n", 1, 1}, {"-1\n2 3 5 7\n0 101\n", 1, 1},
                      {"-1\n2 3 5 7\n100 x\n", 100, 1}, {"", 1, 1}};
    for (const auto& s : subdomains) {
        const local_mesh::Factors f = local_mesh::ReadFactors(folder.WriteFile("a.subdomain", s.text));
        EXPECT_EQ(f.i, s.i) << s.text;
        EXPECT_EQ(f.j, s.j) << s.text;
    }
    // The count on the first line is dropped and the carriage returns are stripped, but tabs and
    // blanks inside a window line stay as they were.
    EXPECT_EQ(local_mesh::WindowLines("2\r\n1\t1\t4\t4\r\n3 3 6 9\n"),
              (std::vector<std::string>{"1\t1\t4\t4", "3 3 6 9"}));
    EXPECT_FALSE(local_mesh::HoldsGeometry(folder / "none"));
    // An empty file with its extension in capitals is enough: the name is what counts, not the
    // content or the case of the letters.
    folder.WriteFile("c/x.GEO", "");
    EXPECT_TRUE(local_mesh::HoldsGeometry(folder / "c"));
}

TEST(LocalMesh, TheSecondInstanceLivesInTheInstallFolder)
{
    const struct {
        const char* setting;
        const char* running;
        const char* program;
        const char* folder;
    } cases[] = {
        {"/opt/orva/bin/orva2d", "/usr/bin/x", "/opt/orva/bin/ORVA_GUI_64", "/opt/orva/bin"},
        {"/opt/my orva/", "/usr/bin/x", "/opt/my orva/ORVA_GUI_64", "/opt/my orva"},
        {"C:\\Program Files\\ORVA\\ORVA_GUI_64.exe", "/usr/bin/x", "C:\\Program Files\\ORVA/ORVA_GUI_64",
         "C:\\Program Files\\ORVA"},
        {"", "/home/u/build/ORVA_GUI_64", "/home/u/build/ORVA_GUI_64", "/home/u/build"},
        {"orva2d", "/home/u/build/ORVA_GUI_64", "/home/u/build/ORVA_GUI_64", "/home/u/build"},
        {"", "", "", ""},
    };
    // The setting may name a program or a folder; what follows its last slash or backslash is
    // replaced by the program name. A setting without any folder, such as "orva2d", falls back to
    // the folder of the running program, and with both empty the result is empty instead of a bare
    // program name.
    for (const auto& c : cases) {
        const local_mesh::SecondInstance s = local_mesh::FindSecondInstance(c.setting, c.running);
        EXPECT_EQ(s.program, c.program) << c.setting;
        EXPECT_EQ(s.workingFolder, c.folder) << c.setting;
    }
    const local_mesh::SecondInstance s{"/opt/o/ORVA_GUI_64", "/opt/o"};
    // The file is one element of the argument list, so its quotes need no escaping. The "--"
    // before it is the usual end of options.
    EXPECT_EQ(local_mesh::SecondInstanceArguments(s, "/data/my \"river\"/-x.LocalMesh_1.geo"),
              (std::vector<std::string>{"/opt/o/ORVA_GUI_64", "--", "/data/my \"river\"/-x.LocalMesh_1.geo"}));
    EXPECT_FALSE(local_mesh::RunningProgram().empty());
}

TEST(LocalMesh, LoadWritesTheLocalCasesAndRefinesTheChosenWindow)
{
    BoundaryCase b;
    b.Write(".subdomain", "2\n2\t2\t5\t5\n6\t6\t9\t10\n");
    b.Write(".subdomain_2.his", "history of 2");
    b.Write(".subdomain_2.knb", "knb of 2");
    b.Write(".flw_pmt", "flow parameters");
    const std::string caseFolder = b.folder / "proj_Case-1";
    const local_mesh::WindowPaths one = local_mesh::PathsOf(caseFolder, "proj", 1);
    const local_mesh::WindowPaths two = local_mesh::PathsOf(caseFolder, "proj", 2);
    EXPECT_EQ(two.caseFolder, caseFolder + "/proj.LocalMesh_2_Case-1");
    EXPECT_EQ(two.projectGeometry, caseFolder + "/proj.LocalMesh_2.geo");
    // Window 1 has factors 3 and 2 stored from before, while the load below asks for 2 and 1 on
    // window 2. This tells whether the new factors reach only the chosen window.
    b.folder.WriteFile("proj_Case-1/proj.LocalMesh_1_Case-1/proj.LocalMesh_1.subdomain", "-1\n2\t2\t5\t5\n3\t2\n");
    b.folder.WriteFile("proj_Case-1/proj.LocalMesh_1_Case-1/proj.LocalMesh_1.flw_pmt", "window 1's own");
    // The old geometry supplies the 6 expected in the new header, so the layer count has to be
    // read before the file is overwritten. Writing the file also makes window 2's folder exist
    // before the load.
    b.folder.WriteFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.geo", "4\t5\t6\n");

    CFFOrva2d_parameters record;
    record.m_bedSamples.resize(1);
    local_mesh::LoadInputs in;
    in.mesh = b.manager.m_mesh;
    in.fields = b.manager.m_fieldSet;
    in.record = &record;
    in.caseFolder = caseFolder;
    in.base = "proj";
    in.windowCount = 2;
    in.k = 2;
    in.factors = {2, 1};
    in.bedLayerCount = 5;
    in.sampleCount = 1;
    const local_mesh::LoadResult result = local_mesh::WriteLocalCase(in);
    ASSERT_TRUE(result.written) << orva::Narrow(result.message);
    EXPECT_EQ(result.projectGeometry, two.projectGeometry);
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_1_Case-1/proj.LocalMesh_1.subdomain"),
              "-1\n2\t2\t5\t5\n3\t2\n")
        << "the other window keeps its stored factors";
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.subdomain"),
              "-1\n6\t6\t9\t10\n2\t1\n");
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.his_r"), "history of 2");
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.knb_r"), "knb of 2");
    // Local cases made before keep their own parameters.
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_1_Case-1/proj.LocalMesh_1.flw_pmt"), "window 1's own");
    // Window 2's folder was there before the load, so the parent's parameters are not copied into
    // it, even though it has no such file. Whether the case existed decides, not whether the file
    // did.
    EXPECT_FALSE(orva::PathExists(b.folder / "proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.flw_pmt"));
    const std::string geo = b.folder.ReadFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.geo");
    EXPECT_EQ(geo.substr(0, geo.find('\n')), "7\t5\t6") << "(9 - 6) 2 + 1 by (10 - 6) + 1, with NK kept";
    const std::string bed = b.folder.ReadFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.bed");
    EXPECT_EQ(bed.substr(0, bed.find('\n')), "1\t5") << "the real layer count";
    EXPECT_FALSE(orva::PathExists(b.folder / "proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.sed_r"));

    // A local case the load makes gets the parent's parameters; the other keeps its own.
    std::filesystem::remove_all(two.caseFolder);
    ASSERT_TRUE(local_mesh::WriteLocalCase(in).written);
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.flw_pmt"), "flow parameters");
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_1_Case-1/proj.LocalMesh_1.flw_pmt"), "window 1's own");

    // A window the list does not hold, and a list that does not fit the mesh, write nothing.
    for (int k : {3, 1}) {
        in.k = k;
        // The marker is written anew in each round, so a refusal that comes only after some files
        // are written would be caught. Window 3 must be tried first, because the round for window
        // 1 replaces the list.
        b.folder.WriteFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.subdomain", "unchanged");
        if (k == 1)
            b.Write(".subdomain", "1\n1\t1\t11\t10\n");
        const local_mesh::LoadResult refused = local_mesh::WriteLocalCase(in);
        EXPECT_FALSE(refused.written);
        EXPECT_FALSE(refused.message.empty());
        EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.subdomain"), "unchanged");
    }
}
