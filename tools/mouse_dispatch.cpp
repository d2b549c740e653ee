/*
 * Turns the left button's events into navigation drags or tool steps of the host. A press stores
 * the drag's starting state: the down point, the rotation and, for a pan, the world window. Each
 * move computes the view afresh from that state, and the release commits the result or hands the
 * step to the host. m_buttonDown links the events, so a drag that was cancelled neither continues
 * nor commits. MouseViewState holds references, so writing to it changes the view's own members
 * even though it is passed by value.
 */
#include "tools/mouse_dispatch.h"

#include <cmath>

#include "datastore/global_data.h"
#include "tools/interaction_modes.h"

using namespace interaction;

void CMouseDispatch::OnLButtonDown(MouseViewState view, int x, int y)
{
    if (!m_host.Loaded() || view.mode == kNone)
        return;
    m_buttonDown = true;
    // Both points start equal, so a release without a move has a shift of zero.
    view.downPoint = view.lastPoint = {x, y};
    m_host.CaptureMouse();
    if (view.mode == kPan)
        m_dragStartWindow = view.worldWindow;
    if (view.mode == kPan || view.mode == kPanImage)
        m_host.BeginPictureDrag(view.mode);
    m_host.GetRotation(m_dragStartRotation[0], m_dragStartRotation[1], m_dragStartRotation[2]);
    switch (view.mode) {
    // Only these modes act on the press itself; for the others the host gets no Down step.
    case 5: case 29: case 30: case 31: case 32: case 33: case 44: case 45: case 46: case 47: case 48:
        m_host.ToolStep(MouseStep::Down, view.mode, x, y);
        break;
    default: break;
    }
}

void CMouseDispatch::OnMouseMove(MouseViewState view, bool leftHeld, int x, int y)
{
    if (!m_host.Loaded())
        return;
    // Both conditions are needed: after Cancel the button may still be held, but m_buttonDown is
    // false and the drag stays ended.
    if (leftHeld && m_buttonDown) {
        const bool moved = x != view.downPoint[0] || y != view.downPoint[1];
        switch (view.mode) {
        case kZoomBox:
            view.lastPoint = {x, y};
            m_host.ShowRubberBand(true, view.downPoint[0], view.downPoint[1], x, y);
            break;
        case kPan:
            if (moved) {
                view.lastPoint = {x, y};
                double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
                // Both ends are converted in the same view, so their difference is the drag in
                // world units.
                m_host.ScreenToWorld(x, y, bx, by, bz);
                m_host.ScreenToWorld(view.downPoint[0], view.downPoint[1], ax, ay, az);
                // The shift is applied to the window saved at the press, not to the last one.
                // Moves to 5 and then 8 pixels from the down point give a shift of 8, not 13.
                view.worldWindow = navigation::PanBox(m_dragStartWindow, bx - ax, by - ay, bz - az);
                if (IViewAxes* axes = m_host.Axes())
                    axes->SetPanOffset(x - view.downPoint[0], y - view.downPoint[1]);
                m_global.m_viewChanged = 1;
                m_global.m_panning = 1;
                m_host.DragPicture(kPan, x - view.downPoint[0], y - view.downPoint[1], bx - ax, by - ay);
                m_host.SetFastDraw(true);
                m_host.Redraw();
            }
            break;
        case kPanImage:
            if (moved) {
                view.lastPoint = {x, y};
                double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
                m_host.ScreenToWorld(x, y, bx, by, bz);
                m_host.ScreenToWorld(view.downPoint[0], view.downPoint[1], ax, ay, az);
                m_host.DragPicture(kPanImage, x - view.downPoint[0], y - view.downPoint[1], bx - ax, by - ay);
                m_host.SetFastDraw(true);
                m_host.Redraw();
            }
            break;
        case kRotate: {
            view.lastPoint = {x, y};
            double rx = 0, rz = 0;
            // At a scale of 2 a drag of 200 pixels turns the scene like 100. A scale of zero or
            // less counts as 1, which keeps the divisions below valid.
            const double scale = m_host.PixelScale() > 0 ? m_host.PixelScale() : 1.0;
            navigation::RotateByDrag(m_dragStartRotation[0], m_dragStartRotation[2], view.downPoint[0] / scale,
                                     view.downPoint[1] / scale, x / scale, y / scale, rx, rz);
            m_host.SetRotation(rx, rz);
            m_host.SetFastDraw(true);
            m_host.Redraw();
            break;
        }
        case kSelect: m_host.ToolStep(MouseStep::Drag, view.mode, x, y); break;
        default: break;
        }
    }
    // Runs for moves without a button too, and after the drag step, so the point is looked up in
    // the view as it now is.
    m_host.ShowPointInfo(x, y);
}

