/*
 * Keeps strings of grid nodes, each with an index range and two end points, and the set that owns
 * them. The set looks a string up by indices or by point, front to back, and passes insertions,
 * deletions and extensions of grid lines on to each string so that its indices follow. After a
 * deletion it also drops strings that have become too short.
 */
#include "datastore/node_string.h"

#include <algorithm>
#include <cmath>

CWHBndNodeString::CWHBndNodeString() : m_series(std::make_unique<CWHFieldSet>()) {}

CWHBndNodeString::~CWHBndNodeString() = default;

void CWHBndNodeString::SetIndexRange(int i1, int j1, int i2, int j2)
{
    m_i1 = i1;
    m_j1 = j1;
    m_i2 = i2;
    m_j2 = j2;
}

void CWHBndNodeString::SetSecondIndexRange(int i1, int j1, int i2, int j2)
{
    m_linkI1 = i1;
    m_linkJ1 = j1;
    m_linkI2 = i2;
    m_linkJ2 = j2;
}

void CWHBndNodeString::ResetValueFieldSet()
{
    m_series = std::make_unique<CWHFieldSet>();
}

// A count below 1 keeps the old list. Otherwise every entry starts afresh, and pointers from
// GetNodeListEntry must be fetched again.
void CWHBndNodeString::AllocateNodeList(int n)
{
    if (n < 1)
        return;
    m_nodeList.assign(static_cast<std::size_t>(n), CWHNodeListEntry{});
}

CWHNodeListEntry* CWHBndNodeString::GetNodeListEntry(int k)
{
    return k >= 0 && k < GetNodeListCount() ? &m_nodeList[static_cast<std::size_t>(k)] : nullptr;
}

void CWHBndNodeString::ShiftForInsertedILine(int k)
{
    if (m_i1 > k)
        ++m_i1;
    if (m_i2 > k)
        ++m_i2;
}

// Here an end on line k itself moves as well: with k = 5, 3..5 becomes 3..4.
void CWHBndNodeString::ShiftForDeletedILine(int k)
{
    if (m_i1 >= k)
        --m_i1;
    if (m_i2 >= k)
        --m_i2;
}

void CWHBndNodeString::ShiftForInsertedJLine(int k)
{
    if (m_j1 > k)
        ++m_j1;
    if (m_j2 > k)
        ++m_j2;
}

void CWHBndNodeString::ShiftForDeletedJLine(int k)
{
    if (m_j1 >= k)
        --m_j1;
    if (m_j2 >= k)
        --m_j2;
}

void CWHBndNodeString::ShiftForUpstreamExtension(int n)
{
    // A string lying wholly on j = 0 stays on the first line. Others move along: for n = 10, 0..9
    // becomes 10..19.
    if (m_j1 == 0 && m_j2 == 0)
        return;
    m_j1 += n;
    m_j2 += n;
}

void CWHBndNodeString::ShiftForDownstreamExtension(int n, int last)
{
    // Only a string lying wholly on line last follows the edge: with last = 20 and n = 5 it moves
    // to 25, while 3..20 is unchanged.
    if (m_j1 != m_j2 || m_j1 != last)
        return;
    m_j1 += n;
    m_j2 += n;
}

bool CWHBndNodeString::ContainsPoint(double x, double y) const
{
    double x1 = m_x1, y1 = m_y1, x2 = m_x2, y2 = m_y2;
    // The end points are opposite corners of the box tested. A nearly vertical string is widened
    // by half its length on either side, so (0, 0) to (0, 10) covers x from -5 to 5; the next step
    // does the same for a nearly horizontal one.
    const double h = std::fabs(y2 - y1);
    if (std::fabs(x2 - x1) < 0.01 * h) {
        x1 += h / 2;
        x2 -= h / 2;
    }
    const double w = std::fabs(x2 - x1);
    if (std::fabs(y2 - y1) < 0.01 * w) {
        y1 += w / 2;
        y2 -= w / 2;
    }
    const double width = std::fabs(x2 - x1);
    const double height = std::fabs(y2 - y1);
    if (width < 1e-10 && height < 1e-10)
        return std::fabs(x1 - x) < 1e-10 && std::fabs(y1 - y) < 1e-10;
    const double area = width * height;
    if (!(area > 0.0))
        return false;
    auto triangle = [x, y](double ax, double ay, double bx, double by) {
        return 0.5 * std::fabs((ax - x) * (by - y) - (bx - x) * (ay - y));
    };
    // The triangles from the point to the four sides add up to the box's area if it lies inside
    // and to more if outside. For a 10 x 10 box, a point 1 beyond the middle of a side gives 110
    // against 100 and is refused.
    const double sum = triangle(x1, y1, x2, y1) + triangle(x2, y1, x2, y2) + triangle(x2, y2, x1, y2) +
                       triangle(x1, y2, x1, y1);
    return std::fabs(sum - area) / area < 0.001;
}

CWHBndNodeStringSet::~CWHBndNodeStringSet() = default;

void CWHBndNodeStringSet::Setup(const std::wstring& name, int id)
{
    m_name = name;
    m_id = id;
}

CWHBndNodeString* CWHBndNodeStringSet::AddString()
{
    // Linked at the front, so where strings overlap, a lookup meets the one added last before the
    // older ones.
    m_strings.push_front(std::make_unique<CWHBndNodeString>());
    return m_strings.front().get();
}

CWHBndNodeString* CWHBndNodeStringSet::AppendString()
{
    m_strings.push_back(std::make_unique<CWHBndNodeString>());
    return m_strings.back().get();
}

