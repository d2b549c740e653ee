// Extending the case mesh up- and downstream without a window: the new lines along the end
// spacing with the bed slope, the node types, the fields and node strings that follow, the
// refusals, and Undo and Restore Previous Undo of the record bit for bit.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "probe/monitor_points.h"
#include "tools/edit_history.h"
#include "tools/mesh_extension.h"

namespace {

const std::wstring kRiverKey = L"/p/river";

// Owns the data set, the edit counters and a monitor position, and makes a new history for each
// edit, undo or restore. Whatever one step needs from an earlier one must therefore live in the
// data set or the counters, since no history object outlasts a call.
class MeshExtensionTest : public testing::Test {
protected:
    MeshExtensionTest()
    {
        mesh_extension::InstallReplay();
        Make(10, 20);
    }

    // I x J nodes 5 m apart across and 10 m apart along J, the bed falling 0.1 m per line,
    // the rim of boundary type; a scalar and a three-component vector field.
    void Make(int I, int J)
    {
        data.AddStructuredMesh(kRiverKey, 0, I, J, 1);
        data.AddFieldSet(kRiverKey, 0, I, J, 1);
        CWHStructuredMesh& m = Mesh();
        m.Setup(kRiverKey, 0, I, J, 1);
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i) {
                // Only the outer ring is boundary; the nodes inside are active. An extension then
                // has to turn the inner nodes of the old end line active, as they are no longer on
                // the rim.
                const bool rim = i == 0 || j == 0 || i == I - 1 || j == J - 1;
                m.SetNode(i + I * j, 5.0 * i, 10.0 * j, 100.0 - 0.1 * j, rim ? m.GetBoundaryCode() : 0);
            }
        m.BuildElements();
        CWHFieldSet& f = Fields();
        CWHScalarField* bed = f.AddScalarField(L"Initial Bed Elevation", 1, I, J, 1);
        CWHVectorField* layers = f.AddVectorField(L"Layer Thickness", 0, 3, I, J, 1);
        // Every node gets a different value, so a copied or shifted line shows where it came from:
        // bed 294 can only be node 194, which is (4, 19). With 200 nodes the added part of the
        // layer values stays below 0.2, so the three components cannot be confused either.
        for (int k = 0; k < I * J; ++k) {
            bed->SetValue(k, 100.0 + k);
            for (int c = 0; c < 3; ++c)
                layers->GetComponentAt(c)->SetValue(k, c + 0.001 * k);
        }
        // The river's own set has id 0 and the named ones follow as 1 to 4. Set() relies on this
        // when it is given a null name.
        int id = 0;
        data.AddNodeStringSet(kRiverKey, id);
        for (const wchar_t* name : {L"OneLineDike", L"WQBNDSTRING", L"POINTDISCHARGE", L"3D_EDS"})
            data.AddNodeStringSet(name, ++id);
    }
    // The history as the view makes it, with a monitor point shown at (monitorI, monitorJ).
    CEditHistory History()
    {
        // The counters and the monitor position belong to the fixture, so they carry over from one
        // history to the next. The callback captures this and must not be used after the fixture
        // is gone.
        return CEditHistory(data, kRiverKey, EditCounters{count, undo, redo, sizeChanged}, [this](int operation, int line) {
            probe::ReindexMonitorPoint(operation, line, monitorI, monitorJ);
        });
    }
    CWHStructuredMesh& Mesh() { return *data.GetStructuredMesh(kRiverKey); }
    CWHFieldSet& Fields() { return *data.GetFieldSet(kRiverKey); }
    CWHBndNodeStringSet& Set(const wchar_t* name)
    {
        return name ? *data.GetNodeStringSet(name) : *data.GetNodeStringSetById(0);
    }
    void String(const wchar_t* set, int i1, int j1, int i2, int j2)
    {
        Set(set).AddString()->SetIndexRange(i1, j1, i2, j2);
    }
    std::vector<std::tuple<int, int, int, int>> Strings(const wchar_t* set)
    {
        // The strings are returned in stored order, so the comparisons below check their order as
        // well as their ranges.
        std::vector<std::tuple<int, int, int, int>> out;
        for (const auto& s : Set(set).GetStrings())
            out.emplace_back(s->m_i1, s->m_j1, s->m_i2, s->m_j2);
        return out;
    }
    mesh_extension::Outcome Extend(bool upstream, int n, double slope = 0.0)
    {
        CEditHistory h = History();
        return mesh_extension::Extend(h, upstream, n, slope);
    }

