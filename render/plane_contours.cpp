// The line and band passes of a mesh plane: contours as flood bands and lines, mesh lines,
// boundary lines with the walls of the 3D frame, and the cells of coastal structures.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "datastore/structured_mesh.h"
#include "render/line_batch.h"
#include "render/mesh_plane.h"
#include "render/mesh_plane_cells.h"
#include "render/plane_drawing.h"
#include "render/plane_geometry.h"

using namespace plane_drawing;
using plane_geometry::CutPolygon;
using plane_geometry::CutVertex;

namespace {

// Bands and lines of many triangles, collected into client arrays and drawn at once.
class ContourBatch {
public:
    // Copies the range, plot type and level colours from the plane, so DeriveLevels has to run
    // before a batch is made. `levels` lines enclose levels - 1 bands: 5 levels with step 2.5 from
    // 0 give lines at 0, 2.5, 5, 7.5 and 10 and 4 bands.
    ContourBatch(const CGLStructuredMeshPlane& plane, int levels, double step)
        : m_plane(plane), m_step(step)
    {
        m_min = plane.m_rangeMin;
        m_h = plane.m_rangeMax - plane.m_rangeMin;
        m_bands = levels - 1;
        // Written as a negated comparison so that a NaN span counts as flat too, as do an empty or
        // reversed range and fewer than two levels.
        m_flat = !(m_h > 0) || m_bands < 1;
        const int type = plane.m_contourPlotType;
        // Plot type 0 draws lines, 1 draws bands and 2 draws both.
        m_fill = type == 1 || type == 2;
        m_lines = type == 0 || type == 2;
        BuildColourTable();
        if (m_lines)
            for (int k = 0; k < std::max(levels, 1); ++k) {
                const double level = m_min + k * step;
                float r = RedOf(plane.m_contourColor), g = GreenOf(plane.m_contourColor),
                      b = BlueOf(plane.m_contourColor);
                if (plane.m_contourColorType == 1)
                    plane.GetColor(level, plane.m_rangeMin, plane.m_rangeMax, r, g, b);
                m_levelValues.push_back(level);
                m_levelColours.push_back({r, g, b});
            }
    }

    // Nine floats per triangle, three vertices of three components, for positions and again for
    // colours. Cut triangles may need more, so this is a starting size and not a limit.
    void Reserve(std::size_t triangles)
    {
        if (m_fill) {
            m_fillVertices.reserve(triangles * 9);
            m_fillColours.reserve(triangles * 9);
        }
    }

    // Corners: x, y, height, value each.
    void Add(const double c[3][4])
    {
        if (m_fill)
            AddBands(c);
        if (m_lines)
            AddLines(c);
    }

    // Draws the bands before the lines, so that the lines come on top where the depth test lets
    // them. The arrays are emptied afterwards and the batch can be filled again.
    void Flush()
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        if (!m_fillVertices.empty()) {
            glVertexPointer(3, GL_FLOAT, 0, m_fillVertices.data());
            glColorPointer(3, GL_FLOAT, 0, m_fillColours.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_fillVertices.size() / 3));
        }
        if (!m_lineVertices.empty()) {
            glVertexPointer(3, GL_FLOAT, 0, m_lineVertices.data());
            glColorPointer(3, GL_FLOAT, 0, m_lineColours.data());
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_lineVertices.size() / 3));
        }
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        m_fillVertices.clear();
        m_fillColours.clear();
        m_lineVertices.clear();
        m_lineColours.clear();
    }

    struct Rgb {
        float r, g, b;
    };

    bool Fills() const { return m_fill; }
    bool DrawsLines() const { return m_lines; }
    // Positions exist only for a range of non-zero width with at least one band.
    bool Banded() const { return !m_flat; }
    int Bands() const { return m_bands; }
    double Min() const { return m_min; }
    double Span() const { return m_h; }
    // To be called when Banded() holds: the table then has m_bands + 2 entries, which is what the
    // clamp assumes, while a flat range has a table of two.
    const Rgb& BandColour(int band) const { return m_table[static_cast<std::size_t>(std::clamp(band, 0, m_bands + 1))]; }

