#pragma once
// The windows of the value tools' dialogs on their models: "Bed Change in Volume" (203)
// and "Number of Points" (228), and their runners.
#include "shell/dialog_base.h"
#include "tools/calc_bed_change_model.h"
#include "tools/point_count_model.h"

class CDLGCalcBedChange : public CDialogBase {
public:
    // The model is initialised here.
    CDLGCalcBedChange(wxWindow* parent, CCalcBedChangeModel& model);
    bool IsCreated() const { return m_created; }

private:
    CCalcBedChangeModel& m_model;
    bool m_created = false;
};

class CDLGPoint : public CDialogBase {
public:
    // The count starts at 0; OK closes only with a count from 0 to 1000.
    CDLGPoint(wxWindow* parent, CPointCountModel& model);
    bool IsCreated() const { return m_created; }

private:
    CPointCountModel& m_model;
    bool m_created = false;
};

// Registers the two runners with the dialog seam.
void InstallValueToolDialogs();
