/*
 * Puts the model's boundary rows into a list control and passes highlighted rows and button
 * presses back to the model. The constructor sets up the columns once, lets the model build its
 * rows and then copies them into the control. A change of selection goes to the model, whose
 * answers decide which buttons are enabled, and an edit or delete that the model reports as done
 * refills the table. m_filling marks a refill, so that the selection events it raises are not
 * taken for the user's.
 */
#include "boundary/ui/dlg_list_bc.h"

#include <wx/listctrl.h>

CDLGListBC::CDLGListBC(wxWindow* parent, CBoundaryListModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CBoundaryListModel::kTemplateId);
    if (!m_created)
        return;
    wxListCtrl* list = List();
    if (list) {
        int index = 0;
        for (const CBoundaryListModel::Column& column : CBoundaryListModel::Columns())
            list->InsertColumn(index++, wxString(column.heading), wxLIST_FORMAT_CENTRE, column.width);
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnSelectionChanged(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnSelectionChanged(); });
    }
    SetTitle(wxString(m_model.Title()));
    // The model builds its rows first, because the dialog's own FillList below merely copies what
    // Rows() holds.
    m_model.FillList();
    FillList();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditBC(); }, CBoundaryListModel::kEditBC);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteBC(); }, CBoundaryListModel::kDeleteBC);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_OK); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
    Fit();
}

wxListCtrl* CDLGListBC::List() const
{
    return dynamic_cast<wxListCtrl*>(FindWindow(CBoundaryListModel::kList));
}

void CDLGListBC::FillList()
{
    wxListCtrl* list = List();
    if (!list)
        return;
    // Clearing the list and highlighting a row can raise selection events; without the flag they
    // would overwrite the model's selection halfway through the refill.
    m_filling = true;
    list->DeleteAllItems();
    long row = 0;
    for (const CBoundaryListModel::Row& cells : m_model.Rows()) {
        list->InsertItem(row, wxString(cells[0]));
        // InsertItem has already set column 0, so the remaining cells start at 1.
        for (int c = 1; c < CBoundaryListModel::kColumnCount; ++c)
            list->SetItem(row, c, wxString(cells[static_cast<std::size_t>(c)]));
        ++row;
    }
    // A negative row means nothing is selected, and the new table is left without a highlight.
    if (const int selected = m_model.SelectedRow(); selected >= 0)
        list->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_filling = false;
    // OnSelectionChanged returned early during the refill, so the buttons are brought up to date
    // here.
    UpdateButtons();
}

void CDLGListBC::OnSelectionChanged()
{
    if (m_filling)
        return;
    std::vector<int> rows;
    // The search starts before the first row with -1 and ends when -1 comes back; with no row
    // highlighted the model receives an empty vector.
    if (wxListCtrl* list = List())
        for (long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
             item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(static_cast<int>(item));
    m_model.SelectRows(rows);
    UpdateButtons();
}

void CDLGListBC::UpdateButtons()
{
    for (int id : {CBoundaryListModel::kEditBC, CBoundaryListModel::kDeleteBC})
        if (wxWindow* button = FindWindow(id))
            button->Enable(m_model.ButtonsEnabled());
    if (wxWindow* save = FindWindow(wxID_OK))
        save->Enable(m_model.SaveEnabled());
}

void CDLGListBC::OnEditBC()
{
    if (m_model.OnEditBC())
        FillList();
}

void CDLGListBC::OnDeleteBC()
{
    if (m_model.OnDeleteBC())
        FillList();
}
