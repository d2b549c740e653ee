#pragma once
// A growable list of integer indices, such as the nodes of a selected region.

#include <vector>

class CWHSubRegion {
public:
    virtual ~CWHSubRegion() = default;

    void Append(int index) { m_indices.push_back(index); }
    // Appends the index unless it is listed already.
    void AddUnique(int index);
    // Removes the entry at the position, closing the gap; a position outside the list
    // changes nothing.
    void RemoveAt(int position);

    int GetCount() const { return static_cast<int>(m_indices.size()); }
    // The entry at a position, or -1 outside the list.
    int GetAt(int position) const
    {
        return position >= 0 && position < GetCount() ? m_indices[static_cast<std::size_t>(position)] : -1;
    }
    const std::vector<int>& Indices() const { return m_indices; }
    void Clear() { m_indices.clear(); }

private:
    std::vector<int> m_indices;
};
