/*
 * Shows the comparison model in a modal window: the model fills the controls and hears of each
 * change in the variable list, and the registered runner turns the closing button into the seam's
 * result, or Cancel if creation failed.
 */
#include "gis/ui/mcs_comparison_dialog.h"

CDLGMCS::CDLGMCS(wxWindow* parent, CMcsComparisonModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CMcsComparisonModel::kTemplateId);
    if (!m_created)
        return;
    m_model.OnInitDialog(Controls());
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnSelchangeVariable(Controls()); },
         CMcsComparisonModel::kVariable);
    // OK closes without consulting the model, so it cannot refuse.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_OK); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
    CentreOnParent();
}

void InstallMcsComparisonDialog()
{
    orva::InstallDialog<CMcsComparisonModel>([](CMcsComparisonModel& model) {
        CDLGMCS dialog(ModalParent(), model);
        return dialog.IsCreated() ? DialogResultFromWx(dialog.ShowModal()) : static_cast<int>(orva::kDialogCancel);
    });
}
