#include <gtest/gtest.h>

#include "boundary/boundary_files.h"
#include "boundary/series_viewer_readers.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SeriesCopyNames, FromTheOneBasedRange)
{
    const struct {
        int kind;  // 1 inlet, 2 outlet, 3 coast
        int i1, j1, i2, j2;
        const wchar_t* extension;
        const wchar_t* name;
    } cases[] = {
        {1, 0, 4, 9, 4, L".dhg", L"Inlet_I=1_10_At J=5.dhg"},
        {1, 2, 7, 6, 7, L".sbc", L"Inlet_I=3_7_At J=8.sbc"},
        {1, 2, 7, 6, 7, L".bbc", L"Inlet_I=3_7_At J=8.bbc"},
        {2, 4, 9, 4, 19, L".rcv", L"Outlet_J=10_20_At I=5.rcv"},
        {2, 0, 3, 8, 3, L".shg", L"Outlet_I=1_9_At J=4.shg"},
        {3, 3, 0, 3, 5, L".shg", L"Coast_J=1_6_At I=4.shg"},
        // An explicit node list (i = -1) takes the J-line form.
        {1, -1, -3, -1, -8, L".dsg", L"Inlet_J=-2_-7_At I=0.dsg"},
        // Along neither kind of line there is no copy name.
        {1, 0, 0, 3, 3, L".dhg", L""},
    };
    for (const auto& c : cases) {
        const std::wstring name = boundary::SeriesCopyName(c.i1, c.i2, c.j1, c.j2, c.kind);
        EXPECT_EQ(name.empty() ? name : name + c.extension, c.name);
    }
}

TEST(SeriesCopyNames, ACopyNameFollowsItsStringsRange)
{
    const struct {
        const wchar_t* stored;
        int kind;
        int i1, j1, i2, j2;  // the string's range now, 0-based
        const wchar_t* followed;  // empty: the name stays
    } cases[] = {
        // An I line inserted across the string: its range grew by one.
        {L"Inlet_I=4_19_At J=79.dhg", 1, 3, 78, 19, 78, L"Inlet_I=4_20_At J=79.dhg"},
        {L"Inlet_I=4_19_At J=79.bbc", 1, 3, 78, 19, 78, L"Inlet_I=4_20_At J=79.bbc"},
        // A J line inserted before it: the line it lies on moved.
        {L"Outlet_I=1_9_At J=4.shg", 2, 0, 4, 8, 4, L"Outlet_I=1_9_At J=5.shg"},
        {L"Outlet_J=10_20_At I=5.rcv", 2, 4, 9, 4, 18, L"Outlet_J=10_19_At I=5.rcv"},
        {L"Coast_J=1_6_At I=4.shg", 3, 4, 0, 4, 5, L"Coast_J=1_6_At I=5.shg"},
        {L"Inlet_J=-2_-7_At I=0.dsg", 1, -1, -3, -1, -9, L"Inlet_J=-2_-8_At I=0.dsg"},
        // The range's own name, a name the user gave, another side's name, a path, a
        // name without extension: they stay.
        {L"Inlet_I=4_20_At J=79.dhg", 1, 3, 78, 19, 78, L""},
        {L"upstream_flow.dhg", 1, 3, 78, 19, 78, L""},
        {L"Inlet_I=4_19_At J=79 copy.dhg", 1, 3, 78, 19, 78, L""},
        {L"Outlet_I=4_19_At J=79.shg", 1, 3, 78, 19, 78, L""},
        {L"series/Inlet_I=4_19_At J=79.dhg", 1, 3, 78, 19, 78, L""},
        {L"Inlet_I=4_19_At J=79", 1, 3, 78, 19, 78, L""},
        {L"Inlet_I=4_19_At J=79.", 1, 3, 78, 19, 78, L""},
        {L"", 1, 3, 78, 19, 78, L""},
        // A string along neither kind of line has no copy name to follow.
        {L"Inlet_I=4_19_At J=79.dhg", 1, 0, 0, 3, 3, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boundary::FollowedSeriesName(c.stored, c.i1, c.i2, c.j1, c.j2, c.kind), c.followed)
            << orva::Narrow(c.stored);
}

TEST(SeriesViewerReaders, TablesOfTheViewers)
{
    orva::test::TempFolder folder;
    const std::wstring dsg = orva::Widen(folder.WriteFile("a.dsg", "2\n0\t1\t3\n60 2 4\n"));
    EXPECT_EQ(FlowSeriesColumnCount(dsg), 3);
    auto flow = ReadFlowSeries(dsg, 3);
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->caption, L"Discharge+WS Hydrograph");
    EXPECT_EQ(flow->names, (std::vector<std::wstring>{L"f1", L"f2", L"f3"}));
    EXPECT_EQ(flow->columns[2], (std::vector<double>{3, 4}));
    EXPECT_EQ(flow->yLabel, L"Discharge (cms)");

    const std::wstring dhg = orva::Widen(folder.WriteFile("a.dhg", "3\n0 1\n60 2\n"));
    flow = ReadFlowSeries(dhg, 2);
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->caption, L"Discharge Hydrograph");
    EXPECT_EQ(flow->columns[0], (std::vector<double>{0, 60, 0}));  // the missing row reads 0
    // Another column count reads no values.
    flow = ReadFlowSeries(dhg, 4);
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->columns[1], (std::vector<double>{0, 0, 0}));

    const std::wstring rcv = orva::Widen(folder.WriteFile("a.rcv", "2\n1.5 10\n\n2.5 20\n"));
    auto curve = ReadRatingCurve(rcv);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->names, (std::vector<std::wstring>{L"Stage", L"Discharge"}));
    EXPECT_EQ(curve->caption, L"Rating Curve");
    EXPECT_EQ(curve->xLabel, L"Stage (m)");
    EXPECT_EQ(curve->columns[0], (std::vector<double>{1.5, 2.5}));
    auto stage = ReadStageHydrograph(rcv);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->names, (std::vector<std::wstring>{L"Time", L"value"}));
    EXPECT_EQ(stage->yLabel, L"Stage (m)");

    // A count that cannot be read, is not positive or does not fit the file shows nothing.
    for (const char* content : {"", "x\n1 2\n", "0\n", "-5\n1 2\n", "2147483647\n1 2\n"}) {
        const std::wstring path = orva::Widen(folder.WriteFile("bad.shg", content));
        EXPECT_FALSE(ReadStageHydrograph(path)) << content;
        EXPECT_FALSE(ReadFlowSeries(path, 2)) << content;
    }
    EXPECT_FALSE(ReadRatingCurve(orva::Widen(folder / "missing.rcv")));
    EXPECT_EQ(FlowSeriesColumnCount(orva::Widen(folder / "missing.dhg")), 0);
}

}
