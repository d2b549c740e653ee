#pragma once
// The part of a large structured mesh that the 2D view shows: the index window around the
// active nodes nearest to 16 sample points of the screen, widened by 5 grid lines and
// clamped to the mesh; the whole mesh when its middle I line is no longer than 1 % of
// the scene span, and when every active node lies on the screen (the quadrilateral of the
// corner samples 0, 12, 15 and 3: sample i * 4 + j is column i, row j of a 4 x 4 grid over
// the screen). Each nearest node is the one a scan in the order J outer, I inner keeps
// (the first of equal distance), inactive nodes left out.
#include <array>

#include "datastore/mesh_node.h"

class CWHStructuredMesh;

struct VisibleIndexRange {
    int iBegin = 0, iEnd = 0, jBegin = 0, jEnd = 0;  // first, one past the last
    bool operator==(const VisibleIndexRange&) const = default;
};

using ScreenSamples = std::array<std::array<double, 2>, 16>;

// The plain scan over every node, for reference.
VisibleIndexRange ScanVisibleIndexWindow(const CWHStructuredMesh& mesh, const ScreenSamples& samples,
                                         double sceneSpan);

// The same result from the mesh's index of its active nodes (kept by the mesh between
// searches); the bounds of the active nodes are kept between draws and taken again whenever
// the mesh differs from the one they were taken from (another mesh, or another revision of
// it), and a mesh that lies wholly on the screen needs no search.
class CVisibleWindowFinder {
public:
    VisibleIndexRange Find(const CWHStructuredMesh& mesh, const ScreenSamples& samples, double sceneSpan);

    // The box around the active nodes; empty (min above max) when there is none.
    struct Bounds {
        double xMin = 1, xMax = 0, yMin = 1, yMax = 0;
    };

private:
    // The mesh state the bounds were taken from.
    struct Source {
        const CWHStructuredMesh* mesh = nullptr;
        const CWHMeshNode* nodes = nullptr;
        unsigned long long revision = 0;
        int count = -1, I = -1, J = -1, inactiveCode = 0;
        bool operator==(const Source&) const = default;
    };
    static Source SourceOf(const CWHStructuredMesh& mesh);

    Bounds m_bounds;
    Source m_bounded;
};
