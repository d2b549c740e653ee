/*
 * Left-button and motion events on the view become window-pixel points, which go with a fresh
 * MouseViewState to the CMouseDispatch held by CViewMouse. The dispatch and the annotation steps
 * work back on the view, its renderer and the installed hooks through the two host interfaces that
 * CViewMouse implements. Tool steps are sorted by interaction mode: selection, text and contour
 * labels run here, two-point picks collect an index range, and the rest go to a hook.
 * BindMouseHandlers has to run first, since it creates the object the event handlers use.
 * ReturnToPan is the common way out of a half-finished tool and clears the step counters these
 * paths share.
 */
#include "shell/view_mouse.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include <wx/cursor.h>
#include <wx/event.h>

#include "datastore/global_data.h"
#include "render/renderer.h"
#include "render/view/annotation_steps.h"
#include "shell/bar_controls.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "datastore/warehouse.h"
#include "tools/interaction_modes.h"
#include "tools/two_point_pick.h"

ViewMouseHooks& MouseHooks()
{
    // Built at the first call, so a subsystem can install its hooks at any time during start-up.
    // There is one set for the whole program, which is why each hook is given the view it acts on.
    static ViewMouseHooks hooks;
    return hooks;
}

// Holds the view by reference and is itself held by the view in m_mouse, so it must not be kept
// beyond the view's life.
class CViewMouse : public IMouseHost, public IAnnotationHost {
public:
    explicit CViewMouse(CORVA_GUIView& view) : m_view(view), m_dispatch(view.Global(), *this) {}

    MouseViewState State()
    {
        // The braces fill the fields by position, so their order here has to follow the
        // declaration of MouseViewState.
        return {m_view.m_interactionMode, m_view.m_buttonDownPoint, m_view.m_lastMousePoint, m_view.m_viewExtent};
    }
    CMouseDispatch& Dispatch() { return m_dispatch; }
    // Built anew for each use, so the steps work on the renderer the view has now. It dereferences
    // m_renderer, so OnDeleteKey and OnTextChanged test that pointer before they call it.
    CAnnotationSteps Annotations() { return CAnnotationSteps(m_view.Global(), *m_view.m_wareHouse, *m_view.m_renderer, *this); }

