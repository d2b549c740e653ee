// The flow overlays of the display tool bar: shear-stress vectors (33110), streamlines
// (33112) and animated streamlines (33113). The animated vector field (33111) has no handler:
// CORVA_GUIView::OnUpdateAlwaysDisabled keeps it disabled.
#include <GL/gl.h>

#include <wx/event.h>
#include <wx/utils.h>

#include "datastore/field_set.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/warehouse.h"
#include "platform/seams.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "render/plot_axes.h"
#include "render/renderer.h"
#include "render/view/display_toggles.h"
#include "shell/orva_gui_view.h"

namespace {

// Puts flow drawings over the mesh plane and toggles them from the menu. The two still overlays
// work through flags on the plane: a command flips the flag and calls OnDraw, and the update
// handlers read the same flag back for the check mark. Streamlines are traced once per plane and
// kept until DiscardStreamlines drops them. The animated run instead draws its own frames in a
// loop and leaves the normal picture behind it.
constexpr int kShearVectors = 33110, kStreamlines = 33112, kAnimatedStreamlines = 33113;
constexpr int kAnimationFrames = 1000;

}

void CORVA_GUIView::BindFlowOverlayCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnShowShearVectors(); }, kShearVectors);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnShowStreamlines(); }, kStreamlines);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnShowAnimatedStreamlines(); }, kAnimatedStreamlines);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // Update events can arrive while there is no renderer, so a missing plane simply leaves
        // the item unchecked.
        CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
        e.Enable(Global().m_geometryLoaded != 0);
        e.Check(plane && plane->m_showVectors && m_vectorOverlay == 1);
    }, kShearVectors);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
        e.Enable(Global().m_geometryLoaded != 0);
        e.Check(plane && plane->m_showStreamlines);
    }, kStreamlines);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().m_geometryLoaded != 0);
        e.Check(m_animatedStreamlines != 0);
    }, kAnimatedStreamlines);
}

void CORVA_GUIView::OnShowShearVectors()
{
    CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
    if (plane) {
        // The flag is cleared only if the vectors on screen are the shear ones: shown with
        // m_vectorOverlay at 1 gives 0, but shown with another overlay value gives 1, which
        // switches the source instead of hiding.
        plane->m_showVectors = plane->m_showVectors && m_vectorOverlay == 1 ? 0 : 1;
        if (CGLPlotXYZAxis* axes = m_renderer->Axes())
            axes->SetPanOffset(0, 0);
        const PlaneStore store = CasePlaneStore();
        CWHFieldSet* fields = store.Fields();
        if (fields && fields->GetScalarField(L"X Shear Stress") && fields->GetScalarField(L"Y Shear Stress")) {
            plane->m_sources.SetVectors(L"X Shear Stress", L"Y Shear Stress");
            BindPlane(*plane, store);
            m_vectorOverlay = 1;
        }
    }
    OnDraw();
}

void CORVA_GUIView::OnShowStreamlines()
{
    CGLStructuredMeshPlane* plane = nullptr;
    // With model kind 6 the target is the plane selected for the toggles, and an orientation
    // outside 0 to 2 leaves no target, so the command only redraws.
    if (Global().m_modelKind == 6) {
        if (m_planeOrientation >= 0 && m_planeOrientation <= 2)
            plane = ToggleTargets().selected;
    } else if (m_renderer) {
        plane = m_renderer->CurrentPlane();
    }
    if (plane) {
        if (plane->m_showStreamlines) {
            plane->m_showStreamlines = 0;  // the traced streamlines stay with the plane
        } else {
            // Tracing is paid for on the first showing, or the first after a discard; hiding and
            // showing again reuses the lines.
            if (!plane->HasStreamlines()) {
                orva::WaitCursorScope wait;
                CProgressBar progress(L"Initilizing Streamline...", 1);
                plane->ComputeStreamlines();
            }
            plane->m_showStreamlines = 1;
            m_renderer->m_streamlineAnimation = 0;
        }
    }
    OnDraw();
}

// Drops the traces of every plane in every set and hides them, so the next toggle computes them
// afresh. RenderHistoryFrame relies on this after reading a frame, because lines traced in the
// previous frame's flow would no longer match.
void CORVA_GUIView::DiscardStreamlines()
{
    if (!m_renderer)
        return;
    for (CGLPlaneSet& set : m_renderer->PlaneSets())
        for (CGLStructuredMeshPlane& plane : set.Planes()) {
            plane.DiscardStreamlines();
            plane.m_showStreamlines = 0;
        }
}

void CORVA_GUIView::OnShowAnimatedStreamlines()
{
    // The loop below issues its drawing directly and swaps the buffers itself, so the view's
    // context has to be current first.
    if (!m_renderer || !MakeCurrent())
        return;
    m_renderer->m_streamlineAnimation = 1;
    ClearPicture();
    if (CGLStructuredMeshPlane* plane = m_renderer->CurrentPlane()) {
        const CGLRenderer& r = *m_renderer;
        // Escape ends the run early: on a large mesh the 1000 frames take minutes.
        for (int frame = 0; frame < kAnimationFrames && !wxGetKeyState(WXK_ESCAPE); ++frame) {
            ClearPicture();
            plane->Draw(r.m_view2D, r.m_frameOn, r.m_texturesOn, r.m_fastDraw, 0, 1, r.m_waterTextureKind);
            plane->DrawStreamlines(1);
            SwapBuffers();
        }
    }
    // Reached after the full count and after Escape alike, so the closing redraw is never made in
    // animation mode.
    m_renderer->m_streamlineAnimation = 0;
    OnDraw();
}
