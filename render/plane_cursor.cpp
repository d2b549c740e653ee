// Status-bar texts of the node nearest to the cursor, and the storm track of a plane.
#include <algorithm>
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

namespace {

// The numbers of a node's readout, as they are written.
struct NodeNumbers {
    std::string i, j, g, id, x, y, z, var;
};

NodeNumbers NumbersOf(const CGLStructuredMeshPlane& p, int index, int i, int j)
{
    const CWHMeshNode& node = p.m_nodes[index];
    return {orva::FormatInt(i + 1),         orva::FormatInt(j + 1),         orva::FormatInt(index + 1),
            orva::FormatInt(node.m_type),   orva::FormatFixed(node.m_x, 3), orva::FormatFixed(node.m_y, 3),
            orva::FormatFixed(node.m_z, 6), orva::FormatFixed(p.m_values ? p.m_values[index] : 0.0, 6)};
}

std::wstring ReadoutText(const NodeNumbers& n, bool withIJ, bool withId)
{
    std::wstring s;
    if (withIJ) {
        s += Part("I = ", n.i);
        s += Part("  J = ", n.j);
    }
    s += Part("  G = ", n.g);
    if (withId)
        s += Part("  ID = ", n.id);
    s += Part("  X = ", n.x);
    s += Part("  Y = ", n.y);
    s += Part("  Z = ", n.z);
    s += Part("  Var = ", n.var);
    return s;
}

// Of two numbers as long, the later.
void KeepLonger(std::string& kept, const std::string& other)
{
    if (other.size() >= kept.size())
        kept = other;
}

}  // namespace

static std::wstring NodeText(const CGLStructuredMeshPlane& p, const NearestNode& n, bool withIJ, bool withId)
{
    return ReadoutText(NumbersOf(p, n.index, n.i, n.j), withIJ, withId);
}

std::wstring CGLStructuredMeshPlane::GetCursorInfo(double x, double y) const
{
    if (m_noCursorInfo || !m_nodes || m_nodeCount <= 0)
        return {};
    const NearestNode n = FindNearest(*this, x, y, true);
    const bool hybrid = plane_drawing::ModelKind() == 7;
    return NodeText(*this, n, !hybrid, hybrid);
}

// Each number as long as its longest over the nodes a readout can name (a fixed-point
// number is longest at one of its extremes), and the toolkit's fonts give every digit one
// width: the widest readout. The scan costs what the nearest node's search costs.
std::wstring CGLStructuredMeshPlane::WidestCursorInfo() const
{
    if (m_noCursorInfo || !m_nodes || m_nodeCount <= 0)
        return {};
    const bool hybrid = plane_drawing::ModelKind() == 7;
    const int count = hybrid ? m_nodeCount : std::min(m_nodeCount, m_nI * m_nJ);
    // With no active node the readout names node 1.
    int start = 0;
    while (start < count && m_nodes[start].m_type == m_inactiveCode)
        ++start;
    if (start >= count)
        start = 0;
    NodeNumbers widest = NumbersOf(*this, start, 0, 0);
    const CWHMeshNode& first = m_nodes[start];
    double least[4] = {first.m_x, first.m_y, first.m_z, m_values ? m_values[start] : 0.0};
    double greatest[4] = {least[0], least[1], least[2], least[3]};
    int leastType = first.m_type, greatestType = first.m_type, lastIndex = start, greatestJ = 0;
    for (int n = 0; n < count; ++n) {
        const CWHMeshNode& node = m_nodes[n];
        if (node.m_type == m_inactiveCode)
            continue;
        const double v[4] = {node.m_x, node.m_y, node.m_z, m_values ? m_values[n] : 0.0};
        for (int k = 0; k < 4; ++k) {
            least[k] = std::min(least[k], v[k]);
            greatest[k] = std::max(greatest[k], v[k]);
        }
        leastType = std::min(leastType, node.m_type);
        greatestType = std::max(greatestType, node.m_type);
        lastIndex = n;
        if (m_nI > 0)
            greatestJ = std::max(greatestJ, n / m_nI);
    }
    KeepLonger(widest.i, orva::FormatInt(std::max(m_nI, 1)));
    KeepLonger(widest.j, orva::FormatInt(greatestJ + 1));
    KeepLonger(widest.g, orva::FormatInt(lastIndex + 1));
    for (const int type : {leastType, greatestType})
        KeepLonger(widest.id, orva::FormatInt(type));
    std::string* fixed[4] = {&widest.x, &widest.y, &widest.z, &widest.var};
    for (int k = 0; k < 4; ++k)
        for (const double v : {least[k], greatest[k]})
            KeepLonger(*fixed[k], orva::FormatFixed(v, k < 2 ? 3 : 6));
    return ReadoutText(widest, !hybrid, hybrid);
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
