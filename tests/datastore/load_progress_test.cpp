// Progress of the large loads: the parsers step once per row of the file as they go, and
// the mesh and DEM loads show it in the status bar.
#include <gtest/gtest.h>

#include <string>

#include "datastore/geo_mesh_reader.h"
#include "datastore/terrain_inputs.h"
#include "tests/datastore/geo_case_fixture.h"

namespace {

// begun stays at -1 until the parser reports its total, which tells a parser that never began from
// one that began with 0. The callbacks capture this, so a Recorder must outlive the ParseProgress
// it hands out and must stay in place meanwhile.
struct Recorder {
    int begun = -1, steps = 0, stepsBeforeBegin = 0;
    ParseProgress Progress()
    {
        return {[this](int n) { begun = n; },
                [this] {
                    if (begun < 0)
                        ++stepsBeforeBegin;
                    ++steps;
                },
                {},
                {}};
    }
};

std::string Nodes(int count)
{
    std::string s;
    for (int k = 0; k < count; ++k)
        s += std::to_string(k) + " 0 5.0 1.0 0 0.03\n";
    return s;
}

TEST(LoadProgress, ParsersStepOncePerRowAfterTheHeader)
{
    struct Case {
        const char* what;
        std::string text;
        int begun, steps;
    } cases[] = {
        {"3 x 40 mesh", "3 40\n" + Nodes(120), 40, 40},
        {"1 x 1 mesh", "1 1\n" + Nodes(1), 1, 1},
        // Unstructured: node and element count steps, one per 100 nodes.
        {"250 nodes, 1 triangle", "250 1 -1\n" + Nodes(250) + "1 2 3\n", 251, 3},
    };
    for (Case& c : cases) {
        Recorder r;
        GeoMeshFile file;
        std::wstring error;
        ASSERT_TRUE(ParseGeoMeshFile(c.text, file, error, r.Progress())) << c.what << ": " << orva::Narrow(error);
        EXPECT_EQ(r.begun, c.begun) << c.what;
        EXPECT_EQ(r.steps, c.steps) << c.what;
        EXPECT_EQ(r.stepsBeforeBegin, 0) << c.what;
    }

    // 3 columns against 25 rows: a total taken from ncols, or one step per value (75), would not
    // match the 25 expected below.
    std::string grid = "ncols 3\nnrows 25\nxll 0\nyll 0\ncellsize 1\nnodata -9999\n";
    for (int j = 0; j < 25; ++j)
        grid += "1 2 3\n";
    Recorder r;
    AsciiGrid parsed;
    std::wstring error;
    ASSERT_TRUE(ParseAsciiGrid(grid, parsed, error, r.Progress()));
    EXPECT_EQ(r.begun, 25);
    EXPECT_EQ(r.steps, 25);
}

TEST(LoadProgress, ABadRowStopsTheStepsWhereTheFileWentWrong)
{
    // Row 4 of 10 holds a bad value: three whole rows were stepped.
    std::string text = "2 10\n" + Nodes(7) + "x 0 5 1 0 0.03\n" + Nodes(12);
    // With 2 nodes per row, 7 good nodes fill three rows and half of the fourth, so the bad one is
    // the eighth. The text still holds 7 + 1 + 12 = 20 nodes, which fits 2 x 10 and leaves the bad
    // value as the reason to fail.
    Recorder r;
    GeoMeshFile file;
    std::wstring error;
    EXPECT_FALSE(ParseGeoMeshFile(text, file, error, r.Progress()));
    EXPECT_EQ(r.begun, 10);
    EXPECT_EQ(r.steps, 3);
    // A header that fails its checks shows no bar.
    Recorder none;
    EXPECT_FALSE(ParseGeoMeshFile("0 5\n1 2 3\n", file, error, none.Progress()));
    EXPECT_EQ(none.begun, -1);
    EXPECT_EQ(none.steps, 0);
}

TEST(LoadProgress, MeshAndDemLoadsShowTheBarAndThenReady)
{
    struct Case {
        const char* message;
        bool dem;
    } cases[] = {{"Loading Mesh...", false}, {"Loading DEM...", true}};
    for (const Case& c : cases) {
        GeoCase g;
        // A text other than Ready goes in first, so the check below proves that the load itself
        // wrote Ready.
        g.seams.statusBar.m_texts[0] = L"before";
        if (c.dem)
            g.manager.ReadDemGrid(orva::Widen(g.folder.WriteFile("dem.asc", "a 2\nb 2\nc 0\nd 0\ne 1\nf -1\n1 2\n3 4\n")));
        else
            g.Load(ThreeByTwoGeo());
        ASSERT_NE(g.seams.statusBar.m_lastControl, nullptr) << c.message;
        // The control must be gone by the time the load returns. That is why its pointer is
        // compared with null above but not followed.
        EXPECT_FALSE(g.seams.statusBar.m_lastControlAlive) << c.message;
        EXPECT_EQ(g.seams.statusBar.m_texts[0], L"Ready") << c.message;
        EXPECT_TRUE(g.seams.messageBox.Calls().empty()) << c.message;
    }
}

}  // namespace
