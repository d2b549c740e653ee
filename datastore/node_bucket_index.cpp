/*
 * Sorts the nodes of an array into a uniform grid of buckets and finds the node nearest to a point
 * by searching outward, ring by ring, from the point's own bucket. Build stores indices only, so
 * later calls need the same array and read its current coordinates. Move carries one index to
 * another bucket after its node has moved. The search and the plain scan share one distance
 * formula and let the lowest index win a tie, so their answers agree.
 */
#include "datastore/node_bucket_index.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The one distance formula, shared by the scan and the buckets so both give equal values.
inline double SquaredDistance(const CWHMeshNode& node, double x, double y)
{
    const double dx = node.m_x - x;
    const double dy = node.m_y - y;
    return dx * dx + dy * dy;
}

// Squared distance from (x, y) to a rectangle widened by `margin` on every side.
inline double RectDistance2(double x, double y, double x0, double x1, double y0, double y1, double margin)
{
    // The margin comes off the gap, so the bound errs low, costing a needless visit, and not high,
    // which could skip the answer. With x = 10, a span of 2 to 6 and margin 0.5, the gap is 4 -
    // 0.5 = 3.5.
    const double gx = std::max(0.0, std::max(x0 - x, x - x1) - margin);
    const double gy = std::max(0.0, std::max(y0 - y, y - y1) - margin);
    return gx * gx + gy * gy;
}

}

int CWHNodeBucketIndex::ScanNearest(const CWHMeshNode* nodes, int limit, double x, double y,
                                    std::optional<int> leftOutType)
{
    if (!nodes)
        return -1;
    double best = kSearchBound;
    int bestIndex = -1;
    for (int k = 0; k < limit; ++k) {
        if (leftOutType && nodes[k].m_type == *leftOutType)
            continue;
        const double d = SquaredDistance(nodes[k], x, y);
        // Being strict, this keeps the lowest index on a tie and passes over a NaN distance.
        if (d < best) {
            best = d;
            bestIndex = k;
        }
    }
    return bestIndex;
}

void CWHNodeBucketIndex::Clear()
{
    m_built = false;
    m_count = 0;
    m_nx = m_ny = 0;
    m_start.clear();
    m_start.shrink_to_fit();
    m_order.clear();
    m_order.shrink_to_fit();
}

void CWHNodeBucketIndex::Build(const CWHMeshNode* nodes, int count, std::optional<int> leftOutType)
{
    Clear();
    // Set before the early returns: an index over no usable node has m_nx = 0 and answers -1,
    // whereas an unbuilt one makes FindNearest scan.
    m_built = true;
    m_leftOutType = leftOutType;
    if (!nodes || count <= 0)
        return;
    m_count = count;

    bool any = false;
    for (int k = 0; k < count; ++k) {
        const double x = nodes[k].m_x, y = nodes[k].m_y;
        if (!std::isfinite(x) || !std::isfinite(y) || (leftOutType && nodes[k].m_type == *leftOutType))
            continue;
        if (!any) {
            m_xMin = m_xMax = x;
            m_yMin = m_yMax = y;
            any = true;
        } else {
            m_xMin = std::min(m_xMin, x);
            m_xMax = std::max(m_xMax, x);
            m_yMin = std::min(m_yMin, y);
            m_yMax = std::max(m_yMax, y);
        }
    }
    if (!any)
        return;  // no node can ever be within the bound

    // About two nodes per bucket, buckets roughly square.
    const double target = std::max(1, count / 2);
    // The grid takes the shape of the box. For 1000 nodes over 200 x 50 the target is 500 and the
    // ratio 4, so sqrt(2000) = 44.7 and sqrt(125) = 11.2 give 45 x 11 buckets. A box without
    // height becomes a single row, one without width a single column.
    const double w = m_xMax - m_xMin;
    const double h = m_yMax - m_yMin;
    double fx = 1, fy = 1;
    if (std::isfinite(w) && std::isfinite(h)) {
        if (w > 0 && h > 0) {
            const double ratio = w / h;
            fx = std::sqrt(target * ratio);
            fy = std::sqrt(target / ratio);
        } else if (w > 0) {
            fx = target;
        } else if (h > 0) {
            fy = target;
        }
    }
    m_nx = static_cast<int>(std::clamp(std::round(fx), 1.0, target));
    m_ny = static_cast<int>(std::clamp(std::round(fy), 1.0, target));
    m_cellW = w > 0 && std::isfinite(w) ? w / m_nx : 1.0;
    m_cellH = h > 0 && std::isfinite(h) ? h / m_ny : 1.0;
    // A tiny extent can underflow to 0 when divided, and CellX would then divide by zero.
    if (!(m_cellW > 0)) {
        m_nx = 1;
        m_cellW = 1.0;
    }
    if (!(m_cellH > 0)) {
        m_ny = 1;
        m_cellH = 1.0;
    }
    const double magnitude = std::max(std::fabs(m_xMin), std::fabs(m_xMax)) +
                             std::max(std::fabs(m_yMin), std::fabs(m_yMax));
    m_margin = 1e-9 * (m_cellW + m_cellH) + 16 * DBL_EPSILON * magnitude;

    const std::size_t buckets = static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny);
    // Counting sort. Counts go one slot past their bucket, so the running sum turns them into
    // start offsets: counts of 2, 0 and 3 give 0, 2, 2, 5.
    m_start.assign(buckets + 1, 0);
    std::vector<int> cellOf(static_cast<std::size_t>(count), -1);
    for (int k = 0; k < count; ++k) {
        const double x = nodes[k].m_x, y = nodes[k].m_y;
        if (!std::isfinite(x) || !std::isfinite(y) || (leftOutType && nodes[k].m_type == *leftOutType))
            continue;
        const int cell = CellX(x) + m_nx * CellY(y);
        cellOf[static_cast<std::size_t>(k)] = cell;
        ++m_start[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b)
        m_start[b + 1] += m_start[b];
    m_order.assign(static_cast<std::size_t>(m_start[buckets]), 0);
    // Next write position of each bucket. Walking k upwards leaves every bucket ascending, which
    // the binary searches in Move rely on.
    std::vector<int> fill(m_start.begin(), m_start.end() - 1);
    for (int k = 0; k < count; ++k) {
        const int cell = cellOf[static_cast<std::size_t>(k)];
        if (cell >= 0)
            m_order[static_cast<std::size_t>(fill[static_cast<std::size_t>(cell)]++)] = k;
    }
}

