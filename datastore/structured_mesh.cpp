#include "datastore/structured_mesh.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "platform/large_array.h"
#include "platform/worker_pool.h"

namespace {

constexpr double kSideTolerance = 1e-8;
constexpr double kAxisTolerance = 1e-8;  // the drawn line through the point
constexpr double kLineTolerance = 1e-6;  // the cell edge lines
// Meshes of at least this many nodes have their cells built by several threads.
constexpr int kCellsBuiltInPieces = 1 << 16;

// The pieces a pass over `count` nodes is cut into: one per thread it may use.
int PiecesFor(int count)
{
    return count >= kCellsBuiltInPieces ? 1 + orva::WorkerPool::HelpersFor(3) : 1;
}

// Runs piece(k) for k in [0, pieces) on this thread and as many helpers beside it.
void RunPieces(int pieces, const std::function<void(int)>& piece)
{
    orva::WorkerPool(pieces - 1).Run(static_cast<std::size_t>(pieces),
                                     [&piece](std::size_t k) { piece(static_cast<int>(k)); });
}

// Node count of I x J x K, or -1 when a dimension is negative or the count exceeds int.
long long CheckedCount(long long I, long long J, long long K)
{
    if (I < 0 || J < 0 || K < 0)
        return -1;
    const long long n = I * J;
    if (J != 0 && n / J != I)
        return -1;
    if (n > INT_MAX)
        return -1;
    const long long m = n * K;
    if (m > INT_MAX)
        return -1;
    return m;
}

int SideClass(const CWHMeshNode& a, const CWHMeshNode& b, double x, double y)
{
    const double s = (b.m_x - a.m_x) * (y - a.m_y) - (b.m_y - a.m_y) * (x - a.m_x);
    if (s > kSideTolerance)
        return 1;
    if (s < -kSideTolerance)
        return -1;
    return 0;
}

// A line through (px, py): vertical, horizontal, or of slope m.
struct DrawnLine {
    enum Kind { Vertical, Horizontal, Sloped } kind;
    double px, py, m;
};

DrawnLine LineThrough(double px, double py, double dx, double dy)
{
    if (std::fabs(dx) < kAxisTolerance)
        return {DrawnLine::Vertical, px, py, 0.0};
    if (std::fabs(dy) < kAxisTolerance)
        return {DrawnLine::Horizontal, px, py, 0.0};
    return {DrawnLine::Sloped, px, py, dy / dx};
}

// Intersection of the drawn line with the infinite line through a and b; false when they
// are parallel.
bool Intersect(const DrawnLine& line, const CWHMeshNode& a, const CWHMeshNode& b, double& x, double& y)
{
    const bool vertical = std::fabs(b.m_x - a.m_x) <= kLineTolerance;
    const bool horizontal = !vertical && std::fabs(b.m_y - a.m_y) <= kLineTolerance;
    const double m2 = vertical || horizontal ? 0.0 : (b.m_y - a.m_y) / (b.m_x - a.m_x);
    switch (line.kind) {
    case DrawnLine::Vertical:
        if (vertical)
            return false;
        x = line.px;
        y = horizontal ? a.m_y : a.m_y + m2 * (line.px - a.m_x);
        return true;
    case DrawnLine::Horizontal:
        if (horizontal)
            return false;
        y = line.py;
        x = vertical ? a.m_x : a.m_x + (line.py - a.m_y) / m2;
        return true;
    case DrawnLine::Sloped:
        if (vertical) {
            x = a.m_x;
            y = line.py + line.m * (a.m_x - line.px);
            return true;
        }
        if (horizontal) {
            y = a.m_y;
            x = line.px + (a.m_y - line.py) / line.m;
            return true;
        }
        if (line.m == m2)
            return false;
        x = (a.m_y - line.py + line.m * line.px - m2 * a.m_x) / (line.m - m2);
        y = line.py + line.m * (x - line.px);
        return true;
    }
    return false;
}

// Position of (px, py) between the lines a1-b1 and a2-b2, measured along the line through
// the point parallel to the joint of the two edges' midpoints. A degenerate cell gives no
// finite position; the middle of the cell is then the least surprising answer.
double Fraction(double px, double py, const CWHMeshNode& a1, const CWHMeshNode& b1, const CWHMeshNode& a2,
                const CWHMeshNode& b2)
{
    const double mx1 = 0.5 * (a1.m_x + b1.m_x), my1 = 0.5 * (a1.m_y + b1.m_y);
    const double mx2 = 0.5 * (a2.m_x + b2.m_x), my2 = 0.5 * (a2.m_y + b2.m_y);
    const DrawnLine line = LineThrough(px, py, mx2 - mx1, my2 - my1);
    double x1, y1, x2, y2;
    if (!Intersect(line, a1, b1, x1, y1) || !Intersect(line, a2, b2, x2, y2))
        return 0.5;
    const double span = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const double f = std::sqrt((px - x1) * (px - x1) + (py - y1) * (py - y1)) / span;
    if (!std::isfinite(f))
        return 0.5;
    return std::clamp(f, 0.0, 1.0);
}

}

