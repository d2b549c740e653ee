#include "playback/visible_window.h"

#include <algorithm>
#include <cmath>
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

CVisibleWindowFinder::Bounds ActiveBounds(const CWHStructuredMesh& mesh)
{
    CVisibleWindowFinder::Bounds box{1e300, -1e300, 1e300, -1e300};
    const CWHMeshNode* nodes = mesh.GetNodes();
    const int n = mesh.GetI() * mesh.GetJ(), inactive = mesh.GetInactiveCode();
    for (int k = 0; k < n; ++k) {
        if (nodes[k].m_type == inactive)
            continue;
        box.xMin = std::min(box.xMin, nodes[k].m_x);
        box.xMax = std::max(box.xMax, nodes[k].m_x);
        box.yMin = std::min(box.yMin, nodes[k].m_y);
        box.yMax = std::max(box.yMax, nodes[k].m_y);
    }
    return box;
}

// Whether the box lies inside the screen's quadrilateral (its edges included): then every
// active node is on the screen and every cell is drawn.
bool OnScreen(const CVisibleWindowFinder::Bounds& box, const ScreenSamples& samples)
{
    if (!(box.xMin <= box.xMax && box.yMin <= box.yMax))
        return false;
    const std::array<std::size_t, 4> corners{0, 12, 15, 3};
    const double px[4] = {box.xMin, box.xMax, box.xMax, box.xMin};
    const double py[4] = {box.yMin, box.yMin, box.yMax, box.yMax};
    int sign = 0;
    for (std::size_t e = 0; e < 4; ++e) {
        const auto& a = samples[corners[e]];
        const auto& b = samples[corners[(e + 1) % 4]];
        for (int p = 0; p < 4; ++p) {
            const double cross = (b[0] - a[0]) * (py[p] - a[1]) - (b[1] - a[1]) * (px[p] - a[0]);
            if (!std::isfinite(cross))
                return false;
            const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
            if (s != 0 && sign != 0 && s != sign)
                return false;
            if (s != 0)
                sign = s;
        }
    }
    return sign != 0;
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
    if (WholeMesh(mesh, sceneSpan, window) || OnScreen(ActiveBounds(mesh), samples))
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

CVisibleWindowFinder::Source CVisibleWindowFinder::SourceOf(const CWHStructuredMesh& mesh)
{
    return {&mesh, mesh.GetNodes(), mesh.Revision(), mesh.GetNodeCount(), mesh.GetI(), mesh.GetJ(),
            mesh.GetInactiveCode()};
}

void CVisibleWindowFinder::Rebuild(const CWHStructuredMesh& mesh)
{
    const int n = mesh.GetI() * mesh.GetJ();
    const CWHMeshNode* nodes = mesh.GetNodes();
    // Indexed in place: the inactive nodes are left out of the index, not copied away.
    m_index.Build(nodes, n, mesh.GetInactiveCode());
    m_indexed = SourceOf(mesh);
    m_fingerprint = Fingerprint(nodes, n);
}

void CVisibleWindowFinder::NodeMoved(const CWHStructuredMesh& mesh, int node, double oldX, double oldY)
{
    const int n = m_indexed.I * m_indexed.J;
    const Source now = SourceOf(mesh);
    if (!m_index.IsBuilt() || m_indexed.mesh != now.mesh || m_indexed.nodes != now.nodes ||
        m_indexed.count != now.count || m_indexed.I != now.I || m_indexed.J != now.J ||
        m_indexed.inactiveCode != now.inactiveCode || node < 0 || node >= n)
        return;
    unsigned long long before = 0, after = 0;
    FingerprintsAroundMove(now.nodes, n, node, oldX, oldY, before, after);
    // Any other change since the index was made: it is made again at the next Find.
    if (before == m_fingerprint && m_index.Move(now.nodes, node, oldX, oldY)) {
        m_fingerprint = after;
        m_indexed.revision = now.revision;
    }
}

VisibleIndexRange CVisibleWindowFinder::Find(const CWHStructuredMesh& mesh, const ScreenSamples& samples,
                                             double sceneSpan)
{
    VisibleIndexRange window;
    if (WholeMesh(mesh, sceneSpan, window))
        return window;
    const Source now = SourceOf(mesh);
    if (!(m_bounded == now)) {
        m_bounds = ActiveBounds(mesh);
        m_bounded = now;
    }
    if (OnScreen(m_bounds, samples))
        return window;
    if (!(m_indexed == now))
        Rebuild(mesh);
    std::array<int, 16> nearest;
    for (std::size_t s = 0; s < samples.size(); ++s) {
        // Of equally near nodes the index gives the lowest mesh index, as the scan does.
        nearest[s] = m_index.FindNearest(now.nodes, now.I * now.J, samples[s][0], samples[s][1]);
    }
    return Around(nearest, mesh.GetI(), mesh.GetJ());
}
