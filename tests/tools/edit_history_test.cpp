// Edit records, grid-line edits in I and J and their Undo and Restore, without a window: a
// seeded run of edits undone to the original bit for bit and restored to the edited state,
// the counters of the two commands and the string shifts of the line edits.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "tools/edit_history.h"

namespace {

// The mesh, the field set and the first string set are all registered under this key, and the
// history is given the same one.
const std::wstring kKey = L"/p/proj";

// Holds a small data set and the four counters an edit history works on. A test picks a point with
// PointIn, edits through History() and compares Capture() or the counters afterwards. The data and
// counters outlive each history object, so a chain of edits, undos and restores can run through a
// new object at every step.
class EditHistoryTest : public testing::Test {
protected:
    EditHistoryTest() { Make(7, 5); }

    // I x J nodes, node (i, j) at (10 i + j, 8 j) with the rim of boundary type and one
    // inactive corner; a scalar and a two-component vector field with distinct values.
    void Make(int I, int J)
    {
        data.AddStructuredMesh(kKey, 0, I, J, 1);
        data.AddFieldSet(kKey, 0, I, J, 1);
        CWHStructuredMesh& m = *data.GetStructuredMesh(kKey);
        m.Setup(kKey, 0, I, J, 1);
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i) {
                const bool rim = i == 0 || j == 0 || i == I - 1 || j == J - 1;
                // The corner is tested first because it is on the rim too and would otherwise get
                // the boundary code.
                const int type = i == 0 && j == 0 ? m.GetInactiveCode() : rim ? m.GetBoundaryCode() : 0;
                m.SetNode(i + I * j, 10.0 * i + j, 8.0 * j, 0.1 * i * j, type);
            }
        m.BuildElements();
        CWHFieldSet& f = *data.GetFieldSet(kKey);
        CWHScalarField* bed = f.AddScalarField(L"IniBed", 49, I, J, 1);
        CWHVectorField* velocity = f.AddVectorField(L"Velocity", 5, 2, I, J, 1);
        // Values differ from node to node, so one that lands at the wrong node after an edit or an
        // undo shows up. With I = 7, node (2, 1) is k = 9 and holds 109, 4.5 and -2.25.
        for (int k = 0; k < I * J; ++k) {
            bed->SetValue(k, 100.0 + k);
            velocity->GetComponentAt(0)->SetValue(k, 0.5 * k);
            velocity->GetComponentAt(1)->SetValue(k, -0.25 * k);
        }
        data.AddNodeStringSet(kKey, 0);
        data.AddNodeStringSet(L"OneLineDike", 1);
        data.AddNodeStringSet(L"POINTDISCHARGE", 2);
    }
    CEditHistory History()
    {
        // The counters are bound by reference: what a temporary history changes is still there for
        // the next one and for the test's own checks. The callback captures this fixture and logs
        // each line edit it is told of.
        return CEditHistory(data, kKey, EditCounters{count, undo, redo, sizeChanged},
                            [this](int op, int line) { monitor.emplace_back(op, line); });
    }
    CWHStructuredMesh& Mesh() { return *data.GetStructuredMesh(kKey); }
    // A null name means the set with id 0; other names must be among those added in Make, as the
    // result is dereferenced unchecked.
    CWHBndNodeStringSet& Set(const wchar_t* name) { return name ? *data.GetNodeStringSet(name) : *data.GetNodeStringSetById(0); }
    CWHBndNodeString& String(const wchar_t* set, int i1, int j1, int i2, int j2, int kind = 1)
    {
        CWHBndNodeString& s = *Set(set).AddString();
        s.SetIndexRange(i1, j1, i2, j2);
        s.m_kind = kind;
        // The value depends on the position, so strings at different places can be told apart: (6,
        // 1) to (6, 3) gets 3 + 3 = 6. The returned string stays owned by its set.
        s.m_value = 0.5 * i1 + j2;
        return s;
    }
    // A point in the cell (i, j) at fractions (fi, fj), in stored coordinates.
    void PointIn(int i, int j, double fi, double fj, double& x, double& y)
    {
        // Needs i <= I - 2 and j <= J - 2, as all four corners are read. The point is their
        // bilinear blend: cell (2, 1) of the fresh mesh at (0.5, 0.5) has corners (21, 8), (31,
        // 8), (22, 16) and (32, 16) and gives (26.5, 12).
        const CWHStructuredMesh& m = Mesh();
        const CWHMeshNode& a = *m.GetNode(i, j);
        const CWHMeshNode& b = *m.GetNode(i + 1, j);
        const CWHMeshNode& c = *m.GetNode(i, j + 1);
        const CWHMeshNode& d = *m.GetNode(i + 1, j + 1);
        x = (1 - fj) * ((1 - fi) * a.m_x + fi * b.m_x) + fj * ((1 - fi) * c.m_x + fi * d.m_x);
        y = (1 - fj) * ((1 - fi) * a.m_y + fi * b.m_y) + fj * ((1 - fi) * c.m_y + fi * d.m_y);
    }