template <class Pred>
CWHBndNodeStringSet::Strings::iterator CWHBndNodeStringSet::FindFirst(Pred pred)
{
    return std::find_if(m_strings.begin(), m_strings.end(),
                        [&](const std::unique_ptr<CWHBndNodeString>& s) { return pred(*s); });
}

int CWHBndNodeStringSet::FindStringByIndices(int i1, int j1, int i2, int j2)
{
    return GetStringByIndices(i1, j1, i2, j2) ? 1 : 0;
}

// The ends must match in order: a string stored from (0, 0) to (5, 0) is not found as (5, 0) to
// (0, 0).
CWHBndNodeString* CWHBndNodeStringSet::GetStringByIndices(int i1, int j1, int i2, int j2)
{
    const auto it = FindFirst([&](const CWHBndNodeString& s) {
        return s.m_i1 == i1 && s.m_j1 == j1 && s.m_i2 == i2 && s.m_j2 == j2;
    });
    return it == m_strings.end() ? nullptr : it->get();
}

int CWHBndNodeStringSet::FindStringAtPoint(double x, double y)
{
    return GetStringAtPoint(x, y) ? 1 : 0;
}

CWHBndNodeString* CWHBndNodeStringSet::GetStringAtPoint(double x, double y)
{
    const auto it = FindFirst([&](const CWHBndNodeString& s) { return s.ContainsPoint(x, y); });
    return it == m_strings.end() ? nullptr : it->get();
}

void CWHBndNodeStringSet::RemoveStringByIndices(int i1, int j1, int i2, int j2)
{
    if (const auto it = FindFirst([&](const CWHBndNodeString& s) {
            return s.m_i1 == i1 && s.m_j1 == j1 && s.m_i2 == i2 && s.m_j2 == j2;
        });
        it != m_strings.end())
        m_strings.erase(it);
}

void CWHBndNodeStringSet::RemoveStringAtPoint(double x, double y)
{
    if (const CWHBndNodeString* s = GetStringAtPoint(x, y))
        RemoveString(s);
}

void CWHBndNodeStringSet::RemoveString(const CWHBndNodeString* string)
{
    // Only addresses are compared, so null or a string of another set removes nothing. A match is
    // destroyed, which ends the use of the caller's pointer.
    m_strings.remove_if([string](const std::unique_ptr<CWHBndNodeString>& s) { return s.get() == string; });
}

int CWHBndNodeStringSet::CountInletStrings()
{
    m_inletCount = 0;
    for (const auto& s : m_strings)
        if (s->m_kind == 1)
            ++m_inletCount;
    return m_inletCount;
}

int CWHBndNodeStringSet::CountLoadStrings() const
{
    int count = 0;
    for (const auto& s : m_strings)
        if (s->m_kind == 1 || (s->m_kind == 2 && s->m_flowType == 4))
            ++count;
    return count;
}

void CWHBndNodeStringSet::CopyFrom(const CWHBndNodeStringSet& source)
{
    // A self-copy would clear its own source, and an empty source leaves this set as it is.
    if (&source == this || source.m_strings.empty())
        return;
    m_strings.clear();
    for (const auto& from : source.m_strings) {
        // Each copy goes to the front, so A, B, C arrives as C, B, A.
        CWHBndNodeString* to = AddString();
        to->SetIndexRange(from->m_i1, from->m_j1, from->m_i2, from->m_j2);
        to->m_kind = from->m_kind;
        to->m_flowType = from->m_flowType;
        to->m_sedimentType = from->m_sedimentType;
        to->SetStartPoint(from->m_x1, from->m_y1);
        to->SetEndPoint(from->m_x2, from->m_y2);
        to->m_series->CopyFrom(*from->m_series);
        to->m_inletSeriesFile = from->m_inletSeriesFile;
        to->m_suspendedLoadFile = from->m_suspendedLoadFile;
        to->m_bedLoadFile = from->m_bedLoadFile;
        to->m_outletSeriesFile = from->m_outletSeriesFile;
    }
}

void CWHBndNodeStringSet::ShiftForInsertedILine(int k)
{
    for (auto& s : m_strings)
        s->ShiftForInsertedILine(k);
}

void CWHBndNodeStringSet::ShiftForDeletedILine(int k)
{
    for (auto& s : m_strings)
        s->ShiftForDeletedILine(k);
    m_strings.remove_if([](const std::unique_ptr<CWHBndNodeString>& s) {
        return s->m_j1 == s->m_j2 && s->m_i2 - s->m_i1 < 2;
    });
}

void CWHBndNodeStringSet::ShiftForInsertedJLine(int k)
{
    for (auto& s : m_strings)
        s->ShiftForInsertedJLine(k);
}

void CWHBndNodeStringSet::ShiftForDeletedJLine(int k)
{
    for (auto& s : m_strings)
        s->ShiftForDeletedJLine(k);
    // The same limit along j: 3..6 cut to 3..5 has a difference of 2 and stays.
    m_strings.remove_if([](const std::unique_ptr<CWHBndNodeString>& s) {
        return s->m_i1 == s->m_i2 && s->m_j2 - s->m_j1 < 2;
    });
}

void CWHBndNodeStringSet::ShiftForUpstreamExtension(int n)
{
    for (auto& s : m_strings)
        s->ShiftForUpstreamExtension(n);
}

void CWHBndNodeStringSet::ShiftForDownstreamExtension(int n, int last)
{
    for (auto& s : m_strings)
        s->ShiftForDownstreamExtension(n, last);
}
