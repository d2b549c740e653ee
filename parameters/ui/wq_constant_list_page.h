#pragma once
// The "Constants" page of the water-quality sheet: a parameter page whose list view shows
// the constants of the group chosen (parameters/wq_constant_page.h).
#include "parameters/ui/parameter_page.h"

class wxListCtrl;
class CFFOrva2d_parameters;

class CWQDLGConstantPage : public CParameterPage {
public:
    explicit CWQDLGConstantPage(CFFOrva2d_parameters* record);

    wxListCtrl* List() const { return m_list; }

protected:
    void AttachWindows() override;
    void ShowModel() override;

private:
    wxListCtrl* m_list = nullptr;
};
