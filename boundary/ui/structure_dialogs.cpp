/*
 * Shows the structure models in modal windows. Install registers, for one model type, a function
 * that builds the matching dialog over the model, runs it and returns the result. The dialog
 * constructors share an order: create the window from its resource, mark it created, set up and
 * load the controls from the model, then bind the events. If the resource cannot be created the
 * constructor returns early, and the registered function answers with a cancel.
 */
#include "boundary/ui/structure_dialogs.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/statbmp.h>

#include "boundary/ui/point_discharge_dialog.h"
#include "resources/bitmaps/structure_bridge_436.xpm"
#include "resources/bitmaps/structure_levee_426.xpm"
#include "resources/bitmaps/structure_sluice_gate_437.xpm"
#include "resources/bitmaps/structure_tainter_gate_438.xpm"

namespace {

// An id without a control in the dialog is skipped without notice.
void EnableControl(wxWindow& dialog, int id, bool enabled)
{
    if (wxWindow* w = dialog.FindWindow(id))
        w->Enable(enabled);
}

// OK stores through the model's OnOK and closes only when every value passed.
template <class Model>
void BindOkAndCancel(CDialogBase& dialog, Model& model)
{
    // The handlers hold the dialog and the model by reference, so the model must live at least as
    // long as the dialog. When OnOK returns false the window stays open.
    dialog.Bind(wxEVT_BUTTON, [&dialog, &model](wxCommandEvent&) {
        if (model.OnOK(dialog.Controls()))
            dialog.EndDialog(wxID_OK);
    }, wxID_OK);
    dialog.Bind(wxEVT_BUTTON, [&dialog](wxCommandEvent&) { dialog.EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    dialog.Bind(wxEVT_CLOSE_WINDOW, [&dialog](wxCloseEvent&) { dialog.EndDialog(wxID_CANCEL); });
}

// Registers Dialog as the window for Model. Any pair fits whose dialog is built from a parent and
// a model and offers IsCreated.
template <class Dialog, class Model>
void Install()
{
    orva::InstallDialog<Model>([](Model& model) {
        // The dialog is a local object, so it is gone once the result is returned, while the model
        // belongs to the caller and outlives it. Without an application object the parent is null.
        Dialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, model);
        // The cast to int gives both returns the same type, which a lambda without a declared
        // return type requires.
        if (!dialog.IsCreated())
            return static_cast<int>(orva::kDialogCancel);
        return DialogResultFromWx(dialog.ShowModal());
    });
}

}

CDLGOneLineDikeOption::CDLGOneLineDikeOption(wxWindow* parent, CDefineStructureModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CDefineStructureModel::kTemplateId))
        return;
    m_created = true;
    const char* const* pictures[] = {structure_levee_426, structure_bridge_436, structure_sluice_gate_437,
                                     structure_tainter_gate_438};
    // The bitmaps are matched to the control ids by position: kPictures[0] gets the levee and
    // kPictures[3] the tainter gate. The two lists must keep the same order, and kPictures may not
    // grow beyond the array of bitmaps.
    for (std::size_t k = 0; k < CDefineStructureModel::kPictures.size(); ++k)
        AttachControl(CDefineStructureModel::kPictures[k], new wxStaticBitmap(this, wxID_ANY, wxBitmap(pictures[k])));
    if (auto* types = dynamic_cast<wxComboBox*>(FindWindow(CDefineStructureModel::kTypeList)))
        for (const std::wstring& text : CDefineStructureModel::TypeTexts())
            types->Append(text);
    // The type list is filled before the model's values are loaded, so that the entry to be
    // selected already exists.
    m_model.OnInitDialog();
    orva::LoadControls(m_model, Controls());
    ShowModel();
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        // A new type can change the picture and the enabled controls, hence the ShowModel after
        // each choice.
        m_model.OnSelchangeType(e.GetSelection());
        ShowModel();
    }, CDefineStructureModel::kTypeList);
    const std::pair<int, int> orientations[] = {{CDefineStructureModel::kAlongI, 1}, {CDefineStructureModel::kAlongJ, 2}};
    // value = value makes a plain copy for the lambda, since a structured binding cannot be
    // captured directly in C++17.
    for (auto [id, value] : orientations)
        Bind(wxEVT_RADIOBUTTON, [this, value = value](wxCommandEvent&) {
            m_model.OnOrientation(value);
            ShowModel();
        }, id);
    const std::pair<int, int> models[] = {
        {CDefineStructureModel::kIncision, 1}, {CDefineStructureModel::kLinear, 2}, {CDefineStructureModel::kWinDam, 3}};
    for (auto [id, value] : models)
        Bind(wxEVT_RADIOBUTTON, [this, value = value](wxCommandEvent&) {
            m_model.OnBreachingModel(value);
            ShowModel();
        }, id);
    // OK just ends the dialog here; the type, orientation and breaching model were passed to the
    // model as they were chosen.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_OK); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
}

