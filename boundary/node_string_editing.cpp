// Adding, checking, picking, moving and deleting the boundary strings of set 0.
#include <algorithm>
#include <cmath>

#include "boundary/node_string_sets.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/seams.h"

namespace {

const wchar_t* const kCaption = L"ORVA-GUI-Node String Error";
const wchar_t* const kCaptionUnderscore = L"ORVA_GUI-Node String Error";
const wchar_t* const kThreeNodes = L"Node string must contain at least three nodes.";
const wchar_t* const kBoundaryOnly = L"Node string must contain boundary nodes only.";

void Refuse(const wchar_t* text, const wchar_t* caption)
{
    orva::ShowMessage(text, caption, orva::MessageIcon::Warning);
}

// The ranges are inclusive and must arrive sorted: with i1 > i2 or j1 > j2 the loops test nothing
// and the result is true.
bool AllBoundaryNodes(const CWHStructuredMesh& mesh, int i1, int i2, int j1, int j2)
{
    for (int j = j1; j <= j2; ++j)
        for (int i = i1; i <= i2; ++i)
            if (!mesh.IsBoundaryNode(i, j))
                return false;
    return true;
}

// The first four checks, shared by validation and adding.
bool PassesShapeChecks(const CWHStructuredMesh* mesh, int i1, int i2, int j1, int j2)
{
    if (i1 == i2 && j1 == j2) {
        Refuse(kThreeNodes, kCaption);
        return false;
    }
    // Everything after this check may rely on a straight string, with at least one of the two
    // index pairs equal.
    if (i1 != i2 && j1 != j2) {
        Refuse(L"Node string must be along constant I or J line.", kCaption);
        return false;
    }
    if (i2 - i1 + 1 < 3 && j2 - j1 + 1 < 3) {
        Refuse(kThreeNodes, kCaption);
        return false;
    }
    // Without a mesh no node can be confirmed as a boundary node, so the string is refused with
    // the same message.
    if (!mesh || !AllBoundaryNodes(*mesh, i1, i2, j1, j2)) {
        Refuse(kBoundaryOnly, kCaptionUnderscore);
        return false;
    }
    return true;
}

bool HasExplicitList(const CWHBndNodeString& s)
{
    return s.m_i1 == -1 && s.m_i2 == -1 && (s.m_j1 < 0 || s.m_j2 < 0);
}

bool Overlaps(const CWHBndNodeString& s, int i1, int i2, int j1, int j2)
{
    if (HasExplicitList(s))
        return false;
    if (i1 == i2 && s.m_i1 == i1 && s.m_i2 == i1)
        return s.m_j1 <= j2 && s.m_j2 >= j1;
    if (j1 == j2 && s.m_j1 == j1 && s.m_j2 == j1)
        return s.m_i1 <= i2 && s.m_i2 >= i1;
    return false;
}

// An end whose node is absent from the mesh keeps the coordinates it had.
void SetEndPointsFromNodes(CWHBndNodeString& s, const CWHStructuredMesh& mesh)
{
    if (const CWHMeshNode* first = mesh.GetNode(s.m_i1, s.m_j1))
        s.SetStartPoint(first->m_x, first->m_y);
    if (const CWHMeshNode* last = mesh.GetNode(s.m_i2, s.m_j2))
        s.SetEndPoint(last->m_x, last->m_y);
}

}

// Returns 1 if the range may become a string, or 0 after a message with the reason. The shape
// checks run first because Overlaps recognises straight ranges only.
int CFFOrva2d_eem::ValidateNodeString(int i1, int i2, int j1, int j2)
{
    if (!PassesShapeChecks(m_mesh, i1, i2, j1, j2))
        return 0;
    if (m_boundaryStrings)
        for (const auto& s : m_boundaryStrings->GetStrings())
            if (Overlaps(*s, i1, i2, j1, j2)) {
                Refuse(L"Node string must not be overlapping.", kCaptionUnderscore);
                return 0;
            }
    return 1;
}

// Returns 1 once the string is added and made current. The overlap test is not part of adding;
// ValidateNodeString makes it.
int CFFOrva2d_eem::AddNodeString(double x1, double y1, double x2, double y2)
{
    if (!m_mesh || !m_boundaryStrings)
        return 0;
    const bool hybrid = g_pGlobalData && g_pGlobalData->m_modelKind == 7;
    int i1, i2, j1, j2;
    if (hybrid) {
        m_mesh->FindNearestNode(x1, y1);
        int p = m_mesh->GetNearestNode();
        m_mesh->FindNearestNode(x2, y2);
        int q = m_mesh->GetNearestNode();
        // The node numbers are ordered before they are negated, so j1 ends up as the greater
        // value: picks on nodes 40 and 12 give j1 = -12 and j2 = -40.
        if (p > q)
            std::swap(p, q);
        i1 = i2 = -1;
        j1 = -p;
        j2 = -q;
    } else {
        m_mesh->LocatePoint(x1, y1);
        i1 = m_mesh->GetNearestI();
        j1 = m_mesh->GetNearestJ();
        m_mesh->LocatePoint(x2, y2);
        i2 = m_mesh->GetNearestI();
        j2 = m_mesh->GetNearestJ();
        // Picks may come in either order. The inclusive counts and the node loops in the checks
        // need ascending ends.
        if (i1 > i2)
            std::swap(i1, i2);
        if (j1 > j2)
            std::swap(j1, j2);
        if (!PassesShapeChecks(m_mesh, i1, i2, j1, j2))
            return 0;
    }
    // The set is touched only after the checks have passed, so a refused pick leaves both the set
    // and the current string as they were.
    CWHBndNodeString* s = boundary::AddBoundaryString(*m_boundaryStrings);
    m_currentString = s;
    s->SetIndexRange(i1, j1, i2, j2);
    if (hybrid) {
        // The sign is turned back here, because the mesh looks nodes up by their positive number.
        if (const CWHMeshNode* a = m_mesh->GetNode(-j1))
            s->SetStartPoint(a->m_x, a->m_y);
        if (const CWHMeshNode* b = m_mesh->GetNode(-j2))
            s->SetEndPoint(b->m_x, b->m_y);
    } else {
        SetEndPointsFromNodes(*s, *m_mesh);
    }
    return 1;
}

