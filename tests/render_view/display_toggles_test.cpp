/*
 * Checks the display switch functions by setting plane or scene fields directly, applying a
 * command and reading the fields back. ApplyPlaneSwitch changes the planes named in a Targets
 * value, and PlaneSwitchState then reports whether the matching item is checked and enabled.
 * Targets holds a kind flag, the plane used while that flag is false, and the selected and base
 * planes used while it is true. Most steps build on the state left by the step before, so their
 * order matters. The scene test alone needs a device, which its fixture supplies.
 */
#include <gtest/gtest.h>

#include "datastore/warehouse.h"
#include "render/plane_binding.h"
#include "render/renderer.h"
#include "render/view/display_toggles.h"
#include "tests/render/render_fixture.h"
#include "tools/view_navigation.h"

using namespace toggles;

namespace {

// Counts only pan calls whose two offsets are both zero, because the comparison adds 1 or 0. The
// empty overrides let a switch call the rest of the interface without affecting the count.
class RecordingAxes : public IViewAxes {
public:
    void SetViewSpan(double, double) override {}
    void SetPanOffset(double dx, double dy) override { panResets += dx == 0 && dy == 0; }
    void MoveOrigin(double, double, int) override {}
    void UpdateTickLabels() override {}
    int panResets = 0;
};

TEST(DisplayToggles, ContourSwitchesOutsideTheThreeDKind)
{
    CGLStructuredMeshPlane p;
    int overlay = 0;
    Targets t{false, &p, nullptr, nullptr};
    // The store is empty and the axes pointer is null, so the commands run through this helper
    // must work from the plane's own fields alone.
    auto run = [&](int command) { ApplyPlaneSwitch(command, t, PlaneStore{}, nullptr, overlay); };

    run(kContourLines);  // lines on
    EXPECT_EQ(p.m_showContours, 1);
    EXPECT_EQ(p.m_contourPlotType, 0);
    run(kFloodedContour);  // contours are drawn: this switches them all off
    EXPECT_EQ(p.m_showContours, 0);
    EXPECT_EQ(p.m_contourPlotType, -1);
    run(kFloodedContour);  // now flooded contours, shading hidden
    EXPECT_EQ(p.m_contourPlotType, 1);
    EXPECT_EQ(p.m_showShading, 0);
    run(kShading);  // shading on hides the contours
    EXPECT_EQ(p.m_showShading, 1);
    EXPECT_EQ(p.m_showContours, 0);
    // Set to 1 first so that the return to 0 below is visible as an effect of the flood-and-lines
    // command.
    p.m_contourColorType = 1;
    run(kFloodAndLines);
    EXPECT_EQ(p.m_contourPlotType, 2);
    EXPECT_EQ(p.m_contourColorType, 0);
    EXPECT_TRUE(PlaneSwitchState(kFloodAndLines, t, true, nullptr).checked);
    run(kFloodAndLines);
    EXPECT_EQ(p.m_contourPlotType, -1);
    // Contours were just switched off, leaving type -1, so contour colours have nothing to apply
    // to. The next check passes false as the third argument, which disables the mesh item whatever
    // the plane shows.
    EXPECT_FALSE(PlaneSwitchState(kContourColors, t, true, nullptr).enabled);
    EXPECT_FALSE(PlaneSwitchState(kMesh, t, false, nullptr).enabled);

    // Two runs of the same command must cancel out. The check mark is read before the pair, so no
    // starting value has to be assumed for any of the items.
    for (int command : {kBoundary, kMesh, kMeshColors, kUniformVectors, kVectorColors, kContourColors}) {
        const UpdateState before = PlaneSwitchState(command, t, true, nullptr);
        run(command);
        run(command);
        EXPECT_EQ(PlaneSwitchState(command, t, true, nullptr).checked, before.checked) << command;
    }
    EXPECT_EQ(p.m_vectorType, 1);
    run(kUniformVectors);
    EXPECT_EQ(p.m_vectorType, 0);
    // The uniform item is checked here with vector type 0 and the vectors shown, so both fields
    // are put in that state before the read.
    p.m_showVectors = 1;
    EXPECT_TRUE(PlaneSwitchState(kUniformVectors, t, true, nullptr).checked);
}

TEST(DisplayToggles, ContourItemsAreCheckedOnlyWhileTheirContoursAreDrawn)
{
    const struct {
        int drawn, type;
        bool lines, flooded, floodAndLines;
    } cases[] = {
        {0, 1, false, false, false},  // a fresh plane: type 1, nothing drawn, shading shown
        {0, 0, false, false, false}, {0, 2, false, false, false}, {0, -1, false, false, false},
        {1, 0, true, false, false},   {1, 1, false, true, false}, {1, 2, false, false, true},
        {1, -1, false, false, false},
    };
    // The same table runs for both kinds: the plane goes in the second slot of Targets for false
    // and in the third for true, and the check marks must not differ.
    for (bool kind6 : {false, true})
        for (const auto& c : cases) {
            CGLStructuredMeshPlane p;
            p.m_showContours = c.drawn;
            p.m_contourPlotType = c.type;
            const Targets t = kind6 ? Targets{true, nullptr, &p, nullptr} : Targets{false, &p, nullptr, nullptr};
            EXPECT_EQ(PlaneSwitchState(kContourLines, t, true, nullptr).checked, c.lines) << kind6 << c.drawn << c.type;
            EXPECT_EQ(PlaneSwitchState(kFloodedContour, t, true, nullptr).checked, c.flooded) << kind6 << c.drawn << c.type;
            EXPECT_EQ(PlaneSwitchState(kFloodAndLines, t, true, nullptr).checked, c.floodAndLines)
                << kind6 << c.drawn << c.type;
        }
    CGLStructuredMeshPlane fresh;
    EXPECT_TRUE(PlaneSwitchState(kShading, Targets{false, &fresh, nullptr, nullptr}, true, nullptr).checked);
}

TEST(DisplayToggles, VelocitySwitchTakesOverAnotherVectorField)
{
    CWHDataSet data;
    data.AddStructuredMesh(L"key", 0, 2, 2, 1);
    data.AddFieldSet(L"key", 0, 2, 2, 1);
    CWHFieldSet& fields = *data.GetFieldSet(L"key");
    CWHScalarField* u = fields.AddScalarField(L"U Velocity (x)", 1, 2, 2, 1);
    CWHScalarField* v = fields.AddScalarField(L"V Velocity (y)", 2, 2, 2, 1);
    fields.AddScalarField(L"X Shear Stress", 3, 2, 2, 1);
    fields.AddScalarField(L"Y Shear Stress", 4, 2, 2, 1);
    const PlaneStore store{&data, L"key"};
    CGLStructuredMeshPlane p;
    // The plane starts out bound to the shear stress pair, so the pointer checks after the switch
    // prove that m_u and m_v were replaced.
    p.m_sources.mesh = L"key";
    p.m_sources.SetVectors(L"X Shear Stress", L"Y Shear Stress");
    BindPlane(p, store);
    RecordingAxes axes;
    Targets t{false, &p, nullptr, nullptr};
    int overlay = 1;  // a shear-stress field shown as vectors
    p.m_showVectors = 1;
    ApplyPlaneSwitch(kVectors, t, store, &axes, overlay);
    EXPECT_EQ(p.m_showVectors, 1);  // switched to the velocity field, not hidden
    EXPECT_EQ(p.m_u, u->GetValues());
    EXPECT_EQ(p.m_v, v->GetValues());
    EXPECT_EQ(overlay, 0);
    EXPECT_EQ(axes.panResets, 1);
    // Velocity is now the bound field and overlay is 0, so the same command has nothing to take
    // over and simply hides the vectors.
    ApplyPlaneSwitch(kVectors, t, store, &axes, overlay);
    EXPECT_EQ(p.m_showVectors, 0);
}

TEST(DisplayToggles, ThreeDKindSwitchesTheSelectedAndTheBasePlane)
{
    CGLStructuredMeshPlane selected, base;
    int overlay = 0;
    Targets t{true, nullptr, &selected, &base};
    BarFollow f = ApplyPlaneSwitch(kMesh, t, PlaneStore{}, nullptr, overlay);
    EXPECT_EQ(selected.m_showMesh, 0);
    EXPECT_EQ(base.m_showMesh, 0);
    EXPECT_EQ(f.meshCheck, 0);

    // The selected plane starts with shading off while the base plane still has its default of on.
    // One command must therefore move them in opposite directions, 0 to 1 and 1 to 0, which shows
    // that each plane flips its own value.
    selected.m_showShading = 0;
    selected.m_showContours = 1;
    base.m_showContours = 1;
    f = ApplyPlaneSwitch(kShading, t, PlaneStore{}, nullptr, overlay);
    EXPECT_EQ(selected.m_showShading, 1);
    EXPECT_EQ(selected.m_showContours, 1);  // contours stay in the 3D kind
    EXPECT_EQ(base.m_showShading, 0);       // the base plane's shading flipped alone
    EXPECT_EQ(base.m_showContours, 1);
    EXPECT_EQ(f.plotType, 0);
    EXPECT_EQ(ApplyPlaneSwitch(kContourLines, t, PlaneStore{}, nullptr, overlay).plotType, 3);

    // Mesh colours reach the selected plane only, which is why the item is disabled further down
    // when there is no selected plane.
    ApplyPlaneSwitch(kMeshColors, t, PlaneStore{}, nullptr, overlay);
    EXPECT_EQ(selected.m_meshColorType, 1);
    EXPECT_EQ(base.m_meshColorType, 0);

    // Without a selected plane only the base plane changes, and the varied mesh colours
    // are not offered.
    Targets none{true, nullptr, nullptr, &base};
    f = ApplyPlaneSwitch(kVectors, none, PlaneStore{}, nullptr, overlay);
    EXPECT_EQ(base.m_showVectors, 1);
    EXPECT_EQ(f.vectorCheck, 1);
    EXPECT_FALSE(PlaneSwitchState(kMeshColors, none, true, nullptr).enabled);
    EXPECT_TRUE(PlaneSwitchState(kVectors, none, true, nullptr).checked);
}

TEST(DisplayToggles, DryAreaGoesToEveryPlaneOfTheCase)
{
    CGLStructuredMeshPlane current, project, ij0, ij1;
    CGLStructuredMeshPlane* ij[2] = {&ij0, &ij1};
    ApplyDryArea(&current, &project, ij, 2);
    EXPECT_EQ(current.m_showDryArea, 0);
    EXPECT_EQ(project.m_showDryArea, 0);
    EXPECT_EQ(ij1.m_showDryArea, 0);
    // With no slice array and a count of 0, only the two single planes flip back to 1. The slice
    // ij1 keeps the 0 from the first call.
    ApplyDryArea(&current, &project, nullptr, 0);
    EXPECT_EQ(project.m_showDryArea, 1);
    EXPECT_EQ(ij1.m_showDryArea, 0);
}

class SceneSwitchTest : public RenderFixture {};

TEST_F(SceneSwitchTest, LegendTitlesPointsAndAxes)
{
    CGLRenderer renderer;
    renderer.Initialize(Device());
    CGlobalData& g = Global();
    // Comparing with the state before each command avoids relying on the renderer's defaults. The
    // axes come last, and the margin checks after the loop depend on them having just been
    // switched on.
    for (int command : {kPoints, kLegend, kTitle, kTime, kAxes}) {
        const bool before = SceneSwitchChecked(command, renderer, g);
        ApplySceneSwitch(command, renderer, g);
        EXPECT_NE(SceneSwitchChecked(command, renderer, g), before) << command;
    }
    // The axes were switched on in the 2D view: room for their labels.
    EXPECT_EQ(g.m_showAxes, 1);
    EXPECT_EQ(g.m_marginBottom, 50);
    EXPECT_EQ(g.m_marginLeft, 100);
    ApplySceneSwitch(kAxes, renderer, g);
    EXPECT_EQ(g.m_marginLeft, 10);
    // With the 2D flag at 0, switching the axes on again leaves the bottom margin at 10, not the
    // 50 seen in the 2D view.
    const int view3D = 0;
    renderer.Set2DView(&view3D);
    ApplySceneSwitch(kAxes, renderer, g);
    EXPECT_EQ(g.m_showAxes, 1);
    EXPECT_EQ(g.m_marginBottom, 10);
}

}
