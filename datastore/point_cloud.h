#pragma once
// Surveyed points without connectivity, optionally grouped into poly-lines (one per
// measured cross section).

#include "datastore/mesh_node.h"

#include <string>
#include <vector>

class CWHPolyLine {
public:
    static constexpr double kSamePointTolerance = 1e-10;

    CWHPolyLine() = default;
    virtual ~CWHPolyLine() = default;
    CWHPolyLine(const CWHPolyLine&) = default;
    CWHPolyLine& operator=(const CWHPolyLine&) = default;

    // Appends a point with the line's links-per-point count of links (all -1) and widens
    // the bounding box; a point within the tolerance in x and y of the last one is dropped.
    void AddPoint(double x, double y, double z, int type);
    // n points at the origin of type 0; n below 1 changes nothing. The box stays.
    void SetPointCount(int n);
    // Out-of-range k is ignored; the box stays.
    void SetPoint(int k, double x, double y, double z, int type);
    void Clear() { m_points.clear(); }

    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const CWHMeshNodeE* GetPoint(int k) const
    {
        return k >= 0 && k < GetPointCount() ? &m_points[static_cast<std::size_t>(k)] : nullptr;
    }
    CWHMeshNodeE* GetPoint(int k)
    {
        return k >= 0 && k < GetPointCount() ? &m_points[static_cast<std::size_t>(k)] : nullptr;
    }
    const std::vector<CWHMeshNodeE>& Points() const { return m_points; }

    double m_xMin = 1e20;
    double m_xMax = -1e20;
    double m_yMin = 1e20;
    double m_yMax = -1e20;
    int m_linksPerPoint = 4;

private:
    std::vector<CWHMeshNodeE> m_points;
};

class CWHUnStructuredMesh {
public:
    CWHUnStructuredMesh() = default;
    CWHUnStructuredMesh(const CWHUnStructuredMesh&) = delete;
    CWHUnStructuredMesh& operator=(const CWHUnStructuredMesh&) = delete;
    virtual ~CWHUnStructuredMesh() = default;

    // Name, id, count, and room for count + 3 nodes at the origin of type 0 (a negative
    // count counts as 0).
    void Setup(const std::wstring& name, int id, int nodeCount);
    // n empty poly-lines (n below 0 counts as 0); the largest poly-line becomes 0.
    void SetupPolyLines(int n);

    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_id; }
    int GetNodeCount() const { return m_nodeCount; }
    // Nodes 0 to GetNodeCount() + 2; null outside them.
    CWHMeshNode* GetNode(int k)
    {
        return k >= 0 && k < static_cast<int>(m_nodes.size()) ? &m_nodes[static_cast<std::size_t>(k)] : nullptr;
    }
    const CWHMeshNode* GetNode(int k) const
    {
        return k >= 0 && k < static_cast<int>(m_nodes.size()) ? &m_nodes[static_cast<std::size_t>(k)] : nullptr;
    }
    const CWHMeshNode* GetNodes() const { return m_nodes.data(); }
    int GetPolyLineCount() const { return static_cast<int>(m_polyLines.size()); }
    CWHPolyLine* GetPolyLine(int k)
    {
        return k >= 0 && k < GetPolyLineCount() ? &m_polyLines[static_cast<std::size_t>(k)] : nullptr;
    }
    const CWHPolyLine* GetPolyLine(int k) const
    {
        return k >= 0 && k < GetPolyLineCount() ? &m_polyLines[static_cast<std::size_t>(k)] : nullptr;
    }

    // The greatest point count of the poly-lines, set by the cross-section reader.
    int m_largestPolyLine = 0;

private:
    std::wstring m_name;
    int m_id = 0;
    int m_nodeCount = 0;
    std::vector<CWHMeshNode> m_nodes;
    std::vector<CWHPolyLine> m_polyLines;
};
