/*
 * Builds streamlines of a velocity field over a mesh of four-corner elements. Seeds are marked
 * where the flow enters through boundary edges and by sampling nodes sorted by speed; each trace
 * then walks from one node in fixed time steps, asking the locator for the element under the
 * current point and interpolating the velocity there. The locator must be built before tracing,
 * and the field needs a positive speedMean or the lines stay empty. Lines that come out short can
 * be resampled afterwards to the mean point count. Traced positions and locator queries are
 * relative to the field's origin, while node coordinates are stored without that shift.
 */
#include "render/streamline_tracer.h"

#include <algorithm>
#include <cmath>

#include "datastore/polygon_tests.h"

namespace {

// A null array reads as zero. Values are narrowed to single precision, and magnitudes below 1e-10
// become exactly zero, so noise does not give a resting node a speed.
float Component(const double* a, int n)
{
    if (!a)
        return 0.0f;
    const float f = static_cast<float>(a[n]);
    return std::fabs(f) < 1e-10f ? 0.0f : f;
}

}  // namespace

// Shell sort of node indices by ascending speed, with gaps of the form 2^k - 1: ten nodes give K =
// 3 and gaps 7, 3 and 1. The final pass with gap 1 is a plain insertion sort, which guarantees the
// order. Every entry of nodes must be a valid index into speed, as none is checked.
void SortBySpeed(std::vector<int>& nodes, const std::vector<float>& speed)
{
    const int count = static_cast<int>(nodes.size());
    if (count < 2)
        return;
    int K = 0;
    while ((2 << K) <= count)
        ++K;  // floor(log2(count))
    for (int k = K; k >= 1; --k) {
        const int gap = (1 << k) - 1;
        for (int i = gap; i < count; ++i) {
            const int entry = nodes[static_cast<std::size_t>(i)];
            const float s = speed[static_cast<std::size_t>(entry)];
            int j = i;
            // The strict comparison stops at equal speeds, so ties cause no moves.
            while (j >= gap && speed[static_cast<std::size_t>(nodes[static_cast<std::size_t>(j - gap)])] > s) {
                nodes[static_cast<std::size_t>(j)] = nodes[static_cast<std::size_t>(j - gap)];
                j -= gap;
            }
            nodes[static_cast<std::size_t>(j)] = entry;
        }
    }
}

