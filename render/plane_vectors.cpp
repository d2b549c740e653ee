// Velocity arrows and streamlines of a mesh plane.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/mesh_plane.h"
#include "render/plane_drawing.h"
#include "render/plot_glyphs.h"
#include "render/streamline_tracer.h"

using namespace plane_drawing;

namespace {

// Process-wide step of the streamline animation.
int g_streamAnimationStep = 0;

// Gathers what the seeding and the tracer need. The velocity pointers are passed on and not
// copied, so the field is good only while those arrays live. Its users build it afresh for each
// run, which picks up the current minimum depth and origin.
StreamlineField FieldOf(const CGLStructuredMeshPlane& p)
{
    StreamlineField f;
    f.nodes = p.m_nodes;
    f.nodeCount = p.m_nodeCount;
    f.nI = p.m_nI;
    f.nJ = p.m_nJ;
    f.elements = p.m_elements;
    f.elementCount = p.m_elementCount;
    f.u = p.m_u;
    f.v = p.m_v;
    f.w = p.m_w;
    f.zValues = p.m_zValues;
    f.depths = p.m_depths;
    f.minDepth = MinDepth();
    f.activeCode = p.m_activeCode;
    f.inactiveCode = p.m_inactiveCode;
    f.boundaryCode = p.m_boundaryCode;
    f.originX = OriginX();
    f.originY = OriginY();
    f.originZ = OriginZ();
    // Without the global data g1 and g2 keep the initial values of StreamlineField.
    if (g_pGlobalData) {
        f.g1 = g_pGlobalData->m_georef[2];
        f.g2 = g_pGlobalData->m_georef[3];
    }
    f.meanCellSize = p.m_meanCellSize;
    f.speedMean = p.m_speedMean;
    f.pointSpacing = p.m_streamPointSpacing;
    return f;
}

// Draws a shaft from tail to neck and then the head: 0 is a wire pyramid, 1 a filled one, 2 four
// strokes from the tip. Another head type leaves the bare shaft. Colour and line width must be set
// beforehand.
void DrawArrowShape(const CGLArrowShape& s, const double tail[3], int headType)
{
    glBegin(GL_LINES);
    glVertex3dv(tail);
    glVertex3dv(s.neck);
    glEnd();
    // The base corners go round as h3, v1, h4, v2, so neighbouring faces share an edge and the
    // four close the pyramid's sides.
    const double* faces[4][3] = {{s.tip, s.h3, s.v1}, {s.tip, s.v1, s.h4}, {s.tip, s.h4, s.v2}, {s.tip, s.v2, s.h3}};
    if (headType == 0) {
        for (auto& f : faces) {
            glBegin(GL_LINE_LOOP);
            for (const double* p : f)
                glVertex3dv(p);
            glEnd();
        }
    } else if (headType == 1) {
        glBegin(GL_TRIANGLES);
        for (auto& f : faces) {
            // Two edges from the tip; their cross product gives the face one flat normal.
            const double e1[3] = {f[1][0] - f[0][0], f[1][1] - f[0][1], f[1][2] - f[0][2]};
            const double e2[3] = {f[2][0] - f[0][0], f[2][1] - f[0][1], f[2][2] - f[0][2]};
            glNormal3d(e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]);
            for (const double* p : f)
                glVertex3dv(p);
        }
        glEnd();
    } else if (headType == 2) {
        glBegin(GL_LINES);
        for (const double* barb : {s.v1, s.v2, s.h3, s.h4}) {
            glVertex3dv(s.tip);
            glVertex3dv(barb);
        }
        glEnd();
    }
}

// The head shape of the plane's arrows.
CGLPlotVectorAtNode ArrowOf(const CGLStructuredMeshPlane& p, double scale, int lengthMode)
{
    // Scale and length mode are parameters because DrawSurfaceVector has already worked the
    // plane's scale into its vector and must not have it applied again.
    CGLPlotVectorAtNode arrow;
    arrow.m_headAngle = p.m_headAngle;
    arrow.m_headLength = p.m_headLength;
    arrow.m_scale = scale;
    arrow.m_lengthMode = lengthMode;
    return arrow;
}

