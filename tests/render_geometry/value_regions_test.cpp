/*
 * Checks the tools that change a scalar field or the node types over a rectangle, a polygon, an
 * interpolation range or the whole domain. A test names the variable in the shared global data,
 * builds a target from the history, plane and selection path, and runs a tool while a scripted
 * dialog supplies operator and value. It then looks at the mesh or field, at the edit record that
 * Undo and Restore replay, and, where they matter, at the change flags and written files. Ranges
 * are given 1-based and inclusive as i1, i2, j1, j2, whereas nodes are stored 0-based as i + 4 *
 * j.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "boundary/input_value_model.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "platform/dialog_seam.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/text_reader.h"
#include "render/mesh_plane.h"
#include "render/polygon_xy.h"
#include "render/view/value_regions.h"
#include "tests/support/temp_folder.h"
#include "tools/edit_history.h"

namespace {

const std::wstring kKey = L"key";

// 4 x 3 nodes 10 apart; node (2, 1) (0-based) inactive; fields holding 10 + k.
class ValueRegionsTest : public testing::Test {
protected:
    // The mesh and field set must be added before Mesh() and GetFieldSet can find them under the
    // key. Binding the plane comes last, when the nodes and elements it refers to are in place.
    void SetUp() override
    {
        data.AddStructuredMesh(kKey, 0, 4, 3, 1);
        data.AddFieldSet(kKey, 0, 4, 3, 1);
        CWHStructuredMesh& m = Mesh();
        m.Setup(kKey, 0, 4, 3, 1);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i)
                m.SetNode(i + 4 * j, 10.0 * i, 10.0 * j, 0, 0);
        m.BuildElements();
        // Index 6 is 2 + 4 * 1. The type is written after BuildElements, so the elements are built
        // while this node still has the type it was set up with.
        m.GetNodesForWrite()[6].m_type = m.GetInactiveCode();
        CWHFieldSet& f = *data.GetFieldSet(kKey);
        for (const wchar_t* name : {L"Bed Roughness", L"Bed Erodibility", L"Initial Bed Elevation"}) {
            CWHScalarField* s = f.AddScalarField(name, 1, 4, 3, 1);
            for (int k = 0; k < 12; ++k)
                s->SetValue(k, 10.0 + k);
        }
        data.AddNodeStringSet(kKey, 0);
        plane.m_sources.mesh = kKey;
        BindPlane(plane, PlaneStore{&data, kKey});
    }
    CWHStructuredMesh& Mesh() { return *data.GetStructuredMesh(kKey); }
    // Returns a copy, so a "before" list keeps its numbers while later edits change the field
    // itself.
    std::vector<double> Values(const wchar_t* name)
    {
        CWHScalarField* s = data.GetFieldSet(kKey)->GetScalarField(name);
        return std::vector<double>(s->GetValues(), s->GetValues() + s->GetValueCount());
    }
    // Naming the variable changes the shared g, so the latest call decides which variable g holds.
    value_regions::Target Target(const std::wstring& variable)
    {
        g.m_scalarVariable = variable;
        return value_regions::Target{history, plane, g, sel};
    }
    // Relies on FirstPolygon returning the polygon just added, which holds as long as the plane
    // had none before. The four corners run round from (x0, y0), and the first is not repeated at
    // the end.
    void Square(double x0, double y0, double x1, double y1)
    {
        plane.AddPolygon();
        CGLPolygonXY* p = plane.FirstPolygon();
        p->AddVertex(0, x0, y0);
        p->AddVertex(1, x1, y0);
        p->AddVertex(2, x1, y1);
        p->AddVertex(3, x0, y1);
    }

    // The order of these members matters, because they are initialised from top to bottom: g needs
    // owner, history needs data and the four counters, and sel needs folder.
    CGlobalDataOwner owner;
    CGlobalData& g = owner.Get();
    CWHDataSet data;
    int count = 0, undo = 0, redo = 0, sizeChanged = 0;
    CEditHistory history{data, kKey, EditCounters{count, undo, redo, sizeChanged}};
    CGLStructuredMeshPlane plane;
    orva::test::TempFolder folder;
    std::wstring sel = orva::Widen(folder.Path() + "/proj.sel");
};

// Plays the user's part in the dialog and confirms it. In the ordinary mode, operator 0 sets the
// value, 1 adds it and 2 multiplies by it, as the tests below show with 3, 0.01 and 2.
int OperatorAndValue(CInputValueModel& m, int op, double v)
{
    m.m_operator = op;
    m.m_value = v;
    return orva::kDialogOk;
}

TEST_F(ValueRegionsTest, VariableListsAndDialogModes)
{
    // r, p and i say whether the variable is offered for rectangles, polygons and interpolation.
    // flag is the index into m_caseFileChanged that an edit raises, or -1 where there is none.
    struct Row {
        const wchar_t* scalar;
        const wchar_t* vector;
        bool r, p, i;
        int mode, flag;
    } rows[] = {
        {L"Bed Roughness", L"", true, true, true, 0, 1},
        {L"Water Surface", L"", true, true, false, 0, -1},
        {L"Internal Bank Line", L"", true, false, false, 8, -1},
        {L"Nodal Boundary ID", L"", true, false, false, 3, -1},
        {L"Bed Erodibility", L"", true, true, false, 2, 7},
        {L"Layer 2", L"Layer Thickness", true, true, true, 0, 7},
        {L"Layer 1", L"Layer Sample", true, true, false, 1, 7},
        {L"Layer Sample", L"", false, false, false, 0, -1},  // parent names test the vector name only
        {L"Sample 1", L"Chemical Bed Sample", true, true, false, 5, -1},
        {L"Velocity Magnitude", L"", false, false, false, 0, -1},
    };
    for (const Row& row : rows) {
        // Both names are set for each row, since a vector name left over from the row before could
        // change the answer: the "Layer" rows differ in mode through their vector name.
        g.m_scalarVariable = row.scalar;
        g.m_vectorVariable = row.vector;
        EXPECT_EQ(value_regions::InRectangleList(g), row.r) << row.scalar;
        EXPECT_EQ(value_regions::InPolygonList(g), row.p) << row.scalar;
        EXPECT_EQ(value_regions::InInterpolationList(g), row.i) << row.scalar;
        EXPECT_EQ(value_regions::DialogMode(g), row.mode) << row.scalar;
        EXPECT_EQ(value_regions::ChangeFlag(g), row.flag) << row.scalar;
    }
}

TEST_F(ValueRegionsTest, RectanglePlusReachesInactiveNodesRecordsAndUndoes)
{
    const std::vector<double> before = Values(L"Bed Roughness");
    std::wstring caption;
    orva::ScriptedDialog<CInputValueModel> user([&](CInputValueModel& m) {
        caption = m.Caption();
        return OperatorAndValue(m, 1, 0.01);
    });
    value_regions::Target t = Target(L"Bed Roughness");
    // Columns 2 to 3 and rows 1 to 2 are the nodes 1, 2, 5 and 6 in storage order.
    ASSERT_EQ(value_regions::ApplyToRectangle(t, 2, 3, 1, 2), value_regions::Outcome::Edited);
    EXPECT_EQ(caption, L"Set Values for Bed Roughness");
    const std::vector<double> after = Values(L"Bed Roughness");
    for (int k = 0; k < 12; ++k) {
        // Turns the storage index back into 1-based numbers: k = 6 gives i = 6 % 4 + 1 = 3 and j =
        // 6 / 4 + 1 = 2, which is inside.
        const int i = k % 4 + 1, j = k / 4 + 1;
        const bool inside = i >= 2 && i <= 3 && j <= 2;  // node 6 is inactive and still changes
        EXPECT_DOUBLE_EQ(after[k], before[k] + (inside ? 0.01 : 0.0)) << k;
    }
    EXPECT_EQ(g.m_caseFileChanged[1], 1);
    EXPECT_EQ(count, 1);
    CWHEditRecorder* record = data.GetEditRecord(L"Edit_1");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetKind(), EditValues);
    EXPECT_EQ(record->m_scalarName, L"Bed Roughness");
    // The record holds the four changed nodes, not two copies of the field.
    EXPECT_EQ(record->m_changedNodes, (std::vector<int>{1, 2, 5, 6}));
    // The field starts as 10 + k, so these are the old values at k = 1, 2, 5 and 6, in the order
    // of the changed nodes.
    EXPECT_EQ(record->m_valuesBefore, (std::vector<double>{11, 12, 15, 16}));
    EXPECT_EQ(record->m_valuesAfter.size(), 4u);
    // The range's selected-points file.
    std::string text;
    // The file starts with the number of points, followed by one 0-based node index a line. It
    // lists fewer nodes than the record, because selection looks at the node type and the edit
    // does not.
    ASSERT_TRUE(orva::ReadWholeFile(folder.Path() + "/proj.sel", text));
    EXPECT_EQ(text, "3\r\n1\r\n2\r\n5\r\n") << "the inactive node is not selected";
    // The comparisons are exact on purpose. Subtracting 0.01 again could leave a rounding error,
    // so Undo has to put back the stored old values and Restore the stored new ones.
    history.Undo();
    EXPECT_EQ(Values(L"Bed Roughness"), before);
    history.Restore();
    EXPECT_EQ(Values(L"Bed Roughness"), after);
}

TEST_F(ValueRegionsTest, CancelMakesNoRecordAndBankLineNeedsOneLine)
{
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel&) { return orva::kDialogCancel; });
    value_regions::Target t = Target(L"Bed Roughness");
    EXPECT_EQ(value_regions::ApplyToRectangle(t, 1, 2, 1, 2), value_regions::Outcome::Cancelled);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(g.m_caseFileChanged[1], 0);
    // A block of 2 x 2 nodes is not a single grid line, so the bank line tool refuses it. The
    // dialog count stays at the one run from the cancelled edit, which shows that the refusal
    // comes before the question.
    value_regions::Target bank = Target(L"Internal Bank Line");
    EXPECT_EQ(value_regions::ApplyToRectangle(bank, 1, 2, 1, 2), value_regions::Outcome::Refused);
    EXPECT_EQ(user.Runs(), 1);
}

TEST_F(ValueRegionsTest, NodalBoundaryIdRecordsNodeTypes)
{
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) { return OperatorAndValue(m, 0, -20000); });
    value_regions::Target t = Target(L"Nodal Boundary ID");
    // The range covers nodes 0 and 1 only, so node 2 must keep type 0. The value typed in goes to
    // the node types here, not to a scalar field, and the record needs its own kind for Undo to
    // know that.
    ASSERT_EQ(value_regions::ApplyToRectangle(t, 1, 2, 1, 1), value_regions::Outcome::Edited);
    EXPECT_EQ(Mesh().GetNodes()[0].m_type, -20000);
    EXPECT_EQ(Mesh().GetNodes()[1].m_type, -20000);
    EXPECT_EQ(Mesh().GetNodes()[2].m_type, 0);
    EXPECT_EQ(data.GetEditRecord(L"Edit_1")->GetKind(), EditNodeTypes);
    history.Undo();
    EXPECT_EQ(Mesh().GetNodes()[0].m_type, 0);
}

TEST_F(ValueRegionsTest, ClosedPolygonSetsErodibilityClassSkipsInactiveAndIsDeleted)
{
    // Starts at a number that is no expected mode, so finding 2 later proves that the dialog was
    // really opened.
    int mode = -5;
    orva::ScriptedDialog<CInputValueModel> user([&](CInputValueModel& m) {
        mode = m.Mode();
        return OperatorAndValue(m, 2, -2);  // the list mode sets whatever operator was left
    });
    Square(5, 5, 25, 15);  // holds nodes (1, 1) and (2, 1); (2, 1) is inactive
    value_regions::Target t = Target(L"Bed Erodibility");
    double volumes[3] = {};
    ASSERT_EQ(value_regions::ApplyToClosedPolygon(t, volumes), value_regions::Outcome::Edited);
    EXPECT_EQ(mode, 2);
    const std::vector<double> v = Values(L"Bed Erodibility");
    // Multiplying would have given 15 * -2 = -30. The result -2 shows that the operator left in
    // the model is ignored in this mode.
    EXPECT_DOUBLE_EQ(v[5], -2.0);
    // Node 6 lies inside the polygon but keeps 10 + 6 = 16, because polygons pass over inactive
    // nodes, unlike the rectangle tool.
    EXPECT_DOUBLE_EQ(v[6], 16.0);
    EXPECT_DOUBLE_EQ(v[4], 14.0);
    EXPECT_EQ(g.m_caseFileChanged[7], 1);
    // A successful edit uses the closed polygon up. ApplyToSelectedPolygon differs here and leaves
    // its polygon on the plane.
    EXPECT_EQ(plane.FirstPolygon(), nullptr);
    EXPECT_EQ(data.GetEditRecord(L"Edit_1")->GetKind(), EditPolygonValues);
    history.Undo();
    EXPECT_DOUBLE_EQ(Values(L"Bed Erodibility")[5], 15.0);
}

TEST_F(ValueRegionsTest, SelectedPolygonKeepsPolygonAndFlags)
{
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) { return OperatorAndValue(m, 0, 3); });
    // Holds only nodes 0 and 1, at (0, 0) and (10, 0). Node 2 has x = 20, and the next row has y =
    // 10, above the top side at 5.
    Square(-5, -5, 15, 5);
    value_regions::Target t = Target(L"Initial Bed Elevation");
    double volumes[3] = {};
    // A point outside every polygon selects none and asks for no value.
    EXPECT_EQ(value_regions::ApplyToSelectedPolygon(t, 25, 18, volumes), value_regions::Outcome::Nothing);
    EXPECT_EQ(user.Runs(), 0);
    EXPECT_EQ(Values(L"Initial Bed Elevation")[0], 10.0);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(value_regions::ApplyToSelectedPolygon(t, 0, 0, volumes), value_regions::Outcome::Edited);
    const std::vector<double> v = Values(L"Initial Bed Elevation");
    EXPECT_DOUBLE_EQ(v[0], 3.0);
    EXPECT_DOUBLE_EQ(v[1], 3.0);
    EXPECT_DOUBLE_EQ(v[2], 12.0);
    EXPECT_NE(plane.FirstPolygon(), nullptr);
    // Initial Bed Elevation was edited, yet the flag that Bed Roughness raises must stay down.
    EXPECT_EQ(g.m_caseFileChanged[1], 0);
}

TEST_F(ValueRegionsTest, SelectedPolygonEditIsUndoneAndRestored)
{
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) { return OperatorAndValue(m, 1, 1); });
    Square(-5, -5, 15, 5);
    const std::vector<double> before = Values(L"Bed Roughness");
    value_regions::Target t = Target(L"Bed Roughness");
    double volumes[3] = {};
    ASSERT_EQ(value_regions::ApplyToSelectedPolygon(t, 0, 0, volumes), value_regions::Outcome::Edited);
    const std::vector<double> after = Values(L"Bed Roughness");
    // Only the nodes within the polygon are recorded, so Undo and Restore touch these two and
    // leave the rest of the field alone.
    EXPECT_EQ(data.GetEditRecord(L"Edit_1")->m_changedNodes, (std::vector<int>{0, 1}));
    history.Undo();
    EXPECT_EQ(Values(L"Bed Roughness"), before);
    history.Restore();
    EXPECT_EQ(Values(L"Bed Roughness"), after);
}

// Builds its own warehouse instead of using the fixture, because the bed level manager reaches
// mesh and fields through one. Three edits follow each other on the same data, so each stage
// starts from what the previous one left behind.
TEST(ValueRegionsBedLevels, ARectangleAddsItsStringReadsTheStretchingAndWritesTheDistribution)
{
    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CGlobalDataOwner owner;
    CGlobalData& g = owner.Get();
    g.m_levelCount = 3;
    g.m_scalarVariable = L"3D Bed Level";
    CWareHouse warehouse;
    warehouse.AddDataSet(kKey, 0);
    CWHDataSet& data = *warehouse.GetDataSet(0);
    data.AddStructuredMesh(kKey, 0, 4, 3, 1);
    data.AddFieldSet(kKey, 0, 4, 3, 1);
    data.AddNodeStringSet(kKey, 0);
    CWHStructuredMesh& m = *data.GetStructuredMesh(kKey);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            m.SetNode(i + 4 * j, 10.0 * i, 10.0 * j, 0, 0);
    m.BuildElements();
    CWHScalarField* levels = data.GetFieldSet(kKey)->AddScalarField(L"3D Bed Level", 1, 4, 3, 1, 1.0);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    manager.m_mesh = &m;
    manager.m_fieldSet = data.GetFieldSet(kKey);
    int count = 0, undo = 0, redo = 0, sizeChanged = 0;
    CEditHistory history{data, kKey, EditCounters{count, undo, redo, sizeChanged}};
    CGLStructuredMeshPlane plane;
    plane.m_sources.mesh = kKey;
    plane.SetNodes(m.GetNodes(), 4, 3, 1);
    double E = 0, D = 0, S = 0;
    const std::string given = folder.Path() + "/proj.given.fuz", fu3 = folder.Path() + "/proj.given.fu3";
    value_regions::Target t{history, plane, g, std::wstring()};
    // Gives the tool the manager, the path it reads the stretching from, the path it writes the
    // distribution to, and pointers through which it changes E, D and S here.
    t.bedLevels = {&manager, orva::Widen(given), orva::Widen(fu3), {&E, &D, &S}};
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) { return OperatorAndValue(m, 0, 2); });

    // Without "3D_EDS" no string is kept and no distribution written; without ".given.fuz"
    // the stretching stays.
    ASSERT_EQ(value_regions::ApplyToRectangle(t, 2, 3, 1, 2), value_regions::Outcome::Edited);
    EXPECT_EQ(levels->GetValue(1), 2.0);
    EXPECT_FALSE(std::ifstream(fu3).good());
    EXPECT_EQ(E, 0.0);

    // The presence of this set is what makes the next edit keep a string and write the
    // distribution.
    data.AddNodeStringSet(L"3D_EDS", 8);
    // One line for each of the three levels, then a line with the three stretching numbers, which
    // arrive in E, D and S in that order.
    ASSERT_TRUE(orva::WriteFileAtomically(given, "0.000000\r\n0.500000\r\n1.000000\r\n2\t0.250000\t4.000000\r\n"));
    ASSERT_EQ(value_regions::ApplyToRectangle(t, 1, 1, 2, 3), value_regions::Outcome::Edited);
    CWHBndNodeString* s = data.GetNodeStringSet(L"3D_EDS")->GetHead();
    ASSERT_NE(s, nullptr);
    // The string keeps the ends of the range in 1-based numbers: column 1, from row 2 to row 3.
    EXPECT_EQ(std::vector<int>({s->m_i1, s->m_j1, s->m_i2, s->m_j2}), std::vector<int>({1, 2, 1, 3}));
    EXPECT_EQ(E, 2.0);
    EXPECT_EQ(D, 0.25);
    EXPECT_EQ(S, 4.0);
    std::string written;
    ASSERT_TRUE(orva::ReadWholeFile(fu3, written));
    const std::string again = folder.Path() + "/again.given.fu3";
    // The expected text comes from calling the manager directly with the numbers that were read.
    // This has to follow the edit, so that both files are written from the same string and levels.
    ASSERT_TRUE(manager.WriteBedLevelDistribution(orva::Widen(again), 2, 0.25, 4.0));
    std::string expected;
    ASSERT_TRUE(orva::ReadWholeFile(again, expected));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.substr(0, 11), "1\t1\t0\t1\t1\r\n");
    EXPECT_EQ(count, 2);

    // An unreadable ".given.fuz" leaves the stretching as it was.
    ASSERT_TRUE(orva::WriteFileAtomically(given, "0 0.5"));
    ASSERT_EQ(value_regions::ApplyToRectangle(t, 4, 4, 1, 3), value_regions::Outcome::Edited);
    EXPECT_EQ(E, 2.0);
    EXPECT_EQ(data.GetNodeStringSet(L"3D_EDS")->GetStringCount(), 2);
}

TEST_F(ValueRegionsTest, InterpolationAlongIAndTheSingleColumnRange)
{
    value_regions::Target t = Target(L"Bed Roughness");
    const std::vector<double> before = Values(L"Bed Roughness");
    // With a single column there is nothing between the ends along I, so no value changes. The
    // call still counts as an edit, which is why the count below reaches 2.
    ASSERT_EQ(value_regions::InterpolateRange(t, 2, 2, 1, 3, 0), value_regions::Outcome::Edited);
    EXPECT_EQ(Values(L"Bed Roughness"), before);
    CWHScalarField* f = data.GetFieldSet(kKey)->GetScalarField(L"Bed Roughness");
    f->SetValue(3, 40.0);  // row 1: 10, 11, 12, 40
    ASSERT_EQ(value_regions::InterpolateRange(t, 1, 4, 1, 1, 0), value_regions::Outcome::Edited);
    // The ends 10 and 40 stay fixed and the nodes between lie on a straight line over three equal
    // steps: 10 + 30 / 3 = 20, then 30. The former 11 and 12 have no influence.
    EXPECT_DOUBLE_EQ(f->GetValue(1), 20.0);
    EXPECT_DOUBLE_EQ(f->GetValue(2), 30.0);
    EXPECT_DOUBLE_EQ(f->GetValue(3), 40.0);
    EXPECT_EQ(count, 2);
    // Takes back only the second interpolation, so node 1 returns to 11.
    history.Undo();
    EXPECT_DOUBLE_EQ(f->GetValue(1), 11.0);
}

// The range is marked on the plane and drawn before the value dialog asks, and hidden again
// once the tool is done, whether the dialog was confirmed or not.
TEST_F(ValueRegionsTest, TheRangeIsShownWhileTheToolWorks)
{
    enum Tool { Rectangle, Interpolation, WholeDomain };
    struct Row {
        const char* name;
        Tool tool;
        int answer;
        int range[4];
        const char* seen;  // what the redraw (R) and the dialog (D) saw, in order
    } rows[] = {
        {"rectangle", Rectangle, orva::kDialogOk, {2, 3, 1, 2}, "RD"},
        {"rectangle cancelled", Rectangle, orva::kDialogCancel, {2, 3, 1, 2}, "RD"},
        {"interpolation", Interpolation, orva::kDialogOk, {1, 4, 2, 3}, "R"},
        {"whole domain", WholeDomain, orva::kDialogOk, {1, 4, 1, 3}, "D"},
    };
    for (const Row& row : rows) {
        std::string seen;
        // Adds the caller's letter if the markers are on and the range is the expected one,
        // otherwise a dash. A call at the wrong moment, or one too many, therefore spoils the
        // string: a redraw after the markers are hidden would turn "RD" into "RD-".
        auto look = [&](char who) {
            const bool shown = plane.m_showPointMarkers == 1 && plane.m_rangeI1 == row.range[0] &&
                               plane.m_rangeI2 == row.range[1] && plane.m_rangeJ1 == row.range[2] &&
                               plane.m_rangeJ2 == row.range[3];
            seen += shown ? who : '-';
        };
        orva::ScriptedDialog<CInputValueModel> user([&](CInputValueModel& m) {
            look('D');
            // A cancelled row returns its answer without filling in the model.
            return row.answer == orva::kDialogOk ? OperatorAndValue(m, 1, 1.0) : row.answer;
        });
        value_regions::Target t = Target(L"Bed Roughness");
        t.redraw = [&] { look('R'); };
        if (row.tool == Rectangle)
            value_regions::ApplyToRectangle(t, row.range[0], row.range[1], row.range[2], row.range[3]);
        else if (row.tool == Interpolation)
            value_regions::InterpolateRange(t, row.range[0], row.range[1], row.range[2], row.range[3], 0);
        else
            value_regions::ApplyToWholeDomain(t);
        EXPECT_EQ(seen, row.seen) << row.name;
        // Also checked for the cancelled row, since leaving the tool early must not leave the
        // markers on the plane.
        EXPECT_EQ(plane.m_showPointMarkers, 0) << row.name;
    }
}

TEST_F(ValueRegionsTest, WholeDomainBoundaryNodeGivesARimAndInactiveInterior)
{
    CWHStructuredMesh& m = Mesh();
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) { return OperatorAndValue(m, 0, -20000); });
    value_regions::Target t = Target(L"Nodal Boundary ID");
    m.BuildElements();  // the types as the mesh keeps them, which the replay rebuilds
    // Copies the nodes, because GetNodes points at the mesh's own array, which the edit changes in
    // place.
    const std::vector<CWHMeshNode> before(m.GetNodes(), m.GetNodes() + m.GetNodeCount());
    ASSERT_EQ(value_regions::ApplyToWholeDomain(t), value_regions::Outcome::Edited);
    EXPECT_EQ(data.GetEditRecord(L"Edit_1")->GetKind(), EditNodeTypes);
    EXPECT_EQ(m.GetNodes()[0].m_type, -20000);
    EXPECT_EQ(m.GetNodes()[11].m_type, -20000);
    // In a mesh of 4 x 3 nodes only 5 and 6 are not on the rim. They become inactive although the
    // dialog gave -20000, which goes to the rim alone.
    EXPECT_EQ(m.GetNodes()[5].m_type, m.GetInactiveCode());
    EXPECT_EQ(m.GetNodes()[6].m_type, m.GetInactiveCode());
    EXPECT_FALSE(std::ifstream(folder.Path() + "/proj.sel").good()) << "no selected points";
    const std::vector<CWHMeshNode> after(m.GetNodes(), m.GetNodes() + m.GetNodeCount());
    history.Undo();
    for (int k = 0; k < m.GetNodeCount(); ++k)
        EXPECT_EQ(m.GetNodes()[k].m_type, before[static_cast<std::size_t>(k)].m_type) << k;
    history.Restore();
    for (int k = 0; k < m.GetNodeCount(); ++k)
        EXPECT_EQ(m.GetNodes()[k].m_type, after[static_cast<std::size_t>(k)].m_type) << k;
}

TEST_F(ValueRegionsTest, WholeDomainMultiplyDoublesEveryNode)
{
    // Operator 2 multiplies here, because Bed Roughness uses the ordinary mode. The inactive node
    // is included: index 6 goes from 16 to 32.
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) { return OperatorAndValue(m, 2, 2); });
    const std::vector<double> before = Values(L"Bed Roughness");
    value_regions::Target t = Target(L"Bed Roughness");
    ASSERT_EQ(value_regions::ApplyToWholeDomain(t), value_regions::Outcome::Edited);
    const std::vector<double> after = Values(L"Bed Roughness");
    for (int k = 0; k < 12; ++k)
        EXPECT_DOUBLE_EQ(after[k], 2 * before[k]) << k;
    EXPECT_EQ(g.m_caseFileChanged[1], 1);
    g.m_scalarVariable = L"Chemical Water Sample";
    EXPECT_TRUE(value_regions::InWholeDomainList(g));
    g.m_scalarVariable = L"Internal Bank Line";
    EXPECT_FALSE(value_regions::InWholeDomainList(g));
}

}
