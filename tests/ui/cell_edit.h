#pragma once
// Starting a cell edit in a sheet grid as a user does: the cell clicked once the grid is
// on the screen at its size, then the editor used once it is there.
#include <wx/textctrl.h>
#include <wx/time.h>

#include "shell/sheet_grid.h"
#include "tests/ui/ui_test_support.h"

namespace orva::test {

// The editor of cell (row, col) of `grid` once it is shown, or null when it never showed
// within a few seconds. wxGrid opens no editor on a cell it does not see yet as visible
// (the grid's size comes late from the window system under load), and a late focus change
// closes an editor just opened; the user then clicks the cell again, and so does this. The
// editor has stayed shown over two rounds of events when it is returned: use it at once.
inline wxWindow* StartCellEdit(CSheetGrid& grid, int row, int col)
{
    grid.SetFocus();
    const wxLongLong deadline = wxGetLocalTimeMillis() + 5000;
    int shownRounds = 0;
    while (shownRounds < 2 && wxGetLocalTimeMillis() < deadline) {
        if (!grid.IsCellEditControlShown()) {
            shownRounds = 0;
            grid.SetGridCursor(row, col);
            grid.EnableCellEditControl();
        }
        PumpEvents(1);
        if (grid.IsCellEditControlShown() && grid.GetGridCursorRow() == row && grid.GetGridCursorCol() == col)
            ++shownRounds;
        else
            shownRounds = 0;
    }
    return shownRounds >= 2 ? grid.EditorWindow() : nullptr;
}

// Types `text` into cell (row, col) and ends the edit with Enter, as a user does; false when
// no editor showed.
inline bool EnterInCell(CSheetGrid& grid, int row, int col, const wxString& text)
{
    auto* editor = dynamic_cast<wxTextCtrl*>(StartCellEdit(grid, row, col));
    if (!editor)
        return false;
    editor->ChangeValue(text);
    PressKey(editor, WXK_RETURN);
    PumpEvents(2);
    return true;
}

}