// Returns speed statistics over the nodes that are not inactive, and resizes seedMarks to one
// entry per node: boundaryCode for a seed, 0 otherwise. Both seed rules write the same mark, so a
// node chosen twice is still one seed. Without nodes the marks are all zero and the statistics
// keep their initial values.
SpeedStatistics ComputeStreamlineSeeds(const StreamlineField& f, std::vector<int>& seedMarks)
{
    SpeedStatistics stats;
    const int n = std::max(f.nodeCount, 0);
    seedMarks.assign(static_cast<std::size_t>(n), 0);
    std::vector<float> speed(static_cast<std::size_t>(n), 0.0f);
    if (!f.nodes)
        return stats;
    double sum = 0;
    int counted = 0;
    for (int k = 0; k < n; ++k) {
        // Skipped nodes keep speed 0, which also bars them from both seed rules below.
        if (f.nodes[k].m_type == f.inactiveCode)
            continue;
        const float u = Component(f.u, k), v = Component(f.v, k), w = Component(f.w, k);
        const float s = std::sqrt(u * u + v * v + w * w);
        speed[static_cast<std::size_t>(k)] = s;
        stats.min = std::min(stats.min, static_cast<double>(s));
        stats.max = std::max(stats.max, static_cast<double>(s));
        sum += s;
        ++counted;
    }
    if (counted > 0)
        stats.mean = sum / counted;

    // Inflow seeds: the flow enters on the left of a boundary edge of a counter-clockwise element.
    auto raw = [](const double* a, int k) { return a ? static_cast<float>(a[k]) : 0.0f; };
    for (int e = 0; e < f.elementCount && f.elements; ++e) {
        const int* c = f.elements[e].m_nodes;
        for (int k = 0; k < 4; ++k) {
            // The modulo closes the element, pairing the fourth corner with the first.
            const int p = c[k], q = c[(k + 1) % 4];
            if (p < 0 || q < 0 || p >= n || q >= n)
                continue;
            if (f.nodes[p].m_type != f.boundaryCode || f.nodes[q].m_type != f.boundaryCode)
                continue;
            const float dx = static_cast<float>(f.nodes[q].m_x - f.nodes[p].m_x);
            const float dy = static_cast<float>(f.nodes[q].m_y - f.nodes[p].m_y);
            // For an edge direction (dx, dy) the outward normal is (dy, -dx), so a negative
            // product means inflow. On a bottom edge with dx = 1, dy = 0 and a flow of v = 1 it is
            // -1, and the flow enters. Each end is judged by its own velocity, so one edge may
            // seed a single node.
            for (int node : {p, q})
                if (dy * raw(f.u, node) - dx * raw(f.v, node) < 0 && speed[static_cast<std::size_t>(node)] > 1e-10f)
                    seedMarks[static_cast<std::size_t>(node)] = f.boundaryCode;
        }
    }

    // Distribution seeds over 20 speed bins.
    std::vector<int> sorted;
    for (int k = 0; k < n; ++k)
        if (f.nodes[k].m_type != f.inactiveCode && speed[static_cast<std::size_t>(k)] > 0)
            sorted.push_back(k);
    if (sorted.empty())
        return stats;
    SortBySpeed(sorted, speed);
    const double S = stats.max;
    // The bins run from 1e-8 to 80% of the top speed and the last one is open upwards: with S = 10
    // each is about 0.4 wide, and bin 19 takes everything from about 7.6 on.
    const double width = (0.8 * S - 1e-8) / 20;
    int counts[20] = {};
    int last[21] = {};
    for (int b = 0; b < 20; ++b) {
        const double lo = b * width + 1e-8, hi = (b + 1) * width + 1e-8;
        int found = -1;
        for (int p = 0; p < static_cast<int>(sorted.size()); ++p) {
            const double s = speed[static_cast<std::size_t>(sorted[static_cast<std::size_t>(p)])];
            if (s >= lo && (s <= hi || b == 19)) {
                ++counts[b];
                found = p;
            }
        }
        // An empty bin repeats the previous position, which keeps the array non-decreasing.
        last[b] = found >= 0 ? found : (b > 0 ? last[b - 1] : 0);
    }
    // The extra entry closes the range of bin 19, which reads last[b + 1].
    last[20] = static_cast<int>(sorted.size()) - 1;
    int total = 0;
    for (int c : counts)
        total += c;
    if (total == 0)
        return stats;
    for (int b = 0; b < 20; ++b) {
        // A bin's share of about 300 seeds: 30 of 600 counted nodes give 1 + 15 = 16. A bin with
        // less than 1/300 of the total gets 1 here and is passed over by the next test.
        const int wanted = 1 + static_cast<int>(std::floor(300.0 * counts[b] / total));
        if (wanted > 1 && last[b] < last[b + 1]) {
            // Integer division rounds the step down, so more nodes than wanted can be marked: 60
            // positions with 16 wanted give step 3 and 20 marks.
            const int step = std::max(1, (last[b + 1] - last[b]) / wanted);
            for (int p = last[b]; p < last[b + 1]; p += step)
                seedMarks[static_cast<std::size_t>(sorted[static_cast<std::size_t>(p)])] = f.boundaryCode;
        }
    }
    return stats;
}

