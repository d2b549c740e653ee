#pragma once
// The choosers before a load, each a modal window over its window-free model (commands
// open them through orva::RunDialog, installed by InstallPlaybackDialogs): the flow and
// sediment result choosers, the 3D sediment-history choice and the boundary-kind choice.
#include "playback/result_chooser_model.h"
#include "shell/dialog_base.h"

class wxComboBox;

// Template 132 (flow) or 133 (sediment): the runs' results with their times, or the
// case's histories.
class CSelectResultsDialog : public CDialogBase {
public:
    CSelectResultsDialog(wxWindow* parent, CResultChooserModel& model);
    wxComboBox* FileList() const { return m_fileList; }

private:
    void OnSelchangeFileList();

    CResultChooserModel& m_model;
    wxComboBox* m_fileList = nullptr;
};

class CSelectFlowResults final : public CSelectResultsDialog {
public:
    using CSelectResultsDialog::CSelectResultsDialog;
};

class CSelectSedimentResults final : public CSelectResultsDialog {
public:
    using CSelectResultsDialog::CSelectResultsDialog;
};

// Template 432: the 3D suspended-load or the 3D bed-load history; Escape cancels.
class CDLGSelect3DSedHis : public CDialogBase {
public:
    CDLGSelect3DSedHis(wxWindow* parent, CSelect3DSedHisModel& model);

private:
    CSelect3DSedHisModel& m_model;
};

// Template 106: inlet, outlet or coast (the thermal choice stays hidden).
class CSelecetInletOutletBC : public CDialogBase {
public:
    CSelecetInletOutletBC(wxWindow* parent, CSelectBoundaryKindModel& model);

private:
    CSelectBoundaryKindModel& m_model;
};

void InstallPlaybackDialogs();
