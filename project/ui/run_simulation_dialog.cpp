/*
 * Puts a run model on screen and keeps the two in step. Each list handler passes the control's new
 * selection to the model and then shows the whole model again, since one choice may change the
 * other lists and texts. The decisions stay with the model; the window ends when the model accepts
 * OK or on cancel.
 */
#include "project/ui/run_simulation_dialog.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/statbox.h>

namespace {

// Replaces the entries of a list; a control the template lacks is passed over.
void Fill(wxChoice* choice, const std::vector<std::wstring>& texts, int selection, bool enabled)
{
    if (!choice)
        return;
    choice->Clear();
    for (const std::wstring& text : texts)
        choice->Append(wxString(text));
    // An index outside the texts selects nothing: with 3 texts, 0 to 2 are valid and 3 or -1
    // clears the selection.
    choice->SetSelection(selection >= 0 && selection < static_cast<int>(texts.size()) ? selection : wxNOT_FOUND);
    choice->Enable(enabled);
}

}

CDLGRunSimulation::CDLGRunSimulation(wxWindow* parent, CRunSimulationModel& model) : m_model(model)
{
    // On failure no handler is bound and nothing is filled; the caller has to ask IsCreated before
    // showing the window.
    m_created = CreateFromResource(parent, CRunSimulationModel::kTemplateId);
    if (!m_created)
        return;
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeRunType(); }, CRunSimulationModel::kRunTypeList);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeFlowResult(); }, CRunSimulationModel::kFlowList);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeSedimentResult(); }, CRunSimulationModel::kSedimentList);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // Filled once here, as ShowModel moves only the selection of this list but refills the other
    // two.
    Fill(Choice(CRunSimulationModel::kRunTypeList), m_model.RunTypeTexts(), m_model.RunTypeSelection(), true);
    ShowModel();
    Fit();
}

// Null when the id is missing or belongs to another kind of control.
wxChoice* CDLGRunSimulation::Choice(int id) const
{
    return dynamic_cast<wxChoice*>(FindWindow(id));
}

// Setting a wxChoice selection from code sends no choice event, so the handlers can call this
// without calling themselves again.
void CDLGRunSimulation::ShowModel()
{
    SetTitle(wxString(m_model.Caption()));
    Controls().SetText(CRunSimulationModel::kGroupId, m_model.GroupText());
    if (wxChoice* types = Choice(CRunSimulationModel::kRunTypeList))
        types->SetSelection(m_model.RunTypeSelection());
    Fill(Choice(CRunSimulationModel::kFlowList), m_model.FlowTexts(), m_model.FlowSelection(), m_model.FlowListEnabled());
    Fill(Choice(CRunSimulationModel::kSedimentList), m_model.SedimentTexts(), m_model.SedimentSelection(),
         m_model.SedimentListEnabled());
}

void CDLGRunSimulation::OnSelchangeRunType()
{
    m_model.OnSelchangeRunType(Controls().GetState(CRunSimulationModel::kRunTypeList));
    ShowModel();
}

void CDLGRunSimulation::OnSelchangeFlowResult()
{
    m_model.OnSelchangeFlowResult(Controls().GetState(CRunSimulationModel::kFlowList));
    ShowModel();
}

void CDLGRunSimulation::OnSelchangeSedimentResult()
{
    m_model.OnSelchangeSedimentResult(Controls().GetState(CRunSimulationModel::kSedimentList));
    ShowModel();
}

// Any other answer from the model leaves the window open for another choice.
void CDLGRunSimulation::OnOK()
{
    if (m_model.OnOK() == orva::kDialogOk)
        EndDialog(wxID_OK);
}

// The Run Simulation command calls the model's OnCancel once more after a cancelled dialog, so the
// model has to bear two calls.
void CDLGRunSimulation::OnCancel()
{
    m_model.OnCancel();
    EndDialog(wxID_CANCEL);
}

void InstallRunSimulationDialog()
{
    orva::InstallDialog<CRunSimulationModel>([](CRunSimulationModel& model) {
        CDLGRunSimulation dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, model);
        // Reported as a cancel, so the command ends without a launch. The cast gives both returns
        // of the lambda the same type.
        if (!dialog.IsCreated())
            return static_cast<int>(orva::kDialogCancel);
        return DialogResultFromWx(dialog.ShowModal());
    });
}
