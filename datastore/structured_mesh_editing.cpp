// Grid-line editing, extension, type ranges, generation and elevation transfer of the
// structured mesh.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"

namespace {

CWHMeshNode Between(const CWHMeshNode& a, const CWHMeshNode& b, double f)
{
    // Only the coordinates are blended; the callers set m_type afterwards through InsertedType.
    // With f = 0.25 and x values 10 and 20 the new x is 12.5.
    CWHMeshNode n;
    n.m_x = a.m_x + f * (b.m_x - a.m_x);
    n.m_y = a.m_y + f * (b.m_y - a.m_y);
    n.m_z = a.m_z + f * (b.m_z - a.m_z);
    return n;
}

// Dividing tests the product without computing it, so the test itself cannot overflow. 50000 by
// 50000 fails, because INT_MAX / 50000 is 42949. Node indices are computed as int, so the edits
// rely on this limit.
bool FitsInt(long long I, long long J)
{
    return I >= 0 && J >= 0 && (J == 0 || I <= INT_MAX / J);
}

struct Point {
    double x, y;
};

Point Lerp(Point a, Point b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

}

// Moves the nodes out of m_nodes, which stays empty until the caller passes a new array to
// ReplaceNodes. Callers therefore finish their checks first, including the one for an empty layer
// that rules out the null result. The returned pointer refers to a member, so the next call
// overwrites what it points to.
const std::vector<CWHMeshNode>* CWHStructuredMesh::TakeWorkingCopy()
{
    Realize();
    const int layer = LayerNodeCount();
    if (layer == 0)
        return nullptr;
    m_workingCopy = std::move(m_nodes);
    m_nodes.clear();
    // Only the first layer is kept. ExtendUpstream and ExtendDownstream copy the whole working
    // copy into an array sized for one layer, and extra nodes could run past its end.
    if (m_workingCopy.size() > static_cast<std::size_t>(layer)) {
        m_workingCopy.resize(static_cast<std::size_t>(layer));
        m_workingCopy.shrink_to_fit();
    }
    return &m_workingCopy;
}

// Chooses the type of a node placed between the old nodes left and right; before1 and after1 are
// the neighbours of left across that direction, before2 and after2 those of right. The order of
// the tests sets the priority: active with inactive gives active, boundary with inactive gives
// inactive.
int CWHStructuredMesh::InsertedType(const std::vector<CWHMeshNode>& old, int left, int right, int before1,
                                    int after1, int before2, int after2) const
{
    const int tl = old[static_cast<std::size_t>(left)].m_type;
    const int tr = old[static_cast<std::size_t>(right)].m_type;
    if (tl == m_activeCode || tr == m_activeCode)
        return m_activeCode;
    if (tl == m_inactiveCode || tr == m_inactiveCode)
        return m_inactiveCode;
    // Two boundary nodes give a boundary node only if an active node lies beside one of them;
    // otherwise the gap between them counts as outside the mesh. At the rim the callers pass the
    // node itself as its missing neighbour, which adds no active node here.
    if (tl == m_boundaryCode && tr == m_boundaryCode) {
        for (int n : {before1, after1, before2, after2})
            if (old[static_cast<std::size_t>(n)].m_type == m_activeCode)
                return m_boundaryCode;
        return m_inactiveCode;
    }
    // Codes the mesh does not know (the mesh file may hold any): a pair of equal codes
    // carries its code into the new node, anything else leaves it out of the mesh.
    return tl == tr ? tl : m_inactiveCode;
}

// Adds a column between m_elementI and m_elementI + 1, at m_fractionI of the way across, so both
// members must be set beforehand. An element index outside 0 to I - 2 leaves the nodes as they
// are.
void CWHStructuredMesh::InsertILine()
{
    Realize();
    const int I = m_I, J = m_J, e = m_elementI;
    const double f = m_fractionI;
    // This has to come before TakeWorkingCopy, since returning after it would leave m_nodes empty.
    // The long long literal keeps I + 1 from overflowing before FitsInt sees it.
    if (LayerNodeCount() == 0 || e < 0 || e > I - 2 || !FitsInt(I + 1LL, J))
        return;
    const std::vector<CWHMeshNode>& old = *TakeWorkingCopy();
    const int NI = I + 1;
    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(NI) * static_cast<std::size_t>(J));
    for (int j = 0; j < J; ++j) {
        // With I = 4 and e = 1, columns 0 and 1 keep their place, 2 and 3 move to 3 and 4, and
        // column 2 is left for the new node.
        for (int i = 0; i < I; ++i)
            nodes[static_cast<std::size_t>((i <= e ? i : i + 1) + NI * j)] = old[static_cast<std::size_t>(i + I * j)];
        const int L = e + I * j, R = L + 1;
        // Across the line direction: one J line below and above, the node itself at the rim.
        const int Lb = j > 0 ? L - I : L, La = j < J - 1 ? L + I : L;
        const int Rb = j > 0 ? R - I : R, Ra = j < J - 1 ? R + I : R;
        CWHMeshNode n = Between(old[static_cast<std::size_t>(L)], old[static_cast<std::size_t>(R)], f);
        n.m_type = InsertedType(old, L, R, Lb, La, Rb, Ra);
        nodes[static_cast<std::size_t>(e + 1 + NI * j)] = n;
    }
    // The column count and the array must change together, because i + m_I * j finds the right
    // node only when both agree.
    m_I = NI;
    ReplaceNodes(std::move(nodes));
    BuildElements();
}

