/*
 * Drives the grid control through its setters, mouse, keyboard, edit and scroll handlers and
 * checks the state they leave behind. Most tests start from a PaintedControl, because hit tests
 * and caret positions use the cell rectangles that painting stores; a bare control still has
 * unplaced cells. Its view records redraws, capture, caret, popups and scroll bars. Draw keeps the
 * scroll position, while Paint goes back to the corner, so the choice between them matters when a
 * test reads coordinates.
 */
#include <gtest/gtest.h>

#include "recording.h"

namespace quadrel_test {
namespace {

TEST(QuadrelModel, NewControlHasTheDefaultGrid) {
  CQuadrelCtrl ctrl;
  EXPECT_EQ(ctrl.getRowCount(), 50);
  EXPECT_EQ(ctrl.getColCount(), 10);
  EXPECT_EQ(ctrl.getCellWidth(), 72);
  EXPECT_EQ(ctrl.getCellHeight(), 18);
  EXPECT_EQ(ctrl.HeaderWidth(), 36);
  EXPECT_EQ(ctrl.DrawModeValue(), 2);
  EXPECT_EQ(ctrl.Clickable(), 1);
  EXPECT_EQ(ctrl.HeaderColour(), 0xDCDCDCu);
  EXPECT_EQ(ctrl.SelectColour(), 0xFFFFFFu);
  EXPECT_EQ(ctrl.InactiveColour(), 0xC8DCC8u);
  // Before any paint every cell keeps the rectangle it was made with.
  EXPECT_EQ(ctrl.getCellLeft(3, 4), 0);
  EXPECT_EQ(ctrl.getCellRight(3, 4), 72);
  EXPECT_EQ(ctrl.getCellBottom(3, 4), 18);
}

// A new count throws away texts, inactive marks, single widths and header labels alike, so a
// caller must set the counts before filling the grid.
TEST(QuadrelModel, CountChangeRecreatesEveryArrayEmpty) {
  PaintedControl p;
  p.ctrl.setCellValue(1, 1, "x");
  p.ctrl.setCellActive(2, 2, 1);
  p.ctrl.setOneCellWidth(3, 0, 100);
  p.ctrl.setHeaderValue(1, "Q");
  ASSERT_TRUE(p.ctrl.setRowCount(5));
  EXPECT_EQ(p.ctrl.getRowCount(), 5);
  EXPECT_EQ(p.ctrl.getCellValue(1, 1), "");
  EXPECT_EQ(p.ctrl.Cell(2, 2).activeMark, 0);
  // The width setter takes the column first and Cell takes the row first, so both lines mean row
  // 0, column 3.
  EXPECT_EQ(p.ctrl.Cell(0, 3).width, 72);
  EXPECT_EQ(p.ctrl.ColumnHeaders()[1].text, "");
  // The header arrays hold two entries more than the count: 5 rows give 7.
  EXPECT_EQ(p.ctrl.RowHeaders().size(), 7u);
  EXPECT_EQ(p.ctrl.getCellValue(10, 0), "");  // no longer a cell
}

// A refused count returns false without a redraw and without recreating the arrays, so the text
// stays. Zero is the lowest count accepted.
TEST(QuadrelModel, NegativeCountIsRefusedAndChangesNothing) {
  PaintedControl p;
  p.ctrl.setCellValue(0, 0, "kept");
  const int redraws = p.view.redraws;
  EXPECT_FALSE(p.ctrl.setRowCount(-1));
  EXPECT_FALSE(p.ctrl.setColCount(-3));
  EXPECT_EQ(p.ctrl.getRowCount(), 50);
  EXPECT_EQ(p.ctrl.getColCount(), 10);
  EXPECT_EQ(p.ctrl.getCellValue(0, 0), "kept");
  EXPECT_EQ(p.view.redraws, redraws);
  EXPECT_TRUE(p.ctrl.setRowCount(0));  // an empty grid is a grid
  EXPECT_FALSE(p.ctrl.HasCells());
}

// The arguments are two rows, then two columns. Rows 5 and 2 are stored as 2 to 5 and columns 3
// and 1 as 1 to 3, but the active cell stays at row 5, column 3, the first of each pair.
TEST(QuadrelModel, SelectRowColOrdersThePairsAndKeepsTheFirstArgumentsActive) {
  CQuadrelCtrl ctrl;
  ASSERT_TRUE(ctrl.setSelectRowCol(5, 2, 3, 1));
  EXPECT_EQ(ctrl.SelectKind(), kSelectRectangle);
  EXPECT_EQ(ctrl.Selection().firstRow, 2);
  EXPECT_EQ(ctrl.Selection().lastRow, 5);
  EXPECT_EQ(ctrl.Selection().firstColumn, 1);
  EXPECT_EQ(ctrl.Selection().lastColumn, 3);
  EXPECT_EQ(ctrl.getRowSelect(), 5);
  EXPECT_EQ(ctrl.getColSelect(), 3);
}

// Setters answer false and getters answer an empty text or 0 for an index outside the grid. With
// 50 rows and 10 columns the first refused cell indices are 50 and 10, while header entries run to
// 51 and 11.
TEST(QuadrelModel, OutOfRangeIndicesAreIgnored) {
  PaintedControl p;
  const int redraws = p.view.redraws;
  EXPECT_FALSE(p.ctrl.setCellValue(50, 0, "x"));
  EXPECT_FALSE(p.ctrl.setCellValue(0, -1, "x"));
  EXPECT_FALSE(p.ctrl.setRowSelect(50));
  EXPECT_FALSE(p.ctrl.setColSelect(10));
  EXPECT_FALSE(p.ctrl.setOneCellWidth(10, 0, 5));
  EXPECT_FALSE(p.ctrl.setOneCellHeight(0, 50, 5));
  EXPECT_FALSE(p.ctrl.setHeaderValue(12, "x"));  // entries 0 .. columns + 1
  EXPECT_TRUE(p.ctrl.setHeaderValue(11, "x"));
  EXPECT_FALSE(p.ctrl.setRowValue(52, "x"));
  EXPECT_FALSE(p.ctrl.setSelectRowCol(0, 50, 0, 1));
  // Of all the calls above only the header entry 11 was accepted, so exactly one redraw is added;
  // a refused call must not cause one.
  EXPECT_EQ(p.view.redraws, redraws + 1);
  EXPECT_EQ(p.ctrl.getCellValue(-1, 0), "");
  EXPECT_EQ(p.ctrl.getCellLeft(0, 10), 0);
  EXPECT_EQ(p.ctrl.getCellBottom(99, 0), 0);
}

// The width is given for the cell in row 7 but holds for the whole column. Column 3 then starts at
// 36 + 144 + 100 = 280 in every row checked, so the cells to the right move along.
TEST(QuadrelModel, OneCellWidthWidensTheWholeColumn) {
  PaintedControl p;
  ASSERT_TRUE(p.ctrl.setOneCellWidth(2, 7, 100));
  p.Draw();
  for (int r : {0, 7, 49}) {
    EXPECT_EQ(p.ctrl.getCellRight(r, 2) - p.ctrl.getCellLeft(r, 2), 100) << r;
    EXPECT_EQ(p.ctrl.getCellLeft(r, 3), 36 + 2 * 72 + 100) << r;
  }
}

// Row 3 grows from 18 to 30, which adds 12 to the content height and puts the top of row 4 at 18 +
// 54 + 30 = 102. The arguments are column, row, height.
TEST(QuadrelModel, OneCellHeightRaisesTheRowAndTheContentHeight) {
  PaintedControl p;
  const int before = p.ctrl.ContentHeight();
  ASSERT_TRUE(p.ctrl.setOneCellHeight(9, 3, 30));
  p.Draw();
  EXPECT_EQ(p.ctrl.getCellBottom(3, 5) - p.ctrl.getCellTop(3, 5), 30);
  EXPECT_EQ(p.ctrl.getCellTop(4, 0), 18 + 3 * 18 + 30);
  EXPECT_EQ(p.ctrl.ContentHeight(), before + 12);
}

// The common width feeds the horizontal range, which goes from 756 to 1036, but the existing cells
// keep their own width of 72. Code that needs a drawn width must read the cell and not this
// setting.
TEST(QuadrelModel, CellWidthChangesOnlyTheScrollRange) {
  PaintedControl p(400, 300);
  EXPECT_EQ(p.view.hBar[0], 10 * 72 + 36);
  p.ctrl.setCellWidth(100);
  p.Paint();
  EXPECT_EQ(p.view.hBar[0], 10 * 100 + 36);
  EXPECT_EQ(p.ctrl.getCellRight(0, 0) - p.ctrl.getCellLeft(0, 0), 72);
  EXPECT_EQ(p.ctrl.getCellLeft(0, 1), 36 + 72);
}

// Edges are results of painting, not computed on request. After the paint, column 2 ends at 36 +
// 216 = 252 and row 1 ends at 18 + 36 = 54, both with the headers included.
TEST(QuadrelModel, GetCellLeftIsZeroBeforeAPaintThenTheDrawnEdge) {
  CQuadrelCtrl ctrl;
  EXPECT_EQ(ctrl.getCellLeft(0, 0), 0);
  RecordingCanvas canvas;
  PaintControl(ctrl, canvas, {0, 0, 800, 600});
  EXPECT_EQ(ctrl.getCellLeft(0, 0), 36);
  EXPECT_EQ(ctrl.getCellTop(0, 0), 18);
  EXPECT_EQ(ctrl.getCellRight(1, 2), 36 + 3 * 72);
  EXPECT_EQ(ctrl.getCellBottom(1, 2), 18 + 2 * 18);
}

// A single click starts with an empty edit buffer, so the first character replaces the text. A
// double click starts with the text of the cell, so 7 turns 12.5 into 12.57. In both cases the
// cell changes only when a character is typed.
TEST(QuadrelModel, ClickThenTypingReplacesDoubleClickAppends) {
  struct Case {
    bool doubleClick;
    const char* expected;
    Colour selectColour;
  };
  for (const Case& c : {Case{false, "7", 0xFFFFFF}, Case{true, "12.57", 0xDCC8C8}}) {
    PaintedControl p;
    p.ctrl.setCellValue(3, 2, "12.5");
    if (c.doubleClick)
      p.ctrl.OnLButtonDblClk(p.X(2), p.Y(3));
    else
      p.ctrl.OnLButtonDown(p.X(2), p.Y(3));
    EXPECT_EQ(p.ctrl.getRowSelect(), 3);
    EXPECT_EQ(p.ctrl.getColSelect(), 2);
    EXPECT_EQ(p.ctrl.SelectColour(), c.selectColour);
    EXPECT_EQ(p.ctrl.getCellValue(3, 2), "12.5");  // unchanged until a key is typed
    EXPECT_TRUE(p.ctrl.PreTranslateChar('7'));
    EXPECT_EQ(p.ctrl.getCellValue(3, 2), c.expected) << c.doubleClick;
  }
}

// Text is centred, so its end lies half its width right of the middle, and the formula adds half a
// character more. Cell 1,1 spans 108 to 180 with its middle at 144, so four characters give 15 +
// 144 = 159. The integer division 14 / 10 puts the caret 1 below the top edge.
TEST(QuadrelModel, CaretIsPlacedAfterTheCentredText) {
  PaintedControl p;  // average character width 6, text height 14
  p.ctrl.setCellValue(1, 1, "abcd");
  p.ctrl.OnLButtonDblClk(p.X(1), p.Y(1));
  const CellRect& rc = p.ctrl.Cell(1, 1).rect;
  EXPECT_EQ(p.ctrl.CaretX(), (5 * 6) / 2 + (rc.left + rc.right) / 2);
  EXPECT_EQ(p.ctrl.CaretY(), rc.top + 14 / 10);
  EXPECT_EQ(p.view.caret, (std::vector<int>{p.ctrl.CaretX(), p.ctrl.CaretY()}));
  EXPECT_EQ(p.ctrl.CaretIndex(), 4);
}

// The value 1 in setCellActive makes a cell inactive. Such a cell can still be selected, but the
// editing state left over from the earlier click must not let characters into it.
TEST(QuadrelModel, InactiveCellTakesNoTypingEvenAfterOtherClicks) {
  PaintedControl p;
  p.ctrl.setCellValue(2, 2, "fixed");
  p.ctrl.setCellActive(2, 2, 1);
  p.ctrl.OnLButtonDown(p.X(0), p.Y(0));
  EXPECT_EQ(p.ctrl.EditingFlag(), 1);
  p.ctrl.OnLButtonDown(p.X(2), p.Y(2));
  EXPECT_EQ(p.ctrl.getRowSelect(), 2);
  EXPECT_TRUE(p.ctrl.PreTranslateChar('9'));  // consumed, without effect
  // Backspace is passed on even here, whereas a printable character is consumed.
  EXPECT_FALSE(p.ctrl.PreTranslateChar(8));
  EXPECT_EQ(p.ctrl.getCellValue(2, 2), "fixed");
}

// Without an earlier click the character is consumed, yet the selected cell 0,0 stays empty.
TEST(QuadrelModel, TypingNeedsAFirstClick) {
  PaintedControl p;
  EXPECT_TRUE(p.ctrl.PreTranslateChar('5'));
  EXPECT_EQ(p.ctrl.getCellValue(0, 0), "");
}

// The return value tells the caller whether the character is used up. False for Enter and Escape
// lets the message go on, and neither is put into the cell as text.
TEST(QuadrelModel, ControlCharactersGoOnToDispatch) {
  PaintedControl p;
  p.ctrl.OnLButtonDown(p.X(0), p.Y(0));
  EXPECT_FALSE(p.ctrl.PreTranslateChar(13));
  EXPECT_FALSE(p.ctrl.PreTranslateChar(27));
  EXPECT_EQ(p.ctrl.getCellValue(0, 0), "");
}

// The flag must be checked in every mouse handler: the press would move the selection, the drag
// would make a rectangle and the release would open the menu.
TEST(QuadrelModel, NotClickableOrEmptyGridIgnoresTheMouse) {
  PaintedControl p;
  p.ctrl.setClickable(0);
  p.ctrl.OnLButtonDown(p.X(4), p.Y(4));
  p.ctrl.OnMouseMove({true, false, false}, p.X(6), p.Y(6));
  p.ctrl.OnRButtonUp(p.X(4), p.Y(4));
  EXPECT_EQ(p.ctrl.getRowSelect(), 0);
  EXPECT_EQ(p.ctrl.SelectKind(), kSelectCell);
  EXPECT_EQ(p.ctrl.EditingFlag(), 0);
  EXPECT_TRUE(p.view.popups.empty());
}

// Right and Left run through the rows, Down and Up through the columns: Down from 49,1 goes to the
// top of column 2. The first cell is special, since Left from 0,0 stays in row 0 and goes to
// column 9, and Up stays in column 0 and goes to row 49.
TEST(QuadrelModel, ArrowKeysWrapAtTheEdges) {
  struct Case {
    int row, column;
    Key key;
    int wantRow, wantColumn;
  };
  const Case cases[] = {
      {0, 3, Key::Right, 0, 4},   {0, 9, Key::Right, 1, 0}, {49, 9, Key::Right, 0, 0},
      {2, 4, Key::Left, 2, 3},    {2, 0, Key::Left, 1, 9},  {0, 0, Key::Left, 0, 9},
      {5, 1, Key::Down, 6, 1},    {49, 1, Key::Down, 0, 2}, {49, 9, Key::Down, 0, 0},
      {5, 1, Key::Up, 4, 1},      {0, 3, Key::Up, 49, 2},   {0, 0, Key::Up, 49, 0},
  };
  for (const Case& c : cases) {
    PaintedControl p;
    p.ctrl.setRowSelect(c.row);
    p.ctrl.setColSelect(c.column);
    // Starting from a rectangle shows that an arrow key also brings the selection back to a single
    // cell.
    p.ctrl.setSelectMode(kSelectRectangle);
    p.ctrl.PreTranslateKeyDown(c.key);
    EXPECT_EQ(p.ctrl.getRowSelect(), c.wantRow) << c.row << "," << c.column;
    EXPECT_EQ(p.ctrl.getColSelect(), c.wantColumn) << c.row << "," << c.column;
    EXPECT_EQ(p.ctrl.SelectKind(), kSelectCell);
  }
}

// Each typed character is written to the cell at once, so moving away needs no commit and "a"
// stays behind. The arrow key keeps editing on but empties the buffer, which is why "b" replaces
// "old" and does not follow it.
TEST(QuadrelModel, ArrowKeyStartsAnEmptyBufferAndTypingGoesOnInTheNewCell) {
  PaintedControl p;
  p.ctrl.setCellValue(0, 1, "old");
  p.ctrl.OnLButtonDown(p.X(0), p.Y(0));
  p.ctrl.PreTranslateChar('a');
  p.ctrl.PreTranslateKeyDown(Key::Right);
  EXPECT_EQ(p.ctrl.EditBuffer(), "");
  EXPECT_EQ(p.ctrl.CaretIndex(), 0);
  const CellRect& rc = p.ctrl.Cell(0, 1).rect;
  // With no text the caret stands half a character, 3, right of the middle of the cell.
  EXPECT_EQ(p.ctrl.CaretX(), 6 / 2 + (rc.left + rc.right) / 2);
  p.ctrl.PreTranslateChar('b');
  EXPECT_EQ(p.ctrl.getCellValue(0, 0), "a");
  EXPECT_EQ(p.ctrl.getCellValue(0, 1), "b");
}

// One press of the key arrives twice, first as a key and then as character 8. The key empties the
// whole cell and sets the index to 0, so the character that follows must cope with an empty
// buffer. The caret keeps its old x, although the text it followed is gone.
TEST(QuadrelModel, BackspaceKeyClearsTheCellBeforeItsCharacterArrives) {
  PaintedControl p;
  p.ctrl.setCellValue(1, 1, "45.5");
  p.ctrl.OnLButtonDblClk(p.X(1), p.Y(1));
  const int x = p.ctrl.CaretX();
  p.ctrl.PreTranslateKeyDown(Key::Back);
  EXPECT_EQ(p.ctrl.getCellValue(1, 1), "");
  EXPECT_FALSE(p.ctrl.PreTranslateChar(8));
  EXPECT_EQ(p.ctrl.getCellValue(1, 1), "");
  EXPECT_EQ(p.ctrl.CaretIndex(), 0);
  EXPECT_EQ(p.ctrl.CaretX(), x);
  p.ctrl.PreTranslateChar('3');  // typing goes on into the emptied cell
  EXPECT_EQ(p.ctrl.getCellValue(1, 1), "3");
}

// The character alone, without the key before it, removes a single character. The caret moves back
// by 3, half of the width 6, because the centred text loses only half a character on each side.
TEST(QuadrelModel, BackspaceCharacterRemovesBeforeTheCaret) {
  PaintedControl p;
  p.ctrl.setCellValue(1, 1, "123");
  p.ctrl.OnLButtonDblClk(p.X(1), p.Y(1));
  const int x = p.ctrl.CaretX();
  EXPECT_FALSE(p.ctrl.PreTranslateChar(8));
  EXPECT_EQ(p.ctrl.getCellValue(1, 1), "12");
  EXPECT_EQ(p.ctrl.CaretIndex(), 2);
  EXPECT_EQ(p.ctrl.CaretX(), x - 3);
}

// Each character moves the caret by 3, so eleven of them take it from 75 to 108, the right edge of
// the cell.
TEST(QuadrelModel, CaretStuckAtTheRightEdgeInsertsBeforeTheLastCharacter) {
  PaintedControl p;  // caret starts at 3 + 72 = 75 in a cell 36 .. 108, steps of 3
  p.ctrl.OnLButtonDown(p.X(0), p.Y(0));
  ASSERT_EQ(p.ctrl.CaretX(), 75);
  for (char c : std::string("abcdefghijk")) p.ctrl.PreTranslateChar(static_cast<unsigned char>(c));
  EXPECT_EQ(p.ctrl.CaretX(), 108);
  EXPECT_EQ(p.ctrl.CaretIndex(), 11);
  p.ctrl.PreTranslateChar('l');  // would pass the edge: the index stays
  EXPECT_EQ(p.ctrl.CaretX(), 108);
  EXPECT_EQ(p.ctrl.CaretIndex(), 11);
  // The index still points before "l", so "Z" goes in at place 11 and the text ends in "Zl". The
  // index now moves to 12 while the caret stays on the edge.
  p.ctrl.PreTranslateChar('Z');
  EXPECT_EQ(p.ctrl.getCellValue(0, 0), "abcdefghijkZl");
  EXPECT_EQ(p.ctrl.CaretIndex(), 12);
  EXPECT_EQ(p.ctrl.CaretX(), 108);
}

// The drag starts at row 2, column 3 and ends up and to the left at row 0, column 1. The range is
// stored in ascending order, but the active cell stays where the button went down.
TEST(QuadrelModel, DragSelectsARectangleInAscendingOrder) {
  PaintedControl p;
  p.ctrl.OnLButtonDown(p.X(3), p.Y(2));
  p.ctrl.OnMouseMove({true, false, false}, p.X(1), p.Y(0));
  EXPECT_EQ(p.ctrl.SelectKind(), kSelectRectangle);
  EXPECT_EQ(p.ctrl.Selection().firstRow, 0);
  EXPECT_EQ(p.ctrl.Selection().lastRow, 2);
  EXPECT_EQ(p.ctrl.Selection().firstColumn, 1);
  EXPECT_EQ(p.ctrl.Selection().lastColumn, 3);
  EXPECT_EQ(p.ctrl.getRowSelect(), 2);
  EXPECT_EQ(p.ctrl.getColSelect(), 3);
  // Moving without a button held selects nothing.
  p.ctrl.OnMouseMove({}, p.X(8), p.Y(8));
  EXPECT_EQ(p.ctrl.Selection().lastColumn, 3);
}

TEST(QuadrelModel, MouseCaptureIsReleasedOnButtonUp) {
  PaintedControl p;
  p.ctrl.OnLButtonDown(p.X(1), p.Y(1));
  EXPECT_TRUE(p.view.captured);
  p.ctrl.OnLButtonUp();
  EXPECT_FALSE(p.view.captured);
}

// The press only moves the active cell, without asking for a redraw. The menu waits for the
// release and opens at the point of the release.
TEST(QuadrelModel, RightButtonActivatesTheCellAndOpensTheMenuOnRelease) {
  PaintedControl p;
  const int redraws = p.view.redraws;
  p.ctrl.OnRButtonDown(p.X(4), p.Y(6));
  EXPECT_EQ(p.ctrl.getRowSelect(), 6);
  EXPECT_EQ(p.ctrl.getColSelect(), 4);
  EXPECT_EQ(p.view.redraws, redraws);
  EXPECT_TRUE(p.view.popups.empty());
  p.ctrl.OnRButtonUp(p.X(4), p.Y(6));
  EXPECT_EQ(p.view.popups, (std::vector<std::vector<int>>{{p.X(4), p.Y(6)}}));
}

// Column 0 starts at x 36. A point on that edge belongs to no cell and leaves the selection at row
// 7; x 37 is the first that hits.
TEST(QuadrelModel, HitTestNeedsThePointStrictlyInside) {
  PaintedControl p;
  p.ctrl.setRowSelect(7);
  p.ctrl.OnRButtonDown(36, p.Y(2));  // on the left edge of column 0: no cell
  EXPECT_EQ(p.ctrl.getRowSelect(), 7);
  p.ctrl.OnRButtonDown(37, p.Y(2));
  EXPECT_EQ(p.ctrl.getRowSelect(), 2);
  EXPECT_EQ(p.ctrl.getColSelect(), 0);
}

TEST(QuadrelModel, HitTestTakesTheLastOverlappingCellInRowMajorOrder) {
  PaintedControl p;
  // Beyond the drawn grid, three cells made to overlap.
  p.ctrl.Cell(0, 5).rect = {2000, 2000, 2100, 2100};
  p.ctrl.Cell(7, 1).rect = {2050, 2050, 2150, 2150};
  p.ctrl.Cell(7, 0).rect = {2050, 2050, 2150, 2150};
  // This point lies in all three cells, and 7,1 comes last when rows are walked from left to
  // right. A search that stopped at its first hit would give 0,5. The next point, 2020, lies in
  // 0,5 alone.
  p.ctrl.OnRButtonDown(2060, 2060);
  EXPECT_EQ(p.ctrl.getRowSelect(), 7);
  EXPECT_EQ(p.ctrl.getColSelect(), 1);
  p.ctrl.OnRButtonDown(2020, 2020);
  EXPECT_EQ(p.ctrl.getRowSelect(), 0);
  EXPECT_EQ(p.ctrl.getColSelect(), 5);
}

// The active cell 40,7 and the copied rows 40 to 45 lie outside the grid once it is 5 by 3. Every
// edit step therefore has to check its indices against the current counts before it touches a
// cell.
TEST(QuadrelModel, ShrunkGridLeavesNoStepOutsideIt) {
  PaintedControl p;
  p.ctrl.setSelectRowCol(40, 45, 7, 9);
  p.ctrl.OnEditCopy();
  p.ctrl.setRowCount(5);
  p.ctrl.setColCount(3);
  p.Draw();
  p.ctrl.OnEditPaste();
  p.ctrl.OnEditDelete();
  p.ctrl.OnEditCut();
  p.ctrl.PreTranslateChar('x');
  p.ctrl.PreTranslateKeyDown(Key::Down);
  EXPECT_EQ(p.ctrl.getRowSelect(), 0);  // past the last row wraps into the grid
  EXPECT_EQ(p.ctrl.getColSelect(), 0);
  // With no rows there is no cell to wrap to, so the arrow key and the paste must return without
  // indexing anything.
  p.ctrl.setRowCount(0);
  p.ctrl.PreTranslateKeyDown(Key::Right);
  p.ctrl.OnEditPaste();
  p.Draw();
  EXPECT_EQ(p.ctrl.getCellValue(0, 0), "");
}

// Losing the focus destroys the caret, but the control keeps its position. On return it makes a
// new one, 1 wide and as high as the text, and has to place it there again.
TEST(QuadrelModel, FocusCreatesTheCaretAtTheRememberedPlace) {
  PaintedControl p;
  p.ctrl.OnLButtonDown(p.X(2), p.Y(2));
  const std::vector<int> at{p.ctrl.CaretX(), p.ctrl.CaretY()};
  p.ctrl.OnKillFocus();
  EXPECT_FALSE(p.view.caretExists);
  p.ctrl.OnSetFocus();
  EXPECT_TRUE(p.view.caretShown);
  EXPECT_EQ(p.view.caretSize, (std::vector<int>{1, 14}));
  EXPECT_EQ(p.view.caret, at);
}

// The block of 2 by 3 cells is pasted with its first cell on the active cell 49,8. Only row 49 and
// columns 8 and 9 exist there, so the rest is dropped; it is neither wrapped nor shifted up into
// row 48.
TEST(QuadrelModel, CopyThenPasteNearTheCornerFillsOnlyWhatFits) {
  PaintedControl p;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) p.ctrl.setCellValue(10 + r, 4 + c, std::to_string(r) + std::to_string(c));
  p.ctrl.setSelectRowCol(10, 11, 4, 6);
  p.ctrl.OnEditCopy();
  p.ctrl.OnLButtonDown(p.X(8), p.Y(49));
  p.ctrl.OnEditPaste();
  EXPECT_EQ(p.ctrl.getCellValue(49, 8), "00");
  EXPECT_EQ(p.ctrl.getCellValue(49, 9), "01");
  EXPECT_EQ(p.ctrl.getCellValue(48, 8), "");
  EXPECT_EQ(p.ctrl.getCellValue(48, 9), "");
  EXPECT_EQ(p.ctrl.getCellValue(10, 4), "00");  // the source stays
}

// The copy range stays without a value until the first cut or copy, and paste must test for that.
TEST(QuadrelModel, PasteBeforeAnyCutOrCopyDoesNothing) {
  PaintedControl p;
  p.ctrl.setCellValue(0, 0, "a");
  p.ctrl.OnEditPaste();
  EXPECT_EQ(p.ctrl.getCellValue(0, 0), "a");
  EXPECT_FALSE(p.ctrl.CopyRange().has_value());
}

// The source is empty before the paste, so the cut texts have to be kept apart from the cells and
// saved before these are emptied.
TEST(QuadrelModel, CutEmptiesTheSourceAndPasteBringsItBack) {
  PaintedControl p;
  p.ctrl.setCellValue(3, 3, "x");
  p.ctrl.setCellValue(3, 4, "y");
  p.ctrl.setSelectRowCol(3, 3, 3, 4);
  p.ctrl.OnEditCut();
  EXPECT_EQ(p.ctrl.getCellValue(3, 3), "");
  EXPECT_EQ(p.ctrl.getCellValue(3, 4), "");
  p.ctrl.setSelectMode(kSelectCell);
  p.ctrl.setRowSelect(20);
  p.ctrl.setColSelect(0);
  p.ctrl.OnEditPaste();
  EXPECT_EQ(p.ctrl.getCellValue(20, 0), "x");
  EXPECT_EQ(p.ctrl.getCellValue(20, 1), "y");
}

TEST(QuadrelModel, SourceRangeFollowsTheSelectionKind) {
  // Kinds 1 and 2 keep the last copy range: a copy of a row selection copies that range again.
  PaintedControl p;
  p.ctrl.setCellValue(1, 1, "first");
  p.ctrl.setRowSelect(1);
  p.ctrl.setColSelect(1);
  p.ctrl.OnEditCopy();
  p.ctrl.setCellValue(1, 1, "second");
  p.ctrl.setSelectMode(kSelectRow);
  p.ctrl.setColSelect(5);
  // The cell was changed between the copies, so finding "second" shows that this copy reads the
  // kept range 1,1 afresh. Column 5 decides only where the paste lands.
  p.ctrl.OnEditCopy();
  p.ctrl.setSelectMode(kSelectCell);
  p.ctrl.setRowSelect(30);
  p.ctrl.OnEditPaste();
  EXPECT_EQ(p.ctrl.getCellValue(30, 5), "second");
  EXPECT_EQ(p.ctrl.getCellValue(30, 6), "");
}

// The Delete key and the edit command follow the selection kind: one cell, or each cell of the
// rectangle, here columns 1 and 2 of row 2.
TEST(QuadrelModel, DeleteEmptiesTheActiveCellOrTheRectangle) {
  PaintedControl p;
  for (int c = 0; c < 4; ++c) p.ctrl.setCellValue(2, c, "v");
  p.ctrl.setRowSelect(2);
  p.ctrl.setColSelect(0);
  p.ctrl.PreTranslateKeyDown(Key::Delete);
  EXPECT_EQ(p.ctrl.getCellValue(2, 0), "");
  EXPECT_EQ(p.ctrl.getCellValue(2, 1), "v");
  p.ctrl.setSelectRowCol(2, 2, 1, 2);
  p.ctrl.OnEditDelete();
  EXPECT_EQ(p.ctrl.getCellValue(2, 1), "");
  EXPECT_EQ(p.ctrl.getCellValue(2, 2), "");
  EXPECT_EQ(p.ctrl.getCellValue(2, 3), "v");
  p.ctrl.setSelectMode(kSelectRow);
  p.ctrl.OnEditDelete();  // a row selection deletes nothing
  EXPECT_EQ(p.ctrl.getCellValue(2, 3), "v");
}

TEST(QuadrelModel, ScrollingStepsAndClamps) {
  PaintedControl p(400, 300);  // content 756 x 900, pages 400 and 300
  ASSERT_EQ(p.ctrl.HorizontalPage(), 400);
  p.Draw();                     // content width becomes the column sum, 720
  struct Case {
    ScrollCode code;
    int thumb;
    int want;
  };
  // A line step is 8. The highest position is 720 - 400 = 320, so the page down from 0 stops there
  // and a second one changes nothing. Positions below 0 are held at 0, a thumb position is taken
  // as given within the limits, and other codes leave the position alone.
  const Case steps[] = {{ScrollCode::LineDown, 0, 8},     {ScrollCode::LineUp, 0, 0},     {ScrollCode::LineUp, 0, 0},
                        {ScrollCode::PageDown, 0, 320},   {ScrollCode::PageDown, 0, 320}, {ScrollCode::ThumbTrack, 100, 100},
                        {ScrollCode::Other, 0, 100},      {ScrollCode::PageUp, 0, 0}};
  for (const Case& s : steps) {
    p.ctrl.OnHScroll(s.code, s.thumb);
    EXPECT_EQ(p.ctrl.getHScrollPos(), s.want);
    EXPECT_EQ(p.view.hBar[2], s.want);
  }
  // The vertical limit is the content height less the page, 600, so 5000 is cut to that.
  p.ctrl.OnVScroll(ScrollCode::ThumbTrack, 5000);
  EXPECT_EQ(p.ctrl.getVScrollPos(), 900 - 300);
}

// Drawing applies the scroll offset, so the first column moves from 36 to 28. A paint first resets
// the position to 0 and sets the range anew to 756, header width included.
TEST(QuadrelModel, ScrollMovesThePictureAndThePaintReturnsToTheCorner) {
  PaintedControl p(400, 300);
  p.ctrl.OnHScroll(ScrollCode::LineDown, 0);
  p.Draw();
  EXPECT_EQ(p.ctrl.getCellLeft(0, 0), 36 - 8);
  p.Paint();
  EXPECT_EQ(p.ctrl.getHScrollPos(), 0);
  EXPECT_EQ(p.ctrl.getCellLeft(0, 0), 36);
  EXPECT_EQ(p.view.hBar, (std::vector<int>{756, 400, 0}));
}

// The content of 756 by 900 fits into 1200 by 1200, so range, page and position are all set to 0.
TEST(QuadrelModel, ContentSmallerThanTheClientHasNoScrollBars) {
  PaintedControl p(1200, 1200);
  EXPECT_EQ(p.view.hBar, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(p.view.vBar, (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace quadrel_test
