#pragma once
// Index ranges of strings placed by two picks on the structured mesh.
class CWHBndNodeString;
class CWHStructuredMesh;

namespace boundary {

struct IndexRange {
    int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
};

// The nearest nodes of two world points, sorted into i1 <= i2, j1 <= j2 (0-based).
IndexRange NearestNodeRange(CWHStructuredMesh& mesh, double x1, double y1, double x2, double y2);

// The string's end points become the smallest and the largest x and y of the nodes of its
// index rectangle.
void SetEndPointsToNodeBox(const CWHStructuredMesh& mesh, CWHBndNodeString& s);

}
