// The filled passes of a mesh plane: the shaded surface with its wet and dry parts, the
// water surface and water-body walls of the 3D view, the dry-area texture, the renderer's
// separate shading pass and the animated water texture.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/mesh_plane.h"
#include "render/mesh_plane_cells.h"
#include "render/plane_drawing.h"
#include "render/plane_geometry.h"

using namespace plane_drawing;
using plane_geometry::CutPolygon;
using plane_geometry::CutVertex;

namespace {

// Turns 2D texturing on and leaves it on, so a caller that wants plain colour afterwards has to
// disable it again. It may not be called between glBegin and glEnd, where OpenGL refuses both
// calls.
void BindTextureSlot(int slot)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, TextureName(slot));
}

// Process-wide phases of the water animation.
float g_waterPhase1 = 0.0f;
// DrawWaterTexture moves the two phases by 0.003 in opposite directions on every call that passes
// its checks. The pace of the animation therefore follows the number of draws, of whichever
// planes, and not the clock.
float g_waterPhase2 = 0.0f;

// Vertex and colour arrays reused from frame to frame so that a large plane does not
// allocate on every draw.
struct SurfaceArrays {
    // Three floats per vertex; the normals are filled for the 3D view alone, as the 2D view sets
    // one constant normal.
    std::vector<float> vertices, normals;
    // One packed colour per vertex, which OpenGL reads as four unsigned bytes.
    std::vector<std::uint32_t> colours;
    // Three entries per triangle. They are positions in the walked lattice when the 2D view draws
    // from one, and node numbers otherwise.
    std::vector<unsigned> indices;
};
// One instance serves every plane, so its contents hold for a single draw. Whatever a draw reads
// it must first clear or resize and fill itself.
SurfaceArrays& Arrays()
{
    static SurfaceArrays arrays;
    return arrays;
}

}  // namespace

