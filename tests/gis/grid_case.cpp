/*
 * Builds a project in memory and runs the ASCII grid export on it. The constructor ties the
 * project key, its data set and the case data manager together. SetMesh has to come before the
 * field functions, which take their size from the mesh and add to the field set that it hands to
 * the manager. Export then writes into the temporary folder and reads the text back.
 */
#include "tests/gis/grid_case.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "platform/paths.h"
#include "tests/support/tool_output.h"

GridCase::GridCase()
{
    global->m_projectKey = orva::Widen(folder / "proj");
    warehouse.AddDataSet(global->m_projectKey, 0);
    manager.SetName(global->m_projectKey);
    manager.SetWarehouse(&warehouse);
}

void GridCase::SetMesh(int I, int J, const NodeAt& node)
{
    CWHDataSet& data = *warehouse.GetDataSet(0);
    const std::wstring& key = global->m_projectKey;
    // Clears a mesh left under this key by an earlier call, so a test can set another one.
    data.RemoveStructuredMesh(key);
    data.AddStructuredMesh(key, 1, I, J, 1);
    std::vector<CWHMeshNode> nodes;
    for (int j = 0; j < J; ++j)
        for (int i = 0; i < I; ++i)
            nodes.push_back(node(i, j));
    CWHStructuredMesh* mesh = data.GetStructuredMesh(key);
    mesh->Setup(key, 1, I, J, std::move(nodes));
    data.AddFieldSet(key, 1, I, J, 1);
    manager.m_mesh = mesh;
    manager.m_fieldSet = data.GetFieldSet(key);
    manager.m_ni = I;
    manager.m_nj = J;
}

void GridCase::AddField(const std::wstring& name, const std::function<double(int, int)>& value)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    std::vector<double> values;
    for (int j = 0; j < J; ++j)
        for (int i = 0; i < I; ++i)
            values.push_back(value(i, j));
    manager.m_fieldSet->AddScalarField(name, 100 + manager.m_fieldSet->GetScalarCount(), I, J, 1, std::move(values));
}

void GridCase::AddVectorField(const std::wstring& name, const std::vector<std::wstring>& components,
                              const std::function<double(int, int, int)>& value)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    CWHVectorField* vector = manager.m_fieldSet->AddVectorField(name, 500, static_cast<int>(components.size()), I, J, 1);
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_NE(vector, nullptr);
    for (int c = 0; c < static_cast<int>(components.size()); ++c) {
        CWHScalarField* component = vector->GetComponentAt(c);
        component->SetName(components[static_cast<std::size_t>(c)]);
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i)
                component->GetValues()[i + j * I] = value(c, i, j);
    }
}

std::string GridCase::Export(double cellSize, int regular, const std::string& name)
{
    const std::string path = Path(name);
    written = manager.ExportAsciiGrid(orva::Widen(path), cellSize, regular);
    // Goes by the file and not by the export's result, which `written` keeps for a separate check.
    if (!orva::PathExists(path))
        return "<none>";
    return folder.ReadFile(name);
}