// The J counterpart of InsertILine, driven by m_elementJ and m_fractionJ. A J line is contiguous
// in the array, so whole lines are copied and only the new one is computed node by node.
void CWHStructuredMesh::InsertJLine()
{
    Realize();
    const int I = m_I, J = m_J, e = m_elementJ;
    const double f = m_fractionJ;
    if (LayerNodeCount() == 0 || e < 0 || e > J - 2 || !FitsInt(I, J + 1LL))
        return;
    const std::vector<CWHMeshNode>& old = *TakeWorkingCopy();
    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(I) * static_cast<std::size_t>(J + 1));
    for (int j = 0; j < J; ++j)
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(I) * j, I,
                    nodes.begin() + static_cast<std::ptrdiff_t>(I) * (j <= e ? j : j + 1));
    for (int i = 0; i < I; ++i) {
        const int B = i + I * e, T = B + I;
        // Beside each of the two along I, the node itself at the mesh rim.
        const int Bb = i > 0 ? B - 1 : B, Ba = i < I - 1 ? B + 1 : B;
        const int Tb = i > 0 ? T - 1 : T, Ta = i < I - 1 ? T + 1 : T;
        CWHMeshNode n = Between(old[static_cast<std::size_t>(B)], old[static_cast<std::size_t>(T)], f);
        n.m_type = InsertedType(old, B, T, Bb, Ba, Tb, Ta);
        nodes[static_cast<std::size_t>(i + I * (e + 1))] = n;
    }
    m_J = J + 1;
    ReplaceNodes(std::move(nodes));
    BuildElements();
}

// Removes column m_nearestI, which must have been set beforehand; an index outside the mesh
// deletes nothing.
void CWHStructuredMesh::DeleteILine()
{
    Realize();
    // Assigned ahead of the range check, so m_elementI changes even when nothing is deleted.
    m_elementI = m_nearestI;
    const int I = m_I, J = m_J, d = m_nearestI;
    if (LayerNodeCount() == 0 || d < 0 || d >= I)
        return;
    const std::vector<CWHMeshNode>& old = *TakeWorkingCopy();
    const int NI = I - 1;
    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(NI) * static_cast<std::size_t>(J));
    // Columns after d move down by one: with d = 1, old column 2 is written to column 1.
    for (int j = 0; j < J; ++j)
        for (int i = 0; i < I; ++i)
            if (i != d)
                nodes[static_cast<std::size_t>((i < d ? i : i - 1) + NI * j)] = old[static_cast<std::size_t>(i + I * j)];
    m_I = NI;
    ReplaceNodes(std::move(nodes));
    BuildElements();
}

void CWHStructuredMesh::DeleteJLine()
{
    Realize();
    m_elementJ = m_nearestJ;
    const int I = m_I, J = m_J, d = m_nearestJ;
    if (LayerNodeCount() == 0 || d < 0 || d >= J)
        return;
    const std::vector<CWHMeshNode>& old = *TakeWorkingCopy();
    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(I) * static_cast<std::size_t>(J - 1));
    for (int j = 0; j < J; ++j)
        if (j != d)
            std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(I) * j, I,
                        nodes.begin() + static_cast<std::ptrdiff_t>(I) * (j < d ? j : j - 1));
    m_J = J - 1;
    ReplaceNodes(std::move(nodes));
    BuildElements();
}

