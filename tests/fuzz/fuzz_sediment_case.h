#pragma once
// The case the sediment and flow-history export targets load into: project "proj" in the
// scratch folder with its first case folder, and a mesh of I x J nodes 10 apart made from
// the input's first bytes (a mask of inactive nodes, every third node a boundary node),
// with an initial bed.
#include <cstdint>
#include <memory>
#include <string>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace orva::fuzz {

// A file of the case folder, which is made on first use.
inline std::string SedimentCaseFile(const std::string& name)
{
    static const bool made = MakeDirectories(InFolder("proj_Case-1"));
    (void)made;
    return InFolder("proj_Case-1/" + name);
}

struct SedimentFuzzCase {
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;

    SedimentFuzzCase(int ni, int nj, unsigned inactiveMask)
    {
        global->m_projectKey = Widen(InFolder("proj"));
        global->m_caseName = L"Case-1";
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddStructuredMesh(global->m_projectKey, 0, ni, nj, 1);
        set->AddFieldSet(global->m_projectKey, 0, ni, nj, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_meshName = global->m_projectKey;
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = ni;
        manager.m_nj = nj;
        manager.m_fieldSlots.assign(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
        manager.m_fieldSet->AddScalarField(L"Initial Bed Elevation", 0, ni, nj, 1);
        for (int k = 0; k < ni * nj; ++k)
            manager.m_mesh->SetNode(k, 10.0 * (k % ni), 10.0 * (k / ni), 0,
                                    (inactiveMask >> (k % 32)) & 1 ? -10000 : (k % 3 ? 0 : -20000));
    }
};

}
