#pragma once
// The "Boundary Conditions" window (template 198) on its model: the table of the case's
// boundary strings; the highlighted row gives the string "Edit BC" and "Delete BC" act on.
#include "boundary/boundary_list_model.h"
#include "shell/dialog_base.h"

class wxListCtrl;

class CDLGListBC : public CDialogBase {
public:
    CDLGListBC(wxWindow* parent, CBoundaryListModel& model);
    bool IsCreated() const { return m_created; }

    // The table from the model's rows, the model's selection highlighted.
    void FillList();
    void OnSelectionChanged();
    void OnEditBC();
    void OnDeleteBC();

private:
    wxListCtrl* List() const;
    void UpdateButtons();

    CBoundaryListModel& m_model;
    bool m_created = false;
    bool m_filling = false;
};
