/*
 * Checks streamlines from seeding to resampling on small grids. Through a plane the order is
 * fixed: nodes and elements are bound first, SetVectorComponents then yields the speed statistics
 * and the seed marks, and lines exist only after ComputeStreamlines. Other tests call SortBySpeed,
 * TraceStreamline, EqualiseStreamlines and ElementLocator directly, with hand-made input whose
 * result can be counted or worked out. The random inputs use fixed generator seeds, so a failure
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/polygon_tests.h"
#include "datastore/structured_mesh.h"
#include "render/mesh_plane.h"
#include "render/streamline_tracer.h"

namespace {

// nI x nJ nodes 10 apart; the outer ring has the boundary code, so that the left column
// is an inflow edge for a flow along +x.
struct FlowMesh {
    CWHStructuredMesh mesh;
    int nI, nJ;
    FlowMesh(int i, int j) : nI(i), nJ(j)
    {
        mesh.Setup(L"flow", 0, nI, nJ, 1);
        CWHMeshNode* n = mesh.GetNodesForWrite();
        for (int b = 0; b < nJ; ++b)
            for (int a = 0; a < nI; ++a)
                n[a + b * nI].Set(a * 10.0, b * 10.0, 0.0, (a == 0 || b == 0 || a == nI - 1 || b == nJ - 1) ? -20000 : 0);
        mesh.BuildElements();
    }
    // The plane works on the mesh's own node and element arrays, so the FlowMesh has to outlive
    // it. The tests declare the mesh before the plane, which destroys the plane first.
    void Bind(CGLStructuredMeshPlane& p)
    {
        p.SetNodes(mesh.GetNodes(), nI, nJ, 1);
        p.SetElements(mesh.GetElements(), mesh.GetElementCount());
    }
};

}  // namespace

TEST(Streamlines, ShellSortOrdersBySpeed)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(0, 5);
    for (int count : {1, 2, 3, 7, 64, 1000}) {
        std::vector<float> speed(static_cast<std::size_t>(count));
        for (float& s : speed)
            s = std::floor(d(rng) * 4) / 4;  // many ties
        std::vector<int> nodes(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k)
            nodes[static_cast<std::size_t>(k)] = k;
        // Only the node list is reordered; speed stays indexed by node number, which is why the
        // check below looks speeds up through nodes.
        SortBySpeed(nodes, speed);
        for (std::size_t k = 1; k < nodes.size(); ++k)
            EXPECT_LE(speed[static_cast<std::size_t>(nodes[k - 1])], speed[static_cast<std::size_t>(nodes[k])]);
        // Rising speeds alone would also be found in a list that repeats one node and loses
        // another. Sorting a copy and comparing it with 0, 1, 2 and so on shows that each node is
        // still there once.
        std::vector<int> sorted = nodes;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(sorted[static_cast<std::size_t>(k)], k);
    }
}

TEST(Streamlines, SeedsStatisticsAndTracing)
{
    CGlobalDataOwner global;
    FlowMesh m(12, 6);
    CGLStructuredMeshPlane plane;
    m.Bind(plane);
    const int n = m.nI * m.nJ;
    std::vector<double> u(static_cast<std::size_t>(n), 2.0), v(static_cast<std::size_t>(n), 0.0);
    // One still node inside: never a distribution seed.
    u[3 + 2 * 12] = 0;
    plane.SetVectorComponents(u.data(), v.data(), nullptr);
    EXPECT_DOUBLE_EQ(plane.m_speedMin, 0);
    EXPECT_DOUBLE_EQ(plane.m_speedMax, 2);
    // One of the 72 nodes is still, so the mean is 2 * 71 / 72, about 1.972: still nodes count in
    // the mean.
    EXPECT_NEAR(plane.m_speedMean, 2.0 * (n - 1) / n, 1e-6);
    const std::vector<int>& seeds = plane.SeedMarks();
    EXPECT_EQ(seeds[3 + 2 * 12], 0);
    // The inflow column (x = 0) is seeded, interior rows of it at least.
    for (int j = 1; j < m.nJ - 1; ++j)
        EXPECT_EQ(seeds[static_cast<std::size_t>(j * 12)], -20000) << j;
    // The outflow column is not an inflow edge.
    EXPECT_EQ(plane.m_streamlineCount, static_cast<int>(std::count(seeds.begin(), seeds.end(), -20000)));
    // Binding the velocity only marks the seeds; no line has been traced yet.
    EXPECT_EQ(plane.HasStreamlines(), 0);

    // Binding the same arrays again keeps seeds and streamlines.
    plane.ComputeStreamlines();
    ASSERT_EQ(plane.HasStreamlines(), 1);
    // A copy, not a reference, so that the count before the second binding is still there to
    // compare with.
    const std::vector<CWHPolyLine> traced = plane.Streamlines();
    plane.SetVectorComponents(u.data(), v.data(), nullptr);
    ASSERT_EQ(plane.Streamlines().size(), traced.size());
    EXPECT_EQ(plane.HasStreamlines(), 1);

    // The seed at (0, 4), away from the still node, runs along y = 40 towards +x and stops
    // at the mesh edge.
    int line = 0;
    // Lines follow the node order of their seeds. Counting the marks in rows 0 to 3, nodes 0 to
    // 47, therefore gives the index of the line that starts at node 48, which is (0, 4).
    for (int k = 0; k < 4 * 12; ++k)
        line += seeds[static_cast<std::size_t>(k)] == -20000;
    const CWHPolyLine& l = plane.Streamlines()[static_cast<std::size_t>(line)];
    ASSERT_GE(l.GetPointCount(), 3);
    // Below the first possible x of 0, so that the starting point also passes the strictly
    // increasing test.
    double lastX = -1;
    for (int k = 0; k < l.GetPointCount(); ++k) {
        EXPECT_NEAR(l.GetPoint(k)->m_y, 40, 1e-9);
        EXPECT_GT(l.GetPoint(k)->m_x, lastX);
        lastX = l.GetPoint(k)->m_x;
    }
    EXPECT_LE(lastX, 110 + 1e-9);
    // The 12 columns end at x = 110, so the line must reach the last cell, between 100 and 110,
    // without leaving the mesh.
    EXPECT_GT(lastX, 100);
    EXPECT_GT(plane.m_streamMaxPoints, 0);
    EXPECT_GT(plane.m_streamMeanPoints, 0);
}

TEST(Streamlines, StillSeedsGiveEmptyLinesAndNoVelocityDrawsNothing)
{
    CGlobalDataOwner global;
    FlowMesh m(6, 4);
    CGLStructuredMeshPlane plane;
    m.Bind(plane);
    std::vector<double> zero(24, 0.0);
    plane.SetVectorComponents(zero.data(), zero.data(), nullptr);
    EXPECT_EQ(plane.m_streamlineCount, 0);
    plane.ComputeStreamlines();  // nothing to trace, nothing divided by a zero mean speed
    EXPECT_EQ(plane.HasStreamlines(), 0);

    // A seed whose own velocity is below 1e-10 gets an empty line, left out of the mean.
    StreamlineField f;
    f.nodes = m.mesh.GetNodes();
    f.nodeCount = 24;
    f.nI = 6;
    f.nJ = 4;
    f.elements = m.mesh.GetElements();
    f.elementCount = m.mesh.GetElementCount();
    std::vector<double> u(24, 1.0);
    // With 6 nodes in a row, node 6 is (0, 1) and node 12 is (0, 2): two seeds on the left edge,
    // of which only the first is practically still.
    u[6] = 1e-12;
    f.u = u.data();
    ElementLocator locator(f);
    std::vector<CWHPolyLine> lines(2);
    TraceStreamline(f, locator, 6, lines[0]);
    TraceStreamline(f, locator, 12, lines[1]);
    EXPECT_EQ(lines[0].GetPointCount(), 0);
    EXPECT_GT(lines[1].GetPointCount(), 1);
    int maxPoints = 0, mean = 0;
    EqualiseStreamlines(lines, maxPoints, mean);
    // The empty line counts neither in the sum nor in the divisor; dividing by both lines would
    // halve the mean.
    EXPECT_EQ(mean, lines[1].GetPointCount());
    // No non-empty line: the mean is 0 rather than a division by zero.
    std::vector<CWHPolyLine> empty(3);
    EqualiseStreamlines(empty, maxPoints, mean);
    EXPECT_EQ(mean, 0);
}

TEST(Streamlines, ShortLinesAreResampledToTheMeanLength)
{
    std::vector<CWHPolyLine> lines(3);
    for (int k = 0; k < 10; ++k)
        lines[0].AddPoint(k, 0, 0, 0);
    for (int k = 0; k < 3; ++k)
        lines[1].AddPoint(0, k * 10.0, 0, 0);
    lines[2].AddPoint(5, 5, 0, 0);  // one point stays as it is
    int maxPoints = 0, mean = 0;
    EqualiseStreamlines(lines, maxPoints, mean);
    EXPECT_EQ(maxPoints, 10);
    // Integer division: 14 points over 3 lines give 4, and the single-point line is counted.
    EXPECT_EQ(mean, (10 + 3 + 1) / 3);
    ASSERT_EQ(lines[1].GetPointCount(), mean);
    EXPECT_DOUBLE_EQ(lines[1].GetPoint(0)->m_y, 0);
    EXPECT_DOUBLE_EQ(lines[1].GetPoint(mean - 1)->m_y, 20);
    // Three points at y = 0, 10, 20 become four evenly spaced ones at 0, 6.67, 13.33 and 20, with
    // both ends kept.
    for (int k = 1; k < mean; ++k)
        EXPECT_NEAR(lines[1].GetPoint(k)->m_y, 20.0 * k / (mean - 1), 1e-9);
    EXPECT_EQ(lines[2].GetPointCount(), 1);
}

TEST(Streamlines, LocatorFindsTheFirstElementOfALinearScan)
{
    // An irregular mesh: jittered nodes, one dry cell.
    CWHStructuredMesh mesh;
    const int nI = 15, nJ = 11;
    mesh.Setup(L"m", 0, nI, nJ, 1);
    std::mt19937 rng(3);
    // A jitter of at most 3 on a spacing of 10 leaves neighbouring nodes at least 4 apart along
    // each axis, so the cells are irregular but their nodes keep their order.
    std::uniform_real_distribution<double> jitter(-3, 3);
    CWHMeshNode* n = mesh.GetNodesForWrite();
    for (int j = 0; j < nJ; ++j)
        for (int i = 0; i < nI; ++i)
            n[i + j * nI].Set(i * 10 + jitter(rng), j * 10 + jitter(rng), 0, 0);
    mesh.BuildElements();
    std::vector<double> depths(static_cast<std::size_t>(nI * nJ), 1.0);
    // These are the four corners of one cell. The cells around it share some of them but keep wet
    // nodes, so they must still be found.
    for (int c : {5 + 5 * nI, 6 + 5 * nI, 6 + 6 * nI, 5 + 6 * nI})
        depths[static_cast<std::size_t>(c)] = 0;
    StreamlineField f;
    f.nodes = mesh.GetNodes();
    f.nodeCount = nI * nJ;
    f.nI = nI;
    f.nJ = nJ;
    f.elements = mesh.GetElements();
    f.elementCount = mesh.GetElementCount();
    f.depths = depths.data();
    // A nonzero origin, different in x and y, shows whether the locator takes it off the node
    // coordinates as the scan below does.
    f.originX = 3;
    f.originY = -2;
    ElementLocator locator(f);
    // The range reaches past the shifted mesh on every side, so some points lie in no element and
    // must give -1.
    std::uniform_real_distribution<double> px(-10, 160), py(-10, 120);
    for (int t = 0; t < 3000; ++t) {
        const double x = px(rng), y = py(rng);
        int expected = -1;
        // The scan stops at the first match, so a point that tests inside two cells belongs to the
        // lower element index, and the locator has to agree.
        for (int e = 0; e < f.elementCount && expected < 0; ++e) {
            double xs[4], ys[4];
            int dry = 0;
            for (int k = 0; k < 4; ++k) {
                const int c = f.elements[e].m_nodes[k];
                xs[k] = f.nodes[c].m_x - f.originX;
                ys[k] = f.nodes[c].m_y - f.originY;
                dry += depths[static_cast<std::size_t>(c)] <= f.minDepth;
            }
            // An element is passed over only when all four of its nodes are at or below the
            // minimum depth; one wet node keeps it.
            if (dry < 4 && PointInPolygon(4, x, y, xs, ys))
                expected = e;
        }
        ASSERT_EQ(locator.Find(x, y), expected) << x << "," << y;
    }
}
