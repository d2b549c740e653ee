// Node indices of the mesh on disk carried over to the mesh the grid-line edits made: a
// table of edit sequences and nodes, and the selected-points, monitor-point and level files
// written for the edited mesh from the ones of the saved mesh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datastore/mesh_node.h"
#include "platform/number_format.h"
#include "tools/index_shift.h"

TEST(IndexShift, NodesFollowTheLinesEditedBeforeThemAndGoWithADeletedLine)
{
    using E = GridLineEdit;
    const struct {
        const char* what;
        std::vector<GridLineEdit> edits;
        int iAfter, jAfter;
        int i, j;        // a node of the mesh before
        bool kept;
        int toI, toJ;
    } cases[] = {
        {"no edit", {}, 4, 3, 2, 1, true, 2, 1},
        {"an I line inserted behind the node", {{E::InsertI, 0}}, 5, 3, 2, 1, true, 3, 1},
        {"an I line inserted in the cell after it", {{E::InsertI, 2}}, 5, 3, 2, 1, true, 2, 1},
        {"a J line deleted before it", {{E::DeleteJ, 0}}, 4, 2, 2, 1, true, 2, 0},
        {"its own line deleted", {{E::DeleteI, 2}}, 3, 3, 2, 1, false, 0, 0},
        {"a line after it deleted", {{E::DeleteI, 3}}, 3, 3, 2, 1, true, 2, 1},
        {"inserted, then the inserted line deleted", {{E::InsertI, 0}, {E::DeleteI, 1}}, 4, 3, 2, 1, true, 2, 1},
        {"both directions", {{E::InsertJ, 0}, {E::DeleteI, 0}, {E::InsertJ, 2}}, 3, 5, 2, 1, true, 1, 2},
        {"lines added upstream", {{E::ExtendUpstream, 3}}, 4, 6, 2, 1, true, 2, 4},
        {"lines added downstream", {{E::ExtendDownstream, 3}}, 4, 6, 2, 1, true, 2, 1},
        {"outside the mesh before", {{E::InsertI, 0}}, 5, 3, 4, 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        const CIndexShift shift(c.edits, c.iAfter, c.jAfter);
        EXPECT_EQ(shift.IBefore(), 4) << c.what;
        EXPECT_EQ(shift.JBefore(), 3) << c.what;
        int i = c.i, j = c.j;
        ASSERT_EQ(shift.Node(i, j), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(i, c.toI) << c.what;
            EXPECT_EQ(j, c.toJ) << c.what;
            EXPECT_EQ(shift.NodeIndex(c.i + 4LL * c.j), c.toI + static_cast<long long>(c.iAfter) * c.toJ) << c.what;
        } else if (c.i < shift.IBefore()) {
            EXPECT_EQ(shift.NodeIndex(c.i + 4LL * c.j), -1) << c.what;
        }
        EXPECT_EQ(shift.NodeIndex(4 * 3), -1) << c.what;
        EXPECT_EQ(shift.NodeIndex(-1), -1) << c.what;
    }
}

TEST(IndexShift, TheSelectedPointsFileIsWrittenForTheEditedMesh)
{
    // 4 x 3 before; I line 1 deleted, then a J line inserted after line 0: 3 x 4.
    const CIndexShift shift({{GridLineEdit::DeleteI, 1}, {GridLineEdit::InsertJ, 0}}, 3, 4);
    std::string out = "left";
    // Nodes (0,0), (1,0) on the deleted line, (3,1), (2,2).
    ASSERT_TRUE(ShiftSelectedPoints("4\r\n0\r\n1\r\n7\r\n10\r\n", shift, out));
    EXPECT_EQ(out, "3\n0\n8\n10\n");
    for (const char* bad : {"", "two\n1\n", "3\n1\n2\n", "-1\n"}) {
        out = "left";
        EXPECT_FALSE(ShiftSelectedPoints(bad, shift, out)) << bad;
        EXPECT_EQ(out, "left") << bad;
    }
}

TEST(IndexShift, MonitorPointsFollowTheEditsAndAPointOnADeletedLineTakesTheLineBefore)
{
    // 4 x 3 before; I line 1 deleted, then a J line inserted after line 0: 3 x 4.
    const CIndexShift shift({{GridLineEdit::DeleteI, 1}, {GridLineEdit::InsertJ, 0}}, 3, 4);
    std::string out = "left";
    // 1-based: (1,1) stays, (2,1) lies on the deleted line, (4,2) and (3,3) move, (5,1) is
    // outside the mesh before.
    ASSERT_TRUE(ShiftMonitorPoints("5\r\n1\t1\r\n2\t1\r\n4\t2\r\n3 3\n5\t1\r\n", shift, out));
    EXPECT_EQ(out, "4\r\n1\t1\r\n1\t1\r\n3\t3\r\n2\t4\r\n");
    // The first line deleted keeps its points on the new first line.
    const CIndexShift first({{GridLineEdit::DeleteJ, 0}}, 4, 2);
    ASSERT_TRUE(ShiftMonitorPoints("2\r\n3\t1\r\n3\t3\r\n", first, out));
    EXPECT_EQ(out, "2\r\n3\t1\r\n3\t2\r\n");
    for (const char* bad : {"", "two\n1 1\n", "2\n1 1\n", "1\n1\n", "-1\n", "1\n1 x\n"}) {
        out = "left";
        EXPECT_FALSE(ShiftMonitorPoints(bad, shift, out)) << bad;
        EXPECT_EQ(out, "left") << bad;
    }
}

TEST(IndexShift, TheLevelFileKeepsEachNodesBlockAndGivesANewNodeAFreshOne)
{
    // 4 x 3 before, node (3, 2) inactive; I line 1 deleted, then a J line inserted after
    // line 0: 3 x 4, whose node (0, 0) is now inactive and (2, 3) active.
    const CIndexShift shift({{GridLineEdit::DeleteI, 1}, {GridLineEdit::InsertJ, 0}}, 3, 4);
    auto block = [](int number, int b, double low, double high) {
        std::string text = std::to_string(number) + "\t" + std::to_string(b) + "\t0\t1\t0\r\n";
        for (double z : {low, high})
            text += orva::FormatFixed(z, 8) + "\r\n";
        return text;
    };
    std::string before;
    for (int n = 0; n < 11; ++n)
        before += block(n + 1, n == 6 ? 2 : 1, n, n + 0.5);
    std::vector<CWHMeshNode> nodes(12);
    std::vector<double> bed(12), surface(12);
    for (int n = 0; n < 12; ++n) {
        bed[static_cast<std::size_t>(n)] = 10 + n;
        surface[static_cast<std::size_t>(n)] = 12 + n;
    }
    nodes[0].m_type = -10000;

    std::string out = "left";
    ASSERT_TRUE(ShiftLevelFile(before, shift, 2, nodes.data(), bed.data(), surface.data(), out));
    const std::string expected =
        // Row 0 without the inactive node; the inserted row 1 fresh from bed and surface.
        block(2, 1, 2, 2.5) + block(3, 1, 3, 3.5) + block(4, 1, 13, 15) + block(5, 1, 14, 16) + block(6, 1, 15, 17) +
        // Rows 1 and 2 before, their I line 1 gone; the node active now has a fresh block.
        block(7, 1, 4, 4.5) + block(8, 2, 6, 6.5) + block(9, 1, 7, 7.5) + block(10, 1, 8, 8.5) +
        block(11, 1, 10, 10.5) + block(12, 1, 21, 23);
    EXPECT_EQ(out, expected);
    // Not whole blocks, a level that is no number, blocks of another level count.
    for (const std::string& bad : {block(1, 1, 0, 1).substr(0, 20), std::string("1\t1\t0\t1\t0\r\nx\r\n1\r\n")}) {
        out = "left";
        EXPECT_FALSE(ShiftLevelFile(bad, shift, 2, nodes.data(), bed.data(), surface.data(), out)) << bad;
        EXPECT_EQ(out, "left") << bad;
    }
    out = "left";
    EXPECT_FALSE(ShiftLevelFile(before, shift, 3, nodes.data(), bed.data(), surface.data(), out));
}