// Sorts the elements into a uniform grid of buckets, stored as one flat list plus start offsets.
// It counts entries per bucket, turns the counts into offsets and then fills the list. Find reads
// the node and element arrays again, so they must stay in place and unchanged while the locator is
// in use.
ElementLocator::ElementLocator(const StreamlineField& f) : m_field(f)
{
    if (!f.nodes || !f.elements || f.elementCount < 1)
        return;
    // The scan covers as many elements as there are cells with an active corner.
    int cells = 0;
    // The corner test needs a full nI by nJ node grid; otherwise all elements are scanned.
    if (f.nI >= 2 && f.nJ >= 2 && f.nI * f.nJ <= f.nodeCount) {
        for (int j = 0; j + 1 < f.nJ; ++j)
            for (int i = 0; i + 1 < f.nI; ++i) {
                const int a = i + j * f.nI;
                for (int c : {a, a + 1, a + 1 + f.nI, a + f.nI})
                    if (f.nodes[c].m_type == f.activeCode) {
                        ++cells;
                        break;
                    }
            }
    } else {
        cells = f.elementCount;
    }
    // Elements from this index on enter no bucket, so Find cannot return them.
    m_scanCount = std::min(cells, f.elementCount);
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int e = 0; e < m_scanCount; ++e)
        for (int c : f.elements[e].m_nodes) {
            if (c < 0 || c >= f.nodeCount)
                continue;
            x0 = std::min(x0, f.nodes[c].m_x);
            x1 = std::max(x1, f.nodes[c].m_x);
            y0 = std::min(y0, f.nodes[c].m_y);
            y1 = std::max(y1, f.nodes[c].m_y);
        }
    // No element had a valid corner, so there is no box to divide.
    if (x0 > x1)
        return;
    // About one bucket per element.
    const double area = std::max((x1 - x0) * (y1 - y0), 1e-300);
    // A box of 100 by 50 with 200 elements gives sqrt(5000 / 200) = 5, hence 21 columns and 11
    // rows below.
    m_cell = std::sqrt(area / m_scanCount);
    if (!(m_cell > 0))
        m_cell = std::max(x1 - x0, y1 - y0) + 1;
    m_x0 = x0 - f.originX;
    m_y0 = y0 - f.originY;
    m_cols = std::clamp(static_cast<int>((x1 - x0) / m_cell) + 1, 1, 4096);
    m_rows = std::clamp(static_cast<int>((y1 - y0) / m_cell) + 1, 1, 4096);
    // The size is recomputed because rounding and the 4096 limit changed the counts; taking the
    // larger quotient keeps the whole box covered. In the example it is max(100 / 21, 50 / 11),
    // about 4.76. The tiny factor keeps the far edge inside the last bucket.
    m_cell = std::max((x1 - x0) / m_cols, (y1 - y0) / m_rows) * (1 + 1e-9);
    if (!(m_cell > 0))
        m_cell = 1;
    // One slot more than there are buckets: counts go in at bucket + 1, so the running sum leaves
    // each bucket's start at its own index.
    std::vector<int> counts(static_cast<std::size_t>(m_cols) * m_rows + 1, 0);
    // Bucket range touched by an element's bounding box. It returns false if any corner index is
    // invalid, which keeps such elements out of the list and lets Find index the nodes without
    // checks.
    auto range = [&](int e, int& c0, int& c1, int& r0, int& r1) {
        double ex0 = 1e300, ey0 = 1e300, ex1 = -1e300, ey1 = -1e300;
        for (int c : f.elements[e].m_nodes) {
            if (c < 0 || c >= f.nodeCount)
                return false;
            ex0 = std::min(ex0, f.nodes[c].m_x - f.originX);
            ex1 = std::max(ex1, f.nodes[c].m_x - f.originX);
            ey0 = std::min(ey0, f.nodes[c].m_y - f.originY);
            ey1 = std::max(ey1, f.nodes[c].m_y - f.originY);
        }
        c0 = std::clamp(static_cast<int>(std::floor((ex0 - m_x0) / m_cell)), 0, m_cols - 1);
        c1 = std::clamp(static_cast<int>(std::floor((ex1 - m_x0) / m_cell)), 0, m_cols - 1);
        r0 = std::clamp(static_cast<int>(std::floor((ey0 - m_y0) / m_cell)), 0, m_rows - 1);
        r1 = std::clamp(static_cast<int>(std::floor((ey1 - m_y0) / m_cell)), 0, m_rows - 1);
        return true;
    };
    // Four values per element: minimum and maximum x, then minimum and maximum y, relative to the
    // origin.
    m_boxes.assign(static_cast<std::size_t>(m_scanCount) * 4, 0.0);
    for (int e = 0; e < m_scanCount; ++e) {
        int c0, c1, r0, r1;
        if (!range(e, c0, c1, r0, r1))
            continue;
        double* box = &m_boxes[static_cast<std::size_t>(e) * 4];
        box[0] = box[2] = 1e300;
        box[1] = box[3] = -1e300;
        for (int c : f.elements[e].m_nodes) {
            box[0] = std::min(box[0], f.nodes[c].m_x - f.originX);
            box[1] = std::max(box[1], f.nodes[c].m_x - f.originX);
            box[2] = std::min(box[2], f.nodes[c].m_y - f.originY);
            box[3] = std::max(box[3], f.nodes[c].m_y - f.originY);
        }
        // An element is entered in every bucket its box touches, so Find has to search only one.
        // The fill loop below must visit exactly the same buckets.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                ++counts[static_cast<std::size_t>(r) * m_cols + c + 1];
    }
    // Buckets holding 2, 0 and 3 elements turn 0, 2, 0, 3 into the offsets 0, 2, 2, 5.
    for (std::size_t k = 1; k < counts.size(); ++k)
        counts[k] += counts[k - 1];
    m_start = counts;
    m_elements.assign(static_cast<std::size_t>(counts.back()), 0);
    // Write positions that advance as buckets fill, while m_start keeps the beginnings. Elements
    // go in by ascending index, so Find tests the lowest first.
    std::vector<int> fill(counts.begin(), counts.end() - 1);
    for (int e = 0; e < m_scanCount; ++e) {
        int c0, c1, r0, r1;
        if (!range(e, c0, c1, r0, r1))
            continue;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                m_elements[static_cast<std::size_t>(fill[static_cast<std::size_t>(r) * m_cols + c]++)] = e;
    }
}