    // Everything an edit may change, for bit-for-bit comparison.
    struct State {
        int I = 0, J = 0;
        std::vector<std::tuple<double, double, double, int>> nodes;
        std::vector<std::vector<int>> elements;
        std::vector<std::vector<double>> values;
        std::vector<std::vector<std::tuple<int, int, int, int, int, double>>> strings;
        // Doubles are compared with ==, without tolerance, so an undo has to put back stored
        // values and not recompute them. A property left out of this struct can be lost by an undo
        // without these tests noticing.
        bool operator==(const State&) const = default;
    };
    State Capture()
    {
        State s;
        CWHStructuredMesh& m = Mesh();
        s.I = m.GetI();
        s.J = m.GetJ();
        for (int k = 0; k < m.GetNodeCount(); ++k) {
            const CWHMeshNode& n = *m.GetNode(k);
            s.nodes.emplace_back(n.m_x, n.m_y, n.m_z, n.m_type);
        }
        for (int e = 0; e < m.GetElementCount(); ++e) {
            const CWHMeshElement& el = *m.GetElement(e);
            s.elements.emplace_back(el.m_nodes, el.m_nodes + el.m_nodeCount);
        }
        CWHFieldSet& f = *data.GetFieldSet(kKey);
        s.values.push_back(f.GetScalarField(L"IniBed")->Values());
        for (int c = 0; c < 2; ++c)
            s.values.push_back(f.GetVectorField(L"Velocity")->GetComponentAt(c)->Values());
        // The null entry is cast so that the list has one element type; it stands for the set with
        // id 0. Each set gets its own list, so a string moved between sets counts as a difference.
        for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L"OneLineDike", L"POINTDISCHARGE"}) {
            s.strings.emplace_back();
            for (const auto& str : Set(name).GetStrings())
                s.strings.back().emplace_back(str->m_i1, str->m_j1, str->m_i2, str->m_j2, str->m_kind, str->m_value);
        }
        return s;
    }

    CWHDataSet data;
    int count = 0, undo = 0, redo = 0, sizeChanged = 0;
    std::vector<std::pair<int, int>> monitor;
};

}

