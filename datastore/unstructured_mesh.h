#pragma once
// Elements and boundary of an unstructured mesh kept in a CWHStructuredMesh (I = 1,
// J = node count): counter-clockwise elements, the rim edges between two boundary nodes
// that only one element has, chained into closed loops.
#include <vector>

#include "datastore/mesh_node.h"
#include "datastore/structured_mesh.h"

// Twice the signed area of the triangle a, b, c: positive counter-clockwise, negative
// clockwise, 0 for collinear points.
double TriangleOrientation(const CWHMeshNode& a, const CWHMeshNode& b, const CWHMeshNode& c);

// One element line of a mesh file: 3 or 4 node indices, 0-based, as the file lists them.
struct GeoMeshElement {
    int m_count = 0;
    int m_nodes[4] = {0, 0, 0, 0};
};

// Stores the elements (triangles with their first node repeated as the fourth), oriented
// counter-clockwise, then the boundary-edge records and loops. Every node index must lie
// inside the mesh's nodes; the mesh file reader checks them.
void BuildUnstructuredElements(CWHStructuredMesh& mesh, const std::vector<GeoMeshElement>& elements);
