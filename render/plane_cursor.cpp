// Status-bar texts of the node nearest to the cursor, and the storm track of a plane.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "render/mesh_plane.h"
#include "render/plane_drawing.h"

namespace {

struct NearestNode {
    int index = 0;
    int i = 0, j = 0;
};

std::wstring Part(const char* label, const std::string& number) { return orva::Widen(std::string(label) + number); }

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

double SquaredDistance(const CWHMeshNode& node, double x, double y)
{
    const double dx = node.m_x - x, dy = node.m_y - y;
    return dx * dx + dy * dy;
}

}  // namespace

// The nodes the readout chooses from: every node of the hybrid kind, else the first layer.
static int SearchedCount(const CGLStructuredMeshPlane& p, bool hybrid)
{
    return hybrid ? p.m_nodeCount : std::max(0, std::min(p.m_nodeCount, p.m_nI * p.m_nJ));
}

// The readout's own search, node by node in index order (row by row): the first active node
// (node 0 when none is) with its distance, or 1e20, to start from, and a node strictly
// nearer replaces the choice; every node of the hybrid kind from 1e20 and node 0.
static int ScanForReadout(const CGLStructuredMeshPlane& p, double x, double y, bool hybrid, int first,
                          bool startAtFirst)
{
    const int count = SearchedCount(p, hybrid);
    int chosen = hybrid ? 0 : first;
    double best = !hybrid && startAtFirst ? SquaredDistance(p.m_nodes[first], x, y) : 1e20;
    for (int n = 0; n < count; ++n)
        if (p.m_nodes[n].m_type != p.m_inactiveCode) {
            const double d = SquaredDistance(p.m_nodes[n], x, y);
            if (d < best) {
                best = d;
                chosen = n;
            }
        }
    return chosen;
}

int CGLStructuredMeshPlane::CursorNode(double x, double y, bool startAtFirst) const
{
    const bool hybrid = plane_drawing::ModelKind() == 7;
    const int first = KeptCursorExtent().firstActive;
    if (!KeptByMesh() || m_mesh->GetInactiveCode() != m_inactiveCode)
        return ScanForReadout(*this, x, y, hybrid, first, startAtFirst);
    const int nearest = m_mesh->NearestActiveNode(SearchedCount(*this, hybrid), x, y);
    if (hybrid)
        return std::max(nearest, 0);
    if (startAtFirst && std::isnan(SquaredDistance(m_nodes[first], x, y)))
        return first;
    if (nearest >= 0)
        return nearest;
    const bool anyActive = m_nodes[first].m_type != m_inactiveCode;
    return anyActive && startAtFirst ? ScanForReadout(*this, x, y, hybrid, first, startAtFirst) : first;
}

// Node `index` with its I and J (0 in the hybrid kind).
static NearestNode PlaceOf(const CGLStructuredMeshPlane& p, int index)
{
    NearestNode r;
    r.index = index;
    if (plane_drawing::ModelKind() != 7 && p.m_nI > 0) {
        r.i = index % p.m_nI;
        r.j = index / p.m_nI;
    }
    return r;
}

static std::wstring NodeText(const CGLStructuredMeshPlane& p, const NearestNode& n, bool withIJ, bool withId)
{
    return ReadoutText(NumbersOf(p, n.index, n.i, n.j), withIJ, withId);
}

bool CGLStructuredMeshPlane::KeptByMesh() const { return m_mesh && m_nodes && m_mesh->GetNodes() == m_nodes; }

// Each number as long as its longest over the nodes a readout can name (a fixed-point
// number is longest at one of its extremes), and the toolkit's fonts give every digit one
// width: the widest readout. One pass over the nodes, with the first active node.
CGLStructuredMeshPlane::CursorExtent CGLStructuredMeshPlane::MeasureCursorExtent(bool hybrid) const
{
    CursorExtent extent;
    const int count = SearchedCount(*this, hybrid);
    // With no active node the readout names node 1.
    int start = 0;
    while (start < count && m_nodes[start].m_type == m_inactiveCode)
        ++start;
    if (start >= count)
        start = 0;
    extent.firstActive = start;
    NodeNumbers widest = NumbersOf(*this, start, 0, 0);
    const CWHMeshNode& first = m_nodes[start];
    double least[4] = {first.m_x, first.m_y, first.m_z, m_values ? m_values[start] : 0.0};
    double greatest[4] = {least[0], least[1], least[2], least[3]};
    int leastType = first.m_type, greatestType = first.m_type, lastIndex = start;
    for (int n = start; n < count; ++n) {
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
    }
    // Of the active nodes the last has the greatest J.
    const int greatestJ = m_nI > 0 ? lastIndex / m_nI : 0;
    KeepLonger(widest.i, orva::FormatInt(std::max(m_nI, 1)));
    KeepLonger(widest.j, orva::FormatInt(greatestJ + 1));
    KeepLonger(widest.g, orva::FormatInt(lastIndex + 1));
    for (const int type : {leastType, greatestType})
        KeepLonger(widest.id, orva::FormatInt(type));
    std::string* fixed[4] = {&widest.x, &widest.y, &widest.z, &widest.var};
    for (int k = 0; k < 4; ++k)
        for (const double v : {least[k], greatest[k]})
            KeepLonger(*fixed[k], orva::FormatFixed(v, k < 2 ? 3 : 6));
    extent.widest = ReadoutText(widest, !hybrid, hybrid);
    return extent;
}

const CGLStructuredMeshPlane::CursorExtent& CGLStructuredMeshPlane::KeptCursorExtent() const
{
    const bool hybrid = plane_drawing::ModelKind() == 7;
    const CursorExtentKey now{m_mesh ? m_mesh->Revision() : 0,
                              m_nodes,
                              m_values,
                              m_valuesRevision,
                              {std::bit_cast<std::uint64_t>(m_dataMin), std::bit_cast<std::uint64_t>(m_dataMax),
                               std::bit_cast<std::uint64_t>(m_rangeMin), std::bit_cast<std::uint64_t>(m_rangeMax)},
                              m_nodeCount,
                              m_nI,
                              m_nJ,
                              m_inactiveCode,
                              hybrid};
    // An array of the plane's own may change behind its back: measured at every asking.
    if (!KeptByMesh() || !(m_cursorExtentOf == now)) {
        m_cursorExtent = MeasureCursorExtent(hybrid);
        m_cursorExtentOf = KeptByMesh() ? now : CursorExtentKey{};
    }
    return m_cursorExtent;
}

std::wstring CGLStructuredMeshPlane::GetCursorInfo(double x, double y) const
{
    if (m_noCursorInfo || !m_nodes || m_nodeCount <= 0)
        return {};
    const NearestNode n = PlaceOf(*this, CursorNode(x, y, true));
    const bool hybrid = plane_drawing::ModelKind() == 7;
    return NodeText(*this, n, !hybrid, hybrid);
}

std::wstring CGLStructuredMeshPlane::WidestCursorInfo() const
{
    if (m_noCursorInfo || !m_nodes || m_nodeCount <= 0)
        return {};
    return KeptCursorExtent().widest;
}

std::wstring CGLStructuredMeshPlane::GetCursorValueText(double x, double y) const
{
    if (m_noCursorInfo || !m_nodes || m_nodeCount <= 0)
        return {};
    const NearestNode n = PlaceOf(*this, CursorNode(x, y, false));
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
