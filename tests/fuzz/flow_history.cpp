// Opens a fuzzed 2D flow history on a small mesh and reads frames of it under every range
// mode, exports one and runs the node check. The first two bytes give the mesh's I and J
// (1 to 8), the next eight mark its inactive nodes, the next one chooses a sub-domain
// history; the rest is the ".subdomain" file, "@@\n", and the history.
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
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_fuzz_his_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        orva::MakeDirectories(orva::JoinPath(pattern, "proj_Case-1"));
        return pattern;
    }();
    return folder;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 11)
        return 0;
    const int ni = 1 + data[0] % 8, nj = 1 + data[1] % 8;
    const bool subdomain = data[10] & 1;
    std::string_view rest(reinterpret_cast<const char*>(data + 11), size - 11);
    const std::size_t cut = rest.find("@@\n");
    const std::string_view regions = cut == std::string_view::npos ? std::string_view() : rest.substr(0, cut);
    const std::string_view history = cut == std::string_view::npos ? rest : rest.substr(cut + 3);
    const std::string caseFolder = orva::JoinPath(Folder(), "proj_Case-1");
    orva::WriteFileAtomically(orva::JoinPath(caseFolder, "proj.subdomain"), regions);
    const std::string path = orva::JoinPath(caseFolder, subdomain ? "proj.subdomain_1.his" : "proj.his");
    orva::WriteFileAtomically(path, history);

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::JoinPath(Folder(), "proj"));
    global->m_caseName = L"Case-1";
    global->m_modelKind = (data[0] & 0x80) ? 4 : 0;
    CWareHouse warehouse;
    CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
    set->AddStructuredMesh(global->m_projectKey, 0, ni, nj, 1);
    set->AddFieldSet(global->m_projectKey, 0, ni, nj, 1);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    manager.m_caseFileStem = L"proj";
    manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
    manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
    manager.m_ni = ni;
    manager.m_nj = nj;
    for (int k = 0; k < ni * nj; ++k)
        manager.m_mesh->SetNode(k, k, k, 0, (data[2 + k % 8] >> (k / 8)) & 1 ? -10000 : 0);

    const std::wstring wide = orva::Widen(path);
    manager.CheckFlowHistoryNodes(ni, nj, wide);
    manager.OpenFlowHistory(wide, subdomain ? L"subdomain" : global->m_projectKey, data[1] & 0x80);
    const int frames = manager.History(kFlowHistory).m_frameCount;
    const std::wstring out = orva::Widen(orva::JoinPath(Folder(), "frame.flw"));
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            manager.ReadFlowHistoryFrame(0, f, out, mode, 0.0, 5.0);
    manager.ReadFlowHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    return 0;
}