// Returns the first element of the point's bucket that contains it, or -1. The point must be
// relative to the field's origin. Elements with four dry corners are treated as absent, which ends
// a streamline there.
int ElementLocator::Find(double x, double y) const
{
    // Non-finite coordinates must stop here, before the conversion to int below.
    if (m_cols == 0 || !(std::isfinite(x) && std::isfinite(y)))
        return -1;
    const double fc = std::floor((x - m_x0) / m_cell), fr = std::floor((y - m_y0) / m_cell);
    if (fc < 0 || fr < 0 || fc >= m_cols || fr >= m_rows) {
        // Points on the outer edge of the box may still lie on an element's edge.
        if (fc < -1 || fr < -1 || fc > m_cols || fr > m_rows)
            return -1;
    }
    const int c = std::clamp(static_cast<int>(fc), 0, m_cols - 1), r = std::clamp(static_cast<int>(fr), 0, m_rows - 1);
    const std::size_t bucket = static_cast<std::size_t>(r) * m_cols + c;
    const StreamlineField& f = m_field;
    for (int k = m_start[bucket]; k < m_start[bucket + 1]; ++k) {
        const int e = m_elements[static_cast<std::size_t>(k)];
        const double* box = &m_boxes[static_cast<std::size_t>(e) * 4];
        // A cheap rejection before the polygon test, since a bucket also lists elements that only
        // touch it.
        if (x < box[0] || x > box[1] || y < box[2] || y > box[3])
            continue;
        const int* n = f.elements[e].m_nodes;
        double xs[4], ys[4];
        int dry = 0;
        for (int q = 0; q < 4; ++q) {
            xs[q] = f.nodes[n[q]].m_x - f.originX;
            ys[q] = f.nodes[n[q]].m_y - f.originY;
            // Written as a negated comparison, so a depth equal to the minimum, or NaN, counts as
            // dry.
            if (f.depths && !(f.minDepth < f.depths[n[q]]))
                ++dry;
        }
        if (dry < 4 && PointInPolygon(4, x, y, xs, ys))
            return e;
    }
    return -1;
}

