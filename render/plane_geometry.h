#pragma once
// The geometry of the mesh-plane passes, free of OpenGL so that it is tested without a
// context: cutting a triangle at a depth threshold, cutting it into contour bands at
// integer band positions, contour-line crossings, normals and plane interpolation.
#include <cstdint>
#include <functional>

namespace plane_geometry {

// A vertex that is cut: x, y, then any attributes interpolated with the same fraction.
struct CutVertex {
    static constexpr int kAttributes = 6;
    double a[kAttributes] = {};
    double key = 0;  // the quantity the cut is made on (depth, band position)
};

struct CutPolygon {
    static constexpr int kMax = 8;
    CutVertex v[kMax];
    int count = 0;
};

// The part of a convex polygon where key >= threshold (`above`) or key <= threshold
// (not `above`), in the polygon's vertex order. Vertices on the threshold belong to both.
void ClipAtThreshold(const CutPolygon& in, double threshold, bool above, CutPolygon& out);

// The two points where the threshold crosses the edges of a triangle whose corners lie on
// both sides of it; false when it does not cross two edges.
bool ThresholdLine(const CutVertex t[3], double threshold, CutVertex& p, CutVertex& q);

// Contour bands: `bands` = levels - 1 bands of kBandUnit positions each over [min, min + h].
constexpr std::int64_t kBandUnit = 100000000;
// The integer position of a value, rounded half away from zero and held within two bands of
// either end of the range so that it never overflows.
std::int64_t BandPosition(double value, double min, double h, int bands);
// 0 at or below the minimum, bands + 1 above the maximum, else ceil(position / unit).
int BandOf(std::int64_t position, int bands);

// Cuts a triangle (a[0..1] x, y, a[2] height; key unused) with band positions q into the
// strips of its bands and hands each to `emit` with its band, lowest first. A triangle
// inside one band is emitted whole.
void CutIntoBands(const CutVertex corners[3], const std::int64_t q[3], int bands,
                  const std::function<void(int band, const CutPolygon&)>& emit);

// The segment where `level` crosses a triangle (corners x, y, height, value): true when the
// level lies strictly between the end values of exactly two edges.
bool LevelCrossing(const double corners[3][4], double level, double p[3], double q[3]);

// (p2 - p1) x (p3 - p1), not normalised.
void TriangleNormal(const double p1[3], const double p2[3], const double p3[3], double n[3]);

// The value at (x, y) of the plane through three points (x, y, value); the mean of the three
// values when they do not span a plane.
double PlaneValueAt(double x, double y, const double p1[3], const double p2[3], const double p3[3]);

}  // namespace plane_geometry