void CWHStructuredMesh::Setup(const std::wstring& name, int id, int I, int J, int K)
{
    m_grid.reset();
    Realize();
    m_name = name;
    m_id = id;
    const long long count = CheckedCount(I, J, K);
    if (count < 0)
        return;
    m_I = I;
    m_J = J;
    m_K = K;
    m_elementsInBuildOrder = false;  // any elements left were made for other dimensions
    std::vector<CWHMeshNode> nodes;
    orva::AssignLarge(nodes, static_cast<std::size_t>(count));
    ReplaceNodes(std::move(nodes));
}

void CWHStructuredMesh::Setup(const std::wstring& name, int id, int I, int J, std::vector<CWHMeshNode>&& nodes)
{
    m_grid.reset();
    Realize();
    const long long count = CheckedCount(I, J, 1);
    if (count < 0 || static_cast<long long>(nodes.size()) != count) {
        Setup(name, id, I, J, 1);
        return;
    }
    m_name = name;
    m_id = id;
    m_I = I;
    m_J = J;
    m_K = 1;
    m_elementsInBuildOrder = false;
    ReplaceNodes(std::move(nodes));
}

void CWHStructuredMesh::Setup(const std::wstring& name, int id, std::shared_ptr<const AsciiGrid> grid)
{
    const bool whole = grid && grid->Count() > 0 &&
                       CheckedCount(grid->columns, grid->rows, 1) == static_cast<long long>(grid->Count());
    if (!whole) {
        Setup(name, id, 0, 0, 1);
        return;
    }
    m_grid.reset();
    Realize();
    m_name = name;
    m_id = id;
    m_I = grid->columns;
    m_J = grid->rows;
    m_K = 1;
    m_elementsInBuildOrder = false;
    ReplaceNodes({});
    m_grid = std::move(grid);
}

CWHMeshNode CWHStructuredMesh::GridNode(int i, int j) const
{
    const AsciiGrid& grid = *m_grid;
    const std::size_t k = static_cast<std::size_t>(i) + static_cast<std::size_t>(grid.columns) * j;
    const bool rim = j == 0 || j == grid.rows - 1 || i == 0 || i == grid.columns - 1;
    CWHMeshNode node;
    node.Set(grid.X(i), grid.Y(j), grid.values[k],
             !grid.HoldsData(k) ? m_inactiveCode : rim ? m_boundaryCode : m_activeCode);
    return node;
}

void CWHStructuredMesh::MakeNodesFromGrid() const
{
    std::vector<CWHMeshNode> nodes;
    orva::ReserveLarge(nodes, m_grid->Count());
    nodes.reserve(m_grid->Count());
    for (int j = 0; j < m_grid->rows; ++j)
        for (int i = 0; i < m_grid->columns; ++i)
            nodes.push_back(GridNode(i, j));
    m_nodes = std::move(nodes);
}

