/*
 * Turns two mouse releases into a range of grid nodes. The caller keeps the counter and both picks
 * between calls: the first release reports one node, the second the range both nodes span, in
 * indices counted from 1. In the modes of Snaps a pick becomes its node's stored position;
 * otherwise it stays the world point without the origin.
 */
#include "tools/two_point_pick.h"

#include <algorithm>

#include "datastore/structured_mesh.h"

namespace {

bool Snaps(int mode)
{
    return mode == 41 || mode == 56;
}

// The nearest node of a world point: 0-based (i, j), and its stored x, y.
void NodeOf(CWHStructuredMesh& mesh, double x, double y, int& i, int& j, double& nx, double& ny)
{
    mesh.LocatePoint(x, y);
    i = mesh.GetNearestI();
    j = mesh.GetNearestJ();
    const CWHMeshNode* node = mesh.GetNode(mesh.GetNearestNode());
    // Without a node the searched point itself is returned, origin included.
    nx = node ? node->m_x : x;
    ny = node ? node->m_y : y;
}

}

TwoPointPickStep TwoPointRelease(int mode, int& counter, double wx, double wy, double originX, double originY,
                                 CWHStructuredMesh& mesh, std::array<double, 2>& firstPick,
                                 std::array<double, 2>& secondPick)
{
    TwoPointPickStep out;
    ++counter;
    int i = 0, j = 0;
    double nx = 0, ny = 0;
    if (counter == 1) {
        firstPick = {wx, wy};
        NodeOf(mesh, wx + originX, wy + originY, i, j, nx, ny);
        if (Snaps(mode))
            firstPick = {nx, ny};
        out.step = 1;
        out.i = i + 1;
        out.j = j + 1;
        return out;
    }
    if (counter == 2) {
        secondPick = {wx, wy};
        // A snapped first pick holds stored coordinates already.
        const double fx = Snaps(mode) ? firstPick[0] : firstPick[0] + originX;
        const double fy = Snaps(mode) ? firstPick[1] : firstPick[1] + originY;
        int i1 = 0, j1 = 0;
        NodeOf(mesh, fx, fy, i1, j1, nx, ny);
        NodeOf(mesh, wx + originX, wy + originY, i, j, nx, ny);
        if (Snaps(mode))
            secondPick = {nx, ny};
        out.step = 2;
        // Sorted, so the order of picking does not matter: i of 7 and then 3 give i1 = 4 and i2 =
        // 8.
        out.i1 = std::min(i1, i) + 1;
        out.i2 = std::max(i1, i) + 1;
        out.j1 = std::min(j1, j) + 1;
        out.j2 = std::max(j1, j) + 1;
        return out;
    }
    return out;  // beyond the second pick: the tool has not reset its counter
}
