#pragma once
// The editable grid of the grid dialogs and pages: a wxGrid showing a CCellTable
// (datastore/cell_table.h) that the dialog's model owns. The table's fixed rows become
// the column labels and its fixed columns the row labels; its data cells are the grid's
// cells. How a dialog or page uses it:
//
//     m_grid = new CSheetGrid(this, model.Cells());      // the model keeps the cells
//     AttachControl(1596, m_grid);                       // in place of its placeholder
//     m_grid->SetCellColour(0xFFFFFF);
//     m_grid->BindEditCommands(this);                    // Copy 57634, Cut 57635, Paste 57637
//     m_grid->KeepEditKeys(this);                        // Enter and Escape stay in the grid
//     ...model changes the cells...
//     m_grid->SyncWithCells();                           // sizes, texts, column widths
//
// Copy, Cut, Delete and Backspace take the selected cells (the cursor cell when nothing is
// selected; Delete and Backspace empty them unless a cell is being edited); Paste
// writes from the selection's top-left cell (else the cursor cell), or into the cell
// editor while a cell is being edited. The clipboard is the clipboard seam.
#include <set>

#include <wx/grid.h>

#include "datastore/cell_table.h"

inline constexpr int kCmdEditCopy = 57634;
inline constexpr int kCmdEditCut = 57635;
inline constexpr int kCmdEditPaste = 57637;

class CSheetGrid : public wxGrid {
public:
    CSheetGrid(wxWindow* parent, CCellTable& cells, wxWindowID id = wxID_ANY);

    CCellTable& Cells() { return m_cells; }

    // Normal cells' background, a Windows RGB value (red in the low byte).
    void SetCellColour(unsigned rgb);
    // Follows the table's size and texts; column widths from the labels and the first
    // 2000 rows.
    void SyncWithCells();

    // The selection (or the cursor cell) in table indices; empty when there is none.
    CCellTable::Range SelectedRange() const;
    bool CanCopy() const { return !SelectedRange().IsEmpty(); }
    bool CanPaste() const;
    void Copy();
    void Cut();
    void Paste();

    // The Edit commands on `host` (and Ctrl+C, Ctrl+X, Ctrl+V) with their update rules.
    void BindEditCommands(wxWindow* host);
    // Enter and Escape pressed while the focus is in this grid go to the grid (ending or
    // cancelling a cell edit) and never to `host`'s default or cancel button.
    void KeepEditKeys(wxWindow* host);
    bool HasFocusInside() const;
    // The cell editor's window while a cell is being edited, else null.
    wxWindow* EditorWindow() const;

private:
    void SizeColumnsToContent();
    // Column widths and the label row's height from the labels (as now wrapped) and cells.
    void MeasureColumns();
    int ColumnsEnd() const;

    CCellTable& m_cells;
    // Columns whose label is shown on two lines to fit the grid's width.
    std::set<int> m_wrappedLabels;
    int m_measuredWidth = -1;
};
