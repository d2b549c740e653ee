// Loads a fuzzed 2D flow result file on a small mesh, resets its time, loads it again and
// saves it: the first two bytes give the mesh's I and J (1 to 8; the top bit of the first
// chooses a flood kind), the next eight mark its inactive nodes, the rest is the file. The
// seed is a 3 x 2 mesh with one inactive node and its file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMeshBytes = 10;

std::string Path() { return orva::fuzz::InFolder("r.flw"); }

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string seed = {2, 1, 0, 0, 1, 0, 0, 0, 0, 0};  // 3 x 2, node 2 inactive
    seed += "3600.0\t0.5\t7\n";
    for (int k : {0, 1, 3, 4, 5}) {
        const std::string n = std::to_string(k + 1);
        seed += n + "\t" + n + "\t" + std::to_string(k / 3 + 1) + "\t" + std::to_string(k % 3 + 1) + "\n";
        seed += "0.5\t-0.25\t0.01\n";
        seed += std::to_string(2 + k) + ".0\t1.0\t0.1\t0.2\t0.0\n";
    }
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const int ni = 1 + (data[0] & 0x7f) % 8, nj = 1 + data[1] % 8;
    orva::fuzz::WriteFile(Path(), std::string_view(reinterpret_cast<const char*>(data + kMeshBytes), size - kMeshBytes));

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
    global->m_modelKind = (data[0] & 0x80) ? 3 : 0;
    CWareHouse warehouse;
    CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
    set->AddStructuredMesh(global->m_projectKey, 0, ni, nj, 1);
    set->AddFieldSet(global->m_projectKey, 0, ni, nj, 1);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
    manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
    manager.m_ni = ni;
    manager.m_nj = nj;
    for (int k = 0; k < ni * nj; ++k)
        manager.m_mesh->SetNode(k, k, k, 0, (data[2 + k % 8] >> (k / 8)) & 1 ? -10000 : 0);
    manager.LoadFlowResults(orva::Widen(Path()), global->m_projectKey);
    manager.ResetFlowResultsTime(orva::Widen(Path()));
    manager.LoadFlowResults(orva::Widen(Path()), global->m_projectKey);
    manager.SaveFlowResults(orva::Widen(orva::fuzz::InFolder("saved.flw")), global->m_projectKey);
    return 0;
}