private:

    // Entries 1 to c colour the bands, entries 0 and c + 1 hold the colours of the range minimum
    // and maximum. An inner band takes the colour of its middle value: for a range of 0 to 10 in 4
    // bands, half is 1.25 and band 2 is coloured for 2 * 2.5 - 1.25 = 3.75.
    void BuildColourTable()
    {
        const CGLStructuredMeshPlane& p = m_plane;
        auto colour = [&](double v) {
            Rgb c{0, 0, 0};
            p.GetColor(v, p.m_rangeMin, p.m_rangeMax, c.r, c.g, c.b);
            return c;
        };
        if (m_flat) {
            m_table.assign(2, colour(p.m_rangeMin));
            return;
        }
        const int c = m_bands;
        const double half = m_h / c / 2;
        m_table.assign(static_cast<std::size_t>(c) + 2, Rgb{0, 0, 0});
        m_table[0] = colour(p.m_rangeMin);
        m_table[static_cast<std::size_t>(c) + 1] = colour(p.m_rangeMax);
        for (int k = 2; k <= c - 1; ++k)
            m_table[static_cast<std::size_t>(k)] = colour(p.m_rangeMin + k * m_h / c - half);
        // The first and last band take their middle colour when the data reach beyond the range at
        // that end, which keeps them distinct from the values outside. Otherwise they take the end
        // colour itself, so the full colour scale is still used.
        if (c >= 2) {
            m_table[1] = p.m_rangeMin - p.m_dataMin > 1e-9 ? colour(p.m_rangeMin + half) : m_table[0];
            m_table[static_cast<std::size_t>(c)] =
                p.m_dataMax - p.m_rangeMax > 1e-9 ? colour(p.m_rangeMax - half) : m_table[static_cast<std::size_t>(c) + 1];
        } else {
            // One band: its lower half takes the minimum's colour, as the first band does.
            m_table[1] = p.m_rangeMin - p.m_dataMin > 1e-9 ? colour(p.m_rangeMin + half) : m_table[0];
        }
    }

    // Splits the polygon into a fan around its first vertex, which requires a convex outline. Five
    // vertices give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three give nothing.
    void Emit(const Rgb& colour, const CutPolygon& poly)
    {
        for (int k = 1; k + 1 < poly.count; ++k)
            for (int v : {0, k, k + 1}) {
                const CutVertex& p = poly.v[v];
                m_fillVertices.insert(m_fillVertices.end(), {static_cast<float>(p.a[0]), static_cast<float>(p.a[1]),
                                                             static_cast<float>(p.a[2])});
                m_fillColours.insert(m_fillColours.end(), {colour.r, colour.g, colour.b});
            }
    }

public:
    // Fills one triangle, cutting it only when its corners lie in different bands. It is separate
    // from Add because the mesh pass sorts out the uncut triangles itself and sends just the
    // others here.
    void AddBands(const double c[3][4])
    {
        CutVertex corners[3];
        CutPolygon whole;
        whole.count = 3;
        for (int k = 0; k < 3; ++k) {
            for (int d = 0; d < 3; ++d)
                corners[k].a[d] = c[k][d];
            whole.v[k] = corners[k];
        }
        if (m_flat) {
            Emit(m_table[0], whole);
            return;
        }
        std::int64_t q[3];
        for (int k = 0; k < 3; ++k)
            q[k] = plane_geometry::BandPosition(c[k][3], m_min, m_h, m_bands);
        const int b0 = plane_geometry::BandOf(q[0], m_bands);
        if (b0 == plane_geometry::BandOf(q[1], m_bands) && b0 == plane_geometry::BandOf(q[2], m_bands)) {
            Emit(m_table[static_cast<std::size_t>(b0)], whole);
            return;
        }
        plane_geometry::CutIntoBands(corners, q, m_bands, [&](int band, const CutPolygon& poly) {
            Emit(m_table[static_cast<std::size_t>(std::clamp(band, 0, m_bands + 1))], poly);
        });
    }

    // Adds one segment in the level's colour for each level that LevelCrossing reports for the
    // triangle.
    void AddLines(const double c[3][4])
    {
        const double lo = std::min({c[0][3], c[1][3], c[2][3]}), hi = std::max({c[0][3], c[1][3], c[2][3]});
        int k0 = 0, k1 = static_cast<int>(m_levelValues.size()) - 1;
        if (m_step > 0 && k1 > 0) {
            // Only the levels between the triangle's lowest and highest value can cross it.
            k0 = std::max(0, static_cast<int>(std::floor((lo - m_min) / m_step)));
            k1 = std::min(k1, static_cast<int>(std::ceil((hi - m_min) / m_step)));
        }
        for (int k = k0; k <= k1; ++k) {
            double p[3], q[3];
            if (!plane_geometry::LevelCrossing(c, m_levelValues[static_cast<std::size_t>(k)], p, q))
                continue;
            const Rgb& col = m_levelColours[static_cast<std::size_t>(k)];
            m_lineVertices.insert(m_lineVertices.end(), {static_cast<float>(p[0]), static_cast<float>(p[1]),
                                                         static_cast<float>(p[2]), static_cast<float>(q[0]),
                                                         static_cast<float>(q[1]), static_cast<float>(q[2])});
            m_lineColours.insert(m_lineColours.end(), {col.r, col.g, col.b, col.r, col.g, col.b});
        }
    }

