#include "datastore/node_bucket_index.h"

#include <gtest/gtest.h>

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

}  // namespace