// A line that could not be deleted is not inserted elsewhere either.
void CWHStructuredMesh::MoveILineTo(double x, double y)
{
    // DeleteILine reports no result, so an unchanged column count is how a refused deletion is
    // recognised. The line to move is the one m_nearestI already names; x and y give only its
    // destination.
    const int I = m_I;
    DeleteILine();
    if (m_I == I)
        return;
    // The destination is located after the deletion because the insertion needs an element index
    // in the renumbered, narrower mesh.
    LocatePoint(x, y);
    InsertILine();
}

// The line to move is the one m_nearestJ names on entry, and (x, y) is where it goes. It follows
// the same order as MoveILineTo: delete, locate in the reduced mesh, insert.
void CWHStructuredMesh::MoveJLineTo(double x, double y)
{
    const int J = m_J;
    DeleteJLine();
    if (m_J == J)
        return;
    LocatePoint(x, y);
    InsertJLine();
}

// The first pair of coordinates picks the node and the second is its new position. Nothing moves
// when LocatePoint leaves m_nearestFound unset.
void CWHStructuredMesh::MoveNode(double x, double y, double newX, double newY)
{
    LocatePoint(x, y);
    if (m_nearestFound)
        SetNodeXY(m_nearestNode, newX, newY);
}

namespace {

// Mean of node (i, toward) minus node (i, line) over the I range of `line` from its first
// to its last node that is not inactive (node 0 alone when all are).
void MeanSpacing(const std::vector<CWHMeshNode>& old, int I, int line, int toward, int inactiveCode, double& dx,
                 double& dy)
{
    auto at = [&](int i, int j) -> const CWHMeshNode& { return old[static_cast<std::size_t>(i + I * j)]; };
    int first = -1, last = -1;
    for (int i = 0; i < I; ++i)
        if (at(i, line).m_type != inactiveCode) {
            if (first < 0)
                first = i;
            last = i;
        }
    // A range of one node keeps the divisor below at 1 when every node of the line is inactive.
    if (first < 0)
        first = last = 0;
    // The sum runs from the edge line towards its inner neighbour, so the mean points into the
    // mesh and callers pass a negative t to go outwards. Inactive nodes between first and last are
    // included, which is why the divisor is the full range length.
    dx = dy = 0;
    for (int i = first; i <= last; ++i) {
        dx += at(i, toward).m_x - at(i, line).m_x;
        dy += at(i, toward).m_y - at(i, line).m_y;
    }
    dx /= last - first + 1;
    dy /= last - first + 1;
}

// A node t spacings from `base`, its bed changed by `rise` per unit of horizontal distance.
CWHMeshNode Extended(const CWHMeshNode& base, double t, double dx, double dy, double rise)
{
    // Starting from a copy gives the new node the type of its base.
    CWHMeshNode node = base;
    node.m_x = base.m_x + t * dx;
    node.m_y = base.m_y + t * dy;
    // Comes after x and y because the distance is measured to the moved node. With dx = 10, dy =
    // 0, t = -2 and rise = 0.01 the distance is 20 and the bed rises by 0.2.
    node.m_z = base.m_z + PlanarDistance(base, node) * rise;
    return node;
}

}

// Makes the boundary nodes of line j active, except in the first and last columns, which remain on
// the mesh rim. It works on m_nodes with the current m_I, so it belongs after ReplaceNodes and
// before BuildElements.
void CWHStructuredMesh::ActivateInteriorBoundary(int j)
{
    for (int i = 1; i < m_I - 1; ++i) {
        CWHMeshNode& node = m_nodes[static_cast<std::size_t>(i + m_I * j)];
        if (node.m_type == m_boundaryCode)
            node.m_type = m_activeCode;
    }
}

void CWHStructuredMesh::ExtendUpstream(int n, double slope)
{
    Realize();
    const int I = m_I, J = m_J;
    if (n < 1 || J < 2 || LayerNodeCount() == 0 || !FitsInt(I, static_cast<long long>(J) + n))
        return;
    const std::vector<CWHMeshNode>& old = *TakeWorkingCopy();
    double dx, dy;
    MeanSpacing(old, I, 0, 1, m_inactiveCode, dx, dy);

    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(I) * static_cast<std::size_t>(J + n));
    for (int l = 0; l < n; ++l)
        for (int i = 0; i < I; ++i)
            nodes[static_cast<std::size_t>(i + I * l)] = Extended(old[static_cast<std::size_t>(i)], l - n, dx, dy, slope);
    std::copy(old.begin(), old.end(), nodes.begin() + static_cast<std::ptrdiff_t>(I) * n);
    m_J = J + n;
    ReplaceNodes(std::move(nodes));
    // Every line but the outermost new one lies inside the extended mesh.
    for (int l = 1; l <= n; ++l)
        ActivateInteriorBoundary(l);
    BuildElements();
}

