#pragma once
// The window of the Run Simulation dialog (template 390) on its model: it shows the model's
// lists and texts and hands every choice and button to it.
#include "project/run_simulation_model.h"
#include "shell/dialog_base.h"

class wxChoice;

class CDLGRunSimulation : public CDialogBase {
public:
    CDLGRunSimulation(wxWindow* parent, CRunSimulationModel& model);
    bool IsCreated() const { return m_created; }
    // Shows the model's state: lists, selections, enabled lists, caption and group text.
    void ShowModel();
    void OnSelchangeRunType();
    void OnSelchangeFlowResult();
    void OnSelchangeSedimentResult();
    void OnOK();
    void OnCancel();

private:
    wxChoice* Choice(int id) const;

    CRunSimulationModel& m_model;
    bool m_created = false;
};

// Registers the window as the runner of CRunSimulationModel dialogs, over the main window.
void InstallRunSimulationDialog();
