/*
 * Turns values into marker colours and draws points and vector arrows in immediate mode. For an
 * arrow, Shape computes the geometry without touching OpenGL, and Draw then sets the state, picks
 * the colour and emits the shaft and head. A vector of practically zero length yields no arrow,
 * though Draw still changes the OpenGL state.
 */
#include "render/plot_glyphs.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Scheme 1 runs from blue through cyan, green and yellow to red, with bends at the quarters of the
// range: for 0 to 100, the value 10 gives (0, 0.4, 1). Any scheme but 0 and 1 leaves r, g and b
// untouched, so callers initialise them.
void MarkerColor(int scheme, int invert, double value, double min, double max, float& r, float& g, float& b)
{
    if (scheme == 1) {
        const double mid = (min + max) / 2, q1 = (min + mid) / 2, q3 = (mid + max) / 2;
        auto t = [&](double lo, double hi) { return hi > lo ? (value - lo) / (hi - lo) : 1.0; };
        double cr = 0, cg = 0, cb = 0;
        if (value <= min) {
            cb = 1;
        } else if (value <= q1) {
            cg = t(min, q1);
            cb = 1;
        } else if (value <= mid) {
            cg = 1;
            cb = 1 - t(q1, mid);
        } else if (value <= q3) {
            cr = t(mid, q3);
            cg = 1;
        } else if (value <= max) {
            cr = 1;
            cg = 1 - t(q3, max);
        } else {
            cr = 1;
        }
        // Swapping red and blue reverses the whole ramp, since green is symmetric about the
        // middle.
        if (invert)
            std::swap(cr, cb);
        r = static_cast<float>(cr);
        g = static_cast<float>(cg);
        b = static_cast<float>(cb);
    } else if (scheme == 0) {
        // Grey stops at 0.9, short of white. With max equal to min the division is not reached,
        // because one of the outer branches takes the value.
        double c = 0;
        if (value <= min)
            c = 0;
        else if (value <= max)
            c = (value - min) * 0.9 / (max - min);
        else
            c = 0.9;
        if (invert)
            c = 0.9 - c;
        r = g = b = static_cast<float>(c);
    }
}

void CGLPlotPoints::DrawPoint(double x, double y, double z, double value, double min, double max)
{
    glPointSize(GLPointSizeFor(m_sizeFactor));
    if (m_colorByValue) {
        float r = 0, g = 0, b = 0;
        GetColor(value, min, max, r, g, b);
        glColor3f(r, g, b);
    } else {
        glColor3f(m_color[0] / 255.0f, m_color[1] / 255.0f, m_color[2] / 255.0f);
    }
    glBegin(GL_POINTS);
    glVertex3d(x, y, z);
    glEnd();
}

