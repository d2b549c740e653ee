#include "tools/ui/mesh_tool_dialogs.h"

#include <initializer_list>
#include <utility>

#include <wx/event.h>

namespace {

// OK through the model's fetch (a refused value keeps the dialog open), Cancel and the
// close box end it with Cancel.
template <class Model>
void BindButtons(CDialogBase& dialog, Model& model, bool withCancel = true)
{
    dialog.Bind(wxEVT_BUTTON, [&dialog, &model](wxCommandEvent&) {
        if (model.OnOK(dialog.Controls()))
            dialog.EndDialog(wxID_OK);
    }, wxID_OK);
    if (withCancel)
        dialog.Bind(wxEVT_BUTTON, [&dialog](wxCommandEvent&) { dialog.EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    dialog.Bind(wxEVT_CLOSE_WINDOW, [&dialog](wxCloseEvent&) { dialog.EndDialog(wxID_CANCEL); });
}

void EnableControl(wxWindow& dialog, int id, bool enabled)
{
    if (wxWindow* w = dialog.FindWindow(id))
        w->Enable(enabled);
}

// Binds the two radio buttons of a choice: each tells the model, then the window shows
// which edits the choice enables.
template <class Dialog, class Model>
void BindChoice(Dialog& dialog, Model& model, std::initializer_list<std::pair<int, void (Model::*)(orva::IDialogControls&)>> buttons)
{
    for (const auto& [id, choose] : buttons)
        dialog.Bind(wxEVT_RADIOBUTTON, [&dialog, &model, choose = choose](wxCommandEvent&) {
            (model.*choose)(dialog.ControlsOf());
            dialog.ShowEnabledControls();
        }, id);
}

template <class Dialog, class Model>
void InstallMeshToolDialog()
{
    if (orva::DialogSeam<Model>::Installed())
        return;
    orva::InstallDialog<Model>([](Model& model) {
        Dialog dialog(ModalParent(), model);
        return dialog.IsCreated() ? DialogResultFromWx(dialog.ShowModal()) : static_cast<int>(orva::kDialogCancel);
    });
}

}

CDLGExtendMesh::CDLGExtendMesh(wxWindow* parent, CExtendMeshModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CExtendMeshModel::kTemplateId);
    if (!m_created)
        return;
    orva::LoadControls(m_model, Controls());
    BindButtons(*this, m_model);
}

CDLGGenOpt::CDLGGenOpt(wxWindow* parent, CGenOptModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CGenOptModel::kTemplateId);
    if (!m_created)
        return;
    m_model.Initialise(Controls());
    orva::LoadControls(m_model, Controls());
    ShowEnabledControls();
    BindChoice(*this, m_model, {{CGenOptModel::kDirectFromDem, &CGenOptModel::OnDirectFromDem},
                                {CGenOptModel::kUserArea, &CGenOptModel::OnUserArea}});
    BindButtons(*this, m_model, false);
}

void CDLGGenOpt::ShowEnabledControls()
{
    EnableControl(*this, CGenOptModel::kCellLengthX, m_model.CellLengthsEnabled());
    EnableControl(*this, CGenOptModel::kCellLengthY, m_model.CellLengthsEnabled());
}

CDLGGenMeshFromDem::CDLGGenMeshFromDem(wxWindow* parent, CGenMeshFromDemModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CGenMeshFromDemModel::kTemplateId);
    if (!m_created)
        return;
    m_model.Initialise(Controls());
    orva::LoadControls(m_model, Controls());
    ShowEnabledControls();
    BindChoice(*this, m_model,
               {{CGenMeshFromDemModel::kBasedOnElementSize, &CGenMeshFromDemModel::OnBasedOnElementSize},
                {CGenMeshFromDemModel::kBasedOnLineCount, &CGenMeshFromDemModel::OnBasedOnLineCount}});
    BindButtons(*this, m_model);
}

void CDLGGenMeshFromDem::ShowEnabledControls()
{
    for (int id : {CGenMeshFromDemModel::kLengthI, CGenMeshFromDemModel::kLengthJ})
        EnableControl(*this, id, m_model.LengthsEnabled());
    for (int id : {CGenMeshFromDemModel::kImax, CGenMeshFromDemModel::kJmax})
        EnableControl(*this, id, m_model.CountsEnabled());
}

CDLGSelLOcalMesh::CDLGSelLOcalMesh(wxWindow* parent, CSelLOcalMeshModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CSelLOcalMeshModel::kTemplateId);
    if (!m_created)
        return;
    m_model.Initialise(Controls());
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { m_model.OnSelchange(e.GetSelection()); },
         CSelLOcalMeshModel::kWindowList);
    BindButtons(*this, m_model);
}

CDLGRefineLocalMesh::CDLGRefineLocalMesh(wxWindow* parent, CRefineLocalMeshModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CRefineLocalMeshModel::kTemplateId);
    if (!m_created)
        return;
    orva::LoadControls(m_model, Controls());
    BindButtons(*this, m_model);
}

void InstallMeshToolDialogs()
{
    InstallMeshToolDialog<CDLGExtendMesh, CExtendMeshModel>();
    InstallMeshToolDialog<CDLGGenOpt, CGenOptModel>();
    InstallMeshToolDialog<CDLGGenMeshFromDem, CGenMeshFromDemModel>();
    InstallMeshToolDialog<CDLGSelLOcalMesh, CSelLOcalMeshModel>();
    InstallMeshToolDialog<CDLGRefineLocalMesh, CRefineLocalMeshModel>();
}
