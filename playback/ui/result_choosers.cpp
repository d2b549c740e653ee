/*
 * Puts modal wx windows over models that hold the state of a choice. Each constructor builds the
 * controls from a template, fills them from the model and binds events that write back to it, so
 * the caller finds the answer in the model once the window has closed. InstallPlaybackDialogs
 * registers one handler per model type; the handler makes the dialog on the stack and turns its
 * modal result into the answer of orva::RunDialog.
 */
#include "playback/ui/result_choosers.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "platform/wx/wx_plain_label.h"

CSelectResultsDialog::CSelectResultsDialog(wxWindow* parent, CResultChooserModel& model) : m_model(model)
{
    // After a failure the window has no list and no handlers; InstallPlaybackDialogs asks Loaded()
    // before ShowModal and answers kDialogCancel instead of showing it.
    if (!CreateFromResource(parent, model.TemplateId()))
        return;
    // Has to run before the entries, selection, enabled state and text are read below, or what it
    // sets in them would not reach the controls.
    m_model.OnInitDialog();
    m_fileList = dynamic_cast<wxComboBox*>(FindWindow(model.ListControl()));
    if (m_fileList) {
        for (const std::wstring& entry : m_model.m_entries)
            m_fileList->Append(entry);
        // A negative selection leaves the box without a chosen entry.
        if (m_model.m_selection >= 0)
            m_fileList->SetSelection(m_model.m_selection);
        m_fileList->Enable(m_model.m_listEnabled);
        m_fileList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelchangeFileList(); });
    }
    if (!m_model.m_text.empty())
        if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(CResultChooserModel::kTextControl)))
            orva::SetPlainLabel(*text, m_model.m_text);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_OK); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    CentreOnParent();
}

void CSelectResultsDialog::OnSelchangeFileList()
{
    m_model.OnSelchangeFileList(m_fileList->GetSelection());
}

CDLGSelect3DSedHis::CDLGSelect3DSedHis(wxWindow* parent, CSelect3DSedHisModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CSelect3DSedHisModel::kTemplateId))
        return;
    // Every opening starts from choice 0; set before LoadControls, so that a choice kept in the
    // model is not the one shown.
    m_model.m_historyChoice = 0;
    orva::LoadControls(m_model, Controls());
    const int radios[] = {CSelect3DSedHisModel::kSuspendedLoadRadio, CSelect3DSedHisModel::kBedLoadRadio};
    // The position in radios is the value stored, 0 for suspended load and 1 for bed load, so the
    // order of the array matters.
    for (int choice = 0; choice < 2; ++choice)
        Bind(wxEVT_RADIOBUTTON, [this, choice](wxCommandEvent&) {
            m_model.m_historyChoice = choice;
            orva::LoadControls(m_model, Controls());
        }, radios[choice]);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_OK); }, wxID_OK);
    CentreOnParent();
}

CSelecetInletOutletBC::CSelecetInletOutletBC(wxWindow* parent, CSelectBoundaryKindModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CSelectBoundaryKindModel::kTemplateId))
        return;
    orva::LoadControls(m_model, Controls());
    for (int id : {CSelectBoundaryKindModel::kInletRadio, CSelectBoundaryKindModel::kOutletRadio,
                   CSelectBoundaryKindModel::kCoastRadio, CSelectBoundaryKindModel::kThermalRadio})
        Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
            // The model takes the radio's id and the controls are then loaded from it again, so
            // the window shows what the model made of the click.
            m_model.OnRadio(id);
            orva::LoadControls(m_model, Controls());
        }, id);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_OK); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    CentreOnParent();
}

void InstallPlaybackDialogs()
{
    orva::InstallDialog<CResultChooserModel>([](CResultChooserModel& model) {
        wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        if (model.m_kind == CResultChooserModel::Kind::Flow) {
            CSelectFlowResults dialog(top, model);
            return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
        }
        CSelectSedimentResults dialog(top, model);
        return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
    });
    orva::InstallDialog<CSelect3DSedHisModel>([](CSelect3DSedHisModel& model) {
        CDLGSelect3DSedHis dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, model);
        return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
    });
    orva::InstallDialog<CSelectBoundaryKindModel>([](CSelectBoundaryKindModel& model) {
        CSelecetInletOutletBC dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, model);
        return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
    });
}
