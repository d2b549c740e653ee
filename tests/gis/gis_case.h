#pragma once
// What the shapefile tests share: a project in a temporary folder (shared state, warehouse,
// case data manager of the project key, scripted seams), a 3 x 3 mesh with one inactive
// node, shapefiles written with shapelib itself, and ogrinfo's reading of a file.
#include <gtest/gtest.h>

#include <shapefil.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_output.h"

namespace gis_test {

using Points = std::vector<std::pair<double, double>>;

// A shapefile set made by shapelib: one shape per entry (one part), with an "ID" column
// unless `table` is false (then no ".dbf" is made).
inline void WriteShapefile(const std::string& stem, int type, const std::vector<Points>& shapes, bool table = true)
{
    SHPHandle shp = SHPCreate((stem + ".shp").c_str(), type);
    ASSERT_NE(shp, nullptr) << stem;
    for (const Points& points : shapes) {
        std::vector<double> x, y;
        for (auto [px, py] : points) {
            x.push_back(px);
            y.push_back(py);
        }
        SHPObject* o = SHPCreateSimpleObject(type, static_cast<int>(x.size()), x.data(), y.data(), nullptr);
        SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
    }
    SHPClose(shp);
    if (!table)
        return;
    DBFHandle dbf = DBFCreate((stem + ".dbf").c_str());
    ASSERT_NE(dbf, nullptr);
    DBFAddField(dbf, "ID", FTInteger, 5, 0);
    for (std::size_t k = 0; k < shapes.size(); ++k)
        DBFWriteIntegerAttribute(dbf, static_cast<int>(k), 0, static_cast<int>(k) + 1);
    DBFClose(dbf);
}

// The whole content of a file.
inline std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ogrinfo's full listing of a file ("" when ogrinfo is missing).
inline std::string OgrInfo(const std::string& path)
{
    return orva::test::ToolOutput("ogrinfo -ro -al '" + path + "' 2>&1");
}

class GisCase : public testing::Test {
protected:
    GisCase()
    {
        key = orva::Widen(folder / "proj");
        global->m_projectKey = key;
        data = warehouse.AddDataSet(key, 0);
        manager.SetWarehouse(&warehouse);
        manager.SetName(key);
    }

    // Nodes (100 + 10 i, 200 + 10 j, z = i + j); the rim is boundary and the centre active,
    // so the mesh has four cells; then the corner (2, 2) is made inactive (the cell list
    // keeps the cell that touches it).
    CWHStructuredMesh& MakeMesh()
    {
        data->AddStructuredMesh(key, 0, 3, 3, 1);
        CWHStructuredMesh& mesh = *data->GetStructuredMesh(key);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int n = i + 3 * j;
                mesh.SetNode(n, 100.0 + 10 * i, 200.0 + 10 * j, i + j, n == 4 ? 0 : -20000);
            }
        mesh.BuildElements();
        mesh.SetNodeType(8, mesh.GetInactiveCode());
        data->AddFieldSet(key, 0, 3, 3, 1);
        manager.m_fieldSet = data->GetFieldSet(key);
        manager.m_ni = manager.m_nj = 3;
        return mesh;
    }
    CWHScalarField& AddField(const std::wstring& name, std::vector<double> values)
    {
        return *manager.m_fieldSet->AddScalarField(name, ++m_fieldIds, 3, 3, 1, std::move(values));
    }
    std::string Path(const std::string& name) const { return folder / name; }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    CWHDataSet* data = nullptr;
    std::wstring key;

private:
    int m_fieldIds = 0;
};

}
