/*
 * Finds strings by their index range, adding one where asked, and reaches the node-string sets of
 * data set 0 through the manager's warehouse.
 */
#include "boundary/companion_strings.h"

#include "datastore/case_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"

CWHBndNodeString* FindOrAddCompanionString(CWHBndNodeStringSet& set, int i1, int j1, int i2, int j2)
{
    if (CWHBndNodeString* found = set.GetStringByIndices(i1, j1, i2, j2))
        return found;
    if (CWHBndNodeString* added = set.AddString())
        added->SetIndexRange(i1, j1, i2, j2);
    // Looked up again by range rather than returning the added pointer, so a failed add and a
    // range that did not take both come out as null.
    return set.GetStringByIndices(i1, j1, i2, j2);
}

bool HoldsStringWithRange(const CWHBndNodeStringSet& set, const CWHBndNodeString& string)
{
    // The ends are compared in their stored order: a string running from (1, 2) to (1, 9) does not
    // match one running from (1, 9) to (1, 2).
    for (const auto& s : set.GetStrings())
        if (s->m_i1 == string.m_i1 && s->m_j1 == string.m_j1 && s->m_i2 == string.m_i2 && s->m_j2 == string.m_j2)
            return true;
    return false;
}

CWHBndNodeStringSet* CaseNodeStringSet(CFFOrva2d_eem& manager, const std::wstring& name)
{
    CWHDataSet* dataSet = manager.m_wareHouse ? manager.m_wareHouse->GetDataSet(0) : nullptr;
    return dataSet ? dataSet->GetNodeStringSet(name) : nullptr;
}

CWHBndNodeStringSet* CaseBoundaryStringSet(CFFOrva2d_eem& manager)
{
    CWHDataSet* dataSet = manager.m_wareHouse ? manager.m_wareHouse->GetDataSet(0) : nullptr;
    return dataSet ? dataSet->GetNodeStringSetById(0) : nullptr;
}
