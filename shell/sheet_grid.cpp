/*
 * Shows a cell table in a wxGrid and edits it in place, without a second copy of the texts. An
 * adapter turns grid indices into table indices by adding the fixed rows and columns. The grid
 * keeps its own row and column counts, so code that changes the table's size must call
 * SyncWithCells, which also measures the columns again. Copy, Cut, Paste and the erase keys start
 * from SelectedRange, which answers in table indices, and redraw after changing cells because the
 * grid does not see those changes.
 */
#include "shell/sheet_grid.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <wx/accel.h>
#include <wx/dcclient.h>
#include <wx/textentry.h>

#include "platform/seams.h"

namespace {

// Bounds the text measuring on long tables; a wider text further down does not widen its column.
constexpr int kMeasuredRows = 2000;

// Replaces one space by a line break, so the length stays the same. "Bed Shear Stress" has 16
// characters, middle 8, and spaces at 3 and 9, so it becomes "Bed Shear" over "Stress". Of two
// equally near spaces the first wins. A label without a space, or already on several lines, comes
// back unchanged.
wxString WrappedInTwo(const wxString& label)
{
    if (label.Contains("\n"))
        return label;
    // At the space nearest the middle, so both lines are about as long.
    const long middle = static_cast<long>(label.length() / 2);
    // Signed arithmetic is needed here: an unsigned difference would wrap round for spaces before
    // the middle.
    auto off = [&](size_t k) { return std::labs(static_cast<long>(k) - middle); };
    size_t best = wxString::npos;
    for (size_t k = 0; k < label.length(); ++k)
        if (label[k] == ' ' && (best == wxString::npos || off(k) < off(best)))
            best = k;
    if (best == wxString::npos)
        return label;
    wxString wrapped = label;
    wrapped[best] = '\n';
    return wrapped;
}

// The grid's view of the table: the data cells, with the fixed cells as labels.
class CellTableView : public wxGridTableBase {
public:
    // Both arguments are kept by reference, so a change to the grid's set of wrapped columns shows
    // the next time a label is asked for.
    CellTableView(CCellTable& cells, const std::set<int>& wrapped) : m_cells(cells), m_wrapped(wrapped) {}

    // A table with fewer rows than its fixed rows counts as empty, not as a negative size.
    int GetNumberRows() override { return std::max(m_cells.Rows() - m_cells.FixedRows(), 0); }
    int GetNumberCols() override { return std::max(m_cells.Columns() - m_cells.FixedColumns(), 0); }
    wxString GetValue(int row, int col) override
    {
        return wxString::FromUTF8(m_cells.Text(row + m_cells.FixedRows(), col + m_cells.FixedColumns()));
    }
    // A finished cell edit lands here and goes straight into the model's table, as UTF-8.
    void SetValue(int row, int col, const wxString& value) override
    {
        m_cells.SetText(row + m_cells.FixedRows(), col + m_cells.FixedColumns(), value.utf8_string());
    }
    bool IsEmptyCell(int row, int col) override
    {
        return m_cells.IsEmpty(row + m_cells.FixedRows(), col + m_cells.FixedColumns());
    }
    // Stacks the fixed rows of the column from top to bottom: "Depth" over "(m)" gives a label of
    // two lines. Such a label already holds a line break, so wrapping leaves it alone.
    wxString GetColLabelValue(int col) override
    {
        wxString label;
        for (int r = 0; r < m_cells.FixedRows(); ++r)
            label += (r ? "\n" : "") + wxString::FromUTF8(m_cells.Text(r, col + m_cells.FixedColumns()));
        return m_wrapped.count(col) ? WrappedInTwo(label) : label;
    }
    wxString GetRowLabelValue(int row) override
    {
        wxString label;
        for (int c = 0; c < m_cells.FixedColumns(); ++c)
            label += (c ? " " : "") + wxString::FromUTF8(m_cells.Text(row + m_cells.FixedRows(), c));
        return label;
    }
    wxString GetCornerLabelValue() const override { return wxString::FromUTF8(m_cells.Text(0, 0)); }

private:
    CCellTable& m_cells;
    const std::set<int>& m_wrapped;
};

}


CSheetGrid::CSheetGrid(wxWindow* parent, CCellTable& cells, wxWindowID id)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), m_cells(cells)
{
    // The grid owns the adapter and deletes it (true), but the cells stay with their owner and
    // must outlive the grid.
    SetTable(new CellTableView(m_cells, m_wrappedLabels), true);
    EnableEditing(true);
    SetDefaultCellBackgroundColour(*wxWHITE);
    SyncWithCells();
    // Whether a label goes on two lines depends on the width the grid is given.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // A change of height alone cannot alter the wrapping, so it measures nothing.
        if (event.GetSize().x != m_measuredWidth)
            SizeColumnsToContent();
    });
    // Delete and Backspace on cells that are not being edited empty them; the grid's own
    // handling would open the editor on the text and take one character from it.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool erase = key == WXK_DELETE || key == WXK_NUMPAD_DELETE || key == WXK_BACK;
        // Left to the normal handling: other keys, combinations such as Ctrl+Delete, a read-only
        // grid, and an open editor, where the key belongs to the text being typed.
        if (!erase || event.HasAnyModifiers() || !IsEditable() || IsCellEditControlShown()) {
            event.Skip();
            return;
        }
        m_cells.Clear(SelectedRange());
        ForceRefresh();
    });
}

