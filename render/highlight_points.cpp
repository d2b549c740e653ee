/*
 * Keeps a list of points whose head is the most recently added or found one, and saves, loads and
 * draws it. Lookups go through ToFront, which reorders the list, so a successful find changes both
 * the drawing order and the saved order. New points start at position 0, 0, 0, so callers set
 * positions before drawing. m_count is kept beside the list and has to change with it, since Save
 * writes it as the file's count.
 */
#include "render/highlight_points.h"

#include <climits>

#include <GL/gl.h>

#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"
#include "render/colour_ref.h"

template <class Match>
CGLHighlightPoint* CGLHighPointSet::ToFront(Match match)
{
    for (auto it = m_points.begin(); it != m_points.end(); ++it) {
        if (match(**it)) {
            // Splicing relinks the node without moving the point, so pointers handed out earlier
            // stay valid.
            m_points.splice(m_points.begin(), m_points, it);
            return m_points.front().get();
        }
    }
    return nullptr;
}

void CGLHighPointSet::RemoveAll()
{
    m_points.clear();
    m_count = 0;
}

void CGLHighPointSet::AddPoint(const int& i, const int& j, const int& k, const int& nodeId)
{
    // The test itself does the work for a duplicate: it moves the equal point to the head.
    if (!m_points.empty() && MovePointToFront(i, j, k, nodeId))
        return;
    auto point = std::make_unique<CGLHighlightPoint>();
    point->SetIJK(i, j, k);
    point->SetNodeId(nodeId);
    m_points.push_front(std::move(point));
    ++m_count;
}

int CGLHighPointSet::MovePointToFront(const int& i, const int& j, const int& k, const int& nodeId)
{
    return FindPoint(i, j, k, nodeId) ? 1 : 0;
}

CGLHighlightPoint* CGLHighPointSet::FindPoint(const int& i, const int& j, const int& k, const int& nodeId)
{
    return ToFront([&](const CGLHighlightPoint& p) {
        return p.m_i == i && p.m_j == j && p.m_k == k && p.m_nodeId == nodeId;
    });
}

int CGLHighPointSet::RemovePoint(const int& i, const int& j, const int& k, const int& nodeId)
{
    if (!FindPoint(i, j, k, nodeId))
        return 0;
    // FindPoint has just brought the match to the head, so popping the head removes the right
    // point.
    m_points.pop_front();
    --m_count;
    return 1;
}

void CGLHighPointSet::AddNamedPoint(const std::wstring& name, const int& index)
{
    // Only the head is compared: with head "A", 3, adding "B", 3 renames it instead of adding a
    // point.
    if (m_points.empty() || (m_points.front()->m_name != name && m_points.front()->m_index != index)) {
        m_points.push_front(std::make_unique<CGLHighlightPoint>());
        ++m_count;
    }
    m_points.front()->SetName(name);
    m_points.front()->SetIndex(index);
}

int CGLHighPointSet::MoveNamedPointToFront(const std::wstring& name, const int& index)
{
    return FindNamedPoint(name, index) ? 1 : 0;
}

CGLHighlightPoint* CGLHighPointSet::FindNamedPoint(const std::wstring& name, const int& index)
{
    return ToFront([&](const CGLHighlightPoint& p) { return p.m_name == name && p.m_index == index; });
}

bool CGLHighPointSet::Save(const std::wstring& path, std::string* reason) const
{
    std::string out;
    orva::AppendInt(out, m_count);
    out += "\r\n";
    // Written head first, while Load pushes each pair to the head, so a round trip into an empty
    // set reverses the order.
    for (const auto& p : m_points) {
        orva::AppendInt(out, p->m_i);
        out += '\t';
        orva::AppendInt(out, p->m_j);
        out += "\r\n";
    }
    return orva::WriteFileAtomically(orva::Narrow(path), out, nullptr, reason);
}

void CGLHighPointSet::Load(const std::wstring& path, const int& nI, int nJ)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return;
    orva::TokenScanner scanner(text);
    int n = 0;
    if (!scanner.ReadInt(n) || n <= 0)
        return;
    for (int k = 0; k < n; ++k) {
        int i = 0, j = 0;
        if (!scanner.ReadInt(i) || !scanner.ReadInt(j))
            return;
        if (i < 1 || j < 1 || i > nI || (nJ > 0 && j > nJ))
            continue;
        // With J unbounded a pair far up has a node number no mesh can have.
        const long long node = static_cast<long long>(j - 1) * nI + i;
        if (node > INT_MAX)
            continue;
        // Repeated pairs collapse here, so the set may grow by fewer than n.
        AddPoint(i, j, 1, static_cast<int>(node));
    }
}

void CGLHighPointSet::DrawPoints()
{
    if (!m_visible)
        return;
    glPointSize(GLPointSizeFor(40.0f));
    glColor3f(0, 0, 0);
    glBegin(GL_POINTS);
    for (const auto& p : m_points)
        glVertex3d(p->m_x, p->m_y, p->m_z);
    glEnd();
}

void CGLHighPointSet::DrawPolyline()
{
    glPointSize(GLPointSizeFor(40.0f));
    glColor3f(0, 0, 0);
    glBegin(GL_POINTS);
    for (const auto& p : m_points)
        glVertex3d(p->m_x, p->m_y, p->m_z);
    glEnd();
    glLineWidth(1.0f);
    // An open strip: the last point is not joined back to the first.
    glBegin(GL_LINE_STRIP);
    for (const auto& p : m_points)
        glVertex3d(p->m_x, p->m_y, p->m_z);
    glEnd();
}