// The node already holds its new position, so the old one is needed to find the bucket listing k.
// Each return of false comes before the first change to the index.
bool CWHNodeBucketIndex::Move(const CWHMeshNode* nodes, int k, double oldX, double oldY)
{
    if (!m_built || !nodes || k < 0 || k >= m_count)
        return false;
    const CWHMeshNode& node = nodes[k];
    if (m_leftOutType && node.m_type == *m_leftOutType)
        return true;  // not indexed wherever it lies
    const double x = node.m_x, y = node.m_y;
    // The box is not widened here: a point beyond it would be clamped into a bucket whose
    // rectangle does not contain it, and the distance bounds of FindNearest would fail.
    if (m_nx == 0 || !std::isfinite(oldX) || !std::isfinite(oldY) || !std::isfinite(x) || !std::isfinite(y) ||
        x < m_xMin || x > m_xMax || y < m_yMin || y > m_yMax)
        return false;
    const int from = CellX(oldX) + m_nx * CellY(oldY), to = CellX(x) + m_nx * CellY(y);
    if (from == to)
        return true;
    auto begin = m_order.begin();
    const auto bucket = [&](int cell) {
        return std::pair{begin + m_start[static_cast<std::size_t>(cell)], begin + m_start[static_cast<std::size_t>(cell) + 1]};
    };
    const auto [fromBegin, fromEnd] = bucket(from);
    const auto at = std::lower_bound(fromBegin, fromEnd, k);
    if (at == fromEnd || *at != k)
        return false;
    // Each bucket keeps its indices ascending: k goes before the first larger one.
    const auto [toBegin, toEnd] = bucket(to);
    const auto into = std::upper_bound(toBegin, toEnd, k);
    // The rotation shifts everything between the two places by one, so the starts in between move
    // too. Taking 2 from the first to the last of {0, 2}, {5}, {1, 7} gives {0}, {5}, {1, 2, 7},
    // and starts 0, 2, 3, 5 become 0, 1, 2, 5.
    if (from < to) {
        std::rotate(at, at + 1, into);
        for (int c = from + 1; c <= to; ++c)
            --m_start[static_cast<std::size_t>(c)];
    } else {
        std::rotate(into, at, at + 1);
        for (int c = to + 1; c <= from; ++c)
            ++m_start[static_cast<std::size_t>(c)];
    }
    return true;
}