    // IMouseHost
    bool Loaded() override
    {
        // Shape layers alone count as loaded, without a mesh. The renderer is part of the answer
        // because the fast-draw and rotation methods below use it without a test of their own.
        const CGlobalData& g = m_view.Global();
        return (g.m_geometryLoaded != 0 || g.m_shapeLayersLoaded != 0) && m_view.m_renderer;
    }
    void ScreenToWorld(int x, int y, double& wx, double& wy, double& wz) override { m_view.ScreenToWorld(x, y, wx, wy, wz); }
    void WorldToScreen(double wx, double wy, double& sx, double& sy) override
    {
        // The depth is needed for the view's call only and is dropped.
        double sz = 0;
        m_view.WorldToScreen(wx, wy, sx, sy, sz);
    }
    void CaptureMouse() override
    {
        if (!m_view.HasCapture())
            m_view.CaptureMouse();
    }
    void ReleaseMouse() override
    {
        // wxWidgets treats releasing a capture that the window does not hold as an error, hence
        // the test.
        if (m_view.HasCapture())
            m_view.ReleaseMouse();
    }
    bool HasCapture() override { return m_view.HasCapture(); }
    void Redraw() override { m_view.OnDraw(); }
    void SetFastDraw(bool on) override
    {
        const int flag = on ? 1 : 0;
        m_view.m_renderer->SetFastDraw(&flag);
    }
    bool FastDraw() override { return m_view.m_renderer->m_fastDraw != 0; }
    void GetRotation(double& x, double& y, double& z) override
    {
        x = m_view.m_renderer->m_rotationX;
        y = m_view.m_renderer->m_rotationY;
        z = m_view.m_renderer->m_rotationZ;
    }
    void SetRotation(double x, double z) override
    {
        m_view.m_renderer->SetRotationX(&x);
        m_view.m_renderer->SetRotationZ(&z);
    }
    // The band is drawn over a fresh picture of the scene in the back buffer, never by
    // inverting pixels of the window.
    void ShowRubberBand(bool shown, int x0, int y0, int x1, int y1) override
    {
        // Hiding needs no drawing: the band was never part of the scene, so the next redraw comes
        // out without it.
        if (!shown)
            return;
        // Without a fresh scene the buffers are not swapped, as the band would lie over an old or
        // undefined picture.
        if (!m_view.RenderScene())
            return;
        DrawBand(x0, y0, x1, y1);
        m_view.SwapBuffers();
    }
    IViewAxes* Axes() override { return m_view.ViewAxes(); }
    double PixelScale() override { return m_view.GetContentScaleFactor(); }
    void ShowPointInfo(int x, int y) override;
    void BeginPictureDrag(int mode) override
    {
        // Calling an empty std::function throws, so every hook is tested before its call.
        if (MouseHooks().beginPictureDrag)
            MouseHooks().beginPictureDrag(m_view, mode);
    }
    void ZoomPicture(int x0, int y0, int x1, int y1) override
    {
        if (MouseHooks().zoomPicture && m_view.Global().m_backgroundImageShown)
            MouseHooks().zoomPicture(m_view, x0, y0, x1, y1);
    }
    void DragPicture(int mode, int dx, int dy, double wdx, double wdy) override
    {
        if (MouseHooks().dragPicture)
            MouseHooks().dragPicture(m_view, mode, dx, dy, wdx, wdy);
    }
    void ToolStep(MouseStep step, int mode, int x, int y) override;

    // IAnnotationHost
    void ScreenToWorld(double x, double y, double& wx, double& wy, double& wz) override
    {
        m_view.ScreenToWorld(x, y, wx, wy, wz);
    }
    CGLGlyphDevice* Device() override { return m_view.GlyphDevice(); }
    // A hook that is not installed gives false, the same answer as a dialog left without OK.
    bool EditLegend() override { return MouseHooks().editLegend && MouseHooks().editLegend(m_view); }
    bool EditText(CGLText& text) override { return MouseHooks().editText && MouseHooks().editText(m_view, text); }
    void PickShape(int kind, int x, int y) override
    {
        if (MouseHooks().pickShape)
            MouseHooks().pickShape(m_view, kind, x, y);
    }

private:
    void DrawBand(int x0, int y0, int x1, int y1);
    void TwoPointPick(int mode, int x, int y);

    CORVA_GUIView& m_view;
    CMouseDispatch m_dispatch;
};

