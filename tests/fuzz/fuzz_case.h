#pragma once
// The case the datastore targets load into: shared state, a warehouse with data set 0 and
// the case data manager of project "proj" in the scratch folder, with its first case folder,
// and a small valid mesh of 3 x 3 nodes with one inactive node for the targets that need a
// loaded case.
#include <string>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace orva::fuzz {

inline constexpr const char* kSmallMesh =
    "3\t3\n"
    "0\t0\t1\t0.5\t0\t0.03\n10\t0\t1\t0.6\t0\t0.03\n20\t0\t1\t0.7\t0\t0.03\n"
    "0\t10\t1\t0.5\t0\t0.03\n10\t10\t1\t0.4\t0\t0.03\n20\t10\t1\t0.7\t0\t0.03\n"
    "0\t20\t1\t0.5\t0\t0.03\n10\t20\t1\t0.6\t-10000\t0.03\n20\t20\t1\t0.7\t0\t0.03\n";

// A file of the case folder: "<folder>/proj_Case-1/proj" + suffix.
inline std::string CaseFile(const std::string& suffix) { return InFolder("proj_Case-1/proj" + suffix); }

struct FuzzCase {
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;

    explicit FuzzCase(int modelKind = 0)
    {
        MakeDirectories(InFolder("proj_Case-1"));
        global->m_projectKey = Widen(InFolder("proj"));
        global->m_caseName = L"Case-1";
        global->m_modelKind = modelKind;
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
    }
    // Loads the case's ".geo" (with its side files) into data set 0.
    void LoadMesh() { manager.ReadGeoMesh(Widen(CaseFile(".geo")), global->m_projectKey); }
};

}
