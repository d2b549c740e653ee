/*
 * Creates boundary strings with their defaults, keeps companion strings paired with them by index
 * range, and gathers the sediment file names of a case. The functions keep no state of their own
 * and work on the sets and the global data passed in.
 */
#include "boundary/node_string_sets.h"

#include "boundary/boundary_condition_file.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"

namespace boundary {

CWHBndNodeString* AddBoundaryString(CWHBndNodeStringSet& set)
{
    CWHBndNodeString* s = set.AddString();
    s->SetValue(CWHBndNodeString::kNotGiven);
    s->SetAngle(0.0);
    return s;
}

void RemoveCompanionStrings(CWHDataSet& dataSet, int i1, int j1, int i2, int j2)
{
    // Removal repeats until the search finds nothing, so duplicates of the range go as well. A set
    // that does not exist is skipped.
    for (const wchar_t* name : kCompanionSets)
        if (CWHBndNodeStringSet* set = dataSet.GetNodeStringSet(name))
            while (set->FindStringByIndices(i1, j1, i2, j2))
                set->RemoveStringByIndices(i1, j1, i2, j2);
}

void EnsureCompanionString(CWHBndNodeStringSet& set, int i1, int j1, int i2, int j2)
{
    if (!set.FindStringByIndices(i1, j1, i2, j2))
        set.AddString()->SetIndexRange(i1, j1, i2, j2);
}

void RecordSedimentBoundaryFiles(const CWHBndNodeStringSet* strings, CGlobalData& global)
{
    // Both names start empty and are stored whatever the loop finds, which clears a name whose
    // string is gone.
    std::wstring bedLoad, suspended;
    if (strings) {
        for (const auto& s : strings->GetStrings()) {
            const ConditionLayout layout = LayoutOf(s->m_kind, s->m_flowType, s->m_sedimentType);
            for (int k = 0; k < layout.sedimentCount; ++k) {
                const bool bed = layout.sediment[k] == ConditionLayout::kBedLoadFile;
                const std::wstring& name = bed ? s->m_bedLoadFile : s->m_suspendedLoadFile;
                // A later string replaces the name of an earlier one, but an empty name replaces
                // nothing.
                if (!name.empty())
                    (bed ? bedLoad : suspended) = name;
            }
        }
    }
    global.m_bedLoadBoundaryFile = bedLoad;
    global.m_suspendedLoadBoundaryFile = suspended;
}

}
