#include "datastore/polygon_scan.h"

#include <algorithm>
#include <cmath>

#include "datastore/polygon_tests.h"

namespace {

// How far beyond its end points an edge can still be crossed: SegmentCrossesRay accepts a
// point whose distances to the two ends add up to the length within 1e-10 of it, which
// reaches at most 7.1e-6 lengths off the edge, plus the rounding of large coordinates.
double Reach(double x1, double y1, double x2, double y2)
{
    return 1e-5 * std::hypot(x2 - x1, y2 - y1) + 1e-12 * (std::fabs(x1) + std::fabs(x2) + std::fabs(y1) + std::fabs(y2));
}

}

CPolygonScan::CPolygonScan(const double* xs, const double* ys, int n)
{
    if (n < 3 || !xs || !ys)
        return;
    m_edges.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int e = k + 1 < n ? k + 1 : 0;
        m_edges.push_back({xs[k], ys[k], xs[e], ys[e], 0});
        m_finite = m_finite && std::isfinite(xs[k]) && std::isfinite(ys[k]);
    }
    if (!m_finite)
        return;

    std::vector<double> low(m_edges.size()), high(m_edges.size());
    double xLow = 0;
    for (std::size_t k = 0; k < m_edges.size(); ++k) {
        Edge& e = m_edges[k];
        const double reach = Reach(e.x1, e.y1, e.x2, e.y2);
        low[k] = std::min(e.y1, e.y2) - reach;
        high[k] = std::max(e.y1, e.y2) + reach;
        e.right = std::max(e.x1, e.x2) + reach;
        m_yLow = k == 0 ? low[k] : std::min(m_yLow, low[k]);
        m_yHigh = k == 0 ? high[k] : std::max(m_yHigh, high[k]);
        m_xHigh = k == 0 ? e.right : std::max(m_xHigh, e.right);
        xLow = k == 0 ? std::min(e.x1, e.x2) : std::min({xLow, e.x1, e.x2});
    }
    const int bands = std::clamp(2 * n, 1, 1 << 16);
    m_bandHeight = (m_yHigh - m_yLow) / bands;
    if (!(m_bandHeight > 0) || !std::isfinite(m_bandHeight) || !std::isfinite(m_xHigh - xLow)) {
        m_bandHeight = 0;
        return;
    }
    m_bands.resize(static_cast<std::size_t>(bands));
    auto band = [&](double y) { return std::clamp(static_cast<int>((y - m_yLow) / m_bandHeight), 0, bands - 1); };
    // A point placed in band b lies within its bounds up to the rounding of the placement.
    const double slack = 1e-12 * (std::fabs(m_yLow) + std::fabs(m_yHigh) + (m_yHigh - m_yLow));
    for (std::size_t k = 0; k < m_edges.size(); ++k)
        for (int b = band(low[k]); b <= band(high[k]); ++b)
            Classify(static_cast<int>(k), b, m_yLow + b * m_bandHeight - slack, m_yLow + (b + 1) * m_bandHeight + slack);

    // Crossings wider than this are tested, so that a point meets few of them.
    const double widest = 16 * m_bandHeight + (m_xHigh - xLow) / 256;
    for (Band& b : m_bands) {
        auto wide = [&](const Crossing& c) { return c.to - c.from > widest; };
        for (const Crossing& c : b.crossings)
            if (wide(c))
                b.tested.push_back(c.edge);
        b.crossings.erase(std::remove_if(b.crossings.begin(), b.crossings.end(), wide), b.crossings.end());
        std::sort(b.crossings.begin(), b.crossings.end(),
                  [](const Crossing& a, const Crossing& c) { return a.from < c.from; });
        for (const Crossing& c : b.crossings)
            b.widest = std::max(b.widest, c.to - c.from);
    }
}

void CPolygonScan::Classify(int edge, int band, double low, double high)
{
    const Edge& e = m_edges[static_cast<std::size_t>(edge)];
    Band& b = m_bands[static_cast<std::size_t>(band)];
    // SegmentCrossesRay's general case: the crossing's x from the line's slope, rounded
    // by at most `error`; its point lies on the edge when the band stays `margin` inside
    // the edge's ends, and then it is counted just when it lies right of the ray's start.
    if (std::fabs(e.x1 - e.x2) > 1e-6 && std::fabs(e.y1 - e.y2) > 1e-6) {
        const double s = (e.y1 - e.y2) / (e.x1 - e.x2);
        const double top = std::max(std::fabs(low), std::fabs(high));
        const double error = 1e-14 * ((top + std::fabs(e.y1) + std::fabs(e.x1 * s)) / std::fabs(s) +
                                      3 * (std::fabs(e.x1) + std::fabs(e.x2)));
        const double margin = std::min(low - std::min(e.y1, e.y2), std::max(e.y1, e.y2) - high);
        const double length = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        if (std::isfinite(error) && margin > std::max(2 * error, 1e-9) &&
            error * error / (margin - error) <= 0.5e-10 * length) {
            const double xa = e.x1 + (low - e.y1) / s, xb = e.x1 + (high - e.y1) / s;
            b.crossings.push_back({std::min(xa, xb) - 2 * error, std::max(xa, xb) + 2 * error, edge});
            return;
        }
    }
    b.tested.push_back(edge);
}

bool CPolygonScan::Test(int edge, double x, double y) const
{
    const Edge& e = m_edges[static_cast<std::size_t>(edge)];
    return SegmentCrossesRay(x, y, e.x1, e.y1, e.x2, e.y2) != 0;
}

bool CPolygonScan::Inside(double x, double y) const
{
    if (m_edges.empty())
        return false;
    int crossings = 0;
    // Vertices or points the bands cannot place are tested against every edge.
    if (!m_finite || m_bandHeight == 0 || !std::isfinite(x) || !std::isfinite(y)) {
        for (int k = 0; k < static_cast<int>(m_edges.size()); ++k)
            crossings += Test(k, x, y);
        return crossings % 2 == 1;
    }
    if (y < m_yLow || y > m_yHigh || x > m_xHigh)
        return false;
    const int bands = static_cast<int>(m_bands.size());
    const Band& b = m_bands[static_cast<std::size_t>(
        std::clamp(static_cast<int>((y - m_yLow) / m_bandHeight), 0, bands - 1))];
    for (int k : b.tested)
        if (x <= m_edges[static_cast<std::size_t>(k)].right)
            crossings += Test(k, x, y);
    const auto& c = b.crossings;
    const auto byFrom = [](const Crossing& a, double v) { return a.from < v; };
    // Past the ray's start every crossing counts; before it, those close enough are tested.
    const auto right = std::upper_bound(c.begin(), c.end(), x, [](double v, const Crossing& a) { return v < a.from; });
    crossings += static_cast<int>(c.end() - right);
    for (auto it = std::lower_bound(c.begin(), right, x - b.widest, byFrom); it != right; ++it)
        if (it->to >= x)
            crossings += Test(it->edge, x, y);
    return crossings % 2 == 1;
}
