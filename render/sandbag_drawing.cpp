/*
 * Draws the placed sandbags of the view, each as a textured pillow or as a sphere tinted by noise.
 * DrawSandbags sets up blending and texturing, walks the set and hands each record to DrawPillow
 * or DrawSphere; DrawPillow sends its geometry through Face. Records hold world coordinates, and
 * the global origin is subtracted only as a vertex goes to OpenGL. The pillow textures are those
 * of slots 1 and 4, which LoadDefaultTextures fills, so it has to run first for them to show.
 */
#include "render/sandbag_drawing.h"

#include <GL/gl.h>

#include <cmath>

#include "boundary/sandbag_set.h"
#include "datastore/global_data.h"
#include "render/perlin_noise.h"
#include "render/renderer.h"

// Index 31 becomes 15 and takes the last entry, while 16 and 32 become 0 and give black.
COLORREF SandbagBaseColour(const std::array<COLORREF, 15>& table, int index)
{
    // Repeated reduction by 16, in one step: the index may come from a file.
    if (index > 15)
        index %= 16;
    return index >= 1 ? table[static_cast<std::size_t>(index - 1)] : 0;
}

namespace {

struct Point3 {
    double x = 0, y = 0, z = 0;
};

Point3 Along(const SandbagRecord& r, int from, int to, double f)
{
    return {r.m_x[from] + f * (r.m_x[to] - r.m_x[from]), r.m_y[from] + f * (r.m_y[to] - r.m_y[from]), 0};
}

Point3 Between(const Point3& a, const Point3& b, double f) { return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), 0}; }

Point3 At(Point3 p, double z)
{
    p.z = z;
    return p;
}

struct Offset {
    double x = 0, y = 0, z = 0;
};

// One face: a quadrilateral with the unit square's texture corners, or a triangle whose
// last point is repeated.
void Face(unsigned texture, const Offset& o, const Point3& a, const Point3& b, const Point3& c, const Point3& d)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // The normal is the cross product of edges a-b and b-c, so the order of the corners decides
    // which way the face is lit. A triangle repeats only its last point, which leaves both edges
    // usable.
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
    glBegin(GL_QUADS);
    glNormal3d(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    const Point3* points[4] = {&a, &b, &c, &d};
    const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        glTexCoord2f(st[k][0], st[k][1]);
        glVertex3d(points[k]->x - o.x, points[k]->y - o.y, points[k]->z - o.z);
    }
    glEnd();
}

void Face(unsigned texture, const Offset& o, const Point3& a, const Point3& b, const Point3& c)
{
    Face(texture, o, a, b, c, c);
}

void DrawPillow(const SandbagRecord& r, const Offset& o, unsigned side, unsigned top)
{
    // Heights are the corner's group elevation, plus H for the top face or h for the points at
    // half height. The colour is whatever the caller set last.
    const double H = r.m_height, h = H / 2;
    const double* Z = r.m_groupZ;
    const Point3 T1 = Along(r, 1, 2, 0.2), T2 = Along(r, 1, 2, 0.9);
    const Point3 S1 = Along(r, 2, 3, 0.1), S2 = Along(r, 2, 3, 0.9);
    const Point3 T3 = Along(r, 3, 0, 0.1), T4 = Along(r, 3, 0, 0.8);
    const Point3 E1 = Along(r, 0, 1, 0.7), E2 = Along(r, 0, 1, 0.3);
    const Point3 M3 = Between(T4, T1, 0.3), M7 = Between(T4, T1, 0.7);
    // A factor of 1.3 goes past the edge point: from x 10 towards x 0 it gives 10 - 13 = -3, so
    // the flap sticks out beyond the edge.
    const Point3 F1 = Between(M3, E2, 1.3), F2 = Between(M7, E1, 1.3);

    Face(top, o, At(T1, Z[1] + H), At(T2, Z[1] + H), At(T3, Z[3] + H), At(T4, Z[3] + H));
    Face(side, o, At(T1, Z[1] + H), At(T1, Z[1]), At(T2, Z[1]), At(T2, Z[1] + H));
    Face(side, o, At(T4, Z[3]), At(T4, Z[3] + H), At(T3, Z[3] + H), At(T3, Z[3]));
    Face(side, o, At(T4, Z[3] + H), At(E2, Z[0] + h), At(E1, Z[1] + h), At(T1, Z[1] + H));
    Face(side, o, At(T4, Z[3]), At(E2, Z[0] + h), At(E1, Z[1] + h), At(T1, Z[1]));
    Face(side, o, At(E1, Z[1] + h), At(T1, Z[1]), At(T1, Z[1] + H));
    Face(side, o, At(T4, Z[3]), At(E2, Z[0] + h), At(T4, Z[3] + H));
    Face(side, o, At(T2, Z[1] + H), At(S1, Z[2] + h), At(S2, Z[3] + h), At(T3, Z[3] + H));
    Face(side, o, At(T2, Z[1]), At(S1, Z[2] + h), At(S2, Z[3] + h), At(T3, Z[3]));
    Face(side, o, At(T2, Z[1] + H), At(T2, Z[1]), At(S1, Z[2] + h));
    Face(side, o, At(T3, Z[3] + H), At(S2, Z[3] + h), At(T3, Z[3]));
    Face(side, o, At(F1, Z[0] + H), At(F2, Z[1] + H), At(E1, Z[1] + h), At(E2, Z[0] + h));
    Face(side, o, At(F1, Z[0]), At(F2, Z[1]), At(E1, Z[1] + h), At(E2, Z[0] + h));
    Face(side, o, At(F2, Z[1] + H), At(F2, Z[1]), At(E1, Z[1] + h));
    Face(side, o, At(F1, Z[0]), At(F1, Z[0] + H), At(E2, Z[0] + h));
}