    // Everything an extension changes, for bit-for-bit comparison.
    struct State {
        int I = 0, J = 0;
        std::vector<std::tuple<double, double, double, int>> nodes;
        int elements = 0;
        std::vector<std::vector<double>> values;
        std::vector<std::tuple<int, int, int, int>> strings;
        // The defaulted comparison uses exact equality of the doubles and also compares the
        // lengths of the vectors, so neither a rounding difference nor a leftover line passes.
        bool operator==(const State&) const = default;
    };
    State Capture()
    {
        // The values are copied out, so a captured state stays as it was while later edits change
        // the mesh. Of the node strings only the river's set is captured.
        State s;
        s.I = Mesh().GetI();
        s.J = Mesh().GetJ();
        for (int k = 0; k < Mesh().GetNodeCount(); ++k) {
            const CWHMeshNode& n = *Mesh().GetNode(k);
            s.nodes.emplace_back(n.m_x, n.m_y, n.m_z, n.m_type);
        }
        s.elements = Mesh().GetElementCount();
        s.values.push_back(Fields().GetScalarField(L"Initial Bed Elevation")->Values());
        for (int c = 0; c < 3; ++c)
            s.values.push_back(Fields().GetVectorField(L"Layer Thickness")->GetComponentAt(c)->Values());
        s.strings = Strings(nullptr);
        return s;
    }

    CWHDataSet data;
    int count = 0, undo = 0, redo = 0, sizeChanged = 0;
    int monitorI = 3, monitorJ = 0;
};

}

TEST_F(MeshExtensionTest, DownstreamByThreeKeepsTheOldLinesAndRepeatsTheLastValues)
{
    const State before = Capture();
    ASSERT_EQ(Extend(false, 3), mesh_extension::Outcome::Extended);
    CWHStructuredMesh& m = Mesh();
    ASSERT_EQ(m.GetI(), 10);
    ASSERT_EQ(m.GetJ(), 23);
    for (int k = 0; k < 10 * 19; ++k) {
        const CWHMeshNode& n = *m.GetNode(k);
        EXPECT_EQ(std::make_tuple(n.m_x, n.m_y, n.m_z, n.m_type), before.nodes[static_cast<std::size_t>(k)]) << k;
    }
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(m.GetNode(i, j)->m_x, 5.0 * i);
            EXPECT_EQ(m.GetNode(i, j)->m_y, 10.0 * j);
        }
    const CWHScalarField& bed = *Fields().GetScalarField(L"Initial Bed Elevation");
    const CWHScalarField& layer = *Fields().GetVectorField(L"Layer Thickness")->GetComponentAt(2);
    for (int j = 20; j < 23; ++j)
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(bed.GetValue(i + 10 * j), 100.0 + i + 10 * 19) << i << "," << j;
            EXPECT_EQ(layer.GetValue(i + 10 * j), 2 + 0.001 * (i + 10 * 19));
            EXPECT_DOUBLE_EQ(m.GetNode(i, j)->m_y, 10.0 * j) << "along the mean spacing";
        }
    // Inner boundary nodes of the old last line and of every new line but the outermost
    // become active; the outermost keeps the boundary.
    for (int j : {19, 20, 21})
        EXPECT_EQ(m.GetNode(4, j)->m_type, 0) << j;
    EXPECT_EQ(m.GetNode(4, 22)->m_type, m.GetBoundaryCode());
    EXPECT_EQ(m.GetNode(0, 21)->m_type, m.GetBoundaryCode());
    EXPECT_EQ(m.GetElementCount(), 9 * 22);
    // Three lines added in one call make one edit and one undo step, and the size change is
    // counted once.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(undo, 1);
    EXPECT_EQ(sizeChanged, 1);
    EXPECT_TRUE(m.GetWorkingCopy().empty()) << "no second copy of the mesh is kept";
    EXPECT_TRUE(bed.GetWorkingCopy().empty()) << "nor of the fields";
}

