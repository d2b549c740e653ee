// The view's steps around the "Display Options" sheet without a window: the start pages,
// the field the options set, what OK leaves in the field, the legend and the planes for a
// 2D case and for a small 3D stack with its slice planes, and what Apply's message takes.
#include <gtest/gtest.h>

#include "datastore/sub_region.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "render/renderer.h"
#include "render/view/display_options.h"
#include "render/view/plane_controls.h"
#include "tests/render/render_fixture.h"
#include "tests/render_view/plane_stack_fixture.h"

namespace {

// The case is built by hand: one data set with a 3 x 2 x 1 field set holding two scalar fields and
// a two-component vector, and a renderer with one plane. The members data, fields and plane are
// plain pointers obtained from wareHouse and renderer, and the fixture never deletes them.
class DisplayOptionsTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        CGlobalData& g = Global();
        g.m_projectKey = L"proj";
        g.m_geometryLoaded = 1;
        data = wareHouse.AddDataSet(L"data", 0);
        data->AddFieldSet(g.m_projectKey, 0, 3, 2, 1);
        fields = data->GetFieldSet(g.m_projectKey);
        fields->AddScalarField(L"Water Depth", 1, 3, 2, 1);
        fields->AddScalarField(L"Initial Bed Elevation", 2, 3, 2, 1);
        CWHVectorField* velocity = fields->AddVectorField(L"Velocity", 3, 2, 3, 2, 1);
        // The component name "Velocity Magnitude" belongs to no scalar field, so a test that
        // selects it must reach it through the vector field.
        velocity->GetComponentAt(0)->SetName(L"X Velocity");
        velocity->GetComponentAt(1)->SetName(L"Velocity Magnitude");
        renderer.Initialize(Device());
        plane = renderer.AddPlaneSet(L"project", 0)->AddPlane(g.m_projectKey, 0);
        view.current2dPlane = plane;
    }
    CWHScalarField* Scalar(const wchar_t* name) { return fields->GetScalarField(name); }
    CWHScalarField* Component(const wchar_t* name) { return fields->GetVectorField(L"Velocity")->GetComponent(name); }
    // The sheet's Contour page applied a range to the plane and the renderer.
    void ContourApplied(double lo, double hi)
    {
        plane->m_rangeMin = lo;
        plane->m_rangeMax = hi;
        renderer.SetContourMin(&lo);
        renderer.SetContourMax(&hi);
    }

    CWareHouse wareHouse;
    CWHDataSet* data = nullptr;
    CWHFieldSet* fields = nullptr;
    CGLRenderer renderer;
    CGLStructuredMeshPlane* plane = nullptr;
    DisplayOptionsView view;
};

}

TEST(DisplayOptionsPages, SheetOrderAndStartPages)
{
    const auto& pages = DisplayPages();
    // The order matters as well as the ids: the loop also checks that each page's enum value
    // equals its position, which is what lets a DisplayPage be cast to a sheet index.
    const int templates[] = {209, 210, 211, 212, 215, 216, 330, 377};
    for (std::size_t k = 0; k < pages.size(); ++k) {
        EXPECT_EQ(pages[k].templateId, templates[k]);
        EXPECT_EQ(static_cast<std::size_t>(pages[k].page), k);
    }
    EXPECT_STREQ(pages[1].caption, L"Mesh and Boundary");
    EXPECT_STREQ(pages[5].caption, L"3D Rotation");
    // Start page value -> sheet index: 6 is Light, never Textures; others fall back to General.
    const std::pair<int, DisplayPage> starts[] = {
        {0, DisplayPage::General}, {1, DisplayPage::Contour},    {2, DisplayPage::MeshAndBoundary},
        {3, DisplayPage::Vector},  {4, DisplayPage::Legend},     {5, DisplayPage::Rotation3D},
        {6, DisplayPage::Light},   {7, DisplayPage::General},    {-1, DisplayPage::General},
        {99, DisplayPage::General}};
    for (const auto& [start, page] : starts)
        EXPECT_EQ(DisplayStartPageIndex(start), static_cast<int>(page)) << start;
}

