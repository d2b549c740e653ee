// The topography database export: the file layout read back by the case data manager's
// topography reader, a file that cannot be written told, and the mesh and field it takes
// (the displayed variable, a vector's component, and the slices of the 3D kind).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "datastore/vector_field.h"
#include "gis/topography_database.h"
#include "tests/gis/gis_case.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

class TopographyDatabaseTest : public gis_test::GisCase {
protected:
    TopographyDatabaseTest()
    {
        data->AddFieldSet(key, 0, 3, 4, 1);
        fields = data->GetFieldSet(key);
    }
    CWHStructuredMesh& Mesh(const std::wstring& name, int I, int J)
    {
        data->AddStructuredMesh(name, static_cast<int>(data->GetStructuredMeshCount()) + 1, I, J, 1);
        return *data->GetStructuredMesh(name);
    }
    CWHScalarField& Scalar(const std::wstring& name, int count)
    {
        ++ids;
        return *fields->AddScalarField(name, ids, count, 1, 1, static_cast<double>(ids));
    }
    CWHVectorField& Vector(const std::wstring& name, int count, std::vector<std::wstring> components)
    {
        CWHVectorField& v = *fields->AddVectorField(name, ++ids, static_cast<int>(components.size()), count, 1, 1);
        for (std::size_t c = 0; c < components.size(); ++c)
            v.GetComponentAt(static_cast<int>(c))->SetName(components[c]);
        return v;
    }

    CWHFieldSet* fields = nullptr;
    int ids = 0;
};

TEST_F(TopographyDatabaseTest, ActiveNodesInNodeOrderReadBackByTheTopographyReader)
{
    CWHStructuredMesh& mesh = Mesh(key, 10, 10);
    std::vector<double> values(100);
    for (int k = 0; k < 100; ++k) {
        mesh.SetNode(k, 500000.0 + 2.5 * (k % 10) + 1e-3 * k, 4500000.0 + 2.5 * (k / 10), 0, k % 10 == 0 ? -20000 : 0);
        values[static_cast<std::size_t>(k)] = 97.125 - 0.37 * k;
    }
    const int inactive[] = {0, 9, 45, 99};
    for (int k : inactive)
        mesh.SetNodeType(k, mesh.GetInactiveCode());
    CWHScalarField& field = *fields->AddScalarField(L"Initial Bed Elevation", 1, 10, 10, 1, std::vector<double>(values));

    const std::string path = folder / "reach.mesh_xyz";
    ASSERT_TRUE(gis::WriteTopographyDatabase(orva::Widen(path), mesh, field));
    const std::string text = folder.ReadFile("reach.mesh_xyz");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 97u);
    EXPECT_EQ(lines[0], "96");
    // Node 1 is the first written; boundary nodes are written like active ones.
    EXPECT_EQ(lines[1], "500002.50100000\t4500000.00000000\t96.75500000");
    EXPECT_EQ(lines[9], "500000.01000000\t4500002.50000000\t93.42500000");  // node 10 after inactive 9
    EXPECT_EQ(lines[96], "500020.09800000\t4500022.50000000\t60.86500000");  // node 98

    manager.ReadScatterPoints(orva::Widen(path));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    const CWHUnStructuredMesh* cloud = data->GetPointCloudById(0);
    ASSERT_NE(cloud, nullptr);
    ASSERT_EQ(cloud->GetNodeCount(), 96);
    int n = 0;
    for (int k = 0; k < 100; ++k) {
        if (k == 0 || k == 9 || k == 45 || k == 99)
            continue;
        const CWHMeshNode& read = *cloud->GetNode(n++);
        EXPECT_NEAR(read.m_x, mesh.GetNode(k)->m_x, 5e-9) << k;
        EXPECT_NEAR(read.m_y, mesh.GetNode(k)->m_y, 5e-9) << k;
        EXPECT_NEAR(read.m_z, values[static_cast<std::size_t>(k)], 5e-9) << k;
    }
}

TEST_F(TopographyDatabaseTest, AFileThatCannotBeWrittenIsTold)
{
    CWHStructuredMesh& mesh = Mesh(key, 2, 2);
    for (int k = 0; k < 4; ++k)
        mesh.SetNode(k, k, k, 0, 0);
    CWHScalarField& field = Scalar(L"Water Depth", 4);
    // A folder where the file should be: no file can take its place.
    std::filesystem::create_directories(folder / "taken.mesh_xyz");
    EXPECT_FALSE(gis::WriteTopographyDatabase(orva::Widen(folder / "taken.mesh_xyz"), mesh, field));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"Fail to write taken.mesh_xyz file !\n" + orva::Widen(folder / "taken.mesh_xyz") + L": Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.mesh_xyz"));
}

