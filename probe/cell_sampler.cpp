/*
 * Finds the quadrilateral cell that holds a point and weights its four corners by inverse
 * distance. The constructor boxes the usable cells, chooses a bucket size, and stores the cell
 * lists of the buckets back to back in m_cells, with m_start marking where each list begins.
 * Locate goes from the point to one bucket and runs the exact test Holds on the cells listed
 * there; Sample builds its weights on that answer. Queries read corners from the mesh again, so
 * the lists stay valid only while the mesh is unchanged.
 */
#include "probe/cell_sampler.h"

#include <algorithm>
#include <cmath>

#include "datastore/structured_mesh.h"

namespace probe {

namespace {

// Sides of a cell are accepted this far on the wrong side, relative to the lengths
// involved, so that a point computed onto a grid line is not lost to rounding.
constexpr double kEdgeTolerance = 1e-12;
// The bucket grid is made coarser until it lists each cell this many times on average.
constexpr long long kEntriesPerCell = 16;
// Limits the grid to 4096 * 4096 = 16,777,216 buckets, however many cells there are.
constexpr int kMaxBucketsPerSide = 4096;

// Elements refused here get no bucket entry, which is why Holds and Sample can use the four node
// indices without checking them again.
bool ValidQuad(const CWHMeshElement& e, int nodeCount)
{
    if (e.m_nodeCount != 4)
        return false;
    for (int m = 0; m < 4; ++m)
        if (e.m_nodes[m] < 0 || e.m_nodes[m] >= nodeCount)
            return false;
    return true;
}

// Clamps to the grid, since a value on the upper limit would fall one past the end: origin 0, size
// 10, count 4 and v = 40 give 4, which becomes 3. Negative and NaN quotients go to bucket 0.
int Bucket(double v, double origin, double size, int count)
{
    const double b = std::floor((v - origin) / size);
    if (!(b >= 0))
        return 0;
    return b >= count ? count - 1 : static_cast<int>(b);
}

}

CCellSampler::CCellSampler(const CWHStructuredMesh& mesh) : m_mesh(mesh)
{
    const int count = mesh.GetElementCount();
    const CWHMeshElement* elements = mesh.GetElements();
    const CWHMeshNode* nodes = mesh.GetNodes();
    const int nodeCount = mesh.GetNodeCount();
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes(static_cast<std::size_t>(std::max(count, 0)));
    bool any = false;
    for (int e = 0; e < count; ++e) {
        Box& b = boxes[static_cast<std::size_t>(e)];
        b = {1, 1, 0, 0};  // empty: x0 > x1
        if (!ValidQuad(elements[e], nodeCount))
            continue;
        const CWHMeshNode& first = nodes[elements[e].m_nodes[0]];
        b = {first.m_x, first.m_y, first.m_x, first.m_y};
        for (int m = 1; m < 4; ++m) {
            const CWHMeshNode& n = nodes[elements[e].m_nodes[m]];
            b.x0 = std::min(b.x0, n.m_x);
            b.y0 = std::min(b.y0, n.m_y);
            b.x1 = std::max(b.x1, n.m_x);
            b.y1 = std::max(b.y1, n.m_y);
        }
        // One test serves the four limits, because an infinity or NaN in any of them survives the
        // sum. Such a cell must not stretch the common box.
        if (!std::isfinite(b.x0 + b.y0 + b.x1 + b.y1)) {
            b = {1, 1, 0, 0};
            continue;
        }
        if (!any) {
            m_x0 = b.x0, m_y0 = b.y0, m_x1 = b.x1, m_y1 = b.y1;
            any = true;
        } else {
            m_x0 = std::min(m_x0, b.x0), m_y0 = std::min(m_y0, b.y0);
            m_x1 = std::max(m_x1, b.x1), m_y1 = std::max(m_y1, b.y1);
        }
    }
    // Leaves m_nx at 0, which Locate takes as the sign that there is nothing to search.
    if (!any)
        return;

    // Starts with about one bucket per element: 10,000 elements give 100 by 100.
    int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))), 1, kMaxBucketsPerSide);
    for (;;) {
        m_nx = m_ny = side;
        m_bucketW = (m_x1 - m_x0) / m_nx;
        m_bucketH = (m_y1 - m_y0) / m_ny;
        // Cells that share a single x have no width; a size of 1 keeps Bucket from dividing by
        // zero.
        if (!(m_bucketW > 0))
            m_bucketW = 1;
        if (!(m_bucketH > 0))
            m_bucketH = 1;
        // Counts list entries before any are stored: a box over 3 by 2 buckets adds 6. For 1000
        // elements the accepted limit is 16 * 1000 + 1024 = 17,024.
        long long entries = 0;
        for (const Box& b : boxes)
            if (b.x0 <= b.x1)
                entries += static_cast<long long>(Bucket(b.x1, m_x0, m_bucketW, m_nx) - Bucket(b.x0, m_x0, m_bucketW, m_nx) + 1) *
                           (Bucket(b.y1, m_y0, m_bucketH, m_ny) - Bucket(b.y0, m_y0, m_bucketH, m_ny) + 1);
        // Large or skewed cells that each span many buckets: fewer, larger buckets.
        if (side == 1 || entries <= kEntriesPerCell * count + 1024)
            break;
        // Halving must end, since a side of 1 is accepted whatever the count.
        side = std::max(1, side / 2);
    }

    const std::size_t buckets = static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny);
    m_start.assign(buckets + 1, 0);
    // Counting and filling share this walk, so the room reserved for a bucket matches what is
    // written to it. Elements are visited in ascending order, which gives each bucket its element
    // order.
    auto each = [&](auto&& visit) {
        for (int e = 0; e < count; ++e) {
            const Box& b = boxes[static_cast<std::size_t>(e)];
            if (b.x0 > b.x1)
                continue;
            const int bx0 = Bucket(b.x0, m_x0, m_bucketW, m_nx), bx1 = Bucket(b.x1, m_x0, m_bucketW, m_nx);
            const int by0 = Bucket(b.y0, m_y0, m_bucketH, m_ny), by1 = Bucket(b.y1, m_y0, m_bucketH, m_ny);
            for (int by = by0; by <= by1; ++by)
                for (int bx = bx0; bx <= bx1; ++bx)
                    visit(static_cast<std::size_t>(by) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(bx), e);
        }
    };
    // Counts are stored one place up so that the running sum turns them into start offsets: counts
    // 2, 0, 3 become 0, 2, 2, 5.
    each([&](std::size_t bucket, int) { ++m_start[bucket + 1]; });
    for (std::size_t k = 0; k < buckets; ++k)
        m_start[k + 1] += m_start[k];
    m_cells.resize(static_cast<std::size_t>(m_start[buckets]));
    // Write positions are advanced in a copy, because m_start has to keep the offsets for Locate.
    std::vector<int> fill(m_start.begin(), m_start.end() - 1);
    each([&](std::size_t bucket, int e) { m_cells[static_cast<std::size_t>(fill[bucket]++)] = e; });
}

