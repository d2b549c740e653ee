/*
 * Keeps one mesh surface: it takes in borrowed node, element and value arrays, derives cell shapes
 * and value ranges from them, edits values over an index range and runs the ordered passes that
 * paint the picture. Nodes are to be bound before elements and values, since those setters read
 * the node array held at that moment. SetElements and NodeMoved take their cell shapes from
 * ShapeOf, and both value setters measure through WidenToActiveRange. Draw settles the contour
 * levels and grid strides first and leaves them in members for its passes.
 */
#include "render/mesh_plane.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "datastore/global_data.h"
#include "platform/worker_pool.h"
#include "render/colour_map.h"
#include "render/plane_drawing.h"

CGLStructuredMeshPlane::~CGLStructuredMeshPlane() = default;

void CGLStructuredMeshPlane::Initialize(const std::wstring& name, int noCursorInfo, int index)
{
    m_name = name;
    m_noCursorInfo = noCursorInfo;
    m_index = index;
    m_contourLabels = std::make_unique<CGLTextSet>();
    m_contourLabels->SetName(L"Contour Labels");
    m_ijkLabels = std::make_unique<CGLTextSet>();
    m_ijkLabels->SetName(L"IJK");
    for (const wchar_t* set : {L"Monitor", L"ExtractData", L"BndStringTri", L"Probe"})
        AddHighlightSet(set);
    if (CGLHighPointSet* probe = FindHighlightSet(L"Probe")) {
        probe->RemoveAll();
        probe->AddPoint(1, 1, 1, 1);
    }
    m_pointMarkers = std::make_unique<CGLPlotPoints>();
}

namespace {

// Cells shaped in pieces on several threads from this many on, a block of this many at a time.
constexpr int kCellsShapedInPieces = 1 << 16;
// Bounds the scratch array of SetElements at 262144 doubles, 2 MiB, whatever the mesh size: 600000
// cells go as blocks of 262144, 262144 and 75712.
constexpr int kCellsShapedInBlock = 1 << 18;
// Node ranges taken in pieces from this many nodes on.
constexpr int kNodesRangedInPieces = 1 << 17;

// A cell A B C D: split along its shorter diagonal (1 for A-C, 0 for B-D), its edges A-B
// and A-D.
struct CellShape {
    std::uint8_t diagonal = 1;
    double edgeAB = 0, edgeAD = 0;
};

// False when a corner lies outside the `count` nodes.
bool ShapeOf(const CWHMeshNode* nodes, int count, const CWHMeshElement& e, CellShape& shape)
{
    for (int k = 0; k < 4; ++k)
        if (e.m_nodes[k] < 0 || e.m_nodes[k] >= count)
            return false;
    const CWHMeshNode& A = nodes[e.m_nodes[0]];
    const CWHMeshNode& B = nodes[e.m_nodes[1]];
    const CWHMeshNode& C = nodes[e.m_nodes[2]];
    const CWHMeshNode& D = nodes[e.m_nodes[3]];
    // Squared lengths are enough to compare the diagonals, and a tie goes to A-C. For A(0,0),
    // B(2,0), C(3,1), D(1,1), ac is 10 and bd is 2, so the cell splits along B-D; its edges are 2
    // and about 1.41.
    const double ac = (A.m_x - C.m_x) * (A.m_x - C.m_x) + (A.m_y - C.m_y) * (A.m_y - C.m_y);
    const double bd = (B.m_x - D.m_x) * (B.m_x - D.m_x) + (B.m_y - D.m_y) * (B.m_y - D.m_y);
    shape.diagonal = ac <= bd ? 1 : 0;
    shape.edgeAB = std::hypot(B.m_x - A.m_x, B.m_y - A.m_y);
    shape.edgeAD = std::hypot(D.m_x - A.m_x, D.m_y - A.m_y);
    return true;
}

}

// Null keeps the earlier binding. Shapes and ranges are not derived again here: they follow when
// the elements and values are bound.
void CGLStructuredMeshPlane::SetNodes(const CWHMeshNode* nodes, int nI, int nJ, int nK)
{
    if (!nodes)
        return;
    if (nodes != m_nodes)
        m_mesh = nullptr;
    m_nodes = nodes;
    m_nI = nI;
    m_nJ = nJ;
    m_nK = nK;
    // A dimension of zero or less gives no nodes at all, so every corner index then fails the
    // range test of ShapeOf.
    m_nodeCount = (nI > 0 && nJ > 0 && nK > 0) ? nI * nJ * nK : 0;
    // The marks belong to the earlier nodes. Swapping with an empty vector also gives its memory
    // back, which clear() would not do; NodeMarks makes the marks again on demand.
    std::vector<std::uint8_t>().swap(m_nodeMarks);
}

