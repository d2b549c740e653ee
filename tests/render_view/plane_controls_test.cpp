#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/sub_region.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "render/renderer.h"
#include "render/view/plane_controls.h"
#include "tests/render_view/plane_stack_fixture.h"

namespace {

// The 3D case with its sliding IJ plane, as the load hub leaves it.
class PlaneControlsTest : public PlaneStackFixture {
protected:
    void SetUp() override
    {
        PlaneStackFixture::SetUp();
        CGlobalData& g = Global();
        controls = std::make_unique<C3DPlaneControls>(g, wareHouse, renderer, storage.State(), bar, host);
        // What the load hub does after a 3D load: the sliding IJ plane.
        controls->OnAddPlane();
        controls->FillPlanePlotTypes();
        controls->OnPlaneOrientation(0);
        controls->OnSelchangePlane();
    }

    CGLPlaneSet* Set(const wchar_t* name) { return renderer.FindPlaneSet(name); }
    std::vector<int> Positions(int o) { return storage.subRegions[static_cast<std::size_t>(o)]->Indices(); }
    std::vector<int> Numbers(int o) { return storage.subRegions[static_cast<std::size_t>(o + 3)]->Indices(); }
    void MoveSlider(int position)
    {
        bar.slider = position;
        controls->OnChangePlanePosition();
    }
    void Choose(int entry)
    {
        bar.selection = entry;
        controls->OnSelchangePlane();
    }