private:
    // Held by reference, so the plane has to outlive the batch.
    const CGLStructuredMeshPlane& m_plane;
    int m_bands;
    double m_step, m_min = 0, m_h = 0;
    bool m_flat = false, m_fill = false, m_lines = false;
    std::vector<Rgb> m_table;
    std::vector<double> m_levelValues;
    std::vector<Rgb> m_levelColours;
    std::vector<float> m_fillVertices, m_fillColours, m_lineVertices, m_lineColours;
};

}  // namespace

// Levels from the display range: set type 1 derives the count from the step, set type 0
// the step from the count. A step of 0 or a count below 2 keeps the other value as it is.
static void DeriveLevels(CGLStructuredMeshPlane& plane)
{
    // For a span of 10, set type 1 with step 2.5 gives 4 + 1 = 5 levels, and set type 0 with 5
    // levels gives a step of 2.5. A step that does not divide the span is rounded down to whole
    // steps: step 3 gives 4 levels, the last at 9.
    const double span = plane.m_rangeMax - plane.m_rangeMin;
    if (plane.m_contourSetType == 1) {
        // The quotient is tested for being finite and capped as a double before the cast, because
        // a tiny step could otherwise give a number that no int can hold.
        if (plane.m_contourStep > 0 && std::isfinite(span / plane.m_contourStep))
            plane.m_contourCount =
                static_cast<int>(std::min(span / plane.m_contourStep, double(kMaxContourLevels - 1))) + 1;
    } else if (plane.m_contourCount >= 2) {
        plane.m_contourStep = span / (plane.m_contourCount - 1);
    }
}

// Contours a single triangle whose corners are x, y, height and value. The coordinates are drawn
// as given, without subtracting the scene origin, and the depth test is left as the caller set it.
void CGLStructuredMeshPlane::DrawContours(const double corners[3][4])
{
    if (m_contourPlotType < 0)
        return;
    glLineWidth(GLLineWidthFor(m_contourLineWidth));
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    DeriveLevels(*this);
    // Below two levels the step is passed as 0, since DeriveLevels may have left an older step in
    // place. The batch then has no bands and a single level at the range minimum.
    ContourBatch batch(*this, std::max(m_contourCount, 1), m_contourCount >= 2 ? m_contourStep : 0.0);
    batch.Add(corners);
    batch.Flush();
}

