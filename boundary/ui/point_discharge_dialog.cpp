/*
 * Connects the point-discharge controls to their model. The constructor fills the type list,
 * initialises the model, copies its values into the controls and then binds the events. Choosing a
 * type or pressing a button goes straight to the model, and ShowButtons turns the model's answers
 * into enabled or disabled buttons.
 */
#include "boundary/ui/point_discharge_dialog.h"

#include <wx/combobox.h>

CDLGProfile::CDLGProfile(wxWindow* parent, CPointDischargeModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CPointDischargeModel::kTemplateId))
        return;
    m_created = true;
    if (auto* types = dynamic_cast<wxComboBox*>(FindWindow(CPointDischargeModel::kTypeList)))
        for (const wchar_t* text : CPointDischargeModel::kTypeTexts)
            types->Append(text);
    // The model is initialised after the list has its texts and before m_type is read, since the
    // selection needs both the entries and the model's starting type.
    m_model.OnInitDialog();
    Controls().SetState(CPointDischargeModel::kTypeList, m_model.m_type);
    for (int id : {CPointDischargeModel::kLowerLayer, CPointDischargeModel::kUpperLayer})
        if (wxWindow* edit = FindWindow(id))
            edit->Enable(m_model.LayersEnabled());
    orva::LoadControls(m_model, Controls());
    ShowButtons();
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        m_model.OnSelchangeType(e.GetSelection());
        // The enabled buttons depend on the model, so they are asked for again after each change
        // of type.
        ShowButtons();
    }, CPointDischargeModel::kTypeList);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnDischargeProfile(Controls()); },
         CPointDischargeModel::kDischargeProfile);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnChemicalProfile(Controls()); },
         CPointDischargeModel::kChemicalProfile);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // When OnOK returns false the dialog stays open.
        if (m_model.OnOK(Controls()))
            EndDialog(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
}

void CDLGProfile::ShowButtons()
{
    const std::pair<int, bool> states[] = {{wxID_OK, m_model.OkEnabled()},
                                           {CPointDischargeModel::kChemicalProfile, m_model.ChemicalEnabled()},
                                           {CPointDischargeModel::kDischargeProfile, m_model.DischargeEnabled()}};
    for (auto [id, enabled] : states)
        if (wxWindow* button = FindWindow(id))
            button->Enable(enabled);
}

// The Cancel button and the window's close box both come here, so the model's OnCancel runs before
// the dialog ends either way.
void CDLGProfile::Cancel()
{
    m_model.OnCancel();
    EndDialog(wxID_CANCEL);
}
