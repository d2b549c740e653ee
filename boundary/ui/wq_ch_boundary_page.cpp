/*
 * Connects the page's combo, count boxes and two buttons to the model. The edit handlers fetch the
 * controls first, so that a count just typed sizes a new series, then run the model's edit and
 * load the controls again to show the row count the editor left.
 */
#include "boundary/ui/wq_ch_boundary_page.h"

#include <wx/button.h>
#include <wx/choice.h>

#include "platform/data_exchange.h"

namespace {

constexpr int kConstituentCombo = WqChBoundaryModel::kConstituentCombo;
constexpr int kEditWqButton = 1069;
constexpr int kEditChButton = 1070;

}

CDLGWQCHBC::CDLGWQCHBC(CFFOrva2d_eem* manager, CWHBndNodeString* string)
    : CPageBase(kTemplateId, "Water Quality and Chemicals"), m_model(manager, string)
{
}

void CDLGWQCHBC::OnInitPage()
{
    // Must run before the combo is filled, because the texts and the enabled states come from the
    // list it builds.
    m_model.Initialise();
    if (auto* combo = dynamic_cast<wxChoice*>(FindWindow(kConstituentCombo))) {
        for (const std::wstring& text : m_model.ConstituentTexts())
            combo->Append(text);
        combo->Enable(m_model.HasConstituents());
        combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeConstituent(); });
    }
    if (wxWindow* button = FindWindow(kEditWqButton)) {
        button->Enable(m_model.HasConstituents());
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditWqSeries(); });
    }
    // Stays enabled without constituents, since the chemical series does not depend on the list.
    if (wxWindow* button = FindWindow(kEditChButton))
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditChSeries(); });
    orva::LoadControls(m_model, Controls());
}

bool CDLGWQCHBC::FetchAndValidate()
{
    return orva::FetchControls(m_model, Controls());
}

void CDLGWQCHBC::OnEditWqSeries()
{
    if (!orva::FetchControls(m_model, Controls()))
        return;
    m_model.EditWaterQualitySeries(&WqChBoundaryModel::RunSpreadSheet);
    orva::LoadControls(m_model, Controls());
}

void CDLGWQCHBC::OnEditChSeries()
{
    if (!orva::FetchControls(m_model, Controls()))
        return;
    m_model.EditChemicalSeries(&WqChBoundaryModel::RunSpreadSheet);
    orva::LoadControls(m_model, Controls());
}

void CDLGWQCHBC::OnSelchangeConstituent()
{
    // Reads the combo alone, so a count box that fails validation cannot block the change of
    // constituent.
    m_model.SelectConstituent(Controls().GetState(kConstituentCombo));
    orva::LoadControls(m_model, Controls());
}
