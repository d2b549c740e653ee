#pragma once
// Vertical levels of a 3D case: the EDS stretching that spaces L levels between bed and
// water surface, and the blocks of the per-node level file ".fuz".
#include <string>
#include <vector>

class CWHMeshNode;
struct LevelFile;

// The cumulative fractions c[0..n-1] of the stretching with exponent E, deviation D and
// scale S (c[0] = 0, c[n-1] = 1; E = 0 spaces them evenly). Nothing for n <= 0.
void ComputeLayerDistribution(int E, double D, double S, int n, double* c);

// The stretching of the last distribution, as ".given.fuz" keeps it after its level
// fractions.
struct StretchingParameters {
    int exponent = 0;
    double deviation = 0.0;
    double scale = 0.0;
};
// Reads ".given.fuz" as whitespace-separated text: `levelCount` numbers skipped, then E
// (an integer), D and S. False, `out` unchanged, when the file cannot be read or does not
// hold three finite numbers there.
bool ReadStretchingParameters(const std::string& path, int levelCount, StretchingParameters& out);

// The header line of a node's block in the level file: the 1-based node number, the
// bed-level count and the three constants the model programs expect.
void AppendLevelBlockHeader(std::string& out, int nodeNumber, int bedLevelCount);
// One level line.
void AppendLevelLine(std::string& out, double level);
// A node's whole block as the mesh writer makes it: b levels at the bed, the rest evenly
// spaced up to the water surface (b = 0: every level evenly spaced from the bed).
void AppendLevelBlock(std::string& out, int nodeNumber, int b, double zb, double ws, int L);
// The level file of a mesh of blockOf.size() nodes from the blocks of `before`: node n that
// is not inactive takes block blockOf[n] as it is, or at -1 the fresh block from its bed
// zb[n] and surface ws[n]; inactive nodes have none.
std::string LevelBlocksFor(const LevelFile& before, const std::vector<int>& blockOf, const CWHMeshNode* nodes,
                           const double* zb, const double* ws);
