#pragma once
// The value at (x, y) of the plane through three corners (x, y, value), kept within the
// range of the three values; corners too close to a line for a plane are weighted by
// inverse distance instead. The grid exports sample a mesh's triangles with it.
double InterpolateInTriangle(double xa, double ya, double va, double xb, double yb, double vb, double xc,
                             double yc, double vc, double x, double y);
