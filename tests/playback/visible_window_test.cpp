#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "datastore/structured_mesh.h"
#include "playback/visible_window.h"

namespace {

// A skewed 120 x 90 mesh with patches of inactive nodes.
void MakeMesh(CWHStructuredMesh& mesh)
{
    mesh.Setup(L"m", 0, 120, 90, 1);
    CWHMeshNode* nodes = mesh.GetNodesForWrite();
    for (int j = 0; j < 90; ++j)
        for (int i = 0; i < 120; ++i)
            nodes[i + 120 * j].Set(i * 2.0 + 0.3 * j, j * 1.5, 0, (i / 10 + j / 15) % 5 == 2 ? -10000 : 0);
    mesh.NodesChanged();
    mesh.BuildElements();
}

ScreenSamples Grid(double x0, double y0, double dx, double dy)
{
    ScreenSamples s{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            s[static_cast<std::size_t>(i * 4 + j)] = {x0 + i * dx, y0 + j * dy};
    return s;
}

TEST(VisibleWindow, IndexedSearchGivesTheScanResult)
{
    CWHStructuredMesh mesh;
    MakeMesh(mesh);
    CVisibleWindowFinder finder;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-40, 300), y(-30, 160), step(0.5, 30);
    for (int trial = 0; trial < 200; ++trial) {
        const ScreenSamples s = Grid(x(random), y(random), step(random), step(random));
        ASSERT_EQ(finder.Find(mesh, s, 250), ScanVisibleIndexWindow(mesh, s, 250)) << trial;
    }
    // Samples exactly between nodes: the first of equal distance in mesh order wins.
    const ScreenSamples ties = Grid(41.0, 30.75, 2.0, 1.5);
    EXPECT_EQ(finder.Find(mesh, ties, 250), ScanVisibleIndexWindow(mesh, ties, 250));
}

TEST(VisibleWindow, WindowAroundTheSamplesAndTheWholeMeshCases)
{
    CWHStructuredMesh mesh;
    MakeMesh(mesh);
    CVisibleWindowFinder finder;
    // Samples on nodes (20..26, 30..36) of an active patch: 5 lines more on each side.
    ScreenSamples s{};
    for (int k = 0; k < 16; ++k) {
        const int i = 20 + 2 * (k % 4), j = 30 + 2 * (k / 4);
        s[static_cast<std::size_t>(k)] = {i * 2.0 + 0.3 * j, j * 1.5};
    }
    EXPECT_EQ(finder.Find(mesh, s, 250), (VisibleIndexRange{15, 31, 25, 41}));
    // At a corner the window is clamped to the mesh.
    const ScreenSamples corner = Grid(-10, -10, 0.1, 0.1);
    EXPECT_EQ(finder.Find(mesh, corner, 250), (VisibleIndexRange{0, 5, 0, 5}));
    // A mesh whose middle I line is no longer than 1 % of the scene keeps the whole window.
    EXPECT_EQ(finder.Find(mesh, s, 1e6), (VisibleIndexRange{0, 120, 0, 90}));
}

TEST(VisibleWindow, EditedNodesAreSeen)
{
    CWHStructuredMesh mesh;
    MakeMesh(mesh);
    CVisibleWindowFinder finder;
    const ScreenSamples s = Grid(100, 60, 0.01, 0.01);
    const VisibleIndexRange before = finder.Find(mesh, s, 250);
    // A far node moved under the samples, as the move-node tool does in place.
    mesh.SetNodeXY(119 + 120 * 89, 100.004, 60.004);
    const VisibleIndexRange after = finder.Find(mesh, s, 250);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, ScanVisibleIndexWindow(mesh, s, 250));
    mesh.SetNodeType(119 + 120 * 89, -10000);  // and made inactive again
    EXPECT_EQ(finder.Find(mesh, s, 250), before);
}

TEST(VisibleWindow, AMovedNodeIsFollowedAndOtherChangesAreStillSeen)
{
    CWHStructuredMesh mesh;
    MakeMesh(mesh);
    CVisibleWindowFinder finder;
    const ScreenSamples s = Grid(100, 60, 0.01, 0.01);
    const VisibleIndexRange before = finder.Find(mesh, s, 250);
    // Node (60, 40) moved under the samples: the mesh's index follows it.
    const int node = 60 + 120 * 40;
    const double oldX = mesh.GetNode(node)->m_x, oldY = mesh.GetNode(node)->m_y;
    mesh.SetNodeXY(node, 100.004, 60.004);
    const VisibleIndexRange after = finder.Find(mesh, s, 250);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, ScanVisibleIndexWindow(mesh, s, 250));
    // One move followed by another node's: neither is lost.
    const int other = 119 + 120 * 89;
    mesh.SetNodeXY(other, 100.003, 60.003);
    mesh.SetNodeXY(node, oldX, oldY);
    EXPECT_EQ(finder.Find(mesh, s, 250), ScanVisibleIndexWindow(mesh, s, 250));
    EXPECT_NE(finder.Find(mesh, s, 250), before);
}

// A mesh wholly on the screen is drawn whole, even where the nodes nearest to the samples
// all lie on its outer parts: here the outer turns of a spiral, whose inner turns (I lines
// below 47) no sample is nearest to.
TEST(VisibleWindow, AMeshWhollyOnTheScreenIsDrawnWhole)
{
    constexpr int kI = 120, kJ = 6;
    CWHStructuredMesh mesh;
    mesh.Setup(L"spiral", 0, kI, kJ, 1);
    for (int j = 0; j < kJ; ++j)
        for (int i = 0; i < kI; ++i) {
            const double t = i / double(kI - 1), a = 4 * 3.14159265358979 * t, r = 10 + 60 * t + j;
            mesh.SetNode(i + kI * j, r * std::cos(a), r * std::sin(a), 0, 0);
        }
    mesh.BuildElements();
    const VisibleIndexRange whole{0, kI, 0, kJ};
    struct Case {
        const char* name;
        ScreenSamples samples;
        bool wholly;
    };
    // A screen turned by 30 degrees about the middle, as the 2D view's rotation turns it.
    ScreenSamples turned{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double x = -120 + 80.0 * i, y = -120 + 80.0 * j, c = std::cos(0.5236), s = std::sin(0.5236);
            turned[static_cast<std::size_t>(i * 4 + j)] = {c * x - s * y, s * x + c * y};
        }
    const Case cases[] = {
        {"screen around the spiral", Grid(-100, -100, 200 / 3.0, 200 / 3.0), true},
        {"turned screen around it", turned, true},
        {"screen through the outer turn", Grid(-60, -60, 40, 40), false},
    };
    for (const Case& c : cases) {
        CVisibleWindowFinder finder;
        const VisibleIndexRange found = finder.Find(mesh, c.samples, 250);
        EXPECT_EQ(found, ScanVisibleIndexWindow(mesh, c.samples, 250)) << c.name;
        if (c.wholly)
            EXPECT_EQ(found, whole) << c.name;
        else
            EXPECT_NE(found, whole) << c.name;
    }
    // Moved out of the screen, a node makes the search narrow the window again.
    CVisibleWindowFinder finder;
    const ScreenSamples screen = Grid(-100, -100, 200 / 3.0, 200 / 3.0);
    EXPECT_EQ(finder.Find(mesh, screen, 250), whole);
    mesh.SetNodeXY(0, 500, 500);
    EXPECT_EQ(finder.Find(mesh, screen, 250), ScanVisibleIndexWindow(mesh, screen, 250));
    EXPECT_NE(finder.Find(mesh, screen, 250), whole);
}

}
