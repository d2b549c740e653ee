/*
 * Paints the control in layers, later ones over earlier ones: white ground, grid lines, header
 * bands, cells, the selection outline, row and column headers, and last the top-left corner.
 * Positions come from running sums of row heights and column widths shifted by the scroll
 * position, and the later steps reuse those sums. Drawing also writes to the control: it stores
 * the content width, the rectangles of cells and header entries, and default header texts.
 * PaintControl prepares the control before drawing, whereas DrawGrid alone works with the state it
 * finds.
 */
#include "gridcontrol/control/quadrel_painter.h"

#include <vector>

namespace quadrel {

namespace {

// Edges count as inside, so rectangles that merely touch still intersect: one ending at x = 100
// meets one starting at 100. A rectangle of zero width can therefore pass too, as the corner entry
// of the column headers does.
bool Intersects(const CellRect& a, const CellRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

const Pen kGridPen{kGridLineColour, 1};
const Pen kMarkPen{kBlack, 2};

}  // namespace

void PaintControl(CQuadrelCtrl& ctrl, QuadrelCanvas& canvas, const CellRect& bounds) {
  canvas.FillRect(bounds, kWhite);
  // Must come before DrawGrid, which reads the scroll positions and content size from the control.
  ctrl.BeginPaint(bounds, canvas.Metrics());
  DrawGrid(ctrl, canvas);
}

void DrawGrid(CQuadrelCtrl& ctrl, QuadrelCanvas& canvas) {
  const CellRect client = ctrl.ClientRect();
  const int rows = ctrl.getRowCount();
  const int columns = ctrl.getColCount();
  const int cellHeight = ctrl.getCellHeight();
  const int headerWidth = ctrl.HeaderWidth();
  const int hPos = ctrl.getHScrollPos();
  const int vPos = ctrl.getVScrollPos();
  canvas.FillRect(client, kWhite);

  // Row tops and column lefts as drawn, one more than rows and columns.
  std::vector<int> rowTop(static_cast<std::size_t>(rows) + 1);
  // Row r spans rowTop[r] to rowTop[r + 1]. With a cell height of 20, a scroll position of 30 and
  // rows 20 and 25 high, the tops are -10, 10 and 35. With no rows the single entry remains valid.
  rowTop[0] = cellHeight - vPos;
  for (int r = 0; r < rows; ++r) rowTop[r + 1] = rowTop[r] + ctrl.RowHeight(r);
  std::vector<int> columnLeft(static_cast<std::size_t>(columns) + 1);
  columnLeft[0] = headerWidth - hPos;
  for (int c = 0; c < columns; ++c) columnLeft[c + 1] = columnLeft[c] + ctrl.ColumnWidth(c);

  if (ctrl.DrawModeValue() == kDrawGridLines) {
    for (int y : rowTop)
      if (y >= client.top && y < client.bottom) canvas.Line(0, y, ctrl.ContentWidth(), y, kGridPen);
    for (int x : columnLeft)
      if (x >= client.left && x < client.right) canvas.Line(x, 0, x, ctrl.ContentHeight(), kGridPen);
  }

  int widthSum = 0;
  for (int c = 0; c < columns; ++c) widthSum += ctrl.ColumnWidth(c);
  ctrl.SetContentWidth(widthSum);
  canvas.FillRect({0, 0, ctrl.ContentWidth(), cellHeight}, ctrl.HeaderColour());
  canvas.FillRect({0, 0, headerWidth, ctrl.ContentHeight()}, ctrl.HeaderColour());
  canvas.Line(0, cellHeight, ctrl.ContentWidth(), cellHeight, kGridPen);
  canvas.Line(headerWidth, 0, headerWidth, ctrl.ContentHeight(), kGridPen);

  const int kind = ctrl.SelectKind();
  const CellRange& sel = ctrl.Selection();
  const int activeRow = ctrl.getRowSelect();
  const int activeColumn = ctrl.getColSelect();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      CQuadrelCell& cell = ctrl.Cell(r, c);
      // Stored before the visibility test, so cells out of view get a current rectangle as well;
      // the selection outline below reads the rectangles of its corner cells even when those are
      // scrolled away.
      cell.rect = {columnLeft[c], rowTop[r], columnLeft[c + 1], rowTop[r + 1]};
      const CellRect& rc = cell.rect;
      // What lies outside the client rectangle would be clipped away: skip drawing it.
      if (!Intersects(rc, client)) continue;
      if (ctrl.DrawModeValue() == kDrawRaisedCells) {
        canvas.FillRect(rc, ctrl.HeaderColour());
        canvas.Frame3D(rc, kWhite, kShadowColour);
      }
      // The marks are filled rectangles, so they have to precede the text or they would cover it.
      if ((kind == kSelectCell && r == activeRow && c == activeColumn) || (kind == kSelectRow && r == activeRow) ||
          (kind == kSelectColumn && c == activeColumn))
        canvas.Rectangle(rc, kMarkPen, ctrl.SelectColour());
      // Both ends of the range are included. A selection from (1, 1) to (2, 3) leaves its first
      // cell white and colours the other five.
      if (kind == kSelectRectangle && r >= sel.firstRow && r <= sel.lastRow && c >= sel.firstColumn && c <= sel.lastColumn)
        canvas.Rectangle(rc, kGridPen, r == sel.firstRow && c == sel.firstColumn ? kWhite : kSelectedCellColour);
      // Text is left out once a cell's left or top edge slides under a header, even if part of the
      // cell still shows: with a header width of 40, a cell starting at x = 30 gets none.
      if (rc.left >= headerWidth && rc.left <= client.right && rc.top >= cellHeight && rc.top <= client.bottom && !cell.text.empty())
        canvas.CentredText(rc, cell.text, cell.activeMark == 1 ? ctrl.InactiveColour() : kBlack);
    }