// Sets the current OpenGL colour, so it goes before DrawArrowShape. Type 0 uses one colour for all
// arrows; other types map the speed over the plane's minimum to maximum.
void SetVectorColour(const CGLStructuredMeshPlane& p, double speed)
{
    if (p.m_vectorColorType == 0) {
        GLColorOf(p.m_vectorColor);
        return;
    }
    float r = 0, g = 0, b = 0;
    p.GetColor(speed, p.m_speedMin, p.m_speedMax, r, g, b);
    glColor3f(r, g, b);
}

}  // namespace

// Takes new velocity arrays and derives the speed statistics, the streamline seeds and an empty
// line for each seed. ComputeStreamlines relies on this having run.
void CGLStructuredMeshPlane::SetVectorComponents(const double* u, const double* v, const double* w)
{
    // Compares addresses and not contents: passing the same arrays again, even refilled, keeps the
    // statistics, seeds and streamlines as they are.
    if (u == m_u && v == m_v && w == m_w)
        return;
    m_u = u;
    m_v = v;
    m_w = w;
    // Has to follow the three assignments, because FieldOf reads the components from the plane.
    const SpeedStatistics stats = ComputeStreamlineSeeds(FieldOf(*this), m_seedMarks);
    m_speedMin = stats.min;
    m_speedMax = stats.max;
    m_speedMean = stats.mean;
    // A mark equal to m_boundaryCode stands for a seed, and ComputeStreamlines uses the same test,
    // so there is one slot per seed.
    m_streamlineCount = static_cast<int>(std::count(m_seedMarks.begin(), m_seedMarks.end(), m_boundaryCode));
    m_streamlines.assign(static_cast<std::size_t>(m_streamlineCount), CWHPolyLine{});
    m_streamMaxPoints = 0;
    m_streamMeanPoints = 0;
}

// Looks for points and not at the size of the list, since SetVectorComponents already makes an
// empty line for each seed.
int CGLStructuredMeshPlane::HasStreamlines() const
{
    for (const CWHPolyLine& l : m_streamlines)
        if (l.GetPointCount() > 0)
            return 1;
    return 0;
}

// Traces one line per seed in node order into the slots prepared by SetVectorComponents. Without
// seeds, slots or nodes it does nothing.
void CGLStructuredMeshPlane::ComputeStreamlines()
{
    if (m_seedMarks.empty() || m_streamlineCount <= 0 || m_streamlines.empty() || !m_nodes)
        return;
    const StreamlineField field = FieldOf(*this);
    // Built once and shared by all the traces of this run.
    const ElementLocator locator(field);
    std::size_t line = 0;
    for (int n = 0; n < static_cast<int>(m_seedMarks.size()) && line < m_streamlines.size(); ++n)
        if (m_seedMarks[static_cast<std::size_t>(n)] == m_boundaryCode)
            TraceStreamline(field, locator, n, m_streamlines[line++]);
    // Comes after the loop because it works on the whole set of lines. The animation takes its
    // cycle length from m_streamMaxPoints.
    EqualiseStreamlines(m_streamlines, m_streamMaxPoints, m_streamMeanPoints);
}

// Empties the lines but keeps their slots and the seed marks, so ComputeStreamlines can run again
// without new velocity components.
void CGLStructuredMeshPlane::DiscardStreamlines()
{
    for (CWHPolyLine& line : m_streamlines)
        line = CWHPolyLine{};
    m_streamMaxPoints = 0;
    m_streamMeanPoints = 0;
}

