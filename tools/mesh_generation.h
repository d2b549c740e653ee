#pragma once
// A rectangular structured mesh generated over a rectangle of four vertices, its bed taken
// from the DEM mesh, and the initial-condition fields of the case given their defaults.
// The counts are checked before anything changes: a refused generation leaves the mesh,
// its fields and its file as they were.
#include <string>

class CWHFieldSet;
class CWHStructuredMesh;

namespace mesh_generation {

inline constexpr int kDemMeshId = 1000;

// The four corner nodes of the mesh as a loop: (0, 0), (I-1, 0), (I-1, J-1), (0, J-1) (for
// a 2 x 2 mesh nodes 0, 1, 3 and 2). False for a mesh without its I x J nodes.
bool CornerLoop(const CWHStructuredMesh& mesh, double xs[4], double ys[4]);

// The numbers of grid lines over the rectangle P0..P3 for cell lengths dx across I and dy
// along J: I always runs along the shorter of |P0P1| and |P0P3|. Counts are truncated, not
// rounded; a count that is no finite number is reported as above any limit.
struct LineCounts {
    long long ni = 0;
    long long nj = 0;
};
LineCounts CountLines(const double xs[4], const double ys[4], double dx, double dy);

enum class Refusal { None, TooFewLines, TooLarge, LengthNotPositive };
Refusal Check(const LineCounts& counts);
// The counts of cell lengths dx and dy: a length that is not above 0 is refused first (no
// line count can say what is wrong with it).
Refusal Check(const LineCounts& counts, double dx, double dy);
// The message of a refusal, caption "ORVA_GUI-Error"; dx and dy are named for a length
// that is not positive.
std::wstring RefusalMessage(Refusal refusal, const LineCounts& counts, double dx = 0, double dy = 0);

// What the user is told of the nodes made inactive over the DEM's no-data (the walls around
// them not counted); empty for none.
std::wstring NoDataMessage(int inactiveNodes);

// Regenerates the mesh in place (same name and id) over the rectangle with ni x nj nodes
// and sets every node's z from the DEM's points that hold data; a node with none of those
// around it is made inactive, or a wall (boundary) when it borders an active node: a wall
// takes its z from the nearest DEM points with data, an inactive node the lowest bed made.
// The counts must have passed Check. Returns the number of nodes left inactive.
int Generate(CWHStructuredMesh& mesh, const CWHStructuredMesh& dem, const double xs[4], const double ys[4], int ni,
             int nj);

// The initial-condition fields over the mesh with their default values: created when
// missing, re-dimensioned when their size differs from the mesh's, then filled; the bed
// elevation from the nodes' z. "Coastal Structure Index" only with `coastalIndex`.
void SetDefaultFields(CWHFieldSet& fields, const CWHStructuredMesh& mesh, int bedLayerCount, int sizeClassCount,
                      bool coastalIndex);

}
