// The view's navigation commands: the mouse modes, full size, step zoom and the wheel, the
// vertical scale, the arrow keys, the 2D/3D switch and the frame, light and texture
// switches, with the shared update rule of the commands that need loaded data.
#include <GL/gl.h>

#include <cmath>

#include <wx/event.h>

#include "render/plot_axes.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "tools/interaction_modes.h"
#include "tools/view_navigation.h"

namespace {

// Commands whose update rule is only that data are loaded.
const int kNeedsData[] = {32851, 32927, 32930, 33022, 33099, 33107, 33161, 33162, 32903, 33175, 32960,
                          32900, 32901, 32967, 57603, 32964, 33010, 32777, 32781, 33012, 33013, 33019,
                          33020, 33029, 33031, 33118, 33127, 33128, 33164, 33166, 33172};

// The renderer's axes object behind the navigation's view of the axes; the renderer (and
// its axes) may be replaced at any load, so each call looks them up.
class RendererAxes : public IViewAxes {
public:
    explicit RendererAxes(CORVA_GUIView& view) : m_view(view) {}
    void SetViewSpan(double width, double height) override
    {
        // Without a renderer or axes the call does nothing, and the same holds for the methods
        // below.
        if (CGLPlotXYZAxis* axes = Axes())
            axes->SetViewSpan(width, height);
    }
    void SetPanOffset(double dx, double dy) override
    {
        // The axes take whole pixels. lround rounds halves away from zero, so 12.6 becomes 13 and
        // -2.5 becomes -3.
        if (CGLPlotXYZAxis* axes = Axes())
            axes->SetPanOffset(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    }
    void MoveOrigin(double dx, double dy, int relative) override
    {
        // The relative flag comes last in the interface but first in the axes' own method.
        if (CGLPlotXYZAxis* axes = Axes())
            axes->MoveOrigin(relative, static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    }
    void UpdateTickLabels() override
    {
        if (CGLPlotXYZAxis* axes = Axes())
            axes->UpdateTickLabels();
    }

private:
    CGLPlotXYZAxis* Axes() { return m_view.m_renderer ? m_view.m_renderer->Axes() : nullptr; }
    CORVA_GUIView& m_view;
};

}

IViewAxes* CORVA_GUIView::ViewAxes()
{
    // Null tells the callers that there are no axes to adjust, so they can skip measuring the
    // screen span.
    if (!m_renderer || !m_renderer->Axes())
        return nullptr;
    // Made once and then kept. It refers to the view and not to the axes, so it remains usable
    // after the renderer is replaced.
    if (!m_axesAdapter)
        m_axesAdapter = std::make_shared<RendererAxes>(*this);
    return m_axesAdapter.get();
}

void CORVA_GUIView::BindNavigationCommands()
{
    for (int command : {32771, 32772, 32803, 32850, 32842}) {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            // The current mode goes in as well, since the new mode may depend on it and not on the
            // command alone.
            m_interactionMode = interaction::ModeAfterCommand(e.GetId(), m_interactionMode);
        }, command);
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            const CGlobalData& g = Global();
            // The last argument says whether a 3D view is on show, and is false while there is no
            // renderer.
            const auto u = interaction::NavigationModeUpdate(e.GetId(), m_interactionMode, g.DataLoaded(),
                                                             g.m_backgroundImageShown != 0,
                                                             m_renderer && !m_renderer->m_view2D);
            e.Enable(u.enabled);
            e.Check(u.checked);
        }, command);
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnZoomToFullSize(); }, 32773);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StepZoom(true); }, 32939);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StepZoom(false); }, 32940);
    // Zooming also makes sense for a background picture alone, so these commands do not insist on
    // loaded data.
    for (int command : {32773, 32939, 32940})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            e.Enable(Global().DataLoaded() || Global().m_backgroundImageShown != 0);
        }, command);

    for (int command : {32809, 32810}) {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            if (!m_renderer)
                return;
            // The next scale is worked out from the present one. The flag tells which of the two
            // commands came in.
            const double scale =
                navigation::VerticalScaleStep(m_renderer->m_zScale, Global().m_modelKind, e.GetId() == 32809);
            m_renderer->SetZScale(&scale);
            OnDraw();
        }, command);
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            // The vertical scale is offered in the 3D view only.
            e.Enable(Global().DataLoaded() && m_renderer && !m_renderer->m_view2D);
        }, command);
    }

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnView3D(); }, 32786);
    // The command switches both ways, so it stays enabled in either view and its check mark shows
    // that 3D is on.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().DataLoaded());
        e.Check(m_renderer && !m_renderer->m_view2D);
    }, 32786);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (!m_renderer)
            return;
        // Only 1 counts as on, so any other value is switched to 1.
        const int on = m_renderer->m_frameOn == 1 ? 0 : 1;
        m_renderer->SetFrame(&on);
        OnDraw();
    }, 32812);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().DataLoaded());
        e.Check(m_renderer && m_renderer->m_frameOn == 1);
    }, 32812);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        // The OpenGL calls below act on whichever context is current, so the view's own has to be
        // made current first. The frame switch above calls only the renderer and does without.
        if (!m_renderer || !MakeCurrent())
            return;
        const int on = m_renderer->m_lightOn == 1 ? 0 : 1;
        m_renderer->SetLighting(&on);
        // Switching on goes through SetupLighting, while switching off needs only the one OpenGL
        // flag cleared.
        if (on)
            m_renderer->SetupLighting();
        else
            glDisable(GL_LIGHTING);
        OnDraw();
    }, 32811);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().DataLoaded() && m_renderer && !m_renderer->m_view2D);
        e.Check(m_renderer && m_renderer->m_lightOn == 1);
    }, 32811);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (!m_renderer || !MakeCurrent())
            return;
        const int on = m_renderer->m_texturesOn == 1 ? 0 : 1;
        m_renderer->SetTextures(&on);
        if (on)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        OnDraw();
    }, 32813);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // Textures are not offered for model kind 6, whatever is loaded.
        e.Enable(Global().DataLoaded() && Global().m_modelKind != 6);
        e.Check(m_renderer && m_renderer->m_texturesOn == 1);
    }, 32813);

    // Only the enabling is bound here, with one shared handler for the whole table.
    for (int command : kNeedsData)
        Bind(wxEVT_UPDATE_UI, &CORVA_GUIView::OnUpdateNeedsData, this, command);

    Bind(wxEVT_MOUSEWHEEL, &CORVA_GUIView::OnMouseWheel, this);
    Bind(wxEVT_KEY_DOWN, &CORVA_GUIView::OnKeyDown, this);
}

