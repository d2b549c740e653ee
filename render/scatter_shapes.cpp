/*
 * Draws scatter points and the polygon, line and point shapes of shapefile layers, and finds the
 * shape at a given position. SetScatterPoints records the source and its elevation range, which
 * DrawScatterPoints then turns into colours and sends out through PointBatch. SetShapeObjects must
 * precede DrawShapes, because it also sizes the vertex buffer the tessellator reads from. Drawing
 * and picking both work relative to the global origin, and both clip a shape's declared counts to
 * what its arrays hold.
 */
#include "render/scatter_shapes.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/point_cloud.h"
#include "datastore/polygon_tests.h"
#include "datastore/shape_record.h"
#include "datastore/structured_mesh.h"
#include "render/colour_ref.h"
#include "render/renderer.h"

namespace {

// The type of a DEM point holding the grid's no-data value (the inactive code): it has no
// elevation to show or to widen the colour range. Survey points are typed by their index.
constexpr int kNoDataPoint = -10000;

// Vertices every array of the shape really holds.
int VertexCount(const CSHPObject& s)
{
    // A shape declaring 10 vertices with 10 x, 10 y and 8 z values counts as 8; a negative
    // declared count becomes 0.
    const std::size_t n = std::min({s.m_x.size(), s.m_y.size(), s.m_z.size()});
    return std::max(0, std::min(s.m_vertexCount, static_cast<int>(n)));
}

// Vertex range [begin, end) of part p, clipped to the vertices.
bool PartRange(const CSHPObject& s, int p, int vertices, int& begin, int& end)
{
    // p must lie below PartCount. With part starts 0 and 5 and 9 vertices the ranges are [0, 5)
    // and [5, 9); the last part runs to the end. Starts out of order give an empty range, reported
    // as false so that callers skip the part.
    const int parts = std::min(s.m_partCount, static_cast<int>(s.m_partStart.size()));
    begin = std::clamp(s.m_partStart[static_cast<std::size_t>(p)], 0, vertices);
    end = p + 1 < parts ? std::clamp(s.m_partStart[static_cast<std::size_t>(p + 1)], 0, vertices) : vertices;
    return end > begin;
}

int PartCount(const CSHPObject& s) { return std::min(s.m_partCount, static_cast<int>(s.m_partStart.size())); }

struct Origin {
    double x = 0, y = 0, z = 0;
};

// The origin is subtracted in double precision before values become floats: near 5,000,000 a float
// moves in steps of 0.5, which would make map coordinates jump. Without global data nothing is
// subtracted.
Origin WorldOrigin()
{
    if (!g_pGlobalData)
        return {};
    return {g_pGlobalData->m_originX, g_pGlobalData->m_originY, g_pGlobalData->m_originZ};
}

// Equal limits leave no range to spread colours over, so such a shape is drawn in its pass colour.
bool ValueColoured(const CSHPObject& s) { return s.m_mMin != s.m_mMax; }

void VertexColour(const CSHPObject& s, int v, COLORREF passColour)
{
    // VertexCount does not look at m_m, so v may lie beyond it; those vertices fall back to the
    // pass colour.
    if (ValueColoured(s) && v < static_cast<int>(s.m_m.size())) {
        float r, g, b;
        ShapeValueColor(s.m_m[static_cast<std::size_t>(v)], s.m_mMin, s.m_mMax, r, g, b);
        glColor3f(r, g, b);
    } else {
        GLColorOf(passColour);
    }
}

void ShapeVertex(const CSHPObject& s, int v, const Origin& o)
{
    const std::size_t k = static_cast<std::size_t>(v);
    glVertex3d(s.m_x[k] - o.x, s.m_y[k] - o.y, s.m_z[k] - o.z);
}

// Each part gets its own loop, since one loop through all vertices would join the parts. With
// valueColours false no colour is set and the caller's colour holds, as the selection highlight
// needs.
void OutlineParts(const CSHPObject& s, int vertices, const Origin& o, bool valueColours)
{
    for (int p = 0; p < PartCount(s); ++p) {
        int begin, end;
        if (!PartRange(s, p, vertices, begin, end))
            continue;
        glBegin(GL_LINE_LOOP);
        for (int v = begin; v < end; ++v) {
            if (valueColours)
                VertexColour(s, v, static_cast<COLORREF>(s.m_lineColour));
            ShapeVertex(s, v, o);
        }
        glEnd();
    }
}

// GL_LINES takes vertices in pairs, so one primitive can hold every part without joining them. A
// part of n vertices gives n - 1 segments, and a single vertex gives none. Both ends of a segment
// take the colour of its first vertex.
void SegmentParts(const CSHPObject& s, int vertices, const Origin& o, bool valueColours)
{
    glBegin(GL_LINES);
    for (int p = 0; p < PartCount(s); ++p) {
        int begin, end;
        if (!PartRange(s, p, vertices, begin, end))
            continue;
        for (int v = begin; v + 1 < end; ++v) {
            if (valueColours)
                VertexColour(s, v, static_cast<COLORREF>(s.m_lineColour));
            ShapeVertex(s, v, o);
            ShapeVertex(s, v + 1, o);
        }
    }
    glEnd();
}

void MarkerVertex(double x, double y, double z) { glVertex3d(x, y, z); }

// Fills the box of half size a around the point. This order winds counter-clockwise,
// TriangleDown's clockwise.
void TriangleUp(double x, double y, double z, double a)
{
    MarkerVertex(x - a, y - a, z);
    MarkerVertex(x + a, y - a, z);
    MarkerVertex(x, y + a, z);
}

void TriangleDown(double x, double y, double z, double a)
{
    MarkerVertex(x - a, y + a, z);
    MarkerVertex(x + a, y + a, z);
    MarkerVertex(x, y - a, z);
}

// One marker outline or area of types 0-4 (6-10 are the same shapes filled).
void MarkerShape(int shape, double x, double y, double z, double a)
{
    // Emits vertices only, so the caller must have begun the primitive. The circle gets 42 points,
    // t running from 0 to 6.15, and the polygon closes the remaining gap.
    switch (shape) {
    case 0:
        for (double t = 0; t < 6.28318; t += 0.15)
            MarkerVertex(x + a * std::cos(t), y + a * std::sin(t), z);
        break;
    case 1: TriangleUp(x, y, z, a); break;
    case 2:
        MarkerVertex(x - a, y - a, z);
        MarkerVertex(x + a, y - a, z);
        MarkerVertex(x + a, y + a, z);
        MarkerVertex(x - a, y + a, z);
        break;
    case 3:
        MarkerVertex(x - a, y, z);
        MarkerVertex(x, y - a, z);
        MarkerVertex(x + a, y, z);
        MarkerVertex(x, y + a, z);
        break;
    default: TriangleDown(x, y, z, a); break;
    }
}

// The markers of every vertex of a point or multipoint shape.
void DrawMarkers(const CSHPObject& s, int vertices, const Origin& o, double a, bool valueColours)
{
    // An unknown marker type draws nothing, and leaves before the polygon mode is touched.
    const int type = s.m_markerType;
    if (type < 0 || type > 12)
        return;
    auto colour = [&](int v) {
        if (valueColours)
            VertexColour(s, v, static_cast<COLORREF>(s.m_pointColour));
    };
    auto at = [&](int v, double& x, double& y, double& z) {
        const std::size_t k = static_cast<std::size_t>(v);
        x = s.m_x[k] - o.x;
        y = s.m_y[k] - o.y;
        z = s.m_z[k] - o.z;
    };
    const bool filled = type >= 6 && type <= 11;
    // Outlines are drawn as lines whichever way a marker winds (the inverted triangle
    // winds clockwise).
    glPolygonMode(GL_FRONT_AND_BACK, filled ? GL_FILL : GL_LINE);
    double x, y, z;
    // Types 5 and 11 lay an upward and a downward triangle over each other as a star. Separate
    // triangles never join, so one primitive serves all vertices.
    if (type == 5 || type == 11) {
        glBegin(GL_TRIANGLES);
        for (int v = 0; v < vertices; ++v) {
            colour(v);
            at(v, x, y, z);
            TriangleUp(x, y, z, a);
            TriangleDown(x, y, z, a);
        }
        glEnd();
    } else {
        // One primitive per marker: a polygon or loop through the markers of several
        // points would join them.
        for (int v = 0; v < vertices; ++v) {
            colour(v);
            at(v, x, y, z);
            if (type == 12) {
                glBegin(GL_LINE_LOOP);
                MarkerVertex(x - a, y, z);
                MarkerVertex(x, y - a, z);
                MarkerVertex(x + a, y, z);
                MarkerVertex(x, y + a, z);
                MarkerVertex(x, y - a, z);
                MarkerVertex(x - a, y, z);
                MarkerVertex(x + a, y, z);
            } else {
                glBegin(GL_POLYGON);
                // The remainder folds the filled types onto their outlines: 8 becomes 2, the
                // square. Types 5, 11 and 12 never get here.
                MarkerShape(type % 6, x, y, z, a);
            }
            glEnd();
        }
    }
    // Polygon mode is global OpenGL state; left at GL_LINE it would turn later fills into
    // outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// Receives the data pointer that DrawShapes gave gluTessVertex, here the vertex's own coordinates.
void TessVertex(const GLdouble* v) { glVertex3dv(v); }
void TessBegin(GLenum mode) { glBegin(mode); }
void TessEnd() { glEnd(); }

// Half the marker width in world units, scaled to the data: extents of 3000 by 2000 with a point
// scale of 10 give 5000 * 10 / 5000 = 10. Without global data it is 0 and the markers collapse to
// a point.
double MarkerHalfSize(const CSHPObject& s)
{
    if (!g_pGlobalData)
        return 0;
    const CGlobalData& g = *g_pGlobalData;
    return ((g.m_extentXMax - g.m_extentXMin) + (g.m_extentYMax - g.m_extentYMin)) * s.m_pointScale / 5000;
}

}

// Maps a value to a blue, cyan, green, yellow, red ramp. For limits 0 and 8 the value 3 gives t =
// 1.5, band 1 and f = 0.5, so red 0, green 1, blue 0.5.
void ShapeValueColor(double value, double min, double max, float& red, float& green, float& blue)
{
    // Together with the next test this also keeps equal limits away from the division below, as
    // any value is then either at most min or above max.
    if (value <= min) {
        red = green = 0;
        blue = 1;
        return;
    }
    if (value > max) {
        red = 1;
        green = blue = 0;
        return;
    }
    const double t = (value - min) / (max - min) * 4;  // 0..4 across the four bands
    // At value == max t is 4; the cap keeps it in band 3 with f = 1, which is pure red.
    const int band = std::min(3, static_cast<int>(t));
    const float f = static_cast<float>(t - band);
    switch (band) {
    case 0: red = 0, green = f, blue = 1; break;          // blue to cyan
    case 1: red = 0, green = 1, blue = 1 - f; break;      // cyan to green
    case 2: red = f, green = 1, blue = 0; break;          // green to yellow
    default: red = 1, green = 1 - f, blue = 0; break;     // yellow to red
    }
}

// Returns the index of the first hit in array order, or -1. Mode 1 tests points, 2 lines and 3
// polygons; mode 0 tries them in that order, so a point lying on a polygon can still be picked. x
// and y are relative to the global origin. A hit also stores the shape's layer in the global data;
// a miss leaves that untouched.
int PickShapeAt(const CSHPObject* shapes, int count, double x, double y, int mode, CGlobalData& global)
{
    if (!shapes || count < 1)
        return -1;
    const double span = (global.m_extentXMax - global.m_extentXMin) + (global.m_extentYMax - global.m_extentYMin);
    const double ox = global.m_originX, oy = global.m_originY;
    auto hit = [&](int k) {
        global.m_selectedShapeLayer = shapes[k].m_layer;
        return k;
    };
    if (mode == 0 || mode == 1)
        for (int k = 0; k < count; ++k) {
            const CSHPObject& s = shapes[k];
            if (!s.m_visible || !IsPointShape(s.m_shapeType))
                continue;
            // The same size as MarkerHalfSize, so the pick square matches the box the marker is
            // drawn in.
            const double g = span / 5000 * s.m_pointScale;
            for (int v = 0; v < VertexCount(s); ++v)
                if (std::fabs(s.m_x[static_cast<std::size_t>(v)] - ox - x) <= g &&
                    std::fabs(s.m_y[static_cast<std::size_t>(v)] - oy - y) <= g)
                    return hit(k);
        }
    if (mode == 0 || mode == 2)
        for (int k = 0; k < count; ++k) {
            const CSHPObject& s = shapes[k];
            if (!s.m_visible || !IsLineShape(s.m_shapeType))
                continue;
            const double g = span / 5000 * s.m_pointScale;
            const int vertices = VertexCount(s);
            for (int p = 0; p < PartCount(s); ++p) {
                int begin, end;
                if (!PartRange(s, p, vertices, begin, end))
                    continue;
                for (int v = begin; v + 1 < end; ++v) {
                    const std::size_t a = static_cast<std::size_t>(v), b = a + 1;
                    // The test uses the segment's bounding box widened by g, not the distance to
                    // the line: from (0, 0) to (10, 10) with g = 1 it accepts x and y from -1 to
                    // 11.
                    const double x0 = std::min(s.m_x[a], s.m_x[b]) - ox - g, x1 = std::max(s.m_x[a], s.m_x[b]) - ox + g;
                    const double y0 = std::min(s.m_y[a], s.m_y[b]) - oy - g, y1 = std::max(s.m_y[a], s.m_y[b]) - oy + g;
                    if (x >= x0 && x <= x1 && y >= y0 && y <= y1)
                        return hit(k);
                }
            }
        }
    if (mode == 0 || mode == 3)
        for (int k = 0; k < count; ++k) {
            const CSHPObject& s = shapes[k];
            if (!s.m_visible || !IsPolygonShape(s.m_shapeType))
                continue;
            const int n = VertexCount(s);
            // An odd number of edges crossed by the ray means the point is inside. The remainder
            // closes the ring: with 4 vertices the last edge runs from 3 back to 0.
            int crossings = 0;
            for (int v = 0; v < n; ++v) {
                const std::size_t a = static_cast<std::size_t>(v), b = static_cast<std::size_t>((v + 1) % n);
                crossings += SegmentCrossesRay(x, y, s.m_x[a] - ox, s.m_y[a] - oy, s.m_x[b] - ox, s.m_y[b] - oy) == 1;
            }
            if (n > 0 && crossings % 2 == 1)
                return hit(k);
        }
    return -1;
}

// Keeps the pointer without copying, so the nodes must outlive their use here or be replaced by
// another call.
void CGLRenderer::SetScatterPoints(const CWHMeshNode* nodes, int count)
{
    // DrawScatterPoints prefers a grid when there is one, so an old grid would hide the new nodes.
    m_scatterGrid.reset();
    m_scatterPoints = nodes;
    m_scatterCount = count;
    // The limits start inverted so the first real elevation replaces both; with no data point they
    // stay that way.
    m_scatterMin = 1e20;
    m_scatterMax = -1e20;
    for (int k = 0; nodes && k < count; ++k) {
        if (nodes[k].m_type == kNoDataPoint)
            continue;
        m_scatterMin = std::min(m_scatterMin, nodes[k].m_z);
        m_scatterMax = std::max(m_scatterMax, nodes[k].m_z);
    }
    m_scatterVisible = 1;
}

void CGLRenderer::SetScatterPoints(std::shared_ptr<const AsciiGrid> grid)
{
    // Drops the node pointer, which belongs to the earlier source and may not outlive it.
    m_scatterPoints = nullptr;
    m_scatterCount = grid ? static_cast<int>(grid->Count()) : 0;
    m_scatterMin = 1e20;
    m_scatterMax = -1e20;
    for (std::size_t k = 0; grid && k < grid->Count(); ++k) {
        if (!grid->HoldsData(k))
            continue;
        m_scatterMin = std::min(m_scatterMin, grid->values[k]);
        m_scatterMax = std::max(m_scatterMax, grid->values[k]);
    }
    // The move comes last because it empties the parameter that the count and the loop above still
    // read.
    m_scatterGrid = std::move(grid);
    m_scatterVisible = 1;
}

// The grid is shared and so survives a reload of the mesh, while the nodes are only pointed at and
// tie the renderer to the mesh's lifetime.
void CGLRenderer::SetScatterPoints(const CWHStructuredMesh& dem)
{
    if (dem.GetGrid())
        SetScatterPoints(dem.GetGrid());
    else
        SetScatterPoints(dem.GetNodes(), dem.GetNodeCount());
}

namespace {

// Points drawn from client arrays a batch at a time: the same vertices and colours, in the
// same order, that one glVertex and glColor call each would give (the library takes a
// vertex's doubles as floats either way), without a call per point. The batch stays small
// so a DEM of millions of points needs no copy of its own.
class PointBatch {
public:
    // OpenGL keeps these two addresses and reads them at each glDrawArrays, so the vectors must
    // never be resized. Copying is barred for the same reason, and because each push needs exactly
    // one pop.
    PointBatch()
    {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, m_vertices.data());
        glColorPointer(3, GL_FLOAT, 0, m_colours.data());
    }
    ~PointBatch()
    {
        // The rest must be drawn before the pop, which takes the array pointers away again.
        Flush();
        glPopClientAttrib();
    }
    PointBatch(const PointBatch&) = delete;
    PointBatch& operator=(const PointBatch&) = delete;

