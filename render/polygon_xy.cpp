/*
 * Keeps a polygon's corners in two growing coordinate arrays, of which the first m_vertexCount
 * entries count, and tests, squares and draws them. Vertices go in strictly in order through
 * AddVertex; TruncateVertices lowers the count but leaves the storage, so later vertices overwrite
 * the dropped ones. Coordinates stay in world units, and Draw alone subtracts the origin.
 */
#include "render/polygon_xy.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "datastore/polygon_tests.h"
#include "render/colour_ref.h"

void CGLPolygonXY::AddVertex(int index, double x, double y)
{
    // An index other than the next free one is ignored, so no gap can arise.
    if (index != m_vertexCount)
        return;
    ++m_vertexCount;
    if (static_cast<int>(m_x.size()) < m_vertexCount) {
        m_x.resize(static_cast<std::size_t>(m_vertexCount));
        m_y.resize(static_cast<std::size_t>(m_vertexCount));
    }
    m_x[static_cast<std::size_t>(index)] = x;
    m_y[static_cast<std::size_t>(index)] = y;
}

void CGLPolygonXY::TruncateVertices(int n)
{
    if (n >= 0 && m_vertexCount >= n)
        m_vertexCount = n;
}

// Sides 0-3 and 1-2 are the ends, the line through their midpoints the axis, and both ends get the
// longer one's length. Corners (0,0), (4,1), (4,3), (0,4) have midpoints (0,2) and (4,2) and h =
// 2, so they become (0,4), (4,4), (4,0), (0,0).
void CGLPolygonXY::MakeSquare()
{
    if (m_vertexCount != 4)
        return;
    double* x = m_x.data();
    double* y = m_y.data();
    const double m1x = (x[0] + x[3]) / 2, m1y = (y[0] + y[3]) / 2;
    const double m2x = (x[1] + x[2]) / 2, m2y = (y[1] + y[2]) / 2;
    const double h = std::max(std::hypot(x[0] - x[3], y[0] - y[3]), std::hypot(x[1] - x[2], y[1] - y[2])) / 2;
    if (std::fabs(m1x - m2x) < 1e-8) {
        x[0] = m1x - h, y[0] = m1y;
        x[1] = m1x - h, y[1] = m2y;
        x[2] = m1x + h, y[2] = m2y;
        x[3] = m1x + h, y[3] = m1y;
    } else if (std::fabs(m1y - m2y) < 1e-8) {
        x[0] = m1x, y[0] = m1y + h;
        x[1] = m2x, y[1] = m1y + h;
        x[2] = m2x, y[2] = m1y - h;
        x[3] = m1x, y[3] = m1y - h;
    } else {
        // The offset h (sin a, -cos a) is perpendicular to the axis; the opposite corner is its
        // mirror image through the midpoint.
        const double a = std::atan((m1y - m2y) / (m1x - m2x));
        x[0] = m1x + h * std::sin(a), y[0] = m1y - h * std::cos(a);
        x[3] = 2 * m1x - x[0], y[3] = 2 * m1y - y[0];
        x[1] = m2x + h * std::sin(a), y[1] = m2y - h * std::cos(a);
        x[2] = 2 * m2x - x[1], y[2] = 2 * m2y - y[1];
    }
}

void CGLPolygonXY::SetVolumes(double erosion, double deposition, double area)
{
    m_erosion = erosion;
    m_deposition = deposition;
    m_netVolume = erosion + deposition;
    // The tiny addend keeps the mean depth finite for a zero area.
    m_area = area + 1e-20;
    m_meanDepth = m_netVolume / m_area;
}

int CGLPolygonXY::Contains(double px, double py) const
{
    const int n = m_vertexCount;
    if (n < 1)
        return 0;
    int crossings = 0;
    for (int k = 0; k < n; ++k) {
        const int e = k + 1 < n ? k + 1 : 0;
        crossings += SegmentCrossesRay(px, py, m_x[static_cast<std::size_t>(k)], m_y[static_cast<std::size_t>(k)],
                                       m_x[static_cast<std::size_t>(e)], m_y[static_cast<std::size_t>(e)]);
    }
    return crossings % 2;
}

void CGLPolygonXY::Draw(const unsigned char rgb[3], double z) const
{
    glPointSize(GLPointSizeFor(10.0f));
    glLineWidth(GLLineWidthFor(10.0f));
    glColor3f(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < m_vertexCount; ++k)
        glVertex3d(m_x[static_cast<std::size_t>(k)] - m_originX, m_y[static_cast<std::size_t>(k)] - m_originY, z);
    glEnd();
    glBegin(GL_POINTS);
    for (int k = 0; k < m_vertexCount; ++k)
        glVertex3d(m_x[static_cast<std::size_t>(k)] - m_originX, m_y[static_cast<std::size_t>(k)] - m_originY, z);
    glEnd();
}
