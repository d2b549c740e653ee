/*
 * Shows the cell size dialog for a CCellSizeModel. The installed function builds the dialog on the
 * caller's model, which fills the controls and takes their values back on OK.
 */
#include "gis/ui/dlg_input.h"

#include <wx/textctrl.h>

#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"

CDLGInput::CDLGInput(wxWindow* parent, CCellSizeModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CCellSizeModel::kTemplateId);
    // The handlers are not bound then; the installed function sees IsCreated false and answers
    // with cancel.
    if (!m_created)
        return;
    orva::LoadControls(m_model, Controls());
    // The cell size is the one value asked: the dialog opens with it chosen, so that what
    // the user types replaces it.
    if (auto* cellSize = dynamic_cast<wxTextCtrl*>(FindWindow(CCellSizeModel::kCellSize))) {
        cellSize->SetFocus();
        cellSize->SelectAll();
    }
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
}

void CDLGInput::OnOK()
{
    // The model decides whether the entries are accepted; if it refuses, the dialog stays open.
    if (m_model.OnOK(Controls()))
        EndDialog(wxID_OK);
}

void InstallCellSizeDialog()
{
    orva::InstallDialog<CCellSizeModel>([](CCellSizeModel& model) {
        CDLGInput dialog(ModalParent(), model);
        return dialog.IsCreated() ? DialogResultFromWx(dialog.ShowModal()) : static_cast<int>(orva::kDialogCancel);
    });
}