void CWHStructuredMesh::SetDimensions(int I, int J)
{
    Realize();
    if (CheckedCount(I, J, 1) < 0)
        return;
    m_I = I;
    m_J = J;
    m_elementsInBuildOrder = false;
    m_linesMeasured = false;
}

int CWHStructuredMesh::LayerNodeCount() const
{
    MakeGridNodes();
    const long long n = CheckedCount(m_I, m_J, 1);
    return n >= 0 && n <= static_cast<long long>(m_nodes.size()) ? static_cast<int>(n) : 0;
}

void CWHStructuredMesh::ReplaceNodes(std::vector<CWHMeshNode> nodes)
{
    m_grid.reset();
    m_nodes = std::move(nodes);
    m_index.Clear();
    m_indexState = IndexState::Stale;
    m_activeIndex.Clear();
    m_activeIndexRevision = 0;
    m_linesMeasured = false;
}

void CWHStructuredMesh::NodeMovedFrom(int k, double oldX, double oldY, unsigned long long revisionBefore)
{
    m_linesMeasured = false;
    // One node moved: the search indices follow it rather than being built again.
    if (m_indexState == IndexState::Valid && !m_index.Move(m_nodes.data(), k, oldX, oldY)) {
        m_index.Clear();
        m_indexState = IndexState::Stale;
    }
    // The index of the active nodes, made for the mesh as it was just before this move; a
    // node of a lower layer is not in it.
    if (m_activeIndexRevision == revisionBefore && m_activeIndexNodes == m_nodes.data() &&
        (k >= LayerNodeCount() || m_activeIndex.Move(m_nodes.data(), k, oldX, oldY)))
        m_activeIndexRevision = m_revision;
}

void CWHStructuredMesh::NodePositionsChanged()
{
    m_linesMeasured = false;
    if (m_indexState == IndexState::Valid) {
        m_index.Clear();
        m_indexState = IndexState::Stale;
    }
}

void CWHStructuredMesh::CopyFrom(const CWHStructuredMesh& source)
{
    Realize();
    if (&source == this)
        return;
    source.MakeGridNodes();
    m_activeCode = source.m_activeCode;
    m_inactiveCode = source.m_inactiveCode;
    m_boundaryCode = source.m_boundaryCode;
    m_I = source.m_I;
    m_J = source.m_J;
    m_K = source.m_K;
    ReplaceNodes(source.m_nodes);
    BuildElements();
}

void CWHStructuredMesh::Revise()
{
    // Process-wide, so that a mesh made where another was freed never shows that one's state.
    static std::atomic<unsigned long long> revisions{0};
    m_revision = ++revisions;
    m_linesMeasured = false;
}

void CWHStructuredMesh::SetNodes(const CWHMeshNode* nodes, int n)
{
    Realize();
    if (!nodes || n < 1)
        return;
    ReplaceNodes(std::vector<CWHMeshNode>(nodes, nodes + n));
}

void CWHStructuredMesh::AllocateElements(int n)
{
    Realize();
    if (n < 1)
        return;
    m_elements.assign(static_cast<std::size_t>(n), CWHMeshElement{});
    m_elementsInBuildOrder = false;
}

void CWHStructuredMesh::AllocateBoundaryEdges(int n)
{
    if (n < 1)
        return;
    m_boundaryEdges.assign(static_cast<std::size_t>(n), CWHBoundaryEdge{});
}

void CWHStructuredMesh::SetBoundaryEdgeCount(int n)
{
    if (n < 0)
        return;
    m_boundaryEdges.resize(static_cast<std::size_t>(n));
}

CWHMeshElement* CWHStructuredMesh::GetElementForWrite(int k)
{
    Realize();
    if (k < 0 || k >= GetElementCount())
        return nullptr;
    m_elementsInBuildOrder = false;
    return &m_elements[static_cast<std::size_t>(k)];
}

const CWHMeshNode* CWHStructuredMesh::GetNode(int i, int j) const
{
    if (i < 0 || j < 0 || i >= m_I || j >= m_J)
        return nullptr;
    return GetNode(static_cast<int>(i + static_cast<long long>(m_I) * j));
}

