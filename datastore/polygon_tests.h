#pragma once
// Point-in-polygon and ray-crossing tests used by selection, picking and hit tests.

// 1 when (x, y) lies inside the polygon of the n vertices (xs[i], ys[i]); the last vertex
// joins the first. Even-odd rule: points on a left or bottom edge count as inside, on a
// right or top edge as outside.
int PointInPolygon(int n, double x, double y, const double* xs, const double* ys);

// 1 when the ray from (px, py) towards increasing x crosses the segment (x1, y1)-(x2, y2).
// A crossing at an end of the segment counts only when the other end lies below the ray,
// so a ray through a vertex of a closed outline is counted once where the outline passes
// through it and twice (or not at all) where it only touches.
int SegmentCrossesRay(double px, double py, double x1, double y1, double x2, double y2);