TEST_F(DisplayOptionsTest, TheTargetIsTheScalarElseTheComponentOfTheVector)
{
    CGlobalData& g = Global();
    // Both names are set and both would be found, so this shows that a matching scalar field wins
    // over the vector.
    g.m_scalarVariable = L"Water Depth";
    g.m_vectorVariable = L"Velocity";
    DisplayTarget t = FindDisplayTarget(wareHouse, g);
    EXPECT_EQ(t.field, Scalar(L"Water Depth"));
    EXPECT_TRUE(t.scalar);
    // No scalar field has this name, so the search moves on to the components of the field that
    // m_vectorVariable names, and the scalar flag comes back false.
    g.m_scalarVariable = L"Velocity Magnitude";
    t = FindDisplayTarget(wareHouse, g);
    EXPECT_EQ(t.field, Component(L"Velocity Magnitude"));
    EXPECT_FALSE(t.scalar);
    g.m_vectorVariable = L"Velocity Magnitude";  // same names: no component is looked for
    EXPECT_EQ(FindDisplayTarget(wareHouse, g).field, nullptr);
    // The project key selects the field set, and none was added under this one. The vector name is
    // put back to "Velocity" so that the null result can come only from the key.
    g.m_projectKey = L"other";
    g.m_vectorVariable = L"Velocity";
    EXPECT_EQ(FindDisplayTarget(wareHouse, g).field, nullptr);
}

TEST_F(DisplayOptionsTest, OkOnATwoDimensionalCase)
{
    CGlobalData& g = Global();
    g.m_scalarVariable = L"Initial Bed Elevation";
    CWHScalarField* bed = Scalar(L"Initial Bed Elevation");
    // The flag is set on the field and not on the plane, so the plane's m_keepRange can only
    // become 1 below if PrepareDisplayOptions copies it from view.displayedField.
    bed->m_fixedRange = 1;
    view.displayedField = bed;
    const DisplayOptionsPlanes planes = PrepareDisplayOptions(g, renderer, view);
    EXPECT_EQ(planes.edited, plane);
    EXPECT_EQ(planes.setHead, nullptr);
    EXPECT_EQ(plane->m_keepRange, 1);  // the Contour page starts from the shown field's flag

    // From here to FinishDisplayOptions the test plays the open sheet. The edits land directly on
    // the legend, the plane and the renderer, and the planes returned by PrepareDisplayOptions are
    // handed on unchanged.
    CGLPlotLegend& legend = *renderer.Legend();
    legend.m_colorScheme = 4;
    legend.m_invert = 1;
    plane->m_contourCount = 7;
    ContourApplied(-1, 3);
    // Values travel both ways here: the range goes to the field and the legend and the plane's
    // contour count becomes the legend's level count, while the colour scheme and the invert flag
    // go from the legend to the plane.
    FinishDisplayOptions(g, wareHouse, renderer, view, planes);
    EXPECT_EQ(g.m_previousScalarVariable, L"Initial Bed Elevation");
    EXPECT_DOUBLE_EQ(bed->m_displayMin, -1);
    EXPECT_DOUBLE_EQ(bed->m_displayMax, 3);
    EXPECT_DOUBLE_EQ(bed->m_cumulativeMin, -1);  // kept: the third range too
    EXPECT_EQ(bed->m_fixedRange, 1);
    EXPECT_DOUBLE_EQ(legend.m_minimum, -1);
    EXPECT_DOUBLE_EQ(legend.m_maximum, 3);
    EXPECT_EQ(legend.m_levelCount, 7);
    EXPECT_EQ(plane->m_colorScheme, 4);
    EXPECT_EQ(plane->m_colorInvert, 1);
    // The plane's z range copy follows because the edited field is the bed elevation. The second
    // half of this test shows that another field leaves it alone.
    EXPECT_DOUBLE_EQ(plane->m_zRangeCopyMin, -1);
    EXPECT_DOUBLE_EQ(plane->m_zRangeCopyMax, 3);

    // A history shown: the shown range takes the range, the history-wide (third) range the
    // history's scan found stays.
    g.m_previousScalarVariable = L"";
    g.m_scalarVariable = L"Velocity Magnitude";
    g.m_vectorVariable = L"Velocity";
    g.m_flowResultState = 4;
    // With no displayed field there is no flag to copy, so m_keepRange stays 0. The component
    // starts with m_fixedRange 1 and ends with 0, which shows that the plane's flag decides.
    view.displayedField = nullptr;
    plane->m_keepRange = 0;
    CWHScalarField* speed = Component(L"Velocity Magnitude");
    speed->SetDisplayRange(0, 1);
    speed->m_fixedRange = 1;
    ContourApplied(0.5, 2);
    // The values 0.25 and 3 differ from the applied range of 0.5 to 2, so overwriting either end
    // would be noticed.
    speed->m_cumulativeMin = 0.25;
    speed->m_cumulativeMax = 3;
    FinishDisplayOptions(g, wareHouse, renderer, view, PrepareDisplayOptions(g, renderer, view));
    EXPECT_TRUE(g.m_previousScalarVariable.empty());
    EXPECT_DOUBLE_EQ(speed->m_cumulativeMin, 0.25);
    EXPECT_DOUBLE_EQ(speed->m_cumulativeMax, 3);
    EXPECT_DOUBLE_EQ(speed->m_displayMin, 0.5);
    EXPECT_DOUBLE_EQ(speed->m_displayMax, 2);
    EXPECT_EQ(speed->m_fixedRange, 0);
    // The 3 is left over from the bed elevation above. Had the component's range been copied here,
    // this would read 2.
    EXPECT_DOUBLE_EQ(plane->m_zRangeCopyMax, 3);  // a component is no bed elevation
}

