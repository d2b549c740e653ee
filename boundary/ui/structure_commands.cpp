// The view's structure and point-discharge commands: each sets its interaction mode, and
// the tools of those modes run on the picks and clicks the view's mouse delivers.
#include <wx/event.h>

#include "boundary/structure_tools.h"
#include "boundary/ui/structure_dialogs.h"
#include "datastore/global_data.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_mouse.h"
#include "shell/view_services.h"
#include "tools/interaction_modes.h"

namespace {

struct ModeCommand {
    int id;
    bool structure;  // the structure tools also show the node strings
};

// The first three commands also switch the node strings on; the other three leave them as they
// are.
const ModeCommand kCommands[] = {{33007, true}, {33008, true}, {33119, true},
                                 {33043, false}, {33044, false}, {33045, false}};

// Gives the structure tools their access to the view without letting them depend on its class. It
// is created on the stack for one tool call and holds the view by reference, so a tool must not
// keep it. Where there is no renderer or current plane, showing and hiding the range do nothing.
class ViewToolHost : public boundary::IStructureToolView {
public:
    explicit ViewToolHost(CORVA_GUIView& view) : m_view(view) {}
    CFFOrva2d_eem* Manager() override { return m_view.CaseManager(); }
    int ModelKind() const override { return m_view.Global().m_modelKind; }
    void ShowRange(int i1, int i2, int j1, int j2) override
    {
        if (CGLStructuredMeshPlane* plane = Plane()) {
            plane->SetIJRange(i1, i2, j1, j2);
            plane->m_showPointMarkers = 1;
        }
    }
    void HideRange() override
    {
        // Hiding turns off the markers alone; the I/J range last set stays in the plane.
        if (CGLStructuredMeshPlane* plane = Plane())
            plane->m_showPointMarkers = 0;
    }
    void Redraw() override { m_view.OnDraw(); }
    void RebuildDrawables() override
    {
        // Reloading goes through a service hook; while it is not installed, the drawables are left
        // as they are.
        if (!ViewServices().loadBoundaryConditions)
            return;
        // The hook needs a variable for this argument, and its value is not used afterwards.
        int readStrings = 0;
        ViewServices().loadBoundaryConditions(m_view, std::wstring(), readStrings);
    }

private:
    CGLStructuredMeshPlane* Plane() { return m_view.m_renderer ? m_view.m_renderer->CurrentPlane() : nullptr; }
    CORVA_GUIView& m_view;
};

// A click in client pixels as mesh coordinates.
void MeshPoint(CORVA_GUIView& view, int x, int y, double& mx, double& my)
{
    // ScreenToWorld works relative to the origin, so the origin is added afterwards: a result of
    // 25 with m_originX 1000 gives mx 1025. The height wz is needed for the call and then dropped.
    double wz = 0;
    view.ScreenToWorld(x, y, mx, my, wz);
    mx += view.Global().m_originX;
    my += view.Global().m_originY;
}

using ClickTool = void (*)(boundary::IStructureToolView&, double, double);

// Wraps a click tool as a mouse step that acts on the release and ignores the other steps, so one
// click runs the tool once. The tool is a plain function pointer copied into the lambda, which
// therefore outlives this call.
ViewMouseHooks::ToolStep OnRelease(ClickTool tool)
{
    return [tool](CORVA_GUIView& view, MouseStep step, int, int x, int y) {
        if (step != MouseStep::Release)
            return;
        double mx = 0, my = 0;
        MeshPoint(view, x, y, mx, my);
        ViewToolHost host(view);
        tool(host, mx, my);
    };
}

void InstallStructureTools(ViewMouseHooks& hooks)
{
    // Mode 35 picks raw points; mode 41 has them snapped to the stored node coordinates.
    hooks.rangePicks[interaction::kAddStructure] = [](CORVA_GUIView& view, int, int i1, int i2, int j1, int j2) {
        // The pair of picks is complete, so the step goes back to 0 and the next pick begins a new
        // pair.
        view.m_toolStep = 0;
        const CGlobalData& g = view.Global();
        ViewToolHost host(view);
        // The raw picks get the origin added to become mesh coordinates. The node indices arrive
        // counted from 1 and are passed counted from 0, so a range of 1 to 5 becomes 0 to 4.
        boundary::AddStructure(host, view.m_firstPick[0] + g.m_originX, view.m_firstPick[1] + g.m_originY,
                               view.m_secondPick[0] + g.m_originX, view.m_secondPick[1] + g.m_originY, i1 - 1, i2 - 1,
                               j1 - 1, j2 - 1);
    };
    hooks.rangePicks[interaction::kAddPointDischarge] = [](CORVA_GUIView& view, int, int i1, int i2, int j1, int j2) {
        view.m_toolStep = 0;
        ViewToolHost host(view);
        // The picks are passed without adding the origin, because in this mode they are already
        // snapped to stored node coordinates; adding it would shift them twice. The indices drop
        // by one as for a structure.
        boundary::AddPointDischarge(host, view.m_firstPick[0], view.m_firstPick[1], view.m_secondPick[0],
                                    view.m_secondPick[1], i1 - 1, i2 - 1, j1 - 1, j2 - 1);
    };
    // The delete and select tools need one point instead of a range, so they share the release
    // wrapper and differ just in the function called.
    hooks.toolSteps[interaction::kDeleteStructure] = OnRelease(boundary::DeleteStructureAt);
    hooks.toolSteps[interaction::kSelectStructure] = OnRelease(boundary::SelectStructureAt);
    hooks.toolSteps[interaction::kDeletePointDischarge] = OnRelease(boundary::DeletePointDischargeAt);
    hooks.toolSteps[interaction::kSelectPointDischarge] = OnRelease(boundary::SelectPointDischargeAt);
}

}

void CORVA_GUIView::BindStructureCommands()
{
    for (const ModeCommand& c : kCommands) {
        Bind(wxEVT_MENU, [this, c](wxCommandEvent&) {
            // The mode decides which of the hooks installed below receives the next picks or
            // clicks.
            m_interactionMode = interaction::ModeOfCommand(c.id);
            // The add tool starts its pair of picks afresh.
            if (m_interactionMode == interaction::kAddPointDischarge)
                m_toolStep = 0;
            if (c.structure)
                if (CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr)
                    plane->m_showNodeStrings = 1;
        }, c.id);
        Bind(wxEVT_UPDATE_UI, [this, c](wxUpdateUIEvent& e) {
            const CGlobalData& g = Global();
            // All six commands share one rule: a loaded geometry of a kind other than hybrid.
            e.Enable(g.m_geometryLoaded != 0 && g.m_modelKind != kHybridModelKind);
            e.Check(m_interactionMode == interaction::ModeOfCommand(c.id));
        }, c.id);
    }
    // The mouse hooks and the dialogs are installed together with the commands, so a tool started
    // from the menu finds its dialogs registered.
    InstallStructureTools(MouseHooks());
    InstallStructureDialogs();
}
