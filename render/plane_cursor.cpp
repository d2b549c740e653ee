// Status-bar texts of the node nearest to the cursor, and the storm track of a plane.
#include <string>

#include "platform/number_format.h"
#include "render/mesh_plane.h"
#include "render/plane_drawing.h"

namespace {

struct NearestNode {
    int index = 0;
    int i = 0, j = 0;
};

std::wstring Part(const char* label, const std::string& number) { return orva::Widen(std::string(label) + number); }

}  // namespace

static NearestNode FindNearest(const CGLStructuredMeshPlane& p, double x, double y, bool startAtFirst)
{
    NearestNode r;
    if (!p.m_nodes || p.m_nodeCount <= 0)
        return r;
    auto d2 = [&](int n) {
        const double dx = p.m_nodes[n].m_x - x, dy = p.m_nodes[n].m_y - y;
        return dx * dx + dy * dy;
    };
    if (plane_drawing::ModelKind() == 7) {
        double best = 1e20;
        for (int n = 0; n < p.m_nodeCount; ++n)
            if (p.m_nodes[n].m_type != p.m_inactiveCode && d2(n) < best) {
                best = d2(n);
                r.index = n;
            }
        return r;
    }
    const int layer = std::min(p.m_nodeCount, p.m_nI * p.m_nJ);
    int first = 0;
    while (first < layer && p.m_nodes[first].m_type == p.m_inactiveCode)
        ++first;
    if (first >= layer)
        first = 0;
    r.index = first;
    double best = startAtFirst ? d2(first) : 1e20;
    for (int n = 0; n < layer; ++n)
        if (p.m_nodes[n].m_type != p.m_inactiveCode && d2(n) < best) {
            best = d2(n);
            r.index = n;
        }
    if (p.m_nI > 0) {
        r.i = r.index % p.m_nI;
        r.j = r.index / p.m_nI;
    }
    return r;
}

static std::wstring NodeText(const CGLStructuredMeshPlane& p, const NearestNode& n, bool withIJ, bool withId)
{
    const CWHMeshNode& node = p.m_nodes[n.index];
    std::wstring s;
    if (withIJ) {
        s += Part("I = ", orva::FormatInt(n.i + 1));
        s += Part("  J = ", orva::FormatInt(n.j + 1));
    }
    s += Part("  G = ", orva::FormatInt(n.index + 1));
    if (withId)
        s += Part("  ID = ", orva::FormatInt(node.m_type));
    s += Part("  X = ", orva::FormatFixed(node.m_x, 3));
    s += Part("  Y = ", orva::FormatFixed(node.m_y, 3));
    s += Part("  Z = ", orva::FormatFixed(node.m_z, 6));
    s += Part("  Var = ", orva::FormatFixed(p.m_values ? p.m_values[n.index] : 0.0, 6));
    return s;
}

std::wstring CGLStructuredMeshPlane::GetCursorInfo(double x, double y) const
{
    if (m_noCursorInfo || !m_nodes || m_nodeCount <= 0)
        return {};
    const NearestNode n = FindNearest(*this, x, y, true);
    const bool hybrid = plane_drawing::ModelKind() == 7;
    return NodeText(*this, n, !hybrid, hybrid);
}

std::wstring CGLStructuredMeshPlane::GetCursorValueText(double x, double y) const
{
    if (m_noCursorInfo || !m_nodes || m_nodeCount <= 0)
        return {};
    const NearestNode n = FindNearest(*this, x, y, false);
    if (plane_drawing::ModelKind() == 6)
        return NodeText(*this, n, true, false);
    return Part("  Var = ", orva::FormatFixed(m_values ? m_values[n.index] : 0.0, 6));
}

void CGLStructuredMeshPlane::SetStormTrack(int count, const double* times, const double* x, const double* y,
                                           const double* radius)
{
    m_stormTrackCount = count;
    m_stormTimes = times;
    m_stormX = x;
    m_stormY = y;
    m_stormRadius = radius;
}
