#pragma once
// A window of the case mesh refined into a local mesh: every parent cell split into
// fI x fJ cells, each local node the bilinear value of its cell's four corners, and the
// local mesh and bed files written from it.
#include <string>
#include <vector>

class CFFOrva2d_parameters;
class CWHFieldSet;
class CWHStructuredMesh;

namespace local_mesh {

// A window in 0-based node indices, i1 < i2 and j1 < j2.
struct Window {
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
};

struct RefinedMesh {
    int ni = 0, nj = 0;  // local nodes, I fastest
    std::vector<double> x, y, waterSurface, bed, roughness, maxErosion, maxDeposition, rockErodibility;
    std::vector<int> type;         // after the node-type rule; the rim is set when written
    std::vector<int> erodibility;  // truncated
    // Per bed layer, the layer thickness and the layer sample at every node.
    std::vector<std::vector<double>> thickness, sample;
};

// NI = (i2 - i1) fI + 1 and NJ = (j2 - j1) fJ + 1; false when the window does not lie in
// the mesh, a factor is below 1, or the local mesh would exceed mesh_limits::kMaxNodes.
bool RefinedSize(const Window& w, int meshI, int meshJ, int fI, int fJ, long long& ni, long long& nj);

// The refined window. Fields the case lacks take the defaults of a new case; bed layers
// the layer fields lack take thickness 0.05 and sample 1. RefinedSize must hold.
RefinedMesh Refine(const CWHStructuredMesh& mesh, CWHFieldSet& fields, const Window& w, int fI, int fJ,
                   int bedLayerCount);

// The type of a local node from its interpolated value t and whether a corner of its cell
// is active: between the codes it becomes active next to an active corner, inactive away
// from one; exactly the inactive code (the node lies on inactive nodes) stays inactive.
int LocalNodeType(double t, bool activeCorner, int activeCode, int inactiveCode, int boundaryCode);

// The mesh file: "NI TAB NJ" (and TAB NK when nk > 0), then per node x, y, water surface,
// bed elevation, node type and roughness, 8 decimals; active rim nodes written as boundary.
std::string GeometryText(const RefinedMesh& mesh, int nk, int activeCode, int boundaryCode);

// The bed-property file over the nodes that are not inactive: the size-class and layer
// counts, the shared layer parameter, the sample count and the record's samples, then per
// node its erodibility and limits with one line per layer, then per node the bed-rock
// erodibility.
struct BedHeader {
    int sizeClassCount = 1;
    int bedLayerCount = 3;
    double layerParameter = 0.05;
    int sampleCount = 0;
};
std::string BedText(const RefinedMesh& mesh, const BedHeader& header, const CFFOrva2d_parameters* record,
                    int inactiveCode);

}