// A refused box leaves the world window and the picture alone, but the band is still removed, the
// axes reset and the scene redrawn.
void CMouseDispatch::CommitZoomBox(MouseViewState& view, int x, int y)
{
    m_host.ShowRubberBand(false, 0, 0, 0, 0);
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    m_host.ScreenToWorld(view.downPoint[0], view.downPoint[1], ax, ay, az);
    m_host.ScreenToWorld(x, y, bx, by, bz);
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const bool accepted = navigation::ZoomBox(ax, ay, bx, by, x0, x1, y0, y1);
    IViewAxes* axes = m_host.Axes();
    if (accepted) {
        view.worldWindow[0] = x0;
        view.worldWindow[1] = x1;
        view.worldWindow[2] = y0;
        view.worldWindow[3] = y1;
        // Stored with the origin added and the upper corner first: x 10 to 20 and y 0 to 5 with
        // the origin at (1000, 2000) give {1020, 2005, 1010, 2000}.
        m_global.m_zoomWindow = {x1 + m_global.m_originX, y1 + m_global.m_originY, x0 + m_global.m_originX,
                                 y0 + m_global.m_originY};
        if (axes) {
            double sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
            m_host.WorldToScreen(x0, y0, sx0, sy0);
            m_host.WorldToScreen(x1, y1, sx1, sy1);
            // Absolute values, because screen coordinates may run against world ones.
            axes->SetViewSpan(std::fabs(sx1 - sx0), std::fabs(sy1 - sy0));
        }
    }
    m_global.m_viewChanged = 1;
    if (axes) {
        axes->SetPanOffset(0, 0);
        axes->MoveOrigin(0, 0, 0);
    }
    if (accepted)
        m_host.ZoomPicture(view.downPoint[0], view.downPoint[1], x, y);
    m_host.Redraw();
}

// The world window was already moved during the drag, so only the axes are left: their temporary
// offset becomes a shift of the origin. The shift ends at the last move's point, the one the
// window was computed from.
void CMouseDispatch::CommitPan(MouseViewState& view)
{
    if (IViewAxes* axes = m_host.Axes()) {
        axes->SetPanOffset(0, 0);
        axes->MoveOrigin(view.lastPoint[0] - view.downPoint[0], view.lastPoint[1] - view.downPoint[1], 1);
    }
    m_global.m_panning = 0;
    m_host.SetFastDraw(false);
    m_host.Redraw();
}

void CMouseDispatch::OnLButtonUp(MouseViewState view, int x, int y)
{
    if (!m_host.Loaded())
        return;
    if (m_host.HasCapture())
        m_host.ReleaseMouse();
    const bool moved = x != view.downPoint[0] || y != view.downPoint[1];
    // Remembered before the flag is cleared, since the branches below still need to know whether
    // this release ends a live drag.
    const bool wasDown = m_buttonDown;
    m_buttonDown = false;
    // Without movement a zoom box or pan commits nothing, and the click goes to the host as an
    // ordinary release.
    if ((view.mode == kZoomBox || view.mode == kPan) && moved) {
        // A drag given up (Escape) before its release commits nothing.
        if (wasDown && view.mode == kZoomBox)
            CommitZoomBox(view, x, y);
        else if (wasDown)
            CommitPan(view);
    }
    else if (view.mode == kPanImage && moved)
        ;  // the picture moved during the drag
    else if (view.mode != kNone)
        m_host.ToolStep(MouseStep::Release, view.mode, x, y);
    // Rotation and picture drags leave fast drawing on until here. CommitPan has already turned it
    // off, so a pan is not redrawn twice.
    if (m_host.FastDraw()) {
        m_host.SetFastDraw(false);
        m_host.Redraw();
    }
}

void CMouseDispatch::Cancel()
{
    if (m_host.HasCapture())
        m_host.ReleaseMouse();
    m_buttonDown = false;
    if (m_host.FastDraw())
        m_host.SetFastDraw(false);
}

void CMouseDispatch::OnLButtonDblClk(MouseViewState view, int x, int y)
{
    if (!m_host.Loaded())
        return;
    if (view.mode != kPolygon && view.mode != kSelect)
        return;
    if (m_host.HasCapture())
        m_host.ReleaseMouse();
    m_host.ToolStep(MouseStep::DoubleClick, view.mode, x, y);
}