// Draws the water as a sheet of its own at the heights in m_zValues, for a 3D plane whose
// m_notWaterSurface is set. Cells come from ForEachCell and are drawn as quads when all four
// corners are wet; a cell with one dry corner is left out whole and not cut.
void CGLStructuredMeshPlane::DrawWaterSurface3D(int is2D, int fastDraw, int waterTextureOn)
{
    const int kind = ModelKind();
    if (is2D || !m_notWaterSurface || fastDraw || !m_depths || !m_showShading || kind == 6 || kind == 7 ||
        !m_zValues || !m_nodes)
        return;
    BindTextureSlot(3);
    if (!waterTextureOn)
        glDisable(GL_TEXTURE_2D);
    // Cells per texture unit, taken from the shorter side of the grid. With 101 by 41 nodes n is
    // 40, so the coordinate runs from 0 to 1 along the short side and to 2.5 along the long one.
    // The lower limit of 1 keeps the division defined on a grid one cell wide or less.
    const int n = std::max(1, std::min(m_nI, m_nJ) - 1);
    const int tall = SceneIsTall();
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    const double minDepth = MinDepth();
    const double span = m_rangeMax - m_rangeMin;
    // A depth equal to the minimum counts as wet.
    auto wet = [&](int k) { return m_depths[k] >= minDepth; };
    auto corner = [&](int k) {
        const int i = k % m_nI, j = k / m_nI;
        if (tall)
            glTexCoord2d(static_cast<double>(i) / n, static_cast<double>(j) / n);
        else
            glTexCoord2d(static_cast<double>(j) / n, static_cast<double>(i) / n);
        // Red and green climb from 0.55 at m_rangeMin to 1 at m_rangeMax while blue stays 1, so
        // higher water is paler. For a range of 2 to 4, a height of 3 gives 0.225 + 0.55 = 0.775.
        if (!waterTextureOn) {
            // A zero display range gives the middle of the blue ramp.
            const double c = span != 0 ? (m_zValues[k] - m_rangeMin) * 0.45 / span + 0.55 : 0.775;
            glColor4d(c, c, 1, m_opacity);
        }
        glVertex3d(m_nodes[k].m_x - ox, m_nodes[k].m_y - oy, m_zValues[k] - oz);
    };
    // With the texture on, corner() sets no colour, so this one tint and its fixed opacity of 0.65
    // hold for the whole sheet.
    if (waterTextureOn)
        glColor4d(0.75, 0.75, 1, 0.65);
    glBegin(GL_QUADS);
    ForEachCell([&](int a, int b, int c, int d) {
        if (!wet(a) || !wet(b) || !wet(c) || !wet(d))
            return;
        // The factor 15 exaggerates the slopes for the normal alone, so that nearly flat water
        // still shows relief under lighting. The vertices keep their real heights, and the one
        // normal from a, b and c serves the whole quad.
        const double pa[3] = {m_nodes[a].m_x, m_nodes[a].m_y, 15 * m_zValues[a]};
        const double pb[3] = {m_nodes[b].m_x, m_nodes[b].m_y, 15 * m_zValues[b]};
        const double pc[3] = {m_nodes[c].m_x, m_nodes[c].m_y, 15 * m_zValues[c]};
        double nrm[3];
        plane_geometry::TriangleNormal(pa, pb, pc, nrm);
        glNormal3dv(nrm);
        corner(a);
        corner(b);
        corner(c);
        corner(d);
    });
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// Sorts the plane's triangles first and draws them afterwards. Those that can be drawn whole go
// into an index list and leave in one batch, indexed in 2D and with unshared vertices in 3D. Those
// with a dry corner are either dropped or put aside, to be cut by DrawWetDryTriangle at the end.
void CGLStructuredMeshPlane::DrawShadedSurface(int is2D, int fastDraw)
{
    if (!m_showShading || !m_values || !m_zValues || fastDraw || !m_nodes)
        return;
    const int kind = ModelKind();
    glDisable(GL_TEXTURE_2D);
    // In the remaining 2D case the depth test stays as the caller left it, which is why the
    // indexed draw below asks for its state.
    if (kind == 6 || !is2D)
        glEnable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    const double minDepth = MinDepth();
    // In 3D, having depths is enough to tell wet from dry. In 2D the dry area must also be both
    // shown and transparent; otherwise the triangles are coloured whole, dry corners included.
    const bool wetDry = m_depths && (!is2D || (m_showDryArea && m_transparentDryArea));
    // When false, in 3D on a plane that is not the water surface, a triangle with a dry corner is
    // dropped completely instead of being cut.
    const bool cutDry = is2D || !m_notWaterSurface;
    const bool hybrid = kind == 7;
    // Without m_shadeOnSurface the shaded value itself serves as the height.
    auto height = [&](int k) { return m_shadeOnSurface ? m_zValues[k] : m_values[k]; };
    // Reads m_depths without a check, so it may be called only where wetDry has already
    // established that depths exist.
    auto allWet = [&](int a, int b, int c) {
        return m_depths[a] >= minDepth && m_depths[b] >= minDepth && m_depths[c] >= minDepth;
    };

    // Clearing keeps the memory of earlier frames, and it has to come before the first take() or
    // triangles of the previous plane would be drawn again.
    SurfaceArrays& arrays = Arrays();
    arrays.indices.clear();
    std::vector<int> partial;  // triangles with a dry corner, cut one by one
    // The 2D view of the structured kinds draws from arrays of the walked node lattice only,
    // so that a thinned or zoomed plane hands OpenGL no more vertices than it draws.
    const bool lattice = is2D && kind != 6 && kind != 7;
    // Corners a, b, c as nodes, and as the entries of the vertex arrays.
    auto take = [&](int a, int b, int c, int va, int vb, int vc) {
        // The test works on node numbers, and partial stores node numbers too, because
        // DrawWetDryTriangle looks its corners up in the plane. Only the index list uses va, vb
        // and vc. A wholly dry triangle also lands in partial.
        if (wetDry && !allWet(a, b, c)) {
            if (cutDry)
                partial.insert(partial.end(), {a, b, c});
            return;
        }
        arrays.indices.insert(arrays.indices.end(),
                              {static_cast<unsigned>(va), static_cast<unsigned>(vb), static_cast<unsigned>(vc)});
    };
    if (lattice)
        ForEachLatticeCell([&](int a, int b, int c, int d, int la, int lb, int lc, int ld) {
            take(a, b, c, la, lb, lc);
            take(a, c, d, la, lc, ld);
        }, m_thinning);
    else
        ForEachCell([&](int a, int b, int c, int d) {
            take(a, b, c, a, b, c);
            // In a hybrid plane a cell whose fourth corner repeats the first is a triangle, and
            // its second half would have no area.
            if (!(hybrid && a == d))
                take(a, c, d, a, c, d);
        });

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    const std::size_t count = arrays.indices.size();
    // Has to run before Colours and ColourOf below, since it hands the cache the scheme, range and
    // opacity that the colours depend on.
    m_shadingColours.Prepare(m_nodeCount, m_colorScheme, m_colorInvert, m_rangeMin, m_rangeMax, m_opacity);
    // The origin is subtracted in double precision before the result is narrowed to float. Near
    // 500000 a float moves in steps of 1/32, which would make fine meshes with large world
    // coordinates jitter.
    auto position = [&](std::size_t k, int n) {
        arrays.vertices[3 * k] = static_cast<float>(m_nodes[n].m_x - ox);
        arrays.vertices[3 * k + 1] = static_cast<float>(m_nodes[n].m_y - oy);
        arrays.vertices[3 * k + 2] = static_cast<float>(height(n) - oz);
    };
    if (is2D) {
        // Shared vertices with one constant normal: one indexed draw of every triangle, the
        // colours from the cache.
        const std::uint32_t* colours = m_shadingColours.Colours();
        if (lattice) {
            // The lattice has one node more than cells in each direction: 10 by 5 cells need 11 *
            // 6 = 66 entries. The strides must be those given to ForEachLatticeCell and
            // ForEachCellNode, or the indices would not fit the arrays.
            const std::size_t size = static_cast<std::size_t>(CellRange(true, m_thinning.i).Cells() + 1) *
                                     static_cast<std::size_t>(CellRange(false, m_thinning.j).Cells() + 1);
            arrays.vertices.resize(size * 3);
            arrays.colours.resize(size);
            ForEachCellNode([&](int n, int l) {
                position(static_cast<std::size_t>(l), n);
                arrays.colours[static_cast<std::size_t>(l)] = m_shadingColours.ColourOf(n, m_values[n]);
            }, m_thinning);
            colours = arrays.colours.data();
        } else {
            // Here the indices are node numbers, so every node needs an entry, whether a triangle
            // uses it or not.
            const std::size_t nodes = static_cast<std::size_t>(m_nodeCount);
            arrays.vertices.resize(nodes * 3);
            for (std::size_t k = 0; k < nodes; ++k) {
                position(k, static_cast<int>(k));
                // The returned colour is not needed: the call brings the node's entry in the cache
                // up to date, and the draw reads the cache through the pointer taken above.
                m_shadingColours.ColourOf(static_cast<int>(k), m_values[k]);
            }
        }
        glNormal3d(0, 0, 1);
        // OpenGL keeps just the address and reads the data at the draw call, so the arrays must
        // not be resized between here and glDrawElements.
        glVertexPointer(3, GL_FLOAT, 0, arrays.vertices.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
        if (count) {
            // A depth offset left on by a pass before (a text, the legend) does nothing without
            // the depth test, but it takes every triangle through the driver's slow path: off
            // for this draw, and on again after it.
            const bool offset = !glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_POLYGON_OFFSET_FILL);
            if (offset)
                glDisable(GL_POLYGON_OFFSET_FILL);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, arrays.indices.data());
            if (offset)
                glEnable(GL_POLYGON_OFFSET_FILL);
        }
    } else {
        // Each triangle has its own normal from the (exaggerated) heights: unshared vertices.
        arrays.vertices.resize(count * 3);
        // In this branch count is the number of vertices, three for each triangle, because a
        // corner shared by two triangles needs a different normal in each.
        arrays.colours.resize(count);
        arrays.normals.resize(count * 3);
        for (std::size_t t = 0; t + 2 < count; t += 3) {
            double p[3][3];
            for (int k = 0; k < 3; ++k) {
                // The lattice is used in 2D only, so in this branch an index is a node number.
                const int n = static_cast<int>(arrays.indices[t + static_cast<std::size_t>(k)]);
                p[k][0] = m_nodes[n].m_x;
                p[k][1] = m_nodes[n].m_y;
                // These heights shape the normal alone; position() sets the drawn height. On the
                // surface they are exaggerated 15 times, as in DrawWaterSurface3D, and otherwise
                // the node's own m_z is taken as it is.
                p[k][2] = m_shadeOnSurface ? 15 * m_zValues[n] : m_nodes[n].m_z;
            }
            double nrm[3];
            plane_geometry::TriangleNormal(p[0], p[1], p[2], nrm);
            for (int k = 0; k < 3; ++k) {
                const std::size_t v = t + static_cast<std::size_t>(k);
                const int n = static_cast<int>(arrays.indices[v]);
                // Vertex v belongs to this triangle alone, and the same index v fills positions,
                // colours and normals, which keeps the three arrays in step for glDrawArrays.
                position(v, n);
                arrays.colours[v] = m_shadingColours.ColourOf(n, m_values[n]);
                for (int d = 0; d < 3; ++d)
                    arrays.normals[3 * v + static_cast<std::size_t>(d)] = static_cast<float>(nrm[d]);
            }
        }
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, arrays.vertices.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, arrays.colours.data());
        glNormalPointer(GL_FLOAT, 0, arrays.normals.data());
        if (count)
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
        // An enabled normal array would be read by the next array draw too, and the 2D branch
        // supplies none.
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);

    // The cut triangles follow in immediate mode, because clipping creates corners that are not
    // nodes and so have no entry in the arrays.
    for (std::size_t t = 0; t + 2 < partial.size(); t += 3)
        DrawWetDryTriangle(partial[t], partial[t + 1], partial[t + 2]);
}

