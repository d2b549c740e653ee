#pragma once
// The "Water Quality and Chemicals" page (template 276) of the boundary-condition sheet:
// it moves the values of its model (boundary/wq_ch_boundary_model.h) in and out of the
// controls and runs the "Spread Sheet" editor (through the dialog seam) on the series the
// model prepares.
#include "boundary/wq_ch_boundary_model.h"
#include "shell/page_base.h"

class CDLGWQCHBC : public CPageBase {
public:
    static constexpr int kTemplateId = 276;

    // The sheet's case data manager and string (not owned).
    CDLGWQCHBC(CFFOrva2d_eem* manager, CWHBndNodeString* string);

    WqChBoundaryModel& Model() { return m_model; }

    bool FetchAndValidate() override;
    // The series are changed in place while the user edits them.
    int Store() override { return 1; }

    void OnEditWqSeries();
    void OnEditChSeries();
    void OnSelchangeConstituent();

protected:
    void OnInitPage() override;

private:
    WqChBoundaryModel m_model;
};
