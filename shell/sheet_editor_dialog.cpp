/*
 * Connects a sheet editor model to the controls of its window. Set-up makes the grid directly over
 * the model's cells, then has the model fill them and load the other controls. Copy and Paste go
 * to the grid, Create and OK to the model, and the dialog closes with OK only when the model
 * accepts the controls.
 */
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
    // The grid took its row and column counts when it was made, so what FillGrid changed shows
    // only after this.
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
    if (m_model.OnOK(Controls())) {
        EndDialog(wxID_OK);
        return;
    }
    // A refused cell takes the focus, as a refused box does.
    if (const CSheetEditorModel::Cell cell = m_model.RefusedCell(); cell.row > 0) {
        // The refused cell counts the fixed rows and columns, the grid does not: with one fixed
        // row, table row 3 is grid row 2.
        const int row = cell.row - m_model.Cells().FixedRows(), column = cell.column - m_model.Cells().FixedColumns();
        if (row >= 0 && column >= 0 && row < m_grid->GetNumberRows() && column < m_grid->GetNumberCols()) {
            m_grid->SetGridCursor(row, column);
            m_grid->MakeCellVisible(row, column);
            m_grid->SetFocus();
        }
    }
}