  // Drawn after the cell loop so that no neighbouring cell's fill paints over the outline. The
  // bounds checks guard the Cell lookups against a selection that doesn't fit the current grid.
  if (kind == kSelectRectangle && ctrl.HasCells() && sel.firstRow >= 0 && sel.lastRow < rows && sel.firstColumn >= 0 &&
      sel.lastColumn < columns)
    canvas.Rectangle({ctrl.Cell(sel.firstRow, sel.firstColumn).rect.left, ctrl.Cell(sel.firstRow, sel.firstColumn).rect.top,
                      ctrl.Cell(sel.lastRow, sel.lastColumn).rect.right, ctrl.Cell(sel.lastRow, sel.lastColumn).rect.bottom},
                     kMarkPen, std::nullopt);

  // Row headers: entry 0 is the corner band, entry k heads data row k - 1 and follows its height.
  std::vector<CQuadrelCell>& rowHeaders = ctrl.RowHeaders();
  // Runs to rows inclusive, so the control must hold rows + 1 header entries. The tops include the
  // vertical scroll while x stays at 0, which keeps the headers in place when scrolling sideways.
  for (int k = 0; k <= rows; ++k) {
    CQuadrelCell& entry = rowHeaders[k];
    const CellRect rc = k == 0 ? CellRect{0, rowTop[0] - cellHeight, headerWidth, rowTop[0]} : CellRect{0, rowTop[k - 1], headerWidth, rowTop[k]};
    entry.rect = rc;
    // The number is stored in the entry, so a text already set is kept; data row 2 gets "3".
    if (entry.text.empty()) entry.text = std::to_string(k);
    if (!Intersects(rc, client)) continue;
    canvas.Line(0, rc.bottom, headerWidth, rc.bottom, kGridPen);
    canvas.Frame3D(rc, kWhite, kShadowColour);
    if (k == activeRow + 1 && (kind == kSelectCell || kind == kSelectRow)) canvas.Rectangle(rc, kMarkPen, std::nullopt);
    if (k >= 1) canvas.CentredText(rc, entry.text, kBlack);
  }

  // Column headers: entry 0 is the corner (no width, at the header width), entry k heads data column k - 1.
  std::vector<CQuadrelCell>& columnHeaders = ctrl.ColumnHeaders();
  for (int k = 0; k <= columns; ++k) {
    CQuadrelCell& entry = columnHeaders[k];
    const CellRect rc = k == 0 ? CellRect{columnLeft[0], 0, columnLeft[0], cellHeight} : CellRect{columnLeft[k - 1], 0, columnLeft[k], cellHeight};
    entry.rect = rc;
    // Entry 1 gives 65, 'A', and entry 26 gives 'Z'. Entry 0 gets '@', which isn't drawn because
    // text starts at entry 1.
    if (entry.text.empty()) entry.text = std::string(1, static_cast<char>(k + 64));
    if (!Intersects(rc, client)) continue;
    canvas.Line(rc.right, 0, rc.right, cellHeight, kGridPen);
    canvas.Frame3D(rc, kWhite, kShadowColour);
    if (k == activeColumn + 1 && (kind == kSelectCell || kind == kSelectColumn)) canvas.Rectangle(rc, kMarkPen, std::nullopt);
    if (k >= 1) canvas.CentredText(rc, entry.text, kBlack);
  }

  // Painted last and at a fixed place, to cover header entries that have scrolled into the corner.
  canvas.FillRect({0, 0, headerWidth, cellHeight}, ctrl.HeaderColour());
  canvas.Frame3D({0, 0, headerWidth, cellHeight}, kWhite, kShadowColour);
}

}  // namespace quadrel
