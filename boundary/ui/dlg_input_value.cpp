/*
 * Shows an input-value model in a modal window. The constructor loads the template, initialises
 * the model, fills the controls from it and then binds the events, which pass list selections on
 * to the model. OK closes the window only if the model accepts the input. When the template fails
 * to load the constructor stops early, so IsCreated must be checked before showing.
 */
#include "boundary/ui/dlg_input_value.h"

#include <wx/choice.h>

namespace {

void Fill(wxWindow* window, const std::vector<std::wstring>& texts, bool enabled)
{
    // The cast also gives null for a missing control, which is then skipped.
    auto* choice = dynamic_cast<wxChoice*>(window);
    if (!choice)
        return;
    for (const std::wstring& text : texts)
        choice->Append(wxString(text));
    // An empty list has no entry 0 to select. Selecting from code sends no wxEVT_CHOICE, so the
    // model is not told of this first selection.
    if (!texts.empty())
        choice->SetSelection(0);
    choice->Enable(enabled);
}

}

CDLGInputValue::CDLGInputValue(wxWindow* parent, CInputValueModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CInputValueModel::kTemplateId);
    if (!m_created)
        return;
    SetTitle(wxString(m_model.Caption()));
    // Must come before the lists and enabled states are asked for below.
    m_model.Initialise();
    Fill(FindWindow(CInputValueModel::kOperatorList), m_model.OperatorTexts(), m_model.OperatorListEnabled());
    Fill(FindWindow(CInputValueModel::kValueList), m_model.ValueTexts(), m_model.ValueListEnabled());
    if (wxWindow* box = FindWindow(CInputValueModel::kInputBox))
        box->Enable(m_model.InputEnabled());
    orva::LoadControls(m_model, Controls());
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_model.OnSelchangeValue(Controls().GetState(CInputValueModel::kValueList));
    }, CInputValueModel::kValueList);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_model.OnSelchangeOperator(Controls().GetState(CInputValueModel::kOperatorList));
    }, CInputValueModel::kOperatorList);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
    Fit();
}

void CDLGInputValue::OnOK()
{
    // Rejected input leaves the window open for correction.
    if (m_model.OnOK(Controls()))
        EndDialog(wxID_OK);
}