// Contours the walked cells as two triangles each. Triangles inside one band are gathered as
// indices into shared node arrays, the others are cut by the batch, and lines go through the batch
// in either case.
void CGLStructuredMeshPlane::DrawContours(int is2D)
{
    if (!m_values || !m_zValues || !m_nodes || m_contourPlotType < 0)
        return;
    const int kind = ModelKind();
    if (kind == 6 || !is2D)
        glEnable(GL_DEPTH_TEST);
    glLineWidth(GLLineWidthFor(m_contourLineWidth));
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    DeriveLevels(*this);
    ContourBatch batch(*this, std::max(m_contourCount, 1), m_contourCount >= 2 ? m_contourStep : 0.0);
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    const double minDepth = MinDepth();
    const bool onSurface3D = !is2D && m_contoursOnSurface;
    // On the 3D surface without a depth array the node's own elevation gives the height; otherwise
    // the plane's z values do.
    const bool atNodeZ = onSurface3D && !m_depths;
    const bool hybrid = kind == 7;
    // The origin is subtracted in double precision before the values are narrowed to float, which
    // would lose detail in large map coordinates.
    auto corner = [&](double c[4], int n) {
        c[0] = m_nodes[n].m_x - ox;
        c[1] = m_nodes[n].m_y - oy;
        c[2] = (atNodeZ ? m_nodes[n].m_z : m_zValues[n]) - oz;
        c[3] = m_values[n];
    };
    // A triangle whose corners all lie in one band is filled with that band's colour, so each
    // of its nodes can carry the colour of its own band: such triangles share node arrays
    // and are drawn at once by index; only triangles that cross band boundaries are cut.
    const bool indexed = batch.Fills() && batch.Banded();
    // These arrays cover every mesh node, including nodes outside the visible window, so that a
    // mesh node index serves directly as a vertex index. Vertices, colours and bands must keep
    // that same order.
    std::vector<float> nodeVertices, nodeColours;
    std::vector<int> nodeBand;
    std::vector<unsigned> indices;
    if (indexed) {
        const std::size_t count = static_cast<std::size_t>(m_nodeCount);
        nodeVertices.resize(count * 3);
        nodeColours.resize(count * 3);
        nodeBand.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            double c[4];
            corner(c, static_cast<int>(k));
            nodeVertices[3 * k] = static_cast<float>(c[0]);
            nodeVertices[3 * k + 1] = static_cast<float>(c[1]);
            nodeVertices[3 * k + 2] = static_cast<float>(c[2]);
            const int band = plane_geometry::BandOf(plane_geometry::BandPosition(c[3], batch.Min(), batch.Span(), batch.Bands()),
                                                    batch.Bands());
            nodeBand[k] = band;
            const ContourBatch::Rgb& col = batch.BandColour(band);
            nodeColours[3 * k] = col.r;
            nodeColours[3 * k + 1] = col.g;
            nodeColours[3 * k + 2] = col.b;
        }
        // Two triangles of three indices per cell: a grid of 101 x 51 nodes has 100 x 50 cells and
        // reserves 30000 indices. The max keeps a grid with no nodes along a side from turning a
        // negative number into a huge unsigned size.
        indices.reserve(2 * static_cast<std::size_t>(std::max(m_nI - 1, 0)) * static_cast<std::size_t>(std::max(m_nJ - 1, 0)) * 3);
    } else {
        batch.Reserve(2 * static_cast<std::size_t>(std::max(m_nI - 1, 0)) * static_cast<std::size_t>(std::max(m_nJ - 1, 0)));
    }
    auto triangle = [&](int p, int q, int r) {
        double t[3][4];
        corner(t[0], p);
        corner(t[1], q);
        corner(t[2], r);
        if (indexed) {
            // Equal bands at all three corners mean that no band boundary runs through the
            // triangle, as values vary linearly across it.
            const int band = nodeBand[static_cast<std::size_t>(p)];
            if (band == nodeBand[static_cast<std::size_t>(q)] && band == nodeBand[static_cast<std::size_t>(r)])
                indices.insert(indices.end(), {static_cast<unsigned>(p), static_cast<unsigned>(q), static_cast<unsigned>(r)});
            else
                batch.AddBands(t);
        } else if (batch.Fills()) {
            // Reached with filling on but no bands, that is for a flat range, where AddBands emits
            // the whole triangle in one colour.
            batch.AddBands(t);
        }
        if (batch.DrawsLines())
            batch.AddLines(t);
    };
    ForEachCell([&](int a, int b, int c, int d) {
        // A cell is left out when all four corners are at or below the minimum depth. One deeper
        // corner keeps the whole cell, so the contours reach across the edge of the wet area.
        if (onSurface3D && m_depths && m_depths[a] <= minDepth && m_depths[b] <= minDepth &&
            m_depths[c] <= minDepth && m_depths[d] <= minDepth)
            return;
        triangle(a, b, c);
        // In a hybrid mesh a == d marks a triangular element, already covered by a, b, c; the
        // second half would have no area.
        if (!(hybrid && a == d))
            triangle(a, c, d);
    }, m_thinning);
    // The uncut triangles are drawn before the batch, whose lines therefore follow all the fills.
    // The node arrays must stay alive up to this call, because OpenGL reads them through the
    // pointers set here.
    if (!indices.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, nodeVertices.data());
        glColorPointer(3, GL_FLOAT, 0, nodeColours.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    batch.Flush();
}