// Appends n lines after the last one, leaving the old node indices unchanged. The spacing comes
// from the last two lines.
void CWHStructuredMesh::ExtendDownstream(int n, double slope)
{
    Realize();
    const int I = m_I, J = m_J;
    if (n < 1 || J < 2 || LayerNodeCount() == 0 || !FitsInt(I, static_cast<long long>(J) + n))
        return;
    const std::vector<CWHMeshNode>& old = *TakeWorkingCopy();
    double dx, dy;
    MeanSpacing(old, I, J - 1, J - 2, m_inactiveCode, dx, dy);

    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(I) * static_cast<std::size_t>(J + n));
    std::copy(old.begin(), old.end(), nodes.begin());
    // Here t is -1 for the first new line and -2 for the next, counted from the old last line. The
    // negated slope makes a positive value lower the bed downstream.
    for (int k = J; k < J + n; ++k)
        for (int i = 0; i < I; ++i)
            nodes[static_cast<std::size_t>(i + I * k)] =
                Extended(old[static_cast<std::size_t>(i + I * (J - 1))], J - 1 - k, dx, dy, -slope);
    m_J = J + n;
    ReplaceNodes(std::move(nodes));
    // Starts at the old last line, which is now interior, and stops before the new last line,
    // which keeps its copied types.
    for (int k = J - 1; k < J + n - 1; ++k)
        ActivateInteriorBoundary(k);
    BuildElements();
}

// An active or inactive code fills the whole range, while the boundary code goes only on the
// range's rim and makes its inside inactive. Any other code changes no node, though the elements
// are still rebuilt.
void CWHStructuredMesh::SetNodeTypeInRange(int i1, int j1, int i2, int j2, int type)
{
    Realize();
    const bool plain = type == m_activeCode || type == m_inactiveCode;
    const bool ring = type == m_boundaryCode;
    if ((plain || ring) && LayerNodeCount() > 0) {
        const int iLow = std::max(i1, 0), iHigh = std::min(i2, m_I - 1);
        const int jLow = std::max(j1, 0), jHigh = std::min(j2, m_J - 1);
        for (int j = jLow; j <= jHigh; ++j)
            for (int i = iLow; i <= iHigh; ++i) {
                // The rim is tested against the requested limits, not the clamped ones. With i1 =
                // -2, column 0 is not a rim column on that side, so a range reaching past the mesh
                // gets no boundary there.
                const bool rim = i == i1 || i == i2 || j == j1 || j == j2;
                m_nodes[static_cast<std::size_t>(i + m_I * j)].m_type = plain || rim ? type : m_inactiveCode;
            }
    }
    BuildElements();
}

void CWHStructuredMesh::GenerateBetweenLines(const double* xs, const double* ys, int I, int J)
{
    Realize();
    if (!xs || !ys || I < 3 || J < 3 || !FitsInt(I, J))
        return;
    const Point P[4] = {{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}, {xs[3], ys[3]}};
    // Sums to twice the signed area, positive for counter-clockwise corners. Corners (0,0), (4,0),
    // (4,2), (0,2) give 0 + 8 + 8 + 0 = 16. Only the sign is used.
    double area = 0;
    for (int m = 0; m < 4; ++m)
        area += P[m].x * P[(m + 1) % 4].y - P[(m + 1) % 4].x * P[m].y;
    auto length = [](Point a, Point b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); };
    // J follows the longer of the two sides that meet at P[0]; a tie goes to the side towards
    // P[3].
    const bool alongP3 = length(P[0], P[3]) >= length(P[0], P[1]);
    // The two sides the J parameter runs along, and the I parameter between them.
    Point a0, a1, b0, b1;
    if (area > 0 && alongP3) {
        a0 = P[0], a1 = P[3], b0 = P[1], b1 = P[2];
    } else if (area > 0) {
        a0 = P[1], a1 = P[0], b0 = P[2], b1 = P[3];
    } else if (alongP3) {
        a0 = P[1], a1 = P[2], b0 = P[0], b1 = P[3];
    } else {
        a0 = P[0], a1 = P[1], b0 = P[3], b1 = P[2];
    }

    std::vector<CWHMeshNode> nodes(static_cast<std::size_t>(I) * static_cast<std::size_t>(J));
    for (int j = 0; j < J; ++j) {
        const double tJ = static_cast<double>(j) / (J - 1);
        const Point a = Lerp(a0, a1, tJ), b = Lerp(b0, b1, tJ);
        for (int i = 0; i < I; ++i) {
            const Point p = Lerp(a, b, static_cast<double>(i) / (I - 1));
            const bool rim = i == 0 || i == I - 1 || j == 0 || j == J - 1;
            nodes[static_cast<std::size_t>(i + I * j)].Set(p.x, p.y, 0.0, rim ? m_boundaryCode : m_activeCode);
        }
    }
    m_I = I;
    m_J = J;
    ReplaceNodes(std::move(nodes));
    BuildElements();
}

