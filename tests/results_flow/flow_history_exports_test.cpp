#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/text_reader.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace r = orva::test::results;

namespace {

// Node (i, j) of frame f: surface 10 + f, the bed above it at i = 0 (a dry node) and 1
// elsewhere, u = i, v = j, and the three other values marked.
r::FlowHistory History(const r::NodeTypes& nodes)
{
    r::FlowHistory h;
    h.nodes = nodes;
    h.window = r::Window::Whole(nodes);
    h.values = [](int f, int i, int j) {
        r::FlowValues v;
        v.surface = 10.0f + float(f);
        v.bed = i == 0 ? 10.0f + float(f) + 1.0f : 1.0f;
        v.u = float(i);
        v.v = float(j);
        v.third = 0.25f;
        v.xShear = 0.5f;
        v.yShear = 0.75f;
        return v;
    };
    return h;
}

}

TEST(FlowHistoryExports, MonitorPointSeriesByNodeInOnePass)
{
    FlowCase c(6, 4);
    c.SetType(1, 0, r::kInactive);
    const r::FlowHistory h = History(c.Nodes());
    const std::string his = c.CaseFile(".his");
    r::WriteFrames(his, 6, [&](int f) { return h.Frame(f); });
    // Point 1 at (I 5, J 3), point 2 on an inactive node, point 3 outside the mesh, point 4
    // the same node as point 1.
    c.Write("proj.mon", r::MonitorPointsText({{5, 3}, {2, 1}, {9, 9}, {5, 3}}));
    ASSERT_TRUE(c.manager.ExtractMonitorPoints(c.Wide(his)));
    ASSERT_TRUE(c.Messages().empty());
    const std::vector<std::string> first = FlowCase::Lines(c.CaseFile(".mnt_1"));
    ASSERT_EQ(first.size(), 2u + 6u);
    EXPECT_EQ(first[0], "1\t5\t3\t" + std::to_string(4 + 2 * 6 + 1));
    EXPECT_EQ(first[1], "TIME,  SUF,  BED,  UEL,  VEL,  ED,  RXA,  RYA");
    EXPECT_EQ(first[2], "100.00000000\t11.00000000\t1.00000000\t4.00000000\t2.00000000\t0.25000000\t0.50000000\t0.75000000");
    EXPECT_EQ(first[7].substr(0, 12), "600.00000000");
    EXPECT_TRUE(FlowCase::Lines(c.CaseFile(".mnt_2")).empty());
    EXPECT_TRUE(orva::IsRegularFile(c.CaseFile(".mnt_3")));
    EXPECT_TRUE(FlowCase::Lines(c.CaseFile(".mnt_3")).empty());
    EXPECT_EQ(FlowCase::Lines(c.CaseFile(".mnt_4")).size(), 8u);
    EXPECT_FALSE(orva::PathExists(c.CaseFile(".mnt_1.part")));

    // A count larger than its lines keeps the points there are; no ".mon", no series.
    c.Write("proj.mon", "3\n1 1\n");
    ASSERT_TRUE(c.manager.ExtractMonitorPoints(c.Wide(his)));
    EXPECT_EQ(FlowCase::Lines(c.CaseFile(".mnt_1"))[0], "1\t1\t1\t1");
    orva::RemoveFile(c.CaseFile(".mon"));
    orva::RemoveFile(c.CaseFile(".mnt_1"));
    EXPECT_TRUE(c.manager.ExtractMonitorPoints(c.Wide(his)));
    EXPECT_FALSE(orva::PathExists(c.CaseFile(".mnt_1")));
    // A hostile count is refused before anything is allocated.
    c.Write("proj.mon", "2000000000\n1 1\n");
    EXPECT_TRUE(c.manager.ExtractMonitorPoints(c.Wide(his)));
}

