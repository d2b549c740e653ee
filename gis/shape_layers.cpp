/*
 * Keeps the loaded shapes in one array in which each shape carries its layer number, and works on
 * a layer by scanning for that number. Adding a layer numbers its shapes from the shared counter,
 * appends them and recolours everything. Array order is drawing order and may change; the layer
 * numbers do not, so a position is good only until the next reordering.
 */
#include "gis/shape_layers.h"

#include <algorithm>
#include <iterator>

#include "gis/layer_color_ramp.h"

namespace gis {

ShapeLayerStyle StyleOf(const CSHPObject& s)
{
    // The values follow the member order of ShapeLayerStyle, so a change there has to be made here
    // too.
    return {s.m_pointColour, s.m_lineColour, s.m_fillColour, s.m_filled, s.m_lineWidth, s.m_pointScale};
}

void ApplyLayerStyle(std::vector<CSHPObject>& shapes, int layer, const ShapeLayerStyle& style)
{
    for (CSHPObject& s : shapes) {
        if (s.m_layer != layer)
            continue;
        s.m_pointColour = style.pointColour;
        s.m_lineColour = style.lineColour;
        s.m_fillColour = style.fillColour;
        s.m_filled = style.filled;
        s.m_lineWidth = style.lineWidth;
        s.m_pointScale = style.pointScale;
    }
}

void AddLayerShapes(std::vector<CSHPObject>& shapes, int& layerCounter, std::vector<CSHPObject>&& layer, int append)
{
    if (append == 0) {
        layerCounter = 0;
        shapes.clear();
    }
    for (CSHPObject& s : layer) {
        s.m_layer = layerCounter;
        // A polygon layer comes in as outlines, so the shading under it stays readable;
        // its settings' "Filled with Color" fills it.
        if (IsPolygonShape(s.m_shapeType))
            s.m_filled = 0;
    }
    shapes.reserve(shapes.size() + layer.size());
    std::move(layer.begin(), layer.end(), std::back_inserter(shapes));
    ++layerCounter;
    // The counter is raised first, so the ramp spans the new layer as well. Earlier layers change
    // colour with it, and colours and widths set by ApplyLayerStyle are overwritten.
    ColourShapeLayers(shapes, layerCounter);
}

int LayerColour(int layer, int layerCount)
{
    const RampColour c = LayerColorRamp(layer, 0, layerCount - 1);
    // Each factor truncated, its low byte taken.
    auto byte = [](float f) { return static_cast<int>(255 * f) & 0xFF; };
    return byte(c.red) | byte(c.green) << 8 | byte(c.blue) << 16;
}

void ColourShapeLayers(std::vector<CSHPObject>& shapes, int layerCount)
{
    for (CSHPObject& s : shapes) {
        const int colour = LayerColour(s.m_layer, layerCount);
        if (IsPointShape(s.m_shapeType)) {
            s.m_pointColour = colour;
            s.m_lineWidth = 30;
            // Layers 0 to 12 use their own number as marker; then it wraps, so 13 gives 1 and 24
            // gives 0.
            s.m_markerType = s.m_layer <= 12 ? s.m_layer : s.m_layer % 12;
        } else if (IsLineShape(s.m_shapeType)) {
            s.m_lineColour = colour;
            s.m_lineWidth = 10;
        } else if (IsPolygonShape(s.m_shapeType)) {
            s.m_fillColour = colour;
            s.m_lineWidth = 5;
        }
    }
}

int FirstShapeOfLayer(const std::vector<CSHPObject>& shapes, int layer)
{
    auto found = std::find_if(shapes.begin(), shapes.end(), [layer](const CSHPObject& s) { return s.m_layer == layer; });
    return found == shapes.end() ? -1 : static_cast<int>(found - shapes.begin());
}

void PullLayerToTop(std::vector<CSHPObject>& shapes, int layer)
{
    // Shapes of other layers satisfy the test and go to the front; the stable form keeps the order
    // within both groups.
    std::stable_partition(shapes.begin(), shapes.end(), [layer](const CSHPObject& s) { return s.m_layer != layer; });
}

bool SelectShapeInLayer(std::vector<CSHPObject>& shapes, int layer, int n)
{
    // Checked before any flag is written, so an unknown layer leaves the selection as it was.
    if (FirstShapeOfLayer(shapes, layer) < 0)
        return false;
    int k = 0;
    for (CSHPObject& s : shapes)
        if (s.m_layer == layer)
            s.m_selected = ++k == n ? 1 : 0;
    return true;
}

bool ApplyShapePick(std::vector<CSHPObject>& shapes, int index, int layer)
{
    if (index >= 0 && (layer < 0 || FirstShapeOfLayer(shapes, layer) < 0))
        return false;
    // An index past the end matches no shape and so clears every flag, as a negative one does.
    for (std::size_t k = 0; k < shapes.size(); ++k)
        shapes[k].m_selected = index >= 0 && static_cast<int>(k) == index && shapes[k].m_layer == layer ? 1 : 0;
    return true;
}

}
