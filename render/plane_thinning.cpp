// How densely a structured plane shows on screen: the mean pixel length of one cell along I
// and along J, sampled on a few grid lines of the visible window through the current
// projection.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/mesh_plane.h"
#include "render/plane_drawing.h"

namespace {

// Window x and y of a world point through the current matrices and viewport.
class ScreenProjector {
public:
    ScreenProjector()
    {
        double model[16], projection[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
        // Column-major: m[c * 4 + r].
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += projection[k * 4 + r] * model[c * 4 + k];
                m_m[c * 4 + r] = sum;
            }
    }
    bool Project(double x, double y, double& sx, double& sy) const
    {
        const double cx = m_m[0] * x + m_m[4] * y + m_m[12];
        const double cy = m_m[1] * x + m_m[5] * y + m_m[13];
        const double cw = m_m[3] * x + m_m[7] * y + m_m[15];
        if (!(std::fabs(cw) > 1e-300))
            return false;
        sx = m_viewport[0] + (cx / cw + 1) * m_viewport[2] / 2;
        sy = m_viewport[1] + (cy / cw + 1) * m_viewport[3] / 2;
        return std::isfinite(sx) && std::isfinite(sy);
    }

private:
    double m_m[16] = {};
    int m_viewport[4] = {0, 0, 0, 0};
};

}  // namespace

StridedRange CGLStructuredMeshPlane::CellRange(bool alongI, int stride) const
{
    const int n = alongI ? m_nI : m_nJ;
    const int first = g_pGlobalData ? (alongI ? g_pGlobalData->m_visibleIMin : g_pGlobalData->m_visibleJMin) : 0;
    const int end = g_pGlobalData ? (alongI ? g_pGlobalData->m_visibleIMax : g_pGlobalData->m_visibleJMax) : n;
    return StridedRange(std::max(0, first), std::min(end - 2, n - 2), stride, n - 1);
}

CellPixels CGLStructuredMeshPlane::MeasureCellPixels() const
{
    const int kind = plane_drawing::ModelKind();
    if (!m_nodes || kind == 6 || kind == 7 || m_nI < 3 || m_nJ < 3 ||
        static_cast<long long>(m_nI) * m_nJ > m_nodeCount)
        return {};
    const StridedRange is = CellRange(true, 1), js = CellRange(false, 1);
    const int iMin = is.begin, iEnd = is.last + 1, jMin = js.begin, jEnd = js.last + 1;
    if (iEnd - iMin < 2 || jEnd - jMin < 2)
        return {};
    const ScreenProjector screen;
    const double ox = plane_drawing::OriginX(), oy = plane_drawing::OriginY();
    // Pixel length per cell of the segments between sampled nodes of one line direction;
    // segments with an inactive end are left out (their nodes may lie anywhere).
    auto cellPixels = [&](bool alongI) {
        const int a0 = alongI ? iMin : jMin, a1 = alongI ? iEnd : jEnd;
        const int l0 = alongI ? jMin : iMin, l1 = alongI ? jEnd : iEnd;
        const int step = std::max(1, (a1 - a0) / 16);
        double pixels = 0;
        long long cells = 0;
        constexpr int kLines = 9;
        for (int s = 0; s < kLines; ++s) {
            const int line = l0 + static_cast<int>(static_cast<long long>(l1 - l0) * s / (kLines - 1));
            for (int a = a0; a + step <= a1; a += step) {
                const int p = alongI ? a + line * m_nI : line + a * m_nI;
                const int q = alongI ? p + step : p + step * m_nI;
                if (m_nodes[p].m_type == m_inactiveCode || m_nodes[q].m_type == m_inactiveCode)
                    continue;
                double px = 0, py = 0, qx = 0, qy = 0;
                if (!screen.Project(m_nodes[p].m_x - ox, m_nodes[p].m_y - oy, px, py) ||
                    !screen.Project(m_nodes[q].m_x - ox, m_nodes[q].m_y - oy, qx, qy))
                    continue;
                pixels += std::hypot(qx - px, qy - py);
                cells += step;
            }
        }
        return cells > 0 ? pixels / static_cast<double>(cells) : 0.0;
    };
    return {cellPixels(true), cellPixels(false)};
}
