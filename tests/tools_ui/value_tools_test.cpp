// The value tools in the real frame: the update rules of the rectangle, interpolation,
// polygon and whole-domain commands follow the displayed variable's list; a polygon drawn
// over "Bed Change" opens "Bed Change in Volume" and keeps its volumes for a later
// selection; the Probe dialog's polyline asks "Number of Points" for every vertex after
// the first; dialogs 203 and 228 opened once from their templates.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "probe/ui/probe_dialog.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "render/polygon_xy.h"
#include "tests/ui/example_view.h"
#include "tools/interaction_modes.h"
#include "tools/ui/value_tool_dialogs.h"

namespace {

// The tests hand these ids as plain numbers to Command, Enabled and Checked, so an id changed in
// the program has to be changed here as well.
constexpr int kDefinePolygon = 32948, kSelectPolygon = 32949, kDeletePolygon = 32950, kUndoPolygonPoint = 32951,
              kInterpolateI = 32952, kInterpolateJ = 32953, kDefineRectangle = 32954, kShowHidePolygon = 32955,
              kSavePolygon = 32956, kWholeDomain = 33036, kExtractPolyline = 32970;

// The helpers look everything up through view on each call and hold no pointers of their own. They
// work only once the base fixture has set view up.
class ValueToolsUiTest : public ExampleViewTest {
protected:
    CWHFieldSet& Fields()
    {
        // Neither lookup is checked for null, so data set 0 and the field set under the project
        // key must exist before a test calls this.
        return *view->m_wareHouse->GetDataSet(0)->GetFieldSet(view->Global().m_projectKey);
    }
    const CWHStructuredMesh& Mesh() { return *view->CaseManager()->m_mesh; }
    CGLStructuredMeshPlane& Plane() { return *view->RegionPlane(); }
    // The head polygon around the cells between nodes (i1, j1) and (i2, j2).
    void Square(int i1, int j1, int i2, int j2)
    {
        // Nodes are numbered with i running fastest, from zero: n = i + I * j. With I = 21, node
        // (1, 1) is 22.
        const CWHMeshNode& a = *Mesh().GetNode(i1 + Mesh().GetI() * j1);
        const CWHMeshNode& b = *Mesh().GetNode(i2 + Mesh().GetI() * j2);
        // Min and max let the two nodes be given in either order and let the grid run against the
        // axes. The margin of 0.1 puts both nodes strictly inside the box instead of on its edge.
        // The box follows the axes, so on a curved grid it need not match the index range exactly.
        const double x0 = std::min(a.m_x, b.m_x) - 0.1, x1 = std::max(a.m_x, b.m_x) + 0.1;
        const double y0 = std::min(a.m_y, b.m_y) - 0.1, y1 = std::max(a.m_y, b.m_y) + 0.1;
        // FirstPolygon below must return the polygon just added, which relies on AddPolygon
        // putting new ones at the head.
        Plane().AddPolygon();
        CGLPolygonXY& p = *Plane().FirstPolygon();
        // The corners run counterclockwise from the lower left, and the first one is not repeated
        // at the end.
        p.AddVertex(0, x0, y0);
        p.AddVertex(1, x1, y0);
        p.AddVertex(2, x1, y1);
        p.AddVertex(3, x0, y1);
    }
};

}

