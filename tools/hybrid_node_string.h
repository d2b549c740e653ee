#pragma once
// A boundary string of an unstructured (hybrid) mesh, given by its two end nodes: whether
// the two picks may make one, and its explicit node list of boundary edges along the
// shorter way between them. The mesh's boundary edges are chained so that each boundary
// loop's edges follow each other; every edge starts at its first node.
#include <vector>

#include "datastore/node_string.h"

class CWHStructuredMesh;

namespace hybrid_string {

enum class PickCheck {
    Accepted,
    SameNode,           // both picks on one node: no edge between them
    DifferentBoundary,  // "Node string must be along the same boundary."
    NotBoundaryNodes,   // "Node string must contain boundary nodes only."
};

// The boundary number of a node: the loop of the last boundary edge that starts at it, 0
// when none does.
int BoundaryNumber(const CWHStructuredMesh& mesh, int node);

// The checks of two picked end nodes, in their order: the boundary numbers, then both
// nodes of boundary type with a boundary edge starting at each.
PickCheck CheckEnds(const CWHStructuredMesh& mesh, int nodeA, int nodeB);

// The node list of an accepted pair: the boundary edges of the shorter way (by summed
// edge length) between the two nodes along their boundary, then one closing entry with
// the middle entry's first node, the active node nearest to it among the elements of the
// boundary edges at that node (-1 when none) and the mesh's element count. Linear in the
// boundary edges. Empty when the pair is not accepted.
std::vector<CWHNodeListEntry> NodeList(const CWHStructuredMesh& mesh, int nodeA, int nodeB);

// The list given to a string (its explicit node list replaced).
void SetNodeList(CWHBndNodeString& string, const std::vector<CWHNodeListEntry>& list);

}
