/*
 * Shows a modal window over a case model: a run list, a table for the chosen run, and buttons that
 * call straight into the model. Create loads the window, binds the events and only then fills the
 * controls. A run choice goes to the model first, and the table is rebuilt from the model's rows
 * afterwards. OK, Cancel and the close box all leave through Close.
 */
#include "project/ui/case_info_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>

#include "platform/data_exchange.h"

bool CDLGCaseInfo::Create()
{
    if (!CreateFromResource(nullptr, CCaseInfoModel::kTemplate))
        return false;
    Bind(wxEVT_CHOICE, &CDLGCaseInfo::OnSelchangeRun, this, CCaseInfoModel::kRunList);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnButton(&CCaseInfoModel::OnViewEditBC); },
         CCaseInfoModel::kViewEditBC);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnButton(&CCaseInfoModel::OnViewEditFlowParameters); },
         CCaseInfoModel::kViewEditFlowParameters);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnButton(&CCaseInfoModel::OnViewEditSedimentParameters); },
         CCaseInfoModel::kViewEditSedimentParameters);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_OK); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(wxID_CANCEL); });
    OnInitDialog();
    return true;
}

void CDLGCaseInfo::OnInitDialog()
{
    SetTitle(m_model.m_caseName);
    wxWindow* ok = FindWindow(wxID_OK);
    if (ok)
        ok->Disable();
    if (auto* list = dynamic_cast<wxListCtrl*>(FindWindow(CCaseInfoModel::kRunInformation))) {
        const int widths[] = {80, 180};
        // The widths are indexed by column, so Columns() may hold at most two entries: column 0
        // gets 80, column 1 gets 180.
        for (std::size_t i = 0; i < CCaseInfoModel::Columns().size(); ++i)
            list->AppendColumn(CCaseInfoModel::Columns()[i], wxLIST_FORMAT_CENTRE, widths[i]);
    }
    m_model.OnInitDialog();
    if (auto* runs = dynamic_cast<wxChoice*>(FindWindow(CCaseInfoModel::kRunList))) {
        runs->Clear();
        for (const std::wstring& name : m_model.m_runNames)
            runs->Append(name);
        // SetSelection sends no wxEVT_CHOICE, so OnSelchangeRun does not run here and the table
        // needs the explicit ShowRunInformation call below.
        if (!m_model.m_runNames.empty())
            runs->SetSelection(0);
    }
    ShowRunInformation();
    if (ok)
        ok->Enable();
    orva::LoadControls(m_model, Controls());
}

void CDLGCaseInfo::ShowRunInformation()
{
    auto* list = dynamic_cast<wxListCtrl*>(FindWindow(CCaseInfoModel::kRunInformation));
    if (!list)
        return;
    list->DeleteAllItems();
    for (std::size_t row = 0; row < m_model.m_rows.size(); ++row) {
        const long item = list->InsertItem(static_cast<long>(row), m_model.m_rows[row].item);
        list->SetItem(item, 1, m_model.m_rows[row].information);
    }
}

void CDLGCaseInfo::OnSelchangeRun(wxCommandEvent& event)
{
    m_model.OnSelchangeRun(event.GetString().ToStdWstring());
    ShowRunInformation();
}

void CDLGCaseInfo::OnButton(void (CCaseInfoModel::*button)())
{
    (m_model.*button)();
}

void CDLGCaseInfo::Close(int result)
{
    // A failed fetch returns before OnClose and EndDialog, so the window stays open.
    if (!orva::FetchControls(m_model, Controls()))
        return;
    m_model.OnClose();
    EndDialog(result);
}

int RunCaseInfoDialog(CCaseInfoModel& model)
{
    CDLGCaseInfo dialog(model);
    // A window that could not be created counts as cancelled; the model's OnInitDialog has not run
    // then.
    if (!dialog.Create())
        return orva::kDialogCancel;
    return DialogResultFromWx(dialog.ShowModal());
}