std::vector<std::uint8_t>& CGLStructuredMeshPlane::NodeMarks()
{
    // One mark for each node of the first layer: a mesh of 10 x 5 x 3 has 150 nodes and gets 50
    // marks.
    const int layer = std::max(0, std::min(m_nodeCount, m_nI * m_nJ));
    if (m_nodeMarks.size() < static_cast<std::size_t>(layer))
        m_nodeMarks.assign(static_cast<std::size_t>(layer), 0);
    return m_nodeMarks;
}

void CGLStructuredMeshPlane::SetElements(const CWHMeshElement* elements, int count)
{
    if (!elements || count <= 0)
        return;
    m_elements = elements;
    m_elementCount = count;
    // A cell with a corner outside the nodes keeps this 1, as do all cells when no nodes are
    // bound.
    m_elementDiagonal.assign(static_cast<size_t>(count), 1);
    auto valid = [&](const CWHMeshElement& e) {
        if (!m_nodes)
            return false;
        for (int k = 0; k < 4; ++k)
            if (e.m_nodes[k] < 0 || e.m_nodes[k] >= m_nodeCount)
                return false;
        return true;
    };
    // Unit vectors of the I and J directions from the first element; a degenerate first
    // element leaves the axes of the drawing.
    m_iDirX = 1, m_iDirY = 0, m_jDirX = 0, m_jDirY = 1;
    if (valid(elements[0])) {
        const CWHMeshNode& a = m_nodes[elements[0].m_nodes[0]];
        const CWHMeshNode& b = m_nodes[elements[0].m_nodes[1]];
        const CWHMeshNode& d = m_nodes[elements[0].m_nodes[3]];
        const double li = std::hypot(b.m_x - a.m_x, b.m_y - a.m_y);
        const double lj = std::hypot(d.m_x - a.m_x, d.m_y - a.m_y);
        if (li > 0) {
            m_iDirX = (b.m_x - a.m_x) / li;
            m_iDirY = (b.m_y - a.m_y) / li;
        }
        if (lj > 0) {
            m_jDirX = (d.m_x - a.m_x) / lj;
            m_jDirY = (d.m_y - a.m_y) / lj;
        }
    }
    // The cells' shapes are worked out in pieces beside each other, a block at a time; the
    // block's mean edges are then summed in cell order, so the mean cell size is the one a
    // single pass gives (a cell outside the nodes adds 0, which leaves the sum as it is).
    double sum = 0;
    // Starts above real edge lengths, so the first cell with a shape replaces it; it stays 1e20
    // when there is none.
    m_minEdgeLength = 1e20;
    if (!m_nodes) {
        m_meanCellSize = 0;
        return;
    }
    const int block = std::min(count, kCellsShapedInBlock);
    const int pieces = count >= kCellsShapedInPieces ? 1 + orva::WorkerPool::HelpersFor(3) : 1;
    std::vector<double> meanEdge(static_cast<std::size_t>(block));
    std::vector<double> shortest(static_cast<std::size_t>(pieces));
    orva::WorkerPool pool(pieces - 1);
    for (int first = 0; first < count; first += block) {
        const int n = std::min(block, count - first);
        // The pieces need no lock: each writes its own run of meanEdge and m_elementDiagonal and
        // its own entry of shortest. The diagonals are bytes for this reason too; packed bits
        // would make neighbouring pieces share a byte.
        pool.Run(static_cast<std::size_t>(pieces), [&](std::size_t k) {
            const auto at = [&](std::size_t piece) { return orva::PieceStart(n, static_cast<int>(piece), pieces); };
            double least = 1e20;
            CellShape shape;
            for (int c = at(k); c < at(k + 1); ++c) {
                double& mean = meanEdge[static_cast<std::size_t>(c)];
                // The scratch array is reused, so a skipped cell would otherwise add the mean left
                // there by the block before.
                mean = 0;
                if (!ShapeOf(m_nodes, m_nodeCount, elements[first + c], shape))
                    continue;
                m_elementDiagonal[static_cast<std::size_t>(first + c)] = shape.diagonal;
                mean = (shape.edgeAB + shape.edgeAD) / 2;
                least = std::min({least, shape.edgeAB, shape.edgeAD});
            }
            shortest[k] = least;
        });
        // Floating-point sums depend on their order. Adding up a subtotal for each piece would let
        // the mean change with the number of helpers.
        for (int c = 0; c < n; ++c)
            sum += meanEdge[static_cast<std::size_t>(c)];
        for (const double least : shortest)
            m_minEdgeLength = std::min(m_minEdgeLength, least);
    }
    // Divides by all cells, those skipped for a bad corner included.
    m_meanCellSize = sum / count;
}