// Draws the cell outlines at the z values or, when m_meshOnSurface is not 1, at the scalar values
// used as heights.
void CGLStructuredMeshPlane::DrawMeshLines(int is2D)
{
    if (!m_nodes)
        return;
    const int kind = ModelKind();
    glLineWidth(GLLineWidthFor(m_meshLineWidth));
    // For these views the depth test is off while the lines are drawn. Each way out from here has
    // to switch it on again, as the early return below does.
    const bool depth = kind == 6 || !is2D;
    if (depth)
        glDisable(GL_DEPTH_TEST);
    // Raises the lines by a thousandth of the scene's height, 0.02 for a span of 20, to set them
    // apart from the surface they follow.
    const double lift = SceneZSpan() * 0.001;
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    const bool onSurface = m_meshOnSurface == 1;
    // The array that supplies the heights must exist; the other one may be missing.
    if ((onSurface && !m_zValues) || (!onSurface && !m_values)) {
        if (depth)
            glEnable(GL_DEPTH_TEST);
        return;
    }
    // Colouring by value needs the values even when the heights come from the z array; without
    // them the lines fall back to the single mesh colour.
    const bool varied = m_meshColorType == 1 && m_values;
    if (!varied)
        GLColorOf(m_meshColor);
    // Each cell's outline; a side two cells share is drawn once (drawn twice, it costs twice
    // and its smoothed rim is blended twice).
    CLineBatch lines(varied);
    // Gives the colours of both ends, p first, and then the segment in the same order, so that
    // each colour meets its own vertex.
    auto side = [&](int p, int q) {
        for (int n : {p, q})
            if (varied) {
                float r = 0, g = 0, b = 0;
                GetColor(m_values[n], m_rangeMin, m_rangeMax, r, g, b);
                lines.Colour(r, g, b);
            }
        auto z = [&](int n) { return (onSurface ? m_zValues[n] : m_values[n]) + lift - oz; };
        lines.Add(m_nodes[p].m_x - ox, m_nodes[p].m_y - oy, z(p), m_nodes[q].m_x - ox, m_nodes[q].m_y - oy, z(q));
    };
    // The lines have a thinning of their own, separate from the m_thinning of the contours.
    ForEachCellSide(side, m_lineThinning);
    lines.Flush();
    if (depth)
        glEnable(GL_DEPTH_TEST);
}

// Draws one boundary edge at once and, if `wall` is set, a quad from the edge down or up to height
// zw. Texturing enabled here is still enabled on return.
void CGLStructuredMeshPlane::DrawBoundaryEdge(double x1, double y1, double z1, double x2, double y2, double z2,
                                              double zw, int wall, int texture, int textureNumber)
{
    if (texture) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, TextureName(textureNumber));
    }
    GLColorOf(m_boundaryColor);
    glBegin(GL_LINES);
    glVertex3d(x1, y1, z1);
    glVertex3d(x2, y2, z2);
    glEnd();
    if (wall) {
        const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
        GLColorOf(m_wallColor);
        glBegin(GL_QUADS);
        // The normal is horizontal and at right angles to the edge: from (0, 0) to (3, 4) the
        // length is 5 and the normal (0.8, -0.6). An edge without horizontal length has no such
        // direction and keeps the current normal.
        if (len > 0)
            glNormal3d(dy / len, -dx / len, 0);
        glTexCoord2d(0, 0);
        glVertex3d(x1, y1, z1);
        glTexCoord2d(1, 0);
        glVertex3d(x2, y2, z2);
        glTexCoord2d(1, 1);
        glVertex3d(x2, y2, zw);
        glTexCoord2d(0, 1);
        glVertex3d(x1, y1, zw);
        glEnd();
    }
}