TEST(FlowHistoryExports, ExportWritesEveryFrameOfTheOpenHistory)
{
    FlowCase c(4, 3);
    c.SetType(2, 1, r::kInactive);
    const r::FlowHistory h = History(c.Nodes());
    const std::string his = c.CaseFile(".his");
    const std::string out = c.CaseFile("_flow.txt");
    // Nothing open: no file.
    EXPECT_FALSE(c.manager.ExportFlowHistory(c.Wide(out)));
    EXPECT_FALSE(orva::PathExists(out));

    r::WriteFrames(his, 3, [&](int f) { return h.Frame(f); });
    c.manager.OpenFlowHistory(c.Wide(his), c.global->m_projectKey);
    ASSERT_TRUE(c.manager.ExportFlowHistory(c.Wide(out)));
    std::vector<std::string> lines = FlowCase::Lines(out);
    ASSERT_EQ(lines.size(), 1u + 3u * (1u + 11u));
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], "1.00000000e+02\t11");
    // Node 1 is dry: the critical depth.
    EXPECT_EQ(lines[2], "1\t0.00000000e+00\t0.00000000e+00\t1.10000000e+01\t4.00000000e-02\t0.00000000e+00\t0.00000000e+00");
    EXPECT_EQ(lines[3].substr(0, 2), "2\t");
    EXPECT_EQ(c.manager.History(kFlowHistory).m_currentFrame, 3);

    // A selection of 3 nodes, one inactive and one past the mesh.
    c.Write("proj.sel", r::SelectionText({1, 6, 40}));
    ASSERT_TRUE(c.manager.ExportFlowHistory(c.Wide(out)));
    lines = FlowCase::Lines(out);
    ASSERT_EQ(lines.size(), 1u + 3u * (1u + 1u));
    EXPECT_EQ(lines[1], "1.00000000e+02\t3");
    EXPECT_EQ(lines[2].substr(0, 16), "2\t1.00000000e+01");
}

// A mesh large enough for the text of a frame to be made in pieces: every line is the
// one of its node, the nodes in order, whatever piece they fell in.
TEST(FlowHistoryExports, ALargeMeshIsWrittenNodeByNodeInOrder)
{
    const int ni = 70, nj = 50;
    FlowCase c(ni, nj);
    for (int k = 0; k < ni * nj; k += 97)
        c.SetType(k % ni, k / ni, r::kInactive);
    const r::FlowHistory h = History(c.Nodes());
    const std::string his = c.CaseFile(".his");
    r::WriteFrames(his, 2, [&](int f) { return h.Frame(f); });
    c.manager.OpenFlowHistory(c.Wide(his), c.global->m_projectKey);
    const std::string out = c.CaseFile("_flow.txt");
    ASSERT_TRUE(c.manager.ExportFlowHistory(c.Wide(out)));
    const std::vector<std::string> lines = FlowCase::Lines(out);
    const std::size_t active = static_cast<std::size_t>(ni * nj - (ni * nj + 96) / 97);
    ASSERT_EQ(lines.size(), 1u + 2u * (1u + active));
    for (int f = 1; f <= 2; ++f) {
        std::size_t at = 1 + static_cast<std::size_t>(f - 1) * (1 + active);
        char line[400];
        std::snprintf(line, sizeof line, "%.8e\t%zu", 100.0 * f, active);
        ASSERT_EQ(lines[at++], line);
        for (int k = 0; k < ni * nj; ++k) {
            if (k % 97 == 0)
                continue;
            const int i = k % ni, j = k / ni;
            const double surface = 10.0 + f, bed = i == 0 ? surface + 1.0 : 1.0;
            std::snprintf(line, sizeof line, "%d\t%.8e\t%.8e\t%.8e\t%.8e\t%.8e\t%.8e", k + 1, 10.0 * i, 10.0 * j,
                          surface, std::max(0.04, surface - bed), double(i), double(j));
            ASSERT_EQ(lines[at++], line) << "frame " << f << " node " << k;
        }
    }
}