void CGLStructuredMeshPlane::NodeMoved(int node)
{
    // The diagonals must match the elements in number, or the loop would write past their end.
    if (!m_nodes || !m_elements || node < 0 || node >= m_nodeCount ||
        m_elementDiagonal.size() != static_cast<std::size_t>(m_elementCount))
        return;
    for (int k = 0; k < m_elementCount; ++k) {
        const CWHMeshElement& e = m_elements[k];
        CellShape shape;
        // The corner test comes first, so of the whole element array only the few cells that touch
        // the node are shaped.
        if ((e.m_nodes[0] != node && e.m_nodes[1] != node && e.m_nodes[2] != node && e.m_nodes[3] != node) ||
            !ShapeOf(m_nodes, m_nodeCount, e, shape))
            continue;
        m_elementDiagonal[static_cast<size_t>(k)] = shape.diagonal;
        m_minEdgeLength = std::min({m_minEdgeLength, shape.edgeAB, shape.edgeAD});
    }
}

// Leaves out only nodes with the inactive code, so boundary nodes count towards the range.
// `values` must hold an entry for each of the m_nodeCount nodes.
void CGLStructuredMeshPlane::WidenToActiveRange(const double* values, double& least, double& most) const
{
    if (!m_nodes || m_nodeCount <= 0)
        return;
    // In pieces beside each other, each its own least and most, taken in node order: the
    // range a single pass gives (a NaN never enters it either way).
    const int pieces = m_nodeCount >= kNodesRangedInPieces ? 1 + orva::WorkerPool::HelpersFor(3) : 1;
    // Each piece starts from the caller's range, so one that meets only inactive nodes changes
    // nothing when the pieces are joined.
    std::vector<std::pair<double, double>> ranges(static_cast<std::size_t>(pieces), {least, most});
    orva::WorkerPool(pieces - 1).Run(static_cast<std::size_t>(pieces), [&](std::size_t k) {
        const auto at = [&](std::size_t piece) { return orva::PieceStart(m_nodeCount, static_cast<int>(piece), pieces); };
        auto& [lo, hi] = ranges[k];
        for (int n = at(k); n < at(k + 1); ++n) {
            if (m_nodes[n].m_type == m_inactiveCode)
                continue;
            lo = std::min(lo, values[n]);
            hi = std::max(hi, values[n]);
        }
    });
    for (const auto& [lo, hi] : ranges) {
        least = std::min(least, lo);
        most = std::max(most, hi);
    }
}

void CGLStructuredMeshPlane::SetScalarValues(double* values)
{
    // Binding the same array again keeps the range measured before.
    if (!values || values == m_values)
        return;
    m_values = values;
    // An inverted range lets the first active value set both ends: 3, 7 and an inactive 50 give 3
    // to 7. With no active node it stays inverted.
    m_dataMin = 1e20;
    m_dataMax = -1e20;
    WidenToActiveRange(values, m_dataMin, m_dataMax);
}

void CGLStructuredMeshPlane::SetZValues(const double* values)
{
    if (!values || values == m_zValues)
        return;
    m_zValues = values;
    // Unlike the scalar range, this one is not reset but grows from the limits already held: 0 to
    // 0 with values from 2 to 9 becomes 0 to 9.
    WidenToActiveRange(values, m_zMin, m_zMax);
    m_zRangeCopyMin = m_zMin;
    m_zRangeCopyMax = m_zMax;
}

// Stored as given; the two range edits clamp it to the mesh when they run.
void CGLStructuredMeshPlane::SetIJRange(int i1, int i2, int j1, int j2)
{
    m_rangeI1 = i1;
    m_rangeI2 = i2;
    m_rangeJ1 = j1;
    m_rangeJ2 = j2;
}

void CGLStructuredMeshPlane::GetColor(double value, double min, double max, float& r, float& g, float& b) const
{
    MapValueToColor(m_colorScheme, m_colorInvert, value, min, max, r, g, b);
}

