// The view's show/hide commands of the "View" tool bar and menus.
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/warehouse.h"
#include "render/renderer.h"
#include "render/view/display_toggles.h"
#include "shell/bar_controls.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"

namespace {

// Each id listed here gets the same command handler and the same update handler, which tell the
// switches apart by the event's id.
const int kPlaneSwitches[] = {toggles::kBoundary,      toggles::kMesh,           toggles::kMeshColors,
                              toggles::kVectors,       toggles::kUniformVectors, toggles::kVectorColors,
                              toggles::kShading,       toggles::kContourLines,   toggles::kFloodedContour,
                              toggles::kFloodAndLines, toggles::kContourColors};
const int kSceneSwitches[] = {toggles::kPoints, toggles::kLegend, toggles::kTitle, toggles::kTime, toggles::kAxes};
// Indexed by the plane orientation: 0 is IJ, 1 is JK and 2 is KI.
const wchar_t* const kSetNames[3] = {L"Plane_IJ", L"Plane_JK", L"Plane_KI"};

}

// Collects the planes a switch acts on, afresh for each event, so no pointer to a deleted plane is
// kept between events. Without a renderer the targets stay at their defaults, and `selected` and
// `base` are looked up for model kind 6 only.
toggles::Targets CORVA_GUIView::ToggleTargets()
{
    toggles::Targets t;
    if (!m_renderer)
        return t;
    t.current = m_renderer->CurrentPlane();
    t.kind6 = Global().m_modelKind == 6;
    if (t.kind6) {
        const std::vector<CGLStructuredMeshPlane*>* slots[3] = {&m_planeIJ, &m_planeJK, &m_planeKI};
        // An orientation outside 0 to 2 falls back to the IJ planes, so the array is never read
        // past its end.
        const auto& s = *slots[m_planeOrientation >= 0 && m_planeOrientation < 3 ? m_planeOrientation : 0];
        const int k = g_planeCombo ? g_planeCombo->GetSelection() : -1;
        // The list control and the plane vector are separate, so the index is checked against the
        // vector: with three planes, -1 or 3 gives no selected plane.
        t.selected = k >= 0 && static_cast<std::size_t>(k) < s.size() ? s[static_cast<std::size_t>(k)] : nullptr;
        if (CGLPlaneSet* set = m_renderer->FindPlaneSet(kSetNames[m_planeOrientation % 3]))
            t.base = set->GetFirstPlane();
    }
    return t;
}

CGLStructuredMeshPlane* CORVA_GUIView::ProjectPlane()
{
    // The case's plane is sought in the first set under the project key; without a renderer or a
    // set the result is nullptr.
    CGLPlaneSet* set = m_renderer ? m_renderer->FindPlaneSetByIndex(0) : nullptr;
    // Found where it is: the bars' updates ask for it at every idle time, and a lookup that
    // brought it to the front would make the case plane the current plane.
    return set ? const_cast<CGLStructuredMeshPlane*>(set->Planes().Peek(Global().m_projectKey)) : nullptr;
}

void CORVA_GUIView::BindDisplayToggles()
{
    for (int command : kPlaneSwitches) {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            // The switch is applied first and answers which bar controls have to follow. A
            // negative value means that the control keeps its state.
            const toggles::BarFollow follow =
                toggles::ApplyPlaneSwitch(e.GetId(), ToggleTargets(), CasePlaneStore(), ViewAxes(), m_vectorOverlay);
            // Setting the box from code sends no check box event; otherwise its handler would send
            // this command again and the switch would flip without end.
            if (follow.meshCheck >= 0 && g_meshCheck)
                g_meshCheck->SetValue(follow.meshCheck != 0);
            if (follow.vectorCheck >= 0 && g_vectorCheck)
                g_vectorCheck->SetValue(follow.vectorCheck != 0);
            // The type must exist in the list: with four entries 0 to 3 are taken, and a list not
            // yet filled is left alone.
            if (follow.plotType >= 0 && g_plotTypeCombo && follow.plotType < int(g_plotTypeCombo->GetCount()))
                g_plotTypeCombo->SetSelection(follow.plotType);
            OnDraw();
        }, command);
    }
    for (int command : kPlaneSwitches)
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            // Asked again at each idle update, so buttons and menu items follow changes made
            // elsewhere.
            const toggles::UpdateState u =
                toggles::PlaneSwitchState(e.GetId(), ToggleTargets(), Global().m_geometryLoaded != 0, ProjectPlane());
            e.Enable(u.enabled);
            e.Check(u.checked);
        }, command);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (!m_renderer)
            return;
        const bool kind6 = Global().m_modelKind == 6;
        // The lookup's result is dropped: it is made for its effect on the set, and therefore
        // comes before CurrentPlane() is read below. Orientation 1 looks for "Working Plane_JK".
        if (kind6)
            if (CGLPlaneSet* set = m_renderer->FindPlaneSet(kSetNames[m_planeOrientation % 3]))
                set->FindPlane(std::wstring(L"Working ") + kSetNames[m_planeOrientation % 3]);
        // One less than the level count, but not below 0.
        const int below = std::max(Global().m_levelCount - 1, 0);
        // Also limited by the planes that exist, so the array is not read past its end: 5 levels
        // with 7 planes give 4, with 3 planes 3. Other model kinds pass 0 and leave the array
        // unread.
        const int count = kind6 ? std::min(below, int(m_planeIJ.size())) : 0;
        toggles::ApplyDryArea(m_renderer->CurrentPlane(), ProjectPlane(), m_planeIJ.data(), count);
        OnDraw();
    }, toggles::kDryArea);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        const toggles::UpdateState u =
            toggles::PlaneSwitchState(toggles::kDryArea, ToggleTargets(), Global().m_geometryLoaded != 0, ProjectPlane());
        e.Enable(u.enabled);
        e.Check(u.checked);
    }, toggles::kDryArea);

    for (int command : kSceneSwitches) {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            if (!m_renderer)
                return;
            toggles::ApplySceneSwitch(e.GetId(), *m_renderer, Global());
            OnDraw();
        }, command);
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            // Enabling asks only for loaded geometry, whereas the check mark needs the renderer
            // and tests it before using it.
            e.Enable(Global().m_geometryLoaded != 0);
            e.Check(m_renderer && toggles::SceneSwitchChecked(e.GetId(), *m_renderer, Global()));
        }, command);
    }

    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        // The new visibility is the opposite of what the frame reports, so no flag of its own has
        // to be kept in step.
        if (m_mainFrame)
            m_mainFrame->ShowBar(CMainFrame::kFileViewBar, !m_mainFrame->IsBarVisible(CMainFrame::kFileViewBar));
        if (CFFOrva2d_eem* manager = CaseManager())
            manager->SetModelView(1);
        OnDraw();
    }, toggles::kModelView);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().m_geometryLoaded != 0);
        // Read from the bar itself, so the mark is also right when the bar was closed in another
        // way.
        e.Check(m_mainFrame && m_mainFrame->IsBarVisible(CMainFrame::kFileViewBar));
    }, toggles::kModelView);
}
