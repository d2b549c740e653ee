#include "gis/mesh_cell_index.h"

#include <algorithm>
#include <cmath>

#include "datastore/polygon_tests.h"
#include "datastore/structured_mesh.h"
#include "gis/triangle_interpolation.h"
#include "platform/worker_pool.h"

namespace gis {

namespace {

// A cell spread over more buckets than this goes to the list tried for every point.
constexpr std::size_t kMostBuckets = 64;
constexpr std::size_t kMaxBuckets = std::size_t(1) << 24;

struct Box {
    double minX, maxX, minY, maxY;
    bool finite;
};

// The extent of the cell's corners (its centre lies within them), widened a little: the
// crossing test computes its edge crossings with rounding, so a point a rounding step
// outside the exact extent may still count as in.
Box CellBox(const CWHMeshNode* nodes, int I, int ic, int jc)
{
    const long long m = ic + static_cast<long long>(jc) * I;
    const CWHMeshNode* corners[4] = {&nodes[m], &nodes[m + 1], &nodes[m + I + 1], &nodes[m + I]};
    Box b{corners[0]->m_x, corners[0]->m_x, corners[0]->m_y, corners[0]->m_y, true};
    for (const CWHMeshNode* n : corners) {
        b.minX = std::min(b.minX, n->m_x);
        b.maxX = std::max(b.maxX, n->m_x);
        b.minY = std::min(b.minY, n->m_y);
        b.maxY = std::max(b.maxY, n->m_y);
        if (!std::isfinite(n->m_x) || !std::isfinite(n->m_y))
            b.finite = false;
    }
    // A centre off the finite plane would make triangles reaching beyond the corners.
    if (!b.finite || !std::isfinite(corners[0]->m_x + corners[1]->m_x + corners[2]->m_x + corners[3]->m_x) ||
        !std::isfinite(corners[0]->m_y + corners[1]->m_y + corners[2]->m_y + corners[3]->m_y)) {
        b.finite = false;
        return b;
    }
    const double pad = (b.maxX - b.minX + b.maxY - b.minY) * 1e-9 +
                       (std::fabs(b.minX) + std::fabs(b.maxX) + std::fabs(b.minY) + std::fabs(b.maxY)) * 1e-12 +
                       1e-300;
    b.minX -= pad;
    b.maxX += pad;
    b.minY -= pad;
    b.maxY += pad;
    b.finite = std::isfinite(b.minX) && std::isfinite(b.maxX) && std::isfinite(b.minY) && std::isfinite(b.maxY);
    return b;
}

// The buckets of a cell: columns and rows from and to; or (columns from above to) a cell
// that takes no part (rows from 0) or a wide one (rows from 1).
struct BucketRange {
    std::uint32_t c0, c1, r0, r1;
    bool Listed() const { return c0 <= c1; }
    bool Wide() const { return c0 > c1 && r0 == 1; }
};
constexpr BucketRange kNoPart{1, 0, 0, 0}, kWide{1, 0, 1, 0};

float FloatBelow(double v)
{
    const float f = static_cast<float>(v);
    return static_cast<double>(f) <= v ? f : std::nextafter(f, -HUGE_VALF);
}

float FloatAbove(double v)
{
    const float f = static_cast<float>(v);
    return static_cast<double>(f) >= v ? f : std::nextafter(f, HUGE_VALF);
}

}

void CellTriangles::Make(const CWHMeshNode* nodes, int I, int ic, int jc)
{
    const long long m = ic + static_cast<long long>(jc) * I;
    node[0] = m;
    node[1] = m + 1;
    node[2] = m + I + 1;
    node[3] = m + I;
    for (int k = 0; k < 4; ++k) {
        x[k] = nodes[node[k]].m_x;
        y[k] = nodes[node[k]].m_y;
    }
    x[4] = (x[0] + x[1] + x[2] + x[3]) / 4.0;
    y[4] = (y[0] + y[1] + y[2] + y[3]) / 4.0;
}

bool CellTriangles::Holds(int k, double px, double py) const
{
    const int n = (k + 1) % 4;
    const double xs[3] = {x[k], x[n], x[4]};
    const double ys[3] = {y[k], y[n], y[4]};
    return PointInPolygon(3, px, py, xs, ys) != 0;
}

double CellTriangles::Interpolate(int k, const double* values, double px, double py) const
{
    const int n = (k + 1) % 4;
    const double centre = (values[node[0]] + values[node[1]] + values[node[2]] + values[node[3]]) / 4.0;
    return InterpolateInTriangle(x[k], y[k], values[node[k]], x[n], y[n], values[node[n]], x[4], y[4], centre, px,
                                 py);
}

bool CellTakesPart(const CWHMeshNode* nodes, int I, int ic, int jc, int activeCode)
{
    const long long m = ic + static_cast<long long>(jc) * I;
    return nodes[m].m_type == activeCode || nodes[m + 1].m_type == activeCode ||
           nodes[m + I + 1].m_type == activeCode || nodes[m + I].m_type == activeCode;
}

CMeshCellIndex::CMeshCellIndex(const CWHStructuredMesh& mesh, orva::WorkerPool* pool)
    : m_nodes(mesh.GetNodes()), m_I(mesh.GetI()), m_J(mesh.GetJ())
{
    if (m_I < 2 || m_J < 2 || static_cast<long long>(m_I) * m_J > mesh.GetNodeCount())
        return;
    const int active = mesh.GetActiveCode();
    const int cellsI = m_I - 1;
    const std::size_t cellCount = static_cast<std::size_t>(cellsI) * static_cast<std::size_t>(m_J - 1);

    // The buckets cover every finite node, a little widened like the cells' extents.
    std::size_t count = 0;
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    const std::size_t nodeCount = static_cast<std::size_t>(m_I) * static_cast<std::size_t>(m_J);
    for (std::size_t k = 0; k < nodeCount; ++k) {
        const CWHMeshNode& n = m_nodes[k];
        if (!std::isfinite(n.m_x) || !std::isfinite(n.m_y))
            continue;
        minX = std::min(minX, n.m_x);
        maxX = std::max(maxX, n.m_x);
        minY = std::min(minY, n.m_y);
        maxY = std::max(maxY, n.m_y);
        ++count;
    }
    if (count > 0) {
        const double w = maxX - minX, h = maxY - minY;
        const double pad = (w + h) * 1e-6 + (std::fabs(minX) + std::fabs(maxX) + std::fabs(minY) + std::fabs(maxY)) * 1e-9;
        const double n = static_cast<double>(std::min(std::max<std::size_t>(cellCount, 1), kMaxBuckets));
        double size = std::max(std::sqrt(w * h / n), std::max(w, h) / n);
        if (!(size > 0) || !std::isfinite(size))
            size = std::max(std::max(w, h), 1.0);
        m_minX = minX - pad;
        m_minY = minY - pad;
        m_bucketSize = size;
        m_columns = static_cast<std::size_t>(std::min(std::floor((w + 2 * pad) / size), n)) + 1;
        m_rows = static_cast<std::size_t>(std::min(std::floor((h + 2 * pad) / size), n)) + 1;
    }

    // The buckets of each cell once (in pieces of J-cells), then their counts, then the
    // cells in key order.
    std::vector<BucketRange> ranges(cellCount, kNoPart);
    m_boxes.resize(cellCount);
    const int pieces = pool ? pool->Threads() * 2 : 1;
    auto place = [&](std::size_t p) {
        const int jFrom = static_cast<int>((m_J - 1) * static_cast<long long>(p) / pieces);
        const int jTo = static_cast<int>((m_J - 1) * static_cast<long long>(p + 1) / pieces);
        for (int jc = jFrom; jc < jTo; ++jc)
            for (int ic = 0; ic < cellsI; ++ic) {
                if (!CellTakesPart(m_nodes, m_I, ic, jc, active))
                    continue;
                BucketRange& range = ranges[static_cast<std::size_t>(jc) * cellsI + ic];
                const Box b = CellBox(m_nodes, m_I, ic, jc);
                range = kWide;
                if (!b.finite || m_columns == 0)
                    continue;
                const std::size_t low = Bucket(b.minX, b.minY), high = Bucket(b.maxX, b.maxY);
                const BucketRange r{static_cast<std::uint32_t>(low % m_columns),
                                    static_cast<std::uint32_t>(high % m_columns),
                                    static_cast<std::uint32_t>(low / m_columns),
                                    static_cast<std::uint32_t>(high / m_columns)};
                if (static_cast<std::size_t>(r.c1 - r.c0 + 1) * (r.r1 - r.r0 + 1) > kMostBuckets)
                    continue;
                range = r;
                m_boxes[static_cast<std::size_t>(jc) * cellsI + ic] = {FloatBelow(b.minX), FloatAbove(b.maxX),
                                                                       FloatBelow(b.minY), FloatAbove(b.maxY)};
            }
    };
    if (pool)
        pool->Run(static_cast<std::size_t>(pieces), place);
    else
        place(0);
    m_bucketStart.assign(m_columns * m_rows + 1, 0);
    for (const BucketRange& r : ranges)
        if (r.Listed())
            for (std::uint32_t row = r.r0; row <= r.r1; ++row)
                for (std::uint32_t c = r.c0; c <= r.c1; ++c)
                    ++m_bucketStart[row * m_columns + c + 1];
    for (std::size_t b = 1; b < m_bucketStart.size(); ++b)
        m_bucketStart[b] += m_bucketStart[b - 1];
    m_bucketCells.resize(m_bucketStart.back());
    for (std::size_t key = 0; key < cellCount; ++key) {
        const BucketRange& r = ranges[key];
        if (r.Wide())
            m_wideCells.push_back(static_cast<std::int32_t>(key));
        if (!r.Listed())
            continue;
        for (std::uint32_t row = r.r0; row <= r.r1; ++row)
            for (std::uint32_t c = r.c0; c <= r.c1; ++c)
                m_bucketCells[m_bucketStart[row * m_columns + c]++] = static_cast<std::int32_t>(key);
    }
    // The fill moved each start to the next bucket's.
    for (std::size_t b = m_bucketStart.size() - 1; b > 0; --b)
        m_bucketStart[b] = m_bucketStart[b - 1];
    m_bucketStart[0] = 0;
}

std::size_t CMeshCellIndex::Bucket(double x, double y) const
{
    auto index = [&](double v, double from, std::size_t n) {
        const double f = std::floor((v - from) / m_bucketSize);
        if (!(f > 0))
            return std::size_t(0);
        return f >= static_cast<double>(n - 1) ? n - 1 : static_cast<std::size_t>(f);
    };
    return index(y, m_minY, m_rows) * m_columns + index(x, m_minX, m_columns);
}

bool CMeshCellIndex::SearchDown(const std::int32_t* first, const std::int32_t* last, std::int64_t floor, double x,
                                double y, int iFrom, int iTo, int jFrom, int jTo, bool boxed, Hit& hit,
                                CellTriangles& t) const
{
    const int cellsI = m_I - 1;
    for (const std::int32_t* p = last; p != first;) {
        const std::int32_t key = *--p;
        if (key <= floor)
            return false;
        const int jc = key / cellsI, ic = key % cellsI;
        if (jc >= jTo)
            continue;
        if (jc < jFrom)
            return false;
        if (ic < iFrom || ic >= iTo || (boxed && !m_boxes[static_cast<std::size_t>(key)].Holds(x, y)))
            continue;
        t.Make(m_nodes, m_I, ic, jc);
        for (int k = 3; k >= 0; --k)
            if (t.Holds(k, x, y)) {
                hit = Hit{ic, jc, k};
                return true;
            }
    }
    return false;
}

CMeshCellIndex::Hit CMeshCellIndex::FindLast(double x, double y, int iFrom, int iTo, int jFrom, int jTo,
                                             CellTriangles* cell) const
{
    Hit hit;
    CellTriangles found, tried;
    if (m_I < 2 || m_J < 2)
        return hit;
    // No triangle with finite corners holds a point off the finite plane.
    if (m_columns > 0 && std::isfinite(x) && std::isfinite(y)) {
        const std::size_t b = Bucket(x, y);
        SearchDown(m_bucketCells.data() + m_bucketStart[b], m_bucketCells.data() + m_bucketStart[b + 1], -1, x, y,
                   iFrom, iTo, jFrom, jTo, true, hit, tried);
        found = tried;
    }
    const std::int64_t floor = hit.Found() ? static_cast<std::int64_t>(hit.jc) * (m_I - 1) + hit.ic : -1;
    if (SearchDown(m_wideCells.data(), m_wideCells.data() + m_wideCells.size(), floor, x, y, iFrom, iTo, jFrom, jTo,
                   false, hit, tried))
        found = tried;
    if (cell && hit.Found())
        *cell = found;
    return hit;
}

double CMeshCellIndex::Interpolate(const Hit& hit, const double* values, double x, double y) const
{
    CellTriangles t;
    t.Make(m_nodes, m_I, hit.ic, hit.jc);
    return t.Interpolate(hit.triangle, values, x, y);
}

}