TEST_F(EditHistoryTest, FortySeededEditsUndoToTheOriginalAndRestoreToTheEditedState)
{
    String(nullptr, 1, 0, 4, 0);       // along J line 0
    String(nullptr, 6, 1, 6, 3, 2);     // along the last I line
    String(L"OneLineDike", 2, 2, 5, 2, -1);
    String(L"POINTDISCHARGE", 3, 3, 3, 3, 0);
    // The value edits below look the component up by this name, so it has to be set before the
    // first of them.
    data.GetFieldSet(kKey)->GetVectorField(L"Velocity")->GetComponentAt(1)->SetName(L"V Velocity (y)");
    const State original = Capture();

    std::mt19937 random(20261217);
    // states[0] is the untouched data and states[k] the data after the k-th edit that was carried
    // out.
    std::vector<State> states{original};
    for (int edit = 0; edit < 40; ++edit) {
        CEditHistory h = History();
        const int I = Mesh().GetI(), J = Mesh().GetJ();
        const int op = static_cast<int>(random() % 5);
        double x = 0, y = 0;
        bool done = false;
        if (op == 0 && I < 12) {  // insert I
            PointIn(static_cast<int>(random() % (I - 1)), static_cast<int>(random() % (J - 1)), 0.3, 0.4, x, y);
            done = h.InsertILineAt(x, y, 0);
        } else if (op == 1 && J < 10) {
            PointIn(static_cast<int>(random() % (I - 1)), static_cast<int>(random() % (J - 1)), 0.4, 0.7, x, y);
            done = h.InsertJLineAt(x, y, 0);
        } else if (op == 2 && I > 3) {  // delete I, the first and the last line included
            const int line = static_cast<int>(random() % I);
            const int cell = std::min(line, I - 2);
            PointIn(cell, static_cast<int>(random() % (J - 1)), line == cell ? 0.1 : 0.9, 0.3, x, y);
            done = h.DeleteILineAt(x, y, 0);
            EXPECT_EQ(Mesh().GetI(), I - 1);
        } else if (op == 3 && J > 3) {
            const int line = static_cast<int>(random() % J);
            const int cell = std::min(line, J - 2);
            PointIn(static_cast<int>(random() % (I - 1)), cell, 0.3, line == cell ? 0.1 : 0.9, x, y);
            done = h.DeleteJLineAt(x, y, 0);
            EXPECT_EQ(Mesh().GetJ(), J - 1);
        } else {  // a value edit of a vector component, recorded as the value tools do
            CWHScalarField& field = *data.GetFieldSet(kKey)->GetVectorField(L"Velocity")->GetComponent(L"V Velocity (y)");
            CWHEditRecorder* record = h.BeginEdit(EditValues);
            ASSERT_NE(record, nullptr);
            // The old values must be stored before the loop overwrites them and the new ones after
            // it. The names passed with the new values identify the field the record belongs to.
            record->StoreValuesBefore(field.GetValues(), field.GetValueCount());
            // Every third value grows by the round number; round 0 adds nothing but still makes a
            // record.
            for (int k = 0; k < field.GetValueCount(); k += 3)
                field.SetValue(k, field.GetValue(k) + edit);
            record->StoreValuesAfter(field.GetValues(), field.GetValueCount(), L"V Velocity (y)", L"Velocity");
            h.EndEdit(false);
            done = true;
        }
        // A refused edit leaves no state, which keeps the index in states equal to the number of
        // the edit.
        if (!done)
            continue;
        states.push_back(Capture());
    }
    const int edits = static_cast<int>(states.size()) - 1;
    // Guards against a run in which many picks are refused and little is tested.
    ASSERT_GE(edits, 35);
    EXPECT_EQ(count, edits);
    EXPECT_EQ(undo, edits);
    EXPECT_EQ(sizeChanged, 1);

    // Undoing edit k must give the state after edit k - 1. The assertion ends the test at the
    // first mismatch, since the later states would differ as well.
    for (int k = edits; k >= 1; --k) {
        History().Undo();
        ASSERT_EQ(Capture(), states[static_cast<std::size_t>(k - 1)]) << "undo of edit " << k;
    }
    EXPECT_EQ(undo, 0);
    // With everything undone, the next record to restore is the first.
    EXPECT_EQ(redo, 1);
    EXPECT_EQ(Capture(), original);
    for (int k = 1; k <= edits; ++k) {
        History().Restore();
        ASSERT_EQ(Capture(), states[static_cast<std::size_t>(k)]) << "restore of edit " << k;
    }
    EXPECT_FALSE(History().CanRestore());
    EXPECT_EQ(count, edits) << "Undo and Restore remove no record";
}

