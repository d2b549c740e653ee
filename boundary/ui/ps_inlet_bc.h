#pragma once
// The boundary-condition sheet of one node string: the pages of its side and model kind,
// OK and Apply as the sheet logic (boundary/boundary_sheet_logic.h) rules them.
#include <string>

#include "boundary/boundary_sheet_logic.h"
#include "shell/sheet_base.h"

class CFFOrva2d_eem;
class CWHBndNodeString;

class CPSInletBC : public CSheetBase, private IBoundarySheetPages {
public:
    CPSInletBC(const std::wstring& caption, CWHBndNodeString* string, CFFOrva2d_eem* manager, int* side,
               int* modelKind, wxWindow* parent);

    const CBoundarySheetLogic& Logic() const { return m_logic; }
    CPageBase* PageOf(BoundaryPage page) const { return Page(m_logic.IndexOf(page)); }

    void OnApplyNow() override;
    void OnOK() override;

private:
    int ActiveIndex() const override { return ActivePageIndex(); }
    bool Activate(int index) override { return SetActivePage(index); }
    bool Exchange(int index) override;
    int Store(int index) override;
    void SetModified(int index, bool modified) override;

    int m_side;
    int m_modelKind;
    CBoundarySheetLogic m_logic;
};
