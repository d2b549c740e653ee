#pragma once
// A case data manager with a structured mesh made in memory (node positions, types and
// fields as the test gives them) for the grid exports, and the reading back of a grid
// by the tools users check one with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/ascii_grid_check.h"
#include "tests/support/temp_folder.h"

class GridCase {
public:
    GridCase();

    // An I x J mesh; node (i, j) is index i + j I.
    using NodeAt = std::function<CWHMeshNode(int i, int j)>;
    void SetMesh(int I, int J, const NodeAt& node);
    // A scalar field of the mesh, value(i, j) at node (i, j).
    void AddField(const std::wstring& name, const std::function<double(int i, int j)>& value);
    // A vector field with one component per name.
    void AddVectorField(const std::wstring& name, const std::vector<std::wstring>& components,
                        const std::function<double(int component, int i, int j)>& value);

    // The export into "<folder>/<name>"; the file's text, or "<none>" when nothing was written.
    std::string Export(double cellSize, int regular, const std::string& name = "grid.asc");
    std::string Path(const std::string& name) const { return folder / name; }

    CWHStructuredMesh& Mesh() { return *manager.m_mesh; }

    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    bool written = false;  // what the last export returned
};
