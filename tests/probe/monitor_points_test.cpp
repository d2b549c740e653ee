#include "probe/monitor_points.h"

#include <gtest/gtest.h>

#include <array>

#include "datastore/global_data.h"

TEST(MonitorPoints, ReindexAfterGridLineEdits)
{
    struct Case {
        int operation, line, i, j, wantI, wantJ;
    };
    // 0-based positions; the point (I 5, J 3) is (4, 2).
    const Case cases[] = {
        {0, 2, 4, 2, 5, 2},  // I line after line 2: (5, 3) becomes (6, 3)
        {0, 4, 4, 2, 4, 2},  // after the point's own line: unchanged
        {1, 4, 4, 2, 3, 2},  // its own I line deleted: (4, 3)
        {1, 5, 4, 2, 4, 2},  // a line beyond it: unchanged
        {1, 0, 0, 2, 0, 2},  // on the first line, line 0 deleted: stays on I = 1
        {2, 1, 4, 2, 4, 3},  // J line after line 1
        {2, 2, 4, 2, 4, 2},
        {3, 2, 4, 2, 4, 1},  // its own J line deleted
        {3, 0, 4, 0, 4, 0},
        {7, 0, 4, 2, 4, 2},  // not a line edit
    };
    for (const Case& c : cases) {
        int i = c.i, j = c.j;
        probe::ReindexMonitorPoint(c.operation, c.line, i, j);
        EXPECT_EQ(i, c.wantI) << c.operation << " " << c.line;
        EXPECT_EQ(j, c.wantJ) << c.operation << " " << c.line;
    }
}

TEST(MonitorPoints, NodeNumberToGridPosition)
{
    const int cases[][4] = {{10, 5, 5, 2}, {11, 5, 1, 3}, {1, 5, 1, 1}, {42, 10, 2, 5}};
    for (const auto& c : cases) {
        int i = 0, j = 0;
        probe::NodeToIJ(c[0], c[1], i, j);
        EXPECT_EQ(i, c[2]) << c[0];
        EXPECT_EQ(j, c[3]) << c[0];
    }
}

TEST(MonitorPoints, DataSourceOfTheCommands)
{
    // flags: flow, sediment, wq, chemical, wave, coast sediment, fraction, flow 3D
    struct Case {
        int kind;
        std::array<int, 8> flags;
        int probe, polyline, table;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {0, {1, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 1},
        {0, {1, 1, 0, 0, 0, 0, 0, 0}, 2, 2, 3},
        {0, {0, 1, 0, 0, 0, 0, 0, 0}, 2, 2, 2},
        {0, {1, 1, 1, 0, 0, 0, 0, 0}, 3, 3, 3},
        {0, {1, 1, 1, 1, 0, 0, 0, 0}, 4, 4, 3},
        {0, {1, 0, 0, 0, 1, 0, 0, 0}, 5, 1, 1},
        {3, {1, 0, 1, 0, 1, 1, 0, 0}, 6, 3, 1},
        {6, {1, 1, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {6, {0, 0, 0, 0, 0, 0, 0, 1}, 1, 1, 1},
        {6, {0, 0, 0, 0, 0, 0, 1, 1}, 2, 2, 1},
    };
    for (const Case& c : cases) {
        CGlobalData g;
        g.m_modelKind = c.kind;
        g.m_flowResultState = c.flags[0];
        g.m_sedimentResultState = c.flags[1];
        g.m_wqResultState = c.flags[2];
        g.m_chemicalResultState = c.flags[3];
        g.m_waveResultState = c.flags[4];
        g.m_coastSedimentResultState = c.flags[5];
        g.m_fractionResultState = c.flags[6];
        g.m_flow3dResultState = c.flags[7];
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(probe::CommandDataSource(g, false), c.probe) << row;
        EXPECT_EQ(probe::CommandDataSource(g, true), c.polyline) << row;
        EXPECT_EQ(probe::TableDataSource(g), c.table) << row;
    }
}
