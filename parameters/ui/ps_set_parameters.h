#pragma once
// The parameter sheet: the pages of its mode, Apply and OK as the sheet logic
// (parameters/parameter_sheet_logic.h) rules them.
#include <functional>
#include <memory>

#include "parameters/parameter_sheet_logic.h"
#include "parameters/parameter_sheet_request.h"
#include "shell/sheet_base.h"

class CParameterPage;

// Makes the page of one kind on the record; later pages register theirs. A mode is
// offered once every page of its set has a maker. Registering returns the maker replaced
// (empty when there was none); an empty maker removes the page.
using ParameterPageMaker = std::function<CPageBase*(CFFOrva2d_parameters* record)>;
ParameterPageMaker RegisterParameterPage(ParameterPage page, ParameterPageMaker maker);
bool IsParameterModeOffered(int mode, int modelKind);

class CPSSetParameters : public CSheetBase, private IParameterSheetPages {
public:
    CPSSetParameters(const std::wstring& caption, const std::wstring& caseName, int* mode,
                     CFFOrva2d_parameters* record, int* modelKind);

    const CParameterSheetLogic& Logic() const { return m_logic; }
    CPageBase* PageOf(ParameterPage page) const { return Page(m_logic.IndexOf(page)); }

    void OnApplyNow() override;
    void OnOK() override;

private:
    int ActiveIndex() const override { return ActivePageIndex(); }
    bool Activate(int index) override { return SetActivePage(index); }
    bool Exchange(int index) override;
    int Store(int index) override;
    void SetModified(int index, bool modified) override;
    void Refresh(int index) override;

    CParameterSheetLogic m_logic;
};

// Installs the dialog-seam runner that shows the sheet modally.
void InstallParameterSheet();
