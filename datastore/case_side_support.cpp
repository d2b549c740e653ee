/*
 * Helpers for the case side files: one gathers the mesh nodes in use, two build the path of a file
 * in the case folder, one switches the manager to a named mesh, and one writes the text and
 * reports a failure. CaseSideFilePath relies on CaseFolderOf, so a path follows the case loaded
 * when it is called.
 */
#include "datastore/case_side_support.h"

#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"

std::vector<int> ActiveNodeIndices(const CWHStructuredMesh& mesh, int ni, int nj)
{
    std::vector<int> nodes;
    if (ni <= 0 || nj <= 0)
        return nodes;
    // The product is formed in 64 bits, so large sizes do not overflow. The loop stops at the
    // smaller of grid size and nodes held: for ni 4, nj 3 and 10 held nodes, the last n is 9.
    const long long total = static_cast<long long>(ni) * nj;
    const long long held = mesh.GetNodeCount();
    const int inactive = mesh.GetInactiveCode();
    for (long long n = 0; n < total && n < held; ++n) {
        if (mesh.GetNode(static_cast<int>(n))->m_type != inactive)
            nodes.push_back(static_cast<int>(n));
    }
    return nodes;
}

std::wstring CaseFolderOf(const CFFOrva2d_eem& manager)
{
    return g_pGlobalData ? g_pGlobalData->LoadedCaseFolder() : CaseFolderPath(manager.m_name, 1);
}

std::wstring CaseSideFilePath(const CFFOrva2d_eem& manager, const std::wstring& suffix)
{
    return CasePath(CaseFolderOf(manager), manager.m_caseFileStem + suffix);
}

void UseNamedMesh(CFFOrva2d_eem& manager, const std::wstring& meshName)
{
    CWHDataSet* set = manager.m_wareHouse ? manager.m_wareHouse->GetDataSet(0) : nullptr;
    if (!set)
        return;
    // Mesh and field set are looked up separately, so a name known to only one of them changes
    // that one and leaves the other as it was.
    if (CWHStructuredMesh* mesh = set->GetStructuredMesh(meshName))
        manager.m_mesh = mesh;
    if (CWHFieldSet* fields = set->GetFieldSet(meshName))
        manager.m_fieldSet = fields;
}

bool WriteSideFile(const std::wstring& path, const std::string& content)
{
    std::string reason;
    if (orva::WriteFileAtomically(orva::Narrow(path), content, nullptr, &reason))
        return true;
    orva::ShowMessage(orva::WriteFailureText(L"Fail to write " + orva::Widen(orva::FileNamePart(orva::Narrow(path))) +
                                                 L" file !",
                                             path, reason),
                      L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
    return false;
}