// Draws the wet part of one triangle and closes it with an upright wall along the water's edge.
// The corners are a, b and c as node numbers. Position, value and bed height travel together
// through the clipping, so the new corners on the edge have all of them.
void CGLStructuredMeshPlane::DrawWetDryTriangle(int a, int b, int c)
{
    if (!m_nodes || !m_values || !m_zValues)
        return;
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    const double minDepth = MinDepth();
    CutPolygon tri;
    tri.count = 3;
    const int corners[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        const int n = corners[k];
        CutVertex& v = tri.v[k];
        // Slots 0 to 2 hold the position on the surface, 3 the value to be coloured and 4 the bed
        // height under the corner. The key, the depth, decides where the cut runs.
        v.a[0] = m_nodes[n].m_x - ox;
        v.a[1] = m_nodes[n].m_y - oy;
        v.a[2] = m_zValues[n] - oz;
        v.a[3] = m_values[n];
        v.a[4] = m_nodes[n].m_z - oz;
        // Without depths every corner sits exactly on the threshold, which the depth tests of the
        // shading passes count as wet.
        v.key = m_depths ? m_depths[n] : minDepth;
    }
    double p[3][3];
    for (int k = 0; k < 3; ++k) {
        const int n = corners[k];
        p[k][0] = m_nodes[n].m_x;
        p[k][1] = m_nodes[n].m_y;
        // The same choice of heights as in DrawShadedSurface, and taken from the uncut triangle,
        // so that a cut triangle is lit like its whole neighbours.
        p[k][2] = m_shadeOnSurface ? 15 * m_zValues[n] : m_nodes[n].m_z;
    }
    double nrm[3];
    plane_geometry::TriangleNormal(p[0], p[1], p[2], nrm);
    // Works out the colour from the value directly, since a corner made by the cut belongs to no
    // node and has no place in the colour cache.
    auto colour = [&](double value) {
        float r = 0, g = 0, bl = 0;
        GetColor(value, m_rangeMin, m_rangeMax, r, g, bl);
        glColor4f(r, g, bl, m_opacity);
    };
    CutPolygon wet;
    plane_geometry::ClipAtThreshold(tri, minDepth, true, wet);
    // One dry corner leaves a wet part with four corners and two dry ones leave three, hence a
    // polygon and not a triangle. Nothing is drawn when no part is wet.
    if (wet.count) {
        glBegin(GL_POLYGON);
        glNormal3dv(nrm);
        for (int k = 0; k < wet.count; ++k) {
            colour(wet.v[k].a[3]);
            glVertex3d(wet.v[k].a[0], wet.v[k].a[1], wet.v[k].a[2]);
        }
        glEnd();
    }
    CutVertex s, t;
    // The wall stands on the line where the depth equals the minimum and reaches from the surface,
    // slot 2, down to the bed, slot 4. Its corners go down at s and up at t, round the quad, and
    // both corners of an end share that end's colour.
    if (plane_geometry::ThresholdLine(tri.v, minDepth, s, t)) {
        glBegin(GL_QUADS);
        colour(s.a[3]);
        glVertex3d(s.a[0], s.a[1], s.a[2]);
        glVertex3d(s.a[0], s.a[1], s.a[4]);
        colour(t.a[3]);
        glVertex3d(t.a[0], t.a[1], t.a[4]);
        glVertex3d(t.a[0], t.a[1], t.a[2]);
        glEnd();
    }
}

