/*
 * Runs ApplyDisplayVariable against a small hand-built data store and checks what reaches the
 * plane, the legend, the titles, the section plot and the DisplayedField record. Apply puts the
 * variable names into the global data and makes the call, so a test adds its fields first, then
 * sets view options or result states, then applies. The renderer, view, plot and shown record
 * persist between calls within one test, and several tests rely on that to see a value change or
 * survive. The second fixture adds slice planes on top of the first and switches the model kind to
 * 6.
 */
#include <map>
#include <vector>

#include "datastore/warehouse.h"
#include "render/renderer.h"
#include "render/view/displayed_variable.h"
#include "tests/render/render_fixture.h"
#include "tests/support/recording_xy_plot.h"

namespace {

// Keeps the last value given to each setter so a test can read it back. Setting the base series
// makes the series count 1, so later calls in the same test see a chart that already has its
// series. A point count of -1 means that none was set.
class RecordingPlot : public orva::test::RecordingXYPlot {
public:
    int GetSeriesCount() override { return series; }
    void SetBaseSeries(const std::wstring& name, short) override { base = name, series = 1; }
    void SetTitle(const std::wstring& t) override { title = t; }
    void SetYAxisTitle(const std::wstring& t) override { yTitle = t; }
    void SetY2AxisTitle(const std::wstring& t) override { y2Title = t; }
    void SetXAxisTitle(const std::wstring& t) override { xTitle = t; }
    void SetAxisRanges(double a, double b, double c, double d) override { ranges = {a, b, c, d}; }
    void SetSectionPointCount(short, int n) override { points = n; }
    int series = 0, points = -1;
    std::wstring base, title, yTitle, y2Title, xTitle;
    std::vector<double> ranges;
};

// A 3 x 2 mesh "key" with one inactive node, its field set and the 2D plane.
class DisplayedVariableTest : public RenderFixture {
protected:
    // The base fixture is set up first, since the renderer is initialised with its device. Nodes
    // are filled before the elements are built, and the plane receives both only after that.
    void SetUp() override
    {
        RenderFixture::SetUp();
        Global().m_projectKey = L"key";
        CWHDataSet* data = wareHouse.AddDataSet(L"data", 0);
        data->AddStructuredMesh(L"key", 0, 3, 2, 1);
        mesh = data->GetStructuredMesh(L"key");
        CWHMeshNode* nodes = mesh->GetNodesForWrite();
        // Node (i, j) is stored at i + 3 * j, so the inactive node at i = 2, j = 1 has index 5.
        // AddField puts its odd value at that same index.
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                nodes[i + 3 * j].Set(i * 10.0, j * 20.0, 0, i == 2 && j == 1 ? -10000 : 0);
        mesh->BuildElements();
        data->AddFieldSet(L"key", 0, 3, 2, 1);
        fields = data->GetFieldSet(L"key");
        renderer.Initialize(Device());
        renderer.AddPlaneSet(L"Plane_IJ", 0);
        plane = renderer.GetFirstPlaneSet()->AddPlane(L"key", 0);
        plane->m_sources.mesh = L"key";
        plane->SetNodes(mesh->GetNodes(), 3, 2, 1);
        plane->SetElements(mesh->GetElements(), mesh->GetElementCount());
    }

    // Values 1..6 (the inactive node holds 100) and a display range.
    CWHScalarField* AddField(const std::wstring& name, double lo, double hi, int id = 1)
    {
        CWHScalarField* f = fields->AddScalarField(name, id, 3, 2, 1);
        // Active nodes hold 1 to 5. If the inactive node were counted, the maximum would come out
        // as 100 instead of 5, so the range checks also prove that it is skipped.
        for (int k = 0; k < 6; ++k)
            f->SetValue(k, k == 5 ? 100.0 : k + 1.0);
        f->SetDisplayRange(lo, hi);
        return f;
    }
    // Both names are written on each call, so leaving out the second argument clears a vector name
    // set by an earlier call.
    DisplayVariableResult Apply(const std::wstring& var, const std::wstring& vec = L"")
    {
        Global().m_scalarVariable = var;
        Global().m_vectorVariable = vec;
        return ApplyDisplayVariable(Global(), wareHouse, renderer, view, &plot, shown);
    }
    std::wstring Title(int k) { return renderer.FindTextSet(L"Title")->FindText(k)->GetText(); }