void CWHStructuredMesh::SetNode(int k, double x, double y, double z, int type)
{
    const unsigned long long before = m_revision;
    Realize();
    if (!ValidNode(k))
        return;
    CWHMeshNode& node = m_nodes[static_cast<std::size_t>(k)];
    const double oldX = node.m_x, oldY = node.m_y;
    const bool sameType = node.m_type == type;
    node.Set(x, y, z, type);
    if (sameType)
        NodeMovedFrom(k, oldX, oldY, before);
    else
        NodePositionsChanged();
}

void CWHStructuredMesh::SetNode(int k, const CWHMeshNode& node)
{
    SetNode(k, node.m_x, node.m_y, node.m_z, node.m_type);
}

void CWHStructuredMesh::SetNodeXY(int k, double x, double y)
{
    const unsigned long long before = m_revision;
    Realize();
    if (!ValidNode(k))
        return;
    CWHMeshNode& node = m_nodes[static_cast<std::size_t>(k)];
    const double oldX = node.m_x, oldY = node.m_y;
    node.m_x = x;
    node.m_y = y;
    NodeMovedFrom(k, oldX, oldY, before);
}

void CWHStructuredMesh::SetNodeZ(int k, double z)
{
    Realize();
    if (ValidNode(k))
        m_nodes[static_cast<std::size_t>(k)].m_z = z;
}

void CWHStructuredMesh::SetNodeType(int k, int type)
{
    Realize();
    if (ValidNode(k))
        m_nodes[static_cast<std::size_t>(k)].m_type = type;
}

CWHMeshNode* CWHStructuredMesh::GetNodesForWrite()
{
    Realize();
    m_index.Clear();
    m_indexState = IndexState::Off;
    return m_nodes.data();
}

void CWHStructuredMesh::NodesChanged()
{
    Revise();
    m_index.Clear();
    m_indexState = IndexState::Stale;
}

void CWHStructuredMesh::BuildElements()
{
    LeaveGrid();
    m_elementsImplied = false;
    MarkBoundaryNodes();
    BuildCells();
}

void CWHStructuredMesh::ImplyElements()
{
    LeaveGrid();
    MarkBoundaryNodes();
    m_elementsImplied = true;
}

void CWHStructuredMesh::MakeImpliedElements() const
{
    m_elementsImplied = false;
    BuildCells();
}

void CWHStructuredMesh::MarkBoundaryNodes()
{
    const int I = m_I, J = m_J;
    const int layer = LayerNodeCount();
    if (layer == 0 || I < 1 || J < 1)
        return;
    // Only an inactive node can change; a mesh without one (a DEM grid) is left as it is.
    // A large mesh is searched by several threads, each over its own share of the nodes.
    const int pieces = PiecesFor(layer);
    std::vector<char> inactive(static_cast<std::size_t>(pieces), 0);
    RunPieces(pieces, [&](int k) {
        const auto first = m_nodes.begin() + orva::PieceStart(layer, k, pieces);
        const auto last = m_nodes.begin() + orva::PieceStart(layer, k + 1, pieces);
        inactive[static_cast<std::size_t>(k)] =
            std::any_of(first, last, [this](const CWHMeshNode& n) { return n.m_type == m_inactiveCode; });
    });
    if (std::find(inactive.begin(), inactive.end(), 1) == inactive.end())
        return;
    auto at = [&](int i, int j) -> CWHMeshNode& { return m_nodes[static_cast<std::size_t>(i + I * j)]; };
    // Inactive neighbours of active interior nodes are boundary nodes; rim nodes mark none.
    for (int j = 1; j < J - 1; ++j)
        for (int i = 1; i < I - 1; ++i) {
            if (at(i, j).m_type != m_activeCode)
                continue;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    CWHMeshNode& n = at(i + di, j + dj);
                    if (n.m_type == m_inactiveCode)
                        n.m_type = m_boundaryCode;
                }
        }

}

