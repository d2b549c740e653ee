#pragma once
// The "3D Plot Control" bar's handlers of the main view.
#include <functional>

#include "render/view/plane_controls.h"
#include "shell/orva_gui_view.h"

// The Probe dialog shows the layer of the horizontal planes while it is open; it installs
// this when it is built, and the plane moves call it with the new layer.
using ProbeLayerHook = std::function<void(CORVA_GUIView& view, int layer)>;
void SetProbeLayerHook(ProbeLayerHook hook);
bool HasProbeLayerHook();

// The view's ten vector settings of a new plane as the plane controls keep them, and back.
PlaneVectorDefaults FromView(const CORVA_GUIView::PlaneDefaults& d);
void ToView(const PlaneVectorDefaults& v, CORVA_GUIView::PlaneDefaults& d);