    void Add(double x, double y, double z, float r, float g, float b)
    {
        float* v = m_vertices.data() + 3 * m_count;
        v[0] = static_cast<float>(x);
        v[1] = static_cast<float>(y);
        v[2] = static_cast<float>(z);
        float* c = m_colours.data() + 3 * m_count;
        c[0] = r;
        c[1] = g;
        c[2] = b;
        // Flushing on the exact fill keeps the next write in bounds: 40,000 points go out as
        // 16,384, 16,384 and 7,232.
        if (++m_count == kPoints)
            Flush();
    }
    void Flush()
    {
        // Client arrays are read before glDrawArrays returns, so the buffers can be refilled at
        // once.
        if (m_count > 0)
            glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_count));
        m_count = 0;
    }

private:
    static constexpr std::size_t kPoints = 1 << 14;
    std::vector<float> m_vertices = std::vector<float>(3 * kPoints);
    std::vector<float> m_colours = std::vector<float>(3 * kPoints);
    std::size_t m_count = 0;
};

}

void CGLRenderer::DrawScatterPoints()
{
    if (!m_scatterPoints && !m_scatterGrid)
        return;
    const Origin o = WorldOrigin();
    glPointSize(GLPointSizeFor(20));
    {
        // The block ends the batch before the poly-line is drawn: its destructor sends the last
        // points and restores the client state.
        PointBatch batch;
        auto point = [&](double x, double y, double z) {
            float r, g, b;
            ShapeValueColor(z, m_scatterMin, m_scatterMax, r, g, b);
            batch.Add(x - o.x, y - o.y, z - o.z, r, g, b);
        };
        if (const AsciiGrid* grid = m_scatterGrid.get()) {
            std::size_t k = 0;
            for (int j = 0; j < grid->rows; ++j) {
                const double y = grid->Y(j);
                // k advances for cells without data too, so it stays j * columns + i: with 3
                // columns, row 2 and column 1 give 7.
                for (int i = 0; i < grid->columns; ++i, ++k)
                    if (grid->HoldsData(k))
                        point(grid->X(i), y, grid->values[k]);
            }
        } else {
            // ClearScatterPoints zeroes the count but keeps the node pointer, so the count is what
            // stops old nodes from being read.
            for (int k = 0; k < m_scatterCount; ++k) {
                const CWHMeshNode& n = m_scatterPoints[k];
                if (n.m_type != kNoDataPoint)
                    point(n.m_x, n.m_y, n.m_z);
            }
        }
    }
    if (m_polyLine && m_polyLineVisible) {
        glBegin(GL_POINTS);
        glColor3f(0, 0, 0);
        for (const CWHMeshNodeE& p : m_polyLine->Points())
            glVertex3d(p.m_x - o.x, p.m_y - o.y, p.m_z - o.z);
        glEnd();
    }
}

