/*
 * Loads a case's boundary files into the manager and, separately, flattens the data set's node
 * strings into plain records for drawing. The files share one stem, the folder and project name,
 * and differ by extension.
 */
#include "playback/boundary_condition_loading.h"

#include "boundary/constituent_boundary_files.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/node_string.h"

void ReadCaseBoundaryFiles(CFFOrva2d_eem& manager, const std::wstring& folder, const std::wstring& projectName)
{
    const std::wstring stem = folder + L"/" + projectName;
    manager.ReadOneLineDikeFile(stem + L".ldk");
    manager.ReadLeveeBreachFile(stem + L".levee");
    manager.ReadWeirAndCulvertFiles(stem + L".weir");
    // Water quality, chemical, thermal and cohesive, found beside the node-string file.
    ReadConstituentBoundaryFiles(manager, stem + L".nsg");
    manager.ReadPointDischargeFile(stem + L".pdis");
    manager.ReadSubdomainFile(stem + L".subdomain");
}

std::vector<int> ExplicitListNodeIds(const CWHBndNodeString& string)
{
    // An explicit list is marked by both i fields at -1 and at least one negative j.
    const bool nodeList = string.m_i1 == -1 && string.m_i2 == -1 && (string.m_j1 < 0 || string.m_j2 < 0);
    const auto& list = string.m_nodeList;
    const std::size_t n = list.size();
    if (!nodeList || n < 2)
        return {};
    std::vector<int> ids;
    ids.reserve(n + 2);
    // Takes the first node of each entry but the last, then three closing nodes, n + 2 ids in all.
    // Entries (1,2), (3,4), (5,6) give 1, 3, 4, 5, 6.
    for (std::size_t k = 0; k + 1 < n; ++k)
        ids.push_back(list[k].m_nodeA);
    ids.push_back(list[n - 2].m_nodeB);
    ids.push_back(list[n - 1].m_nodeA);
    ids.push_back(list[n - 1].m_nodeB);
    return ids;
}

std::vector<DrawableNodeString> CollectDrawableNodeStrings(CWHDataSet& dataSet)
{
    std::vector<DrawableNodeString> out;
    // A set the case lacks is skipped.
    auto add = [&out](CWHBndNodeStringSet* set, bool hasFlowType, bool boundary) {
        if (!set)
            return;
        for (const auto& s : set->GetStrings()) {
            DrawableNodeString d;
            d.kind = s->m_kind;
            d.i1 = s->m_i1;
            d.j1 = s->m_j1;
            d.i2 = s->m_i2;
            d.j2 = s->m_j2;
            d.hasFlowType = hasFlowType;
            // 0 is only a filler here; readers must look at hasFlowType first.
            d.flowType = hasFlowType ? s->m_flowType : 0;
            if (boundary)
                d.nodeIds = ExplicitListNodeIds(*s);
            out.push_back(std::move(d));
        }
    };
    // Only this set gets explicit node ids; records of the other sets leave nodeIds empty.
    add(dataSet.GetNodeStringSetById(0), true, true);
    add(dataSet.GetNodeStringSet(L"OneLineDike"), true, false);
    add(dataSet.GetNodeStringSet(L"POINTDISCHARGE"), true, false);
    add(dataSet.GetNodeStringSet(L"3D_MESH"), false, false);
    return out;
}
