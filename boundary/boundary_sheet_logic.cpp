/*
 * Decides which pages the sheet has and drives them through IBoundarySheetPages. The constructor
 * fixes the page list from side and model kind, and the position in that list is the index passed
 * to the interface. Ok and Apply keep no state of their own between calls: values go from controls
 * to members by Exchange, then from members to the string by Store.
 */
#include "boundary/boundary_sheet_logic.h"

CBoundarySheetLogic::CBoundarySheetLogic(int side, int modelKind)
    : m_side(side), m_pages(PageSet(side, modelKind))
{
}

std::vector<BoundaryPage> CBoundarySheetLogic::PageSet(int side, int modelKind)
{
    const bool hybrid = modelKind == kHybridKind;
    switch (side) {
    case 0:
        if (hybrid)
            return {BoundaryPage::FlowSediment};
        return {BoundaryPage::FlowSediment, BoundaryPage::WqChemical, BoundaryPage::Thermal};
    case 1:
        if (hybrid)
            return {BoundaryPage::Outlet};
        return {BoundaryPage::Outlet, BoundaryPage::WqChemical};
    case 2: return {BoundaryPage::Coast};
    default: return {};
    }
}

int CBoundarySheetLogic::IndexOf(BoundaryPage page) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return static_cast<int>(i);
    return -1;
}

bool CBoundarySheetLogic::StoredOnOk(BoundaryPage page) const
{
    return !(m_side == 1 && page == BoundaryPage::WqChemical);
}

bool CBoundarySheetLogic::Ok(IBoundarySheetPages& pages) const
{
    const int remembered = pages.ActiveIndex();
    // The page on top is exchanged before any other is activated, so a value it refuses ends OK
    // before a single page is stored.
    if (remembered >= 0 && !pages.Exchange(remembered))
        return false;
    int stored = 1;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const int index = static_cast<int>(i);
        // A page after a refusing store is not visited.
        if (!pages.Activate(index) || stored == 0) {
            pages.Activate(remembered);
            return false;
        }
        if (!pages.Exchange(index))
            return false;
        if (StoredOnOk(m_pages[i])) {
            stored = pages.Store(index);
            if (stored)
                pages.SetModified(index, false);
        }
    }
    return true;
}

void CBoundarySheetLogic::Apply(IBoundarySheetPages& pages) const
{
    const int active = pages.ActiveIndex();
    if (active < 0 || !pages.Exchange(active))
        return;
    // A store that returns 0 leaves the page marked as modified.
    if (pages.Store(active))
        pages.SetModified(active, false);
}