    CWareHouse wareHouse;
    CGLRenderer renderer;
    CWHStructuredMesh* mesh = nullptr;
    CWHFieldSet* fields = nullptr;
    CGLStructuredMeshPlane* plane = nullptr;
    DisplayVariableView view;
    RecordingPlot plot;
    DisplayedField shown;
};

TEST_F(DisplayedVariableTest, BedElevationIsShownAsTheFlowBedField)
{
    CWHScalarField* bed = AddField(L"Flw Bed Elevation", -2, 8);
    // The requested name has no field of its own here. The global name is rewritten to the flow
    // field's name, while the title keeps the shorter wording.
    const DisplayVariableResult r = Apply(L"Bed Elevation");
    EXPECT_TRUE(r.redraw);
    EXPECT_EQ(Global().m_scalarVariable, L"Flw Bed Elevation");
    EXPECT_EQ(Title(0), L"Bed Elevation (m)");
    EXPECT_EQ(shown.current2dPlane, plane);
    EXPECT_EQ(shown.field, bed);
    EXPECT_EQ(plane->m_values, bed->GetValues());
    EXPECT_DOUBLE_EQ(plane->m_rangeMin, -2);
    EXPECT_DOUBLE_EQ(plane->m_rangeMax, 8);
    // The legend takes the field's display range of -2 to 8, which differs on purpose from the 1
    // to 5 of the values, so the two ranges cannot be confused.
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_minimum, -2);
    // The displayed range is the plane's own range over active nodes.
    EXPECT_DOUBLE_EQ(shown.min, 1);
    EXPECT_DOUBLE_EQ(shown.max, 5);
    EXPECT_EQ(plane->m_shadeOnSurface, 1);
    EXPECT_EQ(plane->m_notWaterSurface, 1);
}

TEST_F(DisplayedVariableTest, SurfaceFlagsAndDryDepthByVariable)
{
    AddField(L"Initial Water Surface", 0, 1, 1);
    CWHScalarField* depth = AddField(L"Water Depth", -3, 4, 2);
    CWHScalarField* maxDepth = AddField(L"Max Water Depth", 0, 9, 3);
    AddField(L"Water Surface", 0, 1, 4);
    AddField(L"Max Erosion", 0, 1, 5);

    // Flow fields left by results no longer loaded (after Run Simulation's refresh) draw no
    // dry area; those of a loaded result do.
    Apply(L"Initial Water Surface");
    EXPECT_EQ(plane->m_depths, nullptr);
    Global().m_flowResultState = 1;
    Apply(L"Initial Water Surface");
    EXPECT_EQ(plane->m_shadeOnSurface, 0);
    EXPECT_EQ(plane->m_meshOnSurface, 0);
    EXPECT_EQ(plane->m_depths, depth->GetValues());

    // The depth field's display range is -3 to 4, so the legend runs from 0 to 4: only the lower
    // end is raised.
    Apply(L"Water Depth");
    EXPECT_EQ(plane->m_shadeOnSurface, 1);
    EXPECT_DOUBLE_EQ(plane->m_rangeMin, 0);  // a negative minimum depth starts the legend at 0
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_minimum, 0);
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_maximum, 4);

    Apply(L"Water Surface");
    EXPECT_EQ(plane->m_notWaterSurface, 0);

    // Both the flow and the maxima results now count as loaded, so the variable decides the dry
    // area's depth: the maximum erosion uses the maximum depth, and the water surface goes back to
    // the plain depth.
    Global().m_coastMaximaResultState = 1;
    Apply(L"Max Erosion");
    EXPECT_EQ(plane->m_depths, maxDepth->GetValues());
    Apply(L"Water Surface");
    EXPECT_EQ(plane->m_depths, depth->GetValues());
}

