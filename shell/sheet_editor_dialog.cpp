#include "shell/sheet_editor_dialog.h"

#include <wx/button.h>

void CSheetEditorDialog::SetUpSheet(const SheetIds& ids, unsigned cellColour)
{
    m_grid = new CSheetGrid(this, m_model.Cells());
    AttachControl(ids.grid, m_grid);
    m_grid->BindEditCommands(this);
    m_grid->KeepEditKeys(this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreate(); }, ids.create);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->Copy(); }, ids.copy);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->Paste(); }, ids.paste);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    m_grid->SetCellColour(cellColour);
    m_model.FillGrid();
    m_grid->SyncWithCells();
    orva::LoadControls(m_model, Controls());
}

void CSheetEditorDialog::OnCreate()
{
    if (m_model.OnCreate(Controls()))
        m_grid->SyncWithCells();
}

void CSheetEditorDialog::OnOK()
{
    // An edit in progress counts as typed.
    if (m_grid->IsCellEditControlShown())
        m_grid->DisableCellEditControl();
    if (m_model.OnOK(Controls()))
        EndDialog(wxID_OK);
}
