// Placing, finding and deleting the point discharges of "POINTDISCHARGE".
#include <algorithm>

#include "boundary/mesh_ranges.h"
#include "datastore/case_data.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "platform/seams.h"

int CFFOrva2d_eem::AddPointDischarge(double x1, double y1, double x2, double y2)
{
    if (!m_mesh || !m_dischargeStrings)
        return 0;
    const auto [i1, i2, j1, j2] = boundary::NearestNodeRange(*m_mesh, x1, y1, x2, y2);
    for (const auto& s : m_dischargeStrings->GetStrings()) {
        // The ends of a stored string may be in either order, so both ranges are sorted before
        // they are compared.
        const int a1 = std::min(s->m_i1, s->m_i2), a2 = std::max(s->m_i1, s->m_i2);
        const int b1 = std::min(s->m_j1, s->m_j2), b2 = std::max(s->m_j1, s->m_j2);
        if (a1 == i1 && a2 == i2 && b1 == j1 && b2 == j2)
            continue;
        // Ranges that share even one node overlap: i 2 to 4 and i 4 to 6 collide when their j
        // ranges also meet.
        if (a1 <= i2 && a2 >= i1 && b1 <= j2 && b2 >= j1) {
            orva::ShowMessage(L"Point discharge must not be overlapped!", L"ORVA_GUI-File Error",
                              orva::MessageIcon::Warning);
            return 0;
        }
    }
    CWHBndNodeString& s = *m_dischargeStrings->AddString();
    m_currentPointDischarge = &s;
    s.SetIndexRange(i1, j1, i2, j2);
    // The new discharge starts as kind 0, which is "No Discharge", until the dialog gives it a
    // type.
    s.SetKind(0);
    boundary::SetEndPointsToNodeBox(*m_mesh, s);
    return 1;
}

int CFFOrva2d_eem::HitTestPointDischarge(double x, double y)
{
    CWHBndNodeString* hit = m_dischargeStrings ? m_dischargeStrings->GetStringAtPoint(x, y) : nullptr;
    // A miss leaves the current discharge selected as it was.
    if (!hit)
        return 0;
    m_currentPointDischarge = hit;
    return 1;
}

void CFFOrva2d_eem::DeletePointDischarge(double x, double y, int ask)
{
    if (!m_dischargeStrings)
        return;
    CWHBndNodeString* s = m_dischargeStrings->GetStringAtPoint(x, y);
    if (!s)
        return;
    if (ask && !orva::AskBeforeDeleting(L"Are you sure you want to delete the selected point discharge?",
                                        L"ORVA-GUI-Question"))
        return;
    // Cleared before the removal, so the current discharge does not point to a string that has
    // left the set.
    if (m_currentPointDischarge == s)
        m_currentPointDischarge = nullptr;
    m_dischargeStrings->RemoveString(s);
}
