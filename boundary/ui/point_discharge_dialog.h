/*
 * Declares a dialog that holds its model by reference, so the model must outlive it, and whose
 * creator checks IsCreated before showing it.
 */
#pragma once
// "View/Edit Point Discharge" (template 299): the window of CPointDischargeModel.
#include "boundary/point_discharge_dialog_model.h"
#include "shell/dialog_base.h"

class CDLGProfile : public CDialogBase {
public:
    CDLGProfile(wxWindow* parent, CPointDischargeModel& model);
    bool IsCreated() const { return m_created; }
    void ShowButtons();

private:
    void Cancel();

    CPointDischargeModel& m_model;
    bool m_created = false;
};