// The depth and the velocity of results no longer loaded (Run Simulation's refresh drops the
// states, not the fields) draw neither a dry area nor arrows; a sediment result, which reads
// the flow beside it, keeps both, and the wave directions stay whatever is loaded.
TEST_F(DisplayedVariableTest, FlowFieldsOfNoLoadedResultDrawNoDryAreaAndNoArrows)
{
    AddField(L"Initial Bed Elevation", 0, 1, 1);
    CWHScalarField* depth = AddField(L"Water Depth", 0, 4, 2);
    CWHScalarField* u = AddField(L"U Velocity (x)", 0, 1, 3);
    AddField(L"V Velocity (y)", 0, 1, 4);
    AddField(L"Wave Direction X", 0, 1, 5);
    AddField(L"Wave Direction Y", 0, 1, 6);
    struct Case {
        int flow, sediment;
        bool drawn;
    };
    // The case with nothing loaded runs last, after two rounds that bound the depth and the
    // arrows. Its null checks therefore prove that old pointers are cleared, not merely left
    // unset.
    for (const Case c : {Case{3, 0, true}, Case{0, 1, true}, Case{0, 0, false}}) {
        Global().m_flowResultState = c.flow;
        Global().m_sedimentResultState = c.sediment;
        // The vector names are set again for each round, so every case starts from the same
        // velocity request whatever the round before did to the sources.
        plane->m_sources.SetVectors(L"U Velocity (x)", L"V Velocity (y)");
        Apply(L"Initial Bed Elevation");
        EXPECT_EQ(plane->m_depths, c.drawn ? depth->GetValues() : nullptr) << c.flow << " " << c.sediment;
        EXPECT_EQ(plane->m_u, c.drawn ? u->GetValues() : nullptr) << c.flow << " " << c.sediment;
    }
    // Both result states are still 0 from the last case, so these arrows are bound with no flow or
    // sediment result loaded.
    plane->m_sources.SetVectors(L"Wave Direction X", L"Wave Direction Y");
    Apply(L"Initial Bed Elevation");
    EXPECT_NE(plane->m_u, nullptr) << "the wave directions";
}

TEST_F(DisplayedVariableTest, KeptRangeSurvivesOnlyTheSameVariable)
{
    CWHScalarField* ws = AddField(L"Water Surface", 0, 10, 1);
    AddField(L"Velocity Magnitude", 0, 2, 2);
    // The kept range of 3 to 4 lies inside the field's new range of -1 to 11, so either range
    // would be recognisable afterwards. It holds because the previous variable has the same name
    // as the one applied.
    plane->m_keepRange = 1;
    plane->m_rangeMin = 3;
    plane->m_rangeMax = 4;
    Global().m_previousScalarVariable = L"Water Surface";
    ws->SetDisplayRange(-1, 11);  // the next frame's range
    Apply(L"Water Surface");
    EXPECT_DOUBLE_EQ(plane->m_rangeMin, 3);
    EXPECT_DOUBLE_EQ(plane->m_rangeMax, 4);

    // The name no longer matches the previous variable, so the plane takes this field's own 0 to
    // 2.
    Apply(L"Velocity Magnitude");
    EXPECT_DOUBLE_EQ(plane->m_rangeMin, 0);
    EXPECT_DOUBLE_EQ(plane->m_rangeMax, 2);
}

TEST_F(DisplayedVariableTest, GlobalHistoryModeAndFixedRangeUseTheThirdRange)
{
    CWHScalarField* ws = AddField(L"Water Surface", 0, 10);
    // Three ranges are now distinct: 1 to 5 from the active values, 0 to 10 for display and -5 to
    // 50 cumulative. Each check below can thus tell which one was used.
    ws->m_cumulativeMin = -5;
    ws->m_cumulativeMax = 50;
    Global().m_flowResultState = 4;
    view.historyRangeMode = 1;
    Apply(L"Water Surface");
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_minimum, -5);
    EXPECT_DOUBLE_EQ(plane->m_rangeMax, 50);
    EXPECT_DOUBLE_EQ(shown.max, 50);

    view.historyRangeMode = 0;  // Local: the frame's own range
    Apply(L"Water Surface");
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_maximum, 10);
    EXPECT_DOUBLE_EQ(shown.max, 5);

    // The history mode is already 0 and the result state is now cleared too, so the fixed-range
    // flag alone brings the cumulative range back.
    Global().m_flowResultState = 0;
    ws->m_fixedRange = 1;
    Apply(L"Water Surface");
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_maximum, 50);
    EXPECT_DOUBLE_EQ(shown.min, -5);
}