void CORVA_GUIView::OnUpdateNeedsData(wxUpdateUIEvent& event)
{
    event.Enable(Global().DataLoaded());
}

void CORVA_GUIView::OnZoomToFullSize()
{
    CGlobalData& g = Global();
    // The extent is set first, so the spans handed to the axes below are measured after the
    // change.
    navigation::ZoomToFullSize(g, m_viewExtent);
    if (IViewAxes* axes = ViewAxes()) {
        double x0 = 0, y0 = 0, z = 0, x1 = 0, y1 = 0, y2x = 0, y2 = 0;
        // Three corners are enough: lower left and lower right give the width, lower left and
        // upper left the height. With the lower corners at x 100 and 740 the width is 640. The
        // window limits are full coordinates, so the origin is taken off before each call.
        WorldToScreen(g.m_windowXMin - g.m_originX, g.m_windowYMin - g.m_originY, x0, y0, z);
        WorldToScreen(g.m_windowXMax - g.m_originX, g.m_windowYMin - g.m_originY, x1, y1, z);
        WorldToScreen(g.m_windowXMin - g.m_originX, g.m_windowYMax - g.m_originY, y2x, y2, z);
        // Absolute values, because the difference may be negative depending on which way the
        // screen's axis counts.
        axes->SetViewSpan(std::abs(x1 - x0), std::abs(y2 - y0));
        // The full view starts unshifted, so an earlier pan offset and origin move are both
        // cleared.
        axes->SetPanOffset(0, 0);
        axes->MoveOrigin(0, 0, 0);
    }
    // The picture goes back to its whole box along with the mesh, even while it is hidden.
    m_imageViewBox = m_imageBox;
    OnDraw();
}

