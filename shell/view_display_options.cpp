// The view's side of the "Display Options" sheet: "Options..." on the current plane (the
// plane chosen in the 3D bar for the 3D kind) and what OK leaves behind, the sheet's Apply
// and rotation notifications, the legend's double click, and the contour-label tools.
#include <wx/event.h>

#include "platform/dialog_seam.h"
#include "render/renderer.h"
#include "render/view/display_options.h"
#include "render/view/plane_controls.h"
#include "shell/bar_controls.h"
#include "shell/orva_gui_view.h"
#include "shell/view_3d_planes.h"
#include "tools/interaction_modes.h"
#include "tools/ui/view_mouse.h"

namespace {

constexpr int kOptions = 32960, kAddContourLabel = 32958, kDeleteContourLabel = 32957;

class ViewOptionsHost : public IDisplayOptionsHost {
public:
    explicit ViewOptionsHost(CORVA_GUIView& view) : m_view(view) {}
    void OnDisplayOptionsApplied() override { m_view.OnDisplayOptionsApplied(); }
    void OnRotationChanged(int sliderId) override { m_view.OnRotationChanged(sliderId); }
    bool MakeCurrent() override { return m_view.MakeCurrent(); }

private:
    CORVA_GUIView& m_view;
};

}

void CORVA_GUIView::BindDisplayOptionsCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDisplayOptions(); }, kOptions);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAddContourLabel(); }, kAddContourLabel);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteContourLabel(); }, kDeleteContourLabel);
    for (int command : {kAddContourLabel, kDeleteContourLabel})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            const CGlobalData& g = Global();
            const bool loaded = g.m_geometryLoaded != 0 || g.m_shapeLayersLoaded != 0;
            e.Enable(loaded);
            if (loaded)
                e.Check(m_interactionMode == interaction::ModeOfCommand(e.GetId()));
        }, command);
    MouseHooks().editLegend = [](CORVA_GUIView& view) {
        return view.RunDisplayOptions(4, view.m_current2dPlane);
    };
}

bool CORVA_GUIView::RunDisplayOptions(int startPage, CGLStructuredMeshPlane* plane)
{
    if (!m_renderer)
        return false;
    ViewOptionsHost host(*this);
    DisplayOptionsRequest request{startPage, m_renderer.get(), plane, &Global(), &host};
    return orva::RunDialog(request) == orva::kDialogOk;
}

void CORVA_GUIView::OnDisplayOptions()
{
    if (!m_renderer)
        return;
    PlaneVectorDefaults defaults = FromView(m_planeDefaults);
    DisplayOptionsView options;
    options.current2dPlane = m_current2dPlane;
    options.planeOrientation = m_planeOrientation;
    options.planeListSelection = g_planeCombo ? g_planeCombo->GetSelection() : -1;
    options.planeSlots = {&m_planeIJ, &m_planeJK, &m_planeKI};
    options.displayedField = m_displayedField;
    options.historyRangeMode = m_historyRangeMode;
    options.vectorDefaults = &defaults;
    const DisplayOptionsPlanes planes = PrepareDisplayOptions(Global(), *m_renderer, options);
    if (!RunDisplayOptions(0, planes.edited) || !m_renderer)
        return;
    FinishDisplayOptions(Global(), *m_wareHouse, *m_renderer, options, planes);
    ToView(defaults, m_planeDefaults);
    OnDraw();
}

long CORVA_GUIView::OnDisplayOptionsApplied()
{
    if (m_renderer)
        TakeAppliedDisplayOptions(Global(), *m_wareHouse, *m_renderer);
    OnDraw();
    return 0;
}

long CORVA_GUIView::OnRotationChanged(int sliderId)
{
    (void)sliderId;
    OnDraw();
    return 0;
}

void CORVA_GUIView::OnAddContourLabel()
{
    m_interactionMode = interaction::kAddContourLabel;
}

void CORVA_GUIView::OnDeleteContourLabel()
{
    m_interactionMode = interaction::kDeleteContourLabel;
}
