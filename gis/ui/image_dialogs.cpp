/*
 * Puts three modal windows over models that hold the dialog logic. Each constructor creates its
 * window from the model's template, lets the controls be filled from the model, and forwards
 * control events to it. A runner registered per model type builds the window on the stack, shows
 * it and converts the wx result into the seam's result code. If the template cannot be created,
 * the constructor returns before binding anything and the runner answers Cancel without showing
 * the window.
 */
#include "gis/ui/image_dialogs.h"

#include "platform/data_exchange.h"

namespace {

template <class Dialog>
void BindCancel(Dialog& dialog)
{
    // The Cancel button and the window's close event end the modal loop with the same code, so the
    // runner sees one kind of dismissal.
    dialog.Bind(wxEVT_BUTTON, [&dialog](wxCommandEvent&) { dialog.EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    dialog.Bind(wxEVT_CLOSE_WINDOW, [&dialog](wxCloseEvent&) { dialog.EndDialog(wxID_CANCEL); });
}

template <class Dialog, class Model>
void InstallRunner()
{
    orva::InstallDialog<Model>([](Model& model) {
        Dialog dialog(ModalParent(), model);
        return dialog.IsCreated() ? DialogResultFromWx(dialog.ShowModal()) : static_cast<int>(orva::kDialogCancel);
    });
}

}

CTrans2DDlg::CTrans2DDlg(wxWindow* parent, CTrans2DModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CTrans2DModel::kTemplateId);
    if (!m_created)
        return;
    orva::LoadControls(m_model, Controls());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // When the model's OnOK returns false the dialog stays open with the entries still in its
        // controls.
        if (m_model.OnOK(Controls()))
            EndDialog(wxID_OK);
    }, wxID_OK);
    BindCancel(*this);
    CentreOnParent();
}

CTransformImgDlg::CTransformImgDlg(wxWindow* parent, CTransformImgModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CTransformImgModel::kTemplateId);
    if (!m_created)
        return;
    m_model.OnInitDialog(Controls());
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnSelchangeCorner(Controls()); }, CTransformImgModel::kCorner);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_model.OnOK(Controls()))
            EndDialog(wxID_OK);
    }, wxID_OK);
    BindCancel(*this);
    CentreOnParent();
}

CDLGMapping::CDLGMapping(wxWindow* parent, CMappingModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CMappingModel::kTemplateId);
    if (!m_created)
        return;
    m_model.OnInitDialog(Controls());
    // Comes after OnInitDialog, so the edits start out in the state the model has after its
    // set-up.
    EnableGeographicInfo();
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnSelchangeMapping(Controls()); }, CMappingModel::kMapping);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The model is told first, because EnableGeographicInfo reads the new state back from it.
        m_model.OnUseGeographicInfo();
        EnableGeographicInfo();
    }, CMappingModel::kUseGeographic);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_model.OnOK(Controls()))
            EndDialog(wxID_OK);
    }, wxID_OK);
    BindCancel(*this);
    CentreOnParent();
}

void CDLGMapping::EnableGeographicInfo()
{
    for (int id : {CMappingModel::kTopLeftX, CMappingModel::kTopLeftY, CMappingModel::kMeterPerPixel})
        if (wxWindow* edit = FindWindow(id))
            edit->Enable(m_model.GeographicInfoEnabled());
}

void InstallImageDialogs()
{
    InstallRunner<CTrans2DDlg, CTrans2DModel>();
    InstallRunner<CTransformImgDlg, CTransformImgModel>();
    InstallRunner<CDLGMapping, CMappingModel>();
}