void CORVA_GUIView::StepZoom(bool zoomIn)
{
    CGlobalData& g = Global();
    navigation::StepZoom(g, m_viewExtent, zoomIn);
    if (IViewAxes* axes = ViewAxes()) {
        double x0 = 0, y0 = 0, z = 0, x1 = 0, y1 = 0, y2x = 0, y2 = 0;
        // m_viewExtent holds the two x limits and then the two y limits. They are passed as they
        // stand, without taking off the origin as the full zoom has to do.
        WorldToScreen(m_viewExtent[0], m_viewExtent[2], x0, y0, z);
        WorldToScreen(m_viewExtent[1], m_viewExtent[2], x1, y1, z);
        WorldToScreen(m_viewExtent[0], m_viewExtent[3], y2x, y2, z);
        // Only the span is renewed. The pan offset and the axes' origin keep their values, unlike
        // after a zoom to full size.
        axes->SetViewSpan(std::abs(x1 - x0), std::abs(y2 - y0));
    }
    // The picture has a view box of its own, so its x pair and y pair are stepped in the same
    // direction to follow the mesh.
    if (g.m_backgroundImageShown) {
        navigation::StepZoomPair(m_imageViewBox[0], m_imageViewBox[1], zoomIn);
        navigation::StepZoomPair(m_imageViewBox[2], m_imageViewBox[3], zoomIn);
    }
    OnDraw();
}

void CORVA_GUIView::OnMouseWheel(wxMouseEvent& event)
{
    const int delta = event.GetWheelRotation();
    // Only the sign of the rotation counts: 120 and 240 both give one step in, and -120 gives one
    // step out.
    if (Global().DataLoaded() && delta != 0 && m_renderer) {
        // Fast drawing is asked for in the 3D view only; a 2D view keeps the setting it has.
        if (!m_renderer->m_view2D) {
            const int fast = 1;
            m_renderer->SetFastDraw(&fast);
        }
        StepZoom(delta > 0);
    }
    // Passed on in every case, including when nothing was zoomed.
    event.Skip();
}

void CORVA_GUIView::OnKeyDown(wxKeyEvent& event)
{
    // Tested before anything else, so Escape leaves a tool even with no data loaded. The key is
    // used up here and not passed on.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        ReturnToPan();
        return;
    }
    if (Global().DataLoaded() && m_renderer && !m_renderer->m_view2D) {
        // Has a value only if one of the four cases matched, so it may be read only while arrow is
        // true.
        navigation::ArrowKey key;
        bool arrow = true;
        switch (event.GetKeyCode()) {
        case WXK_LEFT: key = navigation::ArrowKey::Left; break;
        case WXK_RIGHT: key = navigation::ArrowKey::Right; break;
        case WXK_UP: key = navigation::ArrowKey::Up; break;
        case WXK_DOWN: key = navigation::ArrowKey::Down; break;
        default: arrow = false; break;
        }
        if (arrow) {
            // RotateByArrow changes these copies, and the setters then hand both angles back to
            // the renderer.
            double x = m_renderer->m_rotationX, z = m_renderer->m_rotationZ;
            navigation::RotateByArrow(key, x, z);
            m_renderer->SetRotationX(&x);
            m_renderer->SetRotationZ(&z);
            OnDraw();
        }
    }
    // Reached by the arrow keys too, as OnDeleteKey does its own filtering. Skip then leaves the
    // key to other handlers.
    OnDeleteKey(event);
    event.Skip();
}

// Switches from the present view to the other one. SwitchView works out all the new settings from
// the old state first, and the rest of the method only applies them.
void CORVA_GUIView::OnView3D()
{
    if (!m_renderer || !MakeCurrent())
        return;
    CGlobalData& g = Global();
    const navigation::ViewSwitch s =
        navigation::SwitchView(m_renderer->m_view2D != 0, g.m_modelKind, g.m_showAxes, g.m_rotationZ2D);
    m_renderer->SetLighting(&s.lightOn);
    m_renderer->SetRotationX(&s.rotationX);
    // The Y angle is left as the user has it when the switch asks for that; the X and Z angles are
    // always replaced.
    if (!s.keepRotationY)
        m_renderer->SetRotationY(&s.rotationY);
    m_renderer->SetRotationZ(&s.rotationZ);
    m_renderer->Set2DView(&s.view2D);
    if (s.setupLighting)
        m_renderer->SetupLighting();
    // A flag separate from setupLighting, so a switch that sets neither leaves OpenGL's light
    // state untouched.
    if (s.disableLighting) {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_NORMALIZE);
    }
    if (s.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Stored before the zoom below, because OnZoomToFullSize passes the same global data to the
    // fitting code.
    g.m_marginTop = s.marginTop;
    g.m_marginBottom = s.marginBottom;
    g.m_marginLeft = s.marginLeft;
    g.m_marginRight = s.marginRight;
    if (s.zoomFull) {
        OnZoomToFullSize();
        // A zoom box or another mode chosen in the old view does not carry over when the picture
        // is refitted.
        m_interactionMode = interaction::kPan;
    }
    OnDraw();
}
