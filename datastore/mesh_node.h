#pragma once
// Mesh nodes and cells. These are plain value types without a vtable: the mesh keeps
// them in contiguous arrays that the renderer reads directly, and a 1000 x 1000 mesh
// must not pay for a pointer or an allocation per node.
#include <cmath>
#include <vector>

// The type of an inactive node in the mesh files, and a new mesh's inactive code.
inline constexpr int kInactiveNodeType = -10000;

class CWHMeshNode {
public:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;  // bed elevation, or the level of a layer
    int m_type = 0;    // compared with the owning mesh's active / inactive / boundary codes

    void Set(double x, double y, double z, int type)
    {
        m_x = x;
        m_y = y;
        m_z = z;
        m_type = type;
    }
    void CopyFrom(const CWHMeshNode& node)
    {
        m_x = node.m_x;
        m_y = node.m_y;
        m_z = node.m_z;
        m_type = node.m_type;
    }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetZ(double z) { m_z = z; }
    void SetType(int type) { m_type = type; }
};

// Straight-line distance of two nodes in the x-y plane.
inline double PlanarDistance(const CWHMeshNode& a, const CWHMeshNode& b)
{
    const double dx = b.m_x - a.m_x, dy = b.m_y - a.m_y;
    return std::sqrt(dx * dx + dy * dy);
}

// A node with links to other points (a poly-line point). Nodes without links keep an
// empty vector, which costs no allocation.
class CWHMeshNodeE : public CWHMeshNode {
public:
    // Replaces the links by n entries of -1; n below 1 leaves no links.
    void SetLinkCount(int n)
    {
        m_links.assign(n > 0 ? static_cast<std::size_t>(n) : 0u, -1);
    }
    // Out-of-range k is ignored.
    void SetLink(int k, int value)
    {
        if (k >= 0 && k < GetLinkCount())
            m_links[static_cast<std::size_t>(k)] = value;
    }
    int GetLinkCount() const { return static_cast<int>(m_links.size()); }
    // -1 for an out-of-range k, the same value an unset link holds.
    int GetLink(int k) const
    {
        return k >= 0 && k < GetLinkCount() ? m_links[static_cast<std::size_t>(k)] : -1;
    }
    const std::vector<int>& Links() const { return m_links; }

private:
    std::vector<int> m_links;
};

// A cell: its node indices in order (quadrilaterals of a structured mesh have 4, counter-
// clockwise in index space; the unstructured mesh reader also stores triangles).
class CWHMeshElement {
public:
    static constexpr int kMaxNodes = 4;

    int m_nodes[kMaxNodes] = {0, 0, 0, 0};
    int m_nodeCount = 0;

    // Replaces the indices by n zeros. A count outside 0..kMaxNodes is refused, leaving
    // the element unchanged: no cell of this system has more corners.
    void SetNodeCount(int n)
    {
        if (n < 0 || n > kMaxNodes)
            return;
        m_nodeCount = n;
        for (int& node : m_nodes)
            node = 0;
    }
    // Out-of-range k is ignored.
    void SetNode(int k, int nodeIndex)
    {
        if (k >= 0 && k < m_nodeCount && k < kMaxNodes)
            m_nodes[k] = nodeIndex;
    }
    int GetNode(int k) const { return k >= 0 && k < m_nodeCount && k < kMaxNodes ? m_nodes[k] : -1; }
    void SetQuad(int n0, int n1, int n2, int n3)
    {
        m_nodeCount = 4;
        m_nodes[0] = n0;
        m_nodes[1] = n1;
        m_nodes[2] = n2;
        m_nodes[3] = n3;
    }
};