// Follows the flow from node s with explicit steps of constant time and writes the points into
// line. The line is cleared first and stays empty for an invalid seed, a seed at rest or a mean
// speed that is not positive.
void TraceStreamline(const StreamlineField& f, const ElementLocator& locator, int s, CWHPolyLine& line)
{
    line.Clear();
    if (!f.nodes || s < 0 || s >= f.nodeCount || !(f.speedMean > 0))
        return;
    // Velocities are turned by the vector (g1, g2) and divided by its squared length: with (0, 2),
    // a velocity (2, 0) becomes (0, -1). A zero vector falls back to no rotation and no scaling.
    const double N = f.g1 * f.g1 + f.g2 * f.g2;
    const double g1 = N > 0 ? f.g1 : 1.0, g2 = N > 0 ? f.g2 : 0.0, nn = N > 0 ? N : 1.0;
    auto comp = [](const double* a, int k) { return a ? a[k] : 0.0; };
    auto rotated = [&](int k, double& vx, double& vy) {
        const double u = comp(f.u, k), v = comp(f.v, k);
        vx = (g1 * u + g2 * v) / nn;
        vy = (g1 * v - g2 * u) / nn;
    };
    double vx, vy;
    rotated(s, vx, vy);
    double vz = comp(f.w, s);
    if (std::sqrt(vx * vx + vy * vy + vz * vz) < 1e-10)
        return;
    auto height = [&](int k) { return (f.zValues ? f.zValues[k] : f.nodes[k].m_z) - f.originZ; };
    const double P[3] = {f.nodes[s].m_x - f.originX, f.nodes[s].m_y - f.originY, height(s)};

    // Step time from the spacing of the seed's neighbours.
    auto neighbour = [&](int k) { return k < 0 || k >= f.nodeCount ? s : k; };
    const bool boundarySeed = f.nodes[s].m_type == f.boundaryCode;
    int west = neighbour(s - 1), east = neighbour(s + 1);
    // From the third node row on, a boundary seed ignores west and east neighbours that are also
    // on the boundary.
    if (boundarySeed && f.nI > 0 && s / f.nI >= 2) {
        if (f.nodes[west].m_type == f.boundaryCode)
            west = s;
        if (f.nodes[east].m_type == f.boundaryCode)
            east = s;
    }
    const int south = neighbour(s - f.nI), north = neighbour(s + f.nI);
    const double dI = PlanarDistance(f.nodes[west], f.nodes[east]);
    const double dJ = PlanarDistance(f.nodes[south], f.nodes[north]);
    // Half the distance across the seed, capped by the mean cell size: spans of 20 and 12 with a
    // mean of 8 give min(8, 6) = 6.
    double h = std::min(f.meanCellSize, 0.5 * std::min(dI, dJ));
    if (!(h > 0))
        h = f.meanCellSize;  // coincident neighbours
    if (!(h > 0))
        return;
    // At mean speed one step covers a quarter of h: h = 6 and a mean of 2 give 0.75. The step is
    // not adapted along the way.
    const double dt = 0.25 * h / f.speedMean;

    double prev[3] = {P[0], P[1], P[2]};
    // The first step uses the seed node's own velocity, before any element is looked up.
    double cur[3] = {P[0] + vx * dt, P[1] + vy * dt, f.w ? P[2] + vz * dt : P[2]};
    for (int c = 0;;) {
        const int e = locator.Find(cur[0], cur[1]);
        if (e < 0)
            break;
        const int* n = f.elements[e].m_nodes;
        auto sq = [&](int a, int b) {
            const double dx = f.nodes[a].m_x - f.nodes[b].m_x, dy = f.nodes[a].m_y - f.nodes[b].m_y;
            return dx * dx + dy * dy;
        };
        int t1[3], t2[3];
        // Splits the element along its shorter diagonal, so that values are interpolated linearly
        // within a triangle.
        if (sq(n[0], n[2]) > sq(n[1], n[3])) {
            t1[0] = n[0], t1[1] = n[1], t1[2] = n[3];
            t2[0] = n[1], t2[1] = n[2], t2[2] = n[3];
        } else {
            t1[0] = n[0], t1[1] = n[1], t1[2] = n[2];
            t2[0] = n[0], t2[1] = n[2], t2[2] = n[3];
        }
        double xs[3], ys[3];
        for (int q = 0; q < 3; ++q) {
            xs[q] = f.nodes[t1[q]].m_x - f.originX;
            ys[q] = f.nodes[t1[q]].m_y - f.originY;
        }
        // The second triangle is taken without a test, as the locator already placed the point in
        // the element.
        const int* t = PointInPolygon(3, cur[0], cur[1], xs, ys) ? t1 : t2;
        // Weights of the point in the triangle, shared by every interpolated quantity.
        const double ax = f.nodes[t[0]].m_x - f.originX, ay = f.nodes[t[0]].m_y - f.originY;
        const double ux = f.nodes[t[1]].m_x - f.originX - ax, uy = f.nodes[t[1]].m_y - f.originY - ay;
        const double wx = f.nodes[t[2]].m_x - f.originX - ax, wy = f.nodes[t[2]].m_y - f.originY - ay;
        const double det = ux * wy - uy * wx;
        // Equal weights serve a triangle without area, where the division would fail. Otherwise,
        // corners (0,0), (4,0), (0,4) and the point (1,2) give det 16, b1 = 0.25, b2 = 0.5 and b0
        // = 0.25.
        double b1 = 1.0 / 3, b2 = 1.0 / 3;
        if (std::fabs(det) >= 1e-300) {
            const double dx = cur[0] - ax, dy = cur[1] - ay;
            b1 = (dx * wy - dy * wx) / det;
            b2 = (ux * dy - uy * dx) / det;
        }
        const double b0 = 1 - b1 - b2;
        double rx[3], ry[3];
        for (int q = 0; q < 3; ++q)
            rotated(t[q], rx[q], ry[q]);
        auto at = [&](double v0, double v1, double v2) { return b0 * v0 + b1 * v1 + b2 * v2; };
        vx = at(rx[0], rx[1], rx[2]);
        vy = at(ry[0], ry[1], ry[2]);
        vz = f.w ? at(f.w[t[0]], f.w[t[1]], f.w[t[2]]) : 0.0;
        const double z = at(height(t[0]), height(t[1]), height(t[2]));
        // Decided here but acted on after the point is added, so the step that reaches still water
        // is still recorded.
        const bool stops = std::sqrt(vx * vx + vy * vy + vz * vz) < 1e-10;
        // Stores the midpoint of the last step, on every pointSpacing-th pass starting with the
        // first; a spacing of 0 or less stores nothing.
        if (f.pointSpacing > 0 && c % f.pointSpacing == 0)
            line.AddPoint((prev[0] + cur[0]) / 2, (prev[1] + cur[1]) / 2, (prev[2] + cur[2]) / 2, 0);
        prev[0] = cur[0], prev[1] = cur[1], prev[2] = cur[2];
        cur[0] += vx * dt;
        cur[1] += vy * dt;
        // The height follows the interpolated node heights, so after the first step vz matters
        // only for the stop test.
        cur[2] = z;
        ++c;
        // The step limit ends traces that circle without leaving the mesh.
        if (stops || c > 5000)
            break;
    }
}

