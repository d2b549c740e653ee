#include "datastore/unstructured_mesh.h"

#include <cstdint>
#include <unordered_map>

double TriangleOrientation(const CWHMeshNode& a, const CWHMeshNode& b, const CWHMeshNode& c)
{
    return (b.m_x * c.m_y - c.m_x * b.m_y) + (a.m_x * b.m_y - b.m_x * a.m_y) + (c.m_x * a.m_y - a.m_x * c.m_y);
}

namespace {

std::uint64_t EdgeKey(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// Which elements own an edge: the first one seen and whether another one does too. An
// edge is interior for element e when some element other than e has it.
struct EdgeOwners {
    int first = -1;
    bool shared = false;
};

struct Candidate {
    int first;
    int second;
    int element;
    int loop;
};

}

void BuildUnstructuredElements(CWHStructuredMesh& mesh, const std::vector<GeoMeshElement>& elements)
{
    const int elementCount = static_cast<int>(elements.size());
    const int boundary = mesh.GetBoundaryCode();
    const CWHMeshNode* nodes = mesh.GetNodes();
    auto isBoundary = [&](int n) { return nodes[n].m_type == boundary; };

    std::vector<Candidate> candidates;
    std::unordered_map<std::uint64_t, EdgeOwners> owners;
    owners.reserve(static_cast<std::size_t>(elementCount) * 2 + 16);
    auto own = [&](int a, int b, int e) {
        EdgeOwners& o = owners[EdgeKey(a, b)];
        if (o.first < 0)
            o.first = e;
        else if (o.first != e)
            o.shared = true;
    };

    mesh.AllocateElements(elementCount);
    for (int e = 0; e < elementCount; ++e) {
        const GeoMeshElement& in = elements[static_cast<std::size_t>(e)];
        CWHMeshElement* out = mesh.GetElementForWrite(e);
        out->SetNodeCount(4);
        const int* v = in.m_nodes;
        bool quad = false;
        if (in.m_count == 3) {
            if (TriangleOrientation(nodes[v[0]], nodes[v[1]], nodes[v[2]]) < 0)
                out->SetQuad(v[2], v[1], v[0], v[2]);
            else
                out->SetQuad(v[0], v[1], v[2], v[0]);
        } else if (in.m_count == 4) {
            quad = true;
            if (TriangleOrientation(nodes[v[0]], nodes[v[1]], nodes[v[2]]) < 0)
                out->SetQuad(v[3], v[2], v[1], v[0]);
            else
                out->SetQuad(v[0], v[1], v[2], v[3]);
        } else {
            continue;  // no vertices: the element keeps four zeros and owns no edge
        }
        const int p = out->m_nodes[0], q = out->m_nodes[1], r = out->m_nodes[2], s = out->m_nodes[3];
        const int edgeCount = quad ? 4 : 3;
        const int ring[5] = {p, q, r, s, p};
        for (int k = 0; k < edgeCount; ++k)
            if (isBoundary(ring[k]) && isBoundary(ring[k + 1]))
                candidates.push_back({ring[k], ring[k + 1], e, -1});
        // The edges another element's candidate is compared with: a stored triangle
        // (fourth index equal to the first) closes on (r, p).
        if (s == p) {
            own(p, q, e);
            own(q, r, e);
            own(r, p, e);
        } else {
            own(p, q, e);
            own(q, r, e);
            own(r, s, e);
            own(s, p, e);
        }
    }

    // Interior candidates are replaced by the last candidate and the position is looked
    // at again, so the surviving order is that of the one-by-one removal.
    auto interior = [&](const Candidate& c) {
        auto it = owners.find(EdgeKey(c.first, c.second));
        return it != owners.end() && (it->second.shared || it->second.first != c.element);
    };
    std::size_t count = candidates.size();
    for (std::size_t k = 0; k < count;) {
        if (interior(candidates[k])) {
            candidates[k] = candidates[count - 1];
            --count;
        } else {
            ++k;
        }
    }
    candidates.resize(count);

    // Chaining: each slot takes the first unvisited slot whose edge starts where the
    // chain ends. Unvisited slots are indexed by the first node of the edge they hold.
    std::unordered_map<int, std::vector<int>> openByStart;
    openByStart.reserve(count * 2 + 16);
    for (std::size_t k = 0; k < count; ++k)
        openByStart[candidates[k].first].push_back(static_cast<int>(k));
    std::vector<char> visited(count, 0);
    auto forget = [&](int node, int slot) {
        std::vector<int>& slots = openByStart[node];
        for (std::size_t k = 0; k < slots.size(); ++k)
            if (slots[k] == slot) {
                slots[k] = slots.back();
                slots.pop_back();
                return;
            }
    };
    auto firstOpen = [&](int node) {
        auto it = openByStart.find(node);
        if (it == openByStart.end() || it->second.empty())
            return -1;
        int best = it->second.front();
        for (int slot : it->second)
            if (slot < best)
                best = slot;
        return best;
    };

    int loop = 0;
    for (std::size_t b = 0; b < count; ++b) {
        if (visited[b])
            continue;
        visited[b] = 1;
        forget(candidates[b].first, static_cast<int>(b));
        candidates[b].loop = loop;
        int end = candidates[b].second;
        for (std::size_t t = b; t < count; ++t) {
            const int found = firstOpen(end);
            if (found < 0)
                break;
            const std::size_t f = static_cast<std::size_t>(found);
            forget(candidates[f].first, found);
            if (f != t) {
                if (!visited[t])
                    forget(candidates[t].first, static_cast<int>(t));
                const Candidate moved = candidates[t];
                candidates[t] = {candidates[f].first, candidates[f].second, candidates[f].element, candidates[t].loop};
                candidates[f] = {moved.first, moved.second, moved.element, candidates[f].loop};
                openByStart[candidates[f].first].push_back(found);
            }
            candidates[t].loop = loop;
            visited[t] = 1;
            end = candidates[t].second;
        }
        ++loop;
    }

    mesh.SetBoundaryEdgeCount(static_cast<int>(count));
    for (std::size_t k = 0; k < count; ++k) {
        CWHBoundaryEdge* edge = mesh.GetBoundaryEdgeForWrite(static_cast<int>(k));
        edge->m_first = candidates[k].first;
        edge->m_second = candidates[k].second;
        edge->m_element = candidates[k].element;
        edge->m_loop = candidates[k].loop;
    }
    mesh.SetBoundaryLoopCount(loop);
}
