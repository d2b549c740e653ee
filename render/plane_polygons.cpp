// Polygons of a plane: selection, values and volumes of the nodes inside, and the polygon,
// report and selected-points files.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "datastore/polygon_scan.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "render/mesh_plane.h"
#include "render/plane_drawing.h"

namespace {

// Keeps the polygons drawn on a plane, works on the mesh nodes inside them and writes and reads
// their files. The front of m_polygons is the selected polygon: adding or clicking one moves it
// there, and the value change, the volumes, the deletion and the node export all act on it. Node
// loops build one scan of that polygon and test the nodes of a single layer against it. Volumes
// are stored in the polygon when computed, and the click query and the report read them back from
// there.
const char* const kEol = "\r\n";

bool WriteText(const std::wstring& path, const std::string& text)
{
    return orva::WriteFileAtomically(orva::Narrow(path), text);
}

// The node tests of one polygon over a whole mesh go through its edge bands.
CPolygonScan ScanOf(const CGLPolygonXY& p)
{
    // The count is held to the shorter coordinate array, so the scan is never told of vertices
    // that are not there.
    const int n = std::min(p.m_vertexCount, static_cast<int>(std::min(p.m_x.size(), p.m_y.size())));
    return CPolygonScan(p.m_x.data(), p.m_y.data(), n);
}

}  // namespace

void CGLStructuredMeshPlane::AddPolygon()
{
    // Putting the new polygon in front also selects it.
    m_polygons.push_front(std::make_unique<CGLPolygonXY>());
    ++m_polygonCount;
}

int CGLStructuredMeshPlane::SelectPolygonAt(double x, double y)
{
    // Where polygons overlap, the one nearest the front wins, so a selected polygon stays selected
    // when clicked again.
    for (auto it = m_polygons.begin(); it != m_polygons.end(); ++it)
        if ((*it)->Contains(x, y)) {
            // Splicing relinks the list entry without copying the polygon and keeps the order of
            // the others.
            m_polygons.splice(m_polygons.begin(), m_polygons, it);
            return 1;
        }
    return 0;
}

int CGLStructuredMeshPlane::GetPolygonValuesAt(double x, double y, double& deposition, double& erosion, double& area)
{
    // A hit also changes the selection. On a miss the three outputs are left as the caller set
    // them.
    if (!SelectPolygonAt(x, y))
        return 0;
    // These are the values stored in the polygon; nothing is recomputed, so they can be older than
    // the present node values.
    const CGLPolygonXY& p = *m_polygons.front();
    deposition = p.m_deposition;
    erosion = p.m_erosion;
    area = p.m_area;
    return 1;
}

void CGLStructuredMeshPlane::DeletePolygonAt(double x, double y)
{
    // The polygon is selected before the question is asked, so it stays in front even when the
    // user declines.
    if (!SelectPolygonAt(x, y))
        return;
    if (orva::AskBeforeDeleting(L"Do you want to delete this polygon?", L"ORVA_GUI-Delete Polygon"))
        DeleteFirstPolygon();
}

void CGLStructuredMeshPlane::DeleteFirstPolygon()
{
    if (m_polygons.empty())
        return;
    // The count is taken from the list again, so the two agree whatever it was before.
    m_polygons.pop_front();
    m_polygonCount = static_cast<int>(m_polygons.size());
}

void CGLStructuredMeshPlane::ModifyValuesInPolygon(int mode, double value)
{
    if (m_polygons.empty() || !m_nodes || !m_values)
        return;
    ValuesChanged();
    const CPolygonScan scan = ScanOf(*m_polygons.front());
    const int layer = std::min(m_nodeCount, m_nI * m_nJ);
    std::vector<std::uint8_t>& marks = NodeMarks();
    // Clearing the mark ahead of the tests removes marks of an earlier selection from the nodes
    // now outside. NodeMarks must supply at least `layer` entries.
    for (int n = 0; n < layer; ++n) {
        marks[static_cast<std::size_t>(n)] = 0;
        if (m_nodes[n].m_type == m_inactiveCode || !scan.Inside(m_nodes[n].m_x, m_nodes[n].m_y))
            continue;
        double& v = m_values[n];
        // Mode 0 sets, 1 adds and 2 multiplies. Another mode leaves the value alone, but the node
        // is still marked and counted in the range.
        if (mode == 0)
            v = value;
        else if (mode == 1)
            v += value;
        else if (mode == 2)
            v *= value;
        marks[static_cast<std::size_t>(n)] = 1;
        // The range only widens: with 0 to 5, a value of 3 multiplied by 4 lifts the maximum to
        // 12, and setting the node back to 3 leaves it there.
        m_rangeMin = std::min(m_rangeMin, v);
        m_rangeMax = std::max(m_rangeMax, v);
    }
}

