#include "parameters/ui/parameter_page.h"

#include <wx/event.h>

void CParameterPage::OnInitPage()
{
    m_loading = true;
    m_model->Init(Controls());
    m_loading = false;
    ApplyEnables();
    Bind(wxEVT_TEXT, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_CHECKBOX, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_RADIOBUTTON, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_COMBOBOX, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_CHOICE, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_BUTTON, &CParameterPage::OnControlEvent, this);
}

void CParameterPage::Refresh()
{
    if (!IsCreated())
        return;
    m_loading = true;
    m_model->Init(Controls());
    m_loading = false;
    ApplyEnables();
}

void CParameterPage::OnControlEvent(wxCommandEvent& event)
{
    event.Skip();
    if (m_loading)
        return;
    // The handler's own writes into controls are no user edits.
    m_loading = true;
    const bool modified = m_model->OnControl(event.GetId(), Controls());
    m_loading = false;
    ApplyEnables();
    if (modified)
        SetModified();
}

void CParameterPage::ApplyEnables()
{
    for (const auto& [id, enabled] : m_model->Enables()) {
        if (wxWindow* control = FindWindow(id))
            control->Enable(enabled);
    }
}