// Brings pictures, enabled controls and radio buttons into line with the model. It is called once
// at the start and after each choice, and it changes nothing in the model itself.
void CDLGOneLineDikeOption::ShowModel()
{
    // Every picture is visited, so the one shown before is hidden when another takes its place.
    for (int id : CDefineStructureModel::kPictures)
        if (wxWindow* picture = FindWindow(id))
            picture->Show(id == m_model.ShownPicture());
    for (int id : CDefineStructureModel::kSwitchedControls)
        EnableControl(*this, id, m_model.SwitchedEnabled());
    for (int id : CDefineStructureModel::kBreachingControls)
        EnableControl(*this, id, m_model.BreachingEnabled());
    // A group of radio buttons always has one checked here; before any model button is
    // pressed it is the first, whose model the member holds by default.
    Controls().SetState(m_model.CheckedOrientation() == 2 ? CDefineStructureModel::kAlongJ
                                                          : CDefineStructureModel::kAlongI, 1);
    const int models[] = {CDefineStructureModel::kIncision, CDefineStructureModel::kLinear,
                          CDefineStructureModel::kWinDam};
    // Values outside 1 to 3 fall back to 1, which keeps the index below within the array: 0 gives
    // models[0], kIncision, and 3 gives models[2], kWinDam.
    const int checked = m_model.CheckedModel() >= 1 && m_model.CheckedModel() <= 3 ? m_model.CheckedModel() : 1;
    Controls().SetState(models[checked - 1], 1);
}

CDLGBridgeInfo::CDLGBridgeInfo(wxWindow* parent, CBridgeInfoModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CBridgeInfoModel::kTemplateId))
        return;
    m_created = true;
    // An empty caption leaves the title from the resource in place.
    if (const std::wstring caption = m_model.Caption(); !caption.empty())
        SetTitle(caption);
    // The labels come from the model, so one template can serve structures whose values have
    // different names.
    for (int k = 0; k < CBridgeInfoModel::kValueCount; ++k)
        Controls().SetText(CBridgeInfoModel::kLabels[static_cast<std::size_t>(k)], m_model.Label(k));
    for (int id : CBridgeInfoModel::kEdits)
        EnableControl(*this, id, m_model.Enabled(id));
    for (int id : {CBridgeInfoModel::kNegativeFlow, CBridgeInfoModel::kAlongPlusI, CBridgeInfoModel::kAlongPlusJ})
        EnableControl(*this, id, m_model.Enabled(id));
    orva::LoadControls(m_model, Controls());
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.OnNegativeFlow(); }, CBridgeInfoModel::kNegativeFlow);
    // Each radio button reports its direction to the model, and ShowModel then checks the button
    // for the direction the model holds, not simply the one pressed.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_model.OnDirection(1);
        ShowModel();
    }, CBridgeInfoModel::kAlongPlusI);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_model.OnDirection(2);
        ShowModel();
    }, CBridgeInfoModel::kAlongPlusJ);
    BindOkAndCancel(*this, m_model);
}

void CDLGBridgeInfo::ShowModel()
{
    // Any direction other than 2 is shown as kAlongPlusI, so one button is checked even for an
    // unset value.
    Controls().SetState(m_model.m_direction == 2 ? CBridgeInfoModel::kAlongPlusJ : CBridgeInfoModel::kAlongPlusI, 1);
}

CDLGLeveeBreachPmt::CDLGLeveeBreachPmt(wxWindow* parent, CLeveeBreachModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CLeveeBreachModel::kTemplateId))
        return;
    m_created = true;
    // The four edits are enabled or disabled once, at creation; nothing in this window asks for
    // LinearEditsEnabled again.
    for (int id : {CLeveeBreachModel::kCriticalShear, CLeveeBreachModel::kReferenceSlope, CLeveeBreachModel::kHeadcut,
                   CLeveeBreachModel::kSideSlope})
        EnableControl(*this, id, m_model.LinearEditsEnabled());
    orva::LoadControls(m_model, Controls());
    BindOkAndCancel(*this, m_model);
}

CDLGWinDam::CDLGWinDam(wxWindow* parent, CWinDamModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CWinDamModel::kTemplateId))
        return;
    m_created = true;
    orva::LoadControls(m_model, Controls());
    // The model is told about the click but not the state of the box.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.OnActivate(); }, CWinDamModel::kActivate);
    BindOkAndCancel(*this, m_model);
}

// Has to run before one of these models asks for its window. The point-discharge dialog is
// registered here too, since it has the same constructor and IsCreated.
void InstallStructureDialogs()
{
    Install<CDLGOneLineDikeOption, CDefineStructureModel>();
    Install<CDLGBridgeInfo, CBridgeInfoModel>();
    Install<CDLGLeveeBreachPmt, CLeveeBreachModel>();
    Install<CDLGWinDam, CWinDamModel>();
    Install<CDLGProfile, CPointDischargeModel>();
}