void CWHStructuredMesh::MeasureLines() const
{
    if (m_linesMeasured)
        return;
    m_linesMeasured = true;
    m_longestILine = 0;
    m_longestJLine = 0;
    const int I = m_I, J = m_J;
    const int layer = LayerNodeCount();
    if (layer == 0 || I < 1 || J < 1)
        return;
    auto at = [&](int i, int j) -> const CWHMeshNode& { return m_nodes[static_cast<std::size_t>(i + I * j)]; };

    // A large mesh is measured by several threads, each over its own rows for the lines of
    // constant J and its own columns for those of constant I, every line still summed in
    // its own order: the same lengths as one pass makes.
    const int pieces = PiecesFor(layer);
    auto share = [pieces](int count, int k) { return orva::PieceStart(count, k, pieces); };
    std::vector<double> longestJ(static_cast<std::size_t>(pieces), 0.0), longestI(longestJ);
    RunPieces(pieces, [&](int k) {
        double longest = 0;
        for (int j = share(J, k); j < share(J, k + 1); ++j) {
            double sum = 0;
            for (int i = 0; i + 1 < I; ++i)
                sum += PlanarDistance(at(i, j), at(i + 1, j));
            longest = std::max(longest, sum);
        }
        longestJ[static_cast<std::size_t>(k)] = longest;
        // Lines of constant I summed along J, row by row so a large mesh is read in memory order.
        const int from = share(I, k), to = share(I, k + 1);
        std::vector<double> iLines(static_cast<std::size_t>(std::max(0, to - from)), 0.0);
        for (int j = 0; j + 1 < J; ++j)
            for (int i = from; i < to; ++i)
                iLines[static_cast<std::size_t>(i - from)] += PlanarDistance(at(i, j), at(i, j + 1));
        longest = 0;
        for (double sum : iLines)
            longest = std::max(longest, sum);
        longestI[static_cast<std::size_t>(k)] = longest;
    });
    for (int k = 0; k < pieces; ++k) {
        m_longestJLine = std::max(m_longestJLine, longestJ[static_cast<std::size_t>(k)]);
        m_longestILine = std::max(m_longestILine, longestI[static_cast<std::size_t>(k)]);
    }
}