TEST_F(ValueToolsUiTest, UpdateRulesFollowTheVariableLists)
{
    CGlobalData& g = view->Global();
    // Names marked with a parent are tested against the displayed vector field.
    struct Row {
        const wchar_t* scalar;
        const wchar_t* vector;
        bool rectangle, polygon, interpolate, wholeDomain;
    } rows[] = {
        {L"Water Surface", L"", true, true, false, false},
        {L"Bed Change", L"", true, true, false, false},
        {L"Sample 1", L"Chemical Bed Sample", true, true, false, true},
        {L"Chemical Water Sample", L"", true, true, false, true},
        {L"Bed Temperature", L"", true, true, false, true},
        {L"Internal Bank Line", L"", true, false, false, false},
        {L"3D Bed Level", L"", true, false, false, false},
        {L"Coastal Structure Index", L"", true, false, false, true},
        {L"Initial Water Surface", L"", true, true, true, true},
        {L"Bed Roughness", L"", true, true, true, true},
        {L"Initial Bed Elevation", L"", true, true, true, true},
        {L"Nodal Boundary ID", L"", true, false, false, true},
        {L"Bed Erodibility", L"", true, true, false, true},
        {L"Bed Rock Erodibility", L"", true, true, true, true},
        {L"Maximum Deposition Thickness", L"", true, true, true, true},
        {L"Maximum Erosion Thickness", L"", true, true, true, true},
        {L"Layer 2", L"Layer Thickness", true, true, true, true},
        {L"Layer 1", L"Layer Sample", true, true, false, true},
        {L"Layer Thickness", L"", false, false, false, false},
        {L"Velocity Magnitude", L"", false, false, false, false},
    };
    for (const Row& row : rows) {
        // Both names are set for every row, so that a vector name such as "Layer Sample" cannot
        // carry over into the next row.
        g.m_scalarVariable = row.scalar;
        g.m_vectorVariable = row.vector;
        const std::string name = orva::Narrow(row.scalar);
        EXPECT_EQ(Enabled(kDefineRectangle), row.rectangle) << name;
        EXPECT_EQ(Enabled(kDefinePolygon), row.polygon) << name;
        EXPECT_EQ(Enabled(kInterpolateI), row.interpolate) << name;
        EXPECT_EQ(Enabled(kInterpolateJ), row.interpolate) << name;
        EXPECT_EQ(Enabled(kWholeDomain), row.wholeDomain) << name;
    }
    // The hybrid kind has no rectangles or interpolations; the rest keep their lists.
    g.m_scalarVariable = L"Bed Roughness";
    g.m_vectorVariable.clear();
    // "Bed Roughness" enables all four kinds of command in the table above, so whatever is off now
    // is off because of the model kind.
    g.m_modelKind = 7;
    for (int id : {kDefineRectangle, kInterpolateI, kInterpolateJ})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(kDefinePolygon));
    EXPECT_TRUE(Enabled(kWholeDomain));
    g.m_modelKind = 0;
    // The polygon commands need a polygon in the plane, whatever the variable.
    for (int id : {kSelectPolygon, kDeletePolygon, kUndoPolygonPoint, kShowHidePolygon, kSavePolygon})
        EXPECT_FALSE(Enabled(id)) << id;
    // A polygon without vertices is enough to enable these commands.
    Plane().AddPolygon();
    // The table has this variable with every value command off, so what is enabled below comes
    // from the polygon alone.
    g.m_scalarVariable = L"Velocity Magnitude";
    for (int id : {kSelectPolygon, kDeletePolygon, kUndoPolygonPoint, kShowHidePolygon, kSavePolygon})
        EXPECT_TRUE(Enabled(id)) << id;
    Command(kSelectPolygon);
    EXPECT_TRUE(Checked(kSelectPolygon));
    EXPECT_FALSE(Checked(kDeletePolygon));
    // Nothing is loaded: all off.
    g.m_geometryLoaded = 0;
    // The variable allows every value command and the polygon is still in the plane, which leaves
    // the geometry flag as the only reason for all of them to be off.
    g.m_scalarVariable = L"Bed Roughness";
    for (int id : {kDefineRectangle, kDefinePolygon, kInterpolateI, kWholeDomain, kSelectPolygon})
        EXPECT_FALSE(Enabled(id)) << id;
    g.m_geometryLoaded = 1;
}

