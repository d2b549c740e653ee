#pragma once
// The case the constituent and thermal fuzz targets read into: a 10 x 6 mesh, one inlet
// string along I = 1 from J = 2 to 5, the companion sets, and the case folder
// "proj_Case-1" in the process's fuzz folder.
#include <string>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_support.h"

namespace orva::fuzz {

struct BoundaryCase {
    BoundaryCase()
    {
        MakeDirectories(InFolder("proj_Case-1"));
        global->m_projectKey = Widen(InFolder("proj"));
        CWHDataSet* dataSet = warehouse.AddDataSet(global->m_projectKey, 0);
        dataSet->AddNodeStringSet(L"proj", 0);
        for (const wchar_t* set : {L"WQBNDSTRING", L"CHBNDSTRING", L"CSBNDSTRING", L"THBNDSTRING"})
            dataSet->AddNodeStringSet(set, dataSet->GetNodeStringSetCount());
        CWHBndNodeString* inlet = dataSet->GetNodeStringSet(L"proj")->AddString();
        inlet->SetIndexRange(0, 1, 0, 4);
        inlet->m_kind = 1;
        manager.SetWarehouse(&warehouse);
        manager.m_ni = 10;
        manager.m_nj = 6;
    }
    CWHBndNodeStringSet* Set(const wchar_t* name) { return warehouse.GetDataSet(0)->GetNodeStringSet(name); }
    static std::string Stem() { return InFolder("proj_Case-1/proj"); }
    static std::wstring NsgPath() { return Widen(Stem() + ".nsg"); }

    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

}
