#pragma once
// The cell walk of the mesh-plane passes: the cells of the visible window with an active
// corner for the structured kinds, every element (corners in element order) for the 3D and
// hybrid kinds. Corners with an index outside the mesh are never visited. A stride above 1
// walks the cells between every k-th grid line instead.
#include <algorithm>
#include <vector>

#include "render/mesh_plane.h"
#include "render/plane_drawing.h"

template <class Visit>
void CGLStructuredMeshPlane::ForEachCell(Visit visit, GridStride stride) const
{
    if (!m_nodes)
        return;
    const int kind = plane_drawing::ModelKind();
    if (kind == 6 || kind == 7) {
        for (int e = 0; e < m_elementCount && m_elements; ++e) {
            const int* n = m_elements[e].m_nodes;
            if (n[0] < 0 || n[1] < 0 || n[2] < 0 || n[3] < 0 || n[0] >= m_nodeCount || n[1] >= m_nodeCount ||
                n[2] >= m_nodeCount || n[3] >= m_nodeCount)
                continue;
            visit(n[0], n[1], n[2], n[3]);
        }
        return;
    }
    ForEachLatticeCell([&](int a, int b, int c, int d, int, int, int, int) { visit(a, b, c, d); }, stride);
}

template <class Visit>
void CGLStructuredMeshPlane::ForEachLatticeCell(Visit visit, GridStride stride) const
{
    if (!m_nodes || static_cast<long long>(m_nI) * m_nJ > m_nodeCount)
        return;
    const StridedRange is = CellRange(true, stride.i), js = CellRange(false, stride.j);
    const int columns = is.Cells() + 1;
    int row = 0;
    for (int j = js.begin; j <= js.last; j += js.stride, ++row) {
        const int j2 = js.End(j);
        int column = 0;
        for (int i = is.begin; i <= is.last; i += is.stride, ++column) {
            const int a = i + j * m_nI, b = is.End(i) + j * m_nI, c = is.End(i) + j2 * m_nI, d = i + j2 * m_nI;
            if (IsActive(a) || IsActive(b) || IsActive(c) || IsActive(d)) {
                const int la = column + row * columns;
                visit(a, b, c, d, la, la + 1, la + 1 + columns, la + columns);
            }
        }
    }
}

template <class Visit>
void CGLStructuredMeshPlane::ForEachCellSide(Visit visit, GridStride stride) const
{
    if (!m_nodes)
        return;
    const int kind = plane_drawing::ModelKind();
    if (kind == 6 || kind == 7) {
        ForEachCell([&](int a, int b, int c, int d) {
            visit(a, b);
            visit(b, c);
            visit(c, d);
            visit(d, a);
        });
        return;
    }
    if (static_cast<long long>(m_nI) * m_nJ > m_nodeCount)
        return;
    const StridedRange is = CellRange(true, stride.i), js = CellRange(false, stride.j);
    // Whether the walk takes the cell from node line i along I and j along J.
    auto walked = [&](int i, int j) {
        if (i > is.last || j > js.last)
            return false;
        const int i2 = is.End(i), j2 = js.End(j);
        return IsActive(i + j * m_nI) || IsActive(i2 + j * m_nI) || IsActive(i2 + j2 * m_nI) || IsActive(i + j2 * m_nI);
    };
    for (int j = js.begin; j <= js.last; j += js.stride) {
        const int j2 = js.End(j);
        bool here = walked(is.begin, j);
        for (int i = is.begin; i <= is.last; i += is.stride) {
            const bool next = walked(i + is.stride, j);
            if (here) {
                const int a = i + j * m_nI, b = is.End(i) + j * m_nI, c = is.End(i) + j2 * m_nI, d = i + j2 * m_nI;
                visit(a, b);
                if (!next)
                    visit(b, c);
                if (!walked(i, j + js.stride))
                    visit(c, d);
                visit(d, a);
            }
            here = next;
        }
    }
}

template <class Visit>
void CGLStructuredMeshPlane::ForEachOutlineSide(Visit visit) const
{
    const bool hybrid = plane_drawing::ModelKind() == 7;
    ForEachCell([&](int a, int b, int c, int d) {
        visit(a, b);
        visit(b, c);
        if (hybrid && a == d) {
            visit(c, a);
            return;
        }
        visit(c, d);
        visit(d, a);
    });
}

template <class Visit>
void CGLStructuredMeshPlane::ForEachCellNode(Visit visit, GridStride stride) const
{
    if (!m_nodes || static_cast<long long>(m_nI) * m_nJ > m_nodeCount)
        return;
    const StridedRange is = CellRange(true, stride.i), js = CellRange(false, stride.j);
    // Node lines: the start of every cell and the far end of the last one.
    auto lines = [](const StridedRange& r, std::vector<int>& out) {
        out.clear();
        for (int k = r.begin; k <= r.last; k += r.stride)
            out.push_back(k);
        if (!out.empty())
            out.push_back(r.End(out.back()));
    };
    std::vector<int> columns, rows;
    lines(is, columns);
    lines(js, rows);
    int lattice = 0;
    for (int j : rows)
        for (int i : columns)
            visit(i + j * m_nI, lattice++);
}
