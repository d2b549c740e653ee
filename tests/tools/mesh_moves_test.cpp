// The line and node moves of the case mesh without a window, on a 10 x 10 mesh with two
// fields (one of them over three levels) and a section field that must not follow: one
// record per move, the line re-inserted where the release asks with the field values
// moving with their nodes, a record that keeps only the changed lines or the one node,
// Undo and Restore bit for bit, and the points that lie in no cell.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "tools/edit_history.h"

namespace {

const std::wstring kTenKey = L"/p/ten";
constexpr int kN = 10;

class MeshMovesTest : public testing::Test {
protected:
    // Node (i, j) at (1000 + 10 i + 0.5 j, 2000 + 10 j), the rim of boundary type, one
    // inactive corner; "Bed" i + 100 j, "Depth" over three levels, and a section field.
    MeshMovesTest()
    {
        data.AddStructuredMesh(kTenKey, 0, kN, kN, 1);
        data.AddFieldSet(kTenKey, 0, kN, kN, 1);
        CWHStructuredMesh& m = Mesh();
        m.Setup(kTenKey, 0, kN, kN, 1);
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i) {
                const bool rim = i == 0 || j == 0 || i == kN - 1 || j == kN - 1;
                const int type = i == kN - 1 && j == kN - 1 ? m.GetInactiveCode() : rim ? m.GetBoundaryCode() : 0;
                m.SetNode(i + kN * j, 1000 + 10.0 * i + 0.5 * j, 2000 + 10.0 * j, 0.25 * i + 0.125 * j, type);
            }
        m.BuildElements();
        CWHFieldSet& f = *data.GetFieldSet(kTenKey);
        CWHScalarField* bed = f.AddScalarField(L"Bed", 1, kN, kN, 1);
        CWHScalarField* depth = f.AddScalarField(L"Depth", 2, kN, kN, 3);
        CWHScalarField* section = f.AddScalarField(L"Bed_JK_0", 3, 3, kN, 1);
        for (int k = 0; k < kN * kN; ++k)
            bed->SetValue(k, (k % kN) + 100.0 * (k / kN));
        for (int k = 0; k < 3 * kN * kN; ++k)
            depth->SetValue(k, 0.001 * k);
        for (int k = 0; k < 3 * kN; ++k)
            section->SetValue(k, -1.0 * k);
        data.AddNodeStringSet(kTenKey, 0);
    }
    CEditHistory History() { return CEditHistory(data, kTenKey, EditCounters{count, undo, redo, sizeChanged}); }
    CWHStructuredMesh& Mesh() { return *data.GetStructuredMesh(kTenKey); }
    CWHScalarField& Field(const wchar_t* name) { return *data.GetFieldSet(kTenKey)->GetScalarField(name); }
    CWHEditRecorder* Record(int n) { return data.GetEditRecord(L"Edit_" + std::to_wstring(n)); }
    // A stored point in cell (i, j) at fractions (fi, fj).
    std::array<double, 3> In(int i, int j, double fi, double fj)
    {
        const CWHStructuredMesh& m = Mesh();
        const CWHMeshNode& a = *m.GetNode(i, j);
        const CWHMeshNode& b = *m.GetNode(i + 1, j);
        const CWHMeshNode& c = *m.GetNode(i, j + 1);
        const CWHMeshNode& d = *m.GetNode(i + 1, j + 1);
        return {(1 - fj) * ((1 - fi) * a.m_x + fi * b.m_x) + fj * ((1 - fi) * c.m_x + fi * d.m_x),
                (1 - fj) * ((1 - fi) * a.m_y + fi * b.m_y) + fj * ((1 - fi) * c.m_y + fi * d.m_y), 7.0};
    }

    // The nodes, cells and every field, for bit-for-bit comparison.
    struct State {
        std::vector<std::tuple<double, double, double, int>> nodes;
        std::vector<std::vector<int>> elements;
        std::vector<std::vector<double>> values;
        bool operator==(const State&) const = default;
    };
    State Capture()
    {
        State s;
        CWHStructuredMesh& m = Mesh();
        for (int k = 0; k < m.GetNodeCount(); ++k) {
            const CWHMeshNode& n = *m.GetNode(k);
            s.nodes.emplace_back(n.m_x, n.m_y, n.m_z, n.m_type);
        }
        for (int e = 0; e < m.GetElementCount(); ++e) {
            const CWHMeshElement& el = *m.GetElement(e);
            s.elements.emplace_back(el.m_nodes, el.m_nodes + el.m_nodeCount);
        }
        for (const wchar_t* name : {L"Bed", L"Depth", L"Bed_JK_0"})
            s.values.push_back(Field(name).Values());
        return s;
    }

    CWHDataSet data;
    int count = 0, undo = 0, redo = 0, sizeChanged = 0;
};

}