// The clamp puts x = m_xMax, whose quotient is about m_nx, into the last column and an outside
// query point into a border column. It precedes the cast because converting a double beyond the
// range of int is undefined.
int CWHNodeBucketIndex::CellX(double x) const
{
    const double c = std::floor((x - m_xMin) / m_cellW);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_nx - 1)));
}

int CWHNodeBucketIndex::CellY(double y) const
{
    const double c = std::floor((y - m_yMin) / m_cellH);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_ny - 1)));
}

int CWHNodeBucketIndex::FindNearest(const CWHMeshNode* nodes, int limit, double x, double y) const
{
    if (!m_built)
        return ScanNearest(nodes, limit, x, y);
    limit = std::min(limit, m_count);
    if (!nodes || limit <= 0 || m_nx == 0 || m_ny == 0)
        return -1;
    // A non-finite query point has no finite distance to any node.
    if (!std::isfinite(x) || !std::isfinite(y))
        return -1;

    double best = kSearchBound;
    int bestIndex = -1;
    // Whether a region at squared distance `d` may still hold the answer (ties included).
    auto mayHold = [&](double d) { return bestIndex >= 0 ? d <= best : d < kSearchBound; };

    auto visit = [&](int bx, int by) {
        const double x0 = m_xMin + bx * m_cellW, y0 = m_yMin + by * m_cellH;
        if (!mayHold(RectDistance2(x, y, x0, x0 + m_cellW, y0, y0 + m_cellH, m_margin)))
            return;
        const std::size_t cell = static_cast<std::size_t>(bx) + static_cast<std::size_t>(m_nx) * by;
        for (int p = m_start[cell]; p < m_start[cell + 1]; ++p) {
            const int k = m_order[static_cast<std::size_t>(p)];
            if (k >= limit)
                continue;
            const double d = SquaredDistance(nodes[k], x, y);
            // Buckets are reached in ring order, not index order, so a tie has to be settled for
            // the lower index here.
            if (d < best || (d == best && bestIndex >= 0 && k < bestIndex)) {
                best = d;
                bestIndex = k;
            }
        }
    };

    const int cx = CellX(x), cy = CellY(y);
    const int maxRing = std::max(m_nx, m_ny);
    // Ring r is the outline of buckets r steps from the centre, clipped to the grid. Its rows
    // include the corners and its columns leave them out, so no bucket is visited twice.
    for (int r = 0; r <= maxRing; ++r) {
        const int ix0 = cx - r, ix1 = cx + r, iy0 = cy - r, iy1 = cy + r;
        if (r == 0) {
            visit(cx, cy);
        } else {
            const int bx0 = std::max(ix0, 0), bx1 = std::min(ix1, m_nx - 1);
            if (iy0 >= 0)
                for (int bx = bx0; bx <= bx1; ++bx)
                    visit(bx, iy0);
            if (iy1 < m_ny)
                for (int bx = bx0; bx <= bx1; ++bx)
                    visit(bx, iy1);
            const int by0 = std::max(iy0 + 1, 0), by1 = std::min(iy1 - 1, m_ny - 1);
            if (ix0 >= 0)
                for (int by = by0; by <= by1; ++by)
                    visit(ix0, by);
            if (ix1 < m_nx)
                for (int by = by0; by <= by1; ++by)
                    visit(ix1, by);
        }

        // Bound the distance to every bucket outside the rings searched so far.
        const bool left = ix0 > 0, right = ix1 < m_nx - 1, bottom = iy0 > 0, top = iy1 < m_ny - 1;
        if (!left && !right && !bottom && !top)
            break;
        // Up to four strips of the box lie outside the searched square. With cx = 3 and r = 1 the
        // left one is columns 0 and 1. If best is 4 and the nearest strip is at squared distance
        // 9, the search ends.
        double rest = HUGE_VAL;
        if (left)
            rest = std::min(rest, RectDistance2(x, y, m_xMin, m_xMin + ix0 * m_cellW, m_yMin, m_yMax, m_margin));
        if (right)
            rest = std::min(rest, RectDistance2(x, y, m_xMin + (ix1 + 1) * m_cellW, m_xMax, m_yMin, m_yMax, m_margin));
        if (bottom)
            rest = std::min(rest, RectDistance2(x, y, m_xMin, m_xMax, m_yMin, m_yMin + iy0 * m_cellH, m_margin));
        if (top)
            rest = std::min(rest, RectDistance2(x, y, m_xMin, m_xMax, m_yMin + (iy1 + 1) * m_cellH, m_yMax, m_margin));
        if (!mayHold(rest))
            break;
    }
    return bestIndex;
}
