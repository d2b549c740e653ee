#pragma once
// The left-button protocol of the main view that every tool follows: button down
// captures the mouse and remembers the drag start, moves run the drag of the navigation
// modes, button up releases the capture and commits a zoom box or a pan or runs the tool's
// release step, and a drag always ends with one full-quality redraw. The zoom box, the pan
// and the rotation are carried out here; every other step is the host's.
#include <array>

#include "tools/view_navigation.h"

class CGlobalData;

enum class MouseStep { Down, Drag, Release, DoubleClick };

class IMouseHost {
public:
    virtual ~IMouseHost() = default;
    // A case geometry or shape layers are loaded.
    virtual bool Loaded() = 0;
    virtual void ScreenToWorld(int x, int y, double& wx, double& wy, double& wz) = 0;
    virtual void WorldToScreen(double wx, double wy, double& sx, double& sy) = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool HasCapture() = 0;
    virtual void Redraw() = 0;
    virtual void SetFastDraw(bool on) = 0;
    virtual bool FastDraw() = 0;
    virtual void GetRotation(double& x, double& y, double& z) = 0;
    virtual void SetRotation(double x, double z) = 0;
    // The zoom box's rubber band, drawn over the scene (shown false: the scene alone).
    virtual void ShowRubberBand(bool shown, int x0, int y0, int x1, int y1) = 0;
    virtual IViewAxes* Axes() = 0;
    // The view's pixels per pixel of the screen's logical ones (2 on a screen at twice the
    // scale): a drag turns the scene by how far the hand moved, not by how many pixels.
    virtual double PixelScale() { return 1.0; }
    // The status text of the point under the mouse.
    virtual void ShowPointInfo(int x, int y) = 0;
    // The background picture: its windows copied at button down (modes 2 and 21), an
    // accepted zoom box given in pixels, and a drag by (dx, dy) pixels, (wdx, wdy) world.
    virtual void BeginPictureDrag(int mode) = 0;
    virtual void ZoomPicture(int x0, int y0, int x1, int y1) = 0;
    virtual void DragPicture(int mode, int dx, int dy, double wdx, double wdy) = 0;
    // Every other step of every mode (the host's tools and annotations). The mouse is no
    // longer captured for a release or a double click, so a step may open a modal dialog.
    virtual void ToolStep(MouseStep step, int mode, int x, int y) = 0;
};

// The view members the protocol reads and writes.
struct MouseViewState {
    int& mode;
    std::array<int, 2>& downPoint;
    std::array<int, 2>& lastPoint;
    ViewBox& worldWindow;
};

class CMouseDispatch {
public:
    CMouseDispatch(CGlobalData& global, IMouseHost& host) : m_global(global), m_host(host) {}

    void OnLButtonDown(MouseViewState view, int x, int y);
    void OnMouseMove(MouseViewState view, bool leftHeld, int x, int y);
    void OnLButtonUp(MouseViewState view, int x, int y);
    void OnLButtonDblClk(MouseViewState view, int x, int y);

    // The tool given up in the middle (Escape): a drag ends without its commit, the mouse
    // released, the picture drawn at full quality.
    void Cancel();

    bool ButtonDown() const { return m_buttonDown; }
    const std::array<double, 3>& DragStartRotation() const { return m_dragStartRotation; }
    const ViewBox& DragStartWorldWindow() const { return m_dragStartWindow; }

private:
    void CommitZoomBox(MouseViewState& view, int x, int y);
    void CommitPan(MouseViewState& view);

    CGlobalData& m_global;
    IMouseHost& m_host;
    bool m_buttonDown = false;
    std::array<double, 3> m_dragStartRotation{};
    ViewBox m_dragStartWindow{};
};