void CViewMouse::DrawBand(int x0, int y0, int x1, int y1)
{
    const CGlobalData& g = m_view.Global();
    const double h = g.m_viewportHeight;
    // Saves the viewport, the enable flags, the line state and the colour, but not the matrices,
    // which is why both of those are pushed separately.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, g.m_viewportWidth, g.m_viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one viewport pixel with y counted up from the bottom. Mouse points count down
    // from the top, so the vertices below use h - y.
    glOrtho(0, g.m_viewportWidth, 0, g.m_viewportHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Dashes and a line as wide on the screen as at scale 1.
    const int px = std::max(1, g.Pixels(1));
    glEnable(GL_LINE_STIPPLE);
    // The pattern is four pixels on and four off, and the factor stretches each bit: with px at 2
    // the dashes and gaps are eight pixels long.
    glLineStipple(px, 0x0F0F);
    glLineWidth(static_cast<float>(px));
    glColor3f(0, 0, 0);
    glBegin(GL_LINE_LOOP);
    // The half puts the line on pixel centres: with h at 600, y0 of 0 becomes 599.5, the middle of
    // the top row.
    glVertex2d(x0 + 0.5, h - y0 - 0.5);
    glVertex2d(x1 + 0.5, h - y0 - 0.5);
    glVertex2d(x1 + 0.5, h - y1 - 0.5);
    glVertex2d(x0 + 0.5, h - y1 - 0.5);
    glEnd();
    // glPopMatrix works on the stack of the current matrix mode, so the modelview matrix is popped
    // first, while its mode is still set, and then the projection.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void CViewMouse::ShowPointInfo(int x, int y)
{
    m_view.ShowPointInfoAt(x, y);
}

void CViewMouse::ToolStep(MouseStep step, int mode, int x, int y)
{
    using namespace interaction;
    CAnnotationSteps steps = Annotations();
    switch (mode) {
    case kZoomBox:
    case kPan:
    case kRotate:
    case kPanImage:
    case kMoveKLine:
    case kDeleteShape:
    case kSelectSandbag:
        return;  // no step of their own
    case kSelect:
        // A release has no step in this mode.
        if (step == MouseStep::Down)
            steps.SelectDown(x, y);
        else if (step == MouseStep::Drag)
            steps.SelectDrag(x, y, m_view.m_buttonDownPoint, m_view.m_lastMousePoint);
        else if (step == MouseStep::DoubleClick)
            steps.SelectDoubleClick(x, y);
        return;
    case kAddText:
        // Text is placed when the button comes up, whereas the two contour-label modes below act
        // when it goes down.
        if (step == MouseStep::Release)
            steps.AddTextRelease(x, y, m_view.m_lastMousePoint);
        return;
    case kAddContourLabel:
        if (step == MouseStep::Down)
            steps.AddContourLabel(x, y);
        return;
    case kDeleteContourLabel:
        if (step == MouseStep::Down)
            steps.DeleteContourLabels(x, y);
        return;
    default:
        // Only the release of a two-point mode is taken here. Its other steps fall through to the
        // hook lookup below.
        if (IsTwoPointPick(mode, m_view.Global().m_modelKind) && step == MouseStep::Release) {
            TwoPointPick(mode, x, y);
            return;
        }
        // Looked up with find, because operator[] would add an empty entry for every mode that has
        // no hook.
        if (auto hook = MouseHooks().toolSteps.find(mode); hook != MouseHooks().toolSteps.end() && hook->second)
            hook->second(m_view, step, mode, x, y);
        return;
    }
}

void CViewMouse::TwoPointPick(int mode, int x, int y)
{
    CGlobalData& g = m_view.Global();
    CWHDataSet* data = m_view.m_wareHouse->GetDataSet(0);
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(g.m_projectKey) : nullptr;
    if (!mesh)
        return;
    // The rectangle counts its picks in a counter of its own and the other modes share m_toolStep.
    // It is a reference, so the resets below reach the view.
    int& counter = mode == interaction::kRectangle ? m_view.m_rectangleStep : m_view.m_toolStep;
    double wx = 0, wy = 0, wz = 0;
    m_view.ScreenToWorld(x, y, wx, wy, wz);
    // The world point is relative to the view's origin, so the origin is passed along with it.
    const TwoPointPickStep s =
        TwoPointRelease(mode, counter, wx, wy, g.m_originX, g.m_originY, *mesh, m_view.m_firstPick, m_view.m_secondPick);
    CGLStructuredMeshPlane* plane = m_view.m_renderer->CurrentPlane();
    // After the first pick the plane's range is a single index pair, for example 5..5 by 9..9, and
    // its markers are switched on to show it. ReturnToPan switches them off again.
    if (s.step == 1) {
        if (plane) {
            plane->SetIJRange(s.i, s.i, s.j, s.j);
            plane->m_showPointMarkers = 1;
        }
        m_view.OnDraw();
    } else if (s.step == 2) {
        // A hook that takes the range also takes over the counter, which is left as it is here.
        if (auto hook = MouseHooks().rangePicks.find(mode); hook != MouseHooks().rangePicks.end() && hook->second)
            hook->second(m_view, mode, s.i1, s.i2, s.j1, s.j2);
        else
            counter = 0;  // no tool took the range: start over
    } else {
        // Any other step value ends the pick, so the next release counts as a first one.
        counter = 0;
    }
}

namespace {

// The toolkit gives the pointer in the screen's logical pixels; the viewport, the picture and
// every pick are in the window's own pixels, the content scale factor more.
wxPoint ViewPixel(const wxWindow& view, const wxMouseEvent& e)
{
    // At a scale of 1.5 a pointer at x 101 gives 151.5, which lround makes 152.
    const double scale = view.GetContentScaleFactor();
    return {static_cast<int>(std::lround(e.GetX() * scale)), static_cast<int>(std::lround(e.GetY() * scale))};
}

// Turns the cursor number chosen by interaction::CursorFor into a stock cursor. A number not
// listed gets the pencil.
wxCursor CursorOf(int id)
{
    switch (id) {
    case 171: return wxCursor(wxCURSOR_MAGNIFIER);
    case 138: return wxCursor(wxCURSOR_HAND);
    case 252: return wxCursor(wxCURSOR_SIZING);
    case 179: return wxCursor(wxCURSOR_POINT_RIGHT);
    case 164: return wxCursor(wxCURSOR_IBEAM);
    case 195: case 196: case 208: return wxCursor(wxCURSOR_CROSS);
    case 180: return wxCursor(wxCURSOR_ARROW);
    default: return wxCursor(wxCURSOR_PENCIL);
    }
}

}

void CORVA_GUIView::ShowPointInfoAt(int x, int y)
{
    if (!m_mainFrame || !m_renderer)
        return;
    // Kept so that RefreshPointInfo can read the same pixel again after the displayed variable has
    // changed.
    m_readoutPoint = std::array<int, 2>{x, y};
    double wx = 0, wy = 0, wz = 0;
    ScreenToWorld(x, y, wx, wy, wz);
    // ScreenToWorld gives coordinates relative to the origin, while the planes are asked with the
    // full ones.
    wx += Global().m_originX;
    wy += Global().m_originY;
    std::wstring text, widest;
    if (Global().m_modelKind == 6) {
        // The plane the bar's list chooses in the orientation on show: the one drawn, never
        // another orientation's that happens to be first in the scene.
        const int k = g_planeCombo ? g_planeCombo->GetSelection() : -1;
        // Orientation 1 takes the JK planes, 2 the KI planes and any other value the IJ planes.
        const std::vector<CGLStructuredMeshPlane*>& slots =
            m_planeOrientation == 1 ? m_planeJK : m_planeOrientation == 2 ? m_planeKI : m_planeIJ;
        // The selection is -1 without a list or a choice, and a slot may be null. In both cases
        // the strings stay empty and the readout is cleared.
        if (k >= 0 && static_cast<std::size_t>(k) < slots.size())
            if (const CGLStructuredMeshPlane* plane = slots[static_cast<std::size_t>(k)]) {
                text = plane->GetCursorValueText(wx, wy);
                widest = plane->WidestCursorInfo();
            }
    } else if (CGLStructuredMeshPlane* plane = m_renderer->CurrentPlane()) {
        text = plane->GetCursorInfo(wx, wy);
        widest = plane->WidestCursorInfo();
    }
    m_mainFrame->SetPointInfoText(text, widest);
}

void CORVA_GUIView::RefreshPointInfo()
{
    // Does nothing until a point has been read once, and afterwards only while a mesh or shape
    // layers are loaded.
    if (m_readoutPoint && (Global().m_geometryLoaded != 0 || Global().m_shapeLayersLoaded != 0))
        ShowPointInfoAt((*m_readoutPoint)[0], (*m_readoutPoint)[1]);
}

void CORVA_GUIView::ForgetPointInfo()
{
    // Dropped along with the text, or the next RefreshPointInfo would bring the readout back.
    m_readoutPoint.reset();
    if (m_mainFrame)
        m_mainFrame->SetPointInfoText(L"");
}

void CORVA_GUIView::BindMouseHandlers()
{
    // Created before the bindings, because the button and motion handlers use m_mouse without
    // testing it.
    m_mouse = std::make_shared<CViewMouse>(*this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        // Key events go to the window with the focus, so a click is what makes Delete, Escape and
        // the arrow keys reach the view.
        SetFocus();
        const wxPoint p = ViewPixel(*this, e);
        m_mouse->Dispatch().OnLButtonDown(m_mouse->State(), p.x, p.y);
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        e.Skip();
        const wxPoint p = ViewPixel(*this, e);
        m_mouse->Dispatch().OnMouseMove(m_mouse->State(), e.LeftIsDown(), p.x, p.y);
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        e.Skip();
        const wxPoint p = ViewPixel(*this, e);
        m_mouse->Dispatch().OnLButtonUp(m_mouse->State(), p.x, p.y);
    });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
        e.Skip();
        const wxPoint p = ViewPixel(*this, e);
        m_mouse->Dispatch().OnLButtonDblClk(m_mouse->State(), p.x, p.y);
    });
    // A capture taken away (another window, a dialog) ends the drag without a commit.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    // The cursor is worked out from the mode and both counters each time it is asked for, so code
    // that changes the mode does not have to set it.
    Bind(wxEVT_SET_CURSOR, [this](wxSetCursorEvent& e) {
        e.SetCursor(CursorOf(interaction::CursorFor(m_interactionMode, m_toolStep, m_rectangleStep)));
    });
    InstallPickingSteps(MouseHooks());
}