// Returns the boundary sides of the whole structured mesh, walked again only when the key changes.
// Null tells the caller to walk the cells itself, for the element-based kinds or when the plane's
// nodes are not those of its mesh. The result points to a member that the next rebuild overwrites.
const std::vector<CGLStructuredMeshPlane::BoundarySide>* CGLStructuredMeshPlane::KeptBoundarySides()
{
    const int kind = ModelKind();
    if (kind == 6 || kind == 7 || !m_mesh || !m_nodes || m_mesh->GetNodes() != m_nodes)
        return nullptr;
    // The key has to name whatever the walk below depends on; a new condition in the walk needs
    // its input added here, or old sides would be returned.
    const BoundarySidesKey key{m_mesh, m_nodes, m_mesh->Revision(), m_nodeCount, m_nI, m_nJ, m_activeCode,
                               m_boundaryCode};
    if (key == m_boundarySidesOf)
        return &m_boundarySides;
    // The walk of ForEachCell over the whole mesh: the cells with an active corner.
    m_boundarySides.clear();
    auto boundary = [&](int k) { return m_nodes[k].m_type == m_boundaryCode; };
    // The product is formed in 64 bits so that large dimensions cannot overflow, and a grid larger
    // than the node array yields no sides.
    if (m_nI >= 2 && m_nJ >= 2 && static_cast<long long>(m_nI) * m_nJ <= m_nodeCount)
        for (int j = 0; j + 1 < m_nJ; ++j)
            for (int i = 0; i + 1 < m_nI; ++i) {
                // Corners run around the cell: with m_nI = 5, i = 2 and j = 1 they are 7, 8, 13
                // and 12.
                const int a = i + j * m_nI, b = a + 1, c = b + m_nI, d = a + m_nI;
                if (!(IsActive(a) || IsActive(b) || IsActive(c) || IsActive(d)))
                    continue;
                // The first corner is repeated to close the outline. A side between two active
                // cells is stored once for each of them, so it is still found when the visible
                // window contains just one of the two.
                const int ends[5] = {a, b, c, d, a};
                for (int k = 0; k < 4; ++k)
                    if (boundary(ends[k]) && boundary(ends[k + 1]))
                        m_boundarySides.push_back({a, ends[k], ends[k + 1]});
            }
    m_boundarySidesOf = key;
    return &m_boundarySides;
}

