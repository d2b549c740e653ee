/*
 * Computes boxes, angles, scales and switch settings for the view and hands them back; drawing and
 * applying them is left to the caller. Only the full-extent and stepwise zooms write the shared
 * state. Panning and drag rotation work from the state at the start of the drag, so the caller has
 * to keep it until the drag ends.
 */
#include "tools/view_navigation.h"

#include <cmath>

#include "datastore/global_data.h"

namespace navigation {

void ZoomToFullSize(CGlobalData& g, ViewBox& extent)
{
    extent = {g.m_extentXMin - g.m_originX, g.m_extentXMax - g.m_originX, g.m_extentYMin - g.m_originY,
              g.m_extentYMax - g.m_originY, g.m_extentZMin - g.m_originZ, g.m_extentZMax - g.m_originZ};
    g.m_windowXMax = g.m_extentXMax;
    g.m_windowYMax = g.m_extentYMax;
    g.m_windowXMin = g.m_extentXMin;
    g.m_windowYMin = g.m_extentYMin;
}

void StepZoomPair(double& lo, double& hi, bool zoomIn)
{
    // The width is taken before either end moves. Zooming in turns 0..100 into 10..90, and zooming
    // out again gives 2..98, so the two steps are not inverses.
    const double d = (hi - lo) * 0.1;
    if (zoomIn) {
        hi -= d;
        lo += d;
    } else {
        hi += d;
        lo -= d;
    }
}

void StepZoom(CGlobalData& g, ViewBox& extent, bool zoomIn)
{
    StepZoomPair(extent[0], extent[1], zoomIn);
    StepZoomPair(extent[2], extent[3], zoomIn);
    // Derived from the stepped box, so this must follow both steps; the z range stays as it was.
    g.m_windowXMin = extent[0] + g.m_originX;
    g.m_windowXMax = extent[1] + g.m_originX;
    g.m_windowYMin = extent[2] + g.m_originY;
    g.m_windowYMax = extent[3] + g.m_originY;
    g.m_viewExtentsSet = 1;
}

double VerticalScaleStep(double scale, int modelKind, bool up)
{
    const double step = modelKind == 6 ? 1.0 : 0.5;
    if (up)
        return scale + step;
    const double down = scale - step;
    // After the clamp a step up does not return to the old scale: 0.5 goes down to 0.2, then up to
    // 0.7.
    return down < 0.2 ? 0.2 : down;
}

void RotateByArrow(ArrowKey key, double& rotationX, double& rotationZ)
{
    switch (key) {
    case ArrowKey::Left: rotationZ -= 1; break;
    case ArrowKey::Right: rotationZ += 1; break;
    case ArrowKey::Up: rotationX -= 1; break;
    case ArrowKey::Down: rotationX += 1; break;
    }
}

ViewSwitch SwitchView(bool currently2D, int modelKind, int showAxes, double rotationZ2D)
{
    // Fields a branch leaves alone keep their defaults, so going to 2D also resets the X rotation
    // to 0.
    ViewSwitch s;
    if (currently2D) {
        s.view2D = 0;
        s.lightOn = 1;
        s.rotationX = -45;
        s.rotationZ = -30;
        s.keepRotationY = true;
        s.setupLighting = true;
        s.depthTest = 1;
    } else {
        s.view2D = 1;
        s.lightOn = 0;
        s.rotationZ = rotationZ2D;
        s.disableLighting = true;
        s.depthTest = 0;
        if (showAxes) {
            s.marginBottom = 50;
            s.marginLeft = 100;
        }
        s.zoomFull = true;
    }
    // Has to come after the branch above, whose lighting choices it overrides; rotations, margins
    // and the full zoom stand.
    if (modelKind == 6) {
        // The 3D model is drawn unlit in both views; only its depth test follows the view.
        s.lightOn = 0;
        s.setupLighting = false;
        s.disableLighting = true;
        s.depthTest = s.view2D ? 0 : 1;
    }
    return s;
}

bool ZoomBox(double x1, double y1, double x2, double y2, double& xMin, double& xMax, double& yMin, double& yMax)
{
    const double ax = std::fmin(x1, x2), bx = std::fmax(x1, x2);
    const double ay = std::fmin(y1, y2), by = std::fmax(y1, y2);
    // Written as a negated test so that NaN differences are refused too; the outputs are then
    // untouched.
    if (!(std::fabs(bx - ax) > 1e-10 && std::fabs(by - ay) > 1e-10))
        return false;
    xMin = ax;
    xMax = bx;
    yMin = ay;
    yMax = by;
    return true;
}

ViewBox PanBox(const ViewBox& start, double dx, double dy, double dz)
{
    // Both ends shift equally, so the size is kept: 0..100 with dx 10 becomes -10..90.
    return {start[0] - dx, start[1] - dx, start[2] - dy, start[3] - dy, start[4] - dz, start[5] - dz};
}

void RotateByDrag(double startX, double startZ, double downX, double downY, double x, double y, double& rotationX,
                  double& rotationZ)
{
    // Set from the start angle, not added up, so returning to the press point restores it.
    rotationX = startX + 0.1 * (y - downY);
    rotationZ = startZ + 0.1 * (x - downX);
}

}
