/*
 * Builds a sheet from the pages that the sheet logic picks for one side and model kind. OK and
 * Apply pass the sheet itself to that logic, which reaches the pages by index through the private
 * interface implemented here. The Apply button is refreshed after either one.
 */
#include "boundary/ui/ps_inlet_bc.h"

#include "boundary/ui/boundary_condition_pages.h"
#include "boundary/ui/wq_ch_boundary_page.h"

// A null side counts as -1 and a null model kind as 0. Both values are copied, and m_logic is
// built from the copies, so the two members must stay declared before it.
CPSInletBC::CPSInletBC(const std::wstring& caption, CWHBndNodeString* string, CFFOrva2d_eem* manager, int* side,
                       int* modelKind, wxWindow* parent)
    : CSheetBase(parent, caption), m_side(side ? *side : -1), m_modelKind(modelKind ? *modelKind : 0),
      m_logic(m_side, m_modelKind)
{
    // Only the side's pages are made: a page's data change when it is first shown, never
    // before, so the others would do nothing.
    for (BoundaryPage page : m_logic.Pages()) {
        // Pages are added in the order of m_logic.Pages(), because PageOf looks a page up by the
        // logic's index.
        switch (page) {
        case BoundaryPage::FlowSediment: AddPage(new CDLGFlwSedBC(manager, string)); break;
        case BoundaryPage::WqChemical: AddPage(new CDLGWQCHBC(manager, string)); break;
        case BoundaryPage::Outlet: AddPage(new CDLGOutletBC(string, m_modelKind, manager)); break;
        case BoundaryPage::Coast: AddPage(new CDLGCoastBC(string, manager)); break;
        case BoundaryPage::Thermal: AddPage(new CDLGThermalBC(string, manager)); break;
        }
    }
    SetStartPage(0);
}

bool CPSInletBC::Exchange(int index)
{
    return ExchangePage(index);
}

int CPSInletBC::Store(int index)
{
    return StorePage(index);
}

void CPSInletBC::SetModified(int index, bool modified)
{
    SetPageModified(index, modified);
}

void CPSInletBC::OnApplyNow()
{
    m_logic.Apply(*this);
    UpdateApply();
}

void CPSInletBC::OnOK()
{
    // The sheet closes only when the logic returns true; the Apply button is refreshed in both
    // cases.
    const bool done = m_logic.Ok(*this);
    UpdateApply();
    if (done)
        EndSheet(wxID_OK);
}
