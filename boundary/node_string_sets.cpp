#include "boundary/node_string_sets.h"

#include "datastore/data_set.h"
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

}