namespace {

// The cell of an axis-aligned raster (x growing along I, y falling along J) that holds a
// point: its lower-left corner's column and row, clamped to the raster's cells.
class RasterCells {
public:
    template <class Source>
    RasterCells(int I, int J, Source&& source) : m_I(I), m_J(J), m_cols(static_cast<std::size_t>(I)), m_rows(static_cast<std::size_t>(J))
    {
        for (int i = 0; i < I; ++i)
            m_cols[static_cast<std::size_t>(i)] = source(i).m_x;
        for (int j = 0; j < J; ++j)
            m_rows[static_cast<std::size_t>(j)] = source(I * j).m_y;
        // A proper raster allows a binary search; any other layout takes the last match.
        m_colsRise = std::adjacent_find(m_cols.begin(), m_cols.end(), std::greater_equal<>()) == m_cols.end();
        // The comparison includes equality, so two equal neighbouring rows already switch Row to
        // the linear scan.
        m_rowsFall = std::adjacent_find(m_rows.begin(), m_rows.end(), std::less_equal<>()) == m_rows.end();
    }
    // Finds r with m_rows[r] > y >= m_rows[r + 1]. For rows 30, 20, 10 a y of 20 gives row 0,
    // while values above 30 or below 10 give the nearest end cell.
    int Row(double y) const
    {
        const int J = m_J;
        if (y >= m_rows[0])
            return 0;
        if (y < m_rows[static_cast<std::size_t>(J - 1)])
            return J - 2;
        int r = 0;
        if (m_rowsFall) {
            r = static_cast<int>(std::partition_point(m_rows.begin(), m_rows.end(), [y](double v) { return v > y; }) -
                                 m_rows.begin()) - 1;
        } else {
            for (int j = J - 2; j >= 0; --j)
                if (m_rows[static_cast<std::size_t>(j)] > y && y >= m_rows[static_cast<std::size_t>(j + 1)]) {
                    r = j;
                    break;
                }
        }
        // A y that is not a number passes both end tests and makes the binary search yield -1; the
        // clamp turns that into a valid row.
        return std::clamp(r, 0, J - 2);
    }
    // Finds c with m_cols[c] <= x < m_cols[c + 1]. For columns 0, 10, 20 an x of 10 gives column
    // 1, so a point on a grid line belongs to the cell on its right.
    int Column(double x) const
    {
        const int I = m_I;
        if (x < m_cols[0])
            return 0;
        if (x >= m_cols[static_cast<std::size_t>(I - 1)])
            return I - 2;
        int c = 0;
        if (m_colsRise) {
            c = static_cast<int>(std::upper_bound(m_cols.begin(), m_cols.end(), x) - m_cols.begin()) - 1;
        } else {
            for (int i = I - 2; i >= 0; --i)
                if (m_cols[static_cast<std::size_t>(i)] <= x && x < m_cols[static_cast<std::size_t>(i + 1)]) {
                    c = i;
                    break;
                }
        }
        return std::clamp(c, 0, I - 2);
    }

private:
    int m_I, m_J;
    std::vector<double> m_cols, m_rows;
    bool m_colsRise = false, m_rowsFall = false;
};

}

