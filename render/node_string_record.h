#pragma once
// The drawing copy of one node string of the case: kind, 0-based index range, flow type
// and, for a string given as a node list, its node indices with the two arrow nodes last.
#include <vector>

class CGLNodeString {
public:
    CGLNodeString() = default;
    virtual ~CGLNodeString() = default;
    CGLNodeString(const CGLNodeString&) = default;
    CGLNodeString& operator=(const CGLNodeString&) = default;
    CGLNodeString(CGLNodeString&&) = default;
    CGLNodeString& operator=(CGLNodeString&&) = default;

    void Set(int kind, int i1, int j1, int i2, int j2)
    {
        m_kind = kind;
        m_i1 = i1;
        m_j1 = j1;
        m_i2 = i2;
        m_j2 = j2;
    }
    void SetEx(int kind, int i1, int j1, int i2, int j2, int flowType)
    {
        Set(kind, i1, j1, i2, j2);
        m_flowType = flowType;
    }
    // n entries of -1 for the caller to fill; n below 1 keeps the old table.
    void AllocateNodeIds(int n)
    {
        if (n <= 0)
            return;
        m_nodeIds.assign(static_cast<std::size_t>(n), -1);
        m_nodeIdCount = n;
    }
    bool IsNodeList() const { return m_i1 == -1 && m_i2 == -1 && (m_j1 < 0 || m_j2 < 0); }

    int m_kind = 0;
    int m_i1 = 0, m_j1 = 0, m_i2 = 0, m_j2 = 0;
    int m_flowType = 0;
    std::vector<int> m_nodeIds;
    int m_nodeIdCount = 0;
};
