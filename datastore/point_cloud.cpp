/*
 * Fills poly-lines either point by point, with the bounding box growing, or by count first and
 * coordinates after; the mesh only sizes its node and poly-line storage.
 */
#include "datastore/point_cloud.h"

#include <cmath>

void CWHPolyLine::AddPoint(double x, double y, double z, int type)
{
    // Only the previous point is compared, so a line may return to its start.
    if (!m_points.empty()) {
        const CWHMeshNodeE& last = m_points.back();
        if (std::fabs(last.m_x - x) < kSamePointTolerance && std::fabs(last.m_y - y) < kSamePointTolerance)
            return;
    }
    CWHMeshNodeE point;
    point.Set(x, y, z, type);
    point.SetLinkCount(m_linksPerPoint);
    m_points.push_back(std::move(point));
    // Separate tests, not else-if: the box starts inverted, so the first point must set both
    // limits.
    if (x < m_xMin)
        m_xMin = x;
    if (x > m_xMax)
        m_xMax = x;
    if (y < m_yMin)
        m_yMin = y;
    if (y > m_yMax)
        m_yMax = y;
}

void CWHPolyLine::SetPointCount(int n)
{
    if (n < 1)
        return;
    m_points.assign(static_cast<std::size_t>(n), CWHMeshNodeE{});
}

void CWHPolyLine::SetPoint(int k, double x, double y, double z, int type)
{
    if (CWHMeshNodeE* point = GetPoint(k))
        point->Set(x, y, z, type);
}

void CWHUnStructuredMesh::Setup(const std::wstring& name, int id, int nodeCount)
{
    m_name = name;
    m_id = id;
    m_nodeCount = nodeCount > 0 ? nodeCount : 0;
    // A count of 0 still leaves 3 nodes.
    m_nodes.assign(static_cast<std::size_t>(m_nodeCount) + 3, CWHMeshNode{});
}

void CWHUnStructuredMesh::SetupPolyLines(int n)
{
    m_polyLines.assign(static_cast<std::size_t>(n > 0 ? n : 0), CWHPolyLine{});
    m_largestPolyLine = 0;
}
