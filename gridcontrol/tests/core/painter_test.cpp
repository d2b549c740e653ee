/*
 * Checks what the painter draws by reading the list of operations that a recording canvas keeps. A
 * test sets up the control, draws it, and then looks for operations by kind, rectangle, colour,
 * pen width and fill. Drawing again replaces the earlier record, so a label from the first paint
 * cannot satisfy a later check. Pen width and fill together tell the marks apart: a highlighted
 * cell has a wide pen and a fill, header marks and the selection outline have a wide pen alone,
 * and cells of a rectangle have a thin pen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "recording.h"

namespace quadrel_test {
namespace {

// The grid lines are drawn first, between the white fills and the header bands.
std::vector<DrawOp> GridLines(const RecordingCanvas& canvas) {
  std::vector<DrawOp> lines;
  // Lines count only as one unbroken run. Before the run a fill that is not white ends the search,
  // so a drawing without grid lines gives an empty list; after its start any other operation ends
  // it, which keeps out lines drawn later.
  bool started = false;
  for (const DrawOp& op : canvas.ops) {
    if (op.kind == DrawOp::Line) {
      started = true;
      lines.push_back(op);
    } else if (started || (op.kind == DrawOp::Fill && op.colour != kWhite)) {
      break;
    }
  }
  return lines;
}

// The test is whether a fill is present, not what colour it has. Wide rectangles without a fill
// are header marks or the selection outline and must not be counted as highlighted cells.
std::vector<DrawOp> Marks(const RecordingCanvas& canvas) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : canvas.Of(DrawOp::Rect))
    if (op.penWidth == 2 && op.fill) out.push_back(op);
  return out;
}

TEST(QuadrelPainter, GridLinesAreOneMoreThanRowsAndColumns) {
  PaintedControl p;
  p.ctrl.setRowCount(5);
  p.ctrl.setColCount(3);
  p.Paint();
  const std::vector<DrawOp> lines = GridLines(p.canvas);
  const auto horizontal = std::count_if(lines.begin(), lines.end(), [](const DrawOp& l) { return l.rect.top == l.rect.bottom; });
  const auto vertical = std::count_if(lines.begin(), lines.end(), [](const DrawOp& l) { return l.rect.left == l.rect.right; });
  EXPECT_EQ(horizontal, 6);
  EXPECT_EQ(vertical, 4);
  for (const DrawOp& l : lines) EXPECT_EQ(l.colour, kGridLineColour);
  // Horizontal lines come first and start below the header, 3 * 72 + 36 = 252 long. The last
  // vertical line ends at 90, the sum of the row heights without the header height.
  EXPECT_EQ(lines.front().rect, (CellRect{0, 18, 3 * 72 + 36, 18}));
  EXPECT_EQ(lines.back().rect, (CellRect{36 + 3 * 72, 0, 36 + 3 * 72, 5 * 18}));
}

// The next lines would be at y 108 and x 324, outside the client of 300 by 100.
TEST(QuadrelPainter, LinesOutsideTheClientAreLeftOut) {
  PaintedControl p(300, 100);  // rows lines at 18, 36, ... only those below 100
  const std::vector<DrawOp> lines = GridLines(p.canvas);
  const auto horizontal = std::count_if(lines.begin(), lines.end(), [](const DrawOp& l) { return l.rect.top == l.rect.bottom; });
  const auto vertical = std::count_if(lines.begin(), lines.end(), [](const DrawOp& l) { return l.rect.left == l.rect.right; });
  EXPECT_EQ(horizontal, 5);  // 18 .. 90
  EXPECT_EQ(vertical, 4);    // 36 .. 252
}

TEST(QuadrelPainter, RaisedCellsReplaceTheGridLines) {
  PaintedControl p;
  p.ctrl.setRowCount(2);
  p.ctrl.setColCount(2);
  p.ctrl.setDrawMode(kDrawRaisedCells);
  p.Draw();
  EXPECT_TRUE(GridLines(p.canvas).empty());
  // The rectangle is read after Draw, because drawing is what places the cell.
  const CellRect cell = p.ctrl.Cell(1, 1).rect;
  const auto raised = std::count_if(p.canvas.ops.begin(), p.canvas.ops.end(), [&](const DrawOp& op) {
    return op.kind == DrawOp::Fill && op.rect == cell && op.colour == 0xDCDCDC;
  });
  EXPECT_EQ(raised, 1);
}

// The whole grid needs 756 by 918, so the client of 900 by 1000 shows every label. A smaller
// client could leave some out.
TEST(QuadrelPainter, NewControlLabelsRowsByNumberAndColumnsByLetter) {
  PaintedControl p(900, 1000);
  for (int r = 1; r <= 50; ++r) EXPECT_NE(p.canvas.TextOp(std::to_string(r)), nullptr) << r;
  for (char c = 'A'; c <= 'J'; ++c) EXPECT_NE(p.canvas.TextOp(std::string(1, c)), nullptr) << c;
  EXPECT_EQ(p.canvas.TextOp("K"), nullptr);
  EXPECT_EQ(p.canvas.TextOp("@"), nullptr);  // the corner entry's text is never drawn
  EXPECT_EQ(p.canvas.TextOp("0"), nullptr);
  EXPECT_EQ(p.canvas.TextOp("A")->rect, (CellRect{36, 0, 108, 18}));
  EXPECT_EQ(p.canvas.TextOp("3")->rect, (CellRect{0, 54, 36, 72}));
}

// Entry 0 of each header belongs to the corner, so entry 1 is the first data column at x 36 and
// entry 2 is the second row at y 36.
TEST(QuadrelPainter, HeaderValueRelabelsADataColumn) {
  PaintedControl p;
  p.ctrl.setHeaderValue(1, "Depth");
  p.ctrl.setRowValue(2, "km 2");
  p.Draw();
  EXPECT_EQ(p.canvas.TextOp("A"), nullptr);
  ASSERT_NE(p.canvas.TextOp("Depth"), nullptr);
  EXPECT_EQ(p.canvas.TextOp("Depth")->rect.left, 36);
  ASSERT_NE(p.canvas.TextOp("km 2"), nullptr);
  EXPECT_EQ(p.canvas.TextOp("km 2")->rect.top, 36);
}

TEST(QuadrelPainter, HighlightFollowsTheSelectionKind) {
  struct Case {
    int kind;
    std::size_t marks;
  };
  // A row selection marks one cell for each of the 10 columns and a column selection one for each
  // of the 50 rows. A rectangle gives none here, as its cells are drawn with a thin pen.
  for (const Case& c : {Case{kSelectCell, 1}, Case{kSelectRow, 10}, Case{kSelectColumn, 50}, Case{kSelectRectangle, 0}}) {
    PaintedControl p(900, 1000);
    p.ctrl.setRowSelect(4);
    p.ctrl.setColSelect(2);
    p.ctrl.setSelectColor(0x0000FF);
    p.ctrl.setSelectMode(c.kind);
    p.Draw();
    const std::vector<DrawOp> marks = Marks(p.canvas);
    EXPECT_EQ(marks.size(), c.marks) << c.kind;
    for (const DrawOp& m : marks) {
      EXPECT_EQ(m.colour, kBlack);
      EXPECT_EQ(*m.fill, 0x0000FFu);
    }
    if (c.kind == kSelectCell) {
      EXPECT_EQ(marks[0].rect, p.ctrl.Cell(4, 2).rect);
    }
  }
}

TEST(QuadrelPainter, HeaderOfTheActiveRowAndColumnIsMarked) {
  struct Case {
    int kind;
    bool rowMarked;
    bool columnMarked;
  };
  for (const Case& c : {Case{kSelectCell, true, true}, Case{kSelectRow, true, false}, Case{kSelectColumn, false, true},
                        Case{kSelectRectangle, false, false}}) {
    PaintedControl p;
    p.ctrl.setRowSelect(4);
    p.ctrl.setColSelect(2);
    p.ctrl.setSelectMode(c.kind);
    p.Draw();
    // The row entry for row 4 spans y 90 to 108, and the column entry for column 2 spans x 180 to
    // 252. Both are looked up by exact rectangle, so header sizes must stay at their defaults
    // here.
    const CellRect rowEntry{0, 18 + 4 * 18, 36, 18 + 5 * 18};
    const CellRect columnEntry{36 + 2 * 72, 0, 36 + 3 * 72, 18};
    bool row = false, column = false;
    for (const DrawOp& op : p.canvas.Of(DrawOp::Rect)) {
      if (op.penWidth != 2 || op.fill) continue;
      row |= op.rect == rowEntry;
      column |= op.rect == columnEntry;
    }
    EXPECT_EQ(row, c.rowMarked) << c.kind;
    EXPECT_EQ(column, c.columnMarked) << c.kind;
  }
}

// Rows 2 to 3 and columns 1 to 3 make six cells: one white and five tinted. Cell 2,1 is both the
// first of the range and the active one here, so this test does not tell the two roles apart.
TEST(QuadrelPainter, RectangleSelectionHasAWhiteFirstCellAndAnOutline) {
  PaintedControl p;
  p.ctrl.setSelectRowCol(2, 3, 1, 3);
  p.Draw();
  int white = 0, tinted = 0;
  for (const DrawOp& op : p.canvas.Of(DrawOp::Rect)) {
    if (op.penWidth != 1 || !op.fill) continue;
    EXPECT_EQ(op.colour, kGridLineColour);
    if (*op.fill == kWhite) {
      ++white;
      EXPECT_EQ(op.rect, p.ctrl.Cell(2, 1).rect);
    } else {
      EXPECT_EQ(*op.fill, 0xDCC8C8u);
      ++tinted;
    }
  }
  EXPECT_EQ(white, 1);
  EXPECT_EQ(tinted, 5);
  // The outline runs from the left top corner of the first cell to the right bottom corner of the
  // last, as one rectangle around the range.
  const CellRect outline{p.ctrl.Cell(2, 1).rect.left, p.ctrl.Cell(2, 1).rect.top, p.ctrl.Cell(3, 3).rect.right, p.ctrl.Cell(3, 3).rect.bottom};
  const auto outlines = std::count_if(p.canvas.ops.begin(), p.canvas.ops.end(), [&](const DrawOp& op) {
    return op.kind == DrawOp::Rect && op.penWidth == 2 && !op.fill && op.rect == outline && op.colour == kBlack;
  });
  EXPECT_EQ(outlines, 1);
}

// The second text is the counterpart: the inactive colour must reach only the marked cell.
TEST(QuadrelPainter, InactiveCellTextTakesTheInactiveColour) {
  PaintedControl p;
  p.ctrl.setCellValue(1, 1, "off");
  p.ctrl.setCellValue(1, 2, "on");
  p.ctrl.setCellActive(1, 1, 1);
  p.ctrl.setInActiveColor(0x123456);
  p.Draw();
  ASSERT_NE(p.canvas.TextOp("off"), nullptr);
  EXPECT_EQ(p.canvas.TextOp("off")->colour, 0x123456u);
  EXPECT_EQ(p.canvas.TextOp("on")->colour, kBlack);
}

// One line step of 8 puts the first column at 28 to 100, partly under the row header that ends at
// 36. Its text is left out as a whole, while the second column starts at 100 and keeps its text.
TEST(QuadrelPainter, TextOfCellsScrolledUnderTheHeadersIsNotDrawn) {
  PaintedControl p(300, 200);
  p.ctrl.setCellValue(0, 0, "left");
  p.ctrl.setCellValue(0, 1, "next");
  p.ctrl.OnHScroll(ScrollCode::LineDown, 0);
  p.Draw();
  EXPECT_EQ(p.canvas.TextOp("left"), nullptr);
  EXPECT_NE(p.canvas.TextOp("next"), nullptr);
}

TEST(QuadrelPainter, HeaderBandsAndCornerInTheHeaderColour) {
  PaintedControl p;
  p.ctrl.setHeaderColor(0x00FF00);
  p.Draw();
  const auto fills = p.canvas.Of(DrawOp::Fill);
  auto has = [&](CellRect rc) {
    return std::any_of(fills.begin(), fills.end(), [&](const DrawOp& f) { return f.rect == rc && f.colour == 0x00FF00; });
  };
  EXPECT_TRUE(has({0, 0, 10 * 72, 18}));   // the column band runs to the sum of the column widths
  EXPECT_TRUE(has({0, 0, 36, 50 * 18}));
  EXPECT_TRUE(has({0, 0, 36, 18}));
  // Drawing also stores this sum as the content width, without the 36 of the row header, and later
  // scrolling is limited by it.
  EXPECT_EQ(p.ctrl.ContentWidth(), 720);
}

}  // namespace
}  // namespace quadrel_test
