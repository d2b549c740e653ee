/*
 * Binds two dialog windows to models that the caller owns and registers one runner per model type.
 * A runner builds its window, shows it modally and converts the wx result. Each constructor needs
 * its resource first, then lets the model initialise before the controls are loaded from it.
 */
#include "tools/ui/value_tool_dialogs.h"

CDLGCalcBedChange::CDLGCalcBedChange(wxWindow* parent, CCalcBedChangeModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CCalcBedChangeModel::kTemplateId))
        return;
    m_created = true;
    m_model.OnInitDialog();
    orva::LoadControls(m_model, Controls());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_OK); }, wxID_OK);
}

CDLGPoint::CDLGPoint(wxWindow* parent, CPointCountModel& model) : m_model(model)
{
    // Returning here leaves m_created false, which keeps the runner from showing a window without
    // controls.
    if (!CreateFromResource(parent, CPointCountModel::kTemplateId))
        return;
    m_created = true;
    m_model.OnInitDialog();
    orva::LoadControls(m_model, Controls());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // When the model refuses the controls' content, the dialog stays open for another try.
        if (m_model.OnOK(Controls()))
            EndDialog(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
}

namespace {

template <class Dialog, class Model>
void InstallValueToolDialog()
{
    orva::InstallDialog<Model>([](Model& model) {
        Dialog dialog(ModalParent(), model);
        // A window that could not be created is reported as a cancel.
        return dialog.IsCreated() ? DialogResultFromWx(dialog.ShowModal()) : static_cast<int>(orva::kDialogCancel);
    });
}

}

void InstallValueToolDialogs()
{
    InstallValueToolDialog<CDLGCalcBedChange, CCalcBedChangeModel>();
    InstallValueToolDialog<CDLGPoint, CPointCountModel>();
}
