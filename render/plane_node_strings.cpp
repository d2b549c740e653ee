// The node-string records of a plane and their pass: strings as lines over the mesh with the
// arrows of inflow and outflow, culvert and sub-domain boxes, weir sides, then the storm track.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/mesh_plane.h"
#include "render/plane_drawing.h"
#include "render/plot_glyphs.h"

using namespace plane_drawing;

// Keeps a plane's node-string records and draws them, followed by the storm track.
// AllocateNodeStrings sizes the table first; the setters then fill records by index.
// DrawNodeStrings sets the point size and line width and runs a NodeStringPass, which sends a
// record to NodeList when it holds explicit node ids and to Range when it holds a block of grid
// indices. Both draw in world coordinates less the drawing origin and share one arrow object, so
// the arrow's colour is set again for each record.
void CGLStructuredMeshPlane::AllocateNodeStrings(int n)
{
    m_nodeStrings.clear();
    m_nodeStringCount = n;
    if (n > 0)
        m_nodeStrings.resize(static_cast<std::size_t>(n));
    else
        m_nodeStringCount = 0;
}

// Null for an index outside the table; both setters test for it and then do nothing.
CGLNodeString* CGLStructuredMeshPlane::NodeString(int k)
{
    return k >= 0 && k < static_cast<int>(m_nodeStrings.size()) ? &m_nodeStrings[static_cast<std::size_t>(k)] : nullptr;
}

void CGLStructuredMeshPlane::SetNodeString(int k, int kind, int i1, int j1, int i2, int j2)
{
    if (CGLNodeString* s = NodeString(k))
        s->Set(kind, i1, j1, i2, j2);
}

void CGLStructuredMeshPlane::SetNodeStringEx(int k, int kind, int i1, int j1, int i2, int j2, int flowType)
{
    if (CGLNodeString* s = NodeString(k))
        s->SetEx(kind, i1, j1, i2, j2, flowType);
}

namespace {

// The pass over one plane: positions in drawing coordinates.
class NodeStringPass {
public:
    // The origins are read once here, so a pass serves a single draw and is not kept across a
    // change of origin.
    explicit NodeStringPass(const CGLStructuredMeshPlane& p) : m_p(p), m_ox(OriginX()), m_oy(OriginY()), m_oz(OriginZ())
    {
        m_arrow.m_colorType = 0;
        m_arrow.m_color = 0x7B7BFF;
        m_arrow.m_headType = 0;
        m_arrow.m_lineWidth = 10.0f;
        m_arrow.m_headLength = 0.3;
    }

    void Record(const CGLNodeString& s)
    {
        if (s.IsNodeList())
            NodeList(s);
        else
            Range(s);
    }

    void StormTrack()
    {
        const CGLStructuredMeshPlane& p = m_p;
        if (p.m_stormTrackCount <= 0 || !p.m_stormX || !p.m_stormY || !p.m_stormRadius)
            return;
        // The track lies flat at the top of the scene's z range instead of following the mesh.
        const double z = SceneZMax() - m_oz;
        glBegin(GL_LINES);
        for (int k = 0; k + 1 < p.m_stormTrackCount; ++k) {
            glVertex3d(p.m_stormX[k] - m_ox, p.m_stormY[k] - m_oy, z);
            glVertex3d(p.m_stormX[k + 1] - m_ox, p.m_stormY[k + 1] - m_oy, z);
        }
        glEnd();
        // A track of one point has no line but still gets its circle.
        for (int k = 0; k < p.m_stormTrackCount; ++k) {
            glBegin(GL_LINE_LOOP);
            // Thirty points 12 degrees apart make the full circle; the line loop joins the last,
            // at 348 degrees, to the first.
            for (int a = 0; a < 30; ++a) {
                const double rad = a * 12 * 3.14159265358979 / 180;
                glVertex3d(p.m_stormX[k] + p.m_stormRadius[k] * std::cos(rad) - m_ox,
                           p.m_stormY[k] + p.m_stormRadius[k] * std::sin(rad) - m_oy, z);
            }
            glEnd();
        }
    }

private:
    bool Valid(int n) const { return n >= 0 && n < m_p.m_nodeCount; }
    bool InMesh(int i, int j) const { return i >= 0 && j >= 0 && i < m_p.m_nI && j < m_p.m_nJ; }
    // Nodes are stored row by row with i running fastest: with m_nI = 50, i = 7 and j = 4 give
    // 207. The line methods recover i with % and j with /.
    int At(int i, int j) const { return i + j * m_p.m_nI; }
    const CWHMeshNode& Node(int n) const { return m_p.m_nodes[n]; }
    // No range check here: NodeList tests its ids and Range its far corner before they draw.
    void Vertex(int n) const { glVertex3d(Node(n).m_x - m_ox, Node(n).m_y - m_oy, Node(n).m_z - m_oz); }
    void Segment(int a, int b) const
    {
        glBegin(GL_LINES);
        Vertex(a);
        Vertex(b);
        glEnd();
    }
    // An arrow from s (drawing x, y) along d, scale applied by the arrow.
    void Arrow(double sx, double sy, double z, double dx, double dy, double scale)
    {
        // Coincident points give length 0 and no arrow; the negated test also turns away a NaN
        // length.
        const double len = std::hypot(dx, dy);
        if (!(len > 0))
            return;
        m_arrow.m_scale = scale;
        m_arrow.Draw(sx, sy, z, dx, dy, 0, len, len, 1, len, len);
    }

