/*
 * Holds the grid's cells, selection, edit buffer, caret and scroll state, and changes them in
 * answer to setter calls and window events. Most changes end in Redraw, which asks the attached
 * view to paint; without a view the state still changes and the view calls are skipped. BeginPaint
 * must run before scrolling or caret placement make sense, since it stores the font metrics,
 * content size and page sizes they use. Mouse hits and the caret also rely on the rectangles
 * stored in the cells, which this code reads but does not compute.
 */
#include "gridcontrol/control/quadrel_ctrl.h"

#include <algorithm>
#include <new>
#include <utility>

namespace quadrel {

CQuadrelCtrl::CQuadrelCtrl() { ResizeArrays(rows_, columns_); }

// Replaces all four arrays with default entries, so any accepted row or column count, even the
// current one, drops texts, marks, sizes, headers and copied texts. The active cell, selection and
// copy range keep their old indices and may then lie outside the grid, which is why later steps
// test Contains first.
bool CQuadrelCtrl::ResizeArrays(int rows, int columns) {
  // Built aside first, so a count too large for memory leaves the grid as it was.
  try {
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    std::vector<CQuadrelCell> cells(count);
    std::vector<CQuadrelCell> copy(count);
    // Both header arrays hold two entries more than the count: 10 columns give 12 column headers,
    // and setHeaderValue accepts 0 to 11.
    std::vector<CQuadrelCell> columnHeaders(static_cast<std::size_t>(columns) + 2);
    std::vector<CQuadrelCell> rowHeaders(static_cast<std::size_t>(rows) + 2);
    cells_ = std::move(cells);
    copyBuffer_ = std::move(copy);
    columnHeaders_ = std::move(columnHeaders);
    rowHeaders_ = std::move(rowHeaders);
  } catch (const std::bad_alloc&) {
    return false;
  }
  rows_ = rows;
  columns_ = columns;
  return true;
}

void CQuadrelCtrl::Redraw() {
  if (view_ != nullptr) view_->Redraw();
}

// The height is read from the row's first cell, so a grid without columns, or a row outside it,
// gets the default height instead of an access past the array.
int CQuadrelCtrl::RowHeight(int row) const { return columns_ > 0 && row >= 0 && row < rows_ ? Cell(row, 0).height : cellHeight_; }

int CQuadrelCtrl::ColumnWidth(int column) const {
  return rows_ > 0 && column >= 0 && column < columns_ ? Cell(0, column).width : cellWidth_;
}

bool CQuadrelCtrl::setRowCount(int rows) {
  if (rows < 0 || !ResizeArrays(rows, columns_)) return false;
  Redraw();
  return true;
}

bool CQuadrelCtrl::setColCount(int columns) {
  if (columns < 0 || !ResizeArrays(rows_, columns)) return false;
  Redraw();
  return true;
}

void CQuadrelCtrl::setCellWidth(int width) {
  // This is the width BeginPaint counts for each column and the fallback of ColumnWidth; widths
  // already stored in the cells stay as they are.
  cellWidth_ = width;
  Redraw();
}

void CQuadrelCtrl::setCellHeight(int height) {
  cellHeight_ = height;
  Redraw();
}

bool CQuadrelCtrl::setCellValue(int row, int column, const std::string& value) {
  if (!Contains(row, column)) return false;
  Cell(row, column).text = value;
  Redraw();
  return true;
}

bool CQuadrelCtrl::setRowSelect(int row) {
  if (row < 0 || row >= rows_) return false;
  // Moves the active row alone; the active column, selection kind and selected rectangle stay.
  activeRow_ = row;
  Redraw();
  return true;
}

bool CQuadrelCtrl::setColSelect(int column) {
  if (column < 0 || column >= columns_) return false;
  activeColumn_ = column;
  Redraw();
  return true;
}

std::string CQuadrelCtrl::getCellValue(int row, int column) const { return Contains(row, column) ? Cell(row, column).text : std::string(); }

int CQuadrelCtrl::getCellLeft(int row, int column) const { return Contains(row, column) ? Cell(row, column).rect.left : 0; }
int CQuadrelCtrl::getCellRight(int row, int column) const { return Contains(row, column) ? Cell(row, column).rect.right : 0; }
int CQuadrelCtrl::getCellTop(int row, int column) const { return Contains(row, column) ? Cell(row, column).rect.top : 0; }
int CQuadrelCtrl::getCellBottom(int row, int column) const { return Contains(row, column) ? Cell(row, column).rect.bottom : 0; }

bool CQuadrelCtrl::setCellActive(int row, int column, int active) {
  if (!Contains(row, column)) return false;
  // No redraw is asked for here, so a caller that wants the new mark shown at once must cause one.
  Cell(row, column).activeMark = active;
  return true;
}

bool CQuadrelCtrl::setCellChange(int row, int column, int change) {
  if (!Contains(row, column)) return false;
  Cell(row, column).changeMark = change;
  return true;
}

void CQuadrelCtrl::setHeaderColor(Colour colour) {
  headerColour_ = colour;
  Redraw();
}

void CQuadrelCtrl::setSelectColor(Colour colour) {
  selectColour_ = colour;
  Redraw();
}

void CQuadrelCtrl::setInActiveColor(Colour colour) {
  inactiveColour_ = colour;
  Redraw();
}

bool CQuadrelCtrl::setOneCellWidth(int column, int /*row*/, int width) {
  if (column < 0 || column >= columns_) return false;
  // The width goes into the whole column, although ColumnWidth reads row 0 alone; the row argument
  // has no effect.
  for (int r = 0; r < rows_; ++r) Cell(r, column).width = width;
  Redraw();
  return true;
}

bool CQuadrelCtrl::setOneCellHeight(int /*column*/, int row, int height) {
  if (row < 0 || row >= rows_) return false;
  for (int c = 0; c < columns_; ++c) Cell(row, c).height = height;
  contentHeight_ += height - cellHeight_;
  Redraw();
  return true;
}

bool CQuadrelCtrl::setHeaderValue(int column, const std::string& value) {
  if (column < 0 || column >= static_cast<int>(columnHeaders_.size())) return false;
  columnHeaders_[column].text = value;
  Redraw();
  return true;
}

bool CQuadrelCtrl::setRowValue(int row, const std::string& value) {
  if (row < 0 || row >= static_cast<int>(rowHeaders_.size())) return false;
  rowHeaders_[row].text = value;
  Redraw();
  return true;
}

void CQuadrelCtrl::setDrawMode(int mode) {
  drawMode_ = mode;
  Redraw();
}

void CQuadrelCtrl::setClickable(int clickable) {
  clickable_ = clickable;
  Redraw();
}

void CQuadrelCtrl::setSelectMode(int kind) {
  selectionKind_ = kind;
  Redraw();
}

bool CQuadrelCtrl::setSelectRowCol(int rowFirst, int rowEnd, int columnFirst, int columnEnd) {
  if (!Contains(rowFirst, columnFirst) || !Contains(rowEnd, columnEnd)) return false;
  selectionKind_ = kSelectRectangle;
  // The corners may come in any order and are sorted, because the copy and delete loops run from
  // first to last. Rows 40 to 3 are stored as 3 to 40, while the active row becomes 40, the first
  // one given.
  selection_ = {std::min(rowFirst, rowEnd), std::min(columnFirst, columnEnd), std::max(rowFirst, rowEnd),
                std::max(columnFirst, columnEnd)};
  activeRow_ = rowFirst;
  activeColumn_ = columnFirst;
  Redraw();
  return true;
}

// ---- mouse -------------------------------------------------------------------------

void CQuadrelCtrl::HitTest(int x, int y) {
  // The last cell in row-major order whose rectangle holds the point strictly inside.
  for (int r = rows_ - 1; r >= 0; --r)
    for (int c = columns_ - 1; c >= 0; --c) {
      const CellRect& rc = Cell(r, c).rect;
      // A point on an edge belongs to no cell: with left 0 and right 72, x = 72 misses. When
      // nothing matches, the active cell stays where it was.
      if (x > rc.left && x < rc.right && y > rc.top && y < rc.bottom) {
        activeRow_ = r;
        activeColumn_ = c;
        return;
      }
    }
}

bool CQuadrelCtrl::ActiveCellEditable() const { return Contains(activeRow_, activeColumn_) && Cell(activeRow_, activeColumn_).activeMark != 1; }

void CQuadrelCtrl::PlaceCaret() {
  if (!Contains(activeRow_, activeColumn_)) return;
  const CellRect& rc = Cell(activeRow_, activeColumn_).rect;
  const int n = static_cast<int>(editBuffer_.size());
  // Text is drawn centred, so its end lies half its width right of the cell's middle, and one more
  // half character is added. With 3 characters of average width 6 in a cell from 72 to 144, x is
  // 12 + 108 = 120.
  caretX_ = ((n + 1) * metrics_.averageCharWidth) / 2 + (rc.left + rc.right) / 2;
  caretY_ = rc.top + metrics_.height / 10;
  if (view_ != nullptr) view_->MoveCaret(caretX_, caretY_);
}

void CQuadrelCtrl::ClickStep(int x, int y, bool doubleClick) {
  if (!HasCells() || clickable_ != 1) return;
  selectionKind_ = kSelectCell;
  HitTest(x, y);
  // The hit cell becomes a range of one cell, which is also where a drag in OnMouseMove starts
  // from.
  selection_ = {activeRow_, activeColumn_, activeRow_, activeColumn_};
  if (!ActiveCellEditable()) return;
  editing_ = 1;
  selectColour_ = doubleClick ? kSelectedCellColour : kWhite;
  // A single click starts with an empty buffer, so the first typed character replaces the cell's
  // text; a double click loads the text and puts the caret at its end. The cell itself changes
  // only when the buffer is written back.
  editBuffer_ = doubleClick ? Cell(activeRow_, activeColumn_).text : std::string();
  caretIndex_ = static_cast<int>(editBuffer_.size());
  PlaceCaret();
  if (view_ != nullptr) view_->ShowCaret();
  Redraw();
}

void CQuadrelCtrl::OnLButtonDown(int x, int y) {
  if (view_ != nullptr) view_->BeginMouseCapture();
  ClickStep(x, y, false);
}

void CQuadrelCtrl::OnLButtonUp() {
  if (view_ != nullptr && view_->HasMouseCapture()) view_->EndMouseCapture();
}

void CQuadrelCtrl::OnLButtonDblClk(int x, int y) { ClickStep(x, y, true); }

void CQuadrelCtrl::OnMouseMove(MouseButtons buttons, int x, int y) {
  if (!buttons.Any() || !HasCells() || clickable_ != 1) return;
  selectionKind_ = kSelectRectangle;
  HitTest(x, y);
  // HitTest reports through the active cell, so the pointer's cell is taken from there before the
  // active cell is set back to the range's first corner.
  selection_.lastRow = activeRow_;
  selection_.lastColumn = activeColumn_;
  activeRow_ = selection_.firstRow;
  activeColumn_ = selection_.firstColumn;
  // Sorting comes last, so that the copy and delete loops find first not above last: a drag from
  // row 5 up to row 2 is stored as 2 to 5.
  if (selection_.firstRow > selection_.lastRow) std::swap(selection_.firstRow, selection_.lastRow);
  if (selection_.firstColumn > selection_.lastColumn) std::swap(selection_.firstColumn, selection_.lastColumn);
  Redraw();
}

void CQuadrelCtrl::OnRButtonDown(int x, int y) {
  // Moves the active cell but not the selected rectangle, so a paste after the click starts at the
  // cell under the pointer, while a copy in rectangle mode still takes the selection.
  if (HasCells() && clickable_ == 1) HitTest(x, y);
}

void CQuadrelCtrl::OnRButtonUp(int x, int y) {
  if (HasCells() && clickable_ == 1 && view_ != nullptr) view_->TrackPopupMenu(x, y);
}

void CQuadrelCtrl::OnSetFocus() {
  caretX_ = rememberedCaretX_;
  caretY_ = rememberedCaretY_;
  if (view_ == nullptr) return;
  // The metrics are zero until the first BeginPaint, hence the minimum height of 1. The caret has
  // to exist before it can be moved and shown.
  view_->CreateCaret(1, std::max(1, metrics_.height));
  view_->MoveCaret(caretX_, caretY_);
  view_->ShowCaret();
}

void CQuadrelCtrl::OnKillFocus() {
  rememberedCaretX_ = caretX_;
  rememberedCaretY_ = caretY_;
  if (view_ == nullptr) return;
  view_->HideCaret();
  view_->DestroyCaret();
}

// ---- keys --------------------------------------------------------------------------

void CQuadrelCtrl::WriteBufferToActiveCell() {
  // The active cell may lie outside the grid after a smaller row or column count was set.
  if (Contains(activeRow_, activeColumn_)) Cell(activeRow_, activeColumn_).text = editBuffer_;
}

void CQuadrelCtrl::MoveCaretBy(int dx) {
  caretX_ += dx;
  if (view_ != nullptr) view_->MoveCaret(caretX_, caretY_);
}

bool CQuadrelCtrl::PreTranslateChar(unsigned code) {
  const bool editable = ActiveCellEditable() && editing_ == 1;
  // Delete and Backspace empty the buffer without moving the caret index: it never points past the text.
  caretIndex_ = std::min(caretIndex_, static_cast<int>(editBuffer_.size()));
  // Backspace is tested before the general rule for control codes, which would pass it on without
  // editing.
  if (code == 8) {
    if (!editable) return false;
    if (caretIndex_ > 0) {
      editBuffer_.erase(static_cast<std::size_t>(caretIndex_) - 1, 1);
      // Removing a character from centred text moves its end left by half a character width, not a
      // whole one.
      MoveCaretBy(-metrics_.averageCharWidth / 2);
      --caretIndex_;
    }
    WriteBufferToActiveCell();
    Redraw();
    return false;
  }
  // With no cell being edited the character is reported as handled, so it goes no further; control
  // codes during editing are passed on.
  if (!editable) return true;
  if (code <= 31) return false;
  // Text is 8-bit: a character with no Latin-1 code is consumed without effect.
  if (code > 255) return true;
  const char ch = static_cast<char>(code);
  const int step = metrics_.averageCharWidth / 2;
  const int right = Cell(activeRow_, activeColumn_).rect.right;
  // Must be taken before the insert, which makes the buffer one character longer.
  const bool atEnd = caretIndex_ == static_cast<int>(editBuffer_.size());
  editBuffer_.insert(static_cast<std::size_t>(caretIndex_), 1, ch);
  if (!atEnd) ++caretIndex_;
  // The caret stops at the cell's right edge however long the text grows: at 142 with a step of 3
  // and an edge at 144 it is set to 144.
  if (caretX_ + step > right) {
    caretX_ = right;
    if (view_ != nullptr) view_->MoveCaret(caretX_, caretY_);
  } else {
    MoveCaretBy(step);
    if (atEnd) ++caretIndex_;
  }
  WriteBufferToActiveCell();
  if (view_ != nullptr) view_->HideCaret();
  Redraw();
  if (view_ != nullptr) view_->ShowCaret();
  return true;
}

void CQuadrelCtrl::MoveActiveCell(Key key) {
  // Without cells the wrapping below would produce indices such as -1.
  if (!HasCells()) return;
  switch (key) {
    case Key::Right:
      // Right and Left run along rows, Down and Up along columns. In a 50 x 10 grid Right goes
      // from (3, 9) to (4, 0) and from (49, 9) to (0, 0), and Down goes from (49, 2) to (0, 3).
      if (++activeColumn_ > columns_ - 1) {
        activeColumn_ = 0;
        if (++activeRow_ > rows_ - 1) activeRow_ = 0;
      }
      break;
    case Key::Left:
      if (--activeColumn_ < 0) {
        activeColumn_ = columns_ - 1;
        // Row 0 is the limit here: Left from (0, 0) gives the last column of row 0.
        if (--activeRow_ < 0) activeRow_ = 0;
      }
      break;
    case Key::Down:
      if (++activeRow_ > rows_ - 1) {
        activeRow_ = 0;
        if (++activeColumn_ > columns_ - 1) activeColumn_ = 0;
      }
      break;
    case Key::Up:
      if (--activeRow_ < 0) {
        activeRow_ = rows_ - 1;
        if (--activeColumn_ < 0) activeColumn_ = 0;
      }
      break;
    default:
      return;
  }
}

void CQuadrelCtrl::PreTranslateKeyDown(Key key) {
  if (key == Key::Delete || key == Key::Back) {
    OnEditDelete();
    return;
  }
  if (key != Key::Left && key != Key::Right && key != Key::Up && key != Key::Down) return;
  selectionKind_ = kSelectCell;
  MoveActiveCell(key);
  // The buffer is emptied but not written, so the cell reached keeps its text until a character is
  // typed, which then replaces it.
  editBuffer_.clear();
  caretIndex_ = 0;
  PlaceCaret();
  Redraw();
}

// ---- internal clipboard ----------------------------------------------------------

CellRange CQuadrelCtrl::SourceRange() const {
  // Row and column selection kinds fall through to the range of the last cut or copy. If there is
  // none, the first row is -1, which CopySourceToBuffer takes as nothing to copy.
  if (selectionKind_ == kSelectCell) return {activeRow_, activeColumn_, activeRow_, activeColumn_};
  if (selectionKind_ == kSelectRectangle) return selection_;
  return copyRange_.value_or(CellRange{-1, -1, -2, -2});
}

bool CQuadrelCtrl::CopySourceToBuffer(bool emptySource) {
  const CellRange range = SourceRange();
  if (range.firstRow < 0) return false;
  copyRange_ = range;
  for (int r = range.firstRow; r <= range.lastRow; ++r)
    for (int c = range.firstColumn; c <= range.lastColumn; ++c)
      if (Contains(r, c)) {
        // The buffer has the layout of the cells, so a text keeps its source position: with 10
        // columns, cell (2, 3) goes to slot 23. The copy must come before the clearing.
        copyBuffer_[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * columns_].text = Cell(r, c).text;
        if (emptySource) Cell(r, c).text.clear();
      }
  return true;
}

void CQuadrelCtrl::OnEditCut() {
  if (CopySourceToBuffer(true)) Redraw();
}

void CQuadrelCtrl::OnEditCopy() { CopySourceToBuffer(false); }

void CQuadrelCtrl::OnEditPaste() {
  // Before any cut or copy there is nothing to paste.
  if (!copyRange_) return;
  const CellRange& src = *copyRange_;
  const int blockRows = src.lastRow - src.firstRow + 1;
  const int blockColumns = src.lastColumn - src.firstColumn + 1;
  // The block is cut off at the grid's end: three rows copied from row 2 and pasted at row 48 of
  // 50 fill rows 48 and 49 from rows 2 and 3.
  const int rowEnd = std::min(rows_, activeRow_ + blockRows);
  const int columnEnd = std::min(columns_, activeColumn_ + blockColumns);
  for (int r = std::max(0, activeRow_); r < rowEnd; ++r)
    for (int c = std::max(0, activeColumn_); c < columnEnd; ++c) {
      const int sr = src.firstRow + r - activeRow_;
      const int sc = src.firstColumn + c - activeColumn_;
      // Reading from the buffer, not the cells, lets a block overlap its own source and a cut text
      // be pasted. The check skips source positions that a resize has put outside the grid.
      if (Contains(sr, sc)) Cell(r, c).text = copyBuffer_[static_cast<std::size_t>(sc) + static_cast<std::size_t>(sr) * columns_].text;
    }
  Redraw();
}

void CQuadrelCtrl::OnEditDelete() {
  if (selectionKind_ == kSelectCell) {
    // The caret index is left alone here; PreTranslateChar brings it back within the emptied
    // buffer. Clearing a rectangle leaves the buffer as it is.
    editBuffer_.clear();
    WriteBufferToActiveCell();
  } else if (selectionKind_ == kSelectRectangle) {
    for (int r = selection_.firstRow; r <= selection_.lastRow; ++r)
      for (int c = selection_.firstColumn; c <= selection_.lastColumn; ++c)
        if (Contains(r, c)) Cell(r, c).text.clear();
  }
  Redraw();
}

// ---- paint and scrolling -----------------------------------------------------------

void CQuadrelCtrl::BeginPaint(const CellRect& bounds, const TextMetrics& metrics) {
  clientRect_ = bounds;
  metrics_ = metrics;
  // Sizes come from the default cell size: 10 columns of 72 and the header of 36 give a width of
  // 756.
  contentWidth_ = columns_ * cellWidth_ + headerWidth_;
  contentHeight_ = rows_ * cellHeight_;
  const int clientWidth = bounds.right - bounds.left;
  const int clientHeight = bounds.bottom - bounds.top;
  hPage_ = 0;
  vPage_ = 0;
  hScrollPos_ = 0;
  vScrollPos_ = 0;
  int hRange = 0;
  int vRange = 0;
  // Page and range stay 0 when the content fits. A client width of 600 against 756 gives page 600
  // and range 756, so Scroll can reach 156 at most.
  if (clientWidth < contentWidth_) {
    hPage_ = clientWidth;
    hRange = contentWidth_;
  }
  if (clientHeight < contentHeight_) {
    vPage_ = clientHeight;
    vRange = contentHeight_;
  }
  if (view_ != nullptr) {
    view_->SetScrollBarState(Orientation::Horizontal, hRange, hPage_, 0);
    view_->SetScrollBarState(Orientation::Vertical, vRange, vPage_, 0);
  }
}

void CQuadrelCtrl::OnHScroll(ScrollCode code, int thumbPosition) { Scroll(Orientation::Horizontal, code, thumbPosition); }
void CQuadrelCtrl::OnVScroll(ScrollCode code, int thumbPosition) { Scroll(Orientation::Vertical, code, thumbPosition); }

void CQuadrelCtrl::Scroll(Orientation bar, ScrollCode code, int thumbPosition) {
  const bool horizontal = bar == Orientation::Horizontal;
  // A reference, so the assignment below updates the position of the bar being scrolled.
  int& position = horizontal ? hScrollPos_ : vScrollPos_;
  const int page = horizontal ? hPage_ : vPage_;
  const int content = horizontal ? contentWidth_ : contentHeight_;
  int step = 0;
  switch (code) {
    case ScrollCode::LineUp: step = -8; break;
    case ScrollCode::LineDown: step = 8; break;
    case ScrollCode::PageUp: step = -page; break;
    case ScrollCode::PageDown: step = page; break;
    // Turned into a step so that a dragged thumb passes through the same limits as the other
    // codes.
    case ScrollCode::ThumbTrack: step = thumbPosition - position; break;
    case ScrollCode::Other: return;
  }
  // The end is limited first and zero last, so content smaller than the page gives 0, not a
  // negative position. With content 756 and page 600, a line down from 150 stops at 156.
  const int target = std::max(0, std::min(position + step, content - page));
  step = target - position;
  if (step == 0) return;
  position = target;
  if (view_ != nullptr) view_->SetScrollBarPosition(bar, position);
  Redraw();
}

}  // namespace quadrel
