#pragma once
// The grid control's state and behaviour without a window: cells and headers, selection,
// scrolling, typing with its caret, and the internal copy buffer. Every mouse, key, scroll
// and menu step of the window is a plain call here; the window draws and shows the caret.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gridcontrol/control/quadrel_cell.h"
#include "gridcontrol/control/quadrel_view.h"

namespace quadrel {

using Colour = std::uint32_t;  // 0x00BBGGRR

enum SelectionKind { kSelectCell = 0, kSelectRow = 1, kSelectColumn = 2, kSelectRectangle = 3 };
enum DrawMode { kDrawGridLines = 2, kDrawRaisedCells = 3 };

enum class Key { Delete, Back, Left, Right, Up, Down, Other };

enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbTrack, Other };

struct MouseButtons {
  bool left = false;
  bool middle = false;
  bool right = false;
  bool Any() const { return left || middle || right; }
};

struct TextMetrics {
  int averageCharWidth = 0;
  int height = 0;
};

struct CellRange {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = 0;
  int lastColumn = 0;
};

inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kGridLineColour = 0xC0C0C0;
inline constexpr Colour kShadowColour = 0x808080;
inline constexpr Colour kSelectedCellColour = 0xDCC8C8;

class CQuadrelCtrl {
 public:
  CQuadrelCtrl();

  void SetView(QuadrelView* view) { view_ = view; }

  // The dispatch methods. Setters return false (and change nothing) when refused:
  // a negative count, an index outside the grid, or no memory for the new arrays.
  bool setRowCount(int rows);
  int getRowCount() const { return rows_; }
  bool setColCount(int columns);
  int getColCount() const { return columns_; }
  void setCellWidth(int width);
  void setCellHeight(int height);
  int getCellWidth() const { return cellWidth_; }
  int getCellHeight() const { return cellHeight_; }
  bool setCellValue(int row, int column, const std::string& value);
  bool setRowSelect(int row);
  bool setColSelect(int column);
  std::string getCellValue(int row, int column) const;
  int getColSelect() const { return activeColumn_; }
  int getRowSelect() const { return activeRow_; }
  int getCellLeft(int row, int column) const;
  int getCellRight(int row, int column) const;
  int getCellTop(int row, int column) const;
  int getCellBottom(int row, int column) const;
  bool setCellActive(int row, int column, int active);
  bool setCellChange(int row, int column, int change);
  int getHScrollPos() const { return hScrollPos_; }
  int getVScrollPos() const { return vScrollPos_; }
  void setHeaderColor(Colour colour);
  void setSelectColor(Colour colour);
  void setInActiveColor(Colour colour);
  bool setOneCellWidth(int column, int row, int width);
  bool setOneCellHeight(int column, int row, int height);
  bool setHeaderValue(int column, const std::string& value);
  bool setRowValue(int row, const std::string& value);
  void setDrawMode(int mode);
  void setClickable(int clickable);
  void setSelectMode(int kind);
  bool setSelectRowCol(int rowFirst, int rowEnd, int columnFirst, int columnEnd);

  // Window steps.
  void OnLButtonDown(int x, int y);
  void OnLButtonUp();
  void OnLButtonDblClk(int x, int y);
  void OnMouseMove(MouseButtons buttons, int x, int y);
  void OnRButtonDown(int x, int y);
  void OnRButtonUp(int x, int y);
  void OnSetFocus();
  void OnKillFocus();
  // A character message; true when handled here (no further dispatch).
  bool PreTranslateChar(unsigned code);
  // A key-down message (Delete, Backspace and the arrows act); always goes on to dispatch.
  void PreTranslateKeyDown(Key key);
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditDelete();
  void OnHScroll(ScrollCode code, int thumbPosition);
  void OnVScroll(ScrollCode code, int thumbPosition);

  // The window paint's steps before the grid is drawn: client rectangle, text metrics,
  // content size and scroll bars (which return to the top-left corner).
  void BeginPaint(const CellRect& bounds, const TextMetrics& metrics);

