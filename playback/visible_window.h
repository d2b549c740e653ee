#pragma once
// The part of a large structured mesh that the 2D view shows: the index window around the
// active nodes nearest to 16 sample points of the screen, widened by 5 grid lines and
// clamped to the mesh; the whole mesh when its middle I line is no longer than 1 % of
// the scene span. Each nearest node is the one a scan in the order J outer, I inner keeps
// (the first of equal distance), inactive nodes left out.
#include <array>
#include <vector>

#include "datastore/node_bucket_index.h"

class CWHStructuredMesh;

struct VisibleIndexRange {
    int iBegin = 0, iEnd = 0, jBegin = 0, jEnd = 0;  // first, one past the last
    bool operator==(const VisibleIndexRange&) const = default;
};

using ScreenSamples = std::array<std::array<double, 2>, 16>;

// The plain scan over every node, for reference.
VisibleIndexRange ScanVisibleIndexWindow(const CWHStructuredMesh& mesh, const ScreenSamples& samples,
                                         double sceneSpan);

// The same result from a bucket index of the active nodes, kept between draws and made
// again whenever the mesh's nodes differ from those it was made from.
class CVisibleWindowFinder {
public:
    VisibleIndexRange Find(const CWHStructuredMesh& mesh, const ScreenSamples& samples, double sceneSpan);
    // Node `node` of the mesh was moved from (oldX, oldY), nothing else changed since the
    // index was made: the index follows the node instead of being made again.
    void NodeMoved(const CWHStructuredMesh& mesh, int node, double oldX, double oldY);

private:
    bool Current(const CWHStructuredMesh& mesh) const;
    void Rebuild(const CWHStructuredMesh& mesh);

    CWHNodeBucketIndex m_index;
    // What the index was made from.
    const CWHMeshNode* m_nodes = nullptr;
    int m_count = -1, m_I = -1, m_J = -1, m_inactiveCode = 0;
    unsigned long long m_fingerprint = 0;
};
