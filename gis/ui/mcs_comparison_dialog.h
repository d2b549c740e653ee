#pragma once
// The window of "Comparisons with MCS" (326) over its model, and its runner.
#include "gis/mcs_comparison_model.h"
#include "shell/dialog_base.h"

class CDLGMCS : public CDialogBase {
public:
    CDLGMCS(wxWindow* parent, CMcsComparisonModel& model);
    bool IsCreated() const { return m_created; }

private:
    CMcsComparisonModel& m_model;
    bool m_created = false;
};

// Registers the runner (part of the GIS dialogs' installer).
void InstallMcsComparisonDialog();