// TakeAppliedDisplayOptions receives neither a view nor prepared planes, so it has to find the
// plane and the field from the globals and the renderer alone.
TEST_F(DisplayOptionsTest, AppliedMessageTakesTheHeadPlaneRange)
{
    CGlobalData& g = Global();
    g.m_scalarVariable = L"Water Depth";
    plane->m_contourCount = 12;
    ContourApplied(0.25, 4);
    TakeAppliedDisplayOptions(g, wareHouse, renderer);
    EXPECT_DOUBLE_EQ(Scalar(L"Water Depth")->m_displayMin, 0.25);
    EXPECT_DOUBLE_EQ(Scalar(L"Water Depth")->m_displayMax, 4);
    EXPECT_DOUBLE_EQ(renderer.Legend()->m_maximum, 4);
    EXPECT_EQ(renderer.Legend()->m_levelCount, 12);
}

namespace {

// The 3D case with a sliding and two fixed IJ planes, one JK and one KI plane, made as the
// "3D Plot Control" bar makes them.
class DisplayOptions3DTest : public PlaneStackFixture {
protected:
    void SetUp() override
    {
        PlaneStackFixture::SetUp();
        CGlobalData& g = Global();
        case2d = casePlane;
        storage.current2dPlane = case2d;
        // The controls object is local, but it works on the state held by storage, so the slot
        // lists it fills are still there for the tests after it is gone.
        C3DPlaneControls controls(g, wareHouse, renderer, storage.State(), bar, host);
        controls.OnAddPlane();  // the sliding IJ plane
        controls.OnPlaneOrientation(0);
        bar.slider = 2;
        controls.OnChangePlanePosition();
        controls.OnAddPlane();  // two fixed IJ planes
        bar.slider = 3;
        controls.OnChangePlanePosition();
        controls.OnAddPlane();
        // Switching to orientations 1 and 2 is enough to give each of those slots one plane, with
        // no OnAddPlane in between. The last call goes back to 0 so that the bar agrees with
        // view.planeOrientation below.
        controls.OnPlaneOrientation(1);
        controls.OnPlaneOrientation(2);
        controls.OnPlaneOrientation(0);

        view.current2dPlane = storage.current2dPlane;
        view.planeOrientation = 0;
        // The view holds pointers to the three slot lists and not copies, one per orientation: IJ,
        // JK and KI.
        view.planeSlots = {&storage.slots[0], &storage.slots[1], &storage.slots[2]};
        view.vectorDefaults = &defaults;
    }
    // The edited plane as the sheet's Vector and Contour pages leave it.
    static void Edit(CGLStructuredMeshPlane& p)
    {
        p.m_headAngle = 45;
        p.m_headLength = 0.4;
        p.m_vectorLineWidth = 6;
        p.m_vectorScale = 3;
        p.m_vectorSkipI = 2;
        p.m_vectorSkipJ = 3;
        p.m_headType = 0;
        p.m_vectorType = 0;
        p.m_vectorColorType = 1;
        p.m_vectorColor = 0x0000FF;
        p.m_contourStep = 0.5;
        p.m_contourCount = 9;
        p.m_contourPlotType = 2;
        p.m_contourSetType = 1;
        p.m_contourColorType = 1;
        p.m_contourLabelDigits = 6;
        p.m_keepRange = 1;
    }

