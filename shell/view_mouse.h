#pragma once
// The main view's mouse: the left-button protocol and the navigation, selection and text
// steps run here; the steps of the other tools, the picture's drags and the dialogs the
// steps open belong to their subsystems, which install them in MouseHooks() when they are
// built. A hook not installed leaves its step out.
#include <functional>
#include <map>

#include "tools/mouse_dispatch.h"

class CGLText;
class CORVA_GUIView;

struct ViewMouseHooks {
    using ToolStep = std::function<void(CORVA_GUIView&, MouseStep, int mode, int x, int y)>;
    using RangePicked = std::function<void(CORVA_GUIView&, int mode, int i1, int i2, int j1, int j2)>;
    // By interaction mode, so each subsystem installs only its own modes. The steps of
    // every mode not handled here: the mesh, value, node-string, structure, probing,
    // picking and georeferencing tools, with the point in client pixels.
    std::map<int, ToolStep> toolSteps;
    // The second step of a two-point pick (modes 7, 23, 27, 28, 35, 41 and 56) with the
    // ordered 1-based range; the tool resets its counter when it is done or refused.
    std::map<int, RangePicked> rangePicks;
    // The "Display Options" sheet on its Legend page and the modal "Add Text" dialog; true
    // after OK.
    std::function<bool(CORVA_GUIView&)> editLegend;
    std::function<bool(CORVA_GUIView&, CGLText&)> editText;
    // The shape pick of the shape selectors at a button-down point.
    std::function<void(CORVA_GUIView&, int kind, int x, int y)> pickShape;
    // The background picture: windows copied at button down, a zoom box in pixels, a drag.
    std::function<void(CORVA_GUIView&, int mode)> beginPictureDrag;
    std::function<void(CORVA_GUIView&, int x0, int y0, int x1, int y1)> zoomPicture;
    std::function<void(CORVA_GUIView&, int mode, int dx, int dy, double wdx, double wdy)> dragPicture;
    // A reference point of the background picture picked at a release (client pixels);
    // the georeferencing counts the points in the view's tool step.
    std::function<void(CORVA_GUIView&, int x, int y)> addReferencePoint;
};

ViewMouseHooks& MouseHooks();

// The steps of the node-string, probing, measuring, picking, sandbag and picture tools,
// installed with the view's mouse.
void InstallPickingSteps(ViewMouseHooks& hooks);

// The view's mouse state and handlers; the view owns one.
class CViewMouse;
