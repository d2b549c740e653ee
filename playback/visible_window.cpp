/*
 * Works out which index range of a structured mesh has to be drawn for 16 screen sample points.
 * Both searches first accept the full range when WholeMesh says so or when the box of active nodes
 * lies inside the screen. Otherwise they find the active node nearest to each sample and let
 * Around turn those nodes into a padded range. The scan measures the nodes itself, while the
 * finder asks the mesh's own search and reuses the box for as long as the mesh state it was taken
 * from is unchanged.
 */
#include "playback/visible_window.h"

#include <algorithm>
#include <cmath>

#include "datastore/structured_mesh.h"

namespace {

// The whole mesh, or null when the window is to be found.
bool WholeMesh(const CWHStructuredMesh& mesh, double sceneSpan, VisibleIndexRange& window)
{
    const int I = mesh.GetI(), J = mesh.GetJ();
    // Filled in before the tests, because both callers also return this full range after WholeMesh
    // has answered false and OnScreen true.
    window = {0, I, 0, J};
    // The product is taken in 64 bits and held against the node count, so the plain int products I
    // * J further down can neither overflow nor index past the nodes.
    if (!mesh.GetNodes() || I < 1 || J < 1 || static_cast<long long>(I) * J > mesh.GetNodeCount())
        return true;
    const CWHMeshNode* first = mesh.GetNode(I / 2, 0);
    const CWHMeshNode* last = mesh.GetNode(I / 2, J - 1);
    // Written as a negated comparison so that a NaN distance or span also selects the whole mesh.
    // With a scene span of 1000, a middle line of length 8 counts as small.
    return !first || !last || !(PlanarDistance(*first, *last) > 0.01 * sceneSpan);
}

CVisibleWindowFinder::Bounds ActiveBounds(const CWHStructuredMesh& mesh)
{
    // The limits start reversed, so a mesh without active nodes leaves min above max, which
    // OnScreen rejects.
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
    // With sample i * 4 + j these are the grid corners in perimeter order: (0,0), (3,0), (3,3),
    // (0,3). Another order would make the edges cross.
    const std::array<std::size_t, 4> corners{0, 12, 15, 3};
    const double px[4] = {box.xMin, box.xMax, box.xMax, box.xMin};
    const double py[4] = {box.yMin, box.yMin, box.yMax, box.yMax};
    int sign = 0;
    for (std::size_t e = 0; e < 4; ++e) {
        const auto& a = samples[corners[e]];
        const auto& b = samples[corners[(e + 1) % 4]];
        for (int p = 0; p < 4; ++p) {
            // The sign tells on which side of edge a-b the box corner lies. The box is inside when
            // no two corners disagree over the four edges; the first nonzero sign sets the side,
            // so either winding of the screen works.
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
    // Still 0 when no edge separates anything, as when the four screen corners coincide; such a
    // screen proves nothing.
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
        // Nodes are numbered i + j * I: with I = 100, node 2345 is column 45 of row 23.
        iMin = std::min(iMin, n % I);
        iMax = std::max(iMax, n % I);
        jMin = std::min(jMin, n / I);
        jMax = std::max(jMax, n / I);
    }
    if (!any)  // no active node at all: nothing narrows the mesh
        return {0, I, 0, J};
    return {std::max(iMin - 5, 0), std::min(iMax + 5, I), std::max(jMin - 5, 0), std::min(jMax + 5, J)};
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
    // Squared distances: a sample with no active node nearer than 1e10 keeps -1 and is skipped by
    // Around.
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

VisibleIndexRange CVisibleWindowFinder::Find(const CWHStructuredMesh& mesh, const ScreenSamples& samples,
                                             double sceneSpan)
{
    VisibleIndexRange window;
    if (WholeMesh(mesh, sceneSpan, window))
        return window;
    const Source now = SourceOf(mesh);
    // A new finder holds a null mesh and a count of -1, so its first search that gets this far
    // takes the bounds.
    if (!(m_bounded == now)) {
        m_bounds = ActiveBounds(mesh);
        m_bounded = now;
    }
    if (OnScreen(m_bounds, samples))
        return window;
    std::array<int, 16> nearest;
    for (std::size_t s = 0; s < samples.size(); ++s) {
        // Of equally near nodes the mesh gives the lowest index, as the scan does.
        nearest[s] = mesh.NearestActiveNode(now.I * now.J, samples[s][0], samples[s][1]);
    }
    return Around(nearest, mesh.GetI(), mesh.GetJ());
}
