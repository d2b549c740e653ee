/*
 * Edits a list of indices in insertion order, with a linear search for duplicates and removal that
 * shifts later entries down.
 */
#include "datastore/sub_region.h"

#include <algorithm>

void CWHSubRegion::AddUnique(int index)
{
    if (std::find(m_indices.begin(), m_indices.end(), index) == m_indices.end())
        m_indices.push_back(index);
}

void CWHSubRegion::RemoveAt(int position)
{
    if (position < 0 || position >= GetCount())
        return;
    m_indices.erase(m_indices.begin() + position);
}
