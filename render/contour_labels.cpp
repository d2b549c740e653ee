// Where the contour-label tool puts a label: the level nearest the value at the click, the
// point where that level crosses the element's edge and the direction of the line.
#include <cmath>

#include "render/mesh_plane.h"

int CGLStructuredMeshPlane::GetContourLabelAt(int element, double x, double y, double& level, double& angle,
                                              double& labelX, double& labelY, double& labelZ)
{
    if (element < 0 || element >= m_elementCount || !m_elements || !m_nodes || !m_values)
        return 0;
    const int* n = m_elements[element].m_nodes;
    for (int k = 0; k < 4; ++k)
        if (n[k] < 0 || n[k] >= m_nodeCount)
            return 0;
    const double v[4] = {m_values[n[0]], m_values[n[1]], m_values[n[2]], m_values[n[3]]};

    double value = 0;
    {
        double sw = 0, swv = 0;
        bool onNode = false;
        for (int k = 0; k < 4 && !onNode; ++k) {
            const double d = std::hypot(m_nodes[n[k]].m_x - x, m_nodes[n[k]].m_y - y);
            if (d < 1e-10) {
                value = v[k];
                onNode = true;
            } else {
                sw += 1 / d;
                swv += v[k] / d;
            }
        }
        if (!onNode)
            value = swv / sw;
    }

    // Levels as the contour pass derives them; a step of 0 or a count below 2 leaves the
    // other value as it is.
    const double min = m_rangeMin, max = m_rangeMax;
    if (m_contourSetType != 0) {
        if (m_contourStep > 0 && std::isfinite((max - min) / m_contourStep))
            m_contourCount =
                static_cast<int>(std::min((max - min) / m_contourStep, double(kMaxContourLevels - 1))) + 1;
    } else if (m_contourCount >= 2) {
        m_contourStep = (max - min) / (m_contourCount - 1);
    }
    if (m_contourCount < 1)
        return 0;
    int best = 0;
    for (int k = 1; k < m_contourCount; ++k)
        if (std::fabs(min + k * m_contourStep - value) < std::fabs(min + best * m_contourStep - value))
            best = k;
    level = min + best * m_contourStep;

    int pattern = 0;  // bits A B C D, A the highest
    for (int k = 0; k < 4; ++k) {
        if (v[k] == level)
            return 0;
        pattern = pattern * 2 + (v[k] > level ? 1 : 0);
    }
    enum { A, B, C, D };
    struct Edge {
        int p, q;
    };
    struct Crossings {
        Edge first, second;
    };
    // By the signs of A B C D (+ above the level), from 0b0001 to 0b1110.
    static const Crossings table[16] = {
        {{0, 0}, {0, 0}},  // - - - -
        {{D, C}, {D, A}},  // - - - +
        {{B, C}, {D, C}},  // - - + -
        {{B, C}, {D, A}},  // - - + +
        {{B, A}, {B, C}},  // - + - -
        {{B, A}, {B, C}},  // - + - +
        {{B, A}, {D, C}},  // - + + -
        {{A, B}, {A, D}},  // - + + +
        {{A, B}, {A, D}},  // + - - -
        {{A, B}, {D, C}},  // + - - +
        {{A, B}, {A, D}},  // + - + -
        {{B, A}, {B, C}},  // + - + +
        {{B, C}, {D, A}},  // + + - -
        {{B, C}, {D, C}},  // + + - +
        {{D, C}, {A, D}},  // + + + -
        {{0, 0}, {0, 0}},  // + + + +
    };
    if (pattern == 0 || pattern == 15)
        return 0;
    auto cross = [&](const Edge& e, double& cx, double& cy, double& cz) {
        const CWHMeshNode& P = m_nodes[n[e.p]];
        const CWHMeshNode& Q = m_nodes[n[e.q]];
        const double t = (v[e.p] - level) / (v[e.p] - v[e.q]);
        cx = P.m_x + t * (Q.m_x - P.m_x);
        cy = P.m_y + t * (Q.m_y - P.m_y);
        cz = P.m_z + t * (Q.m_z - P.m_z);
    };
    double x2, y2, z2;
    cross(table[pattern].first, labelX, labelY, labelZ);
    cross(table[pattern].second, x2, y2, z2);
    angle = std::atan2(labelY - y2, labelX - x2) * 180 / 3.14 + 180;
    return 1;
}
