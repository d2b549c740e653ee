/*
 * Checks how a shape is found under a pointer position and how a value becomes a rainbow colour.
 * The Shape helper builds small records, and the ShapePicking fixture holds four of them, one per
 * kind, beside the global data that supplies the extents and the origin. Pick hands both to
 * PickShapeAt, which returns an index into the shape array, or -1 for a miss, and on a hit also
 * writes the shape's layer into the global data. The tests therefore read two results, and the
 * order of picks within a test matters.
 */
#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "datastore/shape_record.h"
#include "render/scatter_shapes.h"

namespace {

CSHPObject Shape(int type, std::vector<std::pair<double, double>> points, std::vector<int> parts = {0})
{
    CSHPObject s;
    s.m_shapeType = type;
    // The part and vertex counts come before the writes, because the loops below assign by index
    // and add no elements.
    s.SetPartCount(static_cast<int>(parts.size()));
    for (size_t p = 0; p < parts.size(); ++p)
        s.m_partStart[p] = parts[p];
    s.AllocateVertices(static_cast<int>(points.size()));
    for (size_t v = 0; v < points.size(); ++v) {
        s.m_x[v] = points[v].first;
        s.m_y[v] = points[v].second;
    }
    return s;
}

TEST(ShapeValueColor, RainbowStops)
{
    const struct {
        double value;
        float r, g, b;
    } cases[] = {{-5, 0, 0, 1},  {0, 0, 0, 1},    {12.5, 0, 0.5, 1}, {25, 0, 1, 1}, {50, 0, 1, 0},
                 {62.5, 0.5, 1, 0}, {75, 1, 1, 0}, {100, 1, 0, 0},    {101, 1, 0, 0}};
    for (const auto& c : cases) {
        // Starting at -1, outside the colour range, makes a component left unwritten fail the
        // comparison.
        float r = -1, g = -1, b = -1;
        ShapeValueColor(c.value, 0, 100, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-6) << c.value;
        EXPECT_NEAR(g, c.g, 1e-6) << c.value;
        EXPECT_NEAR(b, c.b, 1e-6) << c.value;
    }
    float r, g, b;
    ShapeValueColor(7, 7, 7, r, g, b);  // an empty range: blue
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(r + g, 0.0f);
}

class ShapePicking : public ::testing::Test {
protected:
    ShapePicking()
    {
        // Spans 100 + 150: a tolerance of 0.05 times the point scale.
        m_global->m_extentXMin = 0;
        m_global->m_extentXMax = 100;
        m_global->m_extentYMin = 0;
        m_global->m_extentYMax = 150;
        m_shapes.push_back(Shape(1, {{10, 10}}));                                   // 0 point
        m_shapes.push_back(Shape(3, {{0, 20}, {50, 20}, {50, 60}, {90, 60}}, {0, 2}));  // 1 line, two parts
        m_shapes.push_back(Shape(5, {{20, 30}, {40, 30}, {40, 50}, {20, 50}}));      // 2 polygon
        m_shapes.push_back(Shape(8, {{70, 70}, {80, 80}}));                          // 3 multipoint
        // Layers 10 to 13 differ from the indices 0 to 3, so a layer cannot be mistaken for a
        // returned index.
        for (int k = 0; k < 4; ++k)
            m_shapes[static_cast<size_t>(k)].m_layer = 10 + k;
    }
    int Pick(double x, double y, int mode)
    {
        return PickShapeAt(m_shapes.data(), static_cast<int>(m_shapes.size()), x, y, mode, m_global.Get());
    }
    CGlobalDataOwner m_global;
    std::vector<CSHPObject> m_shapes;
};

TEST_F(ShapePicking, EachKindByItsTest)
{
    // An offset of 0.04 on both axes is about 0.057 in a straight line, yet it must hit: the
    // tolerance of 0.05 holds for each axis.
    EXPECT_EQ(Pick(10.04, 9.96, 0), 0);
    EXPECT_EQ(m_global->m_selectedShapeLayer, 10);
    EXPECT_EQ(Pick(10.06, 10, 1), -1);  // beyond the tolerance
    // Doubling the scale widens the tolerance to 0.1, so the offset of 0.06 that just missed now
    // hits.
    m_shapes[0].m_pointScale = 2;
    EXPECT_EQ(Pick(10.06, 10, 1), 0);
    EXPECT_EQ(Pick(80, 80.01, 1), 3);

    EXPECT_EQ(Pick(30, 20, 2), 1);  // on a horizontal segment
    EXPECT_EQ(Pick(30, 20.04, 0), 1);
    EXPECT_EQ(Pick(50, 40, 2), -1);  // between the parts: no segment joins them
    EXPECT_EQ(Pick(70, 60, 2), 1);
    EXPECT_EQ(m_global->m_selectedShapeLayer, 11);

    EXPECT_EQ(Pick(30, 40, 3), 2);
    EXPECT_EQ(Pick(30, 40, 0), 2);
    EXPECT_EQ(Pick(45, 40, 3), -1);
    EXPECT_EQ(m_global->m_selectedShapeLayer, 12);  // a miss leaves the layer

    m_shapes[2].m_visible = 0;
    EXPECT_EQ(Pick(30, 40, 0), -1);
    EXPECT_EQ(PickShapeAt(nullptr, 4, 30, 40, 0, m_global.Get()), -1);
}

TEST_F(ShapePicking, ModesNeverReturnOtherKinds)
{
    // A point shape lying on a line and inside a polygon.
    m_shapes.insert(m_shapes.begin(), Shape(1, {{30, 40}}));
    // The insertion at the front moves the polygon from index 2 to 3, and this line becomes index
    // 5. All three shapes contain (30, 40), and mode 0 gives the lowest index.
    m_shapes.push_back(Shape(3, {{0, 40}, {100, 40}}));
    EXPECT_EQ(Pick(30, 40, 0), 0);
    EXPECT_EQ(Pick(30, 40, 2), 5);
    EXPECT_EQ(Pick(30, 40, 3), 3);
    EXPECT_EQ(Pick(30, 40, 7), -1);
}

TEST_F(ShapePicking, CoordinatesAreComparedWithTheOriginRemoved)
{
    m_global->m_originX = 1000;
    m_global->m_originY = 2000;
    for (CSHPObject& s : m_shapes)
        for (size_t v = 0; v < s.m_x.size(); ++v) {
            s.m_x[v] += 1000;
            s.m_y[v] += 2000;
        }
    // The shapes moved by (1000, 2000) but the pointer did not: it is given relative to the
    // origin, so the absolute position (1030, 2040) misses.
    EXPECT_EQ(Pick(10, 10, 0), 0);
    EXPECT_EQ(Pick(30, 40, 0), 2);
    EXPECT_EQ(Pick(1030, 2040, 0), -1);
}

TEST_F(ShapePicking, DamagedPartsStayInsideTheVertices)
{
    CSHPObject& line = m_shapes[1];
    line.m_partStart[1] = 99;
    line.m_vertexCount = 40;  // more than the arrays hold
    // (70, 60) lies on the segment between the last two vertices, which must still be found
    // although the second part now starts past them.
    EXPECT_EQ(Pick(70, 60, 2), 1);
    line.m_partStart[0] = -5;
    EXPECT_EQ(Pick(30, 20, 2), 1);
}

}
