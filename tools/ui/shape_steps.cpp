// The shape selectors on the mouse (modes 44 to 47, and the select mode's last step): the
// shape under the button-down point becomes the selected one of its layer.
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "gis/shape_layers.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "tools/interaction_modes.h"
#include "tools/ui/picking_steps.h"

namespace {

// kind: 0 any shape, 1 points, 2 lines, 3 polygons.
void PickShape(CORVA_GUIView& view, int kind, int x, int y)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager || manager->m_shapes.empty() || !view.m_renderer)
        return;
    CGlobalData& g = view.Global();
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    const int index = view.m_renderer->PickShape(p.x, p.y, kind);
    if (index >= 0)
        g.m_selectedShape = index;
    if (!gis::ApplyShapePick(manager->m_shapes, index, g.m_selectedShapeLayer))
        return;
    view.m_renderer->SetShapeObjects(manager->m_shapes.data(), manager->m_shapeCount);
    view.OnDraw();
}

template <int kind>
void SelectorDown(CORVA_GUIView& view, int x, int y)
{
    PickShape(view, kind, x, y);
}

}

void InstallShapeSteps(ViewMouseHooks& hooks)
{
    hooks.pickShape = PickShape;
    hooks.toolSteps[interaction::kPointSelector] = picking::On(MouseStep::Down, SelectorDown<1>);
    hooks.toolSteps[interaction::kLineSelector] = picking::On(MouseStep::Down, SelectorDown<2>);
    hooks.toolSteps[interaction::kPolygonSelector] = picking::On(MouseStep::Down, SelectorDown<3>);
    hooks.toolSteps[interaction::kShapeSelector] = picking::On(MouseStep::Down, SelectorDown<0>);
}
