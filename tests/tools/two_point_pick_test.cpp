/*
 * Checks how two mouse releases over a structured mesh become one ordered, 1-based index range.
 * The caller owns the counter and both points; TwoPointRelease advances the counter, fills the
 * first point at step 1 and the second at step 2, and adds the origin to a pick to compare it with
 * stored node coordinates.
 */
#include <gtest/gtest.h>

#include "datastore/structured_mesh.h"
#include "tools/two_point_pick.h"

namespace {

// 6 x 4 nodes 10 apart, stored at (1000 + 10 i, 2000 + 10 j).
class TwoPointPickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mesh.Setup(L"m", 0, 6, 4, 1);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 6; ++i)
                nodes[i + 6 * j].Set(1000 + 10 * i, 2000 + 10 * j, 0, 0);
        mesh.NodesChanged();
        mesh.BuildElements();
    }
    CWHStructuredMesh mesh;
    std::array<double, 2> first{}, second{};
    int counter = 0;
};

TEST_F(TwoPointPickTest, FirstReleaseMarksItsNodeAndTheSecondGivesTheOrderedRange)
{
    // With the origin added the pick is (1041, 2028), nearest to the node stored at (1040, 2030).
    TwoPointPickStep s = TwoPointRelease(23, counter, 41, 28, 1000, 2000, mesh, first, second);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(s.step, 1);
    EXPECT_EQ(s.i, 5);  // node (4, 3), 1-based
    EXPECT_EQ(s.j, 4);
    EXPECT_EQ(first, (std::array<double, 2>{41, 28}));

    s = TwoPointRelease(23, counter, 9, 2, 1000, 2000, mesh, first, second);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(s.step, 2);
    // The second pick is node (2, 1) and the first was (5, 4), so each index pair is sorted.
    EXPECT_EQ((std::array<int, 4>{s.i1, s.i2, s.j1, s.j2}), (std::array<int, 4>{2, 5, 1, 4}));
    EXPECT_EQ(second, (std::array<double, 2>{9, 2}));

    // A tool that did not reset its counter gets no third pick.
    EXPECT_EQ(TwoPointRelease(23, counter, 9, 2, 1000, 2000, mesh, first, second).step, 0);
}

TEST_F(TwoPointPickTest, DischargeAndSubDomainPicksSnapToTheirNodes)
{
    TwoPointRelease(41, counter, 12, 19, 1000, 2000, mesh, first, second);
    EXPECT_EQ(first, (std::array<double, 2>{1010, 2020}));  // stored coordinates of node (1, 2)
    const TwoPointPickStep s = TwoPointRelease(41, counter, 48, 1, 1000, 2000, mesh, first, second);
    EXPECT_EQ(second, (std::array<double, 2>{1050, 2000}));
    EXPECT_EQ((std::array<int, 4>{s.i1, s.i2, s.j1, s.j2}), (std::array<int, 4>{2, 6, 1, 3}));
}

TEST_F(TwoPointPickTest, PicksOutsideTheMeshUseTheNearestNodes)
{
    TwoPointRelease(7, counter, -50, -50, 1000, 2000, mesh, first, second);
    // Far beyond the last node in both directions, the pick ends at (6, 4).
    const TwoPointPickStep s = TwoPointRelease(7, counter, 500, 500, 1000, 2000, mesh, first, second);
    EXPECT_EQ((std::array<int, 4>{s.i1, s.i2, s.j1, s.j2}), (std::array<int, 4>{1, 6, 1, 4}));
}

}
