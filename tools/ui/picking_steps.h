#pragma once
// The mouse steps of the tools that pick rather than edit the mesh, by family; each
// installer puts its modes into the view's mouse hooks.
#include "shell/view_mouse.h"

class CGLStructuredMeshPlane;
class CORVA_GUIView;

void InstallNodeStringSteps(ViewMouseHooks& hooks);
void InstallPointSteps(ViewMouseHooks& hooks);
void InstallShapeSteps(ViewMouseHooks& hooks);
void InstallPictureSteps(ViewMouseHooks& hooks);
void InstallSandbagSteps(ViewMouseHooks& hooks);

namespace picking {

// The head plane of the renderer's head plane set, or null.
CGLStructuredMeshPlane* CurrentPlane(CORVA_GUIView& view);

// A point in client pixels as a world point (the world origin not added).
struct WorldPoint {
    double x = 0, y = 0, z = 0;
};
WorldPoint ToWorld(CORVA_GUIView& view, int x, int y);

// A step that runs only on one mouse event of its mode.
ViewMouseHooks::ToolStep On(MouseStep event, void (*step)(CORVA_GUIView&, int x, int y));

}
