/*
 * Evaluates the plane through three corner values at a point, or an inverse distance mean when the
 * corners give no usable plane, then holds the result between the smallest and largest corner
 * value, each first limited to 1e20 in size.
 */
#include "gis/triangle_interpolation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kValueLimit = 1e20;

double Limited(double v)
{
    return std::clamp(v, -kValueLimit, kValueLimit);
}

}

double InterpolateInTriangle(double xa, double ya, double va, double xb, double yb, double vb, double xc,
                             double yc, double vc, double x, double y)
{
    const double vmin = std::min({Limited(va), Limited(vb), Limited(vc)});
    const double vmax = std::max({Limited(va), Limited(vb), Limited(vc)});
    double v = 0.0;
    const double det = (yc - ya) * (xb - xa) - (xc - xa) * (yb - ya);
    if (std::fabs(det) > 1e-10) {
        // Corners (0,0), (1,0), (0,1) with values 0, 10, 20 give det 1, gy 20 and gx 10, so the
        // point (0.25, 0.25) gets 7.5.
        const double gy = ((vc - va) * (xb - xa) - (xc - xa) * (vb - va)) / det;
        const double gx = ((vc - va) * (yb - ya) - (yc - ya) * (vb - va)) / (-det);
        v = va + gx * (x - xa) + gy * (y - ya);
    } else {
        // The 1e-15 keeps the division finite when the point lies on a corner.
        const double wa = 1.0 / (std::sqrt((x - xa) * (x - xa) + (y - ya) * (y - ya)) + 1e-15);
        const double wb = 1.0 / (std::sqrt((x - xb) * (x - xb) + (y - yb) * (y - yb)) + 1e-15);
        const double wc = 1.0 / (std::sqrt((x - xc) * (x - xc) + (y - yc) * (y - yc)) + 1e-15);
        v = (wa * va + wb * vb + wc * vc) / (wa + wb + wc);
    }
    // Outside the triangle the plane runs on: in the example above (1, 1) would give 30 and is cut
    // to 20.
    if (v < vmin)
        v = vmin;
    if (v > vmax)
        v = vmax;
    return v;
}