// Sets each target elevation to the inverse-distance mean of its cell's four corners. A target
// node outside the raster is clamped to an edge cell and takes its elevation from there.
void CWHStructuredMesh::InterpolateElevationsOnto(CWHStructuredMesh* target) const
{
    if (target)
        target->Realize();
    const int I = m_I, J = m_J;
    // A grid mesh is read from its grid, without making its nodes.
    if (!target || target == this || I < 2 || J < 2 || (!m_grid && LayerNodeCount() == 0))
        return;
    auto source = [this, I](int k) { return m_grid ? GridNode(k % I, k / I) : m_nodes[static_cast<std::size_t>(k)]; };
    const RasterCells cells(I, J, source);

    CProgressBar progress(L"Interpolating...", target->m_J);
    const int targetI = target->m_I;
    const int count = target->GetNodeCount();
    for (int k = 0; k < count; ++k) {
        CWHMeshNode& node = target->m_nodes[static_cast<std::size_t>(k)];
        const int c = cells.Column(node.m_x) + I * cells.Row(node.m_y);
        const int corners[4] = {c, c + 1, c + 1 + I, c + I};
        double weighted = 0, weights = 0;
        bool exact = false;
        for (int corner : corners) {
            const CWHMeshNode s = source(corner);
            // A raster point without data (inactive) gives no elevation.
            if (s.m_type == m_inactiveCode)
                continue;
            const double d = PlanarDistance(node, s);
            // A node lying on a raster point takes its elevation directly, which also keeps the
            // division below away from zero.
            if (d <= 1e-8) {
                node.m_z = s.m_z;
                exact = true;
                break;
            }
            // Distances 1 and 3 with elevations 10 and 14 give (10 + 14/3) / (1 + 1/3) = 11.
            weighted += s.m_z / d;
            weights += 1.0 / d;
        }
        if (!exact && weights > 0)
            node.m_z = weighted / weights;
        else if (!exact)
            node.m_type = target->m_inactiveCode;  // nothing to take a bed from; the elements are the caller's
        // One step per finished target line, matching the m_J steps the bar was created with.
        if (targetI > 0 && (k + 1) % targetI == 0)
            progress.StepIt();
    }
}

// Gives elevations to the listed target nodes by widening the search around each one's cell until
// a ring holds data. The result counts the nodes set, a repeated index counting each time. Nodes
// for which no data is found keep their elevation, and types are not changed.
int CWHStructuredMesh::InterpolateNearestRingOnto(CWHStructuredMesh& target, const std::vector<int>& nodes) const
{
    target.Realize();
    const int I = m_I, J = m_J;
    if (&target == this || I < 2 || J < 2 || (!m_grid && LayerNodeCount() == 0))
        return 0;
    auto source = [this, I](int k) { return m_grid ? GridNode(k % I, k / I) : m_nodes[static_cast<std::size_t>(k)]; };
    const RasterCells cells(I, J, source);
    // Enough to reach every raster edge from any starting cell, so the loop ends even without
    // data.
    const int rings = std::max(I, J);
    int given = 0;
    for (int k : nodes) {
        if (k < 0 || k >= target.GetNodeCount())
            continue;
        CWHMeshNode& node = target.m_nodes[static_cast<std::size_t>(k)];
        const int c = cells.Column(node.m_x), r = cells.Row(node.m_y);
        // Ring n: the raster points on the border of the square of columns c - n .. c + 1 + n
        // and rows r - n .. r + 1 + n (ring 0 the cell's own four corners).
        for (int n = 0; n <= rings; ++n) {
            const int c0 = c - n, c1 = c + 1 + n, r0 = r - n, r1 = r + 1 + n;
            double weighted = 0, weights = 0;
            bool exact = false;
            // Points beyond the raster are skipped, so a ring may hang over its edge. After an
            // exact hit the remaining calls for that ring do nothing.
            auto take = [&](int i, int j) {
                if (exact || i < 0 || i >= I || j < 0 || j >= J)
                    return;
                const CWHMeshNode s = source(i + I * j);
                if (s.m_type == m_inactiveCode)
                    return;
                const double d = PlanarDistance(node, s);
                if (d <= 1e-8) {
                    // Replaces the sums gathered so far, so the division after the ring returns
                    // exactly this elevation.
                    weighted = s.m_z;
                    weights = 1;
                    exact = true;
                    return;
                }
                weighted += s.m_z / d;
                weights += 1.0 / d;
            };
            for (int i = c0; i <= c1; ++i) {
                take(i, r0);
                take(i, r1);
            }
            // The ring's corners were taken with its two rows, so the sides leave them out and no
            // point is weighted twice. Ring 0 has no side points; ring 1 takes 8 + 4 = 12.
            for (int j = r0 + 1; j < r1; ++j) {
                take(c0, j);
                take(c1, j);
            }
            // The first ring with data settles the node, and points further out add no weight.
            if (weights > 0) {
                node.m_z = weighted / weights;
                ++given;
                break;
            }
            if (c0 <= 0 && r0 <= 0 && c1 >= I - 1 && r1 >= J - 1)
                break;  // the whole raster is without data
        }
    }
    return given;
}
