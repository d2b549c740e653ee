// The sheet grid in a dialog: the Edit commands through the clipboard seam and the
// Enter and Escape keys kept in the cell editor.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "platform/scripted_seams.h"
#include "shell/sheet_grid.h"
#include "tests/ui/cell_edit.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Drives CSheetGrid over a CCellTable whose first row and column are fixed and appear as labels,
// so grid cell (r, c) is table cell (r + 1, c + 1). Edit commands are sent to the dialog, act on
// the grid and use the scripted clipboard, and the tests read the outcome mostly from the table.
// The two press counters reveal whether a key typed in a cell editor got through to the dialog's
// buttons.
class SheetGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The size includes the fixed cells: 2001 by 4 here is 2000 by 3 in the grid.
        ASSERT_TRUE(cells.SetSize(2001, 4));
        cells.SetFixed(1, 1);
        cells.SetText(0, 1, "Time (sec)");
        for (int r = 1; r < 2001; ++r)
            cells.SetText(r, 0, std::to_string(r));
        dialog = new wxDialog(nullptr, wxID_ANY, "Grid", wxDefaultPosition, wxSize(500, 400));
        grid = new CSheetGrid(dialog, cells, 1596);
        grid->SetSize(10, 10, 400, 300);
        auto* ok = new wxButton(dialog, wxID_OK, "OK", wxPoint(10, 320));
        // As the default button, OK would be pressed by an Enter that the cell editor let through.
        ok->SetDefault();
        // The handler does not skip the event, so a press is counted and the dialog's own closing
        // does not run.
        dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++okPresses; }, wxID_OK);
        dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++cancelPresses; }, wxID_CANCEL);
        grid->BindEditCommands(dialog);
        grid->KeepEditKeys(dialog);
        dialog->Show();
        orva::test::PumpEvents();
    }
    void TearDown() override
    {
        dialog->Destroy();
        // Lets the scheduled deletion of the dialog and its grid finish before the fixture's cell
        // table goes away.
        orva::test::PumpEvents(1);
    }
    // An Edit command as the user gives it to the dialog (its menu or key).
    void Command(int id) { orva::test::Command(*dialog, id); }
    bool Enabled(int id) { return orva::test::UserCanChoose(*dialog, id); }

    orva::ScopedScriptedSeams seams;
    CCellTable cells;
    wxDialog* dialog = nullptr;
    CSheetGrid* grid = nullptr;
    int okPresses = 0;
    int cancelPresses = 0;
};

}

TEST_F(SheetGridTest, ShowsTheFixedCellsAsLabels)
{
    EXPECT_EQ(grid->GetNumberRows(), 2000);
    EXPECT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetColLabelValue(0), "Time (sec)");
    EXPECT_EQ(grid->GetRowLabelValue(1999), "2000");
    cells.SetSize(11, 3);
    // The table was resized behind the grid's back, so the grid has to be told; 11 by 3 less the
    // fixed cells leaves 10 by 2.
    grid->SyncWithCells();
    EXPECT_EQ(grid->GetNumberRows(), 10);
    EXPECT_EQ(grid->GetNumberCols(), 2);
}

TEST_F(SheetGridTest, AScriptedPasteFillsTwoRowsFromTheCursorCell)
{
    EXPECT_FALSE(Enabled(kCmdEditPaste));  // the clipboard holds no text
    // Commas separate columns here. The line end after the last row must not count as a third row,
    // which the empty cell in table row 7 confirms.
    seams.clipboard.text = "1,2\r\n3,4\r\n";
    EXPECT_TRUE(Enabled(kCmdEditPaste));
    // Grid cell (4, 1) is table cell (5, 2), so the four values fill table rows 5 and 6, columns 2
    // and 3.
    grid->SetGridCursor(4, 1);
    Command(kCmdEditPaste);
    EXPECT_EQ(cells.Text(5, 2), "1");
    EXPECT_EQ(cells.Text(5, 3), "2");
    EXPECT_EQ(cells.Text(6, 2), "3");
    EXPECT_EQ(cells.Text(6, 3), "4");
    EXPECT_EQ(cells.Text(7, 2), "");
    EXPECT_EQ(grid->GetCellValue(5, 2), "4");
    EXPECT_EQ(cells.LastFilledRow(1, 1), 6);
}

