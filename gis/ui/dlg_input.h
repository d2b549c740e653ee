#pragma once
// "Export As DEM File" (template 379): the window of CCellSizeModel.
#include "gis/cell_size_model.h"
#include "shell/dialog_base.h"

class CDLGInput : public CDialogBase {
public:
    CDLGInput(wxWindow* parent, CCellSizeModel& model);
    bool IsCreated() const { return m_created; }
    void OnOK();

private:
    CCellSizeModel& m_model;
    bool m_created = false;
};

// Registers the window as the runner of the model's dialog seam.
void InstallCellSizeDialog();
