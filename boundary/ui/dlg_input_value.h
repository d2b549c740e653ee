#pragma once
// The "Input Value" window (template 202) on its model: the mode's lists and enabled
// controls, the selections handed to the model, OK through the model's check.
#include "boundary/input_value_model.h"
#include "shell/dialog_base.h"

class CDLGInputValue : public CDialogBase {
public:
    // The model is initialised here.
    CDLGInputValue(wxWindow* parent, CInputValueModel& model);
    bool IsCreated() const { return m_created; }
    void OnOK();

private:
    CInputValueModel& m_model;
    bool m_created = false;
};
