// The value-region tools in the real frame: their update rules follow the displayed
// variable, a finished rectangle edits the values through one record that Undo replays,
// and a polygon opened, undone a point and saved with the report cancelled still writes
// the case's vertex file.
#include <wx/event.h>

#include <filesystem>

#include "boundary/input_value_model.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "render/polygon_xy.h"
#include "tests/ui/example_view.h"

namespace {

// Exercises the tools that edit values by region, from their enabled state to the changed field
// and the files written. The displayed scalar and vector names in the global data decide which
// tools are enabled, so each test sets the scalar name before it sends a command. Dialog answers
// come from a scripted model, and results are read from the field in the warehouse, the view's
// edit counter and the plane's polygon. A finished rectangle is reported straight to the view,
// without mouse input.
class RegionCommandsUiTest : public ExampleViewTest {
protected:
    static constexpr int kDefinePolygon = 32948, kSelectPolygon = 32949, kUndoPolygonPoint = 32951,
                         kInterpolateI = 32952, kDefineRectangle = 32954, kShowHidePolygon = 32955,
                         kSavePolygon = 32956, kUndo = 32897, kWholeDomain = 33036;

    // Returns the field already stored under the project key, or adds one sized to the mesh, so a
    // test can edit roughness whether or not the example brought it. The reference points into the
    // warehouse, so edits made by commands show through it.
    CWHScalarField& Roughness()
    {
        CWHDataSet* data = view->m_wareHouse->GetDataSet(0);
        const std::wstring& key = view->Global().m_projectKey;
        CWHFieldSet* fields = data->GetFieldSet(key);
        if (CWHScalarField* f = fields->GetScalarField(L"Bed Roughness"))
            return *f;
        const CWHStructuredMesh& m = *data->GetStructuredMesh(key);
        return *fields->AddScalarField(L"Bed Roughness", 108, m.GetI(), m.GetJ(), 1, 0.03);
    }
};

}

TEST_F(RegionCommandsUiTest, UpdateRulesFollowTheDisplayedVariable)
{
    CGlobalData& g = view->Global();
    struct Row {
        const wchar_t* scalar;
        const wchar_t* vector;
        bool rectangle, interpolate, polygon;
    } rows[] = {
        {L"Bed Roughness", L"", true, true, true},
        {L"Nodal Boundary ID", L"", true, false, false},
        {L"Layer 1", L"Layer Sample", true, false, true},
        {L"Velocity Magnitude", L"", false, false, false},
    };
    // Both names are set on each pass, so no row inherits the vector of the row before.
    for (const Row& row : rows) {
        g.m_scalarVariable = row.scalar;
        g.m_vectorVariable = row.vector;
        EXPECT_EQ(Enabled(kDefineRectangle), row.rectangle) << row.scalar;
        EXPECT_EQ(Enabled(kInterpolateI), row.interpolate) << row.scalar;
        EXPECT_EQ(Enabled(kDefinePolygon), row.polygon) << row.scalar;
    }
    // The loop ended on a variable that disables the rectangle anyway; going back to roughness
    // makes the model kind the only cause of the refusal below.
    g.m_scalarVariable = L"Bed Roughness";
    g.m_modelKind = 7;
    EXPECT_FALSE(Enabled(kDefineRectangle)) << "not in the hybrid kind";
    EXPECT_TRUE(Enabled(kDefinePolygon));
    EXPECT_TRUE(Enabled(kWholeDomain));
    g.m_scalarVariable = L"Water Surface";
    EXPECT_FALSE(Enabled(kWholeDomain));
}

TEST_F(RegionCommandsUiTest, WholeDomainMultipliesEveryNode)
{
    CWHScalarField& f = Roughness();
    view->Global().m_scalarVariable = L"Bed Roughness";
    // The last value is the one checked, because an edit that stopped short of the full domain
    // would leave it unchanged.
    const double last = f.GetValue(f.GetValueCount() - 1);
    // Must exist before the command runs, since it answers the dialog the command opens. Operator
    // 2 multiplies, so a value of 2 doubles each node.
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) {
        m.m_operator = 2;
        m.m_value = 2;
        return orva::kDialogOk;
    });
    Command(kWholeDomain);
    EXPECT_EQ(user.Runs(), 1);
    EXPECT_DOUBLE_EQ(f.GetValue(f.GetValueCount() - 1), 2 * last);
    EXPECT_EQ(view->m_editRecordCount, 1);
}

TEST_F(RegionCommandsUiTest, RectangleEditIsRecordedAndUndone)
{
    CWHScalarField& f = Roughness();
    CGlobalData& g = view->Global();
    g.m_scalarVariable = L"Bed Roughness";
    g.m_vectorVariable.clear();
    const double before = f.GetValue(0);
    Command(kDefineRectangle);
    EXPECT_EQ(view->m_interactionMode, 23);
    EXPECT_TRUE(Checked(kDefineRectangle));
    orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) {
        // Operator 1 adds: the first node goes from its old value to that value plus 0.01.
        m.m_operator = 1;
        m.m_value = 0.01;
        return orva::kDialogOk;
    });
    // The range 1 to 2 in both directions includes node (1, 1), which is stored at index 0.
    view->RegionRectangleFinished(23, 1, 2, 1, 2);
    EXPECT_EQ(user.Runs(), 1);
    EXPECT_DOUBLE_EQ(f.GetValue(0), before + 0.01);
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(g.m_caseFileChanged[1], 1);
    EXPECT_EQ(view->m_interactionMode, 23) << "the tool stays";
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".sel")));
    ASSERT_TRUE(Enabled(kUndo));
    Command(kUndo);
    // The field is fetched again instead of read through f, so the check holds even if undo puts
    // another field object in place.
    EXPECT_DOUBLE_EQ(view->m_wareHouse->GetDataSet(0)->GetFieldSet(g.m_projectKey)->GetScalarField(L"Bed Roughness")->GetValue(0),
                     before);
}

TEST_F(RegionCommandsUiTest, PolygonOpenedUndoneAndSavedWithTheReportCancelled)
{
    view->Global().m_scalarVariable = L"Bed Roughness";
    EXPECT_FALSE(Enabled(kSelectPolygon));
    Command(kDefinePolygon);
    EXPECT_EQ(view->m_interactionMode, 24);
    EXPECT_EQ(view->m_polygonOpen, 1);
    EXPECT_TRUE(Checked(kDefinePolygon));
    EXPECT_TRUE(Enabled(kSelectPolygon));
    CGLPolygonXY* head = view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->FirstPolygon();
    ASSERT_NE(head, nullptr);
    head->AddVertex(0, 1, 1);
    head->AddVertex(1, 2, 1);
    // The vertices were added directly to the polygon, so the step counter is set by hand to
    // match; undoing a point then takes both from 2 to 1.
    view->m_toolStep = 2;
    Command(kUndoPolygonPoint);
    EXPECT_EQ(head->m_vertexCount, 1);
    EXPECT_EQ(view->m_toolStep, 1);
    EXPECT_TRUE(Checked(kShowHidePolygon));
    Command(kShowHidePolygon);
    EXPECT_FALSE(Checked(kShowHidePolygon));
    Command(kSavePolygon);  // the scripted chooser cancels
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".poly")));
}