// Without animation the lines are drawn once in their own colour. With it they are drawn dimly,
// and a bright part over them grows by one segment per call until the cycle starts again.
void CGLStructuredMeshPlane::DrawStreamlines(int animation)
{
    glLineWidth(GLLineWidthFor(m_streamLineWidth));
    if (m_seedMarks.empty())
        return;
    if (ModelKind() == 6)
        glEnable(GL_DEPTH_TEST);
    // Draws at most count segments from the start of the line. The points are used as stored, with
    // no origin subtracted here; the tracer receives the origin through FieldOf.
    auto segments = [&](const CWHPolyLine& l, int count) {
        glBegin(GL_LINES);
        for (int k = 0; k < count && k + 1 < l.GetPointCount(); ++k) {
            const CWHMeshNodeE* a = l.GetPoint(k);
            const CWHMeshNodeE* b = l.GetPoint(k + 1);
            glVertex3d(a->m_x, a->m_y, a->m_z);
            glVertex3d(b->m_x, b->m_y, b->m_z);
        }
        glEnd();
    };
    if (animation == 0) {
        // Streamlines carry no speed of their own: the single colour serves both types.
        GLColorOf(m_streamColor);
        for (const CWHPolyLine& l : m_streamlines)
            segments(l, l.GetPointCount());
        return;
    }
    glColor3f(0.5f, 0.5f, 0.7f);
    for (const CWHPolyLine& l : m_streamlines)
        segments(l, l.GetPointCount());
    // With a longest line of 5 points the step runs 0, 1, 2, 3, 4 and then back to 0. The counter
    // is shared, so several animated planes advance it together.
    const int next = m_streamMaxPoints - 1 < g_streamAnimationStep + 1 ? 0 : g_streamAnimationStep + 1;
    g_streamAnimationStep = next;
    glColor3f(0, 1, 1);
    // A line of 5 points has 4 segments: step 0 draws one, step 3 draws all, and step 4 is held at
    // min(4, 3) + 1 = 4. Shorter lines stay complete until the cycle restarts.
    for (const CWHPolyLine& l : m_streamlines)
        if (l.GetPointCount() >= 2)
            segments(l, std::min(next, l.GetPointCount() - 2) + 1);
}

// Draws one arrow from a tail that the caller has already shifted to the scene's origin. Vector
// type 0 uses length mode 0, other types mode 1, which needs a mean speed above 0.
void CGLStructuredMeshPlane::DrawVector(double x, double y, double z, double u, double v, double w)
{
    glLineWidth(GLLineWidthFor(m_vectorLineWidth));
    const double s = std::sqrt(u * u + v * v + w * w);
    // Written as a negation so that a speed that is not a number is turned away as well.
    if (!(s > 1e-15))
        return;
    // A mean speed of 0 would make proportional arrows infinite.
    if (m_vectorType != 0 && !(m_speedMean > 0))
        return;
    const CGLArrowShape shape = ArrowOf(*this, m_vectorScale, m_vectorType == 0 ? 0 : 1)
                                    .Shape(x, y, z, u, v, w, m_zScale, m_vectorReference, m_speedMean);
    if (!shape.drawn)
        return;
    if (m_vectorType != 0) {
        const double dx = shape.tip[0] - x, dy = shape.tip[1] - y, dz = shape.tip[2] - z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < 1e-15)
            return;
    }
    SetVectorColour(*this, s);
    const double tail[3] = {x, y, z};
    DrawArrowShape(shape, tail, m_headType);
}

