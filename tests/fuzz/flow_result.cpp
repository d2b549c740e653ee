// Loads a fuzzed 2D flow result file on a small mesh, resets its time and saves it: the
// first two bytes give the mesh's I and J (1 to 8), the next eight mark its inactive
// nodes, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unistd.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_fuzz_flw_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    const int ni = 1 + data[0] % 8, nj = 1 + data[1] % 8;
    const std::string_view file(reinterpret_cast<const char*>(data + 10), size - 10);
    const std::string path = orva::JoinPath(Folder(), "r.flw");
    orva::WriteFileAtomically(path, file);

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::JoinPath(Folder(), "proj"));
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
    manager.LoadFlowResults(orva::Widen(path), global->m_projectKey);
    manager.ResetFlowResultsTime(orva::Widen(path));
    manager.LoadFlowResults(orva::Widen(path), global->m_projectKey);
    manager.SaveFlowResults(orva::Widen(orva::JoinPath(Folder(), "saved.flw")), global->m_projectKey);
    return 0;
}
