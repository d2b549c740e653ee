// "Wizard..." (32900) and the steps the simulation wizard asks the view to perform. Each
// step is a view command sent as the menu sends it (its enabled state is not consulted),
// so a command that is not there does nothing.
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "project/ui/wizard_dialog.h"
#include "project/wizard_steps.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

constexpr int kCmdWizard = 32900;

wizard::Counts CaseCounts(CORVA_GUIView& view)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager || !view.m_wareHouse)
        return {};
    wizard::Counts counts = wizard::CountBoundaryStrings(view.m_wareHouse->GetDataSet(0));
    // The case's own samples: its record is read afresh with each case, while the shared
    // count keeps its start value of 1 for a case that has none.
    if (manager->m_parameters)
        counts.bedSamples = manager->m_parameters->m_bedSampleCount;
    return counts;
}

// The variable's item of the initial conditions made the tree's current item, and the
// variable shown.
void ShowVariable(CORVA_GUIView& view, const wchar_t* variable)
{
    if (CFFOrva2d_eem* manager = view.CaseManager(); manager && manager->m_dataTree) {
        for (orva::TreeItem item : manager->m_dataGroups[CFFOrva2d_eem::kInitialGroup].slots) {
            if (manager->m_dataTree->GetItemText(item) == variable) {
                manager->m_dataTree->SelectItem(item);
                break;
            }
        }
    }
    view.Global().m_scalarVariable = variable;
    view.ApplyDisplayVariable();
}

}

void CORVA_GUIView::BindWizardCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnWizard(); }, kCmdWizard);
    ViewServices().updateWizardStepList = [](CORVA_GUIView& view) {
        if (CDLGORVA2DWizard* wizard = view.Wizard()) {
            wizard->Model().SetCounts(CaseCounts(view));
            wizard->UpdateStepList();
        }
    };
}

CDLGORVA2DWizard* CORVA_GUIView::Wizard()
{
    return dynamic_cast<CDLGORVA2DWizard*>(m_wizard);
}

void CORVA_GUIView::OnWizard()
{
    CloseModeless(m_historyPlayer);
    CloseProbeWindow();
    if (CDLGORVA2DWizard* wizard = Wizard()) {
        // Shown again, it keeps its kind and step but reads the statuses of the case loaded
        // now: another case may have been loaded while it was hidden.
        wizard->Model().SetCounts(CaseCounts(*this));
        wizard->UpdateStepList();
        wizard->SetFocus();
    } else {
        CloseModeless(m_wizard);
        auto* created = new CDLGORVA2DWizard(this);
        // The counts are there before the first list is built, so it shows them.
        created->Model().SetCounts(CaseCounts(*this));
        if (!created->Create(this)) {
            created->Destroy();
            return;
        }
        m_wizard = created;
    }
    m_wizard->Show();
}

long CORVA_GUIView::OnWizardStep(int)
{
    CDLGORVA2DWizard* wizard = Wizard();
    if (!wizard)
        return 0;
    const int kind = wizard->Model().m_kind, step = wizard->Model().m_step;
    wizard->Model().SetCounts(CaseCounts(*this));
    const wizard::Step* s = wizard::StepOf(kind, step);
    if (!s)
        return 0;
    if (s->variable)
        ShowVariable(*this, s->variable);
    if (s->command) {
        wxCommandEvent event(wxEVT_MENU, s->command);
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }
    return 0;
}

long CORVA_GUIView::OnWizardClose()
{
    CloseModeless(m_wizard);
    return 0;
}