TEST_F(DisplayedVariableTest, CrossSectionPlotFollowsTheDirectionAndAxis)
{
    AddField(L"Water Depth", 0, 4);
    Apply(L"Water Depth");
    EXPECT_EQ(plot.base, L"CS");
    EXPECT_EQ(plot.title, L"Water Depth in I Direction");
    EXPECT_EQ(plot.yTitle, L"Water Depth");
    EXPECT_EQ(plot.xTitle, L"Node Number in J Direction");
    EXPECT_EQ(plot.ranges, (std::vector<double>{0, 2, shown.min, shown.max}));
    EXPECT_EQ(plot.points, 2);

    // The other direction runs along the 3 columns, and the distance axis ends at a length taken
    // from the mesh instead of a node count.
    view.sectionDirection = 1;
    view.xAxisDistance = 1;
    Apply(L"Water Depth");
    EXPECT_EQ(plot.xTitle, L"Distance in I Direction (m)");
    EXPECT_DOUBLE_EQ(plot.ranges[1], mesh->GetLongestJLineLength());
    EXPECT_EQ(plot.points, 3);  // one point per I index

    // The title is emptied so that any write by the next call would show.
    plot.title.clear();
    view.xyPlotType = 1;  // another plot type leaves the chart alone
    Apply(L"Water Depth");
    EXPECT_TRUE(plot.title.empty());
}

TEST_F(DisplayedVariableTest, VectorComponentOfTheTwoDKind)
{
    // The vector field has 2 components of 6 values each. Components are indexed from 0, so index
    // 1 is the one named "Layer 2", and its values run from 0 to 0.5 * 5 = 2.5.
    fields->AddVectorField(L"Layer Thickness", 9, 2, 3, 2, 1);
    CWHVectorField* layers = fields->GetVectorField(L"Layer Thickness");
    CWHScalarField* second = layers->GetComponentAt(1);
    second->SetName(L"Layer 2");
    for (int k = 0; k < 6; ++k)
        second->SetValue(k, 0.5 * k);
    second->SetDisplayRange(0, 2.5);
    Apply(L"Layer 2", L"Layer Thickness");
    EXPECT_EQ(plane->m_values, second->GetValues());
    EXPECT_EQ(shown.field, second);
    // The title joins the vector and component names, while the plot's y axis carries the vector
    // name alone.
    EXPECT_EQ(Title(0), L"Layer Thickness: Layer 2 (m)");
    EXPECT_EQ(plot.yTitle, L"Layer Thickness");
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_maximum, 2.5);
}

TEST_F(DisplayedVariableTest, MissingFieldLeavesThePlaneAndStillRedraws)
{
    CWHScalarField* ws = AddField(L"Water Surface", 0, 10);
    Apply(L"Water Surface");
    // The earlier field stays bound and recorded, yet a redraw is still requested. With the model
    // kind at 6, a missing field gives no redraw.
    const DisplayVariableResult r = Apply(L"No Such Field");
    EXPECT_TRUE(r.redraw);
    EXPECT_EQ(plane->m_values, ws->GetValues());
    EXPECT_EQ(shown.field, ws);
}

