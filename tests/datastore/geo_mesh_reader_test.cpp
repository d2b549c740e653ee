/*
 * Checks the reading of ".geo" mesh files at two levels: the parser called directly on text, and
 * the case load that turns a parsed file into a mesh, fields, extents and node string sets in the
 * warehouse. Parser tests compare the mesh read, its value spans and the exact error text; load
 * tests go through GeoCase, whose scripted message box records what the user would see. Companion
 * files such as ".fuz" must be written before the load that reads them. A refused file must leave
 * the manager as it was. The parse held by HoldCheckedGeoMesh lives outside any GeoCase, so the
 * tests that use it end with it served or dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "datastore/geo_mesh_reader.h"
#include "platform/text_reader.h"
#include "tests/datastore/geo_case_fixture.h"
#include "tests/support/build_paths.h"

namespace {

// Adds up comparisons, each worth 0 or 1. The match is exact: -10000 and -20000 are separate
// types, so a caller who wants the whole mesh has to sum the counts of each type, as the example
// project test does.
int CountType(const CWHStructuredMesh& mesh, int type)
{
    int count = 0;
    for (int k = 0; k < mesh.GetNodeCount(); ++k)
        count += mesh.GetNode(k)->m_type == type;
    return count;
}

}

// The basic load, with no companion file beside the ".geo". Nodes are stored row by row, index = i
// + 3 * j in this mesh, so the inactive node (2, 0) is index 2 and the far corner (2, 1) is index
// 5.
TEST(GeoMeshReader, LoadsTwoDimensionalCaseWithFieldsExtentsAndDefaults)
{
    GeoCase c;
    c.global->m_modelKind = 0;
    c.Load(ThreeByTwoGeo());
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    CFFOrva2d_eem& m = c.manager;
    ASSERT_NE(m.m_mesh, nullptr);
    // The manager and the warehouse must share one mesh object, stored under the project key; two
    // equal copies would fail this pointer comparison.
    EXPECT_EQ(m.m_mesh, c.DataSet().GetStructuredMesh(c.global->m_projectKey));
    EXPECT_EQ(m.m_meshName, c.global->m_projectKey);
    EXPECT_EQ(m.m_ni, 3);
    EXPECT_EQ(m.m_nj, 2);
    EXPECT_EQ(c.global->m_meshImax, 3);
    EXPECT_EQ(c.global->m_meshLayoutKind, 2);
    // Index 4 is i = 1, j = 1 in a row of 3, so x = 10 * 1, y = 20 * 1 and the bed is 1 + 1 = 2.
    EXPECT_EQ(m.m_mesh->GetNode(4)->m_x, 10.0);
    EXPECT_EQ(m.m_mesh->GetNode(4)->m_y, 20.0);
    EXPECT_EQ(m.m_mesh->GetNode(4)->m_z, 2.0);
    EXPECT_EQ(m.m_mesh->GetNode(2)->m_type, -10000);
    EXPECT_GT(m.m_mesh->GetElementCount(), 0);

    ASSERT_EQ(m.m_fieldSlots.size(), 69u);
    // The slots point at the very fields that are found by name, so the position in m_fieldSlots
    // is part of the contract: a field added in another order would land in a different slot.
    EXPECT_EQ(m.m_fieldSlots[0], c.Scalar(L"Initial Water Surface"));
    EXPECT_EQ(m.m_fieldSlots[1], c.Scalar(L"Initial Bed Elevation"));
    EXPECT_EQ(m.m_fieldSlots[2], c.Scalar(L"Bed Roughness"));
    EXPECT_EQ(m.m_fieldSlots[3], c.Scalar(L"Bed Erodibility"));
    EXPECT_EQ(c.Scalar(L"Initial Bed Elevation")->GetValue(5), 3.0);
    // The one bed column of the file fills two fields, so both give the 2 + 1 = 3 of node 5.
    EXPECT_EQ(c.Scalar(L"IniBed")->GetValue(5), 3.0);
    EXPECT_EQ(c.Scalar(L"Initial Bed Elevation")->m_dataMin, 0.0);
    EXPECT_EQ(c.Scalar(L"Initial Bed Elevation")->m_displayMax, 3.0);
    EXPECT_EQ(c.Scalar(L"Bed Roughness")->m_dataMax, 0.03);
    EXPECT_EQ(c.Scalar(L"Chemical Water Sample")->GetValue(0), 1.0);
    EXPECT_EQ(c.Vector(L"Chemical Bed Sample")->GetComponentAt(2)->GetValue(3), 1.0);
    for (const wchar_t* name : {L"Coastal Structure Index", L"Bed Temperature", L"Internal Bank Line"})
        EXPECT_NE(c.Scalar(name), nullptr) << orva::Narrow(name);
    // These two fields depend on the file: longitude needs the seventh and eighth columns, and the
    // bed level needs a three-dimensional case, neither of which this mesh has.
    EXPECT_EQ(c.Scalar(L"Longitude"), nullptr);
    EXPECT_EQ(c.Scalar(L"3D Bed Level"), nullptr);

    // No ".bed": default bed properties on the active nodes only.
    EXPECT_EQ(c.Scalar(L"Maximum Deposition Thickness")->GetValue(0), 90.0);
    EXPECT_EQ(c.Scalar(L"Maximum Erosion Thickness")->GetValue(5), -90.0);
    EXPECT_EQ(c.Scalar(L"Maximum Erosion Thickness")->GetValue(2), 0.0);
    EXPECT_EQ(c.Scalar(L"Bed Rock Erodibility")->GetValue(1), 1.0);
    CWHVectorField* layers = c.Vector(L"Layer Thickness");
    ASSERT_EQ(layers->GetComponentCount(), c.global->m_bedLayerCount);
    EXPECT_EQ(layers->GetComponentAt(0)->GetValue(0), 0.05);
    EXPECT_EQ(layers->GetComponentAt(1)->GetName(), L"Layer 2");
    EXPECT_EQ(layers->GetComponentAt(1)->GetLabel(), m.m_meshName);
    // The sediment slots run through the layers of Layer Thickness first and then go on with Layer
    // Sample, so the first sample layer sits at index m_bedLayerCount. Changing the number of
    // layers moves the sample slots with it.
    EXPECT_EQ(m.m_sedimentFieldSlots[0], layers->GetComponentAt(0));
    EXPECT_EQ(m.m_sedimentFieldSlots[static_cast<std::size_t>(c.global->m_bedLayerCount)],
              c.Vector(L"Layer Sample")->GetComponentAt(0));

    // Extents over the active nodes, widened by 5 %; the origin at their minimum.
    EXPECT_EQ(c.global->m_originX, 0.0);
    // The active nodes span x from 0 to 20, and 5 % of 20 is 1, which gives -1 and 21; y spans 0
    // to 20 in the same way. The z maximum stays at the highest active bed, 3, without widening.
    EXPECT_EQ(c.global->m_extentXMax, 21.0);
    EXPECT_EQ(c.global->m_windowXMin, -1.0);
    EXPECT_EQ(c.global->m_extentYMax, 21.0);
    EXPECT_EQ(c.global->m_extentZMax, 3.0);

    // The file names none of these sets, yet each has to exist after a load, so that a lookup by
    // its name gives a set and not null.
    for (const wchar_t* set : {L"OneLineDike", L"WQBNDSTRING", L"CHBNDSTRING", L"THBNDSTRING", L"CSBNDSTRING",
                               L"POINTDISCHARGE", L"3D_MESH", L"3D_EDS"})
        EXPECT_NE(c.DataSet().GetNodeStringSet(set), nullptr) << orva::Narrow(set);
    // The boundary strings are stored under the mesh name, unlike the others, which have fixed
    // names.
    EXPECT_EQ(m.m_boundaryStrings, c.DataSet().GetNodeStringSet(m.m_meshName));
    EXPECT_EQ(m.m_wqStrings, c.DataSet().GetNodeStringSet(L"WQBNDSTRING"));
    EXPECT_NE(m.m_parameters, nullptr);
}

// A mesh without inactive nodes has its fields of one value everywhere set up with that
// value, no array made until one is asked for: the same values and ranges as where each
// active node is written, and the geo-referenced columns with the ranges of their values.
TEST(GeoMeshReader, EveryNodeActiveGivesTheDefaultsAndRangesOfEachNode)
{
    GeoCase c;
    // Type -20000 at node 1 still counts as active here, because -10000 is the type that marks an
    // inactive node. The last two numbers of each line are longitude and latitude. Water surface
    // and bed each differ at one node, so the ranges of the columns read cannot be confused with
    // those of a constant.
    c.Load("2\t2\r\n0 0 1 0 0 0.03 10.5 50.25\r\n1 0 1 4 -20000 0.02 10.6 50.5\r\n"
           "0 1 2 0 0 0.03 10.4 50.75\r\n1 1 1 0 0 0.03 10.7 50.0\r\n");
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    struct Expected {
        const wchar_t* name;
        double value;
    } scalars[] = {{L"Bed Erodibility", 1.0},          {L"Maximum Deposition Thickness", 90.0},
                   {L"Maximum Erosion Thickness", -90.0}, {L"Bed Rock Erodibility", 1.0},
                   {L"Chemical Water Sample", 1.0},     {L"Coastal Structure Index", 0.0},
                   {L"Bed Temperature", 0.0},           {L"Internal Bank Line", 0.0}};
    for (const Expected& e : scalars) {
        const CWHScalarField* f = c.Scalar(e.name);
        ASSERT_NE(f, nullptr) << orva::Narrow(e.name);
        ASSERT_EQ(f->GetValueCount(), 4) << orva::Narrow(e.name);
        // Asked ahead of this test's own reads of the field, so that an array found here can have
        // been made by nothing but the load.
        EXPECT_TRUE(f->IsPending()) << orva::Narrow(e.name) << ": an array made at the load";
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(f->GetValue(k), e.value) << orva::Narrow(e.name) << " " << k;
    }
    // These four come from columns of the file, whose values can differ from node to node, so they
    // hold real arrays as soon as the load ends.
    for (const wchar_t* read : {L"Initial Water Surface", L"Initial Bed Elevation", L"IniBed", L"Bed Roughness"})
        EXPECT_FALSE(c.Scalar(read)->IsPending()) << orva::Narrow(read);
    EXPECT_EQ(c.Scalar(L"Bed Rock Erodibility")->m_dataMin, 1.0);
    EXPECT_EQ(c.Scalar(L"Bed Rock Erodibility")->m_displayMax, 1.0);
    EXPECT_EQ(c.Scalar(L"Chemical Water Sample")->m_dataMax, 1.0);
    EXPECT_EQ(c.Scalar(L"Coastal Structure Index")->m_displayMin, 0.0);
    const struct {
        const wchar_t* name;
        int components;
        double value;
    } vectors[] = {{L"Layer Thickness", c.global->m_bedLayerCount, 0.05},
                   {L"Layer Sample", c.global->m_bedLayerCount, 1.0},
                   {L"Chemical Bed Sample", 3, 1.0},
                   {L"Initial Bed Composition", c.global->m_sizeClassCount, 0.0}};
    // Each component is compared at each node, since a default set on the first component alone
    // would leave the later layers or classes wrong. The expected counts of layers and size
    // classes come from the global data and are not fixed here.
    for (const auto& e : vectors) {
        CWHVectorField* v = c.Vector(e.name);
        ASSERT_NE(v, nullptr) << orva::Narrow(e.name);
        ASSERT_EQ(v->GetComponentCount(), e.components) << orva::Narrow(e.name);
        for (int component = 0; component < e.components; ++component)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(v->GetComponentAt(component)->GetValue(k), e.value)
                    << orva::Narrow(e.name) << " " << component << " " << k;
    }
    // Read as an array, a field holds every value.
    EXPECT_EQ(c.Scalar(L"Maximum Erosion Thickness")->Values(), std::vector<double>(4, -90.0));
    EXPECT_FALSE(c.Scalar(L"Maximum Erosion Thickness")->IsPending());
    EXPECT_EQ(c.Scalar(L"Initial Water Surface")->GetValue(2), 2.0);
    EXPECT_EQ(c.Scalar(L"Initial Water Surface")->m_dataMax, 2.0);
    EXPECT_EQ(c.Scalar(L"IniBed")->GetValue(1), 4.0);
    EXPECT_EQ(c.Scalar(L"Bed Roughness")->m_dataMin, 0.02);
    // The smallest longitude is at node 2 and the largest at node 3; for latitude it is the other
    // way round. No extreme lies on the first node, so a range that started there and was not
    // widened would fail.
    EXPECT_EQ(c.Scalar(L"Longitude")->m_dataMin, 10.4);
    EXPECT_EQ(c.Scalar(L"Longitude")->m_displayMax, 10.7);
    EXPECT_EQ(c.Scalar(L"Latitude")->m_dataMin, 50.0);
    EXPECT_EQ(c.Scalar(L"Latitude")->m_dataMax, 50.75);
    EXPECT_EQ(c.manager.m_mesh->GetNode(1)->m_type, -20000);
}

// The document's checked parse serves the case load of a file of the same bytes (the
// checked file, or a case folder's copy of it) and no other; it serves one load only.
TEST(GeoMeshReader, CheckedParseServesOnlyALoadOfTheSameBytes)
{
    GeoCase c;
    const std::string text = ThreeByTwoGeo();
    const std::string project = c.folder.WriteFile("proj.geo", text);
    // A parse told apart from the file's own by one coordinate.
    auto hold = [&] {
        // The held mesh disagrees with its file on purpose: an x of 99 at node 4 means the held
        // parse served the load, and 10 means the file was parsed anew.
        GeoMeshFile parsed;
        std::wstring error;
        ASSERT_TRUE(ParseGeoMeshFile(text, parsed, error));
        parsed.nodes[4].m_x = 99.0;
        // The parse is held under the project file's path, not the case copy's, so a load of the
        // copy has to find out that both files hold the same bytes before it may use the parse.
        HoldCheckedGeoMesh(orva::Widen(project), std::move(parsed));
    };
    // Writes the case copy and loads it as a user's open would. The -1 stands for no mesh at all,
    // which none of the expectations accept.
    auto loadedX = [&](const std::string& geo) {
        c.Write(".geo", geo);
        c.manager.ReadGeoMesh(c.WideCaseFile(".geo"), c.global->m_projectKey);
        return c.manager.m_mesh ? c.manager.m_mesh->GetNode(4)->m_x : -1.0;
    };
    hold();
    EXPECT_EQ(loadedX(text), 99.0);  // the copy: the held parse
    EXPECT_EQ(loadedX(text), 10.0);  // served once
    hold();
    std::string other = text;
    // The text ends in "0.03", a carriage return and a line feed, so the third character from the
    // end is the 3. The length stays the same, so comparing file sizes alone would not notice the
    // change.
    other[other.size() - 3] = '4';  // roughness 0.04 at the last node
    EXPECT_EQ(loadedX(other), 10.0);
    EXPECT_EQ(loadedX(text), 10.0);  // dropped by the load it did not serve

    // The checked file changed since: parsed anew.
    hold();
    // Now the project file and the case copy agree byte for byte, but the held parse was made from
    // the earlier text. Equality of the two files is therefore not enough: the checked file must
    // also be unchanged since the parse was held.
    c.folder.WriteFile("proj.geo", other);
    EXPECT_EQ(loadedX(other), 10.0);
    hold();
    // The parse was held after the last change to the project file, and the copy below has the
    // same bytes, so the drop is what makes the load parse anew.
    DropCheckedGeoMesh();
    EXPECT_EQ(loadedX(other), 10.0);
    // The checked file itself.
    c.folder.WriteFile("proj.geo", text);
    // Held again after the file is restored, because the state of the checked file counts from the
    // moment of holding. The load that follows opens the project file directly, so no copy is
    // involved.
    hold();
    c.manager.ReadGeoMesh(orva::Widen(project), c.global->m_projectKey);
    EXPECT_EQ(c.manager.m_mesh->GetNode(4)->m_x, 99.0);
}

// A case folder's copy of a file of several megabytes is compared in shares on several
// threads: one byte changed anywhere in it, the first share or the last, and the held parse
// serves no load.
TEST(GeoMeshReader, CheckedParseOfALargeFileServesOnlyTheSameBytes)
{
    GeoCase c;
    const std::string text = GridGeo(600, 300);  // some 5 MB
    // Guards the premise of the test: if the text shrank below 4 MB, the comparison in shares
    // might no longer be exercised and the checks would pass without testing it.
    ASSERT_GT(text.size(), std::size_t{4} << 20);
    const std::string project = c.folder.WriteFile("proj.geo", text);
    auto loadedX = [&](const std::string& geo) {
        // A parse is held anew on each call because a load uses it up, whether it served that load
        // or not. It is always the parse of the unchanged text, while geo is what the case copy
        // holds.
        GeoMeshFile parsed;
        std::wstring error;
        EXPECT_TRUE(ParseGeoMeshFile(text, parsed, error));
        parsed.nodes[4].m_x = 99.0;  // told apart from the file's own
        HoldCheckedGeoMesh(orva::Widen(project), std::move(parsed));
        c.Write(".geo", geo);
        c.manager.ReadGeoMesh(c.WideCaseFile(".geo"), c.global->m_projectKey);
        return c.manager.m_mesh ? c.manager.m_mesh->GetNode(4)->m_x : -1.0;
    };
    EXPECT_EQ(loadedX(text), 99.0);
    // The roughness of a node in the middle, and of the last node.
    for (const std::size_t at : {text.size() / 2 + 1000, text.size() - 3}) {
        std::string other = text;
        // Starts a little before the chosen place and looks for the next roughness, so that the
        // byte changed is its last digit and the file stays a valid mesh. For the last node this
        // finds exactly the third byte from the end.
        const std::size_t digit = other.find("0.03", at - 20) + 3;
        ASSERT_LT(digit, other.size());
        other[digit] = '4';
        // Node 4 lies in the first row of 600, so its own x is 10 * 4 = 40, not the 10 of the
        // small mesh.
        EXPECT_EQ(loadedX(other), 40.0) << "changed at " << digit;
    }
}

TEST(GeoMeshReader, HeaderAndSecondLineChooseTheLayout)
{
    // The third header number and the width of the node lines decide. Eight values a line give
    // layout 5. A positive third number is a count of layers, so 10 gives layout 3 and 10 + 1 = 11
    // levels. A negative one gives layout 4, an unstructured mesh, where the second number counts
    // elements, each listed by its 1-based nodes after the node lines.
    struct Row {
        std::string geo;
        int layout;
        int levelCount;
    } rows[] = {
        {"2\t1\r\n0 0 1 0 0 0.03 10.5 50.25\r\n1 0 1 0 0 0.03 10.6 50.25\r\n", 5, 0},
        {"2 1 10\r\n0 0 1 0 0 0.03\r\n1 0 1 0 0 0.03\r\n", 3, 11},
        {"3 1 -1\n0 0 1 0 -20000 0.03\n1 0 1 0 -20000 0.03\n0 1 1 0 -20000 0.03\n1 2 3\n", 4, 1},
    };
    for (const Row& row : rows) {
        GeoCase c;
        c.Load(row.geo);
        ASSERT_TRUE(c.seams.messageBox.Calls().empty()) << row.geo;
        EXPECT_EQ(c.global->m_meshLayoutKind, row.layout) << row.geo;
        EXPECT_EQ(c.global->m_levelCount, row.levelCount) << row.geo;
        if (row.layout == 5) {
            EXPECT_EQ(c.Scalar(L"Longitude")->GetValue(1), 10.6);
            EXPECT_EQ(c.Scalar(L"Latitude")->GetValue(0), 50.25);
        }
        // The third header number, -1, becomes the element kind, and the three nodes are kept as a
        // mesh of 1 x 3. The single triangle shares no edge, so its 3 edges are all boundary edges
        // and close into 1 loop.
        if (row.layout == 4) {
            EXPECT_EQ(c.global->m_modelKind, 7);
            EXPECT_EQ(c.global->m_elementKind, -1);
            EXPECT_EQ(c.manager.m_ni, 1);
            EXPECT_EQ(c.manager.m_nj, 3);
            EXPECT_EQ(c.manager.m_mesh->GetElementCount(), 1);
            EXPECT_EQ(c.manager.m_mesh->GetBoundaryEdgeCount(), 3);
            EXPECT_EQ(c.manager.m_mesh->GetBoundaryLoopCount(), 1);
            // The unstructured reader leaves the chemical samples at 0.
            EXPECT_EQ(c.Scalar(L"Chemical Water Sample")->GetValue(0), 0.0);
        }
    }
}

namespace {

// A 3D file of 2 x 2 nodes and 2 layers (3 levels); node 3 inactive.
std::string ThreeDGeo()
{
    // Three of the four nodes are active, and -20000 is one of the active types, so a matching
    // level file has 3 blocks. The beds of 0, 5 and 2 differ from node to node, so values taken
    // from the wrong node show.
    return "2\t2\t2\r\n"
           "0 0 10 0 0 0.03\r\n"
           "1000 0 10 5 0 0.03\r\n"
           "0 1000 10 2 -20000 0.03\r\n"
           "1000 1000 10 0 -10000 0.03\r\n";
}

// Makes one block of a level file: a head line with the 1-based node number and its bed level
// count, then one level a line. With three levels it fits the files of 2 layers, and it takes 4
// lines, which fixes the line numbers in the error tests.
std::string Block(int node, int bedLevels, double a, double b, double c)
{
    return std::to_string(node) + "\t" + std::to_string(bedLevels) + "\t0\t1\t0\r\n" + orva::FormatFixed(a, 8) +
           "\r\n" + orva::FormatFixed(b, 8) + "\r\n" + orva::FormatFixed(c, 8) + "\r\n";
}

}

TEST(GeoMeshReader, ThreeDimensionalCaseReadsLevelsAndBuildsSlices)
{
    GeoCase c;
    c.global->m_modelKind = 6;
    // Node 2 is dry: its last level is not above its first.
    c.Write(".fuz", Block(1, 1, 0, 5, 10) + Block(2, 2, 5, 5, 5) + Block(3, 1, 2, 6, 10));
    // The level file has to be on disk by now, since this one call reads both files; without it
    // the same mesh loads as two-dimensional.
    c.Load(ThreeDGeo());
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    EXPECT_EQ(c.global->m_modelKind, 6);
    EXPECT_EQ(c.global->m_levelCount, 3);
    CWHScalarField* bedLevels = c.Scalar(L"3D Bed Level");
    ASSERT_NE(bedLevels, nullptr);
    // The counts are kept as the file gives them, 1-based. Node 3 has no block, being inactive,
    // and gets 1.
    EXPECT_EQ(bedLevels->GetValue(0), 1.0);
    EXPECT_EQ(bedLevels->GetValue(1), 2.0);
    EXPECT_EQ(bedLevels->GetValue(2), 1.0);
    EXPECT_EQ(bedLevels->GetValue(3), 1.0);  // inactive
    // The suffix is the 0-based level: level 1 of node 0 is the second number of its block, 5. The
    // inactive node has no levels and stays at 0.
    EXPECT_EQ(c.Scalar(L"Initial Bed Elevation_IJ_1")->GetValue(0), 5.0);
    EXPECT_EQ(c.Scalar(L"Initial Bed Elevation_IJ_2")->GetValue(1), 5.0);  // dry: the first level
    EXPECT_EQ(c.Scalar(L"Initial Bed Elevation_IJ_1")->GetValue(3), 0.0);
    // The shared levels are those of the last node whose levels rise.
    EXPECT_EQ(c.global->m_levels[1], 6.0);
    // (1000 + 1000) / 2 / 10 m of relief / 100 = 1, below 10.
    EXPECT_EQ(c.global->m_verticalScaleHint, 1.0);

    CWHStructuredMesh* ij1 = c.DataSet().GetStructuredMesh(L"Mesh_IJ_1");
    ASSERT_NE(ij1, nullptr);
    EXPECT_EQ(ij1->GetId(), 1);
    // Types in a level slice depend on the bed level of each node. Node 1 has bed level 2 counted
    // from 1, which is slice 1: there it is a boundary node, and in slice 0 below it is inactive.
    EXPECT_EQ(ij1->GetNode(1)->m_type, -20000);  // node 1's bed level is level 1
    EXPECT_EQ(ij1->GetNode(1)->m_z, 5.0);
    CWHStructuredMesh* ij0 = c.DataSet().GetStructuredMesh(L"Mesh_IJ_0");
    EXPECT_EQ(ij0->GetNode(1)->m_type, -10000);  // below the bed level

    CWHStructuredMesh* ki0 = c.DataSet().GetStructuredMesh(L"Mesh_KI_0");
    ASSERT_NE(ki0, nullptr);
    // A vertical slice has the levels as its first direction and the mesh nodes as its second, so
    // an index reads level + 3 * i. The 3 is the number of levels here, not a count of mesh nodes.
    EXPECT_EQ(ki0->GetI(), 3);
    EXPECT_EQ(ki0->GetJ(), 2);
    EXPECT_EQ(ki0->GetNode(1 + 0 * 3)->m_type, -20000);  // the rim i = 0
    EXPECT_EQ(ki0->GetNode(0 + 1 * 3)->m_type, -10000);  // node 1, below its bed level
    // Level 1 at i = 1, which is node 1 of the mesh, with levels 5, 5, 5.
    EXPECT_EQ(c.Scalar(L"Initial Bed Elevation_KI_0")->GetValue(1 + 1 * 3), 5.0);
    CWHStructuredMesh* jk1 = c.DataSet().GetStructuredMesh(L"Mesh_JK_1");
    ASSERT_NE(jk1, nullptr);
    // This slice runs along j at i = 1, so its nodes are 1 and 3 of the mesh; j = 1 is the
    // inactive node 3, which is out of use at each level.
    EXPECT_EQ(jk1->GetNode(1 + 1 * 3)->m_type, -10000);  // node 3 is inactive
    EXPECT_NE(c.DataSet().GetStructuredMesh(L"Mesh_JK_0"), nullptr);
}

// A missing level file is no error: the load gives no message, makes no bed level field and no
// slices, yet keeps the level count of 2 + 1 = 3 from the header.
TEST(GeoMeshReader, ThreeDimensionalFileWithoutLevelFileLoadsAsTwoDimensional)
{
    GeoCase c;
    c.global->m_modelKind = 6;
    c.Load(ThreeDGeo());
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    EXPECT_EQ(c.Scalar(L"3D Bed Level"), nullptr);
    EXPECT_EQ(c.DataSet().GetStructuredMesh(L"Mesh_IJ_0"), nullptr);
    EXPECT_EQ(c.global->m_levelCount, 3);
}

TEST(GeoMeshReader, VerticalScaleHintFromRelief)
{
    GeoCase c;
    c.global->m_modelKind = 6;
    // 1000 m x 1000 m with 0.3 m of relief: trunc(1000 / (0.3 + 1e-8) / 100) = 33.
    const std::string geo = "2\t2\t1\r\n0 0 10 0 0 0.03\r\n1000 0 10 0.3 0 0.03\r\n0 1000 10 0 0 0.03\r\n"
                            "1000 1000 10 0 0 0.03\r\n";
    std::string fuz;
    // All four nodes are active, so each needs a block, and one layer means two levels. The blocks
    // rise from 0.0 to 0.3, the same relief as the beds in the mesh file.
    for (int n = 1; n <= 4; ++n)
        fuz += std::to_string(n) + " 1 0 1 0\n0.0\n0.3\n";
    c.Write(".fuz", fuz);
    c.Load(geo);
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    EXPECT_EQ(c.global->m_verticalScaleHint, 33.0);
}

// Each faulty file is opened over a case that is already loaded, because the rule under test has
// two halves: one message is shown, and nothing of the earlier case is replaced. A load that
// filled the manager while still parsing would break the second half.
TEST(GeoMeshReader, BadFilesAreReportedAndLeaveTheLoadedCase)
{
    const std::string valid = ThreeByTwoGeo();
    struct Row {
        const char* what;
        std::string geo;
    } rows[] = {
        {"empty", ""},
        {"one header value", "3\r\n"},
        {"text for a count", "three 2\r\n"},
        {"zero nodes", "0 2\r\n"},
        {"negative count", "-3 2\r\n0 0 0 0 0 0\r\n"},
        {"huge counts", "2000000000 2000000000\r\n0 0 0 0 0 0\r\n"},
        {"huge layers", "1 1 2000000000\r\n0 0 0 0 0 0\r\n"},
        {"truncated", valid.substr(0, valid.size() - 20)},
        {"count above the lines", "3 3" + valid.substr(3)},
        {"text for a value", "1 2\r\n0 0 5 1 0 0.03\r\n0 x 5 1 0 0.03\r\n"},
        {"fraction for a type", "1 1\r\n0 0 5 1 0.5 0.03\r\n"},
        {"element node missing", "3 1 -1\n0 0 1 0 0 0\n1 0 1 0 0 0\n0 1 1 0 0 0\n1 2 4\n"},
        {"element node zero", "3 1 -2\n0 0 1 0 0 0\n1 0 1 0 0 0\n0 1 1 0 0 0\n0 1 2 3\n"},
        {"vertex count 5", "3 1 -3\n0 0 1 0 0 0\n1 0 1 0 0 0\n0 1 1 0 0 0\n5 1 2 3 1 2\n"},
        {"element kind -7", "3 1 -7\n0 0 1 0 0 0\n1 0 1 0 0 0\n0 1 1 0 0 0\n1 2 3\n"},
        {"huge element count", "3 900000000 -1\n0 0 1 0 0 0\n1 0 1 0 0 0\n0 1 1 0 0 0\n1 2 3\n"},
    };
    for (const Row& row : rows) {
        GeoCase c;
        c.Load(valid);
        // The pointers are kept to prove identity afterwards: a mesh rebuilt with equal contents
        // would have the same counts but would leave views holding the old pointer.
        CWHStructuredMesh* mesh = c.manager.m_mesh;
        CFFOrva2d_parameters* record = c.manager.m_parameters.get();
        // The box is cleared so that the count of 1 below belongs to the faulty load. The model
        // kind is set again because a file with a negative third number, such as the element rows,
        // would change it to 7 if it were accepted.
        c.seams.messageBox.Clear();
        c.global->m_modelKind = 0;

        c.Load(row.geo);
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u) << row.what;
        const auto& call = c.seams.messageBox.Calls()[0];
        EXPECT_EQ(call.caption, L"ORVA_GUI-Geometry File Reading Error") << row.what;
        EXPECT_EQ(call.icon, orva::MessageIcon::Warning);
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix; the detail after it differs from row to row.
        EXPECT_EQ(call.text.rfind(L"Invalid geometry file (.geo) !", 0), 0u) << row.what;
        // The case loaded before stays as it was.
        EXPECT_EQ(c.manager.m_mesh, mesh) << row.what;
        EXPECT_EQ(c.manager.m_parameters.get(), record) << row.what;
        EXPECT_EQ(mesh->GetNodeCount(), 6) << row.what;
        EXPECT_EQ(c.manager.m_ni, 3) << row.what;
        EXPECT_EQ(c.global->m_meshLayoutKind, 2) << row.what;
        EXPECT_EQ(c.global->m_modelKind, 0) << row.what;
    }
}

// Lines count from 1 with the header as the first, and nodes count from 1, so with one node a line
// node n stands on line n + 1. A file that ends early names the line where the text stops and the
// first node it lacks.
TEST(GeoMeshReader, ErrorNamesTheLine)
{
    const std::string valid = ThreeByTwoGeo();
    const std::string nodeLine = "0 0 5 1 0 0.03\r\n";
    std::string manyNodes = "400 500\r\n";
    for (int k = 0; k < 4; ++k)
        manyNodes += nodeLine;
    const struct {
        const char* what;
        std::string geo;
        const wchar_t* error;
    } rows[] = {
        {"text for a value", "1 2\r\n0 0 5 1 0 0.03\r\n0 0 5 abc 0 0.03\r\n", L"Line 3: node 2 of 2: a value is not a number."},
        // A file cut inside its node lines is reported where it ends, however many
        // nodes its header asks for.
        {"cut after a whole line", valid.substr(0, valid.find("\n", valid.find("\n") + 1) + 1),
         L"Line 2: node 2 of 6: the file ends before its last node."},
        {"cut inside a line", valid.substr(0, valid.size() - 20), L"Line 7: node 6 of 6: the file ends before its last node."},
        {"header far above the lines", manyNodes, L"Line 5: node 5 of 200000: the file ends before its last node."},
        {"geo-referenced, cut", "2 1\n0 0 5 1 0 0.03 7 8\n1 0 5 1 0 0.03 7\n",
         L"Line 3: node 2 of 2: the file ends before its last node."},
        {"elements cut", "3 4 -1\n0 0 1 0 0 0\n1 0 1 0 0 0\n0 1 1 0 0 0\n1 2 3\n",
         L"Line 5: element 2 of 4: the file ends before its last element."},
    };
    for (const auto& row : rows) {
        GeoMeshFile file;
        std::wstring error;
        EXPECT_FALSE(ParseGeoMeshFile(row.geo, file, error)) << row.what;
        EXPECT_EQ(error, row.error) << row.what;
    }
}

TEST(GeoMeshReader, NonFiniteValuesAreRefusedWithFileAndLineAndFiniteExtremesAreTaken)
{
    // Node 5 (line 6) of the 3 x 2 mesh with one of its values replaced.
    auto withValue = [](int column, const std::string& value) {
        // Builds the same coordinates as the shared 3 x 2 mesh but with a flat bed of 1 and no
        // inactive node, so that the replaced value alone decides the extents.
        std::string geo = "3\t2\r\n";
        for (int k = 0; k < 6; ++k) {
            std::string values[] = {std::to_string(10 * (k % 3)), std::to_string(20 * (k / 3)), "5.0", "1.0", "0", "0.03"};
            if (k == 4)
                values[column] = value;
            geo += values[0] + "\t" + values[1] + "\t" + values[2] + "\t" + values[3] + "\t" + values[4] + "\t" + values[5] + "\r\n";
        }
        return geo;
    };
    const struct {
        const char* what;
        std::string geo;
        const wchar_t* error;  // empty: loads
    } rows[] = {
        {"nan for x", withValue(0, "nan"), L"Line 6: node 5 of 6: a value is not a finite number."},
        {"inf for y", withValue(1, "inf"), L"Line 6: node 5 of 6: a value is not a finite number."},
        {"-inf for the water surface", withValue(2, "-inf"), L"Line 6: node 5 of 6: a value is not a finite number."},
        {"NaN for the bed", withValue(3, "NaN"), L"Line 6: node 5 of 6: a value is not a finite number."},
        {"infinity for the roughness, last on its line", withValue(5, "infinity"),
         L"Line 6: node 5 of 6: a value is not a finite number."},
        {"past the range of a double", withValue(0, "1e400"), L"Line 6: node 5 of 6: a value is not a finite number."},
        {"a word is still not a number", withValue(0, "east"), L"Line 6: node 5 of 6: a value is not a number."},
        // Finite values load as they stand; an extent the view cannot draw is said.
        {"1e20 for x", withValue(0, "1e20"), L""},
        {"1e308 for x", withValue(0, "1e308"),
         L"The mesh extends in x from 0 to 1e+308, in y from 0 to 20 and in z from 1 to 1: more than the view can draw "
         L"(1e+30), so the view stays empty."},
        {"-1e308 for the bed", withValue(3, "-1e308"),
         L"The mesh extends in x from 0 to 20, in y from 0 to 20 and in z from -1e+308 to 1: more than the view can "
         L"draw (1e+30), so the view stays empty."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GeoCase c;
        c.Load(row.geo);
        // The expected text tells the three outcomes apart. One that starts with "Line" is a
        // refusal, an empty one is a silent load, and anything else is a load that succeeds with
        // one message about the extents.
        if (std::wstring_view(row.error).rfind(L"Line", 0) != 0) {
            EXPECT_EQ(c.seams.messageBox.Calls().size(), *row.error ? 1u : 0u);
            // The brackets matter: the path has to be joined to the newline first, because two
            // plain wide literals cannot be added.
            for (const auto& call : c.seams.messageBox.Calls())
                EXPECT_EQ(call.text, row.error + (L"\n" + c.WideCaseFile(".geo")));
            ASSERT_NE(c.manager.m_mesh, nullptr);
            EXPECT_EQ(c.manager.m_mesh->GetNodeCount(), 6);
            // The value is taken as the file holds it.
            const CWHMeshNode& node = *c.manager.m_mesh->GetNode(4);
            // Each of the three rows that load puts its value into x or into the bed of this node,
            // so one of the comparisons has to hold exactly; a value that was clamped would match
            // none.
            EXPECT_TRUE(node.m_x == 1e20 || node.m_x == 1e308 || node.m_z == -1e308) << node.m_x << " " << node.m_z;
            continue;
        }
        // Nothing was loaded before, so a refused file leaves no mesh at all.
        EXPECT_EQ(c.manager.m_mesh, nullptr);
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        const std::wstring& text = c.seams.messageBox.Calls()[0].text;
        EXPECT_NE(text.find(c.WideCaseFile(".geo")), std::wstring::npos) << orva::Narrow(text);
        EXPECT_NE(text.find(row.error), std::wstring::npos) << orva::Narrow(text);
    }

    // The level file of a 3D case, read the same way.
    std::wstring error;
    LevelFile levels;
    EXPECT_FALSE(ParseLevelFile("1 1 0 1 0\n0.0\nnan\n", 1, 2, levels, error));
    EXPECT_EQ(error, L"Line 3: level block 1 of 1: a level is not a finite number.");
}

TEST(GeoMeshReader, ALargeFileReadsTheSameInPiecesAndItsFaultsKeepTheirLines)
{
    // 300 x 300 nodes: large enough to be read by several threads, a piece of the lines each.
    // Node k holds k in its values.
    constexpr int kSide = 300, kCount = kSide * kSide;
    // The values change with k in each column, so a piece stored at the wrong offset shows. Each
    // seventh node is inactive, and the last digit of the roughness is k % 10.
    auto line = [](int k) {
        return std::to_string(k % kSide * 2.5) + "\t" + std::to_string(k / kSide * 2.5) + "\t" +
               std::to_string(100 + k * 1e-4) + "\t" + std::to_string(90 + k * 1e-5) + "\t" +
               (k % 7 == 0 ? "-10000" : "0") + "\t0.0" + std::to_string(k % 10) + "\r\n";
    };
    std::vector<std::string> lines;
    for (int k = 0; k < kCount; ++k)
        lines.push_back(line(k));
    auto join = [&](const std::vector<std::string>& body) {
        std::string text = std::to_string(kSide) + "\t" + std::to_string(kSide) + "\r\n";
        for (const std::string& l : body)
            text += l;
        return text;
    };
    const int late = kCount - 1000;  // a node in the last piece
    struct Row {
        const char* what;
        std::vector<std::string> body;
        std::wstring error;  // empty: reads whole
    };
    // Each row starts from a copy of the good lines and spoils one place. The faults at the end
    // must be reported with numbers of the whole file, although the piece that meets them starts
    // far below the first line.
    std::vector<Row> rows;
    rows.push_back({"one node a line", lines, L""});
    // A node over two lines, two nodes on one, a blank line: the pieces cannot be counted by
    // lines. Early, in the middle and late, so in the first, a middle and the last piece.
    for (const int at : {10, kCount / 2 + 7, kCount * 5 / 8, late}) {
        // Turning the first tab into a line end leaves the same values but adds a line.
        Row split{"a node over two lines", lines, L""};
        std::string& l = split.body[static_cast<std::size_t>(at)];
        l[l.find('\t')] = '\n';
        rows.push_back(split);
        Row joined{"two nodes on a line", lines, L""};
        // Cuts off the two characters of the line end, so that the blank added next joins this
        // node to the following one on a single line.
        joined.body[static_cast<std::size_t>(at)].erase(joined.body[static_cast<std::size_t>(at)].size() - 2);
        joined.body[static_cast<std::size_t>(at)] += " ";
        rows.push_back(joined);
        Row blank{"a blank line", lines, L""};
        blank.body[static_cast<std::size_t>(at)] += "\r\n";
        rows.push_back(blank);
    }
    {
        Row bad{"text for a value late in the file", lines,
                L"Line " + std::to_wstring(late + 2) + L": node " + std::to_wstring(late + 1) + L" of " +
                    std::to_wstring(kCount) + L": a value is not a number."};
        bad.body[static_cast<std::size_t>(late)] = "0 0 5 x 0 0.03\r\n";
        rows.push_back(bad);
        // With the last line gone there are 1 + 89999 = 90000 lines, and node 90000 is missing, so
        // both numbers equal kCount.
        Row cut{"cut late in the file", lines,
                L"Line " + std::to_wstring(kCount) + L": node " + std::to_wstring(kCount) + L" of " +
                    std::to_wstring(kCount) + L": the file ends before its last node."};
        cut.body.pop_back();
        rows.push_back(cut);
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GeoMeshFile file;
        std::wstring error;
        int begun = 0, steps = 0, stepsElsewhere = 0;
        // The progress is the user's window: every step on the thread that asked for the read,
        // whichever thread read the rows.
        const std::thread::id reader = std::this_thread::get_id();
        const ParseProgress progress{[&](int n) { begun = n; },
                                     [&] {
                                         ++steps;
                                         stepsElsewhere += std::this_thread::get_id() != reader;
                                     },
                                     {},
                                     {}};
        const bool read = ParseGeoMeshFile(join(row.body), file, error, progress);
        EXPECT_EQ(stepsElsewhere, 0);
        EXPECT_EQ(error, row.error);
        if (!row.error.empty()) {
            EXPECT_FALSE(read);
            // A refused read may stop early, so its steps have an upper bound but no exact count.
            EXPECT_LE(steps, kSide);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(begun, kSide);
        EXPECT_EQ(steps, kSide) << "one step a row";
        ASSERT_EQ(file.NodeCount(), kCount);
        // The spans met while reading are those of the values read, the extent over the nodes
        // that are not inactive.
        GeoMeshSpans spans;
        // The expected spans are gathered node by node in one pass. Water surface, bed and
        // roughness take in each node, whereas x, y and z leave out those of type -10000, so the
        // bed span and the z span can differ although both use m_z.
        for (int k = 0; k < kCount; ++k) {
            const CWHMeshNode& n = file.nodes[static_cast<std::size_t>(k)];
            spans.waterSurface.Add(file.waterSurface[static_cast<std::size_t>(k)]);
            spans.bed.Add(n.m_z);
            spans.roughness.Add(file.roughness[static_cast<std::size_t>(k)]);
            if (n.m_type != -10000) {
                spans.x.Add(n.m_x);
                spans.y.Add(n.m_y);
                spans.z.Add(n.m_z);
            }
        }
        const std::pair<const ValueSpan*, const ValueSpan*> met[] = {
            {&file.spans.waterSurface, &spans.waterSurface}, {&file.spans.bed, &spans.bed},
            {&file.spans.roughness, &spans.roughness},       {&file.spans.x, &spans.x},
            {&file.spans.y, &spans.y},                       {&file.spans.z, &spans.z}};
        for (const auto& [read, expected] : met) {
            EXPECT_EQ(read->minimum, expected->minimum);
            EXPECT_EQ(read->maximum, expected->maximum);
        }
        // The expected numbers go through the same six-decimal text as the file, since to_string
        // rounds and k * 1e-4 itself need not equal what was written. The roughness needs no such
        // detour: a small whole number divided by 100 gives the double nearest to the decimal.
        for (int k = 0; k < kCount; ++k) {
            const CWHMeshNode& n = file.nodes[static_cast<std::size_t>(k)];
            EXPECT_EQ(n.m_x, std::stod(std::to_string(k % kSide * 2.5))) << k;
            EXPECT_EQ(n.m_y, std::stod(std::to_string(k / kSide * 2.5))) << k;
            EXPECT_EQ(file.waterSurface[static_cast<std::size_t>(k)], std::stod(std::to_string(100 + k * 1e-4))) << k;
            EXPECT_EQ(n.m_z, std::stod(std::to_string(90 + k * 1e-5))) << k;
            EXPECT_EQ(n.m_type, k % 7 == 0 ? -10000 : 0) << k;
            EXPECT_EQ(file.roughness[static_cast<std::size_t>(k)], (k % 10) / 100.0) << k;
            EXPECT_EQ(file.bed[static_cast<std::size_t>(k)], n.m_z) << k;
            EXPECT_EQ(file.initialBed[static_cast<std::size_t>(k)], n.m_z) << k;
        }
        EXPECT_TRUE(file.spans.anyInactive);
    }

    // Whether a node is inactive is met in every piece: one inactive node, wherever it is,
    // and only that one, is seen.
    std::vector<std::string> active;
    for (int k = 0; k < kCount; ++k)
        active.push_back(line(k * 7 + 1));  // never a multiple of 7: no inactive node
    // The value -1 leaves the mesh without an inactive node, so the flag must stay false. The
    // others place one in the first lines, in the middle and near the end, where a flag not merged
    // from each piece would be lost.
    for (const int inactive : {-1, 3, kCount / 2, late}) {
        SCOPED_TRACE("inactive node " + std::to_string(inactive));
        std::vector<std::string> body = active;
        if (inactive >= 0)
            body[static_cast<std::size_t>(inactive)] = "1 2 3 4 -10000 0.03\r\n";
        GeoMeshFile file;
        std::wstring error;
        ASSERT_TRUE(ParseGeoMeshFile(join(body), file, error)) << orva::Narrow(error);
        EXPECT_EQ(file.spans.anyInactive, inactive >= 0);
    }
}

// The program's own plain decimals are read in place, any other form by the scanner: each
// value must be read exactly as the scanner reads it alone (orva::ParseDouble and ParseInt
// of the token), and refused where it refuses it, at its own node and line, the same in
// pieces and in one pass.
TEST(GeoMeshReader, EveryFormOfAValueIsReadAsTheScannerReadsIt)
{
    // Some of these test rounding: 9007199254740993 is 2^53 + 1, which no double holds, and
    // 4503599627370497.5 lies midway between two doubles. Others test the form, such as a missing
    // digit before or after the point, a doubled sign, or a number with letters behind it.
    const char* reals[] = {"-512345.00000000", "+1.5",  "1e3",   "-2.5E-3", "1.",    "-0",     "-0.0",
                           "0005.25",          ".5",    "-.5",   "+-1",     "1.5.2", "0x10",   "9007199254740993",
                           "123456789012345678901234", "0.12345678901234567890123", "4503599627370497.5",
                           "1e999",            "nan",   "inf",   "1,5",     "1.5x",  "99999999.99999999"};
    // The int limits are the edge here: -2147483648 is the lowest int, and 2147483648 is one above
    // the highest. Nine and ten digits stand on either side of the length at which a value can
    // first overflow.
    const char* types[] = {"0", "-20000", "+5", "-0", "007", "123456789", "1234567890", "-2147483648",
                           "2147483648", "5.0", "-", "+", "1e2", "12a"};
    enum Column { kBed, kType, kRoughness, kLastOfText };
    struct Row {
        std::string token;
        Column column;
        std::string after;  // the blank after the token
    };
    // The reals are also tried before a form feed and a vertical tab, which are blanks as well,
    // before a line end, and at the very end of the text, where no character follows to stop the
    // reading.
    std::vector<Row> rows;
    for (const char* r : reals) {
        for (const char* after : {"\t", "\f", "\v"})
            rows.push_back({r, kBed, after});
        rows.push_back({r, kRoughness, "\r\n"});
        rows.push_back({r, kLastOfText, ""});
    }
    for (const char* t : types)
        rows.push_back({t, kType, "\t"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.token + " in column " + std::to_string(row.column));
        // The token in the first node, a second node after it (or, last of the text, the
        // latitude of a geo-referenced file's last node).
        std::string text;
        switch (row.column) {
        case kBed: text = "2 1\n3 4 5 " + row.token + row.after + "0 0.03\n1 2 3 4 0 0.02\n"; break;
        case kType: text = "2 1\n3 4 5 6 " + row.token + row.after + "0.03\n1 2 3 4 0 0.02\n"; break;
        case kRoughness: text = "2 1\n3 4 5 6 0 " + row.token + row.after + "1 2 3 4 0 0.02\n"; break;
        case kLastOfText: text = "1 2\n1 2 3 4 0 0.02 7 8\n3 4 5 6 0 0.03 7 " + row.token; break;
        }
        // The scanner run on the token alone supplies the expected result, so the table needs no
        // list of which forms are valid.
        double real = 0;
        int type = 0;
        bool valid = false, finite = true;
        if (row.column == kType) {
            valid = orva::ParseInt(row.token, type);
        } else {
            valid = orva::ParseDouble(row.token, real);
            // A token the scanner refuses counts as finite here, so that it gets the message "not
            // a number"; "nan" is understood as a number and then refused as not finite.
            finite = !valid || std::isfinite(real);
            valid = valid && finite;
        }
        const std::wstring line = row.column == kLastOfText ? L"Line 3: node 2" : L"Line 2: node 1";
        const std::wstring expectedError =
            valid ? L"" : line + L" of 2: a value " + (finite ? L"is not a number." : L"is not a finite number.");
        GeoMeshFile pieces, whole;
        std::wstring piecesError, wholeError;
        // The last argument forces the way of reading even for this tiny text: 1 has it read in
        // pieces, and the largest size_t in one pass.
        const bool piecesRead = ParseGeoMeshFile(text, pieces, piecesError, {}, 1);
        const bool wholeRead = ParseGeoMeshFile(text, whole, wholeError, {}, std::size_t(-1));
        EXPECT_EQ(piecesRead, valid);
        EXPECT_EQ(wholeRead, valid);
        EXPECT_EQ(piecesError, expectedError);
        EXPECT_EQ(wholeError, expectedError);
        if (!valid || !piecesRead || !wholeRead)
            continue;
        for (const GeoMeshFile* file : {&pieces, &whole}) {
            const CWHMeshNode& node = file->nodes[row.column == kLastOfText ? 1 : 0];
            // Finds where the token ended up; null stands for the type column, which is an int and
            // is compared by value below.
            const double* read = row.column == kBed         ? &node.m_z
                                 : row.column == kRoughness ? &file->roughness[0]
                                 : row.column == kLastOfText ? &file->latitude[1]
                                                             : nullptr;
            // The bytes are compared because == takes -0 and 0 as equal, and would thus hide a
            // lost sign.
            if (read)
                EXPECT_EQ(std::memcmp(read, &real, sizeof real), 0) << *read;
            else
                EXPECT_EQ(node.m_type, type);
            // The second node shows that reading went on at the right place after the token. In
            // the rows that end the text it is the node holding the token, hence its different x.
            EXPECT_EQ(file->nodes[1].m_x, row.column == kLastOfText ? 3.0 : 1.0);
            // The bed columns hold the bed elevation read, bit for bit.
            for (const std::vector<double>* column : {&file->bed, &file->initialBed})
                EXPECT_EQ(std::memcmp(&(*column)[0], &file->nodes[0].m_z, sizeof(double)), 0);
        }
    }
}

// Two failures with different messages: a file that opens but cannot be parsed is named with its
// line and node, and one that cannot be opened is named alone. The header asks for 2 * 2 = 4 nodes
// and one is given, so node 2 is the first missing.
TEST(GeoMeshReader, ReportedReadNamesTheFileItWasGiven)
{
    GeoCase c;
    const std::string path = c.folder.WriteFile("chosen.geo", "2 2\n0 0 5 1 0 0.03\n");
    GeoMeshFile file;
    EXPECT_FALSE(ReadGeoMeshFileReported(orva::Widen(path), file));
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"Invalid geometry file (.geo) !\n" + orva::Widen(path) +
                                                      L"\nLine 2: node 2 of 4: the file ends before its last node.");
    c.seams.messageBox.Clear();
    EXPECT_FALSE(ReadGeoMeshFileReported(orva::Widen(path + ".missing"), file));
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"Fail to load geometry file (.geo) !\n" + orva::Widen(path + ".missing"));
}

// The parameter record, like the mesh, is made by a load that succeeds, so both stay null here.
TEST(GeoMeshReader, MissingFileIsReported)
{
    GeoCase c;
    c.manager.ReadGeoMesh(c.WideCaseFile(".geo"), c.global->m_projectKey);
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text.rfind(L"Fail to load geometry file (.geo) !", 0), 0u);
    EXPECT_EQ(c.manager.m_mesh, nullptr);
    EXPECT_EQ(c.manager.m_parameters, nullptr);
}

TEST(GeoMeshReader, BadLevelFileIsReportedBeforeTheCaseIsReplaced)
{
    GeoCase c;
    c.global->m_modelKind = 6;
    // Block 2 stops after one of its three levels. The mesh file itself is good, so the missing
    // mesh afterwards shows that both files are parsed before anything is put in place.
    c.Write(".fuz", Block(1, 1, 0, 5, 10) + "2 1 0 1 0\r\n1.0\r\n");
    c.Load(ThreeDGeo());
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text.rfind(L"Invalid level file (.fuz) !", 0), 0u);
    EXPECT_EQ(c.manager.m_mesh, nullptr);
}

TEST(GeoMeshReader, ABedLevelCountOutsideTheLevelsIsRefusedWithItsLine)
{
    for (const int count : {0, -7, 4, 2000000000}) {
        SCOPED_TRACE(count);
        GeoCase c;
        c.global->m_modelKind = 6;
        c.Write(".fuz", Block(1, 3, 0, 5, 10) + Block(2, count, 5, 6, 7) + Block(3, 1, 2, 6, 10));
        c.Load(ThreeDGeo());
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"Invalid level file (.fuz) !\n" + c.WideCaseFile(".fuz") +
                                                          L"\nLine 5: level block 2 of 3: the bed-level count " +
                                                          std::to_wstring(count) + L" is not between 1 and 3.");
        EXPECT_EQ(c.manager.m_mesh, nullptr);
    }
}

TEST(GeoMeshReader, LoadsTheExampleProject)
{
    GeoCase c;
    // Reads the example where it lies in the source tree, so the fixture's temporary folder and
    // its Load are not used, and changing the example's mesh can fail this test.
    const std::string path = orva::test::SourceDir() + "/examples/river_reach/river_reach_Case-1/river_reach.geo";
    c.manager.ReadGeoMesh(orva::Widen(path), c.global->m_projectKey);
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    ASSERT_NE(c.manager.m_mesh, nullptr);
    EXPECT_EQ(c.manager.m_ni, 21);
    EXPECT_EQ(c.manager.m_nj, 161);
    EXPECT_EQ(c.manager.m_mesh->GetNodeCount(), 21 * 161);
    // The two dry islands are not active (the cell builder turns their rims into boundary nodes).
    EXPECT_NE(c.manager.m_mesh->GetNode(0, 30)->m_type, 0);
    EXPECT_NE(c.manager.m_mesh->GetNode(20, 112)->m_type, 0);
    // The three counts together must give 21 * 161 = 3381 nodes, which proves that the loaded mesh
    // holds no node of any other type.
    EXPECT_EQ(CountType(*c.manager.m_mesh, 0) + CountType(*c.manager.m_mesh, -10000) +
                  CountType(*c.manager.m_mesh, -20000),
              21 * 161);
    EXPECT_EQ(c.Scalar(L"Bed Roughness")->m_dataMin, 0.032);
    EXPECT_NEAR(c.Scalar(L"Initial Water Surface")->m_dataMax, 100.0, 1e-9);
    EXPECT_LT(c.global->m_extentXMin, 0.0);
    EXPECT_GT(c.global->m_extentXMax, 1800.0);
}
