/*
 * Gives the picking tools their shared helpers and fills the view's mouse hooks by calling each
 * family's installer once. A step made by On drops the mouse events it was not made for, so a
 * tool's function sees just one.
 */
#include "tools/ui/picking_steps.h"

#include "render/renderer.h"
#include "shell/orva_gui_view.h"

namespace picking {

CGLStructuredMeshPlane* CurrentPlane(CORVA_GUIView& view)
{
    return view.m_renderer ? view.m_renderer->CurrentPlane() : nullptr;
}

WorldPoint ToWorld(CORVA_GUIView& view, int x, int y)
{
    WorldPoint p;
    view.ScreenToWorld(x, y, p.x, p.y, p.z);
    return p;
}

ViewMouseHooks::ToolStep On(MouseStep event, void (*step)(CORVA_GUIView&, int x, int y))
{
    // Captured by value: the returned step outlives this call.
    return [event, step](CORVA_GUIView& view, MouseStep s, int, int x, int y) {
        if (s == event)
            step(view, x, y);
    };
}

}

void InstallPickingSteps(ViewMouseHooks& hooks)
{
    InstallNodeStringSteps(hooks);
    InstallPointSteps(hooks);
    InstallShapeSteps(hooks);
    InstallPictureSteps(hooks);
    InstallSandbagSteps(hooks);
}
