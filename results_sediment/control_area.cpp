/*
 * Works out the plan area that belongs to one node of a structured grid, from the coordinates and
 * types of the node and its neighbours. ControlArea first settles the rim, where some neighbours
 * do not exist, and inner nodes of type 0, which get the polygon through the centroids of their
 * four cells. An inner node of another type gets quarters of the adjoining cells, chosen by the
 * types of its diagonal neighbours. Neighbourhood supplies the points and Area measures each
 * polygon.
 */
#include "results_sediment/control_area.h"

#include <cmath>
#include <initializer_list>

#include "datastore/mesh_node.h"

namespace {

struct Point {
    double x, y;
};

Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Shoelace formula: the corners must follow the outline, in either direction, as the sign is
// dropped. The unit square sums to 0 + 1 + 1 + 0 = 2, giving 1.
double Area(std::initializer_list<Point> corners)
{
    double sum = 0;
    const Point* p = corners.begin();
    const std::size_t n = corners.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Point a = p[k], b = p[(k + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) / 2;
}

// Borrows the node array, where node (i, j) lies at i + j * ni. Offsets are not checked, so the
// caller must keep them inside the grid.
struct Neighbourhood {
    const CWHMeshNode* nodes;
    int ni, nj, i, j;

    Point At(int di, int dj) const
    {
        const CWHMeshNode& n = nodes[(i + di) + (j + dj) * ni];
        return {n.m_x, n.m_y};
    }
    int Type(int di, int dj) const { return nodes[(i + di) + (j + dj) * ni].m_type; }
    // The cell whose corners are P, the node di away, the diagonal and the node dj away.
    Point Centroid(int di, int dj) const
    {
        const Point a = At(0, 0), b = At(di, 0), c = At(di, dj), d = At(0, dj);
        return {(a.x + b.x + c.x + d.x) / 4, (a.y + b.y + c.y + d.y) / 4};
    }
    double Cell(int di, int dj) const { return Area({At(0, 0), At(0, dj), At(di, dj), At(di, 0)}); }
};

}

double ControlArea(const CWHMeshNode* nodes, int ni, int nj, int i, int j, int inactive)
{
    // At least two nodes each way ensure that a rim node has a neighbour on its inner side.
    if (!nodes || ni < 2 || nj < 2 || i < 0 || j < 0 || i >= ni || j >= nj)
        return 0;
    const Neighbourhood n{nodes, ni, nj, i, j};
    const Point P = n.At(0, 0);
    const bool firstJ = j == 0, lastJ = j == nj - 1, firstI = i == 0, lastI = i == ni - 1;
    const bool rim = firstJ || lastJ || firstI || lastI;
    // Cells by the direction of their diagonal: NE (+1, +1), NW (-1, +1), SW (-1, -1), SE (+1, -1).
    if (n.Type(0, 0) == 0 && !rim)
        return Area({n.Centroid(1, -1), n.Centroid(-1, -1), n.Centroid(-1, 1), n.Centroid(1, 1)});
    if (firstJ) {
        if (firstI)
            return n.Cell(1, 1);
        if (lastI)
            return n.Cell(-1, 1);
        return Area({Mid(P, n.At(1, 0)), Mid(P, n.At(-1, 0)), n.Centroid(-1, 1), n.Centroid(1, 1)});
    }
    if (lastJ) {
        if (firstI)
            return n.Cell(1, -1);
        if (lastI)
            return n.Cell(-1, -1);
        return Area({n.Centroid(1, -1), n.Centroid(-1, -1), Mid(P, n.At(-1, 0)), Mid(P, n.At(1, 0))});
    }
    if (firstI)
        return Area({n.Centroid(1, -1), Mid(P, n.At(0, -1)), Mid(P, n.At(0, 1)), n.Centroid(1, 1)});
    if (lastI)
        return Area({Mid(P, n.At(0, -1)), n.Centroid(-1, -1), n.Centroid(-1, 1), Mid(P, n.At(0, 1))});

    const int se = n.Type(1, -1), sw = n.Type(-1, -1), nw = n.Type(-1, 1), ne = n.Type(1, 1);
    const double NE = n.Cell(1, 1), NW = n.Cell(-1, 1), SW = n.Cell(-1, -1), SE = n.Cell(1, -1);
    // A type that is neither 0 nor the inactive value counts as off but not as out.
    auto off = [](int t) { return t != 0; };
    auto out = [inactive](int t) { return t == inactive; };
    double cells = 0;
    if (off(se) && off(ne))
        cells = NW + SW;
    else if (off(sw) && off(nw))
        cells = NE + SE;
    else if (off(se) && off(sw))
        cells = NE + NW;
    else if (off(nw) && off(ne))
        cells = SW + SE;
    else if (out(se) && !out(sw) && !out(nw) && !out(ne))
        cells = NW + SW + NE;
    else if (out(sw) && !out(se) && !out(nw) && !out(ne))
        cells = NW + SE + NE;
    else if (out(nw) && !out(se) && !out(sw) && !out(ne))
        cells = SW + SE + NE;
    else if (out(ne) && !out(se) && !out(sw) && !out(nw))
        cells = SW + SE + NW;
    else if (se == 0 && out(sw) && out(nw) && out(ne))
        cells = SE;
    else if (sw == 0 && out(se) && out(nw) && out(ne))
        cells = SW;
    else if (nw == 0 && out(se) && out(sw) && out(ne))
        cells = NW;
    else if (ne == 0 && out(se) && out(sw) && out(nw))
        cells = NE;
    // Each chosen cell gives a quarter of its area: two unit cells make 0.5.
    return cells / 4;
}
