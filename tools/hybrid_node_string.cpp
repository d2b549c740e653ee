/*
 * Turns two picked boundary nodes of a structured mesh into the node list of a string along their
 * boundary loop, taking the shorter way round. Picks are checked first, and a refused pair yields
 * an empty list. A node is placed on the boundary by the edge that starts at it, so edge indices
 * carry the whole computation. The mesh is only read; storing the list in a string is a separate
 * last step.
 */
#include "tools/hybrid_node_string.h"

#include <cmath>
#include <utility>

#include "datastore/structured_mesh.h"

namespace hybrid_string {
namespace {

// The last boundary edge that starts at the node, or -1.
int LastEdgeFrom(const CWHStructuredMesh& mesh, int node)
{
    int found = -1;
    for (int k = 0; k < mesh.GetBoundaryEdgeCount(); ++k)
        if (mesh.GetBoundaryEdge(k)->m_first == node)
            found = k;
    return found;
}

double Distance(const CWHStructuredMesh& mesh, int a, int b)
{
    const CWHMeshNode* p = mesh.GetNode(a);
    const CWHMeshNode* q = mesh.GetNode(b);
    return p && q ? std::hypot(p->m_x - q->m_x, p->m_y - q->m_y) : 0.0;
}

double EdgeLength(const CWHStructuredMesh& mesh, int k)
{
    const CWHBoundaryEdge& e = *mesh.GetBoundaryEdge(k);
    return Distance(mesh, e.m_first, e.m_second);
}

double SumOfLengths(const CWHStructuredMesh& mesh, int from, int to)
{
    double sum = 0;
    // The range is half-open: from == to sums to 0, so a loop part without edges adds no length.
    for (int k = from; k < to; ++k)
        sum += EdgeLength(mesh, k);
    return sum;
}

// The active node nearest to `node` among the corners of the elements whose boundary
// edges hold it, or -1.
int NearestActiveNeighbour(const CWHStructuredMesh& mesh, int node)
{
    int best = -1;
    double bestDistance = 0;
    for (int k = 0; k < mesh.GetBoundaryEdgeCount(); ++k) {
        const CWHBoundaryEdge& edge = *mesh.GetBoundaryEdge(k);
        if (edge.m_first != node && edge.m_second != node)
            continue;
        const CWHMeshElement* element = mesh.GetElement(edge.m_element);
        if (!element)
            continue;
        for (int v = 0; v < element->m_nodeCount; ++v) {
            const int corner = element->m_nodes[v];
            const CWHMeshNode* n = mesh.GetNode(corner);
            if (!n || n->m_type != mesh.GetActiveCode())
                continue;
            const double d = Distance(mesh, node, corner);
            // The strict comparison keeps the first corner found when distances tie.
            if (best < 0 || d < bestDistance) {
                best = corner;
                bestDistance = d;
            }
        }
    }
    return best;
}

CWHNodeListEntry EntryOf(const CWHBoundaryEdge& edge)
{
    return {edge.m_first, edge.m_second, edge.m_element};
}

}

int BoundaryNumber(const CWHStructuredMesh& mesh, int node)
{
    const int k = LastEdgeFrom(mesh, node);
    return k < 0 ? 0 : mesh.GetBoundaryEdge(k)->m_loop;
}

PickCheck CheckEnds(const CWHStructuredMesh& mesh, int nodeA, int nodeB)
{
    // A node that starts no edge counts as boundary 0, so two such nodes pass this test and are
    // refused by the next one.
    if (BoundaryNumber(mesh, nodeA) != BoundaryNumber(mesh, nodeB))
        return PickCheck::DifferentBoundary;
    // A node no boundary edge starts at lies on no boundary loop, whatever its type.
    if (!mesh.IsBoundaryNode(nodeA) || !mesh.IsBoundaryNode(nodeB) || LastEdgeFrom(mesh, nodeA) < 0 ||
        LastEdgeFrom(mesh, nodeB) < 0)
        return PickCheck::NotBoundaryNodes;
    if (nodeA == nodeB)
        return PickCheck::SameNode;
    return PickCheck::Accepted;
}

std::vector<CWHNodeListEntry> NodeList(const CWHStructuredMesh& mesh, int nodeA, int nodeB)
{
    std::vector<CWHNodeListEntry> list;
    if (CheckEnds(mesh, nodeA, nodeB) != PickCheck::Accepted)
        return list;
    int a = LastEdgeFrom(mesh, nodeA);
    int b = LastEdgeFrom(mesh, nodeB);
    if (a > b)
        std::swap(a, b);
    const int loop = mesh.GetBoundaryEdge(a)->m_loop;
    int s = a;
    // Finding the loop's ends by stepping to the neighbouring indices relies on the edges of one
    // loop being stored consecutively.
    while (s > 0 && mesh.GetBoundaryEdge(s - 1)->m_loop == loop)
        --s;
    int e = b;
    while (e + 1 < mesh.GetBoundaryEdgeCount() && mesh.GetBoundaryEdge(e + 1)->m_loop == loop)
        ++e;

    const double inside = SumOfLengths(mesh, a, b);
    const double around = SumOfLengths(mesh, s, a) + SumOfLengths(mesh, b, e + 1);
    // With loop edges 4 to 9, a = 5 and b = 7, the inside way is edges 5, 6 and the other is 7, 8,
    // 9, 4, which wraps past the loop's end. Equal lengths take the wrapping way.
    if (inside < around) {
        for (int k = a; k < b; ++k)
            list.push_back(EntryOf(*mesh.GetBoundaryEdge(k)));
    } else {
        for (int k = b; k <= e; ++k)
            list.push_back(EntryOf(*mesh.GetBoundaryEdge(k)));
        for (int k = s; k < a; ++k)
            list.push_back(EntryOf(*mesh.GetBoundaryEdge(k)));
    }
    // Accepted ends differ, so a < b and either way holds at least one edge. The middle is by edge
    // count, not length: 7, 8, 9, 4 gives the start node of edge 9.
    const int middle = list[list.size() / 2].m_nodeA;
    // This closing entry is no boundary edge: it leads from the middle node to an active
    // neighbour, or to -1 if none is found, with the element count in the element field.
    list.push_back({middle, NearestActiveNeighbour(mesh, middle), mesh.GetElementCount()});
    return list;
}

void SetNodeList(CWHBndNodeString& string, const std::vector<CWHNodeListEntry>& list)
{
    string.m_nodeList.clear();
    // The entries must exist before the loop, which only assigns through their pointers.
    string.AllocateNodeList(static_cast<int>(list.size()));
    for (std::size_t k = 0; k < list.size(); ++k)
        *string.GetNodeListEntry(static_cast<int>(k)) = list[k];
}

}