bool CCellSampler::Holds(int element, double x, double y) const
{
    const CWHMeshElement& e = m_mesh.GetElements()[element];
    const CWHMeshNode* nodes = m_mesh.GetNodes();
    double px[4], py[4];
    for (int m = 0; m < 4; ++m) {
        px[m] = nodes[e.m_nodes[m]].m_x;
        py[m] = nodes[e.m_nodes[m]].m_y;
    }
    // Twice the signed area by the shoelace formula; the unit square taken counter-clockwise gives
    // 2.
    double area = 0;
    for (int m = 0; m < 4; ++m) {
        const int n = (m + 1) % 4;
        area += px[m] * py[n] - px[n] * py[m];
    }
    // A cell whose corners lie on one line holds nothing.
    if (area == 0 || !std::isfinite(area))
        return false;
    // Flips the edge tests for clockwise cells, so that inside means a non-negative cross product
    // for both windings.
    const double orientation = area > 0 ? 1.0 : -1.0;
    for (int m = 0; m < 4; ++m) {
        const int n = (m + 1) % 4;
        const double ex = px[n] - px[m], ey = py[n] - py[m];
        const double qx = x - px[m], qy = y - py[m];
        const double cross = (ex * qy - ey * qx) * orientation;
        // The cross product is a length squared, so the tolerance is scaled by a product of
        // lengths. For an edge of 100 along x and a point 50 along it, the scale is about 15,000
        // and the point may lie about 1.5e-10 outside.
        const double scale = (std::fabs(ex) + std::fabs(ey)) * (std::fabs(ex) + std::fabs(ey) + std::fabs(qx) + std::fabs(qy));
        if (cross < -kEdgeTolerance * scale)
            return false;
    }
    return true;
}

int CCellSampler::Locate(double x, double y) const
{
    // The negated range test also turns NaN coordinates away.
    if (m_nx == 0 || !(x >= m_x0 && x <= m_x1 && y >= m_y0 && y <= m_y1))
        return -1;
    const std::size_t bucket =
        static_cast<std::size_t>(Bucket(y, m_y0, m_bucketH, m_ny)) * static_cast<std::size_t>(m_nx) +
        static_cast<std::size_t>(Bucket(x, m_x0, m_bucketW, m_nx));
    for (int k = m_start[bucket]; k < m_start[bucket + 1]; ++k)
        if (Holds(m_cells[static_cast<std::size_t>(k)], x, y))
            return m_cells[static_cast<std::size_t>(k)];
    return -1;
}

bool CCellSampler::Sample(double x, double y, NodeSample& sample) const
{
    const int element = Locate(x, y);
    if (element < 0)
        return false;
    const CWHMeshElement& e = m_mesh.GetElements()[element];
    const CWHMeshNode* nodes = m_mesh.GetNodes();
    sample = NodeSample{};
    sample.x = x;
    sample.y = y;
    sample.count = 4;
    double sum = 0;
    for (int m = 0; m < 4; ++m) {
        const CWHMeshNode& n = nodes[e.m_nodes[m]];
        const double d = std::hypot(n.m_x - x, n.m_y - y);
        sample.nodes[m] = e.m_nodes[m];
        // The small term keeps the division finite when the point is on a corner. That corner then
        // gets 1e15 against 0.1 for one 10 away, so its value is practically the result.
        sample.weights[m] = 1.0 / (d + 1e-15);
        sum += sample.weights[m];
    }
    // Weights that add up to 1 reproduce a constant field, apart from rounding.
    for (double& w : sample.weights)
        w /= sum;
    return true;
}

}