// Draws the velocity as it lies in the plane of the triangle p1, p2, p3. The vector is first
// scaled to its drawn length, then projected, so a flow leaving the surface steeply gives a
// shorter arrow.
void CGLStructuredMeshPlane::DrawSurfaceVector(double x, double y, double z, double u, double v, double w,
                                               const double p1[3], const double p2[3], const double p3[3])
{
    const double s = std::sqrt(u * u + v * v + w * w);
    if (!(s > 1e-15) || (m_vectorType != 0 && !(m_speedMean > 0)))
        return;
    // For type 0 the length is scale times reference at any speed; otherwise it grows with speed
    // over mean speed. With scale 2, reference 5, mean 0.5 and speed 1 the lengths are 10 and 20.
    const double f = m_vectorScale * m_vectorReference / (m_vectorType == 0 ? s : m_speedMean);
    const double a[3] = {u * f, v * f, w * f};
    const double e1[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double e2[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    double b[3] = {a[0], a[1], a[2]};
    // A triangle without area has no normal; the vector is then drawn unprojected.
    if (len > 0) {
        for (double& c : n)
            c /= len;
        if (n[0] * p1[0] + n[1] * p1[1] + n[2] * p1[2] < 0)
            for (double& c : n)
                c = -c;
        // n x (a x n): the part of a in the plane of the triangle.
        const double axn[3] = {a[1] * n[2] - a[2] * n[1], a[2] * n[0] - a[0] * n[2], a[0] * n[1] - a[1] * n[0]};
        // Works only with n at length one. For n = (0, 0, 1) and a = (3, 4, 5), a x n is (4, -3,
        // 0) and b becomes (3, 4, 0).
        b[0] = n[1] * axn[2] - n[2] * axn[1];
        b[1] = n[2] * axn[0] - n[0] * axn[2];
        b[2] = n[0] * axn[1] - n[1] * axn[0];
    }
    // Drawn as an arrow of exactly that vector.
    const double bs = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    // Nothing is left when the flow is at right angles to the triangle.
    if (!(bs > 1e-15))
        return;
    glLineWidth(GLLineWidthFor(m_vectorLineWidth));
    const CGLArrowShape shape = ArrowOf(*this, 1, 1).Shape(x, y, z, b[0], b[1], b[2], m_zScale, 1, 1);
    if (!shape.drawn)
        return;
    // The colour follows the full speed and not the projected length.
    SetVectorColour(*this, s);
    const double tail[3] = {x, y, z};
    DrawArrowShape(shape, tail, m_headType);
}

// Walks the nodes at the chosen skips and leaves out inactive ones. Kind 7 is walked as a plain
// list with one skip, the other kinds by rows and columns. Missing velocity components count as
// zero.
void CGLStructuredMeshPlane::DrawVectors(int is2D, int vectorAnimation)
{
    (void)is2D;
    if (!m_nodes)
        return;
    const int kind = ModelKind();
    if (kind == 6 && !m_showShading && !m_showContours)
        glEnable(GL_DEPTH_TEST);
    // Raises the tails of the gridded kinds by a thousandth of the scene's height, so that arrows
    // do not sink into the surface they start on.
    const double lift = SceneZSpan() * 0.001;
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    auto comp = [](const double* a, int k) { return a ? a[k] : 0.0; };
    auto tailZ = [&](int n) { return (m_vectorsAtZ && m_zValues ? m_zValues[n] : m_nodes[n].m_z) - oz; };
    // On a thinned plane the skips count the drawn grid lines.
    auto skip = [](int userSkip, int stride, int lines) {
        return static_cast<int>(std::min<long long>(static_cast<long long>(std::max(1, userSkip)) * stride,
                                                    std::max(lines, 1)));
    };
    const int skipI = skip(m_vectorSkipI, m_thinning.i, m_nI), skipJ = skip(m_vectorSkipJ, m_thinning.j, m_nJ);
    const int layer = std::min(m_nodeCount, m_nI * m_nJ);
    if (kind == 7) {
        for (int n = 0; n < layer; n += skipI)
            if (m_nodes[n].m_type != m_inactiveCode)
                DrawVector(m_nodes[n].m_x - ox, m_nodes[n].m_y - oy, tailZ(n), comp(m_u, n), comp(m_v, n),
                           comp(m_w, n));
    } else {
        for (int j = 0; j < m_nJ; j += skipJ) {
            // Value 1 draws the even rows, other non-zero values the odd ones, and 0 draws both.
            if ((vectorAnimation == 1 && j % 2 != 0) || (vectorAnimation != 0 && vectorAnimation != 1 && j % 2 == 0))
                continue;
            for (int i = 0; i < m_nI; i += skipI) {
                const int n = i + j * m_nI;
                if (n >= layer || m_nodes[n].m_type == m_inactiveCode)
                    continue;
                const double x = m_nodes[n].m_x - ox, y = m_nodes[n].m_y - oy, z = tailZ(n) + lift;
                if (m_vectorsOnSurface && m_zValues) {
                    // The last column and row take the neighbour before them, so a triangle can be
                    // formed there too. On a grid one node wide that neighbour may not exist,
                    // which the next test catches.
                    const int ni = i + 1 < m_nI ? n + 1 : n - 1;
                    const int nj = j + 1 < m_nJ ? n + m_nI : n - m_nI;
                    if (ni < 0 || nj < 0 || ni >= layer || nj >= layer)
                        continue;
                    const double p1[3] = {x, y, m_zValues[n] + lift - oz};
                    const double p2[3] = {m_nodes[ni].m_x - ox, m_nodes[ni].m_y - oy, m_zValues[ni] + lift - oz};
                    const double p3[3] = {m_nodes[nj].m_x - ox, m_nodes[nj].m_y - oy, m_zValues[nj] + lift - oz};
                    DrawSurfaceVector(x, y, z, comp(m_u, n), comp(m_v, n), comp(m_w, n), p1, p2, p3);
                } else {
                    DrawVector(x, y, z, comp(m_u, n), comp(m_v, n), comp(m_w, n));
                }
            }
        }
    }
    if (kind == 6)
        glEnable(GL_DEPTH_TEST);
}
