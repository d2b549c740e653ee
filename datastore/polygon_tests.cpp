/*
 * Gives two even-odd tools: one decides a whole polygon, the other judges a single edge, for
 * callers to sum.
 */
#include "datastore/polygon_tests.h"

#include <cmath>

int PointInPolygon(int n, double x, double y, const double* xs, const double* ys)
{
    if (n < 3 || !xs || !ys)
        return 0;
    int inside = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // Half-open in y, so horizontal edges never reach the division by ys[j] - ys[i].
        const bool spans = (ys[i] <= y && y < ys[j]) || (ys[j] <= y && y < ys[i]);
        if (spans && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
            inside = !inside;
    }
    return inside;
}

int SegmentCrossesRay(double px, double py, double x1, double y1, double x2, double y2)
{
    double f;
    if (std::fabs(x1 - x2) <= 1e-6) {
        f = x1;
    } else if (std::fabs(y1 - y2) <= 1e-6) {
        // On a near-level edge, only a start lying on it passes the distance check below.
        f = px;
    } else {
        const double s = (y1 - y2) / (x1 - x2);
        f = (py - (y1 - x1 * s)) / s;
    }

    const double length = std::hypot(x2 - x1, y2 - y1);
    if (length == 0.0)
        return 0;
    const double l1 = std::hypot(f - x1, py - y1);
    const double l2 = std::hypot(f - x2, py - y2);
    if (std::fabs(length - l1 - l2) / length > 1e-10 || f < px)
        return 0;

    // With neighbours at y 0 and 2, a vertex at y 1 scores 1 + 0.
    if (std::fabs(f - x1) <= 1e-10 && std::fabs(py - y1) <= 1e-10)
        return py > y2 ? 1 : 0;
    if (std::fabs(f - x2) <= 1e-10 && std::fabs(py - y2) <= 1e-10)
        return py > y1 ? 1 : 0;
    return 1;
}