// Reports the largest and the mean point count, then resamples lines of at least two points but
// fewer than the mean up to that mean. Empty lines do not lower the mean. Longer lines are
// untouched, so maxPoints stays correct.
void EqualiseStreamlines(std::vector<CWHPolyLine>& lines, int& maxPoints, int& meanPoints)
{
    maxPoints = 0;
    long long total = 0;
    int nonEmpty = 0;
    for (const CWHPolyLine& l : lines) {
        const int n = l.GetPointCount();
        maxPoints = std::max(maxPoints, n);
        total += n;
        if (n > 0)
            ++nonEmpty;
    }
    meanPoints = nonEmpty ? static_cast<int>(total / nonEmpty) : 0;
    const int mean = meanPoints;
    for (CWHPolyLine& l : lines) {
        const int old = l.GetPointCount();
        if (old <= 1 || old >= mean)
            continue;
        // The old points are copied first because the resampling overwrites the line in place.
        std::vector<CWHMeshNode> pts;
        for (int k = 0; k < old; ++k)
            pts.push_back(*l.GetPoint(k));
        l.SetPointCount(mean);
        // The end points keep their position and type exactly; points between them get type 0.
        l.SetPoint(0, pts[0].m_x, pts[0].m_y, pts[0].m_z, pts[0].m_type);
        l.SetPoint(mean - 1, pts.back().m_x, pts.back().m_y, pts.back().m_z, pts.back().m_type);
        for (int k = 1; k <= mean - 2; ++k) {
            // Parameter 0..100 along the old points by index.
            const double s = k * 100.0 / (mean - 1);
            // Going from 3 points to 5, k = 1 gives s = 25 and pos = 0.5, halfway between the
            // first two old points. The spacing is even by index, not by length.
            const double pos = s * (old - 1) / 100.0;
            // The limit keeps i + 1 a valid index if rounding pushes pos to the end.
            const int i = std::min(static_cast<int>(pos), old - 2);
            const double t = pos - i;
            const CWHMeshNode& a = pts[static_cast<std::size_t>(i)];
            const CWHMeshNode& b = pts[static_cast<std::size_t>(i) + 1];
            l.SetPoint(k, a.m_x + (b.m_x - a.m_x) * t, a.m_y + (b.m_y - a.m_y) * t, a.m_z + (b.m_z - a.m_z) * t, 0);
        }
    }
}