// Replaces the values along each grid line of the range by a straight run between its two end
// values, by distance along the line rather than by node count. Direction 0 runs along I, 1 along
// J.
void CGLStructuredMeshPlane::InterpolateInRange(int direction)
{
    if (!m_values || !m_nodes || (direction != 0 && direction != 1))
        return;
    // The values are written in place under an unchanged pointer, so only this count tells the
    // kept readout texts to be made again.
    ValuesChanged();
    // The range is 1-based and may come from a mouse drag: only its part inside the mesh.
    const int i1 = std::max(m_rangeI1, 1), i2 = std::min(m_rangeI2, m_nI);
    const int j1 = std::max(m_rangeJ1, 1), j2 = std::min(m_rangeJ2, m_nJ);
    // From 1-based (i, j) to an index in the first layer: with m_nI = 10, node (3, 2) is 2 + 10 =
    // 12.
    auto at = [&](int i, int j) { return (i - 1) + (j - 1) * m_nI; };
    const int lines0 = direction == 0 ? j1 : i1, lines1 = direction == 0 ? j2 : i2;
    const int along0 = direction == 0 ? i1 : j1, along1 = direction == 0 ? i2 : j2;
    // A single node along the line has nothing to interpolate between.
    if (along0 >= along1)
        return;
    std::vector<double> s(static_cast<size_t>(along1 - along0 + 1));
    for (int line = lines0; line <= lines1; ++line) {
        auto node = [&](int k) { return direction == 0 ? at(k, line) : at(line, k); };
        s[0] = 0;
        for (int k = along0 + 1; k <= along1; ++k) {
            const CWHMeshNode& p = m_nodes[node(k - 1)];
            const CWHMeshNode& q = m_nodes[node(k)];
            s[static_cast<size_t>(k - along0)] = s[static_cast<size_t>(k - along0 - 1)] + std::hypot(q.m_x - p.m_x, q.m_y - p.m_y);
        }
        const double length = s.back();
        // All nodes of the line coincide; the division below would be by zero.
        if (length <= 0)
            continue;
        // Both ends are read before the loop, which rewrites the far one too. With nodes at
        // distances 0, 1 and 3 and end values 10 and 40, the middle one becomes 10 + 30 * 1 / 3 =
        // 20.
        const double f = m_values[node(along0)], g = m_values[node(along1)];
        for (int k = along0 + 1; k <= along1; ++k)
            m_values[node(k)] = f + (g - f) * s[static_cast<size_t>(k - along0)] / length;
    }
}

// Operation 0 sets, 1 adds and 2 multiplies; another code leaves the values as they are. Inactive
// nodes in the range are changed as well.
void CGLStructuredMeshPlane::ModifyValuesInRange(int operation, double value)
{
    if (!m_values)
        return;
    ValuesChanged();
    const int i1 = std::max(m_rangeI1, 1), i2 = std::min(m_rangeI2, m_nI);
    const int j1 = std::max(m_rangeJ1, 1), j2 = std::min(m_rangeJ2, m_nJ);
    for (int j = j1; j <= j2; ++j)
        for (int i = i1; i <= i2; ++i) {
            double& v = m_values[(i - 1) + (j - 1) * m_nI];
            if (operation == 0)
                v = value;
            else if (operation == 1)
                v += value;
            else if (operation == 2)
                v *= value;
            // The shown range only widens to take in the new values; the data range stays as it
            // was measured at binding.
            m_rangeMin = std::min(m_rangeMin, v);
            m_rangeMax = std::max(m_rangeMax, v);
        }
}

void CGLStructuredMeshPlane::AddHighlightSet(const std::wstring& name)
{
    // Only the front set is compared, so adding the same name twice running keeps one set.
    if (m_highlightSets.empty() || m_highlightSets.front()->GetName() != name) {
        m_highlightSets.push_front(std::make_unique<CGLHighPointSet>());
        ++m_highlightSetCount;
    }
    m_highlightSets.front()->SetName(name);
}

int CGLStructuredMeshPlane::MoveHighlightSetToFront(const std::wstring& name)
{
    // The move itself is a side effect of the lookup.
    return FindHighlightSet(name) ? 1 : 0;
}

CGLHighPointSet* CGLStructuredMeshPlane::FindHighlightSet(const std::wstring& name)
{
    for (auto it = m_highlightSets.begin(); it != m_highlightSets.end(); ++it)
        if ((*it)->GetName() == name) {
            // Splicing relinks the list entry without moving the set, so pointers handed out
            // earlier stay good. The list goes on owning the set.
            m_highlightSets.splice(m_highlightSets.begin(), m_highlightSets, it);
            return m_highlightSets.front().get();
        }
    return nullptr;
}

