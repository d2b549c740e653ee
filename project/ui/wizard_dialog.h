#pragma once
// The modeless "Wizard" (template 226), owned by the view in CORVA_GUIView::m_wizard: the
// window of CWizardModel. "Execute" and a double click on a step have the view perform
// the step; "Cancel" and the close box only hide it, so kind and step stay ("Wizard..."
// shows it again with the statuses of the case loaded then); Enter is swallowed, so it
// never executes a step.
#include "project/wizard_model.h"
#include "shell/dialog_base.h"

class CORVA_GUIView;
class wxImageList;
class wxKeyEvent;
class wxListCtrl;

class CDLGORVA2DWizard : public CDialogBase {
public:
    explicit CDLGORVA2DWizard(CORVA_GUIView* view) : m_view(view) {}

    // Creates the window from template 226 with `parent` and initialises it; false when
    // the template is missing.
    bool Create(wxWindow* parent);

    CWizardModel& Model() { return m_model; }
    // Rebuilds the step list for the kind and shows the instruction.
    void UpdateStepList();
    void ShowInstruction();

    // The notifications, also for tests.
    void OnKindChange();
    void OnStepClick();
    void OnStepDblClk();
    void OnNext();
    void OnBack();
    void OnOK();
    void OnCancel();

private:
    void OnInitDialog();
    void OnCharHook(wxKeyEvent& event);
    std::vector<int> SelectedRows() const;
    // The caption, the instruction and the three buttons as the model holds them.
    void ShowModel();

    CORVA_GUIView* m_view;  // not owned
    CWizardModel m_model;
    wxListCtrl* m_list = nullptr;
    bool m_filling = false;  // the list is being rebuilt: its selection events are not clicks
};

// The nine 16 x 16 pictures of the step list, white transparent.
wxImageList* CreateWizardStepImages();