// The array is not copied and must stay alive while it is set.
void CGLRenderer::SetShapeObjects(const CSHPObject* shapes, int count)
{
    // Zeroing the count is enough to empty the layer, since drawing and picking both check it
    // before touching m_shapes.
    if (count == 0) {
        m_shapeCount = 0;
        return;
    }
    m_shapes = shapes;
    m_shapeCount = shapes ? std::max(count, 0) : 0;
    m_shapesLoaded = 1;
    // One buffer as long as the largest shape serves all shapes in turn, so drawing allocates
    // nothing per polygon.
    int largest = 0;
    for (int k = 0; k < m_shapeCount; ++k)
        largest = std::max(largest, VertexCount(shapes[k]));
    m_shapeNormals.assign(static_cast<std::size_t>(largest), CGLNormalVector());
}

int CGLRenderer::PickShape(double x, double y, int mode)
{
    if (!g_pGlobalData)
        return -1;
    return PickShapeAt(m_shapes, m_shapeCount, x, y, mode, *g_pGlobalData);
}

// Draws in passes, polygons, then lines, then points, so that areas do not paint over the finer
// shapes, and the selected shape once more at the end.
void CGLRenderer::DrawShapes()
{
    if (m_shapeCount <= 0 || !m_shapes)
        return;
    // The tessellator is made at the first draw and kept with its callbacks for later ones.
    if (!m_tessellator) {
        m_tessellator.reset(gluNewTess());
        if (!m_tessellator)
            return;
        using Callback = void (*)();
        gluTessCallback(m_tessellator.get(), GLU_TESS_VERTEX, reinterpret_cast<Callback>(&TessVertex));
        gluTessCallback(m_tessellator.get(), GLU_TESS_BEGIN, reinterpret_cast<Callback>(&TessBegin));
        gluTessCallback(m_tessellator.get(), GLU_TESS_END, reinterpret_cast<Callback>(&TessEnd));
    }
    const Origin o = WorldOrigin();
    glEnable(GL_LINE_SMOOTH);

    for (int k = 0; k < m_shapeCount; ++k) {
        const CSHPObject& s = m_shapes[k];
        if (!s.m_visible || !IsPolygonShape(s.m_shapeType))
            continue;
        // Filling writes to m_shapeNormals by vertex index, so the count is also held to the size
        // SetShapeObjects gave it.
        const int vertices = std::min(VertexCount(s), static_cast<int>(m_shapeNormals.size()));
        glLineWidth(GLLineWidthFor(static_cast<float>(s.m_lineWidth)));
        for (int p = 0; p < PartCount(s); ++p) {
            int begin, end;
            if (!s.m_filled || !PartRange(s, p, vertices, begin, end))
                continue;
            GLColorOf(static_cast<COLORREF>(s.m_fillColour), 0.7f);
            // Up to four vertices skip the tessellator; in a ring that repeats its first point
            // this is a triangle, which GL_POLYGON can fill directly.
            if (end - begin <= 4) {
                glBegin(GL_POLYGON);
                for (int v = begin; v < end; ++v)
                    ShapeVertex(s, v, o);
                glEnd();
                continue;
            }
            GLUtesselator* tess = m_tessellator.get();
            gluTessProperty(tess, GLU_TESS_WINDING_RULE, p == 0 ? GLU_TESS_WINDING_POSITIVE : GLU_TESS_WINDING_ODD);
            gluTessBeginPolygon(tess, nullptr);
            gluTessBeginContour(tess);
            for (int v = begin; v < end; ++v) {
                const std::size_t i = static_cast<std::size_t>(v);
                CGLNormalVector& n = m_shapeNormals[i];
                n.SetComponent(0, static_cast<float>(s.m_x[i] - o.x));
                n.SetComponent(1, static_cast<float>(s.m_y[i] - o.y));
                n.SetComponent(2, static_cast<float>(s.m_z[i] - o.z));
                // The tessellator may hold on to the data pointer until gluTessEndPolygon, so each
                // vertex needs a slot of its own; one reused local would give every corner the
                // last position.
                gluTessVertex(tess, n.Data(), n.Data());
            }
            gluTessEndContour(tess);
            gluTessEndPolygon(tess);
        }
        // Drawn after the fill so the border lies on top of it.
        OutlineParts(s, VertexCount(s), o, true);
    }

    for (int k = 0; k < m_shapeCount; ++k) {
        const CSHPObject& s = m_shapes[k];
        if (!s.m_visible || !IsLineShape(s.m_shapeType))
            continue;
        glLineWidth(GLLineWidthFor(static_cast<float>(s.m_lineWidth)));
        SegmentParts(s, VertexCount(s), o, true);
    }

    for (int k = 0; k < m_shapeCount; ++k) {
        const CSHPObject& s = m_shapes[k];
        if (!s.m_visible || !IsPointShape(s.m_shapeType))
            continue;
        glPointSize(GLPointSizeFor(static_cast<float>(s.m_lineWidth)));
        DrawMarkers(s, VertexCount(s), o, MarkerHalfSize(s), true);
    }

    // The loop does not stop at a match, so of several selected visible shapes the last in the
    // array is highlighted.
    const CSHPObject* selected = nullptr;
    for (int k = 0; k < m_shapeCount; ++k)
        if (m_shapes[k].m_visible && m_shapes[k].m_selected)
            selected = &m_shapes[k];
    if (!selected)
        return;
    const CSHPObject& s = *selected;
    // Passing false for valueColours below keeps this magenta from being overwritten vertex by
    // vertex.
    glColor3f(1, 0, 1);
    if (IsPolygonShape(s.m_shapeType)) {
        glLineWidth(GLLineWidthFor(50));
        OutlineParts(s, VertexCount(s), o, false);
    } else if (IsLineShape(s.m_shapeType)) {
        glLineWidth(GLLineWidthFor(50));
        SegmentParts(s, VertexCount(s), o, false);
    } else if (IsPointShape(s.m_shapeType)) {
        const bool multi = s.m_shapeType == 8 || s.m_shapeType == 18 || s.m_shapeType == 28;
        glPointSize(GLPointSizeFor(multi ? 80 : 70));
        DrawMarkers(s, VertexCount(s), o, MarkerHalfSize(s), false);
    }
}