CGLArrowShape CGLPlotVectorAtNode::Shape(double x, double y, double z, double u, double v, double w,
                                         double verticalScale, double reference1, double reference2) const
{
    CGLArrowShape s;
    const double m = std::sqrt(u * u + v * v + w * w);
    if (m <= 1e-15)
        return s;
    // Mode 0 gives arrows one common length; otherwise length grows with magnitude and reference2
    // must not be zero. For (3, 4, 0), scale 1 and references 10 and 20, the lengths are 10 and
    // 2.5.
    const double f = m_lengthMode == 0 ? m_scale * reference1 / m : m_scale * reference1 / reference2;
    const double B[3] = {x, y, z};
    double* T = s.tip;
    double* N = s.neck;
    T[0] = x + u * f;
    T[1] = y + v * f;
    T[2] = z + w * f;
    // m_headLength is a fraction of the arrow measured back from the tip: 0.25 on a length of 10
    // puts the neck 2.5 behind it.
    for (int k = 0; k < 3; ++k)
        N[k] = T[k] + m_headLength * (B[k] - T[k]);
    const double L = std::sqrt((T[0] - x) * (T[0] - x) + (T[1] - y) * (T[1] - y) + (T[2] - z) * (T[2] - z));
    const double h = m_headLength * L;
    const double hw = h * std::tan(m_headAngle * 3.1415926 / 180.0);
    const double dx = T[0] - x, dy = T[1] - y;
    const double hl = std::sqrt(dx * dx + dy * dy);
    if (hl > 0) {
        const double e = std::min(dy / hl, 1.0);
        s.h3[0] = N[0] + e * hw;
        s.h3[1] = N[1] - dx / hl * hw;
        s.h4[0] = N[0] - e * hw;
        s.h4[1] = N[1] + dx / hl * hw;
    } else {
        // A vertical arrow: the horizontal barbs collapse onto the neck.
        s.h3[0] = s.h4[0] = N[0];
        s.h3[1] = s.h4[1] = N[1];
    }
    s.h3[2] = s.h4[2] = N[2];
    const double sn = L > 0 ? (T[2] - z) / L : 0;
    // Rounding can push sn * sn just above 1, and the clamp keeps the square root real.
    const double c = std::sqrt(std::max(0.0, 1 - sn * sn));
    const double vs = verticalScale != 0 ? verticalScale : 1.0;
    // Only the z offset is divided by the vertical scale: a half width of 2.5 at scale 5 gives
    // 0.5.
    const double z1 = N[2] + c * hw / vs, z2 = N[2] - c * hw / vs;
    if (std::fabs(c) > 1e-8 && h > 0) {
        // A sloping arrow needs its vertical barbs shifted along the shaft to stand at right
        // angles to it. On a level arrow sn is 0, so they lie straight above and below the neck.
        const double wp = sn * hw / c;
        for (int k = 0; k < 2; ++k) {
            s.v1[k] = T[k] + (N[k] - T[k]) * (h + wp) / h;
            s.v2[k] = T[k] + (N[k] - T[k]) * (h - wp) / h;
        }
    } else {
        // Straight up or down: the vertical barbs open sideways like the horizontal ones.
        const double side = hw;
        s.v1[0] = N[0] + side;
        s.v1[1] = N[1];
        s.v2[0] = N[0] - side;
        s.v2[1] = N[1];
    }
    s.v1[2] = z1;
    s.v2[2] = z2;
    s.drawn = true;
    return s;
}

namespace {

// Sets the cross product as the current normal, so it must precede the vertices. It is not scaled
// to unit length, and swapping b and c flips it.
void Normal(const double* a, const double* b, const double* c)
{
    const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    glNormal3d(e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]);
}

}  // namespace

void CGLPlotVectorAtNode::Draw(double x, double y, double z, double u, double v, double w, double min,
                               double max, double verticalScale, double reference1, double reference2)
{
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(GLLineWidthFor(m_lineWidth));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    const CGLArrowShape s = Shape(x, y, z, u, v, w, verticalScale, reference1, reference2);
    if (s.drawn) {
        if (m_colorType == 0) {
            GLColorOf(m_color);
        } else if (m_colorType == 1) {
            float r = 0, g = 0, b = 0;
            // Colour follows the vector's magnitude, not the drawn length, so it still tells sizes
            // apart when m_lengthMode is 0.
            GetColor(std::sqrt(u * u + v * v + w * w), min, max, r, g, b);
            glColor3f(r, g, b);
        }
        glBegin(GL_LINES);
        glVertex3d(x, y, z);
        glVertex3dv(s.neck);
        glEnd();
        // Horizontal and vertical barbs alternate around the neck, so neighbouring faces share an
        // edge and form a pyramid without a base.
        const double* faces[4][3] = {
            {s.tip, s.h3, s.v1}, {s.tip, s.v1, s.h4}, {s.tip, s.h4, s.v2}, {s.tip, s.v2, s.h3}};
        if (m_headType == 0) {
            for (auto& f : faces) {
                glBegin(GL_LINE_LOOP);
                glVertex3dv(f[0]);
                glVertex3dv(f[1]);
                glVertex3dv(f[2]);
                glEnd();
            }
        } else if (m_headType == 1) {
            glBegin(GL_TRIANGLES);
            for (auto& f : faces) {
                Normal(f[0], f[1], f[2]);
                glVertex3dv(f[0]);
                glVertex3dv(f[1]);
                glVertex3dv(f[2]);
            }
            glEnd();
        } else if (m_headType == 2) {
            glBegin(GL_LINES);
            for (const double* barb : {s.v1, s.v2, s.h3, s.h4}) {
                glVertex3dv(s.tip);
                glVertex3dv(barb);
            }
            glEnd();
        }
    }
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}