TEST_F(SheetGridTest, CopyAndCutTakeTheSelectedBlock)
{
    cells.SetText(1, 1, "1");
    cells.SetText(1, 2, "2");
    cells.SetText(2, 1, "3");
    cells.SetText(2, 2, "4");
    grid->SelectBlock(0, 0, 1, 1);
    EXPECT_TRUE(Enabled(kCmdEditCopy));
    Command(kCmdEditCopy);
    ASSERT_TRUE(seams.clipboard.text.has_value());
    // Copy puts tabs between cells and a line break between rows, with none after the last row.
    EXPECT_EQ(*seams.clipboard.text, "1\t2\r\n3\t4");
    // Grid row 1 is table row 2, so the cut takes "3" and "4" and leaves the row above as it was.
    grid->SelectBlock(1, 0, 1, 1);
    Command(kCmdEditCut);
    EXPECT_EQ(*seams.clipboard.text, "3\t4");
    EXPECT_TRUE(cells.IsEmpty(2, 1));
    EXPECT_EQ(cells.Text(1, 1), "1");
}

TEST_F(SheetGridTest, PasteWhileEditingGoesIntoTheEditor)
{
    auto* entry = dynamic_cast<wxTextEntry*>(orva::test::StartCellEdit(*grid, 0, 0));
    ASSERT_NE(entry, nullptr);
    entry->SetValue("");
    seams.clipboard.text = "7,8";
    // With an editor open the text is inserted unsplit. Pasted as cells, "7,8" would have put 8
    // into table cell (1, 2).
    Command(kCmdEditPaste);
    EXPECT_EQ(entry->GetValue(), "7,8");
    EXPECT_TRUE(cells.IsEmpty(1, 2));  // no cell written past the edited one
}

TEST_F(SheetGridTest, EnterAndEscapeInACellEditorLeaveTheDialogOpen)
{
    dialog->Raise();
    // Grid cell (2, 0) is table cell (3, 1), where the kept value is looked for below.
    wxWindow* editor = orva::test::StartCellEdit(*grid, 2, 0);
    ASSERT_NE(editor, nullptr);
    editor->SetFocus();
    dynamic_cast<wxTextEntry*>(editor)->SetValue("42");
    orva::test::PumpEvents();

    orva::test::PressKey(editor, WXK_RETURN);
    orva::test::PumpEvents(20);
    EXPECT_FALSE(grid->IsCellEditControlShown());
    EXPECT_EQ(cells.Text(3, 1), "42");  // the edit ended and was kept
    EXPECT_EQ(okPresses, 0);
    EXPECT_TRUE(dialog->IsShown());

    editor = orva::test::StartCellEdit(*grid, 5, 0);
    ASSERT_NE(editor, nullptr);
    editor->SetFocus();
    dynamic_cast<wxTextEntry*>(editor)->SetValue("99");
    orva::test::PumpEvents();
    orva::test::PressKey(editor, WXK_ESCAPE);
    orva::test::PumpEvents(20);
    EXPECT_FALSE(grid->IsCellEditControlShown());
    EXPECT_EQ(cells.Text(6, 1), "");  // the edit was cancelled
    EXPECT_EQ(cancelPresses, 0);
    EXPECT_TRUE(dialog->IsShown());

    // Outside the grid Escape keeps its meaning: the dialog's Cancel.
    auto* cancel = new wxButton(dialog, wxID_CANCEL, "Cancel", wxPoint(100, 320));
    // KeepEditKeys was given the whole dialog, so this checks that it holds back keys only for the
    // cell editor and not for a button beside the grid.
    cancel->SetFocus();
    orva::test::PressKey(cancel, WXK_ESCAPE);
    EXPECT_EQ(cancelPresses, 1);
}
