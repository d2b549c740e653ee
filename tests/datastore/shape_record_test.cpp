/*
 * Checks a shape record's starting values, the sizing of its vertex and part arrays, and what a
 * copy takes over. The arrays start empty, so AllocateVertices and SetPartCount have to run before
 * an element is set by index.
 */
#include "datastore/shape_record.h"

#include <gtest/gtest.h>

namespace {

TEST(ShapeRecord, Defaults)
{
    CSHPObject s;
    EXPECT_EQ(s.m_visible, 1);
    EXPECT_EQ(s.m_filled, 1);
    EXPECT_EQ(s.m_fillColour, 0xC800FF);
    EXPECT_EQ(s.m_lineWidth, 2);
    EXPECT_EQ(s.m_shapeId, -1);
    EXPECT_EQ(s.m_layer, -1);
    EXPECT_EQ(s.m_markerType, -1);
    EXPECT_EQ(s.m_pointScale, 1.0);
    EXPECT_EQ(s.m_vertexCount, 0);
    EXPECT_TRUE(s.m_x.empty());
}

TEST(ShapeRecord, AllocationsIgnoreCountsBelowOne)
{
    CSHPObject s;
    s.AllocateVertices(3);
    s.m_x[2] = 7.0;
    // Counts below one are ignored rather than treated as a request to empty the record: the 3
    // vertices and the stored 7 remain.
    s.AllocateVertices(0);
    s.AllocateVertices(-2);
    EXPECT_EQ(s.m_vertexCount, 3);
    EXPECT_EQ(s.m_x[2], 7.0);
    EXPECT_EQ(s.m_m.size(), 3u);
    s.SetPartCount(2);
    s.SetPartCount(0);
    EXPECT_EQ(s.m_partCount, 2);
    EXPECT_EQ(s.m_partType.size(), 2u);
}

TEST(ShapeRecord, CopyOwnsItsArraysAndKeepsMarkerAndScale)
{
    CSHPObject source;
    source.m_shapeType = 5;
    source.m_shapeId = 12;
    source.SetPartCount(2);
    source.m_partStart[1] = 3;
    source.AllocateVertices(4);
    // Each array has its own offset, so a copy that mixed them up would show: m_y[3] must be 13
    // and m_m[2] must be 32.
    for (int k = 0; k < 4; ++k) {
        source.m_x[k] = k;
        source.m_y[k] = 10 + k;
        source.m_z[k] = 20 + k;
        source.m_m[k] = 30 + k;
    }
    source.m_xMax = 3;
    source.m_mMin = 30;
    source.m_layer = 2;
    source.m_visible = 0;
    source.m_lineColour = 0xFF;
    source.m_selected = 1;
    source.m_markerType = 4;
    source.m_pointScale = 3.0;

    CSHPObject copy;
    // Set to differ from the source's 4 and 3.0, so that kept values can be told from copied ones.
    copy.m_markerType = 7;
    copy.m_pointScale = 0.5;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.m_shapeType, 5);
    EXPECT_EQ(copy.m_shapeId, 12);
    EXPECT_EQ(copy.m_partCount, 2);
    EXPECT_EQ(copy.m_partStart[1], 3);
    EXPECT_EQ(copy.m_vertexCount, 4);
    EXPECT_EQ(copy.m_y[3], 13.0);
    EXPECT_EQ(copy.m_m[2], 32.0);
    EXPECT_EQ(copy.m_xMax, 3.0);
    EXPECT_EQ(copy.m_mMin, 30.0);
    EXPECT_EQ(copy.m_layer, 2);
    EXPECT_EQ(copy.m_visible, 0);
    EXPECT_EQ(copy.m_lineColour, 0xFF);
    EXPECT_EQ(copy.m_selected, 1);
    EXPECT_EQ(copy.m_markerType, 7);
    EXPECT_EQ(copy.m_pointScale, 0.5);
    // The source still reads 1 here, which shows the arrays are not shared.
    copy.m_x[1] = 99.0;
    EXPECT_EQ(source.m_x[1], 1.0);

    // A source without vertices leaves the copy's vertices as they were.
    CSHPObject bare;
    copy.CopyFrom(bare);
    EXPECT_EQ(copy.m_vertexCount, 4);
    EXPECT_EQ(copy.m_x[1], 99.0);
}

} // namespace