    CGLStructuredMeshPlane* case2d = nullptr;
    PlaneVectorDefaults defaults;
    DisplayOptionsView view;
};

}

TEST_F(DisplayOptions3DTest, OkCopiesTheEditedPlaneOntoTheHeadPlaneAndEverySlice)
{
    // These are ASSERTs because the code below indexes the slots, and a missing plane would make
    // it read past the end.
    ASSERT_EQ(storage.slots[0].size(), 3u);
    ASSERT_EQ(storage.slots[1].size(), 1u);
    ASSERT_EQ(storage.slots[2].size(), 1u);
    CGLStructuredMeshPlane* head = renderer.FindPlaneSet(L"Plane_IJ")->GetFirstPlane();
    // The edited plane and another IJ slice, neither of them the set's head.
    std::vector<int> notHead;
    // The head plane is itself one of the three slot entries. Its position is searched for and not
    // assumed, and the indexes of the other two are kept because planeListSelection needs an
    // index, not a pointer.
    for (int k = 0; k < 3; ++k)
        if (storage.slots[0][static_cast<std::size_t>(k)] != head)
            notHead.push_back(k);
    ASSERT_EQ(notHead.size(), 2u);
    CGLStructuredMeshPlane* fixed = storage.slots[0][static_cast<std::size_t>(notHead[0])];
    CGLStructuredMeshPlane* sliding = storage.slots[0][static_cast<std::size_t>(notHead[1])];
    CGLStructuredMeshPlane* jk = storage.slots[1][0];
    CGLStructuredMeshPlane* ki = storage.slots[2][0];
    // Green marks the planes that are not edited. Edit gives the edited plane 0x0000FF, so a plane
    // that is still green at the end did not receive the single colour.
    for (CGLStructuredMeshPlane* p : {head, sliding, jk, ki})
        p->m_vectorColor = 0x00FF00;

    // The selection is an index into the slot of the current orientation, here slot 0.
    view.planeListSelection = notHead[0];
    const DisplayOptionsPlanes planes = PrepareDisplayOptions(Global(), renderer, view);
    EXPECT_EQ(planes.edited, fixed);
    EXPECT_EQ(planes.setHead, head);

    Edit(*fixed);
    CGLPlotLegend& legend = *renderer.Legend();
    legend.m_colorScheme = 3;
    legend.m_invert = 1;
    // The edited plane says 1 to 2 while the renderer says -4 to 12. All five planes are expected
    // to end at -4 to 12, the edited one included, so the renderer's range is the one that is
    // spread.
    fixed->m_rangeMin = 1;
    fixed->m_rangeMax = 2;
    const double d = -4, e = 12;  // the renderer's contour range
    renderer.SetContourMin(&d);
    renderer.SetContourMax(&e);
    FinishDisplayOptions(Global(), wareHouse, renderer, view, planes);

    // The edited plane's vector settings are also written to the defaults struct the view points
    // to. scaleToVelocity is 0 because Edit sets m_vectorType to 0.
    EXPECT_DOUBLE_EQ(defaults.headAngle, 45);
    EXPECT_DOUBLE_EQ(defaults.headLength, 0.4);
    EXPECT_FLOAT_EQ(defaults.lineWidth, 6);
    EXPECT_EQ(defaults.skipJ, 3);
    EXPECT_EQ(defaults.scaleToVelocity, 0);
    EXPECT_EQ(defaults.color, 0x0000FFu);
    for (CGLStructuredMeshPlane* p : {sliding, fixed, jk, ki, head}) {
        SCOPED_TRACE(p->GetName());
        EXPECT_DOUBLE_EQ(p->m_headAngle, 45);
        EXPECT_DOUBLE_EQ(p->m_vectorScale, 3);
        EXPECT_EQ(p->m_headType, 0);
        EXPECT_EQ(p->m_vectorColorType, 1);
        EXPECT_EQ(p->m_contourCount, 9);
        EXPECT_EQ(p->m_contourSetType, 1);
        EXPECT_EQ(p->m_contourLabelDigits, 6);
        EXPECT_EQ(p->m_colorScheme, 3);
        EXPECT_EQ(p->m_colorInvert, 1);
        EXPECT_DOUBLE_EQ(p->m_rangeMin, -4);
        EXPECT_DOUBLE_EQ(p->m_rangeMax, 12);
    }
    // The IJ slices take the skips; no slice takes the single vector colour.
    EXPECT_EQ(sliding->m_vectorSkipI, 2);
    EXPECT_EQ(jk->m_vectorSkipI, 1);
    EXPECT_EQ(ki->m_vectorSkipJ, 1);
    EXPECT_EQ(head->m_vectorColor, 0x0000FFu);  // the set's head takes everything
    EXPECT_EQ(sliding->m_vectorColor, 0x00FF00u);
    EXPECT_EQ(jk->m_vectorColor, 0x00FF00u);
    EXPECT_EQ(ki->m_vectorColor, 0x00FF00u);
    EXPECT_DOUBLE_EQ(legend.m_minimum, -4);
    EXPECT_DOUBLE_EQ(legend.m_maximum, 12);
    EXPECT_DOUBLE_EQ(fixed->m_dataMin, -4);  // kept range: the reference range follows
    EXPECT_DOUBLE_EQ(fixed->m_dataMax, 12);
    EXPECT_EQ(Global().m_previousScalarVariable, L"Concentration");
}

