// Checking, placing and deleting the hydraulic structures of "OneLineDike".
#include <algorithm>

#include "boundary/mesh_ranges.h"
#include "boundary/structure_files.h"
#include "datastore/case_data.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "platform/seams.h"

namespace {

constexpr const wchar_t* kFileError = L"ORVA_GUI-File Error";

// Shows the warning and returns 0, so that a check can refuse and leave in one statement.
int Refuse(const wchar_t* text)
{
    orva::ShowMessage(text, kFileError, orva::MessageIcon::Warning);
    return 0;
}

bool IsCulvertEnd(int kind)
{
    return kind == boundary::kCulvertInlet || kind == boundary::kCulvertOutlet;
}

// A link of -1, as RemoveHydraulicStructure sets it, marks a culvert end whose other end is not
// placed.
bool HasPartner(const CWHBndNodeString& s)
{
    return s.m_linkI1 >= 0;
}

}

// Returns 1 when the range can hold a new one-line dike. The tests rely on i1 <= i2 and j1 <= j2.
int CFFOrva2d_eem::ValidateLineStructure(int i1, int i2, int j1, int j2)
{
    const bool alongI = i1 == i2, alongJ = j1 == j2;
    // Both flags true means a single node, both false an area; only exactly one constant index
    // makes a line.
    if (alongI == alongJ)
        return Refuse(L"One Line Dike must be along constant I or J line.");
    // One direction always has a single node here, so the other decides: nodes 4 to 5 are refused,
    // 4 to 6 pass.
    if (i2 - i1 + 1 < 3 && j2 - j1 + 1 < 3)
        return Refuse(L"One Line Dike must contain at least three nodes.");
    if (m_structureStrings)
        for (const auto& s : m_structureStrings->GetStrings()) {
            // Only structures lying wholly on the same mesh line are compared. The ends count as
            // occupied, so 3 to 6 conflicts with 6 to 9, while a dike crossing at right angles
            // does not.
            const bool conflict = alongI ? s->m_i1 == i1 && s->m_i2 == i1 && s->m_j1 <= j2 && s->m_j2 >= j1
                                         : s->m_j1 == j1 && s->m_j2 == j1 && s->m_i1 <= i2 && s->m_i2 >= i1;
            if (conflict)
                return Refuse(L"One Line Dike must not be overlapping.");
        }
    return 1;
}

int CFFOrva2d_eem::AddHydraulicStructure(double x1, double y1, double x2, double y2, int checkKind)
{
    if (!m_mesh || !m_structureStrings)
        return 0;
    const auto [i1, i2, j1, j2] = boundary::NearestNodeRange(*m_mesh, x1, y1, x2, y2);
    // The check runs before a string is added, so a refusal leaves the set unchanged. Kind 1 needs
    // two nodes in both directions, kind 2 needs three, and other values skip the check.
    switch (checkKind) {
    case 0:
        if (!ValidateLineStructure(i1, i2, j1, j2))
            return 0;
        break;
    case 1:
        if (i2 - i1 < 1 || j2 - j1 < 1)
            return Refuse(L"For breaching simulation, levees must be at least two-lined wide.");
        break;
    case 2:
        if (i2 - i1 <= 1 || j2 - j1 <= 1)
            return Refuse(L"A bridge must be at least three-lined wide.");
        break;
    default:
        break;
    }
    CWHBndNodeString& s = *m_structureStrings->AddString();
    m_currentStructure = &s;
    s.SetIndexRange(i1, j1, i2, j2);
    // A new string starts as a one-line dike whatever checkKind was; another type has to be set
    // afterwards, for which m_currentStructure keeps the string at hand.
    s.SetKind(boundary::kOneLineDike);
    if (const CWHMeshNode* a = m_mesh->GetNode(i1, j1))
        s.SetStartPoint(a->m_x, a->m_y);
    if (const CWHMeshNode* b = m_mesh->GetNode(i2, j2))
        s.SetEndPoint(b->m_x, b->m_y);
    return 1;
}

void CFFOrva2d_eem::DeleteHydraulicStructure(double x, double y, int ask)
{
    if (!m_structureStrings)
        return;
    CWHBndNodeString* s = m_structureStrings->GetStringAtPoint(x, y);
    if (!s)
        return;
    // Deleting one end of a complete culvert leaves its partner unlinked. Refusing while another
    // end is still waiting avoids two open ends at once; the waiting end itself can be deleted.
    if (IsCulvertEnd(s->m_kind) && HasPartner(*s)) {
        const auto& all = m_structureStrings->GetStrings();
        const bool halfPlaced = std::any_of(all.begin(), all.end(), [](const auto& other) {
            return IsCulvertEnd(other->m_kind) && !HasPartner(*other);
        });
        if (halfPlaced) {
            orva::ShowMessage(L"Please complete current culvert first!", L"ORVA_GUI-Culvert Error",
                              orva::MessageIcon::Warning);
            return;
        }
    }
    if (ask && !orva::AskBeforeDeleting(L"Are you sure you want to delete the selected hydraulic structure?",
                                        L"ORVA-GUI-Question"))
        return;
    RemoveHydraulicStructure(s);
}

void CFFOrva2d_eem::RemoveHydraulicStructure(CWHBndNodeString* s)
{
    if (!m_structureStrings || !s)
        return;
    // The partner stays in the set but loses its link, so it counts as half placed again.
    if (IsCulvertEnd(s->m_kind) && HasPartner(*s))
        if (CWHBndNodeString* partner =
                m_structureStrings->GetStringByIndices(s->m_linkI1, s->m_linkJ1, s->m_linkI2, s->m_linkJ2)) {
            partner->m_linkI1 = partner->m_linkJ1 = partner->m_linkI2 = partner->m_linkJ2 = -1;
        }
    // Gates are numbered through m_option, and the numbers above the removed one move down: of 1,
    // 2 and 3, removing 2 turns 3 into 2.
    if (boundary::IsGateType(s->m_kind))
        for (const auto& other : m_structureStrings->GetStrings())
            if (other.get() != s && boundary::IsGateType(other->m_kind) && other->m_option > s->m_option)
                --other->m_option;
    // Cleared before the removal, so the member does not keep pointing at a string that has left
    // the set.
    if (m_currentStructure == s)
        m_currentStructure = nullptr;
    m_structureStrings->RemoveString(s);
}