double CGLStructuredMeshPlane::NodeControlArea(int i, int j) const
{
    // The neighbours are read without further checks, so a mesh under 2 x 2 or with fewer nodes
    // than a full layer gives 0. The product is formed in 64 bits so that it cannot overflow.
    if (!m_nodes || i < 0 || j < 0 || i >= m_nI || j >= m_nJ || m_nI < 2 || m_nJ < 2 ||
        static_cast<long long>(m_nI) * m_nJ > m_nodeCount)
        return 0;
    auto P = [&](int a, int b) -> const CWHMeshNode& { return m_nodes[a + b * m_nI]; };
    struct Pt {
        double x, y;
    };
    // Shoelace formula: the corners must go round the shape, in either direction because of the
    // absolute value. Corners (0,0), (10,0), (10,20), (0,20) sum to 400 and give 200.
    auto quadArea = [](Pt a, Pt b, Pt c, Pt d) {
        return std::fabs((a.x * b.y - b.x * a.y) + (b.x * c.y - c.x * b.y) + (c.x * d.y - d.x * c.y) +
                         (d.x * a.y - a.x * d.y)) /
               2;
    };
    auto pt = [&](int a, int b) { return Pt{P(a, b).m_x, P(a, b).m_y}; };
    // The cell towards (di, dj): this node, the two beside it and the diagonal node.
    auto cellArea = [&](int di, int dj) {
        return quadArea(pt(i, j), pt(i + di, j), pt(i + di, j + dj), pt(i, j + dj));
    };
    auto centroid = [&](int di, int dj) {
        return Pt{(P(i, j).m_x + P(i + di, j).m_x + P(i + di, j + dj).m_x + P(i, j + dj).m_x) / 4,
                  (P(i, j).m_y + P(i + di, j).m_y + P(i + di, j + dj).m_y + P(i, j + dj).m_y) / 4};
    };
    auto mid = [&](int di, int dj) {
        return Pt{(P(i, j).m_x + P(i + di, j + dj).m_x) / 2, (P(i, j).m_y + P(i + di, j + dj).m_y) / 2};
    };
    // The type counts only for interior nodes; nodes on the border are handled by position alone.
    // An interior node of type 0 gets the quadrilateral between its four cell centroids, 100 on a
    // grid with spacing 10.
    const bool interior = i > 0 && j > 0 && i < m_nI - 1 && j < m_nJ - 1;
    const int type = P(i, j).m_type;
    if (interior && type == 0)
        return quadArea(centroid(-1, -1), centroid(1, -1), centroid(1, 1), centroid(-1, 1));
    // A corner node of another type is given its whole cell, as the volume report has always summed it.
    if (j == 0 && i == 0)
        return cellArea(1, 1);
    // The corners must be settled before the edge cases, which read a neighbour on both sides
    // along the edge.
    if (j == 0 && i == m_nI - 1)
        return cellArea(-1, 1);
    // An edge node gets the half on the mesh side, from the midpoints along the edge to the two
    // cell centroids: 10 by 5 = 50 at spacing 10.
    if (j == 0)
        return quadArea(mid(-1, 0), mid(1, 0), centroid(1, 1), centroid(-1, 1));
    if (j == m_nJ - 1 && i == 0)
        return cellArea(1, -1);
    if (j == m_nJ - 1 && i == m_nI - 1)
        return cellArea(-1, -1);
    if (j == m_nJ - 1)
        return quadArea(centroid(-1, -1), centroid(1, -1), mid(1, 0), mid(-1, 0));
    if (i == 0)
        return quadArea(mid(0, -1), centroid(1, -1), centroid(1, 1), mid(0, 1));
    if (i == m_nI - 1)
        return quadArea(centroid(-1, -1), mid(0, -1), mid(0, 1), centroid(-1, 1));
    // Only interior nodes of a type other than 0 come this far, so all four diagonal neighbours
    // exist.
    const int se = P(i + 1, j - 1).m_type, ne = P(i + 1, j + 1).m_type;
    const int sw = P(i - 1, j - 1).m_type, nw = P(i - 1, j + 1).m_type;
    auto set = [](int t) { return t != 0; };
    const double aNE = cellArea(1, 1), aNW = cellArea(-1, 1), aSE = cellArea(1, -1), aSW = cellArea(-1, -1);
    // With both diagonal nodes on one side set, a quarter of each cell on the opposite side
    // counts: (100 + 100) / 4 = 50 at spacing 10. These pairs are tested before the count of
    // inactive corners.
    if (set(se) && set(ne))
        return (aNW + aSW) / 4;
    if (set(sw) && set(nw))
        return (aNE + aSE) / 4;
    if (set(se) && set(sw))
        return (aNE + aNW) / 4;
    if (set(nw) && set(ne))
        return (aSW + aSE) / 4;
    const int off = (se == m_inactiveCode) + (ne == m_inactiveCode) + (sw == m_inactiveCode) + (nw == m_inactiveCode);
    // One inactive diagonal drops its cell and leaves a quarter of the other three, 75 at spacing
    // 10.
    if (off == 1)
        return ((se == m_inactiveCode ? 0 : aSE) + (ne == m_inactiveCode ? 0 : aNE) + (sw == m_inactiveCode ? 0 : aSW) +
                (nw == m_inactiveCode ? 0 : aNW)) /
               4;
    if (off == 3) {
        if (se == 0)
            return aSE / 4;
        if (ne == 0)
            return aNE / 4;
        if (sw == 0)
            return aSW / 4;
        if (nw == 0)
            return aNW / 4;
    }
    return 0;
}