// The 3D kind: 2 levels over the 3 x 2 mesh, IJ slices and JK slices.
class DisplayedVariable3DTest : public DisplayedVariableTest {
protected:
    // The base set-up must run first, because the slices reuse its mesh and renderer. All slices,
    // the vertical ones included, get the same 6 nodes, so any field made by AddField is long
    // enough for them.
    void SetUp() override
    {
        DisplayedVariableTest::SetUp();
        Global().m_modelKind = 6;
        CWHDataSet* data = wareHouse.GetDataSet(0);
        data->AddStructuredMesh(L"Mesh_IJ_1", 11, 3, 2, 1);
        data->AddStructuredMesh(L"Mesh_JK_0", 20, 2, 2, 1);
        for (int o = 0; o < 3; ++o) {
            static const wchar_t* const sets[3] = {L"Plane_IJ", L"Plane_JK", L"Plane_KI"};
            CGLPlaneSet* set = renderer.AddPlaneSet(sets[o], o + 1);
            for (int s = 0; s < 2; ++s) {
                CGLStructuredMeshPlane* p = set->AddPlane(sets[o] + (L"_" + std::to_wstring(s)), s);
                p->m_sources.mesh = L"key";
                p->SetNodes(mesh->GetNodes(), 3, 2, 1);
                slots[o].push_back(p);
            }
            // The view keeps pointers to the fixture's own slot lists, so a plane added to a list
            // is seen without setting the view again.
            view.planeSlots[static_cast<std::size_t>(o)] = &slots[o];
        }
        // Positions count from 1 while the field and mesh suffixes count from 0: position 2 of IJ
        // leads to "_IJ_1" and position 1 of JK to "_JK_0". The selection picks entry 1 of the
        // slot list, independently of those suffixes.
        view.planePositions = {2, 1, 1};
        view.planeSelection = 1;
    }
    std::array<std::vector<CGLStructuredMeshPlane*>, 3> slots;
};

TEST_F(DisplayedVariable3DTest, FieldChoiceBySliceOrientation)
{
    const struct {
        int orientation;
        const wchar_t* var;
        const wchar_t* field;  // the field bound to the plane
    } cases[] = {
        {0, L"Water Depth", L"Water Depth"},              // 2D-on-IJ: the 2D field itself
        {0, L"U Velocity (x)", L"U Velocity (x)_IJ_1"},   // slice of the current layer
        {1, L"Water Surface", L"Initial Bed Elevation_JK_0"},  // bed slice on a vertical plane
        {1, L"Bed Temperature", L"Bed Temperature_JK_0"},
        {1, L"U Velocity (x)", L"U Velocity (x)_JK_0"},
    };
    // Of the names requested in the table, only the water depth exists as a field under its plain
    // name. The other rows succeed only if the suffix, or the bed slice, is worked out from the
    // orientation.
    int id = 1;
    for (const wchar_t* name : {L"Water Depth", L"U Velocity (x)_IJ_1", L"Initial Bed Elevation_JK_0",
                                L"Bed Temperature_JK_0", L"U Velocity (x)_JK_0"})
        AddField(name, 0, 1, id++);
    for (const auto& c : cases) {
        view.planeOrientation = c.orientation;
        const DisplayVariableResult r = Apply(c.var);
        CGLStructuredMeshPlane* p = slots[c.orientation][1];
        EXPECT_TRUE(r.redraw) << c.var;
        EXPECT_EQ(shown.current2dPlane, p) << c.var;
        EXPECT_EQ(shown.field, fields->GetScalarField(c.field)) << c.var;
        EXPECT_EQ(p->m_values, shown.field->GetValues()) << c.var;
        // The plane and the variable box show the requested name, not the longer name of the field
        // that was bound.
        EXPECT_EQ(p->GetName(), c.var);
        EXPECT_EQ(r.variableBox, c.var);
        EXPECT_EQ(renderer.GetFirstPlaneSet()->GetName(), c.orientation == 0 ? L"Plane_IJ" : L"Plane_JK");
    }
}

TEST_F(DisplayedVariable3DTest, NoSelectionOrNoFieldChangesNothing)
{
    AddField(L"Water Depth", 0, 1);
    const std::wstring title = Title(0);
    // The field exists, so the missing selection alone stops this call. The next one restores the
    // selection and fails on the field instead.
    view.planeSelection = -1;
    DisplayVariableResult r = Apply(L"Water Depth");
    EXPECT_FALSE(r.redraw);
    EXPECT_EQ(shown.current2dPlane, nullptr);
    view.planeSelection = 1;
    r = Apply(L"Missing");
    EXPECT_FALSE(r.redraw);
    EXPECT_FALSE(r.variableBoxSet);
    EXPECT_EQ(Title(0), title);
}