TEST_F(ValueToolsUiTest, ABedChangePolygonShowsItsVolumesAndKeepsThem)
{
    // A bed risen by 0.5 m everywhere.
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    // The field is reused if the example already has one; otherwise it is added with one value per
    // node.
    CWHScalarField* change = Fields().GetScalarField(L"Bed Change");
    if (!change)
        change = Fields().AddScalarField(L"Bed Change", 777, I, J, 1);
    // A uniform rise makes the mean 0.5 whichever cells the polygon covers, and leaves no erosion
    // at all.
    for (int n = 0; n < I * J; ++n)
        change->SetValue(n, 0.5);
    CGlobalData& g = view->Global();
    g.m_scalarVariable = L"Bed Change";
    g.m_vectorVariable.clear();
    Plane().SetScalarValues(change->GetValues());

    std::vector<CCalcBedChangeModel> shown;
    // The script runs in place of the window. The model is copied after OnInitDialog, because the
    // checks need its computed values after the dialog has returned.
    orva::ScriptedDialog<CCalcBedChangeModel> dialog([&](CCalcBedChangeModel& m) {
        m.OnInitDialog();
        shown.push_back(m);
        return orva::kDialogOk;
    });
    Command(kDefinePolygon);
    ASSERT_EQ(view->m_polygonOpen, 1);
    Plane().DeleteFirstPolygon();  // the empty one the command opened
    // The square spans about half the grid in i: with I = 21 it ends at i = 9. It becomes the head
    // polygon, the one checked after closing.
    Square(1, 1, I / 2 - 1, J - 2);
    view->RegionPolygonClosed();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GT(shown[0].m_deposition, 0);
    EXPECT_EQ(shown[0].m_erosion, 0);
    EXPECT_NEAR(shown[0].m_meanBedChange, 0.5, 1e-6);
    EXPECT_NE(Plane().FirstPolygon(), nullptr) << "the polygon stays";
    EXPECT_EQ(view->m_interactionMode, 0);
    EXPECT_EQ(view->m_editRecordCount, 0) << "volumes change nothing";
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".sel")));

    // Selecting it again shows the same volumes; a click beside every polygon shows none.
    const CWHMeshNode& inside = *Mesh().GetNode(2 + I * 2);
    Command(kSelectPolygon);
    // Node (2, 2) lies within the index range given to Square. The handler takes world coordinates
    // directly, so no pixel rounding is involved.
    view->RegionPolygonClick(26, inside.m_x, inside.m_y);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].m_deposition, shown[0].m_deposition);
    EXPECT_EQ(shown[1].m_totalArea, shown[0].m_totalArea);
    const CWHMeshNode& beside = *Mesh().GetNode(I - 1 + I * (J - 1));
    view->RegionPolygonClick(26, beside.m_x + 1000, beside.m_y + 1000);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ValueToolsUiTest, PolylineVerticesAskForThePointsBetween)
{
    Command(kExtractPolyline);
    ASSERT_EQ(view->m_interactionMode, interaction::kPolylinePick);
    auto* probe = dynamic_cast<CDLGTest*>(view->m_probeDialog);
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(probe->IsShown());
    CGLHighPointSet* extract = view->m_renderer->CurrentPlane()->FindHighlightSet(L"ExtractData");
    // The set has to exist as soon as the command has run, before the first click adds a vertex to
    // it.
    ASSERT_NE(extract, nullptr);

    std::vector<int> answers = {3, -1};  // OK with 3, then Cancel
    int asked = 0;
    orva::ScriptedDialog<CPointCountModel> points([&](CPointCountModel& m) {
        m.OnInitDialog();
        // The counter also picks the answer, so a click that raises a third question needs a third
        // entry in answers.
        const int answer = answers[static_cast<std::size_t>(asked++)];
        if (answer < 0)
            return orva::kDialogCancel;
        m.m_pointCount = answer;
        return orva::kDialogOk;
    });
    const int I = Mesh().GetI();
    const CWHMeshNode& a = *Mesh().GetNode(1 + I);
    const CWHMeshNode& b = *Mesh().GetNode(I - 2 + 2 * I);
    ClickAt(PixelOf(a.m_x, a.m_y));
    EXPECT_EQ(asked, 0) << "the first vertex asks nothing";
    EXPECT_EQ(view->m_toolStep, 1);
    ClickAt(PixelOf(b.m_x, b.m_y));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view->m_toolStep, 2);
    ClickAt(PixelOf(a.m_x, b.m_y));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(view->m_toolStep, 2) << "a cancelled vertex is dropped and its number kept";
    EXPECT_EQ(extract->m_count, 2);
    // A vertex is found by its number, which is both part of the name and the second argument.
    CGLHighlightPoint* first = extract->FindNamedPoint(L"Poly_0", 0);
    CGLHighlightPoint* second = extract->FindNamedPoint(L"Poly_1", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The count belongs to the stretch that ends at a vertex: the answer 3 is kept on the second
    // one, and the first has none.
    EXPECT_EQ(first->m_subdivisions, 0);
    EXPECT_EQ(second->m_subdivisions, 3);
    // The vertex lies where the click was.
    double wx = 0, wy = 0, wz = 0;
    // A pixel position is whole numbers, so the node's own coordinates could differ slightly from
    // the click. Converting the same pixel back gives values that can be compared exactly.
    const wxPoint at = PixelOf(b.m_x, b.m_y);
    view->ScreenToWorld(at.x, at.y, wx, wy, wz);
    EXPECT_DOUBLE_EQ(second->m_x, wx);
    EXPECT_DOUBLE_EQ(second->m_y, wy);

    // Without the Probe dialog the releases do nothing.
    probe->Hide();
    ClickAt(PixelOf(b.m_x, b.m_y));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(view->m_toolStep, 2);
}

