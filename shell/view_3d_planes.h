#pragma once
// The "3D Plot Control" bar's handlers of the main view.
#include <functional>

class CORVA_GUIView;

// The Probe dialog shows the layer of the horizontal planes while it is open; it installs
// this when it is built, and the plane moves call it with the new layer.
using ProbeLayerHook = std::function<void(CORVA_GUIView& view, int layer)>;
void SetProbeLayerHook(ProbeLayerHook hook);