TEST_F(DisplayOptions3DTest, WithoutASelectedEntryTheTwoDimensionalPlaneIsEditedAndTheHeadStillFollows)
{
    // Minus one means no list entry is selected. The orientation is still 0, so the IJ set's head
    // is looked up even though the 2D plane is the one being edited.
    view.planeListSelection = -1;
    const DisplayOptionsPlanes planes = PrepareDisplayOptions(Global(), renderer, view);
    EXPECT_EQ(planes.edited, case2d);
    CGLStructuredMeshPlane* head = renderer.FindPlaneSet(L"Plane_IJ")->GetFirstPlane();
    EXPECT_EQ(planes.setHead, head);
    Edit(*case2d);
    FinishDisplayOptions(Global(), wareHouse, renderer, view, planes);
    // The head takes the colour and the skips as well, just as it does when a slice is edited.
    EXPECT_EQ(head->m_vectorColor, 0x0000FFu);
    EXPECT_EQ(head->m_vectorSkipJ, 3);
    EXPECT_EQ(head->m_contourPlotType, 2);

    // Another orientation value edits the 2D plane and looks up no head plane.
    view.planeOrientation = 3;
    // Entry 0 exists in the IJ slot, so the selection is not the reason for the fallback; the
    // orientation value is.
    view.planeListSelection = 0;
    const DisplayOptionsPlanes other = PrepareDisplayOptions(Global(), renderer, view);
    EXPECT_EQ(other.edited, case2d);
    EXPECT_EQ(other.setHead, nullptr);
}
