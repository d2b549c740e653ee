// Reads a fuzzed model-kind file (".model") and unplaced-sandbag file (".un_sdg") of a case,
// the input split at "@@\n", then loads the case's small mesh with the kind read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "boundary/sandbag_set.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "playback/geometry_load.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const char* kMesh =
    "3\t3\n"
    "0\t0\t1\t0.5\t0\t0.03\n10\t0\t1\t0.6\t0\t0.03\n20\t0\t1\t0.7\t0\t0.03\n"
    "0\t10\t1\t0.5\t0\t0.03\n10\t10\t1\t0.4\t0\t0.03\n20\t10\t1\t0.7\t0\t0.03\n"
    "0\t20\t1\t0.5\t0\t0.03\n10\t20\t1\t0.6\t-10000\t0.03\n20\t20\t1\t0.7\t0\t0.03\n";

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::MakeDirectories(orva::fuzz::InFolder("proj_Case-1"));
    orva::fuzz::WriteFile(orva::fuzz::InFolder("proj_Case-1/proj.geo"), kMesh);
    CGlobalDataOwner global;
    CSandbagSet unplaced;
    unplaced.AddBags(2);
    const std::string bags = orva::fuzz::InFolder("seed.un_sdg");
    if (!unplaced.WriteFile(orva::Widen(bags)))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join({"0\n", orva::fuzz::ReadFile(bags)}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = orva::fuzz::Split(data, size, 2);
    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
    global->m_caseName = L"Case-1";
    const CaseFiles files = CaseFiles::Of(global.Get());
    orva::fuzz::WriteFile(orva::Narrow(files.Path(L".model")), parts[0]);
    orva::fuzz::WriteFile(orva::Narrow(files.Path(L".un_sdg")), parts[1]);
    ApplyModelKindFile(files, global.Get());
    CSandbagSet unplaced;
    ResetSandbagExchange(files, unplaced);

    CWareHouse warehouse;
    warehouse.AddDataSet(global->m_projectKey, 0);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    manager.m_caseFileStem = L"proj";
    manager.ReadGeoMesh(files.Path(L".geo"), global->m_projectKey);
    return 0;
}
