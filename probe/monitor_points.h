#pragma once
// The view's point tools without a window: the monitor points' grid positions after a
// grid-line edit, the data source the Probe and Table commands open with, and the grid
// position of a 1-based node number.

class CGlobalData;

namespace probe {

// Grid-line edits as the editing tools report them.
enum LineEdit : int { kInsertI = 0, kDeleteI = 1, kInsertJ = 2, kDeleteJ = 3 };

// The 0-based (i, j) of a monitor point after edit `operation` of line `line` (0-based):
// an insertion after the line shifts the points beyond it, a deletion shifts the points on
// and beyond it back, never below the first line. Other operations change nothing.
void ReindexMonitorPoint(int operation, int line, int& i, int& j);

// The 1-based I and J of the 1-based node number n of a mesh with nI nodes along I.
void NodeToIJ(int n, int nI, int& i, int& j);

// The data source "Probe..." (polyline false) or "Extract from Polyline..." (true) opens
// the Probe dialog with: the richest result loaded.
int CommandDataSource(const CGlobalData& g, bool polyline);
// The data source of "Table...": 3D kind 1 with 3D flow results, else 0; other kinds
// 3 with flow and sediment results, 1 flow only, 2 sediment only, else 0.
int TableDataSource(const CGlobalData& g);

}
