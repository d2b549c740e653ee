#pragma once
// The small 3D case the 3D result targets read into: I and J of 1 to 6 nodes and 1 to 5
// levels from the first three input bytes, inactive nodes marked by the next four, with
// the horizontal plane elevation fields the mesh reader would make. Files go to the
// target's case folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace orva::fuzz {

inline constexpr std::size_t kCase3DBytes = 7;

struct FuzzCase3D {
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    int ni = 1, nj = 1, levels = 1;

    explicit FuzzCase3D(const std::uint8_t* data)
    {
        MakeDirectories(InFolder("proj_Case-1"));
        ni = 1 + data[0] % 6;
        nj = 1 + data[1] % 6;
        levels = 1 + data[2] % 5;
        global->m_projectKey = Widen(InFolder("proj"));
        global->m_caseName = L"Case-1";
        global->m_modelKind = 6;
        global->m_levelCount = levels;
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddStructuredMesh(global->m_projectKey, 0, ni, nj, 1);
        set->AddFieldSet(global->m_projectKey, 0, ni, nj, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = ni;
        manager.m_nj = nj;
        for (int k = 0; k < ni * nj; ++k)
            manager.m_mesh->SetNode(k, k, k, 0, (data[3 + k % 4] >> (k / 4)) & 1 ? -10000 : 0);
        for (int k = 0; k < levels; ++k)
            manager.m_fieldSet->AddScalarField(L"Initial Bed Elevation_IJ_" + std::to_wstring(k), -1 - k, ni, nj, 1);
        for (int j = 0; j < nj; ++j)
            manager.m_fieldSet->AddScalarField(L"Initial Bed Elevation_KI_" + std::to_wstring(j), -1 - j, levels, ni, 1);
        for (int i = 0; i < ni; ++i)
            manager.m_fieldSet->AddScalarField(L"Initial Bed Elevation_JK_" + std::to_wstring(i), -1 - i, levels, nj, 1);
    }
};

inline std::string CaseFile3D(const std::string& suffix) { return InFolder("proj_Case-1/proj" + suffix); }

}