TEST_F(MeshMovesTest, MoveWithinItsCellReinsertsTheLineAtTheNewFraction)
{
    // Down near I line 4 in cell (3, 5), release nearer line 3 in the same cell: the line
    // goes and comes back into the cell between lines 3 and 5 at the release's fraction.
    const std::array<double, 3> down = In(3, 5, 0.8, 0.5), up = In(3, 5, 0.3, 0.5);
    // The cells lean by half a unit per J line: the release's fraction across the merged
    // cell is taken halfway between J lines 5 and 6.
    const double x3 = Mesh().GetNode(3, 5)->m_x, x5 = Mesh().GetNode(5, 5)->m_x;
    const double x3Up = (x3 + Mesh().GetNode(3, 6)->m_x) / 2;
    const double bed3 = Field(L"Bed").GetValue(3 + kN * 5), bed5 = Field(L"Bed").GetValue(5 + kN * 5);
    CEditHistory history = History();
    ASSERT_TRUE(history.MoveILine(down, up));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(undo, 1);
    EXPECT_EQ(sizeChanged, 0) << "a move keeps the counts";
    ASSERT_EQ(Mesh().GetI(), kN);
    const double f = (up[0] - x3Up) / (x5 - x3);
    EXPECT_NEAR(f, 0.15, 1e-9);
    EXPECT_NEAR(Mesh().GetNode(4, 5)->m_x, x3 + f * (x5 - x3), 1e-9);
    EXPECT_NEAR(Field(L"Bed").GetValue(4 + kN * 5), bed3 + f * (bed5 - bed3), 1e-9) << "values follow the line";
    EXPECT_EQ(Field(L"Bed").GetValue(5 + kN * 5), bed5);
    const CWHEditRecorder* r = Record(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetKind(), EditILineMove);
    EXPECT_EQ(r->m_lineI, 4);
    EXPECT_EQ(r->m_lineJ, 4) << "the inserted line";
    EXPECT_EQ(r->m_xBefore, down[0]);
    EXPECT_EQ(r->m_yBefore, down[1]);
    EXPECT_EQ(r->m_xAfter, up[0]);
    EXPECT_EQ(r->m_yAfter, up[1]);
    // Only the changed line (and neighbours the cell rebuild may retype) is kept.
    EXPECT_LE(r->m_nodesBefore.size(), 3u * kN);
    EXPECT_EQ(r->m_nodesBefore.size(), r->m_nodesAfter.size());
}

TEST_F(MeshMovesTest, LineMovesAcrossCellsFollowedByTheirValuesAndUndoneBitForBit)
{
    struct Case {
        bool alongI;
        std::array<int, 2> downCell, upCell;
    } cases[] = {
        {true, {2, 4}, {6, 3}},   // I line 2 (nearest to the down point) to cell 6
        {true, {7, 2}, {1, 6}},   // backwards
        {false, {4, 2}, {3, 7}},  // J line 2 to cell 7
        {false, {5, 8}, {2, 0}},  // J line 8 backwards to the first cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alongI << " " << c.downCell[0] << "," << c.downCell[1]);
        const State original = Capture();
        const int line = c.alongI ? c.downCell[0] : c.downCell[1];
        // The value of a node between the two places, one line further along after the move.
        const int other = c.alongI ? 5 : 4;
        const std::array<double, 3> down = In(c.downCell[0], c.downCell[1], c.alongI ? 0.1 : 0.5, c.alongI ? 0.5 : 0.1);
        const std::array<double, 3> up = In(c.upCell[0], c.upCell[1], 0.5, 0.5);
        const int recorded = count;
        CEditHistory history = History();
        ASSERT_TRUE(c.alongI ? history.MoveILine(down, up) : history.MoveJLine(down, up));
        EXPECT_EQ(count, recorded + 1);
        EXPECT_EQ(undo, count);
        const CWHEditRecorder* r = Record(count);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetKind(), c.alongI ? EditILineMove : EditJLineMove);
        EXPECT_EQ(c.alongI ? r->m_lineI : r->m_lineJ, line);
        const int inserted = c.alongI ? r->m_lineJ : r->m_lineI;
        const bool forward = inserted > line;
        EXPECT_EQ(inserted, forward ? (c.alongI ? c.upCell[0] : c.upCell[1]) : (c.alongI ? c.upCell[0] : c.upCell[1]) + 1);
        ASSERT_LT(r->m_nodesBefore.size(), static_cast<std::size_t>(kN * kN)) << "not the whole mesh";
        EXPECT_EQ(r->m_nodesBefore.size() % kN, 0u);

        // A node between the two places holds the values of its old neighbour.
        const int low = std::min(line, inserted), high = std::max(line, inserted);
        for (int l = low; l <= high; ++l) {
            if (l == inserted)
                continue;
            const int from = forward ? l + 1 : l - 1;
            const int now = c.alongI ? l + kN * other : other + kN * l;
            const int was = c.alongI ? from + kN * other : other + kN * from;
            EXPECT_EQ(Field(L"Bed").GetValue(now), original.values[0][static_cast<std::size_t>(was)]);
            EXPECT_EQ(std::get<0>(Capture().nodes[static_cast<std::size_t>(now)]),
                      std::get<0>(original.nodes[static_cast<std::size_t>(was)]));
            for (int level = 0; level < 3; ++level)
                EXPECT_EQ(Field(L"Depth").GetValue(now + kN * kN * level),
                          original.values[1][static_cast<std::size_t>(was + kN * kN * level)]);
        }
        EXPECT_EQ(Field(L"Bed_JK_0").Values(), original.values[2]) << "a section field does not follow";

        const State moved = Capture();
        EXPECT_TRUE(history.Undo());
        EXPECT_TRUE(Capture() == original);
        EXPECT_TRUE(history.Restore());
        EXPECT_TRUE(Capture() == moved);
    }
}

