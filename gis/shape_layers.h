#pragma once
// The layer bookkeeping of the loaded shapes: every shape carries the index of its layer
// (in import order, never changed afterwards); the array holds the layers one after the
// other, in drawing order.
#include <vector>

#include "datastore/shape_record.h"

namespace gis {

// The display attributes the layer settings edit, as one layer's shapes share them.
struct ShapeLayerStyle {
    int pointColour = 0;
    int lineColour = 0;
    int fillColour = 0xC800FF;
    int filled = 1;
    int lineWidth = 2;
    double pointScale = 1.0;
};

ShapeLayerStyle StyleOf(const CSHPObject& shape);
void ApplyLayerStyle(std::vector<CSHPObject>& shapes, int layer, const ShapeLayerStyle& style);

// A layer read from a file joined to the loaded shapes: append 0 replaces them (the layer
// becomes layer 0), 1 adds it as layer `layerCounter`; the counter then counts it. Every
// layer is coloured again; the new layer's polygons come in unfilled.
void AddLayerShapes(std::vector<CSHPObject>& shapes, int& layerCounter, std::vector<CSHPObject>&& layer, int append);

// Colour k of n layers (0x00BBGGRR) on the ramp from blue (the first) to red (the last).
int LayerColour(int layer, int layerCount);
// Points, lines and polygons of every layer get their layer's colour, width and marker.
void ColourShapeLayers(std::vector<CSHPObject>& shapes, int layerCount);

// Position of the first shape of the layer in the array, -1 when it has none.
int FirstShapeOfLayer(const std::vector<CSHPObject>& shapes, int layer);

// The layer's shapes moved behind all others (drawn last, over them), each group keeping
// its order.
void PullLayerToTop(std::vector<CSHPObject>& shapes, int layer);

// The n-th shape of the layer (from 1) selected and the layer's others not; n outside the
// layer clears them all. Other layers keep their flags. False when no shape has the layer.
bool SelectShapeInLayer(std::vector<CSHPObject>& shapes, int layer, int n);

// A shape selector's pick: the shape at position `index` of the array (negative: none)
// selected when it belongs to `layer`, every other shape cleared; a miss clears them
// all. False when nothing was set: a hit while no shape has the layer (or the layer is
// negative).
bool ApplyShapePick(std::vector<CSHPObject>& shapes, int index, int layer);

}
