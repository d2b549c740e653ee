#pragma once
// A project in a temporary folder with its shared state, warehouse (data set 0 named
// after the project key) and case data manager, for the mesh, level, terrain and bed
// file tests. The project is "proj" and its case "Case-1":
//   <tmp>/proj_Case-1/proj.geo and the other case files.
#include <gtest/gtest.h>

#include <string>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

class GeoCase {
public:
    GeoCase()
    {
        global->m_projectKey = orva::Widen(folder / "proj");
        global->m_caseName = L"Case-1";
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.SetName(global->m_projectKey);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
    }

    // Path of a case file ("proj" + suffix) in the case folder, narrow and wide.
    std::string CaseFile(const std::string& suffix) const { return folder / ("proj_Case-1/proj" + suffix); }
    std::wstring WideCaseFile(const std::string& suffix) const { return orva::Widen(CaseFile(suffix)); }
    std::string Write(const std::string& suffix, const std::string& content) const
    {
        return folder.WriteFile("proj_Case-1/proj" + suffix, content);
    }
    std::string Read(const std::string& suffix) const { return folder.ReadFile("proj_Case-1/proj" + suffix); }

    // Writes the ".geo" and loads it as the load hub does.
    void Load(const std::string& geo)
    {
        Write(".geo", geo);
        manager.ReadGeoMesh(WideCaseFile(".geo"), global->m_projectKey);
    }

    CWHDataSet& DataSet() { return *warehouse.GetDataSet(0); }
    CWHScalarField* Scalar(const std::wstring& name) { return manager.m_fieldSet ? manager.m_fieldSet->GetScalarField(name) : nullptr; }
    CWHVectorField* Vector(const std::wstring& name) { return manager.m_fieldSet ? manager.m_fieldSet->GetVectorField(name) : nullptr; }

    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

// An nI x nJ mesh with node (nI - 1, 0) inactive: x = 10 i, y = 20 j, ws 5, zb = i + j,
// roughness 0.03.
inline std::string GridGeo(int nI, int nJ)
{
    std::string s = std::to_string(nI) + "\t" + std::to_string(nJ) + "\r\n";
    for (int j = 0; j < nJ; ++j)
        for (int i = 0; i < nI; ++i) {
            s += std::to_string(10 * i) + "\t" + std::to_string(20 * j) + "\t5.0\t" + std::to_string(i + j) + ".0\t" +
                 (i == nI - 1 && j == 0 ? "-10000" : "0") + "\t0.03\r\n";
        }
    return s;
}

// The 3 x 2 mesh: node (2, 0) inactive.
inline std::string ThreeByTwoGeo() { return GridGeo(3, 2); }