    void NodeList(const CGLNodeString& s)
    {
        const int n = std::min(s.m_nodeIdCount, static_cast<int>(s.m_nodeIds.size()));
        if (n < 2)
            return;
        // All ids are tested before the first segment, so a bad one cannot leave half a string
        // drawn.
        for (int k = 0; k < n; ++k)
            if (!Valid(s.m_nodeIds[static_cast<std::size_t>(k)]))
                return;  // an entry outside the mesh: the record is skipped
        glColor3f(0.5f, 0, 1);
        // The last two ids only place the arrow, so the line ends at index n - 3. With n = 5 the
        // segments are 0-1 and 1-2, and entries 3 and 4 make the arrow.
        for (int e = 0; e + 1 <= n - 3; ++e)
            Segment(s.m_nodeIds[static_cast<std::size_t>(e)], s.m_nodeIds[static_cast<std::size_t>(e) + 1]);
        const CWHMeshNode& A = Node(s.m_nodeIds[static_cast<std::size_t>(n) - 2]);
        const CWHMeshNode& B = Node(s.m_nodeIds[static_cast<std::size_t>(n) - 1]);
        const double dx = B.m_x - A.m_x, dy = B.m_y - A.m_y;
        m_arrow.m_color = 0xFF007D;
        const double ax = A.m_x - m_ox, ay = A.m_y - m_oy, az = A.m_z - m_oz;
        // Both arrows lie on the side of A away from B. With A at x = 10 and B at x = 13, kinds 2
        // and 3 run from 10 to 4 at scale 2, and the other kinds start at 4 and run to 10.
        if (s.m_kind == 2 || s.m_kind == 3)
            Arrow(ax, ay, az, -dx, -dy, 2.0);
        else
            Arrow(ax - 2 * dx, ay - 2 * dy, az, dx, dy, 2.0);
    }

    // Middle node of a line of nodes (indices along it, lower end first).
    int Middle(const std::vector<int>& line) const
    {
        const int N = static_cast<int>(line.size()) - 1;
        // A single node is its own middle. Both callers pass at least one node, so the -1, which
        // Node could not take, does not reach them.
        if (N < 1)
            return line.empty() ? -1 : line[0];
        auto seg = [&](int q) { return PlanarDistance(Node(line[static_cast<std::size_t>(q)]), Node(line[static_cast<std::size_t>(q) + 1])); };
        double T = 0;
        for (int q = 0; q < N; ++q)
            T += seg(q);
        const double H = T / 2;
        int m = line[static_cast<std::size_t>(N / 2)];
        double b = H - seg(0);
        double c = 0;
        for (int q = 1; q <= N - 1; ++q) {
            c += seg(q);
            if (std::fabs(H - c) < b) {
                b = std::fabs(H - c);
                m = line[static_cast<std::size_t>(q)];
            }
        }
        return m;
    }