void CSheetGrid::SetCellColour(unsigned rgb)
{
    // For example 0xFF8000 gives red 0, green 128 and blue 255.
    SetDefaultCellBackgroundColour(wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    ForceRefresh();
}

// The table already has its new size when this is called, while the grid still has the old one. An
// open editor is closed before the counts change, since its cell may be among those removed.
void CSheetGrid::SyncWithCells()
{
    wxGridTableBase* table = GetTable();
    const int rows = table->GetNumberRows(), cols = table->GetNumberCols();
    if (IsCellEditControlShown())
        DisableCellEditControl();
    // Differences are taken at the end: with 10 rows in the grid and 7 in the table, 3 rows are
    // deleted from position 7. The columns follow the same way.
    if (rows > GetNumberRows()) {
        wxGridTableMessage message(table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - GetNumberRows());
        ProcessTableMessage(message);
    } else if (rows < GetNumberRows()) {
        wxGridTableMessage message(table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, GetNumberRows() - rows);
        ProcessTableMessage(message);
    }
    if (cols > GetNumberCols()) {
        wxGridTableMessage message(table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols - GetNumberCols());
        ProcessTableMessage(message);
    } else if (cols < GetNumberCols()) {
        wxGridTableMessage message(table, wxGRIDTABLE_NOTIFY_COLS_DELETED, cols, GetNumberCols() - cols);
        ProcessTableMessage(message);
    }
    SizeColumnsToContent();
    ForceRefresh();
}

// Works in up to two passes. The first measures with no label wrapped, to learn whether the
// columns fit; the second runs only when labels were then marked for wrapping. The set must be
// emptied first, or the wrapping of an earlier width would count in the first pass.
void CSheetGrid::SizeColumnsToContent()
{
    m_measuredWidth = GetSize().x;
    m_wrappedLabels.clear();
    MeasureColumns();
    // A list of a few columns wider than the grid: each label that holds a space goes on two
    // lines, so its column need not be wider than its cells (a wide sheet scrolls instead).
    constexpr int kListColumns = 3;
    // The client width is zero or less until the grid is laid out; the size event with the real
    // width measures again.
    const int room = GetClientSize().x;
    if (room <= 0 || GetNumberCols() > kListColumns || ColumnsEnd() <= room)
        return;
    for (int c = 0; c < GetNumberCols(); ++c)
        if (GetTable()->GetColLabelValue(c).Contains(" "))
            m_wrappedLabels.insert(c);
    if (!m_wrappedLabels.empty())
        MeasureColumns();
}

// The row labels plus the columns at their current widths, so it means something only after
// MeasureColumns: labels of 40 and three columns of 90 end at 310.
int CSheetGrid::ColumnsEnd() const
{
    int end = GetRowLabelSize();
    for (int c = 0; c < GetNumberCols(); ++c)
        end += GetColSize(c);
    return end;
}

// Each column gets the width of its widest text, label or cell, and the label row the height of
// the tallest label. The labels come from the adapter, so the result depends on which columns are
// marked as wrapped at the time.
void CSheetGrid::MeasureColumns()
{
    wxClientDC dc(this);
    const int margin = 12;
    const int measured = std::min(GetNumberRows(), kMeasuredRows);
    wxGridTableBase* table = GetTable();
    int labelHeight = 0;
    for (int c = 0; c < GetNumberCols(); ++c) {
        wxCoord w = 0, h = 0;
        dc.SetFont(GetLabelFont());
        dc.GetMultiLineTextExtent(table->GetColLabelValue(c), &w, &h);
        labelHeight = std::max(labelHeight, static_cast<int>(h));
        int width = static_cast<int>(w);
        dc.SetFont(GetDefaultCellFont());
        for (int r = 0; r < measured; ++r) {
            if (table->IsEmptyCell(r, c))
                continue;
            dc.GetTextExtent(table->GetValue(r, c), &w, &h);
            width = std::max(width, static_cast<int>(w));
        }
        // Half the default width is the lower limit, so empty columns can still be clicked. With a
        // default of 80, a text of 60 gives 72 and a text of 10 gives 40.
        SetColSize(c, std::max(width + margin, GetDefaultColSize() / 2));
    }
    if (labelHeight > 0)
        SetColLabelSize(labelHeight + margin / 2);
    // Row numbers grow downwards: the last row's label is the widest.
    dc.SetFont(GetLabelFont());
    int labelWidth = 0;
    for (int r : {0, GetNumberRows() - 1}) {
        if (r < 0)
            continue;
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(table->GetRowLabelValue(r), &w, &h);
        labelWidth = std::max(labelWidth, static_cast<int>(w));
    }
    SetRowLabelSize(labelWidth + margin);
}

// Several selected blocks are merged into the one rectangle around them, so cells between them are
// taken too. Grid rows 0-1 in column 0 and rows 4-5 in column 2 become rows 0-5, columns 0-2; with
// one fixed row and one fixed column that is returned as rows 1-6, columns 1-3.
CCellTable::Range CSheetGrid::SelectedRange() const
{
    const int fr = m_cells.FixedRows(), fc = m_cells.FixedColumns();
    CCellTable::Range range;
    bool any = false;
    for (const wxGridBlockCoords& block : GetSelectedBlocks()) {
        if (!any) {
            range = {block.GetTopRow(), block.GetLeftCol(), block.GetBottomRow(), block.GetRightCol()};
            any = true;
            continue;
        }
        range.top = std::min(range.top, block.GetTopRow());
        range.left = std::min(range.left, block.GetLeftCol());
        range.bottom = std::max(range.bottom, block.GetBottomRow());
        range.right = std::max(range.right, block.GetRightCol());
    }
    if (!any) {
        if (GetGridCursorRow() < 0 || GetGridCursorCol() < 0)
            return {};
        range = {GetGridCursorRow(), GetGridCursorCol(), GetGridCursorRow(), GetGridCursorCol()};
    }
    return {range.top + fr, range.left + fc, range.bottom + fr, range.right + fc};
}

wxWindow* CSheetGrid::EditorWindow() const
{
    if (!IsCellEditControlShown())
        return nullptr;
    // GetCellEditor hands over a counted reference, which this pointer releases on return.
    const wxGridCellEditorPtr editor(GetCellEditor(GetGridCursorRow(), GetGridCursorCol()));
    return editor ? editor->GetWindow() : nullptr;
}

bool CSheetGrid::CanPaste() const
{
    return IsEditable() && orva::ClipboardSeam().HasText();
}

// Works on a read-only grid too. Without a cell to copy, the clipboard keeps what it had.
void CSheetGrid::Copy()
{
    const CCellTable::Range range = SelectedRange();
    if (!range.IsEmpty())
        orva::ClipboardSeam().SetText(m_cells.Copy(range));
}

void CSheetGrid::Cut()
{
    const CCellTable::Range range = SelectedRange();
    if (!IsEditable() || range.IsEmpty())
        return;
    // Closing the editor first stores the text typed so far, so the cut takes it; a later store
    // would put text back into the emptied cell.
    if (IsCellEditControlShown())
        DisableCellEditControl();
    orva::ClipboardSeam().SetText(m_cells.Cut(range));
    ForceRefresh();
}

void CSheetGrid::Paste()
{
    std::string text;
    if (!IsEditable() || !orva::ClipboardSeam().GetText(text))
        return;
    if (IsCellEditControlShown()) {
        // The text goes in at the editor's insertion point and reaches the table only when the
        // edit ends. An editor that is no text field takes nothing.
        if (auto* entry = dynamic_cast<wxTextEntry*>(EditorWindow()))
            entry->WriteText(wxString::FromUTF8(text));
        return;
    }
    const CCellTable::Range target = SelectedRange();
    if (target.IsEmpty())
        return;
    // Only the top-left corner is passed on, so the size of the selection does not limit what is
    // pasted.
    const CCellTable::Range covered = m_cells.Paste(text, target.top, target.left);
    // Pasted cells leave the selection, so a following Cut cannot take them unseen.
    if (!covered.IsEmpty())
        ClearSelection();
    ForceRefresh();
}

// The handlers bound to the host use this grid, so it must exist as long as the host can send
// these commands.
void CSheetGrid::BindEditCommands(wxWindow* host)
{
    host->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Copy(); }, kCmdEditCopy);
    host->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Cut(); }, kCmdEditCut);
    host->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Paste(); }, kCmdEditPaste);
    host->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CanCopy()); }, kCmdEditCopy);
    host->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(IsEditable() && CanCopy()); },
               kCmdEditCut);
    host->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CanPaste()); }, kCmdEditPaste);
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'C', kCmdEditCopy},
        {wxACCEL_CTRL, 'X', kCmdEditCut},
        {wxACCEL_CTRL, 'V', kCmdEditPaste},
    };
    // This replaces the host's whole accelerator table; other shortcuts of the host would have to
    // be added to the list above.
    host->SetAcceleratorTable(wxAcceleratorTable(3, keys));
}

// Walks up from the focused window, because the focus usually sits on a child: the cell area or
// the open editor.
bool CSheetGrid::HasFocusInside() const
{
    for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
        if (window == this)
            return true;
    }
    return false;
}

void CSheetGrid::KeepEditKeys(wxWindow* host)
{
    host->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool editKey = key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE;
        if (editKey && HasFocusInside()) {
            // Handled here, so the dialog presses no button; the key still reaches the
            // focused window as a key press.
            event.DoAllowNextEvent();
            return;
        }
        // With the focus elsewhere in the host, Enter and Escape keep their usual effect on its
        // buttons.
        event.Skip();
    });
}