TEST_F(MeshMovesTest, PointsInNoCellMoveNothing)
{
    const State original = Capture();
    CEditHistory history = History();
    const std::array<double, 3> outside{900, 1900, 0}, inside = In(4, 4, 0.5, 0.5);
    EXPECT_FALSE(history.MoveILine(outside, inside)) << "the down point must lie in a cell";
    EXPECT_FALSE(history.MoveJLine(outside, inside));
    // The release outside: the line taken out is put back, nothing is recorded.
    EXPECT_FALSE(history.MoveILine(inside, outside));
    EXPECT_FALSE(history.MoveJLine(inside, std::array<double, 3>{1200, 2500, 0}));
    // A rim line taken out leaves its strip without cells.
    EXPECT_FALSE(history.MoveILine(In(0, 4, 0.1, 0.5), In(0, 4, 0.3, 0.5)));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(undo, 0);
    EXPECT_TRUE(Capture() == original);
}

TEST_F(MeshMovesTest, NodeMoveRecordsTheNodesOwnPointAndIsUndoneBitForBit)
{
    for (bool nearestOfAll : {false, true}) {
        // Down near node (3, 6), not on it; and a down point outside the mesh, whose
        // nearest node moves all the same.
        for (const std::array<double, 3>& down : {In(3, 6, 0.2, 0.1), std::array<double, 3>{985, 1990, 0}}) {
            const State start = Capture();
            const int index = down[0] < 1000 ? 0 : 3 + kN * 6;
            const CWHMeshNode node = *Mesh().GetNode(index);
            const std::array<double, 3> up{down[0] + 4.25, down[1] - 3.5, 9.0};
            const int recorded = count;
            CEditHistory history = History();
            ASSERT_TRUE(history.MoveNode(down, up, nearestOfAll));
            EXPECT_EQ(count, recorded + 1);
            EXPECT_EQ(undo, count);
            const CWHEditRecorder* r = Record(count);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->GetKind(), EditNodeMove);
            EXPECT_EQ(r->m_nodeIndex, index);
            EXPECT_EQ(r->m_xBefore, node.m_x) << "the node's own point, not the down point";
            EXPECT_EQ(r->m_yBefore, node.m_y);
            EXPECT_EQ(r->m_zBefore, node.m_z);
            EXPECT_EQ(r->m_xAfter, up[0]);
            EXPECT_EQ(r->m_yAfter, up[1]);
            EXPECT_EQ(r->m_zAfter, node.m_z) << "the bed stays";
            EXPECT_TRUE(r->m_nodesBefore.empty() && r->m_nodesAfter.empty() && !r->m_fieldSetBefore) << "one node";
            EXPECT_EQ(Mesh().GetNode(index)->m_x, up[0]);
            EXPECT_EQ(Mesh().GetNode(index)->m_type, node.m_type);
            const State moved = Capture();
            EXPECT_TRUE(history.Undo());
            EXPECT_TRUE(Capture() == start);
            EXPECT_TRUE(history.Restore());
            EXPECT_TRUE(Capture() == moved);
        }
    }
}

TEST_F(MeshMovesTest, AMoveAfterUndoReplacesTheUndoneRecords)
{
    CEditHistory history = History();
    ASSERT_TRUE(history.MoveNode(In(2, 2, 0, 0), In(2, 2, 0.3, 0.3), false));
    ASSERT_TRUE(history.MoveILine(In(5, 5, 0.9, 0.5), In(5, 5, 0.4, 0.5)));
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(undo, 1);
    ASSERT_TRUE(history.MoveJLine(In(5, 5, 0.5, 0.9), In(5, 5, 0.5, 0.4)));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(undo, 2);
    EXPECT_EQ(redo, 0);
    ASSERT_NE(Record(2), nullptr);
    EXPECT_EQ(Record(2)->GetKind(), EditJLineMove);
}
