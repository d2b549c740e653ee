/*
 * Checks the area that belongs to a mesh node and the two text exports of a sediment history. The
 * area cases use a small mesh built here, while the export cases write paired flow and sediment
 * histories through HistoryCase and compare the lines written with its formulas. The histories
 * have to be opened before an export, since opening reads the frames and pairs each sediment frame
 * with a flow frame. The extraction joins both: node values from the sediment frame and its flow
 * frame, then volumes made from bed change times area.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "datastore/mesh_node.h"
#include "platform/text_reader.h"
#include "results_sediment/control_area.h"
#include "tests/results_sediment/sediment_case_fixture.h"


namespace {

// Reads up to the first text that is not a number, so a title line gives an empty list and a short
// line shows in the size.
std::vector<double> Numbers(const std::string& line)
{
    std::vector<double> values;
    std::istringstream in(line);
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

// A 5 x 4 mesh of square cells of side 2 with the given types.
std::vector<CWHMeshNode> SquareMesh(const std::vector<int>& types)
{
    std::vector<CWHMeshNode> nodes(20);
    for (int k = 0; k < 20; ++k) {
        // Nodes are stored row by row, so node (i, j) has the index i + 5 x j and lies at (2i,
        // 2j).
        nodes[static_cast<std::size_t>(k)].m_x = 2.0 * (k % 5);
        nodes[static_cast<std::size_t>(k)].m_y = 2.0 * (k / 5);
        nodes[static_cast<std::size_t>(k)].m_type = types.empty() ? 0 : types[static_cast<std::size_t>(k)];
    }
    return nodes;
}

}

TEST(ControlArea, SquareCellsByThePositionAndTheNeighbours)
{
    const int B = r::kBoundary, X = r::kInactive;
    // Row by row from j = 0; node (2, 2) is index 12, its SE 8, SW 6, NW 16, NE 18.
    const std::vector<int> rim = {B, B, B, B, B, B, 0, 0, 0, B, B, 0, 0, 0, B, B, B, B, B, B};
    const std::vector<int> inner = {B, B, B, B, B, B, 0, B, B, B, B, 0, B, B, B, B, B, B, B, B};
    const std::vector<int> active(20, 0);
    std::vector<int> oneHole(20, 0), crossed(20, 0);
    oneHole[12] = crossed[12] = B;
    oneHole[8] = crossed[8] = crossed[16] = X;
    struct Case {
        const char* what;
        // Only a reference is held, so the type lists above must live as long as the cases.
        const std::vector<int>& types;
        int i, j;
        // With h = 2 a full cell is 4 and each quarter around a node 1. A node on a side line
        // counts half a cell, a corner a full one, and one inactive neighbour inside takes a
        // single quarter away: 3.
        double area;  // h = 2
    } cases[] = {
        {"active inside", rim, 2, 1, 4.0},
        {"first J line", rim, 2, 0, 2.0},
        {"last J line", rim, 1, 3, 2.0},
        {"first I line", rim, 0, 2, 2.0},
        {"last I line", rim, 4, 1, 2.0},
        {"corner", rim, 0, 0, 4.0},
        {"far corner", rim, 4, 3, 4.0},
        {"SE and NE non-active", inner, 2, 2, 2.0},
        {"SE alone inactive: three cells", oneHole, 2, 2, 3.0},
        {"SE and NW inactive: no rule", crossed, 2, 2, 0.0},
        {"active on the rim", active, 2, 0, 2.0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const std::vector<CWHMeshNode> nodes = SquareMesh(t.types);
        EXPECT_DOUBLE_EQ(ControlArea(nodes.data(), 5, 4, t.i, t.j, r::kInactive), t.area);
    }
}

// The times 100, 200 and 460 do not all match a flow frame, so the export also shows how a frame
// between two flow times is paired.
TEST(SedimentHistoryExports, ExportWritesEveryFrameAsAResultText)
{
    HistoryCase c(3, 3);
    const std::string sed = c.WriteHistories(3, {100, 200, 460});
    ASSERT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), c.global->m_projectKey), 1);
    const std::string out = c.CaseFile("_export.txt");
    ASSERT_TRUE(c.manager.ExportSedimentHistory(c.Wide(out)));
    const std::vector<std::string> lines = FlowCase::Lines(out);
    // Three header lines and 16 lines for each of the 9 nodes make 147, so frame 3 starts at index
    // 1 + 2 x 147 and index 147 is the last line of frame 1.
    const std::size_t perFrame = 3 + 9 * (3 * 2 + 2 + 4 * 2);
    ASSERT_EQ(lines.size(), 1 + 3 * perFrame);
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1 + 2 * perFrame], "4.60000000e+02");
    EXPECT_EQ(lines[2], "3");
    const std::vector<double> counts = Numbers(lines[3]);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_FLOAT_EQ(float(counts[0]), 0.05f);
    EXPECT_EQ(counts[2], 2.0);
    // Record 2 of a pair as stored (99), layers 2 and up too (-7).
    EXPECT_EQ(Numbers(lines[4 + 2 * 1 + 1])[0], -7.0);
    EXPECT_EQ(Numbers(lines[perFrame])[0], 99.0);
    // The 460 s frame went with flow frame 4, the earlier one.
    EXPECT_EQ(c.manager.History(kFlowHistory).m_currentFrame, 4);
    EXPECT_EQ(c.manager.History(kSedimentHistory).m_currentFrame, 3);
    // The surface is 10 + f, so 14 confirms that flow frame 4 is the one in the fields.
    EXPECT_EQ(c.Value(dn::kWaterSurface, 0, 0), 14.0);

    // Nothing is written without frames.
    c.manager.History(kSedimentHistory).Close();
    EXPECT_FALSE(c.manager.ExportSedimentHistory(c.Wide(c.CaseFile("_none.txt"))));
    EXPECT_FALSE(orva::PathExists(c.CaseFile("_none.txt")));
}

// Without a selection file each record node is written; with one, only its nodes, in other columns
// and below a title line. Both end a frame with a line of volumes.
TEST(SedimentHistoryExports, ExtractionWritesNodesAndVolumes)
{
    HistoryCase c(4, 4);
    for (int k = 0; k < 16; ++k) {
        const int i = k % 4, j = k / 4;
        c.SetType(i, j, i == 0 || j == 0 || i == 3 || j == 3 ? r::kBoundary : r::kActive);
    }
    // Set after the loop, which has just made this corner a boundary node; 15 record nodes remain.
    c.SetType(3, 3, r::kInactive);
    const std::string sed = c.WriteHistories(1, {100, 200, 300, 400, 500, 600}, 6);
    ASSERT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), c.global->m_projectKey), 1);
    // Index 5 is node (1, 1). The frames of this mode never overwrite the field, so the 42 reaches
    // the export.
    c.Field(dn::kSuspendedLoadConcentration)->SetValue(5, 42.0);

    // Without a selection: every record node, the median grain size in the fourth column.
    const std::string all = c.CaseFile("_all.txt");
    ASSERT_TRUE(c.manager.ExtractSedimentHistoryPoints(c.Wide(all)));
    std::vector<std::string> lines = FlowCase::Lines(all);
    // The frame count, then for each of the 6 frames a line with time and node count, 15 node
    // lines and the volumes: 103 lines.
    ASSERT_EQ(lines.size(), 1 + 6 * (1 + 15 + 1));
    EXPECT_EQ(lines[0], "6");
    EXPECT_EQ(Numbers(lines[1]), (std::vector<double>{100, 15}));
    const std::vector<double> node5 = Numbers(lines[1 + 1 + 5]);  // (1, 1)
    ASSERT_EQ(node5.size(), 6u);
    EXPECT_EQ(node5[0], 5);
    EXPECT_FLOAT_EQ(float(node5[1]), 1.5f);                   // the flow frame's bed
    EXPECT_FLOAT_EQ(float(node5[2]), 0.5f - 0.1f - 0.05f);    // bed change
    EXPECT_FLOAT_EQ(float(node5[3]), 0.012f);                 // median grain size
    EXPECT_EQ(node5[4], 42.0);                                // mode 1 holds no concentration
    EXPECT_EQ(node5[5], 2.0 + 1 + 1);
    // Volumes of frame 1 over the 15 nodes of the 10 x 10 cells.
    double deposition = 0, erosion = 0, area = 0;
    // Stops before index 15, the inactive corner. The areas add up to 3 x 100 for the corners, 8 x
    // 50 for the sides and 4 x 100 inside, 1100 in all.
    for (int k = 0; k < 15; ++k) {
        const int i = k % 4, j = k / 4;
        const bool corner = (i == 0 || i == 3) && (j == 0 || j == 3);
        const bool rim = i == 0 || j == 0 || i == 3 || j == 3;
        const double a = corner ? 100.0 : rim ? 50.0 : 100.0;
        // Rounded through float first, as the history stores the change in single precision.
        const double change = double(float(0.5 - 0.1 * i - 0.05 * j));
        area += a;
        (change > 0 ? deposition : erosion) += a * change;
    }
    const std::vector<double> volumes = Numbers(lines[1 + 16]);
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_NEAR(volumes[0], deposition, 1e-5);
    EXPECT_NEAR(volumes[1], erosion, 1e-5);
    EXPECT_NEAR(volumes[3], (deposition + erosion) / area, 1e-7);
    EXPECT_EQ(Numbers(lines.back()).size(), 4u);

    // A selection of 3 indices, one of them inactive: 2 node lines a frame.
    c.Write("proj.sel", r::SelectionText({5, 6, 15}));
    const std::string some = c.CaseFile("_some.txt");
    ASSERT_TRUE(c.manager.ExtractSedimentHistoryPoints(c.Wide(some)));
    lines = FlowCase::Lines(some);
    ASSERT_EQ(lines.size(), 2 + 6 * (1 + 2 + 1));
    EXPECT_EQ(lines[1], "Time (s)\tAvg.Sus.Con. (kg/m^3)\tAvg.Bed.Trans. (kg/m/s)\tSus.Flux (kg/s)\tBed. Flux (kg/s)");
    // The count is that of the selection, 3, although the inactive node 15 gets no line.
    EXPECT_EQ(Numbers(lines[2]), (std::vector<double>{100, 3}));
    const std::vector<double> selected = Numbers(lines[3]);
    EXPECT_FLOAT_EQ(float(selected[2]), float(selected[1] + selected[3]));  // bed plus change
    // The changes of frame 6 are all above 0: deposition only.
    const std::vector<double> last = Numbers(lines.back());
    EXPECT_GT(last[0], 0.0);
    EXPECT_EQ(last[1], 0.0);
}

// The selection is empty, so a frame has no node lines, and the volumes must still come out as
// plain zeros.
TEST(SedimentHistoryExports, NoChangeWritesZeroVolumes)
{
    HistoryCase c(3, 3);
    // Has to come first: it writes the bed file and the flow history and assigns the layout, which
    // would discard values set earlier.
    c.WriteHistories(3, {100});
    c.layout.values = [](int, int, int) { return r::SedimentValues{}; };
    const std::string sed = c.CaseFile(".sed");
    r::WriteFrames(sed, 1, [&](int f) { return c.layout.Frame(f); });
    c.Write("proj.sel", r::SelectionText({}));
    ASSERT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), c.global->m_projectKey), 1);
    const std::string out = c.CaseFile("_zero.txt");
    ASSERT_TRUE(c.manager.ExtractSedimentHistoryPoints(c.Wide(out)));
    const std::vector<std::string> lines = FlowCase::Lines(out);
    // Frame count, titles, the time line and the volumes.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Numbers(lines[3]), (std::vector<double>{0, 0, 0, 0}));
}