void CGLStructuredMeshPlane::Draw(int is2D, int frameOn, int texturesOn, int fastDraw, int vectorAnimation,
                                  int streamlineAnimation, int waterTextureOn)
{
    if (m_elementCount < 1 || (m_nI < 2 && m_nJ < 2) || !m_nodes)
        return;
    if (!m_textured)
        texturesOn = 0;
    const double span = m_rangeMax - m_rangeMin;
    // Type 1 keeps the step and derives the count: a span of 10 at step 3 gives 3 + 1 = 4 levels.
    // Otherwise the count is kept and the step derived: 5 levels over 10 lie 2.5 apart.
    if (m_contourSetType == 1) {
        // The cap is applied while the quotient is still a double, since converting an infinite,
        // NaN or oversized one to int is undefined.
        if (m_contourStep > 0 && std::isfinite(span / m_contourStep))
            m_contourCount = static_cast<int>(std::min(span / m_contourStep, double(kMaxContourLevels - 1))) + 1;
    } else if (m_contourCount >= 2) {
        m_contourStep = span / (m_contourCount - 1);
    }
    const int kind = plane_drawing::ModelKind();
    // The thinning follows the projection the caller has set; the 3D view draws every line.
    const CellPixels cells = is2D && m_thinBelowPixels > 0 ? MeasureCellPixels() : CellPixels{};
    auto clamped = [&](GridStride s) {
        // No stride exceeds the cells in its direction, nor falls to 0 for a single grid line: 5
        // nodes bring a stride of 9 down to 4.
        return GridStride{std::min(s.i, std::max(m_nI - 1, 1)), std::min(s.j, std::max(m_nJ - 1, 1))};
    };
    m_thinning = clamped(FillStride(cells, m_thinBelowPixels));
    m_lineThinning = clamped(LineStride(cells, m_thinBelowPixels));
    // Smooth lines and points carry their edge coverage in alpha, which shows only with blending
    // on.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    if (kind == 6 || !is2D)
        glEnable(GL_DEPTH_TEST);

    DrawWaterSurface3D(is2D, fastDraw, waterTextureOn);
    // Without the depth test the later passes paint over the earlier ones, so in the flat view the
    // order of the calls below is the stacking of the picture.
    if (kind != 6 && is2D) {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_NORMALIZE);
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
    }
    DrawShadedSurface(is2D, fastDraw);
    DrawWaterWalls(is2D);
    if (m_showContours && !fastDraw)
        DrawContours(is2D);
    if (m_showMesh && !fastDraw)
        DrawMeshLines(is2D);
    if (is2D && m_depths && m_showDryArea && !fastDraw && !m_transparentDryArea)
        DrawDryArea(texturesOn);
    // A draw for the layout alone (kLayoutDraw) is never shown: the outline is left out.
    const bool outline = (m_showBoundary || fastDraw) && fastDraw != kLayoutDraw;
    if (outline)
        DrawBoundaryLines(frameOn, texturesOn);
    if (kind == 8 && outline && (m_structureIndex || m_noStructures))
        DrawCoastalStructures();
    if (m_showVectors && !fastDraw)
        DrawVectors(is2D, vectorAnimation);
    if (m_showStreamlines && !fastDraw && kind != 7 && streamlineAnimation == 0)
        DrawStreamlines(0);

    // Comes last to lie on top, and runs for the fast and layout draws as well.
    DrawOverlay(true, is2D);
}

void CGLStructuredMeshPlane::DrawIJIndicator()
{
    if (!g_pGlobalData)
        return;
    SetPixelProjection();
    const CGlobalData& g = *g_pGlobalData;
    // In logical pixels of the screen, as its labels' font.
    const double px = g.m_pixelScale;
    // With a pixel scale of 1.5 and a viewport 1000 wide, the origin lies at 1000 - 105 = 895.
    const double bx = g.m_viewportWidth - 70.0 * px;
    const double by = g.m_viewportHeight - static_cast<double>(g.Pixels(g.m_marginTop));
    // The arms are 30 logical pixels long, along the unit vectors SetElements took from the first
    // cell: (0.6, 0.8) at scale 1 ends 18 and 24 pixels from the origin.
    const double ix = bx + 30 * px * m_iDirX, iy = by + 30 * px * m_iDirY;
    const double jx = bx + 30 * px * m_jDirX, jy = by + 30 * px * m_jDirY;
    const double z = 0;
    const int noMake = 0;
    if (m_ijkLabels) {
        if (CGLText* t = m_ijkLabels->FindText(0)) {
            t->SetPosition(ix, iy, z);
            t->SetMakeFont(noMake);
        }
        if (CGLText* t = m_ijkLabels->FindText(1)) {
            t->SetPosition(jx, jy, z);
            t->SetMakeFont(noMake);
        }
    }
    glBegin(GL_LINES);
    glColor3f(0, 1, 0);
    glVertex3d(bx, by, z);
    glVertex3d(ix, iy, z);
    glColor3f(0, 0, 1);
    glVertex3d(bx, by, z);
    glVertex3d(jx, jy, z);
    glEnd();
}
