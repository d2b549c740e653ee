#include "playback/visible_window.h"

#include <algorithm>
#include <cstring>

#include "datastore/structured_mesh.h"

namespace {

// The whole mesh, or null when the window is to be found.
bool WholeMesh(const CWHStructuredMesh& mesh, double sceneSpan, VisibleIndexRange& window)
{
    const int I = mesh.GetI(), J = mesh.GetJ();
    window = {0, I, 0, J};
    if (!mesh.GetNodes() || I < 1 || J < 1 || static_cast<long long>(I) * J > mesh.GetNodeCount())
        return true;
    const CWHMeshNode* first = mesh.GetNode(I / 2, 0);
    const CWHMeshNode* last = mesh.GetNode(I / 2, J - 1);
    return !first || !last || !(PlanarDistance(*first, *last) > 0.01 * sceneSpan);
}

VisibleIndexRange Around(const std::array<int, 16>& nearest, int I, int J)
{
    int iMin = I, iMax = -1, jMin = J, jMax = -1;
    bool any = false;
    for (int n : nearest) {
        if (n < 0)
            continue;
        any = true;
        iMin = std::min(iMin, n % I);
        iMax = std::max(iMax, n % I);
        jMin = std::min(jMin, n / I);
        jMax = std::max(jMax, n / I);
    }
    if (!any)  // no active node at all: nothing narrows the mesh
        return {0, I, 0, J};
    return {std::max(iMin - 5, 0), std::min(iMax + 5, I), std::max(jMin - 5, 0), std::min(jMax + 5, J)};
}

// A cheap digest of the node array: any change of a coordinate or a type changes it.
struct Digest {
    unsigned long long h = 1469598103934665603ull;
    void Add(double x, double y, int type)
    {
        unsigned long long bx, by;
        std::memcpy(&bx, &x, sizeof bx);
        std::memcpy(&by, &y, sizeof by);
        h = (h ^ bx) * 1099511628211ull;
        h = (h ^ (by + static_cast<unsigned long long>(static_cast<unsigned>(type)))) * 1099511628211ull;
    }
};

// Four digests side by side (node k in digest k % 4), so that a million-node mesh is
// checked at every draw without waiting on one chain of multiplications.
unsigned long long Fingerprint(const CWHMeshNode* nodes, int count)
{
    constexpr int kLanes = 4;
    Digest d[kLanes];
    int k = 0;
    for (; k + kLanes <= count; k += kLanes)
        for (int lane = 0; lane < kLanes; ++lane)
            d[lane].Add(nodes[k + lane].m_x, nodes[k + lane].m_y, nodes[k + lane].m_type);
    for (; k < count; ++k)
        d[0].Add(nodes[k].m_x, nodes[k].m_y, nodes[k].m_type);
    unsigned long long h = Digest{}.h;
    for (const Digest& lane : d)
        h = (h ^ lane.h) * 1099511628211ull;
    return h;
}

// In one pass, the digests of the array as it is and as it was before node `moved` left
// (oldX, oldY).
void FingerprintsAroundMove(const CWHMeshNode* nodes, int count, int moved, double oldX, double oldY,
                            unsigned long long& before, unsigned long long& after)
{
    Digest was, is;
    for (int k = 0; k < count; ++k) {
        is.Add(nodes[k].m_x, nodes[k].m_y, nodes[k].m_type);
        was.Add(k == moved ? oldX : nodes[k].m_x, k == moved ? oldY : nodes[k].m_y, nodes[k].m_type);
    }
    before = was.h;
    after = is.h;
}

}

VisibleIndexRange ScanVisibleIndexWindow(const CWHStructuredMesh& mesh, const ScreenSamples& samples,
                                         double sceneSpan)
{
    VisibleIndexRange window;
    if (WholeMesh(mesh, sceneSpan, window))
        return window;
    const int I = mesh.GetI(), n = I * mesh.GetJ();
    const CWHMeshNode* nodes = mesh.GetNodes();
    std::array<double, 16> best;
    best.fill(1e20);
    std::array<int, 16> nearest;
    nearest.fill(-1);
    for (int k = 0; k < n; ++k) {
        if (nodes[k].m_type == mesh.GetInactiveCode())
            continue;
        for (std::size_t s = 0; s < samples.size(); ++s) {
            const double dx = nodes[k].m_x - samples[s][0], dy = nodes[k].m_y - samples[s][1];
            const double d = dx * dx + dy * dy;
            if (d < best[s]) {
                best[s] = d;
                nearest[s] = k;
            }
        }
    }
    return Around(nearest, I, mesh.GetJ());
}

bool CVisibleWindowFinder::Current(const CWHStructuredMesh& mesh) const
{
    return m_nodes == mesh.GetNodes() && m_count == mesh.GetNodeCount() && m_I == mesh.GetI() &&
           m_J == mesh.GetJ() && m_inactiveCode == mesh.GetInactiveCode() &&
           m_fingerprint == Fingerprint(mesh.GetNodes(), mesh.GetI() * mesh.GetJ());
}

void CVisibleWindowFinder::Rebuild(const CWHStructuredMesh& mesh)
{
    const int n = mesh.GetI() * mesh.GetJ();
    const CWHMeshNode* nodes = mesh.GetNodes();
    // Indexed in place: the inactive nodes are left out of the index, not copied away.
    m_index.Build(nodes, n, mesh.GetInactiveCode());
    m_nodes = nodes;
    m_count = mesh.GetNodeCount();
    m_I = mesh.GetI();
    m_J = mesh.GetJ();
    m_inactiveCode = mesh.GetInactiveCode();
    m_fingerprint = Fingerprint(nodes, n);
}

void CVisibleWindowFinder::NodeMoved(const CWHStructuredMesh& mesh, int node, double oldX, double oldY)
{
    const int n = m_I * m_J;
    if (!m_index.IsBuilt() || m_nodes != mesh.GetNodes() || m_count != mesh.GetNodeCount() || m_I != mesh.GetI() ||
        m_J != mesh.GetJ() || m_inactiveCode != mesh.GetInactiveCode() || node < 0 || node >= n)
        return;
    unsigned long long before = 0, after = 0;
    FingerprintsAroundMove(m_nodes, n, node, oldX, oldY, before, after);
    // Any other change since the index was made: it is made again at the next Find.
    if (before == m_fingerprint && m_index.Move(m_nodes, node, oldX, oldY))
        m_fingerprint = after;
}

VisibleIndexRange CVisibleWindowFinder::Find(const CWHStructuredMesh& mesh, const ScreenSamples& samples,
                                             double sceneSpan)
{
    VisibleIndexRange window;
    if (WholeMesh(mesh, sceneSpan, window))
        return window;
    if (!Current(mesh))
        Rebuild(mesh);
    std::array<int, 16> nearest;
    for (std::size_t s = 0; s < samples.size(); ++s) {
        // Of equally near nodes the index gives the lowest mesh index, as the scan does.
        nearest[s] = m_index.FindNearest(m_nodes, m_I * m_J, samples[s][0], samples[s][1]);
    }
    return Around(nearest, mesh.GetI(), mesh.GetJ());
}
