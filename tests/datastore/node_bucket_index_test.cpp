#include "datastore/node_bucket_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Leaving a node type out of the index finds what a scan finds over the other nodes: the
// lowest index among the nearest, ties included, and none when every node is left out.
TEST(NodeBucketIndex, LeftOutTypeIsNeverFoundAndTiesKeepTheLowestIndex)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(0.0, 20.0);
    std::vector<CWHMeshNode> nodes(400), reference;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // Half-unit positions, so many queries are equally near two or more nodes.
        nodes[k].Set(std::round(u(random) * 2) / 2, std::round(u(random) * 2) / 2, 0.0, k % 3 == 0 ? -10000 : 0);
    }
    reference = nodes;
    for (CWHMeshNode& n : reference)
        if (n.m_type == -10000)
            n.m_x = NAN;  // what a scan can never find
    CWHNodeBucketIndex index;
    index.Build(nodes.data(), static_cast<int>(nodes.size()), -10000);
    for (int q = 0; q < 1000; ++q) {
        const double x = std::round(u(random) * 4) / 4, y = std::round(u(random) * 4) / 4;
        const int found = index.FindNearest(nodes.data(), static_cast<int>(nodes.size()), x, y);
        ASSERT_EQ(found, CWHNodeBucketIndex::ScanNearest(reference.data(), static_cast<int>(reference.size()), x, y));
        ASSERT_NE(nodes[static_cast<std::size_t>(found)].m_type, -10000);
    }
    std::vector<CWHMeshNode> allLeftOut(5);
    for (CWHMeshNode& n : allLeftOut)
        n.Set(1, 1, 0, -10000);
    index.Build(allLeftOut.data(), 5, -10000);
    EXPECT_EQ(index.FindNearest(allLeftOut.data(), 5, 1, 1), -1);
}

// An index that follows moved nodes answers as the scan does: moves within a bucket,
// across buckets both ways, of left-out nodes; a move out of the indexed box is refused.
TEST(NodeBucketIndex, MovedNodesAreFollowed)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> u(0.0, 50.0), q(-5.0, 55.0);
    std::vector<CWHMeshNode> nodes(600);
    for (std::size_t k = 0; k < nodes.size(); ++k)
        nodes[k].Set(u(random), u(random), 0.0, k % 7 == 0 ? -10000 : 0);
    // The box corners, so every move below stays inside it.
    nodes[1].Set(0, 0, 0, 0);
    nodes[2].Set(50, 50, 0, 0);
    CWHNodeBucketIndex index;
    index.Build(nodes.data(), static_cast<int>(nodes.size()), -10000);
    auto reference = [&] {
        std::vector<CWHMeshNode> r = nodes;
        for (CWHMeshNode& n : r)
            if (n.m_type == -10000)
                n.m_x = NAN;
        return r;
    };
    for (int move = 0; move < 400; ++move) {
        const int k = 3 + static_cast<int>(random() % (nodes.size() - 3));
        const double oldX = nodes[static_cast<std::size_t>(k)].m_x, oldY = nodes[static_cast<std::size_t>(k)].m_y;
        // Small steps (mostly within a bucket) and jumps across the box.
        if (move % 3 == 0)
            nodes[static_cast<std::size_t>(k)].m_x = std::clamp(oldX + 0.01, 0.0, 50.0);
        else
            nodes[static_cast<std::size_t>(k)].m_x = u(random), nodes[static_cast<std::size_t>(k)].m_y = u(random);
        ASSERT_TRUE(index.Move(nodes.data(), k, oldX, oldY)) << move;
        const std::vector<CWHMeshNode> r = reference();
        for (int n = 0; n < 20; ++n) {
            const double x = q(random), y = q(random);
            ASSERT_EQ(index.FindNearest(nodes.data(), static_cast<int>(nodes.size()), x, y),
                      CWHNodeBucketIndex::ScanNearest(r.data(), static_cast<int>(r.size()), x, y))
                << move;
        }
    }
    const double oldX = nodes[5].m_x, oldY = nodes[5].m_y;
    nodes[5].m_x = 60;
    EXPECT_FALSE(index.Move(nodes.data(), 5, oldX, oldY)) << "outside the box";
    EXPECT_FALSE(index.Move(nodes.data(), 700, 0, 0)) << "not a node of the array";
}

}  // namespace