// Draws the dry part of one triangle at bed height in light grey, textured on request. It binds
// the texture itself, so it must be called outside glBegin and glEnd, and it leaves texturing on
// for the caller to turn off.
void CGLStructuredMeshPlane::DrawDryTriangle(int a, int b, int c, int textureOn)
{
    if (!m_nodes)
        return;
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    const double minDepth = MinDepth();
    // For kind 6 the dry part is raised by a tenth of the scene's height; for the other kinds it
    // lies on the bed.
    const double lift = ModelKind() == 6 ? 0.1 * SceneZSpan() : 0.0;
    if (textureOn)
        BindTextureSlot(0);
    else
        glDisable(GL_TEXTURE_2D);
    glColor4f(0.8f, 0.8f, 0.8f, m_opacity);
    CutPolygon tri;
    tri.count = 3;
    const int corners[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        const int n = corners[k];
        tri.v[k].a[0] = m_nodes[n].m_x - ox;
        tri.v[k].a[1] = m_nodes[n].m_y - oy;
        tri.v[k].a[2] = m_nodes[n].m_z + lift - oz;
        // Without depths the corners are put above the threshold, on the wet side, so that nothing
        // counts as dry.
        tri.v[k].key = m_depths ? m_depths[n] : minDepth + 1;
    }
    CutPolygon dry;
    plane_geometry::ClipAtThreshold(tri, minDepth, false, dry);
    // Texture corners are dealt out by the position in the polygon, so the picture is fitted to
    // each piece and does not follow world coordinates. Three corners use the first three entries
    // and four use them all.
    static const double tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (dry.count) {
        glBegin(GL_POLYGON);
        for (int k = 0; k < dry.count; ++k) {
            glTexCoord2dv(tex[k % 4]);
            glVertex3d(dry.v[k].a[0], dry.v[k].a[1], dry.v[k].a[2]);
        }
        glEnd();
    }
}