  // State read by the painter and the tests.
  int HeaderWidth() const { return headerWidth_; }
  int ContentWidth() const { return contentWidth_; }
  int ContentHeight() const { return contentHeight_; }
  void SetContentWidth(int width) { contentWidth_ = width; }
  int HorizontalPage() const { return hPage_; }
  int VerticalPage() const { return vPage_; }
  int SelectKind() const { return selectionKind_; }
  int Clickable() const { return clickable_; }
  int DrawModeValue() const { return drawMode_; }
  Colour HeaderColour() const { return headerColour_; }
  Colour SelectColour() const { return selectColour_; }
  Colour InactiveColour() const { return inactiveColour_; }
  const CellRange& Selection() const { return selection_; }
  const std::optional<CellRange>& CopyRange() const { return copyRange_; }
  const CellRect& ClientRect() const { return clientRect_; }
  const TextMetrics& Metrics() const { return metrics_; }
  bool HasCells() const { return rows_ > 0 && columns_ > 0; }
  CQuadrelCell& Cell(int row, int column) { return cells_[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * columns_]; }
  const CQuadrelCell& Cell(int row, int column) const { return cells_[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * columns_]; }
  std::vector<CQuadrelCell>& ColumnHeaders() { return columnHeaders_; }
  std::vector<CQuadrelCell>& RowHeaders() { return rowHeaders_; }
  // The drawn height of a row (its first cell's) and width of a column (its row-0 cell's).
  int RowHeight(int row) const;
  int ColumnWidth(int column) const;

  const std::string& EditBuffer() const { return editBuffer_; }
  int CaretIndex() const { return caretIndex_; }
  int EditingFlag() const { return editing_; }
  int CaretX() const { return caretX_; }
  int CaretY() const { return caretY_; }

 private:
  bool Contains(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }
  bool ResizeArrays(int rows, int columns);
  void Redraw();
  void ClickStep(int x, int y, bool doubleClick);
  void HitTest(int x, int y);
  bool ActiveCellEditable() const;
  void PlaceCaret();
  void MoveCaretBy(int dx);
  void WriteBufferToActiveCell();
  CellRange SourceRange() const;
  // Takes the source range as the copy range and copies its texts; false when there is none.
  bool CopySourceToBuffer(bool emptySource);
  void MoveActiveCell(Key key);
  void Scroll(Orientation bar, ScrollCode code, int thumbPosition);

  QuadrelView* view_ = nullptr;
  int rows_ = 50;
  int columns_ = 10;
  int cellWidth_ = 72;
  int cellHeight_ = 18;
  int headerWidth_ = 36;
  int contentWidth_ = 10;
  int contentHeight_ = 10;
  int hScrollPos_ = 0;
  int vScrollPos_ = 0;
  int hPage_ = 1;
  int vPage_ = 1;
  int activeRow_ = 0;
  int activeColumn_ = 0;
  int selectionKind_ = kSelectCell;
  int clickable_ = 1;
  int drawMode_ = kDrawGridLines;
  std::vector<CQuadrelCell> cells_;
  std::vector<CQuadrelCell> columnHeaders_;
  std::vector<CQuadrelCell> rowHeaders_;
  std::vector<CQuadrelCell> copyBuffer_;
  CellRange selection_;
  std::optional<CellRange> copyRange_;  // unset until the first cut or copy
  Colour headerColour_ = 0xDCDCDC;
  Colour selectColour_ = 0xFFFFFF;
  Colour inactiveColour_ = 0xC8DCC8;
  std::string editBuffer_;
  int caretIndex_ = 0;
  int editing_ = 0;
  int caretX_ = 0;
  int caretY_ = 0;
  int rememberedCaretX_ = 0;
  int rememberedCaretY_ = 0;
  TextMetrics metrics_;
  CellRect clientRect_;
};

}  // namespace quadrel