    // The outward point from the middle node away from its active neighbours across the line;
    // false when neither neighbour is active.
    bool Outward(int m, int n1i, int n1j, int n2i, int n2j, double& ox, double& oy) const
    {
        // The arrow length grows with the mesh: 100 rows give 5 vector references, fewer than 40
        // give 1, and 400 or more give 20.
        int f = m_p.m_nJ / 20;
        f = std::clamp(f, 1, 20);
        const double s = m_p.m_vectorReference;
        bool found = false;
        // An active neighbour overwrites the point found from the one before, so the second
        // decides when both are active.
        for (auto [ni, nj] : {std::pair{n1i, n1j}, std::pair{n2i, n2j}}) {
            if (!InMesh(ni, nj))
                continue;
            const int nb = At(ni, nj);
            if (Node(nb).m_type != m_p.m_activeCode)
                continue;
            const double dx = Node(m).m_x - Node(nb).m_x, dy = Node(m).m_y - Node(nb).m_y;
            const double len = std::hypot(dx, dy);
            if (!(len > 0))
                continue;
            // The step goes from the neighbour through the node and beyond: node at x = 100,
            // neighbour at 90, f = 5 and s = 2 give 110, in world coordinates.
            ox = Node(m).m_x + dx / len * f * s;
            oy = Node(m).m_y + dy / len * f * s;
            found = true;
        }
        return found;
    }

    // inward: 1 arrow towards the string, -1 away from it, 0 none.
    void KindArrow(int m, double ox, double oy, int direction)
    {
        // The arrow is drawn at height 0 in drawing coordinates, not at the node's own z.
        const double px = Node(m).m_x, py = Node(m).m_y;
        if (direction > 0)
            Arrow(ox - m_ox, oy - m_oy, 0, px - ox, py - oy, 1.0);
        else if (direction < 0)
            Arrow(px - m_ox, py - m_oy, 0, ox - px, oy - py, 1.0);
    }

    static int DirectionOfKind(int kind)
    {
        if (kind == 1)
            return 1;
        if (kind == 2 || kind == 3)
            return -1;
        return 0;
    }

    // A line along J at column i from j1 to j2, with its arrow in `direction`.
    void LineAlongJ(int i, int j1, int j2, int direction)
    {
        std::vector<int> line;
        for (int j = j1; j <= j2; ++j)
            line.push_back(At(i, j));
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
            Segment(line[k], line[k + 1]);
        // The neighbours across the line are in the middle node's row, at columns i + 1 and i - 1.
        // On a mesh edge one of them is outside, and Outward skips it.
        const int m = Middle(line);
        double ox = 0, oy = 0;
        if (direction != 0 && Outward(m, i + 1, m / m_p.m_nI, i - 1, m / m_p.m_nI, ox, oy))
            KindArrow(m, ox, oy, direction);
    }

    void LineAlongI(int j, int i1, int i2, int direction)
    {
        std::vector<int> line;
        for (int i = i1; i <= i2; ++i)
            line.push_back(At(i, j));
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
            Segment(line[k], line[k + 1]);
        // As in LineAlongJ with the axes exchanged: the neighbours are in the middle node's
        // column, at rows j + 1 and j - 1.
        const int m = Middle(line);
        double ox = 0, oy = 0;
        if (direction != 0 && Outward(m, m % m_p.m_nI, j + 1, m % m_p.m_nI, j - 1, ox, oy))
            KindArrow(m, ox, oy, direction);
    }