// Collects the boundary edges and, with the frame on, a wall below each one. Kept sides are
// filtered by the visible window; without them the cell outlines are walked.
void CGLStructuredMeshPlane::DrawBoundaryLines(int frameOn, int texturesOn)
{
    if (!m_nodes)
        return;
    glLineWidth(GLLineWidthFor(m_boundaryLineWidth));
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    // The foot of the walls lies a tenth of the z range below the minimum: a range of -5 to 15
    // puts it at -7, before the origin is subtracted.
    const double zw = m_zMin - 0.1 * (m_zMax - m_zMin) - oz;
    // The edges as segments of the boundary colour and, with the frame, the walls below
    // them in the wall colour, each kind gathered and drawn together.
    if (texturesOn) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, TextureName(0));
    }
    CLineBatch lines(false);
    std::vector<float> walls, wallNormals, wallTexture;
    // Sets the boundary colour again at the end because the line batch carries no colours and
    // draws in whatever colour is current.
    auto flushWalls = [&] {
        if (walls.empty())
            return;
        GLColorOf(m_wallColor);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, walls.data());
        glNormalPointer(GL_FLOAT, 0, wallNormals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, wallTexture.data());
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(walls.size() / 3));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        walls.clear();
        wallNormals.clear();
        wallTexture.clear();
        GLColorOf(m_boundaryColor);
    };
    auto edge = [&](int p, int q) {
        // Kept sides have passed this test already, but the outline walk delivers all sides of a
        // cell.
        if (m_nodes[p].m_type != m_boundaryCode || m_nodes[q].m_type != m_boundaryCode)
            return;
        const double x1 = m_nodes[p].m_x - ox, y1 = m_nodes[p].m_y - oy, z1 = m_nodes[p].m_z - oz;
        const double x2 = m_nodes[q].m_x - ox, y2 = m_nodes[q].m_y - oy, z2 = m_nodes[q].m_z - oz;
        lines.Add(x1, y1, z1, x2, y2, z2);
        if (!frameOn)
            return;
        const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
        // A side without horizontal length gets a zero normal, since dividing by its length would
        // give NaN.
        const float nx = len > 0 ? static_cast<float>(dy / len) : 0.0f, ny = len > 0 ? static_cast<float>(-dx / len) : 0.0f;
        // The corners go around the quad, along the edge and back along the foot, and the texture
        // corners follow the same order. Each corner adds three position, three normal and two
        // texture values; the three arrays must stay in step.
        const double corners[4][3] = {{x1, y1, z1}, {x2, y2, z2}, {x2, y2, zw}, {x1, y1, zw}};
        static const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            for (double c : corners[k])
                walls.push_back(static_cast<float>(c));
            wallNormals.insert(wallNormals.end(), {nx, ny, 0.0f});
            wallTexture.insert(wallTexture.end(), {tex[k][0], tex[k][1]});
        }
        // The limit counts floats: 65536 x 3 of them are 65536 vertices or 16384 walls. It is
        // tested after a complete quad, so no wall is split between two draws.
        if (walls.size() >= (1u << 16) * 3)
            flushWalls();
    };
    GLColorOf(m_boundaryColor);
    if (const std::vector<BoundarySide>* sides = KeptBoundarySides()) {
        // The sides of the cells of the visible window, in the order its walk meets them.
        const StridedRange is = CellRange(true, 1), js = CellRange(false, 1);
        for (const BoundarySide& side : *sides) {
            // The cell number is the index of its first corner, i + j * m_nI, so cell 7 in rows of
            // 5 nodes is i = 2, j = 1.
            const int i = side.cell % m_nI, j = side.cell / m_nI;
            if (i >= is.begin && i <= is.last && j >= js.begin && j <= js.last)
                edge(side.p, side.q);
        }
    } else {
        ForEachOutlineSide(edge);
    }
    lines.Flush();
    flushWalls();
    if (texturesOn)
        glDisable(GL_TEXTURE_2D);
}

// Fills the elements whose four corners all have a structure index above 0. With m_noStructures
// set and no index array, the pass runs but the loop condition keeps it from drawing an element.
void CGLStructuredMeshPlane::DrawCoastalStructures()
{
    if ((!m_structureIndex && !m_noStructures) || !m_nodes || !m_elements)
        return;
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    glColor4f(0.7f, 0.7f, 0.7f, 0.7f);
    glBegin(GL_QUADS);
    for (int e = 0; e < m_elementCount && m_structureIndex; ++e) {
        const int* n = m_elements[e].m_nodes;
        bool inside = true;
        // The range checks come before the lookup, so an index outside the mesh rejects the
        // element without being read, and the loop stops at the first failing corner.
        for (int k = 0; k < 4 && inside; ++k)
            inside = n[k] >= 0 && n[k] < m_nodeCount && m_structureIndex[n[k]] > 0;
        if (!inside)
            continue;
        // Heights come from the plane's z values when bound, else from the nodes' elevations.
        for (int k = 0; k < 4; ++k)
            glVertex3d(m_nodes[n[k]].m_x - ox, m_nodes[n[k]].m_y - oy,
                       (m_zValues ? m_zValues[n[k]] : m_nodes[n[k]].m_z) - oz);
    }
    glEnd();
}
