/*
 * Carries node positions saved for one grid across a list of line insertions, deletions and
 * extensions. The constructor takes the edits back from the final size to get the size before
 * them; Walk checks a position against that old size and leads it through the edits one by one.
 * The text functions parse their input first and assign the output last, so a failed parse leaves
 * the caller's string alone.
 */
#include "tools/index_shift.h"

#include <utility>

#include "datastore/geo_mesh_reader.h"
#include "datastore/vertical_levels.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

CIndexShift::CIndexShift(std::vector<GridLineEdit> edits, int iAfter, int jAfter)
    : m_edits(std::move(edits)), m_iAfter(iAfter), m_jAfter(jAfter), m_iBefore(iAfter), m_jBefore(jAfter)
{
    // An insertion counts -1, a deletion +1 and an extension minus its lines. With 10 lines left
    // after one InsertI and two DeleteI, the mesh before had 11.
    for (auto it = m_edits.rbegin(); it != m_edits.rend(); ++it) {
        switch (it->kind) {
        case GridLineEdit::InsertI: --m_iBefore; break;
        case GridLineEdit::DeleteI: ++m_iBefore; break;
        case GridLineEdit::InsertJ: --m_jBefore; break;
        case GridLineEdit::DeleteJ: ++m_jBefore; break;
        case GridLineEdit::ExtendUpstream:
        case GridLineEdit::ExtendDownstream: m_jBefore -= it->line; break;
        }
    }
}

namespace {

// One index across an inserted or a deleted line; false when it lay on the deleted line,
// unless it is kept there, when it takes the line before.
bool Across(int& index, bool inserted, int line, bool keepOnDeletedLine)
{
    if (!inserted && index == line) {
        if (!keepOnDeletedLine)
            return false;
        if (index > 0)
            --index;
        return true;
    }
    // An insertion at 3 leaves index 3 alone and moves 4 to 5, since the new line is 4; a deletion
    // of 3 moves 4 to 3.
    if (index > line)
        index += inserted ? 1 : -1;
    return true;
}

}

bool CIndexShift::Node(int& i, int& j) const
{
    return Walk(i, j, false);
}

bool CIndexShift::NodeOrLineBefore(int& i, int& j) const
{
    return Walk(i, j, true);
}

bool CIndexShift::Walk(int& i, int& j, bool keep) const
{
    if (i < 0 || j < 0 || i >= m_iBefore || j >= m_jBefore)
        return false;
    // Each edit's line is compared with the index as the earlier edits left it, so the order of
    // the list matters.
    for (const GridLineEdit& e : m_edits) {
        bool kept = true;
        switch (e.kind) {
        case GridLineEdit::InsertI: kept = Across(i, true, e.line, keep); break;
        case GridLineEdit::DeleteI: kept = Across(i, false, e.line, keep); break;
        case GridLineEdit::InsertJ: kept = Across(j, true, e.line, keep); break;
        case GridLineEdit::DeleteJ: kept = Across(j, false, e.line, keep); break;
        case GridLineEdit::ExtendUpstream: j += e.line; break;
        case GridLineEdit::ExtendDownstream: break;
        }
        if (!kept)
            return false;
    }
    return true;
}

long long CIndexShift::NodeIndex(long long n) const
{
    if (n < 0 || m_iBefore <= 0 || n >= static_cast<long long>(m_iBefore) * m_jBefore)
        return -1;
    // The row length differs before and after. With 5 nodes per row and a line inserted at 1,
    // index 12 is (2, 2), moves to (3, 2) and becomes 3 + 2 * 6 = 15.
    int i = static_cast<int>(n % m_iBefore), j = static_cast<int>(n / m_iBefore);
    if (!Node(i, j))
        return -1;
    return i + static_cast<long long>(j) * m_iAfter;
}

bool ShiftSelectedPoints(std::string_view text, const CIndexShift& shift, std::string& out)
{
    orva::TokenScanner scan(text);
    long long count = 0;
    if (!scan.ReadInt64(count) || count < 0)
        return false;
    std::vector<long long> kept;
    for (long long k = 0; k < count; ++k) {
        long long n = 0;
        if (!scan.ReadInt64(n))
            return false;
        if (const long long shifted = shift.NodeIndex(n); shifted >= 0)
            kept.push_back(shifted);
    }
    std::string written;
    orva::AppendInt(written, static_cast<long long>(kept.size()));
    written += '\n';
    for (long long n : kept) {
        orva::AppendInt(written, n);
        written += '\n';
    }
    out = std::move(written);
    return true;
}

bool ShiftMonitorPoints(std::string_view text, const CIndexShift& shift, std::string& out)
{
    orva::TokenScanner scan(text);
    long long count = 0;
    if (!scan.ReadInt64(count) || count < 0)
        return false;
    std::vector<std::pair<int, int>> kept;
    for (long long k = 0; k < count; ++k) {
        int i = 0, j = 0;
        if (!scan.ReadInt(i) || !scan.ReadInt(j))
            return false;
        // The file counts from 1, the walk from 0. Points that end on the same node are all kept.
        --i;
        --j;
        if (shift.NodeOrLineBefore(i, j))
            kept.emplace_back(i + 1, j + 1);
    }
    std::string written;
    orva::AppendInt(written, static_cast<long long>(kept.size()));
    written += "\r\n";
    for (const auto& [i, j] : kept) {
        orva::AppendInt(written, i);
        written += '\t';
        orva::AppendInt(written, j);
        written += "\r\n";
    }
    out = std::move(written);
    return true;
}

bool ShiftLevelFile(std::string_view text, const CIndexShift& shift, int levels, const CWHMeshNode* nodes,
                    const double* bed, const double* surface, std::string& out)
{
    LevelFile before;
    std::wstring error;
    if (!ParseLevelFile(text, -1, levels, before, error))
        return false;
    // For each node of the mesh after, the position of its old block in the file, or -1 where no
    // old node lands.
    std::vector<int> blockOf(static_cast<std::size_t>(shift.IAfter()) * static_cast<std::size_t>(shift.JAfter()), -1);
    for (std::size_t b = 0; b < before.nodeNumbers.size(); ++b)
        if (const long long n = shift.NodeIndex(before.nodeNumbers[b] - 1LL); n >= 0)
            blockOf[static_cast<std::size_t>(n)] = static_cast<int>(b);
    out = LevelBlocksFor(before, blockOf, nodes, bed, surface);
    return true;
}