// Closes the water body at the sides in the 3D view: ForEachOutlineSide supplies pairs of nodes,
// and a pair that is wet and on the boundary at both ends gets a quad from surface to bed. The
// callback runs between glBegin and glEnd, so it may set colours and vertices but no other OpenGL
// state.
void CGLStructuredMeshPlane::DrawWaterWalls(int is2D)
{
    if (is2D || !m_depths || !m_values || !m_zValues || !m_nodes)
        return;
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    const double minDepth = MinDepth();
    auto boundaryWet = [&](int k) { return m_nodes[k].m_type == m_boundaryCode && m_depths[k] >= minDepth; };
    auto mapColour = [&](double value, double min, double max) {
        float r = 0, g = 0, b = 0;
        GetColor(value, min, max, r, g, b);
        glColor4f(r, g, b, m_opacity);
    };
    auto wall = [&](int p, int q) {
        if (!boundaryWet(p) || !boundaryWet(q))
            return;
        // On a plane that is not the water surface the upper corners are coloured by value and the
        // lower ones by bed height over m_zMin to m_zMax, so the wall blends from one scale to the
        // other. The water surface gets one pale blue.
        const bool mapped = !m_notWaterSurface;
        if (!mapped)
            glColor4f(0.75f, 0.75f, 1.0f, m_opacity);
        const int ends[2] = {p, q};
        // Upper corner of p, lower of p, lower of q, upper of q.
        for (int k = 0; k < 4; ++k) {
            // k = 0, 1, 2, 3 gives p, p, q, q with upper, lower, lower, upper, which goes round
            // the quad. Taking the upper corner first at both ends would make its sides cross.
            const int n = ends[k < 2 ? 0 : 1];
            const bool upper = k == 0 || k == 3;
            if (mapped) {
                if (upper)
                    mapColour(m_values[n], m_rangeMin, m_rangeMax);
                else
                    mapColour(m_nodes[n].m_z, m_zMin, m_zMax);
            }
            glVertex3d(m_nodes[n].m_x - ox, m_nodes[n].m_y - oy, (upper ? m_zValues[n] : m_nodes[n].m_z) - oz);
        }
    };
    glBegin(GL_QUADS);
    ForEachOutlineSide(wall);
    glEnd();
}

// Splits the cells into triangles and passes on those with a dry corner. This is a first
// selection; DrawDryTriangle cuts out the part that is really dry.
void CGLStructuredMeshPlane::DrawDryArea(int texturesOn)
{
    if (!m_depths || !m_nodes)
        return;
    const double minDepth = MinDepth();
    const int kind = ModelKind();
    const bool hybrid = kind == 7;
    // A depth equal to the minimum counts as dry here and as wet in the other passes. For such a
    // corner this merely sends the triangle on to be clipped.
    auto dry = [&](int k) { return m_depths[k] <= minDepth; };
    auto hand = [&](int a, int b, int c) {
        if (dry(a) || dry(b) || dry(c))
            DrawDryTriangle(a, b, c, texturesOn);
    };
    auto flag = [&](int a, int b, int c, int d) {
        // The element's diagonal flag, from the same corners.
        const CWHMeshNode &A = m_nodes[a], &B = m_nodes[b], &C = m_nodes[c], &D = m_nodes[d];
        // Squared lengths are enough for a comparison. With corners (0,0), (2,0), (3,1) and (1,1),
        // a to c gives 10 and b to d gives 2, so the cell is split along b to d. Equal diagonals
        // choose a to c.
        const double ac = (A.m_x - C.m_x) * (A.m_x - C.m_x) + (A.m_y - C.m_y) * (A.m_y - C.m_y);
        const double bd = (B.m_x - D.m_x) * (B.m_x - D.m_x) + (B.m_y - D.m_y) * (B.m_y - D.m_y);
        return ac <= bd;
    };
    ForEachCell([&](int a, int b, int c, int d) {
        if (hybrid && a == d) {
            hand(a, b, c);
            return;
        }
        if (flag(a, b, c, d)) {
            hand(a, b, c);
            hand(a, c, d);
        } else {
            hand(a, b, d);
            hand(b, c, d);
        }
    });
    glDisable(GL_TEXTURE_2D);
}

