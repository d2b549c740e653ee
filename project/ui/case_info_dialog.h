#pragma once
// "Case Properties" (template 400): the window of CCaseInfoModel.
#include "project/case_info_model.h"
#include "shell/dialog_base.h"

class wxCommandEvent;

class CDLGCaseInfo : public CDialogBase {
public:
    explicit CDLGCaseInfo(CCaseInfoModel& model) : m_model(model) {}

    // The window without a parent, filled from the model; false when the template is missing.
    bool Create();

private:
    void OnInitDialog();
    void ShowRunInformation();
    void OnSelchangeRun(wxCommandEvent& event);
    void OnButton(void (CCaseInfoModel::*button)());
    void Close(int result);

    CCaseInfoModel& m_model;
};

// The modal run of the real window, as the dialog seam's runner.
int RunCaseInfoDialog(CCaseInfoModel& model);