// A miss returns 0 and keeps the current string; a hit makes the string found the current one.
int CFFOrva2d_eem::HitTestNodeString(double x, double y)
{
    if (!m_boundaryStrings || !m_boundaryStrings->FindStringAtPoint(x, y))
        return 0;
    m_currentString = m_boundaryStrings->GetStringAtPoint(x, y);
    return 1;
}

// Moves one end of the string under the first point to the node nearest the second point, staying
// on the string's own grid line. The new range is checked in local copies, so a refusal leaves the
// string unchanged, although the hit test has already made it current.
void CFFOrva2d_eem::ModifyNodeString(double x1, double y1, double x2, double y2)
{
    if (!m_mesh || !HitTestNodeString(x1, y1))
        return;
    CWHBndNodeString& s = *m_currentString;
    // A string held as node numbers has no grid line to slide along.
    if (HasExplicitList(s))
        return;
    // The end nearer to the first point is the one that moves; on a tie it is the start.
    const bool movesLast = std::hypot(s.m_x1 - x1, s.m_y1 - y1) > std::hypot(s.m_x2 - x1, s.m_y2 - y1);
    const bool alongI = s.m_i1 == s.m_i2;
    const int line = alongI ? s.m_i1 : s.m_j1;
    const int length = alongI ? m_mesh->GetJ() : m_mesh->GetI();
    auto nodeAt = [&](int k) { return alongI ? m_mesh->GetNode(line, k) : m_mesh->GetNode(k, line); };
    // The search for the new end begins at the line's first boundary node. A line without one ends
    // the move without a message.
    int first = 0;
    while (first < length && !(alongI ? m_mesh->IsBoundaryNode(line, first) : m_mesh->IsBoundaryNode(first, line)))
        ++first;
    if (first >= length)
        return;
    int nearest = first;
    // A negative value means that no distance has been measured yet. Of two equally near nodes the
    // one with the lower index wins.
    double best = -1;
    for (int k = first; k < length; ++k) {
        const CWHMeshNode* node = nodeAt(k);
        if (!node)
            continue;
        const double d = std::hypot(node->m_x - x2, node->m_y - y2);
        if (best < 0 || d < best) {
            best = d;
            nearest = k;
        }
    }
    int i1 = s.m_i1, i2 = s.m_i2, j1 = s.m_j1, j2 = s.m_j2;
    if (alongI)
        (movesLast ? j2 : j1) = nearest;
    else
        (movesLast ? i2 : i1) = nearest;
    // An end dragged past the other reverses the pair: 3 to 8 with its start moved to 12 gives 12
    // to 8, which is sorted to 8 to 12.
    if (i1 > i2)
        std::swap(i1, i2);
    if (j1 > j2)
        std::swap(j1, j2);
    if (i2 - i1 + 1 < 3 && j2 - j1 + 1 < 3) {
        Refuse(kThreeNodes, kCaption);
        return;
    }
    if (!AllBoundaryNodes(*m_mesh, i1, i2, j1, j2)) {
        Refuse(kBoundaryOnly, kCaption);
        return;
    }
    for (const auto& other : m_boundaryStrings->GetStrings()) {
        // The end that stays put lies in both the old and the new range, so comparing the string
        // with itself would refuse every move.
        if (other.get() == &s || HasExplicitList(*other))
            continue;
        // This compares index rectangles, so a string that meets this one at a corner node counts
        // too, unlike in Overlaps.
        const bool shares = i1 <= other->m_i2 && i2 >= other->m_i1 && j1 <= other->m_j2 && j2 >= other->m_j1;
        if (shares) {
            Refuse(L"Some of the nodes in the string belong to other strings.", kCaption);
            return;
        }
    }
    s.SetIndexRange(i1, j1, i2, j2);
    SetEndPointsFromNodes(s, *m_mesh);
}

// A non-zero ask brings both the question and the removal of the companion strings; with 0 only
// the boundary string goes.
void CFFOrva2d_eem::DeleteNodeString(double x, double y, int ask)
{
    if (!m_boundaryStrings)
        return;
    CWHBndNodeString* s = m_boundaryStrings->GetStringAtPoint(x, y);
    if (!s)
        return;
    if (ask) {
        if (!orva::AskBeforeDeleting(L"Are you sure you want to delete the selected node string?",
                                     L"ORVA-GUI-Question"))
            return;
        // Companions are matched by the index range, which is read from the string and so must be
        // used before the string is removed.
        if (CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr)
            boundary::RemoveCompanionStrings(*dataSet, s->m_i1, s->m_j1, s->m_i2, s->m_j2);
    }
    // Cleared first, so that the current string never names one the set no longer holds.
    if (m_currentString == s)
        m_currentString = nullptr;
    m_boundaryStrings->RemoveString(s);
}
