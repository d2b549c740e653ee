// The view's side of the "Display Options" sheet: "Options..." on the current plane (the
// plane chosen in the 3D bar for the 3D kind) and what OK leaves behind, the sheet's Apply
// and rotation notifications, the legend's double click, and the contour-label tools.
#include <wx/event.h>

#include "platform/dialog_seam.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "render/view/display_options.h"
#include "render/view/plane_controls.h"
#include "shell/bar_controls.h"
#include "shell/orva_gui_view.h"
#include "shell/view_3d_planes.h"
#include "shell/view_mouse.h"
#include "tools/interaction_modes.h"

namespace {

constexpr int kOptions = 32960, kAddContourLabelCommand = 32958, kDeleteContourLabelCommand = 32957;

// Lets the sheet reach the view while it is open. It lives on the stack of RunDisplayOptions, so
// its address is good only until that call returns.
class ViewOptionsHost : public IDisplayOptionsHost {
public:
    explicit ViewOptionsHost(CORVA_GUIView& view) : m_view(view) {}
    void OnDisplayOptionsApplied() override { m_view.OnDisplayOptionsApplied(); }
    void OnRotationChanged(int sliderId) override { m_view.OnRotationChanged(sliderId); }
    bool MakeCurrent() override { return m_view.MakeCurrent(); }

private:
    CORVA_GUIView& m_view;
};

// The range the legend shows, taken before the sheet runs to tell a range the user typed.
struct ShownRange {
    // Both stay 0 when there is no renderer or no legend to read.
    double minimum = 0, maximum = 0;
    explicit ShownRange(CORVA_GUIView& view)
    {
        if (const CGLPlotLegend* legend = view.m_renderer ? view.m_renderer->Legend() : nullptr) {
            minimum = legend->m_minimum;
            maximum = legend->m_maximum;
        }
    }
    // The player keeps a range other than this one as the user's.
    void KeepTyped(CORVA_GUIView& view, double lo, double hi) const
    {
        // An exact comparison is enough, since an untouched range comes back as the same numbers.
        // With 0 to 5 shown, 0 to 6 goes to the player and 0 to 5 does not.
        if (lo != minimum || hi != maximum)
            view.TakeTypedRangeIntoPlayer(lo, hi);
    }
};

}

void CORVA_GUIView::BindDisplayOptionsCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDisplayOptions(); }, kOptions);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAddContourLabel(); }, kAddContourLabelCommand);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteContourLabel(); }, kDeleteContourLabelCommand);
    for (int command : {kAddContourLabelCommand, kDeleteContourLabelCommand})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            const CGlobalData& g = Global();
            // Either kind of loaded data enables the label tools.
            const bool loaded = g.m_geometryLoaded != 0 || g.m_shapeLayersLoaded != 0;
            e.Enable(loaded);
            // The check mark follows the interaction mode, so choosing one tool unchecks the other
            // without further code.
            if (loaded)
                e.Check(m_interactionMode == interaction::ModeOfCommand(e.GetId()));
        }, command);
    // The hook is shared by views and gets the one concerned as its argument, hence no capture.
    // Its result tells the caller whether the sheet ended with OK.
    MouseHooks().editLegend = [](CORVA_GUIView& view) {
        CGLStructuredMeshPlane* plane = view.m_current2dPlane;
        // Must be read before the sheet runs; afterwards the range shown before could no longer be
        // told from the new one.
        const ShownRange shown(view);
        if (!view.RunDisplayOptions(4, plane))
            return false;
        if (plane)
            shown.KeepTyped(view, plane->m_rangeMin, plane->m_rangeMax);
        return true;
    };
}

// True only when the sheet was closed with OK; a missing renderer counts as a cancel. The request
// points at locals and view members, so nothing may hold on to it after the dialog returns.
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
    // The sheet's side works on this copy. It goes back into the view at the end, after OK, so a
    // cancel drops the changes.
    PlaneVectorDefaults defaults = FromView(m_planeDefaults);
    DisplayOptionsView options;
    options.current2dPlane = m_current2dPlane;
    options.planeOrientation = m_planeOrientation;
    options.planeListSelection = g_planeCombo ? g_planeCombo->GetSelection() : -1;
    options.planeSlots = {&m_planeIJ, &m_planeJK, &m_planeKI};
    options.displayedField = m_displayedField;
    options.vectorDefaults = &defaults;
    // Decides which plane the sheet edits. The same `options` and the result go to
    // FinishDisplayOptions, so they must stay unchanged in between.
    const DisplayOptionsPlanes planes = PrepareDisplayOptions(Global(), *m_renderer, options);
    const ShownRange shown(*this);
    // The renderer is tested again because events are handled while the sheet is open and the
    // view's state can change meanwhile.
    if (!RunDisplayOptions(0, planes.edited) || !m_renderer)
        return;
    FinishDisplayOptions(Global(), *m_wareHouse, *m_renderer, options, planes);
    // There may be no plane to edit; then no range can have been typed for one.
    if (planes.edited)
        shown.KeepTyped(*this, planes.edited->m_rangeMin, planes.edited->m_rangeMax);
    ToView(defaults, m_planeDefaults);
    OnDraw();
}

long CORVA_GUIView::OnDisplayOptionsApplied()
{
    if (m_renderer) {
        // Read before the applied options are taken over, so that KeepTyped compares the legend
        // before and after that step.
        const ShownRange shown(*this);
        TakeAppliedDisplayOptions(Global(), *m_wareHouse, *m_renderer);
        if (const CGLPlotLegend* legend = m_renderer->Legend())
            shown.KeepTyped(*this, legend->m_minimum, legend->m_maximum);
    }
    OnDraw();
    // The result carries no information; ViewOptionsHost ignores it.
    return 0;
}

long CORVA_GUIView::OnRotationChanged(int sliderId)
{
    (void)sliderId;
    // Which slider moved makes no difference, as the whole scene is drawn again.
    OnDraw();
    return 0;
}

void CORVA_GUIView::OnAddContourLabel()
{
    // Only sets the mode; the update handler bound above then shows the tool as checked.
    m_interactionMode = interaction::kAddContourLabel;
}

void CORVA_GUIView::OnDeleteContourLabel()
{
    m_interactionMode = interaction::kDeleteContourLabel;
}