void CGLStructuredMeshPlane::ComputePolygonVolumes(double& deposition, double& erosion, double& area)
{
    // The outputs are zeroed first, so a call without a polygon, nodes or values returns zeros.
    deposition = erosion = area = 0;
    if (m_polygons.empty() || !m_nodes || !m_values)
        return;
    CGLPolygonXY& poly = *m_polygons.front();
    const CPolygonScan scan = ScanOf(poly);
    const int layer = std::min(m_nodeCount, m_nI * m_nJ);
    std::vector<std::uint8_t>& marks = NodeMarks();
    for (int j = 0; j < m_nJ; ++j)
        for (int i = 0; i < m_nI; ++i) {
            const int n = i + j * m_nI;
            if (n >= layer)
                continue;
            marks[static_cast<std::size_t>(n)] = 0;
            // Nodes with a negative depth are left out as well, though ModifyValuesInPolygon does
            // change them.
            if (m_nodes[n].m_type == m_inactiveCode || (m_depths && m_depths[n] < 0))
                continue;
            if (!scan.Inside(m_nodes[n].m_x, m_nodes[n].m_y))
                continue;
            marks[static_cast<std::size_t>(n)] = 1;
            const double k = NodeControlArea(i, j);
            area += k;
            // Erosion keeps its negative sign. Two nodes of area 100 with values 0.2 and -0.1 give
            // deposition 20, erosion -10 and area 200.
            if (m_values[n] > 0)
                deposition += m_values[n] * k;
            else
                erosion += m_values[n] * k;
        }
    // SetVolumes takes erosion first, unlike the parameter order of this method.
    poly.SetVolumes(erosion, deposition, area);
}

bool CGLStructuredMeshPlane::SaveNodesInPolygon(const std::wstring& path, int mode)
{
    // Mode 0 takes the selected grid range, mode 1 the front polygon. A refused call returns false
    // and writes no file.
    if ((mode != 0 && mode != 1) || !m_nodes)
        return false;
    if (mode == 1 && m_polygons.empty())
        return false;
    const int layer = std::min(m_nodeCount, m_nI * m_nJ);
    std::vector<int> selected;
    if (mode == 0) {
        const int i1 = std::max(m_rangeI1, 1), i2 = std::min(m_rangeI2, m_nI);
        const int j1 = std::max(m_rangeJ1, 1), j2 = std::min(m_rangeJ2, m_nJ);
        for (int j = j1 - 1; j <= j2 - 1; ++j)
            for (int i = i1 - 1; i <= i2 - 1; ++i) {
                const int n = i + j * m_nI;
                if (n < layer && m_nodes[n].m_type != m_inactiveCode)
                    selected.push_back(n);
            }
    } else {
        const CPolygonScan scan = ScanOf(*m_polygons.front());
        for (int n = 0; n < layer; ++n)
            if (m_nodes[n].m_type != m_inactiveCode && scan.Inside(m_nodes[n].m_x, m_nodes[n].m_y))
                selected.push_back(n);
    }
    std::string text;
    // The file holds the count, then one 0-based node index per line; an empty selection still
    // writes a file with the count 0.
    orva::AppendInt(text, static_cast<long long>(selected.size()));
    text += kEol;
    for (int n : selected) {
        orva::AppendInt(text, n);
        text += kEol;
    }
    return WriteText(path, text);
}