TEST_F(ValueToolsUiTest, BedChangeDialogOpenedOnce)
{
    // The boxes show volumes and area divided by 1000, to six significant digits: 12345.678 gives
    // 12.3457. The net volume is 12345.678 - 2345.5 = 10000.178, shown as 10.0002, and divided by
    // the area of 50000 it gives the mean change 0.200004.
    CCalcBedChangeModel model(12345.678, -2345.5, 50000.0);
    auto* dialog = new CDLGCalcBedChange(frame, model);
    ASSERT_TRUE(dialog->IsCreated());
    EXPECT_EQ(dialog->GetTitle(), "Bed Change in Volume");
    dialog->Show();
    orva::test::PumpEvents();
    auto text = [&](int id) {
        auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
        return edit ? edit->GetValue().ToStdWstring() : std::wstring(L"<none>");
    };
    EXPECT_EQ(text(1099), L"50");
    EXPECT_EQ(text(1096), L"12.3457");
    EXPECT_EQ(text(1100), L"0.200004");
    EXPECT_EQ(text(1097), L"-2.3455");
    EXPECT_EQ(text(1098), L"10.0002");
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1096))->IsEditable());
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr) << "OK only";
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // Destroy defers the deletion of a top-level window, so events are pumped while the model on
    // the stack still exists.
    dialog->Destroy();
    orva::test::PumpEvents(1);
}

TEST_F(ValueToolsUiTest, NumberOfPointsDialogOpenedOnce)
{
    CPointCountModel model;
    // The box is expected to show 0 all the same: the dialog does not start from the caller's
    // count.
    model.m_pointCount = 5;
    auto* dialog = new CDLGPoint(frame, model);
    ASSERT_TRUE(dialog->IsCreated());
    EXPECT_EQ(dialog->GetTitle(), "Number of Points");
    dialog->Show();
    orva::test::PumpEvents();
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1206));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetValue(), "0");
    auto press = [&](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    };
    // 1001 is the first integer above the accepted range.
    edit->SetValue("1001");
    press(wxID_OK);
    EXPECT_EQ(seams.messageBox.Texts().back(), L"Please enter an integer between 0 and 1000.");
    EXPECT_TRUE(dialog->IsShown()) << "the range check keeps it open";
    edit->SetValue("7");
    press(wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // The accepted number arrives in the caller's model, replacing the 5 set at the start.
    EXPECT_EQ(model.m_pointCount, 7);
    dialog->Destroy();
    orva::test::PumpEvents(1);
}
