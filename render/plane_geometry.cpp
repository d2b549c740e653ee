/*
 * Cuts triangles by a number carried at their corners, giving polygons on one side of a threshold,
 * one piece per band, or the segment where the number meets a level. For bands, BandPosition first
 * turns a value into an integer position; CutIntoBands then clips with ClipAtThreshold at the band
 * edges and labels the pieces through BandOf, so both steps need the same band count. Nothing is
 * kept between calls.
 */
#include "render/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace plane_geometry {

namespace {

CutVertex Between(const CutVertex& p, const CutVertex& q, double t)
{
    CutVertex r;
    for (int k = 0; k < CutVertex::kAttributes; ++k)
        r.a[k] = p.a[k] + (q.a[k] - p.a[k]) * t;
    r.key = p.key + (q.key - p.key) * t;
    return r;
}

}  // namespace

// Walks the edges in order, keeping inside corners and adding cut points, so the winding survives.
// `out` must not be `in`, since its count is zeroed first. Corners on the threshold belong to both
// sides.
void ClipAtThreshold(const CutPolygon& in, double threshold, bool above, CutPolygon& out)
{
    out.count = 0;
    auto inside = [&](const CutVertex& v) { return above ? v.key >= threshold : v.key <= threshold; };
    for (int k = 0; k < in.count && out.count < CutPolygon::kMax; ++k) {
        const CutVertex& p = in.v[k];
        const CutVertex& q = in.v[(k + 1) % in.count];
        const bool pin = inside(p), qin = inside(q);
        if (pin)
            out.v[out.count++] = p;
        // A strict crossing adds the cut point; an end on the threshold is a vertex already.
        if (pin != qin && p.key != threshold && q.key != threshold && out.count < CutPolygon::kMax) {
            CutVertex c = Between(p, q, (threshold - p.key) / (q.key - p.key));
            // Set exactly, as interpolation may round to just beside the threshold.
            c.key = threshold;
            out.v[out.count++] = c;
        }
    }
    // A polygon that only touches the threshold at a corner or an edge has no area on this side.
    if (out.count < 3)
        out.count = 0;
}

// With keys 1, 2, 3 and threshold 2, the middle corner gives p and the edge from 3 to 1 gives q at
// t = 0.5. A single touching corner returns false, though p is already written.
bool ThresholdLine(const CutVertex t[3], double threshold, CutVertex& p, CutVertex& q)
{
    int found = 0;
    for (int k = 0; k < 3 && found < 2; ++k) {
        const CutVertex& a = t[k];
        const CutVertex& b = t[(k + 1) % 3];
        if ((a.key - threshold) * (b.key - threshold) < 0) {
            CutVertex c = Between(a, b, (threshold - a.key) / (b.key - a.key));
            (found == 0 ? p : q) = c;
            ++found;
        } else if (a.key == threshold && b.key != threshold) {
            (found == 0 ? p : q) = a;
            ++found;
        }
    }
    return found == 2;
}

// One band is kBandUnit long: with min 0, h 10 and 5 bands, value 4 lies at 2 * kBandUnit.
std::int64_t BandPosition(double value, double min, double h, int bands)
{
    if (!(h > 0) || bands < 1 || std::isnan(value))
        return 0;
    const double limit = static_cast<double>(bands + 2) * static_cast<double>(kBandUnit);
    double q = (value - min) * bands * static_cast<double>(kBandUnit) / h;
    // Keeps huge values within what llround can return, yet still outside the bands.
    q = std::clamp(q, -limit, limit);
    return static_cast<std::int64_t>(std::llround(q));
}

// A band owns its upper edge: kBandUnit is band 1, one more is band 2. Band 0 lies below, bands +
// 1 above.
int BandOf(std::int64_t position, int bands)
{
    if (position <= 0)
        return 0;
    if (position > static_cast<std::int64_t>(bands) * kBandUnit)
        return bands + 1;
    return static_cast<int>((position + kBandUnit - 1) / kBandUnit);
}

void CutIntoBands(const CutVertex corners[3], const std::int64_t q[3], int bands,
                  const std::function<void(int band, const CutPolygon&)>& emit)
{
    CutPolygon rest;
    rest.count = 3;
    for (int k = 0; k < 3; ++k) {
        rest.v[k] = corners[k];
        rest.v[k].key = static_cast<double>(q[k]);
    }
    const std::int64_t lo = std::min({q[0], q[1], q[2]}), hi = std::max({q[0], q[1], q[2]});
    if (BandOf(lo, bands) == BandOf(hi, bands)) {
        emit(BandOf(lo, bands), rest);
        return;
    }
    // Multiples of the unit strictly between the lowest and highest positions.
    std::int64_t cut = (lo >= 0 ? lo / kBandUnit + 1 : -((-lo) / kBandUnit)) * kBandUnit;
    // A negative lo that is itself a multiple comes out as its own cut, so step on.
    if (cut <= lo)
        cut += kBandUnit;
    CutPolygon below, above;
    // Positions from 0.5 to 2.5 units are cut at 1 and 2, giving bands 1, 2 and 3. Bands 0 and
    // bands + 1 may be emitted in several pieces.
    for (; cut < hi; cut += kBandUnit) {
        const double m = static_cast<double>(cut);
        ClipAtThreshold(rest, m, false, below);
        ClipAtThreshold(rest, m, true, above);
        if (below.count)
            emit(BandOf(cut, bands), below);
        rest = above;
        if (!rest.count)
            return;
    }
    emit(BandOf(hi, bands), rest);
}

// Each corner is x, y, z and value. Both comparisons are strict, so a level passing exactly
// through a corner returns false.
bool LevelCrossing(const double c[3][4], double level, double p[3], double q[3])
{
    int found = 0;
    double* out[2] = {p, q};
    for (int k = 0; k < 3; ++k) {
        const double* a = c[k];
        const double* b = c[(k + 1) % 3];
        if ((a[3] < level && level < b[3]) || (b[3] < level && level < a[3])) {
            if (found == 2)
                return false;
            const double t = (level - a[3]) / (b[3] - a[3]);
            for (int d = 0; d < 3; ++d)
                out[found][d] = a[d] + (b[d] - a[d]) * t;
            ++found;
        }
    }
    return found == 2;
}

// Not normalised: the length is twice the area, zero for a degenerate triangle.
void TriangleNormal(const double p1[3], const double p2[3], const double p3[3], double n[3])
{
    const double u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double v[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
    n[0] = u[1] * v[2] - u[2] * v[1];
    n[1] = u[2] * v[0] - u[0] * v[2];
    n[2] = u[0] * v[1] - u[1] * v[0];
}

double PlaneValueAt(double x, double y, const double p1[3], const double p2[3], const double p3[3])
{
    const double ux = p2[0] - p1[0], uy = p2[1] - p1[1], uv = p2[2] - p1[2];
    const double vx = p3[0] - p1[0], vy = p3[1] - p1[1], vv = p3[2] - p1[2];
    const double det = ux * vy - uy * vx;
    // Corners in one line in x and y define no plane, so their mean stands in.
    if (std::fabs(det) < 1e-300)
        return (p1[2] + p2[2] + p3[2]) / 3;
    // Barycentric weights of (x, y) along u and v.
    const double dx = x - p1[0], dy = y - p1[1];
    const double s = (dx * vy - dy * vx) / det;
    const double t = (ux * dy - uy * dx) / det;
    return p1[2] + s * uv + t * vv;
}

}  // namespace plane_geometry
