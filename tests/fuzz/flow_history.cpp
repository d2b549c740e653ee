// Opens a fuzzed 2D flow history on a small mesh, reads frames of it under every range
// mode, exports one and runs the node check. The first two bytes give the mesh's I and J
// (1 to 8; the top bit of the first chooses a flood kind, of the second the Global range
// at open), the next eight mark its inactive nodes and the next chooses a sub-domain
// history; the rest is the ".subdomain" file, "@@\n", and the history. The seed is a
// sub-domain history of two frames over the whole of a 2 x 2 mesh.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/binary_reader.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMeshBytes = 11;

std::string CaseFile(const char* name) { return orva::fuzz::InFolder(std::string("proj_Case-1/") + name); }

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::MakeDirectories(orva::fuzz::InFolder("proj_Case-1"));
    std::string seed = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    seed += "1\n1 1 2 2\n";
    seed += orva::fuzz::kSeparator;
    orva::BinaryBuffer frames;
    for (int f = 1; f <= 2; ++f) {
        frames.WriteDouble(100.0 * f);
        frames.WriteDouble(0.5);
        for (int k = 0; k < 4; ++k) {
            for (int v : {k + 1, k + 1, k / 2 + 1, k % 2 + 1})
                frames.WriteInt32(v);
            const float values[] = {0.5f * f, 0.1f, 0.01f, 2.0f + k, 1.0f, 0.2f, 0.3f, 50.0f * f};
            frames.WriteFloats(values, 8);
        }
        for (int k = 0; k < 9; ++k)
            frames.WriteDouble(-1.0);
    }
    seed += frames.Data();
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const int ni = 1 + (data[0] & 0x7f) % 8, nj = 1 + (data[1] & 0x7f) % 8;
    const bool subdomain = data[10] & 1;
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 2);
    orva::fuzz::WriteFile(CaseFile("proj.subdomain"), parts[0]);
    const std::string path = CaseFile(subdomain ? "proj.subdomain_1.his" : "proj.his");
    orva::fuzz::WriteFile(path, parts[1]);

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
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
    const std::wstring out = orva::Widen(orva::fuzz::InFolder("frame.flw"));
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            manager.ReadFlowHistoryFrame(0, f, out, mode, 0.0, 5.0);
    manager.ReadFlowHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    // The exported frame loads as a result file.
    manager.LoadFlowResults(out, global->m_projectKey);
    return 0;
}