bool CGLStructuredMeshPlane::SavePolygonReport(const std::wstring& path) const
{
    std::string t;
    int number = 1;
    // Numbering follows the list, so the selected polygon is Polygon-1. The volumes are the stored
    // ones, so ComputePolygonVolumes has to run first for them to be current.
    for (const auto& p : m_polygons) {
        t += "-----Polygon-" + std::to_string(number++) + "-----" + kEol + kEol + "     X             Y" + kEol;
        for (int k = 0; k < p->m_vertexCount; ++k)
            t += orva::FormatDefault(p->m_x[static_cast<std::size_t>(k)]) + "\t" +
                 orva::FormatDefault(p->m_y[static_cast<std::size_t>(k)]) + kEol;
        t += kEol;
        t += "Deposition (m^3) = " + orva::FormatDefault(p->m_deposition) + kEol;
        t += "   Erosion (m^3) = " + orva::FormatDefault(p->m_erosion) + kEol;
        t += "     Total (m^3) = " + orva::FormatDefault(p->m_netVolume) + kEol;
        t += "Total Area (m^2) = " + orva::FormatDefault(p->m_area) + kEol;
        t += "Mean Depth ( m ) = " + orva::FormatDefault(p->m_meanDepth) + kEol;
        t += kEol;
    }
    return WriteText(path, t);
}

bool CGLStructuredMeshPlane::SavePolygons(const std::wstring& path) const
{
    // Vertices are world coordinates: written with every digit so that they read back exactly.
    std::string t = std::to_string(m_polygons.size()) + kEol;
    int number = 1;
    for (const auto& p : m_polygons) {
        // A polygon is its number and vertex count, then one x and y per line, the order in which
        // LoadPolygons reads them. Volumes are not saved.
        t += std::to_string(number++) + "\t" + std::to_string(p->m_vertexCount) + kEol;
        for (int k = 0; k < p->m_vertexCount; ++k)
            t += orva::FormatGeneral(p->m_x[static_cast<std::size_t>(k)], 17) + "\t" +
                 orva::FormatGeneral(p->m_y[static_cast<std::size_t>(k)], 17) + kEol;
    }
    return WriteText(path, t);
}

void CGLStructuredMeshPlane::LoadPolygons(const std::wstring& path)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return;
    // A file without its polygon count is no polygon file: the polygons stay.
    orva::TokenScanner in(text);
    int count = 0;
    if (!in.ReadInt(count) || count < 0)
        return;
    // Cleared only once a count has been read, so an unreadable file costs nothing; a count of 0
    // does empty the list.
    m_polygons.clear();
    m_polygonCount = 0;
    if (count == 0)
        return;
    // Each polygon needs at least two numbers of two characters: no count beyond the file.
    count = static_cast<int>(std::min<long long>(count, static_cast<long long>(text.size() / 4 + 1)));
    const double ox = plane_drawing::OriginX(), oy = plane_drawing::OriginY();
    for (int p = 0; p < count; ++p) {
        int number = 0, vertices = 0;
        if (!in.ReadInt(number) || !in.ReadInt(vertices))
            return;
        // Each polygon goes in front of the one before, so the list ends up in reverse file order
        // and the last polygon read is the selected one. The number in the file is read past and
        // not used.
        AddPolygon();
        CGLPolygonXY& poly = *m_polygons.front();
        poly.m_originX = ox;
        poly.m_originY = oy;
        // A negative vertex count ends the reading, and the polygon just added stays without
        // vertices.
        if (vertices < 0)
            return;
        for (int k = 0; k < vertices; ++k) {
            double x = 0, y = 0;
            if (!in.ReadDouble(x) || !in.ReadDouble(y))
                return;  // what was read before stays
            poly.AddVertex(k, x, y);
        }
    }
}

void CGLStructuredMeshPlane::DrawPolygons(const unsigned char headColor[3])
{
    static const unsigned char black[3] = {0, 0, 0};
    const double z = g_pGlobalData ? g_pGlobalData->m_extentZMax : 0.0;
    bool head = true;
    for (const auto& p : m_polygons) {
        // The front polygon, the selected one, gets the caller's colour; the rest are black.
        p->Draw(head ? headColor : black, z);
        head = false;
    }
}