    void Range(const CGLNodeString& s)
    {
        // NodeList leaves its own colour in the shared arrow, so it is set back here.
        m_arrow.m_color = 0x7B7BFF;
        if (s.m_i1 < 0 || s.m_j1 < 0 || s.m_i2 < 0 || s.m_j2 < 0)
            return;  // an unusable record is skipped, the others still drawn
        const int i1 = std::min(s.m_i1, s.m_i2), i2 = std::max(s.m_i1, s.m_i2);
        const int j1 = std::min(s.m_j1, s.m_j2), j2 = std::max(s.m_j1, s.m_j2);
        // After the sort, (i2, j2) is the corner with the highest node index, and no index is
        // negative, so this one test covers every node of the block.
        if (!InMesh(i2, j2) || At(i2, j2) >= m_p.m_nodeCount)
            return;
        glColor3f(1, 0.5f, 0.5f);
        // Used for kind -4: a negative flow type gives an arrow towards the line, a positive one
        // an arrow away from it.
        const int weirSide = s.m_flowType < 0 ? 1 : s.m_flowType > 0 ? -1 : 0;
        // Single nodes and single lines leave here, so the code after them can count on two or
        // more nodes in both directions.
        if (i1 == i2 && j1 == j2) {
            glBegin(GL_POINTS);
            Vertex(At(i1, j1));
            glEnd();
            return;
        }
        if (i1 == i2) {
            LineAlongJ(i1, j1, j2, s.m_kind == -4 ? weirSide : DirectionOfKind(s.m_kind));
            return;
        }
        if (j1 == j2) {
            LineAlongI(j1, i1, i2, DirectionOfKind(s.m_kind));
            return;
        }
        auto row = [&](int j) {
            for (int i = i1; i < i2; ++i)
                Segment(At(i, j), At(i + 1, j));
        };
        auto column = [&](int i) {
            for (int j = j1; j < j2; ++j)
                Segment(At(i, j), At(i, j + 1));
        };
        if (s.m_kind == -333 || s.m_kind == -10 || s.m_kind == -9) {
            // Kind -9 points from two opposite corners to the middle, -10 from the middle to those
            // corners, and -333 has no arrows.
            if (s.m_kind != -333) {
                const CWHMeshNode& A = Node(At(i1, j1));
                const CWHMeshNode& B = Node(At(i2, j2));
                const double mx = (A.m_x + B.m_x) / 2, my = (A.m_y + B.m_y) / 2;
                if (s.m_kind == -9) {
                    Arrow(A.m_x - m_ox, A.m_y - m_oy, A.m_z - m_oz, mx - A.m_x, my - A.m_y, 1.0);
                    Arrow(B.m_x - m_ox, B.m_y - m_oy, B.m_z - m_oz, mx - B.m_x, my - B.m_y, 1.0);
                } else {
                    const double mz = (A.m_z + B.m_z) / 2 - m_oz;
                    Arrow(mx - m_ox, my - m_oy, mz, A.m_x - mx, A.m_y - my, 1.0);
                    Arrow(mx - m_ox, my - m_oy, mz, B.m_x - mx, B.m_y - my, 1.0);
                }
                // Set after the arrows, so that the outline does not depend on the colour their
                // drawing leaves behind.
                glColor3f(0.75f, 0.5f, 0.3f);
            } else {
                glColor3f(1, 0.5f, 0.5f);
            }
            row(j1);
            row(j2);
            column(i1);
            column(i2);
            return;
        }
        for (int j = j1; j <= j2; ++j)
            row(j);
        for (int i = i1; i <= i2; ++i)
            column(i);
        if (s.m_kind == -4) {
            // The size of the flow type picks the axis and its sign the side: 2 is column i2, -2
            // column i1, 1 row j1 and -1 row j2. That side is drawn again over the grid to get its
            // arrow; other values add none.
            const int f = s.m_flowType;
            if (f == 2 || f == -2)
                LineAlongJ(f < 0 ? i1 : i2, j1, j2, weirSide);
            else if (f == 1 || f == -1)
                LineAlongI(f > 0 ? j1 : j2, i1, i2, weirSide);
        }
    }

    const CGLStructuredMeshPlane& m_p;
    double m_ox, m_oy, m_oz;
    CGLPlotVectorAtNode m_arrow;
};

}  // namespace

void CGLStructuredMeshPlane::DrawNodeStrings()
{
    if (!m_nodes)
        return;
    glPointSize(GLPointSizeFor(50.0f));
    glLineWidth(2.0f);
    NodeStringPass pass(*this);
    // The smaller of the count and the table size bounds the loop, should the two ever differ.
    const int count = std::min(m_nodeStringCount, static_cast<int>(m_nodeStrings.size()));
    for (int k = 0; k < count; ++k)
        pass.Record(m_nodeStrings[static_cast<std::size_t>(k)]);
    pass.StormTrack();
}
