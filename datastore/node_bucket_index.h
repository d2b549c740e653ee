#pragma once
// A uniform grid of buckets over the x-y extent of a node array, answering nearest-node
// queries with exactly the result of a linear scan: the lowest index among the nodes of
// least squared distance below 1e20.
#include <optional>
#include <vector>

#include "datastore/mesh_node.h"

class CWHNodeBucketIndex {
public:
    // The bound of the linear scan: only nodes strictly closer (squared) than this count.
    static constexpr double kSearchBound = 1e20;

    // Nodes of type `leftOutType` are left out, as if they were not in the array.
    void Build(const CWHMeshNode* nodes, int count, std::optional<int> leftOutType = std::nullopt);
    void Clear();
    bool IsBuilt() const { return m_built; }

    // Node k of the array the index was built on moved from (oldX, oldY) to where it is
    // now, its type unchanged: the index follows it and answers as one built again would.
    // False when it cannot (the new point lies outside the indexed box, or the old one was
    // not indexed); the index must then be built again.
    bool Move(const CWHMeshNode* nodes, int k, double oldX, double oldY);

    // Nearest among the indices below `limit` of the array the index was built on;
    // -1 when no node is within the bound.
    int FindNearest(const CWHMeshNode* nodes, int limit, double x, double y) const;

    // The linear scan itself, for arrays without an index; nodes of type `leftOutType` are
    // passed over.
    static int ScanNearest(const CWHMeshNode* nodes, int limit, double x, double y,
                           std::optional<int> leftOutType = std::nullopt);

private:
    int CellX(double x) const;
    int CellY(double y) const;

    bool m_built = false;
    std::optional<int> m_leftOutType;
    int m_count = 0;
    int m_nx = 0, m_ny = 0;
    double m_xMin = 0, m_yMin = 0, m_xMax = 0, m_yMax = 0;
    double m_cellW = 1, m_cellH = 1;
    double m_margin = 0;  // absorbs rounding of bucket placement in the distance bounds
    std::vector<int> m_start;   // m_nx * m_ny + 1 offsets into m_order
    // Node indices by bucket, ascending within a bucket. Nodes with a non-finite
    // coordinate are left out: their distance never passes the bound.
    std::vector<int> m_order;
};
