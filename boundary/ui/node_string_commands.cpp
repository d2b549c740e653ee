// The view's node-string commands: each sets its interaction mode, whose mouse steps call
// the case data manager's node-string operations, and turns the boundary vectors of the
// current plane on; 32968 switches those vectors.
#include <wx/event.h>

#include "boundary/ui/boundary_dialogs.h"
#include "boundary/ui/structure_file_services.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tools/interaction_modes.h"

namespace {

// One menu command: redraws asks for a repaint as soon as the mode is set, and notForHybrid
// disables the command for the hybrid model kind.
struct NodeStringCommand {
    int id;
    bool redraws;
    bool notForHybrid;
};

// Of these, 32905 alone repaints at once, and 32908 alone is barred for the hybrid kind.
const NodeStringCommand kCommands[] = {
    {32905, true, false}, {32904, false, false}, {32907, false, false}, {32908, false, true}};
constexpr int kBoundaryVectors = 32968;

}

void CORVA_GUIView::BindNodeStringCommands()
{
    for (const NodeStringCommand& c : kCommands) {
        Bind(wxEVT_MENU, [this, c](wxCommandEvent&) {
            m_interactionMode = interaction::ModeOfCommand(c.id);
            // The mode is set even without a renderer or current plane; just the switch of the
            // vectors is skipped then.
            if (CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr)
                plane->m_showNodeStrings = 1;
            if (c.redraws)
                OnDraw();
        }, c.id);
        Bind(wxEVT_UPDATE_UI, [this, c](wxUpdateUIEvent& e) {
            const CGlobalData& g = Global();
            // Without geometry the handler leaves before Check, so the check mark is not touched.
            if (g.m_geometryLoaded == 0) {
                e.Enable(false);
                return;
            }
            // With the hybrid kind loaded, 32908 gives !(true && true) and is disabled, while
            // 32905 gives !(false && true) and stays enabled.
            e.Enable(!(c.notForHybrid && g.m_modelKind == kHybridModelKind));
            e.Check(m_interactionMode == interaction::ModeOfCommand(c.id));
        }, c.id);
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        // A toggle: any nonzero value becomes 0, and 0 becomes 1. The redraw follows even when
        // there is no plane to switch.
        if (CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr)
            plane->m_showNodeStrings = plane->m_showNodeStrings ? 0 : 1;
        OnDraw();
    }, kBoundaryVectors);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        if (Global().m_geometryLoaded == 0) {
            e.Enable(false);
            return;
        }
        CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
        e.Enable(true);
        e.Check(plane && plane->m_showNodeStrings != 0);
    }, kBoundaryVectors);
    // Binding the commands also installs the services of the structure files and boundaries, so
    // this function has to run before they are used.
    InstallStructureFileServices(ViewServices());
    InstallBoundaryServices();
}