void CWHStructuredMesh::BuildCells() const
{
    const int I = m_I, J = m_J;
    const int layer = LayerNodeCount();
    // The dimensions may have changed since the lines were last measured.
    m_linesMeasured = false;
    if (layer == 0 || I < 1 || J < 1) {
        m_elements.clear();
        m_elements.shrink_to_fit();
        m_elementsInBuildOrder = true;
        return;
    }

    // A large mesh is built by several threads, each over its own rows, with the same cells,
    // in the same order, as one pass makes.
    const int pieces = PiecesFor(layer);
    auto run = [pieces](const std::function<void(int)>& piece) { RunPieces(pieces, piece); };
    auto share = [pieces](int count, int k) { return orva::PieceStart(count, k, pieces); };

    auto isCell = [&](int c) {
        const int corners[4] = {c, c + 1, c + 1 + I, c + I};
        bool active = false;
        for (int n : corners) {
            const int type = m_nodes[static_cast<std::size_t>(n)].m_type;
            if (type == m_inactiveCode)
                return false;
            active = active || type == m_activeCode;
        }
        return active;
    };
    const bool quads = !(I == 2 && J == 2);
    // Each piece reads the types of its rows once for their cells (one bit each, a row
    // starting on a word of its own).
    const std::size_t rowWords = (static_cast<std::size_t>(I - 1) + 63) / 64;
    std::vector<std::uint64_t> cellBits(quads ? rowWords * static_cast<std::size_t>(J - 1) : 0, 0);
    std::vector<std::size_t> cellsOf(static_cast<std::size_t>(pieces), 0);
    if (quads)
        run([&](int k) {
            std::size_t cells = 0;
            for (int j = share(J, k); j < std::min(share(J, k + 1), J - 1); ++j) {
                std::uint64_t* bits = cellBits.data() + rowWords * static_cast<std::size_t>(j);
                for (int i = 0; i + 1 < I; ++i)
                    if (isCell(i + I * j)) {
                        bits[i / 64] |= std::uint64_t(1) << (i % 64);
                        ++cells;
                    }
            }
            cellsOf[static_cast<std::size_t>(k)] = cells;
        });

    m_elementsInBuildOrder = true;
    if (!quads) {
        m_elements.assign(1, CWHMeshElement{});
        m_elements[0].SetQuad(0, 1, 3, 2);
        return;
    }

    // Room for exactly the cells counted, its pages made before they are written.
    std::vector<std::size_t> firstOf(static_cast<std::size_t>(pieces) + 1, 0);
    for (int k = 0; k < pieces; ++k)
        firstOf[static_cast<std::size_t>(k) + 1] = firstOf[static_cast<std::size_t>(k)] + cellsOf[static_cast<std::size_t>(k)];
    const std::size_t cells = firstOf.back();
    std::vector<CWHMeshElement> elements;
    orva::ReserveLarge(elements, cells);
    elements.reserve(cells);
    // Each piece makes the pages of its own cells: clearing them is the system's work, and
    // the threads share it.
    if (pieces > 1)
        run([&](int k) {
            orva::PrefaultForFillHere(elements.data() + firstOf[static_cast<std::size_t>(k)],
                                      cellsOf[static_cast<std::size_t>(k)] * sizeof(CWHMeshElement));
        });
    else
        orva::PrefaultForFill(elements.data(), cells * sizeof(CWHMeshElement));
    elements.resize(cells);
    run([&](int k) {
        CWHMeshElement* out = elements.data() + firstOf[static_cast<std::size_t>(k)];
        for (int j = share(J, k); j < std::min(share(J, k + 1), J - 1); ++j) {
            const std::uint64_t* bits = cellBits.data() + rowWords * static_cast<std::size_t>(j);
            for (std::size_t w = 0; w < rowWords; ++w)
                for (std::uint64_t word = bits[w]; word != 0; word &= word - 1) {
                    const int c = static_cast<int>(w * 64) + std::countr_zero(word) + I * j;
                    (out++)->SetQuad(c, c + 1, c + 1 + I, c + I);
                }
        }
    });
    m_elements = std::move(elements);
}

int CWHStructuredMesh::NearestOf(int limit, double x, double y)
{
    if (m_indexState == IndexState::Off || limit < 64)
        return CWHNodeBucketIndex::ScanNearest(m_nodes.data(), limit, x, y);
    if (m_indexState == IndexState::Stale) {
        m_index.Build(m_nodes.data(), GetNodeCount());
        m_indexState = IndexState::Valid;
    }
    return m_index.FindNearest(m_nodes.data(), limit, x, y);
}

int CWHStructuredMesh::NearestActiveNode(int limit, double x, double y) const
{
    const CWHMeshNode* nodes = GetNodes();
    limit = std::clamp(limit, 0, static_cast<int>(m_nodes.size()));
    const int layer = LayerNodeCount();
    if (m_indexState == IndexState::Off || limit > layer || limit < 64)
        return CWHNodeBucketIndex::ScanNearest(nodes, limit, x, y, m_inactiveCode);
    if (m_activeIndexRevision != m_revision || m_activeIndexNodes != nodes) {
        m_activeIndex.Build(nodes, layer, m_inactiveCode);
        m_activeIndexRevision = m_revision;
        m_activeIndexNodes = nodes;
    }
    return m_activeIndex.FindNearest(nodes, limit, x, y);
}

int CWHStructuredMesh::FindNearestNode(double x, double y)
{
    MakeGridNodes();
    m_pickedElement = -1;
    const int nearest = NearestOf(GetNodeCount(), x, y);
    m_nearestFound = nearest >= 0;
    if (m_nearestFound)
        m_nearestNode = nearest;
    return 0;
}

