/*
 * Checks three containers: a polyline that grows point by point and tracks its bounding box, a
 * point cloud that holds nodes and polylines, and a sub-region that is an ordered list of indices.
 * They treat a bad index alike: reads answer null, or -1 from a sub-region, while writes and
 * removals are ignored.
 */
#include "datastore/point_cloud.h"
#include "datastore/sub_region.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PolyLine, AddPointDropsImmediateRepeatsAndWidensTheBox)
{
    CWHPolyLine line;
    line.AddPoint(1.0, 2.0, 5.0, 0);
    line.AddPoint(1.0 + 1e-11, 2.0, 9.0, 3);  // same x, y: dropped
    line.AddPoint(-3.0, 4.0, 0.0, 1);
    line.AddPoint(1.0, 2.0, 7.0, 0);          // a repeat further on is kept
    ASSERT_EQ(line.GetPointCount(), 3);
    // The repeat is dropped whole, so z stays 5 and does not become 9: only x and y, within a
    // small tolerance, decide what counts as a repeat.
    EXPECT_EQ(line.GetPoint(0)->m_z, 5.0);
    EXPECT_EQ(line.GetPoint(1)->m_type, 1);
    EXPECT_EQ(line.GetPoint(2)->m_z, 7.0);
    EXPECT_EQ(line.m_xMin, -3.0);
    // The comparison is exact, so it also shows that the dropped point at 1 + 1e-11 did not widen
    // the box.
    EXPECT_EQ(line.m_xMax, 1.0);
    EXPECT_EQ(line.m_yMin, 2.0);
    EXPECT_EQ(line.m_yMax, 4.0);
    for (const CWHMeshNodeE& p : line.Points()) {
        EXPECT_EQ(p.GetLinkCount(), 4);
        EXPECT_EQ(p.GetLink(3), -1);
    }
}

TEST(PolyLine, LinksFollowTheLineSettingAndOldPointsKeepTheirs)
{
    CWHPolyLine line;
    line.AddPoint(0, 0, 0, 0);
    line.GetPoint(0)->SetLink(1, 42);
    // The setting is applied when a point is added. It governs later points only, and the first
    // point keeps its four links and the 42 stored in one of them.
    line.m_linksPerPoint = 2;
    line.AddPoint(1, 0, 0, 0);
    EXPECT_EQ(line.GetPoint(0)->GetLinkCount(), 4);
    EXPECT_EQ(line.GetPoint(0)->GetLink(1), 42);
    EXPECT_EQ(line.GetPoint(1)->GetLinkCount(), 2);
}

TEST(PolyLine, SetPointCountAndSetPointKeepTheEmptyBox)
{
    CWHPolyLine line;
    line.SetPointCount(0);
    EXPECT_EQ(line.GetPointCount(), 0);
    line.SetPointCount(3);
    line.SetPoint(1, 5.0, 6.0, 7.0, 2);
    line.SetPoint(3, 9.0, 9.0, 9.0, 9);   // out of range: ignored
    line.SetPoint(-1, 9.0, 9.0, 9.0, 9);
    ASSERT_EQ(line.GetPointCount(), 3);
    EXPECT_EQ(line.GetPoint(1)->m_y, 6.0);
    EXPECT_EQ(line.GetPoint(2)->m_x, 0.0);
    EXPECT_EQ(line.GetPoint(3), nullptr);
    // SetPoint writes the point but leaves the box reversed, with its minimum at 1e20 and its
    // maximum at -1e20. Only points that come in through AddPoint widen it, so the box says
    // nothing about points set this way.
    EXPECT_EQ(line.m_xMin, 1e20);
    EXPECT_EQ(line.m_yMax, -1e20);
    line.Clear();
    EXPECT_EQ(line.GetPointCount(), 0);
}

TEST(PointCloud, SetupGivesThreeSpareNodesAndPolyLinesStartEmpty)
{
    CWHUnStructuredMesh cloud;
    EXPECT_EQ(cloud.GetId(), 0);
    cloud.Setup(L"Scatter Points", 0, 5);
    EXPECT_EQ(cloud.GetName(), L"Scatter Points");
    EXPECT_EQ(cloud.GetNodeCount(), 5);
    // Nodes 5 to 7 are the spare ones: they can be reached but are not part of the node count.
    ASSERT_NE(cloud.GetNode(7), nullptr);
    EXPECT_EQ(cloud.GetNode(8), nullptr);
    EXPECT_EQ(cloud.GetNode(-1), nullptr);
    cloud.GetNode(4)->Set(1, 2, 3, 0);
    EXPECT_EQ(cloud.GetNodes()[4].m_z, 3.0);

    cloud.SetupPolyLines(2);
    cloud.GetPolyLine(1)->AddPoint(1, 1, 1, 0);
    // Set by hand so that the next setup has something to put back to 0.
    cloud.m_largestPolyLine = 1;
    cloud.SetupPolyLines(3);
    EXPECT_EQ(cloud.GetPolyLineCount(), 3);
    EXPECT_EQ(cloud.GetPolyLine(1)->GetPointCount(), 0);
    EXPECT_EQ(cloud.GetPolyLine(3), nullptr);
    EXPECT_EQ(cloud.m_largestPolyLine, 0);

    // A negative count is taken as 0, and the three spare nodes are still made, so index 2
    // answers.
    cloud.Setup(L"x", 1, -4);
    EXPECT_EQ(cloud.GetNodeCount(), 0);
    EXPECT_NE(cloud.GetNode(2), nullptr);
}

TEST(SubRegion, AppendAddUniqueAndRemoveAt)
{
    struct Case {
        std::vector<int> start;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*op)(CWHSubRegion&);
        std::vector<int> expected;
    };
    // AddUnique appends only a value not yet in the list, while Append takes duplicates. RemoveAt
    // takes a position, not a value, and a position of -1 or one equal to the count changes
    // nothing.
    const Case cases[] = {
        {{5, 7}, [](CWHSubRegion& r) { r.AddUnique(5); }, {5, 7}},
        {{5, 7}, [](CWHSubRegion& r) { r.AddUnique(6); }, {5, 7, 6}},
        {{5, 7}, [](CWHSubRegion& r) { r.Append(5); }, {5, 7, 5}},
        {{5, 7}, [](CWHSubRegion& r) { r.RemoveAt(0); }, {7}},
        {{5, 7}, [](CWHSubRegion& r) { r.RemoveAt(1); }, {5}},
        {{5, 7}, [](CWHSubRegion& r) { r.RemoveAt(-1); }, {5, 7}},
        {{5, 7}, [](CWHSubRegion& r) { r.RemoveAt(2); }, {5, 7}},
        {{}, [](CWHSubRegion& r) { r.RemoveAt(0); }, {}},
    };
    for (const Case& c : cases) {
        CWHSubRegion region;
        for (int v : c.start)
            region.Append(v);
        c.op(region);
        EXPECT_EQ(region.Indices(), c.expected);
        EXPECT_EQ(region.GetCount(), static_cast<int>(c.expected.size()));
    }
    CWHSubRegion region;
    region.Append(3);
    EXPECT_EQ(region.GetAt(0), 3);
    EXPECT_EQ(region.GetAt(1), -1);
}

} // namespace
