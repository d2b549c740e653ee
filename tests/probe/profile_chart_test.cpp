// The profile chart's numbers: tick label digits, the plot box from the chart area, the
// value-to-pixel map, the tick layout in integer pixels and the labels of a profile.
#include "probe/profile_chart.h"

#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "datastore/scalar_field.h"

TEST(ProfileChart, TickLabelDigitsByRange)
{
    const std::pair<double, int> cases[] = {{0, 5},  {0.005, 5}, {0.01, 5}, {0.0101, 4}, {0.6, 4}, {1, 4},
                                            {1.5, 3}, {10, 3},   {20, 2},   {100, 2},    {101, 1}, {1e9, 1}};
    for (const auto& [range, digits] : cases)
        EXPECT_EQ(probe::TickLabelDigits(range), digits) << range;
}

TEST(ProfileChart, GeometryScaleAndTicks)
{
    probe::ProfileChart c;
    c.SetGeometry(300, 400, 500);
    // Height 490; L = 300 + 60, R = 700 - 20, T = 30 + 49, B = trunc(520 - 24.5).
    EXPECT_EQ(c.m_chartHeight, 490);
    EXPECT_EQ(c.m_chartFrame, (orva::PixelRect{300, 30, 700, 520}));
    EXPECT_EQ(c.m_plotLeft, 360);
    EXPECT_EQ(c.m_plotRight, 680);
    EXPECT_EQ(c.m_plotTop, 79);
    EXPECT_EQ(c.m_plotBottom, 495);
    EXPECT_EQ(c.BaseLine(), 495 - 24);

    c.SetChartScale(-2, 10, 6, 30);
    double px = 0, py = 0;
    const struct {
        double x, y, px, py;
    } corners[] = {{-2, 10, 360, 471}, {6, 30, 680, 79}, {2, 20, 520, 275}};
    for (const auto& k : corners) {
        c.ValueToPixel(k.x, k.y, px, py);
        EXPECT_NEAR(px, k.px, 1e-9);
        EXPECT_NEAR(py, k.py, 1e-9);
    }

    c.LayoutTicks(0, 0);
    // Five intervals of (R - L) / 5 = 64 and (B - T) / 5 = 83 (416 / 5 truncated).
    const struct {
        int k, x, y;
    } ticks[] = {{47, 360, 79}, {48, 424, 162}, {50, 552, 328}, {52, 680, 495},
                 {46, 296, -4}, {0, 360 - 47 * 320 / 5, 79 - 47 * 416 / 5}, {53, 744, 578}, {99, 680 + 47 * 320 / 5, 495 + 47 * 416 / 5}};
    for (const auto& t : ticks) {
        EXPECT_EQ(c.m_xTickPos[t.k], t.x) << t.k;
        EXPECT_EQ(c.m_yTickPos[t.k], t.y) << t.k;
    }
    // The y tick of index 52 lies at B, below the base line.
    EXPECT_GT(c.m_yTickPos[52], c.BaseLine());
}

TEST(ProfileChart, ProfileRangesTitlesAndLabels)
{
    CWHFieldSet fields;
    fields.Setup(L"key", 1, 3, 3, 1);
    const double elevations[] = {-12, -2, 8};
    for (int level = 0; level < 3; ++level) {
        const std::wstring s = std::to_wstring(level);
        fields.AddScalarField(L"Initial Bed Elevation_IJ_" + s, 10 + level, 3, 3, 1, elevations[level]);
        fields.AddScalarField(L"Velocity Magnitude_IJ_" + s, 20 + level, 3, 3, 1, 0.7);
    }
    probe::ProfileChart c;
    c.SetGeometry(0, 400, 500);
    c.SetLevelCount(3);
    EXPECT_EQ(c.m_profileValues.size(), 6u);
    c.LoadProfile(L"Velocity Magnitude", 5, &fields);
    EXPECT_EQ(c.m_axisTitles[0], L"Velocity Magnitude(m/s)");
    EXPECT_EQ(c.m_axisTitles[1], L"Elevation (m)");
    EXPECT_EQ(c.m_axisTitles[2], L"Node = 5");
    // The same value at every level: +-0.5 about it; an elevation range of 20 m gets 1 m
    // of margin at each end.
    EXPECT_DOUBLE_EQ(c.m_xMin, 0.2);
    EXPECT_DOUBLE_EQ(c.m_xMax, 1.2);
    EXPECT_DOUBLE_EQ(c.m_yMin, -13);
    EXPECT_DOUBLE_EQ(c.m_yMax, 9);
    EXPECT_DOUBLE_EQ(c.m_profileElevations[2], 8);
    c.LayoutTicks(0, 0);
    c.FormatTickLabels();
    EXPECT_EQ(c.m_xDigits, 4);
    EXPECT_EQ(c.m_yDigits, 2);
    EXPECT_EQ(c.m_xTickLabels[47], L"0.2000");
    EXPECT_EQ(c.m_xTickLabels[52], L"1.2000");
    EXPECT_EQ(c.m_xTickLabels[45], L"-0.2000");
    EXPECT_EQ(c.m_xTickLabels[53], L"1.4000");
    EXPECT_EQ(c.m_yTickLabels[48], L"-8.60");

    // A variable without slice fields: all zero, -0.5 to 0.5; the X title of a name not in
    // the list stays.
    c.LoadProfile(L"Pressure", 1, &fields);
    EXPECT_EQ(c.m_axisTitles[0], L"Pressure(Pa)");
    EXPECT_DOUBLE_EQ(c.m_xMin, -0.5);
    EXPECT_DOUBLE_EQ(c.m_xMax, 0.5);
    c.LoadProfile(L"Salinity", 1, &fields);
    EXPECT_EQ(c.m_axisTitles[0], L"Pressure(Pa)");
}

// The window opens on node 1 and loads its profile before the chart has its place: the
// points are drawn in the place it then gets, as those of a node clicked later are.
TEST(ProfileChart, AProfileLoadedBeforeTheLayoutIsDrawnInIt)
{
    CWHFieldSet fields;
    fields.Setup(L"key", 1, 3, 3, 1);
    for (int level = 0; level < 3; ++level) {
        const std::wstring s = std::to_wstring(level);
        fields.AddScalarField(L"Initial Bed Elevation_IJ_" + s, 10 + level, 3, 3, 1, -10.0 + 5 * level);
        fields.AddScalarField(L"Velocity Magnitude_IJ_" + s, 20 + level, 3, 3, 1, 0.2 + 0.1 * level);
    }
    probe::ProfileChart early, late;
    for (probe::ProfileChart* c : {&early, &late})
        c->SetLevelCount(3);
    early.LoadProfile(L"Velocity Magnitude", 1, &fields);
    early.SetGeometry(300, 400, 500);
    late.SetGeometry(300, 400, 500);
    late.LoadProfile(L"Velocity Magnitude", 1, &fields);
    for (int level = 0; level < 3; ++level) {
        double ex = 0, ey = 0, lx = 0, ly = 0;
        const auto k = static_cast<std::size_t>(level);
        early.ValueToPixel(early.m_profileValues[k], early.m_profileElevations[k], ex, ey);
        late.ValueToPixel(late.m_profileValues[k], late.m_profileElevations[k], lx, ly);
        EXPECT_DOUBLE_EQ(ex, lx) << level;
        EXPECT_DOUBLE_EQ(ey, ly) << level;
        EXPECT_GT(ex, early.m_plotLeft);
        EXPECT_LT(ex, early.m_plotRight);
    }
}