TEST_F(MeshExtensionTest, TheNodeStringsFollowTheirEnd)
{
    String(nullptr, 1, 0, 8, 0);         // inlet on J line 0
    String(nullptr, 1, 19, 8, 19);       // outlet on the last line
    String(nullptr, 0, 4, 0, 9);         // along the first I line
    String(L"OneLineDike", 2, 5, 7, 5);  // a dike along J line 5
    String(L"POINTDISCHARGE", 3, 19, 3, 19);
    String(L"3D_EDS", 2, 3, 2, 3);
    using S = std::vector<std::tuple<int, int, int, int>>;

    ASSERT_EQ(Extend(false, 3), mesh_extension::Outcome::Extended);
    EXPECT_EQ(Strings(nullptr), (S{{0, 4, 0, 9}, {1, 22, 8, 22}, {1, 0, 8, 0}}));
    EXPECT_EQ(Strings(L"OneLineDike"), (S{{2, 5, 7, 5}}));
    EXPECT_EQ(Strings(L"POINTDISCHARGE"), (S{{3, 22, 3, 22}}));

    ASSERT_EQ(Extend(true, 3), mesh_extension::Outcome::Extended);
    EXPECT_EQ(Strings(nullptr), (S{{0, 7, 0, 12}, {1, 25, 8, 25}, {1, 0, 8, 0}})) << "the inlet stays on line 0";
    EXPECT_EQ(Strings(L"OneLineDike"), (S{{2, 8, 7, 8}}));
    EXPECT_EQ(Strings(L"POINTDISCHARGE"), (S{{3, 25, 3, 25}}));
    EXPECT_EQ(Strings(L"3D_EDS"), (S{{2, 3, 2, 3}})) << "the 3D set is not shifted";
}

TEST_F(MeshExtensionTest, UpstreamMovesEveryOldNodeUpByTheCount)
{
    const State before = Capture();
    ASSERT_EQ(Extend(true, 3), mesh_extension::Outcome::Extended);
    const CWHStructuredMesh& m = Mesh();
    ASSERT_EQ(m.GetJ(), 23);
    for (int j = 1; j < 20; ++j)
        for (int i = 0; i < 10; ++i) {
            const auto& old = before.nodes[static_cast<std::size_t>(i + 10 * j)];
            const CWHMeshNode& now = *m.GetNode(i, j + 3);
            EXPECT_EQ(std::make_tuple(now.m_x, now.m_y, now.m_z, now.m_type), old) << i << "," << j;
        }
    EXPECT_EQ(m.GetNode(4, 3)->m_type, 0) << "the old first line's inner boundary becomes active";
    EXPECT_EQ(m.GetNode(4, 0)->m_type, m.GetBoundaryCode());
    EXPECT_DOUBLE_EQ(m.GetNode(3, 0)->m_y, -30.0);
    EXPECT_EQ(Fields().GetScalarField(L"Initial Bed Elevation")->GetValue(5 + 10 * 1), 105.0);
}

TEST_F(MeshExtensionTest, TheBedFollowsTheSlopeWithTheDistance)
{
    // Slope 0.001 over the 10 m spacing: 0.01 m per line, below the last line downstream,
    // above the first upstream.
    const double last = Mesh().GetNode(4, 19)->m_z, first = Mesh().GetNode(4, 0)->m_z;
    ASSERT_EQ(Extend(false, 2, 0.001), mesh_extension::Outcome::Extended);
    EXPECT_NEAR(Mesh().GetNode(4, 20)->m_z, last - 0.01, 1e-12);
    EXPECT_NEAR(Mesh().GetNode(4, 21)->m_z, last - 0.02, 1e-12);
    ASSERT_EQ(Extend(true, 2, 0.001), mesh_extension::Outcome::Extended);
    EXPECT_NEAR(Mesh().GetNode(4, 1)->m_z, first + 0.01, 1e-12);
    EXPECT_NEAR(Mesh().GetNode(4, 0)->m_z, first + 0.02, 1e-12);
}

TEST_F(MeshExtensionTest, RefusalsChangeNothingAndACountOfZeroIsRecorded)
{
    const State before = Capture();
    EXPECT_EQ(Extend(false, -1), mesh_extension::Outcome::NegativeCount);
    EXPECT_EQ(Extend(true, -5), mesh_extension::Outcome::NegativeCount);
    // Ten nodes on each of 20 million lines would be 200 million new nodes. The count has to be
    // refused before any of them is stored, as the comparison with the captured state shows.
    EXPECT_EQ(Extend(false, 20'000'000), mesh_extension::Outcome::TooLarge);
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(count, 0);
    // A refused extension must leave no record behind either, because a record without its edit
    // would give Undo something to take back that never happened.
    EXPECT_EQ(data.GetEditRecord(L"Edit_1"), nullptr);

    // An end line of inactive nodes has no range to take the spacing over.
    for (int i = 0; i < 20; ++i)
        Mesh().SetNodeType(i, Mesh().GetInactiveCode());
    Mesh().BuildElements();
    // Checked again after the elements are rebuilt, so that the refusal below is known to come
    // from an end line that really is inactive.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Mesh().GetNode(i, 0)->m_type, Mesh().GetInactiveCode());
    // A new state is needed, since the types of the first two lines no longer match the one
    // captured at the start.
    const State inactive = Capture();
    EXPECT_EQ(Extend(true, 2), mesh_extension::Outcome::NoActiveEndLine);
    EXPECT_EQ(Capture(), inactive);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Extend(false, 2), mesh_extension::Outcome::Extended) << "the other end has active nodes";

    History().Undo();
    // The extension just undone does not add to the count: this one takes the name Edit_1 again,
    // and both counters stand at 1. A count of 0 is still recorded, so Undo and Restore have a
    // step to go through and must succeed without changing anything.
    EXPECT_EQ(Extend(false, 0), mesh_extension::Outcome::Extended);
    EXPECT_EQ(Capture(), inactive) << "a count of 0 changes nothing";
    EXPECT_EQ(count, 1);
    EXPECT_EQ(undo, 1);
    ASSERT_NE(data.GetEditRecord(L"Edit_1"), nullptr);
    EXPECT_EQ(data.GetEditRecord(L"Edit_1")->GetKind(), EditMeshExtension);
    EXPECT_TRUE(History().Undo());
    EXPECT_TRUE(History().Restore());
    EXPECT_EQ(Capture(), inactive);
}