TEST_F(EditHistoryTest, CountersOfUndoRestoreAndANewEditAfterUndo)
{
    double x, y;
    // The point is worked out anew each time because the inserted line splits cell 2, whose middle
    // then lies elsewhere.
    for (int k = 0; k < 3; ++k) {
        PointIn(2, 1, 0.5, 0.5, x, y);
        ASSERT_TRUE(History().InsertILineAt(x, y, 0));
    }
    // (record count, undo index, redo index) after each step.
    const struct {
        const char* step;
        int count, undo, redo;
        bool canUndo, canRestore;
    } steps[] = {
        {"", 3, 3, 0, true, false},
        {"undo", 3, 2, 3, true, true},
        {"undo", 3, 1, 2, true, true},
        {"restore", 3, 2, 3, true, true},
        {"undo", 3, 1, 2, true, true},
        {"undo", 3, 0, 1, false, true},
        {"undo", 3, 0, 0, false, false},  // nothing to undo: only the counters move
        {"restore", 3, 0, 0, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // The empty step of the first row does nothing, so that row checks the counters as the
        // three inserts left them.
        const std::string step = s.step;
        if (step == "undo")
            History().Undo();
        else if (step == "restore")
            History().Restore();
        EXPECT_EQ(count, s.count);
        EXPECT_EQ(undo, s.undo);
        // After an undo, redo is the number of the record just undone: from undo = 3 it becomes 3
        // and undo drops to 2. At 0 nothing can be restored, although the three records still
        // count.
        EXPECT_EQ(redo, s.redo);
        EXPECT_EQ(History().CanUndo(), s.canUndo);
        EXPECT_EQ(History().CanRestore(), s.canRestore);
    }
    // All three inserts are undone. The point of the last one still lies in cell (2, 1) of the
    // original mesh, so it serves for the next insert.
    EXPECT_EQ(Mesh().GetI(), 7);

    // Two edits, one undone, a new one: the undone record goes and cannot be restored.
    ASSERT_TRUE(History().InsertILineAt(x, y, 0));
    PointIn(1, 1, 0.5, 0.5, x, y);
    ASSERT_TRUE(History().InsertJLineAt(x, y, 0));
    History().Undo();
    EXPECT_EQ(Mesh().GetJ(), 5);
    PointIn(1, 1, 0.5, 0.5, x, y);
    ASSERT_TRUE(History().DeleteILineAt(x, y, 0));
    // The first new insert dropped the three undone records and became record 1. The J insert was
    // record 2 until its undo, and the delete took its place.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(undo, 2);
    EXPECT_FALSE(History().CanRestore());
    EXPECT_EQ(data.GetEditRecordCount(), 2);
    EXPECT_EQ(data.GetEditRecord(L"Edit_2")->GetKind(), EditILineDelete);
    History().Undo();
    History().Undo();
    EXPECT_EQ(Mesh().GetI(), 7);
    EXPECT_EQ(Mesh().GetJ(), 5);
}

TEST_F(EditHistoryTest, TheMeshSizeFlagFollowsTheEditsInForce)
{
    // A node-type edit (no line), then an I line inserted and another deleted.
    {
        CEditHistory h = History();
        CWHEditRecorder* record = h.BeginEdit(EditNodeTypes);
        ASSERT_NE(record, nullptr);
        // Before and after are the same nodes: only the kind of the record matters here.
        record->StoreNodesBefore(Mesh().GetNodes(), Mesh().GetNodeCount());
        record->StoreNodesAfter(Mesh().GetNodes(), Mesh().GetNodeCount());
        h.EndEdit(false);
    }
    EXPECT_EQ(sizeChanged, 0);
    double x, y;
    PointIn(2, 1, 0.5, 0.5, x, y);
    ASSERT_TRUE(History().InsertILineAt(x, y, 0));
    PointIn(4, 2, 0.5, 0.5, x, y);
    ASSERT_TRUE(History().DeleteILineAt(x, y, 0));
    EXPECT_EQ(Mesh().GetI(), 7);
    EXPECT_EQ(sizeChanged, 1) << "same size, other lines: the results no longer fit";

    // (undo or restore, the flag after it).
    const struct {
        // Undoing the delete leaves the insert in force, so the flag stays 1; undoing the insert
        // as well leaves only the node-type edit and clears it. Restoring runs the same way back.
        const char* step;
        int flag;
    } steps[] = {{"undo", 1}, {"undo", 0}, {"undo", 0}, {"restore", 0}, {"restore", 1}, {"restore", 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (std::string(s.step) == "undo")
            History().Undo();
        else
            History().Restore();
        EXPECT_EQ(sizeChanged, s.flag) << undo;
    }
    EXPECT_EQ(undo, 3);
}

TEST_F(EditHistoryTest, LineEditsShiftTheStringsAndTheMonitorPoints)
{
    const struct {
        bool insert;
        int line;  // I line inserted after (element) or deleted
        int i1, i2, j;  // a string along J line j
        int newI1, newI2;  // -1: removed
    } cases[] = {
        {true, 4, 3, 6, 2, 3, 7},
        {true, 5, 3, 5, 2, 3, 5},   // inserted after the string's end
        {false, 5, 4, 6, 2, -1, -1},  // collapses below three nodes
        {false, 2, 1, 5, 2, 1, 4},
        {false, 0, 0, 3, 2, -1, -1},  // on the deleted line 0: off the mesh
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.insert << " " << c.line << " " << c.i1 << "-" << c.i2);
        // The undo that ends each case restores the previous string, which must go before the next
        // one is added.
        data.GetNodeStringSetById(0)->Clear();
        String(nullptr, c.i1, c.j, c.i2, c.j);
        CWHStructuredMesh& m = Mesh();
        const int I = m.GetI();
        monitor.clear();
        double x, y;
        if (c.insert) {
            PointIn(c.line, 1, 0.5, 0.5, x, y);
            ASSERT_TRUE(History().InsertILineAt(x, y, 0));
        } else {
            const int cell = std::min(c.line, I - 2);
            PointIn(cell, 1, c.line == cell ? 0.1 : 0.9, 0.3, x, y);
            ASSERT_TRUE(History().DeleteILineAt(x, y, 0));
        }
        ASSERT_EQ(monitor.size(), 1u);
        EXPECT_EQ(monitor[0], std::make_pair(c.insert ? 0 : 1, c.line));
        // Taken before the undo and read after it, so the undo has to refill this same set.
        const CWHBndNodeStringSet& set = *data.GetNodeStringSetById(0);
        if (c.newI1 < 0) {
            EXPECT_EQ(set.GetStringCount(), 0);
        } else {
            ASSERT_EQ(set.GetStringCount(), 1);
            EXPECT_EQ(set.GetHead()->m_i1, c.newI1);
            EXPECT_EQ(set.GetHead()->m_i2, c.newI2);
        }
        // Undo brings the string back as it was, a removed one included.
        History().Undo();
        ASSERT_EQ(set.GetStringCount(), 1);
        EXPECT_EQ(set.GetHead()->m_i1, c.i1);
        EXPECT_EQ(set.GetHead()->m_i2, c.i2);
        EXPECT_EQ(Mesh().GetI(), I);
    }
}

TEST_F(EditHistoryTest, AClickOutsideTheMeshRecordsNothing)
{
    EXPECT_FALSE(History().InsertILineAt(-50, -50, 0));
    EXPECT_FALSE(History().DeleteJLineAt(500, 10, 0));
    double x, y;
    PointIn(0, 0, 0.0, 0.5, x, y);  // on an element edge
    EXPECT_FALSE(History().InsertJLineAt(x - 1e-12, y, 0));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(data.GetEditRecordCount(), 0);
    EXPECT_EQ(sizeChanged, 0);
}

TEST(NodeStringSnapshots, CopyExactlyKeepsOrderValuesAndEmptiness)
{
    CWHBndNodeStringSet from, to;
    for (int k = 0; k < 3; ++k) {
        CWHBndNodeString& s = *from.AddString();
        s.SetIndexRange(k, 1, k + 4, 1);
        s.SetSecondIndexRange(1, 2, 3, 4);
        s.m_angle = 30.0 + k;
        s.m_value = 7.0 * k;
        s.m_option = k;
        s.AllocateNodeList(2);
    }
    // A string already in the target must be replaced and not kept: the count below is 3, not 4.
    to.AddString();
    CopyNodeStringsExactly(from, to);
    ASSERT_EQ(to.GetStringCount(), 3);
    // Walks the source in step with the copy, so the order is checked along with the values.
    auto a = from.GetStrings().begin();
    for (const auto& s : to.GetStrings()) {
        EXPECT_EQ(s->m_i1, (*a)->m_i1);
        EXPECT_EQ(s->m_linkJ2, 4);
        EXPECT_EQ(s->m_angle, (*a)->m_angle);
        EXPECT_EQ(s->m_value, (*a)->m_value);
        EXPECT_EQ(s->GetNodeListCount(), 2);
        ++a;
    }
    CWHBndNodeStringSet empty;
    // Copying an empty set empties the target.
    CopyNodeStringsExactly(empty, to);
    EXPECT_EQ(to.GetStringCount(), 0);
}