    std::unique_ptr<C3DPlaneControls> controls;
};

TEST_F(PlaneControlsTest, LoadGivesTheSlidingHorizontalPlane)
{
    ASSERT_EQ(storage.slots[0].size(), 1u);
    CGLStructuredMeshPlane* sliding = storage.slots[0][0];
    EXPECT_EQ(storage.sliding[0], sliding);
    EXPECT_EQ(sliding->GetName(), L"Concentration");
    EXPECT_EQ(sliding->m_values, fields->GetScalarField(L"Concentration_IJ_0")->GetValues());
    EXPECT_EQ(bar.entries, (std::vector<std::wstring>{L"Sliding"}));
    EXPECT_EQ(bar.selection, 0);
    EXPECT_EQ(bar.sliderMax, 3);
    EXPECT_EQ(bar.tick, 1);
    EXPECT_TRUE(bar.plotTypesFilled);
    EXPECT_EQ(Positions(0), (std::vector<int>{1}));
    EXPECT_EQ(Numbers(0), (std::vector<int>{1}));
    EXPECT_EQ(sliding->m_visible, 1);
    EXPECT_EQ(sliding->m_showBoundary, 1);
    EXPECT_GT(host.applied, 0);
}

TEST_F(PlaneControlsTest, AddedPlanesAndTheirSlotsAfterADelete)
{
    MoveSlider(2);
    controls->OnAddPlane();  // slot 1 at layer 2
    EXPECT_EQ(bar.selection, 1);
    MoveSlider(3);  // moves the selected fixed plane
    Global().m_scalarVariable = L"Pressure";
    controls->OnAddPlane();  // slot 2 at layer 3, showing another variable
    ASSERT_EQ(storage.slots[0].size(), 3u);
    EXPECT_EQ(Positions(0), (std::vector<int>{2, 3, 3}));  // the sliding plane went to layer 2
    EXPECT_EQ(Numbers(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Set(L"Plane_IJ")->PlaneCount(), 3);
    CGLStructuredMeshPlane* formerSlot2 = storage.slots[0][2];

    Choose(1);
    controls->OnDeletePlane();
    // Two slots: the sliding plane and the former slot 2 with its own position and variable.
    ASSERT_EQ(storage.slots[0].size(), 2u);
    EXPECT_EQ(Positions(0), (std::vector<int>{2, 3}));
    EXPECT_EQ(Numbers(0), (std::vector<int>{1, 2}));
    CGLStructuredMeshPlane* slot1 = storage.slots[0][1];
    EXPECT_EQ(slot1->GetName(), L"Pressure");
    EXPECT_EQ(slot1->m_values, fields->GetScalarField(L"Pressure_IJ_2")->GetValues());
    EXPECT_EQ(Set(L"Plane_IJ")->PlaneCount(), 2);
    // The drawable of the last slot went, though the moved plane now bears its name.
    for (CGLStructuredMeshPlane* p : storage.slots[0])
        EXPECT_TRUE(Set(L"Plane_IJ")->Planes().Contains(p));
    EXPECT_FALSE(Set(L"Plane_IJ")->Planes().Contains(formerSlot2));
    EXPECT_NE(storage.current2dPlane, formerSlot2);
    EXPECT_EQ(bar.entries, (std::vector<std::wstring>{L"Sliding", L"3_A"}));
    EXPECT_EQ(bar.selection, 1);
}

// After each add and delete the user sees what the list says: every fixed plane listed is
// drawn, the sliding plane only while "Sliding" is chosen, and nothing else of the set.
TEST_F(PlaneControlsTest, AddAndDeleteLeaveTheListAndTheDrawnPlanesInAgreement)
{
    auto expectAgreement = [&](const char* step) {
        SCOPED_TRACE(step);
        const auto& slots = storage.slots[0];
        ASSERT_EQ(bar.entries.size(), slots.size());
        EXPECT_EQ(Set(L"Plane_IJ")->PlaneCount(), static_cast<int>(slots.size()));
        for (std::size_t k = 0; k < slots.size(); ++k) {
            ASSERT_NE(slots[k], nullptr);
            EXPECT_TRUE(Set(L"Plane_IJ")->Planes().Contains(slots[k]));
            const int expected = k == 0 ? (bar.selection == 0 ? 1 : 0) : 1;
            EXPECT_EQ(slots[k]->m_visible, expected) << "entry " << k;
        }
    };
    MoveSlider(2);
    controls->OnAddPlane();
    controls->ShowSelectedPlane();
    EXPECT_EQ(bar.selection, 1);
    expectAgreement("after the first add");
    controls->OnAddPlane();
    controls->ShowSelectedPlane();
    expectAgreement("after the second add");

    int shown = host.applied + host.redraws;
    Choose(2);
    controls->OnDeletePlane();
    controls->ShowSelectedPlane();
    EXPECT_GT(host.applied + host.redraws, shown);  // the view is drawn again
    expectAgreement("after deleting the last plane");
    shown = host.applied + host.redraws;
    controls->OnDeletePlane();
    controls->ShowSelectedPlane();
    EXPECT_GT(host.applied + host.redraws, shown);
    EXPECT_EQ(bar.entries, (std::vector<std::wstring>{L"Sliding"}));
    expectAgreement("after deleting the added planes");
    EXPECT_EQ(storage.slots[0][0]->m_visible, 1);  // "Sliding" chosen again, so drawn again
}

TEST_F(PlaneControlsTest, TheHorizontalSlidingPlaneIsNeverDeleted)
{
    Choose(0);
    controls->OnDeletePlane();
    EXPECT_EQ(storage.slots[0].size(), 1u);
    EXPECT_EQ(Positions(0), (std::vector<int>{1}));
    EXPECT_EQ(Set(L"Plane_IJ")->PlaneCount(), 1);
    bar.selection = -1;
    controls->OnDeletePlane();
    EXPECT_EQ(Positions(0).size(), 1u);
}

TEST_F(PlaneControlsTest, VerticalOrientationMakesItsFirstPlaneAndDeleteEmptiesTheLists)
{
    controls->OnPlaneOrientation(1);
    EXPECT_EQ(bar.radio, 1);
    EXPECT_EQ(bar.sliderMax, 4);
    EXPECT_EQ(bar.tick, 5);
    ASSERT_EQ(storage.slots[1].size(), 1u);
    EXPECT_EQ(storage.sliding[1], storage.slots[1][0]);
    EXPECT_EQ(Positions(1), (std::vector<int>{1}));
    EXPECT_EQ(renderer.GetFirstPlaneSet()->GetName(), L"Plane_JK");
    // The IJ sliding plane is hidden while a JK plane moves.
    EXPECT_EQ(storage.sliding[0]->m_visible, 0);
    EXPECT_EQ(storage.slots[1][0]->m_visible, 1);

    controls->OnDeletePlane();
    EXPECT_TRUE(Positions(1).empty());
    EXPECT_TRUE(Numbers(1).empty());
    EXPECT_TRUE(bar.entries.empty());
    EXPECT_EQ(storage.slots[1].size(), 1u);  // its drawable stays in the set, no slot left dangling

    controls->OnPlaneOrientation(0);
    controls->OnPlaneOrientation(1);
    EXPECT_EQ(Positions(1), (std::vector<int>{1}));
    EXPECT_EQ(Set(L"Plane_JK")->PlaneCount(), 1);
}

TEST_F(PlaneControlsTest, SlidingAndFixedPlanesFollowTheListAndTheSlider)
{
    MoveSlider(2);
    controls->OnAddPlane();
    CGLStructuredMeshPlane* sliding = storage.slots[0][0];
    CGLStructuredMeshPlane* fixed = storage.slots[0][1];
    Choose(1);
    EXPECT_EQ(sliding->m_visible, 0);  // a fixed plane chosen hides the sliding plane
    EXPECT_EQ(bar.slider, 2);

    MoveSlider(3);  // the fixed plane moves and its entry is rewritten
    EXPECT_EQ(Positions(0), (std::vector<int>{2, 3}));
    EXPECT_EQ(fixed->m_values, fields->GetScalarField(L"Concentration_IJ_2")->GetValues());
    EXPECT_EQ(bar.entries[1], L"3_A");
    EXPECT_EQ(host.probeLayer, 3);

    Choose(0);  // choosing from the list moves the slider, not a plane
    EXPECT_EQ(bar.slider, 2);
    EXPECT_EQ(bar.positionText, L"2");
    EXPECT_EQ(Positions(0), (std::vector<int>{2, 3}));
    EXPECT_EQ(sliding->m_visible, 1);
    EXPECT_EQ(storage.planeMoved, 1);
}

TEST_F(PlaneControlsTest, MissingLevelFileIsReportedAndNothingMoves)
{
    std::filesystem::remove(folder / "proj_Case-1/proj.fuz");
    orva::ScopedScriptedSeams seams;
    EXPECT_FALSE(controls->PlaneControlsEnabled());
    EXPECT_TRUE(controls->PlaneCommandsEnabled());
    MoveSlider(3);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Error");
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Warning: The vertical distribution file \n" + controls->VerticalFilePath() +
                                             L" can't be found! ");
    EXPECT_EQ(storage.positions[0], 1);
}

TEST_F(PlaneControlsTest, PlotTypesSwitchOnAndOff)
{
    CGLStructuredMeshPlane* p = storage.slots[0][0];
    bar.plotType = 3;  // "Contour Lines" twice: on, then off
    controls->OnSelchangePlotType();
    EXPECT_EQ(p->m_showContours, 1);
    EXPECT_EQ(p->m_contourPlotType, 0);
    controls->OnSelchangePlotType();
    EXPECT_EQ(p->m_showContours, 0);
    EXPECT_EQ(p->m_contourPlotType, -1);

    p->m_contourColorType = 1;
    bar.plotType = 2;
    controls->OnSelchangePlotType();
    EXPECT_EQ(p->m_contourPlotType, 2);
    EXPECT_EQ(p->m_showShading, 0);
    EXPECT_EQ(p->m_contourColorType, 0);
    bar.plotType = 0;
    controls->OnSelchangePlotType();
    EXPECT_EQ(p->m_showShading, 1);
    EXPECT_EQ(p->m_showContours, 0);
    EXPECT_EQ(host.redraws, 4);

    p->m_showVectors = 1;
    EXPECT_EQ(controls->ProjectedVectorState(), (std::pair<bool, bool>{true, false}));
    controls->OnProjectedVector();
    EXPECT_EQ(controls->ProjectedVectorState(), (std::pair<bool, bool>{true, true}));
    EXPECT_EQ(p->m_vectorColorType, 1);
}

}
