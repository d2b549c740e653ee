#pragma once
#include "gridcontrol/control/quadrel_canvas.h"
#include "gridcontrol/control/quadrel_ctrl.h"

namespace quadrel {

// The window paint: fills the bounds, takes the text metrics, sets the content size and
// scroll bars (back to the top-left corner), then draws the grid.
void PaintControl(CQuadrelCtrl& ctrl, QuadrelCanvas& canvas, const CellRect& bounds);

// Draws the grid into the control's client rectangle and stores each cell's rectangle.
void DrawGrid(CQuadrelCtrl& ctrl, QuadrelCanvas& canvas);

}  // namespace quadrel