TEST_F(DisplayedVariable3DTest, SizeClassesNameThePlaneByVectorAndOrientation)
{
    Global().m_fractionResultState = 1;
    for (const wchar_t* vec : {L"Bed Load Fractional Transport Rate", L"Fractional Bed Changes"}) {
        // The first letter tells the two names apart, giving them the separate ids 30 and 31.
        fields->AddVectorField(vec, vec[0] == L'B' ? 30 : 31, 2, 3, 2, 1);
        fields->GetVectorField(vec)->GetComponentAt(1)->SetName(L"Class 2");
    }
    const struct {
        int orientation;
        const wchar_t* vec;
        const wchar_t* scalar;
        const wchar_t* planeName;
        const wchar_t* box;
    } cases[] = {
        {0, L"Bed Load Fractional Transport Rate", L"Class 2", L"Bed Load Fractional Transport Rate",
         L"Bed Load Fractional Transport Rate_Class 2"},
        {2, L"Bed Load Fractional Transport Rate", L"Class 2", L"Bed Load Fractional Transport Rate",
         L"Bed Load Fractional Transport Rate_Class 2"},
        {1, L"Fractional Bed Changes", L"Class 2", L"Class 2", L"Class 2"},
        {2, L"Fractional Bed Changes", L"Class 2", L"Fractional Bed Changes", L"Fractional Bed Changes_Class 2"},
        // A scalar name without "Class" becomes the first class.
        {0, L"Fractional Bed Changes", L"Bed Change", L"Class 1", L"Class 1"},
    };
    for (const auto& c : cases) {
        view.planeOrientation = c.orientation;
        const DisplayVariableResult r = Apply(c.scalar, c.vec);
        EXPECT_EQ(slots[c.orientation][1]->GetName(), c.planeName) << c.vec << " " << c.orientation;
        EXPECT_EQ(r.variableBox, c.box);
    }
    // These checks read what the last table row left behind, so that row has to stay last.
    EXPECT_EQ(Global().m_scalarVariable, L"Class 1");
    EXPECT_EQ(shown.field, fields->GetVectorField(L"Fractional Bed Changes")->GetComponentAt(0));
}

TEST_F(DisplayedVariable3DTest, FieldShorterThanTheSliceIsNotBound)
{
    // A vertical slice of 2 columns over 4 levels: 8 nodes, more than the 6 of a bed layer.
    CWHDataSet* data = wareHouse.GetDataSet(0);
    data->AddStructuredMesh(L"Mesh_JK_tall", 21, 2, 4, 1);
    CGLStructuredMeshPlane* tall = slots[1][1];
    tall->m_sources.mesh = L"Mesh_JK_tall";
    tall->SetNodes(data->GetStructuredMesh(L"Mesh_JK_tall")->GetNodes(), 2, 4, 1);
    fields->AddVectorField(L"Layer Thickness", 9, 2, 3, 2, 1);
    // The pointer is remembered because the refusal must leave the old binding in place. The layer
    // field has 3 * 2 = 6 values, and reading it for 8 nodes would run past its end.
    double* before = tall->m_values;
    view.planeOrientation = 1;
    const std::wstring title = Title(0);
    const DisplayVariableResult r = Apply(L"Layer 1", L"Layer Thickness");
    EXPECT_FALSE(r.redraw);
    EXPECT_FALSE(r.variableBoxSet);
    EXPECT_EQ(tall->m_values, before);
    EXPECT_EQ(Title(0), title);

    // On a slice it covers, the same field is shown.
    view.planeOrientation = 0;
    EXPECT_TRUE(Apply(L"Layer 1", L"Layer Thickness").redraw);
    EXPECT_EQ(slots[0][1]->m_values, fields->GetVectorField(L"Layer Thickness")->GetComponentAt(0)->GetValues());
}

TEST_F(DisplayedVariable3DTest, KeptRangeDoesNotHoldInTheThreeDKind)
{
    AddField(L"Water Depth", 1, 3);
    // This is the set-up that keeps the range in the 2D kind: the flag is set and the previous
    // variable is the same. Here the minimum of 7 must still give way to the field's 1.
    slots[0][1]->m_keepRange = 1;
    slots[0][1]->m_rangeMin = 7;
    Global().m_previousScalarVariable = L"Water Depth";
    Apply(L"Water Depth");
    EXPECT_DOUBLE_EQ(slots[0][1]->m_rangeMin, 1);
    EXPECT_EQ(renderer.Legend()->m_title, L"Water Depth (m)");
}

}