TEST_F(MeshExtensionTest, UndoAndRestoreGiveBackEachStateBitForBit)
{
    String(nullptr, 1, 0, 8, 0);
    String(nullptr, 1, 19, 8, 19);
    std::vector<State> states{Capture()};
    const struct {
        bool upstream;
        int n;
        double slope;
    } edits[] = {{false, 3, 0.001}, {true, 2, 0.002}, {false, 1, -0.01}, {true, 4, 0.0}};
    // The mesh goes from 20 to 23, 25, 26 and 30 lines, with both ends and a positive, a negative
    // and a zero slope mixed. Entry k of states is the mesh after k extensions, entry 0 the one
    // before them.
    for (const auto& e : edits) {
        ASSERT_EQ(Extend(e.upstream, e.n, e.slope), mesh_extension::Outcome::Extended);
        states.push_back(Capture());
    }
    // The record keeps the new lines and the old end line, not the whole mesh and fields.
    const CWHEditRecorder& record = *data.GetEditRecord(L"Edit_4");
    // The last extension added 4 lines of 10 nodes. The fifth line is the old end line, which has
    // to be kept because its node types changed.
    EXPECT_EQ(record.m_nodesAfter.size(), 10u * 5);
    EXPECT_EQ(record.m_valuesBefore.size(), 10u);
    EXPECT_TRUE(record.m_nodesBefore.empty());
    EXPECT_EQ(record.m_fieldSetBefore, nullptr);
    EXPECT_EQ(record.m_fieldSetAfter, nullptr);

    // Undo of extension k must lead back to entry k - 1. The loop stops at the first mismatch, as
    // each further undo starts from the state the one before it left.
    for (int k = 4; k >= 1; --k) {
        ASSERT_TRUE(History().Undo()) << k;
        ASSERT_EQ(Capture(), states[static_cast<std::size_t>(k - 1)]) << "undo of extension " << k;
    }
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(History().Restore()) << k;
        ASSERT_EQ(Capture(), states[static_cast<std::size_t>(k)]) << "restore of extension " << k;
    }
    // A record that no longer fits the mesh is refused, leaving the mesh as it is.
    History().Undo();
    // Undoing the fourth extension leaves 26 lines, which the third record expects to find.
    // Cutting the mesh to 5 lines breaks that match, so the next Undo has to return false.
    Mesh().SetDimensions(10, 5);
    EXPECT_FALSE(History().Undo());
}

TEST_F(MeshExtensionTest, AMonitorPointShownFollowsTheLinesAddedUpstreamThroughUndoAndRestore)
{
    ASSERT_EQ(Extend(true, 2), mesh_extension::Outcome::Extended);
    EXPECT_EQ(monitorJ, 2) << "on the old first line, now line 2";
    ASSERT_EQ(Extend(false, 3), mesh_extension::Outcome::Extended);
    EXPECT_EQ(monitorJ, 2) << "lines added downstream move it not";
    EXPECT_TRUE(History().Undo());
    // Undoing the downstream extension must not move the point, just as making it did not. Only
    // the undo of the upstream one, next, takes the 2 off again.
    EXPECT_EQ(monitorJ, 2);
    EXPECT_TRUE(History().Undo());
    EXPECT_EQ(monitorJ, 0);
    EXPECT_TRUE(History().Restore());
    EXPECT_EQ(monitorJ, 2);
    EXPECT_EQ(monitorI, 3);
}