bool CWHStructuredMesh::CellHolds(const CWHMeshElement& element, double x, double y) const
{
    const CWHMeshNode* corner[4];
    for (int m = 0; m < 4; ++m)
        corner[m] = &m_nodes[static_cast<std::size_t>(element.m_nodes[m])];
    const int first = SideClass(*corner[0], *corner[1], x, y);
    // A cell whose corners all lie on one line holds nothing.
    if (first == 0)
        return false;
    return SideClass(*corner[1], *corner[2], x, y) == first && SideClass(*corner[2], *corner[3], x, y) == first &&
           SideClass(*corner[3], *corner[0], x, y) == first;
}

void CWHStructuredMesh::CellFractions(const CWHMeshElement& element, double x, double y)
{
    const CWHMeshNode& n0 = m_nodes[static_cast<std::size_t>(element.m_nodes[0])];
    const CWHMeshNode& n1 = m_nodes[static_cast<std::size_t>(element.m_nodes[1])];
    const CWHMeshNode& n2 = m_nodes[static_cast<std::size_t>(element.m_nodes[2])];
    const CWHMeshNode& n3 = m_nodes[static_cast<std::size_t>(element.m_nodes[3])];
    m_fractionJ = Fraction(x, y, n0, n1, n3, n2);
    m_fractionI = Fraction(x, y, n0, n3, n1, n2);
}

int CWHStructuredMesh::LocatePoint(double x, double y)
{
    // A search changes no node: a grid mesh keeps its grid.
    MakeGridNodes();
    static_cast<const CWHStructuredMesh*>(this)->Realize();
    m_pickedElement = -1;
    m_nearestFound = false;
    const int layer = LayerNodeCount();
    if (layer == 0 || m_I < 1)
        return 0;
    const int nearest = NearestOf(layer, x, y);
    if (nearest < 0)
        return 0;
    m_nearestFound = true;
    m_nearestNode = nearest;
    m_nearestI = nearest % m_I;
    m_nearestJ = nearest / m_I;

    const long long reach = m_I;
    const long long nodeCount = GetNodeCount();
    auto test = [&](int e) {
        const CWHMeshElement& element = m_elements[static_cast<std::size_t>(e)];
        if (element.m_nodeCount != 4)
            return false;
        bool near = false;
        for (int m = 0; m < 4; ++m) {
            const long long n = element.m_nodes[m];
            if (n < 0 || n >= nodeCount)
                return false;
            near = near || std::llabs(n - nearest) <= reach;
        }
        if (!near || !CellHolds(element, x, y))
            return false;
        m_pickedElement = e;
        m_elementI = element.m_nodes[0] % m_I;
        m_elementJ = element.m_nodes[0] / m_I;
        CellFractions(element, x, y);
        return true;
    };

    const int count = GetElementCount();
    if (m_elementsInBuildOrder) {
        // Built cells are ordered by their first node c, with corners c .. c + I + 1, so
        // only first nodes from nearest - 2I - 1 to nearest + I can touch the neighbourhood.
        const long long low = nearest - 2 * reach - 1, high = nearest + reach;
        auto it = std::lower_bound(m_elements.begin(), m_elements.end(), low,
                                   [](const CWHMeshElement& el, long long v) { return el.m_nodes[0] < v; });
        for (int e = static_cast<int>(it - m_elements.begin()); e < count && m_elements[static_cast<std::size_t>(e)].m_nodes[0] <= high; ++e)
            if (test(e))
                return 1;
        return 0;
    }
    for (int e = 0; e < count; ++e)
        if (test(e))
            return 1;
    return 0;
}

void CWHStructuredMesh::SetPickState(int nearestI, int nearestJ, int nearestNode, int element, int elementI,
                                     int elementJ, double fractionI, double fractionJ)
{
    m_nearestI = nearestI;
    m_nearestJ = nearestJ;
    m_nearestNode = nearestNode;
    m_pickedElement = element;
    m_elementI = elementI;
    m_elementJ = elementJ;
    m_fractionI = fractionI;
    m_fractionJ = fractionJ;
}
