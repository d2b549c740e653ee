// The flow overlays of the display tool bar through the real window, on the example case
// with shear-stress fields added to its field set.
#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "datastore/warehouse.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "shell/bar_controls.h"
#include "tests/ui/example_view.h"

namespace {

class FlowOverlaysTest : public ExampleViewTest {
protected:
    CWHFieldSet* Fields()
    {
        CWHDataSet* data = view->m_wareHouse->GetDataSet(0);
        return data ? data->GetFieldSet(view->Global().m_projectKey) : nullptr;
    }
};

TEST_F(FlowOverlaysTest, ShearVectorsStreamlinesAndTheAnimatedRunToggleFromTheToolBar)
{
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    CWHFieldSet* fields = Fields();
    ASSERT_NE(fields, nullptr);
    const int ni = view->CaseManager()->m_ni, nj = view->CaseManager()->m_nj;
    fields->AddScalarField(L"X Shear Stress", 9001, ni, nj, 1, 0.5);
    fields->AddScalarField(L"Y Shear Stress", 9002, ni, nj, 1, 0.25);

    const struct {
        int id;
        bool enabled;
    } states[] = {{33110, true}, {33111, false}, {33112, true}, {33113, true}};
    for (const auto& s : states)
        EXPECT_EQ(Enabled(s.id), s.enabled) << s.id;

    // Shear vectors: shown (switching from velocity), then hidden.
    plane->m_showVectors = 1;
    view->m_vectorOverlay = 0;
    Command(33110);
    EXPECT_EQ(plane->m_showVectors, 1);
    EXPECT_EQ(view->m_vectorOverlay, 1);
    EXPECT_TRUE(Checked(33110));
    Command(33110);
    EXPECT_EQ(plane->m_showVectors, 0);
    EXPECT_FALSE(Checked(33110));

    // Streamlines through the shear components: traced once, hidden and shown again.
    Command(33112);
    EXPECT_EQ(plane->m_showStreamlines, 1);
    EXPECT_TRUE(Checked(33112));
    Command(33112);
    EXPECT_EQ(plane->m_showStreamlines, 0);
    EXPECT_FALSE(Checked(33112));

    // The animated run ends with the plane drawn as before and the button never checked.
    Command(33113);
    EXPECT_EQ(view->m_renderer->m_streamlineAnimation, 0);
    EXPECT_FALSE(Checked(33113));
    EXPECT_EQ(plane->m_showStreamlines, 0);
}

// The vector toggles share one record of the pair on show: each one hides its own vectors
// and switches from any other pair, whichever toggle showed it.
TEST_F(FlowOverlaysTest, VectorTogglesSwitchBetweenPairsAndHideTheirOwn)
{
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    CWHFieldSet* fields = Fields();
    const int ni = view->CaseManager()->m_ni, nj = view->CaseManager()->m_nj;
    int id = 9001;
    for (const wchar_t* name : {L"U Velocity (x)", L"V Velocity (y)", L"X Shear Stress", L"Y Shear Stress",
                                L"X Significant Wave Height", L"Y Significant Wave Height"})
        if (!fields->GetScalarField(name))
            fields->AddScalarField(name, id++, ni, nj, 1, 0.5);
    view->Global().m_waveResultState = 1;
    enum { kVelocity = 32831, kShear = 33110, kWaveDirection = 33130 };

    const struct {
        int shown, pair, command;
        int shownAfter, pairAfter;
        bool shearChecked, waveChecked;
    } cases[] = {
        {1, 0, kShear, 1, 1, true, false},          // velocity to shear
        {1, 1, kShear, 0, 1, false, false},         // shear hidden
        {0, 0, kShear, 1, 1, true, false},          // nothing shown: shear shown
        {1, 2, kShear, 1, 1, true, false},          // wave direction to shear
        {1, 1, kVelocity, 1, 0, false, false},      // shear to velocity
        {1, 2, kVelocity, 1, 0, false, false},      // wave direction to velocity
        {1, 0, kVelocity, 0, 0, false, false},      // velocity hidden
        {1, 1, kWaveDirection, 1, 2, false, true},  // shear to wave direction
        {1, 2, kWaveDirection, 0, 2, false, false}, // wave direction hidden
    };
    for (const auto& c : cases) {
        plane->m_showVectors = c.shown;
        view->m_vectorOverlay = c.pair;
        Command(c.command);
        EXPECT_EQ(plane->m_showVectors, c.shownAfter) << c.command << " from " << c.shown << "/" << c.pair;
        EXPECT_EQ(view->m_vectorOverlay, c.pairAfter) << c.command << " from " << c.shown << "/" << c.pair;
        EXPECT_EQ(Checked(kShear), c.shearChecked) << c.command << " from " << c.shown << "/" << c.pair;
        EXPECT_EQ(Checked(kWaveDirection), c.waveChecked) << c.command << " from " << c.shown << "/" << c.pair;
    }
    EXPECT_FALSE(Enabled(33111));
}

// The 3D kind draws the streamlines of the plane chosen in the "3D Plot Control" bar, and
// its orientation's plane set becomes the renderer's head set.
TEST_F(FlowOverlaysTest, ThreeDimensionalStreamlinesBringTheOrientationsPlaneSetToTheHead)
{
    ViewServices().inputVerticalLayerCount = [](CORVA_GUIView&, double& value) {
        value = 3;
        return true;
    };
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(33087);
    ASSERT_EQ(view->Global().m_modelKind, 6);
    ASSERT_NE(g_planeCombo, nullptr);
    ASSERT_GT(g_planeCombo->GetCount(), 0u);
    g_planeCombo->SetSelection(0);
    view->m_planeOrientation = 0;
    ASSERT_FALSE(view->m_planeIJ.empty());
    CGLStructuredMeshPlane* plane = view->m_planeIJ[0];
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(view->m_renderer->FindPlaneSet(L"Plane_JK"), nullptr);
    ASSERT_EQ(view->m_renderer->GetFirstPlaneSet()->GetName(), L"Plane_JK");

    const int shown = plane->m_showStreamlines;
    Command(33112);
    EXPECT_EQ(view->m_renderer->GetFirstPlaneSet()->GetName(), L"Plane_IJ");
    EXPECT_NE(plane->m_showStreamlines, shown);
}

}