void DrawSphere(const SandbagRecord& r, const Offset& o, COLORREF base, CPerlinNoise& noise)
{
    // The centre is the mean of the four corners in plan, and the sphere rests on the bed
    // elevation with the bag height as its diameter.
    double cx = 0, cy = 0;
    for (int c = 0; c < 4; ++c) {
        cx += r.m_x[c] / 4;
        cy += r.m_y[c] / 4;
    }
    const double radius = r.m_height / 2, cz = r.m_bedElevation + radius;
    const float R = RedOf(base) / 2, G = GreenOf(base) / 2, B = BlueOf(base) / 2;
    // Sixteen polar steps span half a turn and sixteen azimuth steps a full one, so azimuth 16
    // falls on azimuth 0 and closes each ring.
    constexpr double kPolarStep = 0.1963495375, kAzimuthStep = 0.392699075, kPi = 3.1415926;
    auto vertex = [&](double phi, int azimuth) {
        const double theta = azimuth * kAzimuthStep;
        // The poles lie along the y axis, not z.
        const double nx = std::sin(phi) * std::sin(theta), ny = std::cos(phi), nz = std::sin(phi) * std::cos(theta);
        const double x = cx + radius * nx, y = cy + radius * ny, z = cz + radius * nz;
        // Noise is sampled at world coordinates, before the origin is taken off, so the pattern
        // does not depend on the origin.
        float v[2] = {static_cast<float>(x), static_cast<float>(y)};
        const float n = noise.OctaveNoise2D(v);
        glColor4f(R + n, G + n, B + n, 0.8f);
        glNormal3d(nx, ny, nz);
        glVertex3d(x - o.x, y - o.y, z - o.z);
    };
    glBegin(GL_TRIANGLE_FAN);
    vertex(0, 0);
    for (int t = 0; t <= 16; ++t)
        vertex(kPolarStep, t);
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    vertex(kPi, 0);
    // Counting down keeps this cap counter-clockwise seen from outside, like the first one.
    for (int t = 16; t >= 0; --t)
        vertex(15 * kPolarStep, t);
    glEnd();
    // Strip k joins ring k to ring k + 1, so the strips cover rings 1 to 15, where the two caps
    // end.
    for (int k = 1; k <= 14; ++k) {
        glBegin(GL_QUAD_STRIP);
        for (int t = 0; t <= 16; ++t) {
            vertex(k * kPolarStep, t);
            vertex((k + 1) * kPolarStep, t);
        }
        glEnd();
    }
}

}

void CGLRenderer::DrawSandbags()
{
    if (!m_sandbags || m_sandbags->Count() < 1 || !g_pGlobalData)
        return;
    const CGlobalData& g = *g_pGlobalData;
    const unsigned side = g.m_textureNames[1], top = g.m_textureNames[4];
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, side);
    CPerlinNoise noise(8, 1);
    const Offset o{g.m_originX, g.m_originY, g.m_originZ};
    const int count = m_sandbags->Count();
    for (int i = 0; i < count; ++i) {
        const SandbagRecord& r = *m_sandbags->At(i);
        if (r.m_placed != 1)
            continue;
        if (r.m_shape == 2) {
            DrawSphere(r, o, SandbagBaseColour(m_sandbagColors, r.m_type), noise);
            continue;
        }
        // The last record of the set is tinted red and slightly transparent when it is a placed
        // pillow; the others keep the plain texture colours.
        if (i == count - 1)
            glColor4f(0.8f, 0.2f, 0.2f, 0.8f);
        else
            glColor4f(1, 1, 1, 1);
        DrawPillow(r, o, side, top);
    }
    glDisable(GL_TEXTURE_2D);
}
