// The colour ramp of the layers and the layer bookkeeping of the loaded shapes: colours by
// layer count, markers, replace and append, pull to top, the settings of one layer and the
// highlight of a picked shape.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "gis/layer_color_ramp.h"
#include "gis/shape_layers.h"

namespace {

CSHPObject Shape(int type, int id)
{
    CSHPObject s;
    s.m_shapeType = type;
    s.m_shapeId = id;
    return s;
}

std::vector<int> Ids(const std::vector<CSHPObject>& shapes)
{
    std::vector<int> ids;
    for (const CSHPObject& s : shapes)
        ids.push_back(s.m_shapeId);
    return ids;
}

std::vector<int> Layers(const std::vector<CSHPObject>& shapes)
{
    std::vector<int> layers;
    for (const CSHPObject& s : shapes)
        layers.push_back(s.m_layer);
    return layers;
}

TEST(LayerColorRamp, BandsBetweenTheQuarters)
{
    struct Case {
        double v;
        float r, g, b;
    };
    // low 0, high 8: quarters at 2, 4 and 6.
    const Case cases[] = {{-1, 0, 0, 1}, {0, 0, 0, 1},    {1, 0, 0.5f, 1}, {2, 0, 1, 1},   {3, 0, 1, 0.5f},
                          {4, 0, 1, 0},  {5, 0.5f, 1, 0}, {6, 1, 1, 0},    {7, 1, 0.5f, 0}, {8, 1, 0, 0},
                          {9, 1, 0, 0}};
    for (const Case& c : cases) {
        const RampColour colour = LayerColorRamp(c.v, 0, 8);
        EXPECT_FLOAT_EQ(colour.red, c.r) << c.v;
        EXPECT_FLOAT_EQ(colour.green, c.g) << c.v;
        EXPECT_FLOAT_EQ(colour.blue, c.b) << c.v;
    }
}

TEST(LayerColorRamp, LayerColoursByLayerCount)
{
    const int blue = 0xFF0000, green = 0x00FF00, red = 0x0000FF;
    EXPECT_EQ(gis::LayerColour(0, 1), blue);
    EXPECT_EQ(gis::LayerColour(0, 2), blue);
    EXPECT_EQ(gis::LayerColour(1, 2), red);
    EXPECT_EQ(std::make_tuple(gis::LayerColour(0, 3), gis::LayerColour(1, 3), gis::LayerColour(2, 3)),
              std::make_tuple(blue, green, red));
    // Five layers stop at every colour of the ramp; cyan and yellow between.
    EXPECT_EQ(gis::LayerColour(1, 5), 0xFFFF00);
    EXPECT_EQ(gis::LayerColour(3, 5), 0x00FFFF);
    // Factors are truncated: layer 1 of 8 has green 255 / 1.75 = 145.7.
    EXPECT_EQ(gis::LayerColour(1, 8), 0xFF0000 | 145 << 8);
}

TEST(ShapeLayers, ReplaceAppendAndRecolour)
{
    std::vector<CSHPObject> shapes;
    int counter = 0;
    gis::AddLayerShapes(shapes, counter, {Shape(1, 10), Shape(1, 11)}, 0);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(Layers(shapes), (std::vector<int>{0, 0}));
    EXPECT_EQ(shapes[0].m_pointColour, 0xFF0000);
    EXPECT_EQ(shapes[0].m_lineWidth, 30);
    EXPECT_EQ(shapes[0].m_markerType, 0);

    // A line layer and a polygon layer appended: the first layer keeps blue, the last is red.
    gis::AddLayerShapes(shapes, counter, {Shape(3, 20)}, 1);
    gis::AddLayerShapes(shapes, counter, {Shape(25, 30), Shape(0, 31)}, 1);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(Ids(shapes), (std::vector<int>{10, 11, 20, 30, 31}));
    EXPECT_EQ(Layers(shapes), (std::vector<int>{0, 0, 1, 2, 2}));
    EXPECT_EQ(shapes[2].m_lineColour, 0x00FF00);
    EXPECT_EQ(shapes[2].m_lineWidth, 10);
    EXPECT_EQ(shapes[3].m_fillColour, 0x0000FF);
    EXPECT_EQ(shapes[3].m_lineWidth, 5);
    EXPECT_EQ(shapes[3].m_filled, 0);  // outlines over what lies under them
    // A null shape has no kind and keeps its attributes.
    EXPECT_EQ(shapes[4].m_fillColour, 0xC800FF);
    EXPECT_EQ(shapes[4].m_lineWidth, 2);

    // Settings chosen for a layer last until the next import recolours it.
    gis::ApplyLayerStyle(shapes, 0, {1, 2, 3, 0, 7, 2.5});
    EXPECT_EQ(shapes[1].m_pointColour, 1);
    EXPECT_EQ(shapes[1].m_pointScale, 2.5);
    gis::AddLayerShapes(shapes, counter, {Shape(8, 40)}, 1);
    EXPECT_EQ(shapes[1].m_pointColour, 0xFF0000);
    EXPECT_EQ(shapes[1].m_lineWidth, 30);
    EXPECT_EQ(shapes[1].m_pointScale, 2.5);  // the scale is not part of the colouring
    // A polygon layer the user filled stays filled when another layer comes in.
    gis::ApplyLayerStyle(shapes, 2, {1, 2, 3, 1, 7, 1.0});
    gis::AddLayerShapes(shapes, counter, {Shape(5, 41)}, 1);
    EXPECT_EQ(shapes[3].m_filled, 1);
    EXPECT_EQ(shapes.back().m_filled, 0);

    // A replacing import starts the layers again.
    gis::AddLayerShapes(shapes, counter, {Shape(5, 50)}, 0);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(Ids(shapes), (std::vector<int>{50}));
    EXPECT_EQ(shapes[0].m_fillColour, 0xFF0000);
}

TEST(ShapeLayers, PointMarkersPastTwelveLayers)
{
    std::vector<CSHPObject> shapes;
    int counter = 0;
    for (int k = 0; k < 26; ++k)
        gis::AddLayerShapes(shapes, counter, {Shape(1, k)}, k == 0 ? 0 : 1);
    EXPECT_EQ(shapes[11].m_markerType, 11);
    EXPECT_EQ(shapes[12].m_markerType, 12);
    EXPECT_EQ(shapes[13].m_markerType, 1);
    EXPECT_EQ(shapes[24].m_markerType, 0);
    EXPECT_EQ(shapes[25].m_markerType, 1);
}

TEST(ShapeLayers, PullToTopKeepsEachGroupInOrder)
{
    std::vector<CSHPObject> shapes;
    int counter = 0;
    gis::AddLayerShapes(shapes, counter, {Shape(1, 1), Shape(1, 2)}, 0);
    gis::AddLayerShapes(shapes, counter, {Shape(3, 3), Shape(3, 4), Shape(3, 5)}, 1);
    gis::AddLayerShapes(shapes, counter, {Shape(5, 6)}, 1);
    shapes[3].m_lineWidth = 99;  // whole records move

    gis::PullLayerToTop(shapes, 1);
    EXPECT_EQ(Ids(shapes), (std::vector<int>{1, 2, 6, 3, 4, 5}));
    EXPECT_EQ(shapes[4].m_lineWidth, 99);
    EXPECT_EQ(gis::FirstShapeOfLayer(shapes, 1), 3);

    // The layer already last stays where it is.
    gis::PullLayerToTop(shapes, 1);
    EXPECT_EQ(Ids(shapes), (std::vector<int>{1, 2, 6, 3, 4, 5}));
    EXPECT_EQ(gis::FirstShapeOfLayer(shapes, 7), -1);
}

TEST(ShapeLayers, SelectTheNthShapeOfALayer)
{
    std::vector<CSHPObject> shapes;
    int counter = 0;
    gis::AddLayerShapes(shapes, counter, {Shape(1, 1), Shape(1, 2)}, 0);
    gis::AddLayerShapes(shapes, counter, {Shape(3, 3), Shape(3, 4), Shape(3, 5)}, 1);
    shapes[0].m_selected = 1;

    EXPECT_TRUE(gis::SelectShapeInLayer(shapes, 1, 2));
    auto selected = [&] {
        std::vector<int> flags;
        for (const CSHPObject& s : shapes)
            flags.push_back(s.m_selected);
        return flags;
    };
    EXPECT_EQ(selected(), (std::vector<int>{1, 0, 0, 1, 0}));  // the other layer keeps its flag
    EXPECT_TRUE(gis::SelectShapeInLayer(shapes, 1, 4));          // past the layer: all cleared
    EXPECT_EQ(selected(), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_FALSE(gis::SelectShapeInLayer(shapes, 5, 1));
}

TEST(ShapeLayers, ASelectorPickSelectsInTheCurrentLayerOrClearsEverything)
{
    std::vector<CSHPObject> shapes;
    int counter = 0;
    gis::AddLayerShapes(shapes, counter, {Shape(1, 1), Shape(1, 2)}, 0);
    gis::AddLayerShapes(shapes, counter, {Shape(3, 3), Shape(3, 4), Shape(3, 5)}, 1);
    auto selected = [&] {
        std::vector<int> flags;
        for (const CSHPObject& s : shapes)
            flags.push_back(s.m_selected);
        return flags;
    };
    const struct {
        int index, layer;
        bool set;
        std::vector<int> flags;
    } picks[] = {
        {3, 1, true, {0, 0, 0, 1, 0}},
        {1, 0, true, {0, 1, 0, 0, 0}},   // the other layer's selection goes too
        {3, 0, true, {0, 0, 0, 0, 0}},   // a shape outside the current layer: none selected
        {4, 1, true, {0, 0, 0, 0, 1}},
        {2, -1, false, {0, 0, 0, 0, 1}}, // no current layer: nothing changes
        {2, 7, false, {0, 0, 0, 0, 1}},  // a layer without shapes
        {-1, 1, true, {0, 0, 0, 0, 0}},  // a miss clears everything
        {-1, -1, true, {0, 0, 0, 0, 0}},
    };
    for (const auto& p : picks) {
        EXPECT_EQ(gis::ApplyShapePick(shapes, p.index, p.layer), p.set) << p.index << " " << p.layer;
        EXPECT_EQ(selected(), p.flags) << p.index << " " << p.layer;
    }
}

}