// Draws the bed of the scene. Mode 1 draws the bed and, if wanted, the dry area on it. Mode 0
// draws the covers and walls round the domain and then the bed, unless imageMapping is set. Other
// modes draw nothing.
void CGLStructuredMeshPlane::DrawShading(int mode, int bedTextureOn, int imageMapping)
{
    if ((mode != 0 && mode != 1) || !m_values || !m_zValues || !m_nodes || !m_elements)
        return;
    if (!m_textured)
        bedTextureOn = 0;
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    // Subtracted from the bed's height: the bed is drawn one hundredth of the z range too low, so
    // that surfaces lying at the true bed height, such as the dry triangles, do not fight with it
    // in the depth buffer.
    const double lift = (m_zMax - m_zMin) * 0.01;
    const int kind = ModelKind();
    glEnable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // An element with a node number outside the plane is skipped whole. All four numbers must be
    // in range, even where just the first three are drawn.
    auto valid = [&](const CWHMeshElement& e) {
        for (int k = 0; k < 4; ++k)
            if (e.m_nodes[k] < 0 || e.m_nodes[k] >= m_nodeCount)
                return false;
        return true;
    };
    auto bedColour = [&](double z) {
        const double r = m_zMax - m_zMin;
        // A flat bed takes the colour of its highest point.
        const double f = r != 0 ? (m_zMax - z) / r : 0.0;
        // The highest point is (175, 125, 125) and the lowest (250, 250, 250), out of 255. For a
        // range of 0 to 10, a height of 4 gives f = 0.6 and so (220, 200, 200).
        glColor4d((175 + 75 * f) / 255, (125 + 125 * f) / 255, (125 + 125 * f) / 255, 1.0);
    };
    static const double tex[3][2] = {{0, 0}, {1, 0}, {1, 1}};
    // Emits vertices only, so it has to be called inside the glBegin of bed(). The normal comes
    // from the real heights, without exaggeration.
    auto bedTriangle = [&](int p, int q, int s) {
        const int t[3] = {p, q, s};
        double pts[3][3];
        for (int k = 0; k < 3; ++k) {
            pts[k][0] = m_nodes[t[k]].m_x;
            pts[k][1] = m_nodes[t[k]].m_y;
            pts[k][2] = m_nodes[t[k]].m_z;
        }
        double nrm[3];
        plane_geometry::TriangleNormal(pts[0], pts[1], pts[2], nrm);
        glNormal3dv(nrm);
        for (int k = 0; k < 3; ++k) {
            glTexCoord2dv(tex[k]);
            bedColour(m_nodes[t[k]].m_z);
            glVertex3d(pts[k][0] - ox, pts[k][1] - oy, pts[k][2] - lift - oz);
        }
    };
    auto bed = [&](bool hybridTriangles) {
        glShadeModel(GL_SMOOTH);
        glBegin(GL_TRIANGLES);
        for (int e = 0; e < m_elementCount; ++e) {
            const CWHMeshElement& el = m_elements[e];
            if (!valid(el))
                continue;
            const int* n = el.m_nodes;
            if (hybridTriangles) {
                bedTriangle(n[0], n[1], n[2]);
                continue;
            }
            const double d02 = PlanarDistance(m_nodes[n[0]], m_nodes[n[2]]);
            const double d13 = PlanarDistance(m_nodes[n[1]], m_nodes[n[3]]);
            // Splitting along the shorter diagonal avoids long thin triangles. Equal diagonals
            // split from corner 1 to corner 3.
            if (d02 < d13) {
                bedTriangle(n[0], n[1], n[2]);
                bedTriangle(n[0], n[2], n[3]);
            } else {
                bedTriangle(n[0], n[1], n[3]);
                bedTriangle(n[1], n[2], n[3]);
            }
        }
        glEnd();
    };

    if (bedTextureOn)
        BindTextureSlot(0);
    if (mode == 1) {
        bed(false);
        if (m_depths && m_showDryArea)
            for (int e = 0; e < m_elementCount; ++e) {
                if (!valid(m_elements[e]))
                    continue;
                const int* n = m_elements[e].m_nodes;
                // An element beyond the end of m_elementDiagonal is split from corner 0 to corner
                // 2, so an empty list works too.
                const bool flag = e < static_cast<int>(m_elementDiagonal.size()) ? m_elementDiagonal[static_cast<std::size_t>(e)] != 0 : true;
                if (flag) {
                    DrawDryTriangle(n[0], n[1], n[2], bedTextureOn);
                    DrawDryTriangle(n[0], n[2], n[3], bedTextureOn);
                } else {
                    DrawDryTriangle(n[0], n[1], n[3], bedTextureOn);
                    DrawDryTriangle(n[1], n[2], n[3], bedTextureOn);
                }
            }
        glDisable(GL_TEXTURE_2D);
        return;
    }

    // Frame of the 3D view: covers over the cells outside the domain and walls on the
    // boundary up to the top of the z range.
    if (kind != 7) {
        const float wr = RedOf(m_wallColor), wg = GreenOf(m_wallColor), wb = BlueOf(m_wallColor);
        auto inactive = [&](int k) { return m_nodes[k].m_type == m_inactiveCode; };
        auto boundary = [&](int k) { return m_nodes[k].m_type == m_boundaryCode; };
        auto same = [&](int p, int q) {
            return std::fabs(m_nodes[p].m_x - m_nodes[q].m_x) < 1e-6 && std::fabs(m_nodes[p].m_y - m_nodes[q].m_y) < 1e-6;
        };
        const int layer = std::min(m_nodeCount, m_nI * m_nJ);
        for (int j = 0; j + 1 < m_nJ; ++j)
            for (int i = 0; i + 1 < m_nI; ++i) {
                // The corners go round the cell, so (k + 1) % 4 is the next one along a side. With
                // m_nI = 10, i = 2 and j = 1 they are 12, 13, 23 and 22. The third is the largest
                // number, so testing it against layer covers the others.
                const int c4[4] = {i + j * m_nI, i + 1 + j * m_nI, i + 1 + (j + 1) * m_nI, i + (j + 1) * m_nI};
                if (c4[2] >= layer)
                    continue;
                bool anyInactive = false, degenerate = false;
                for (int k = 0; k < 4; ++k) {
                    const int n = c4[k];
                    if (!inactive(n))
                        continue;
                    // An inactive node may lie at the origin or on top of its neighbour instead of
                    // at a real place. A cover through it would be collapsed or stretched across
                    // the scene, so the cell gets none.
                    anyInactive = true;
                    if (std::fabs(m_nodes[n].m_x) < 1e-6 && std::fabs(m_nodes[n].m_y) < 1e-6)
                        degenerate = true;
                    if (same(n, c4[(k + 1) % 4]))
                        degenerate = true;
                }
                if (!anyInactive)
                    continue;
                glColor3f(wr, wg, wb);
                if (!degenerate) {
                    static const double ctex[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                    glBegin(GL_QUADS);
                    glNormal3d(0, 0, 1);
                    for (int k = 0; k < 4; ++k) {
                        glTexCoord2dv(ctex[k]);
                        glVertex3d(m_nodes[c4[k]].m_x - ox, m_nodes[c4[k]].m_y - oy, m_zMax - oz);
                    }
                    glEnd();
                }
                // The walls do not depend on the cover: a cell too degenerate for one still gets a
                // wall on each side whose two ends are boundary nodes. Cells without an inactive
                // corner have been skipped above.
                for (int k = 0; k < 4; ++k) {
                    const int p = c4[k], q = c4[(k + 1) % 4];
                    if (boundary(p) && boundary(q))
                        DrawBoundaryEdge(m_nodes[p].m_x - ox, m_nodes[p].m_y - oy, m_nodes[p].m_z - oz,
                                         m_nodes[q].m_x - ox, m_nodes[q].m_y - oy, m_nodes[q].m_z - oz, m_zMax - oz, 1,
                                         bedTextureOn, 0);
                }
            }
    }
    // With an image mapping the bed is left out here, while the covers and walls above are still
    // drawn.
    if (imageMapping == 0) {
        if (bedTextureOn)
            BindTextureSlot(0);
        bed(kind == 7);
    }
    glDisable(GL_TEXTURE_2D);
}

// Draws the wet cells with a water texture whose coordinates shift a little further on each call,
// by an amount taken from the cell's mean velocity. The step from frame to frame lives in the
// process-wide phases.
void CGLStructuredMeshPlane::DrawWaterTexture()
{
    if (!m_nodes || !m_zValues || m_nI < 2 || m_nJ < 2)
        return;
    glLineWidth(GLLineWidthFor(m_streamLineWidth));
    BindTextureSlot(3);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    g_waterPhase1 -= 0.003f;
    g_waterPhase2 += 0.003f;
    // Slow flow, with a top speed under 1, is shifted ten times as strongly so that its movement
    // can still be seen.
    const double s = m_speedMax < 1 ? 6.0 : 0.6;
    // Half the cells of the shorter side make one texture unit, but at least one: 41 by 101 nodes
    // give n = 20, so the short side spans two units.
    const int n = std::max(1, (std::min(m_nI, m_nJ) - 1) / 2);
    const double r = m_minEdgeLength > 0 ? m_meanCellSize / m_minEdgeLength : 1.0;
    const int tall = SceneIsTall();
    const double ox = OriginX(), oy = OriginY(), oz = OriginZ();
    const double minDepth = MinDepth();
    auto u = [&](int k) { return m_u ? m_u[k] : 0.0; };
    auto v = [&](int k) { return m_v ? m_v[k] : 0.0; };
    auto wet = [&](int k) { return !m_depths || m_depths[k] >= minDepth; };
    auto active = [&](int k) { return m_nodes[k].m_type == m_activeCode; };
    const int layer = std::min(m_nodeCount, m_nI * m_nJ);
    glBegin(GL_QUADS);
    for (int j = 0; j + 1 < m_nJ; ++j)
        for (int i = 0; i + 1 < m_nI; ++i) {
            const int c4[4] = {i + j * m_nI, i + 1 + j * m_nI, i + 1 + (j + 1) * m_nI, i + (j + 1) * m_nI};
            if (c4[2] >= layer)
                continue;
            // One active corner is enough for a cell to be drawn, but all four must be wet.
            if (!(active(c4[0]) || active(c4[1]) || active(c4[2]) || active(c4[3])))
                continue;
            if (!(wet(c4[0]) && wet(c4[1]) && wet(c4[2]) && wet(c4[3])))
                continue;
            double cx = 0, cy = 0, mu = 0, mv = 0, longest = 0;
            for (int k = 0; k < 4; ++k) {
                cx += m_nodes[c4[k]].m_x / 4;
                cy += m_nodes[c4[k]].m_y / 4;
                mu += u(c4[k]) / 4;
                mv += v(c4[k]) / 4;
                longest = std::max(longest, PlanarDistance(m_nodes[c4[k]], m_nodes[c4[(k + 1) % 4]]));
            }
            // Multiplied by r this becomes the mean cell size over the cell's longest side. A cell
            // spans the same texture step whatever its size, so a large cell needs a smaller shift
            // for the same speed. With mu = 0.5, s = 6, mean size 10 and longest side 20, su is
            // 1.5.
            const double e = longest > 0 ? m_minEdgeLength / longest : 0.0;
            const double su = mu * s * e * r, sv = mv * s * e * r;
            // The direction from the cell's centre to the middle of its side 0-1 tells how the
            // cell is turned in the world.
            const double mx = (m_nodes[c4[0]].m_x + m_nodes[c4[1]].m_x) / 2 - cx;
            const double my = (m_nodes[c4[0]].m_y + m_nodes[c4[1]].m_y) / 2 - cy;
            double angle = std::atan2(my, mx) * 180 / 3.14159265358979;
            if (angle < 0)
                angle += 360;
            // Quarter turns of the texture corners, chosen by that direction. A side 0-1 straight
            // below the centre gives 270 degrees and a shift of 3, so corner 0 takes the grid
            // position of corner 3 and corner 1 that of corner 0.
            const int shift = angle > 45 && angle <= 135 ? 1 : angle > 135 && angle <= 225 ? 2 : angle > 225 && angle <= 315 ? 3 : 0;
            const int ti[4] = {i, i + 1, i + 1, i}, tj[4] = {j, j, j + 1, j + 1};
            for (int k = 0; k < 4; ++k) {
                const int node = c4[k];
                const int t = (k + shift) % 4;
                double a = static_cast<double>(ti[t]) / n, b = static_cast<double>(tj[t]) / n;
                if (!tall)
                    std::swap(a, b);
                const double speed = std::hypot(u(node), v(node));
                // Brightness runs from 0.6 in still water to 1 at the top speed, so half the top
                // speed gives 0.8. The tiny addition keeps the division defined when nothing
                // moves.
                const double g = 0.6 + 0.4 * speed / (m_speedMax + 1e-10);
                glColor4d(g, g, g, m_opacity);
                // All four corners move by the same amount, so the texture slides within the cell
                // without being stretched.
                glTexCoord2d(a + su * g_waterPhase1, b + sv * g_waterPhase2);
                glVertex3d(m_nodes[node].m_x - ox, m_nodes[node].m_y - oy, m_zValues[node] - oz);
            }
        }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}