void CORVA_GUIView::OnDeleteKey(wxKeyEvent& event)
{
    // OnKeyDown passes on every key but Escape, so the choice of key is made here.
    if (event.GetKeyCode() != WXK_DELETE || !m_mouse || !m_renderer)
        return;
    m_mouse->Annotations().DeleteKey();
}

void CORVA_GUIView::ReturnToPan(bool redraw)
{
    // Without a dispatch to cancel, a capture still held is freed directly, or the view would go
    // on receiving all pointer input.
    if (m_mouse && m_renderer)
        m_mouse->Dispatch().Cancel();
    else if (HasCapture())
        ReleaseMouse();
    // Read before the counters are cleared below, because the markers are hidden only if a pick
    // was under way.
    const bool picking = m_toolStep != 0 || m_rectangleStep != 0;
    // Has to run while m_interactionMode still holds the old mode, which decides whose polygon is
    // dropped: the current plane's for kDemArea, otherwise that of RegionPlane().
    if (m_polygonOpen && m_renderer) {
        // The polygon being clicked is the head one; the stored ones behind it stay.
        CGLStructuredMeshPlane* plane =
            m_interactionMode == interaction::kDemArea ? m_renderer->CurrentPlane() : RegionPlane();
        if (plane && plane->FirstPolygon())
            plane->DeleteFirstPolygon();
    }
    if (picking && m_renderer)
        if (CGLStructuredMeshPlane* plane = m_renderer->CurrentPlane())
            plane->m_showPointMarkers = 0;
    m_toolStep = 0;
    m_rectangleStep = 0;
    m_polygonOpen = 0;
    m_areaVertexCount = 0;
    m_interactionMode = interaction::kPan;
    if (redraw && m_renderer)
        OnDraw();
}

void CORVA_GUIView::CloseProbeWindow()
{
    CloseModeless(m_probeDialog);
    // Another tool chosen while the window was open keeps its mode and counters. The picture is
    // not redrawn here.
    if (m_interactionMode == interaction::kProbe || m_interactionMode == interaction::kPolylinePick)
        ReturnToPan(false);
}

void CORVA_GUIView::OnTextChanged()
{
    if (m_mouse && m_renderer)
        m_mouse->Annotations().TextChanged();
}