TEST_F(TopographyDatabaseTest, MeshAndFieldOfTheDisplayedVariableAndOfThe3DSlices)
{
    // A 3 x 4 mesh with two levels: IJ slices of 12 nodes, JK slices of 2 x 4, KI of 2 x 3.
    const CWHStructuredMesh* project = &Mesh(key, 3, 4);
    const CWHStructuredMesh* ij = &Mesh(L"Mesh_IJ_1", 3, 4);
    const CWHStructuredMesh* jk = &Mesh(L"Mesh_JK_1", 2, 4);
    const CWHStructuredMesh* ki = &Mesh(L"Mesh_KI_1", 2, 3);
    for (const wchar_t* name : {L"Water Depth", L"Bed Elevation", L"Velocity Magnitude"})
        Scalar(name, 12);
    Scalar(L"Velocity Magnitude_IJ_1", 12);
    Scalar(L"Velocity Magnitude_JK_1", 8);
    Scalar(L"Velocity Magnitude_KI_1", 6);
    Scalar(L"Initial Bed Elevation_JK_1", 8);
    Scalar(L"Initial Bed Elevation_KI_1", 6);
    Scalar(L"Short_IJ_1", 5);
    Vector(L"Layer Thickness", 12, {L"Layer 1", L"Layer 2"});
    Vector(L"Bed Load Fractional Transport Rate", 12, {L"Class 1", L"Class 2"});
    Vector(L"Suspended Load Fractional Concentration_IJ_1", 12, {L"Class 1", L"Class 2"});
    Vector(L"Suspended Load Fractional Concentration_JK_1", 8, {L"Class 1", L"Class 2"});

    struct Row {
        int kind;          // model kind
        int orientation;   // -1: no entry of the plane list selected
        const wchar_t* s;  // scalar variable
        const wchar_t* v;  // vector variable
        int states;        // 1: 3D sediment results, 2: sediment-fraction results
        const CWHStructuredMesh* mesh;
        std::wstring field;  // a scalar, "vector#component index", or empty for none
    };
    const std::wstring susp = L"Suspended Load Fractional Concentration";
    const std::wstring fraction = L"Bed Load Fractional Transport Rate";
    const Row rows[] = {
        {0, -1, L"Water Depth", L"", 0, project, L"Water Depth"},
        {0, 0, L"Water Depth", L"", 0, project, L"Water Depth"},  // the plane list counts in 3D only
        {0, -1, L"Layer 2", L"Layer Thickness", 0, project, L"Layer Thickness#1"},
        {0, -1, L"Layer 9", L"Layer Thickness", 0, project, L"Layer Thickness#0"},
        {0, -1, L"Nothing", L"", 0, project, L""},
        {6, -1, L"Water Depth", L"", 0, project, L"Water Depth"},
        // IJ: the listed variables as they are, others by slice.
        {6, 0, L"Water Depth", L"", 0, ij, L"Water Depth"},
        {6, 0, L"Bed Elevation", L"", 0, ij, L"Bed Elevation"},
        {6, 0, L"Velocity Magnitude", L"", 0, ij, L"Velocity Magnitude_IJ_1"},
        {6, 0, L"Short", L"", 0, ij, L""},  // fewer values than the slice has nodes
        // JK and KI: the listed variables by the slice's initial bed.
        {6, 1, L"Water Depth", L"", 0, jk, L"Initial Bed Elevation_JK_1"},
        {6, 1, L"Bed Elevation", L"", 0, jk, L"Initial Bed Elevation_JK_1"},
        {6, 1, L"Velocity Magnitude", L"", 0, jk, L"Velocity Magnitude_JK_1"},
        {6, 2, L"Water Depth", L"", 0, ki, L"Initial Bed Elevation_KI_1"},
        {6, 2, L"Velocity Magnitude", L"", 0, ki, L"Velocity Magnitude_KI_1"},
        // The fractional suspended load: the first component of the slice's vector, when
        // 3D sediment results are loaded and the vector exists; else the scalar.
        {6, 0, L"Class 2", susp.c_str(), 1, ij, susp + L"_IJ_1#0"},
        {6, 1, L"Class 2", susp.c_str(), 1, jk, susp + L"_JK_1#0"},
        {6, 2, L"Water Depth", susp.c_str(), 1, ki, L"Water Depth"},
        {6, 0, L"Class 2", susp.c_str(), 0, ij, L""},
        // Layer vectors: their component of the name, the first without one.
        {6, 1, L"Layer 2", L"Layer Thickness", 0, jk, L"Layer Thickness#1"},
        {6, 0, L"Water Depth", fraction.c_str(), 2, ij, fraction + L"#0"},
        {6, 0, L"Water Depth", fraction.c_str(), 0, ij, L"Water Depth"},
        // Nothing by slice: the vector's component.
        {6, 0, L"Class 2", fraction.c_str(), 0, ij, fraction + L"#1"},
    };
    for (const Row& row : rows) {
        CGlobalData& g = global.Get();
        g.m_modelKind = row.kind;
        g.m_scalarVariable = row.s;
        g.m_vectorVariable = row.v;
        g.m_sediment3dResultState = row.states == 1;
        g.m_fractionResultState = row.states == 2;
        gis::TopographyPlane plane{row.orientation >= 0, std::max(row.orientation, 0), 2};
        const gis::TopographySource source = gis::ChooseTopographySource(g, warehouse, plane);
        const std::wstring what = std::wstring(row.s) + L" / " + row.v + L" / " + std::to_wstring(row.orientation);
        EXPECT_EQ(source.mesh, row.mesh) << orva::Narrow(what);
        const CWHScalarField* expected = nullptr;
        if (const auto hash = row.field.find(L'#'); hash != std::wstring::npos)
            expected = fields->GetVectorField(row.field.substr(0, hash))->GetComponentAt(std::stoi(row.field.substr(hash + 1)));
        else if (!row.field.empty())
            expected = fields->GetScalarField(row.field);
        ASSERT_TRUE(row.field.empty() || expected) << orva::Narrow(row.field);
        EXPECT_EQ(source.field, expected) << orva::Narrow(what);
    }

    // A slice that does not exist: no mesh, nothing to write.
    global->m_modelKind = 6;
    global->m_scalarVariable = L"Water Depth";
    global->m_vectorVariable = L"";
    const gis::TopographySource none = gis::ChooseTopographySource(global.Get(), warehouse, {true, 0, 7});
    EXPECT_EQ(none.mesh, nullptr);
    EXPECT_EQ(none.field, nullptr);
}

}
