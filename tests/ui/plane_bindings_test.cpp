// What the planes draw from after the commands that make the case's arrays anew: mesh edits,
// Undo and Restore, extensions, a save of the edits into a new case, the 3D stack edits, the
// 3D kind chosen with its levels made, and the coastal sheet's re-read of the storm track.
// After each, every array of every plane must be a live array of the case (a freed one is
// what the view would draw next), bound to the field its role names, and the view's shown
// field one of the case's fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "datastore/field_set.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_sheet_request.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "shell/bar_controls.h"
#include "tests/support/result_files.h"
#include "tests/tools_ui/picking_view.h"
#include "tests/ui/coast_case_files.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/plane_bindings_check.h"
#include "tests/ui/shown_text.h"

namespace r = orva::test::results;
using orva::test::DrawnFrom;
using orva::test::ExpectPlanesOnLiveFields;

namespace {

constexpr int kFlowIntermediate = 32775, kVelocityVectors = 32831, kWaveIntermediate = 33127,
              kWaveDirection = 33130, kSedimentDirection = 33170;

class PlaneBindingsTest : public MeshEditSteps<PickingViewTest> {
protected:
    CGLStructuredMeshPlane& CasePlane() { return *view->m_renderer->GetFirstPlaneSet()->GetFirstPlane(); }
    // The case's intermediate flow result: a velocity that grows along I, loaded as the
    // user loads it from the Visualization menu.
    void LoadFlowResult()
    {
        const r::NodeTypes nodes = MeshNodeTypes();
        folder.WriteFile("river_reach/river_reach_Case-1/river_reach.mdw",
                         r::FlowResultText(nodes, {1800, 0.5, nodes.RecordCount()}, [](int, int i, int j) {
                             r::FlowValues v;
                             v.u = 0.2f + 0.01f * float(i);
                             v.v = 0.05f;
                             v.surface = 99.5f + 0.001f * float(j);
                             v.bed = 97.0f;
                             return v;
                         }));
        Command(kFlowIntermediate);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().front());
        ASSERT_EQ(view->Global().m_flowResultState, 2);
    }
    // Steps that leave the mesh `ni` by `nj`, each followed by `check`.
    struct SizedStep {
        const char* name;
        std::function<void()> step;
        int ni, nj;
    };
    void RunSteps(const std::vector<SizedStep>& steps, const std::function<void(const std::string&)>& check)
    {
        for (const SizedStep& s : steps) {
            s.step();
            ASSERT_EQ(Mesh().GetI(), s.ni) << s.name;
            ASSERT_EQ(Mesh().GetJ(), s.nj) << s.name;
            check(s.name);
        }
    }
    // After a step: every plane on live arrays, the case plane's arrows still the pair
    // `u`, `v`, and a paint of the view reading them.
    void ExpectBound(const std::string& step, const std::wstring& u, const std::wstring& v, bool flow = true)
    {
        SCOPED_TRACE(step);
        ExpectPlanesOnLiveFields(*view);
        orva::test::ExpectShownFieldLive(*view);
        EXPECT_EQ(DrawnFrom(*view, CasePlane(), "u"), u);
        EXPECT_EQ(DrawnFrom(*view, CasePlane(), "v"), v);
        EXPECT_EQ(DrawnFrom(*view, CasePlane(), "depth"), flow ? L"Water Depth" : L"");
        EXPECT_EQ(DrawnFrom(*view, CasePlane(), "z"), flow ? L"Water Surface" : L"Initial Water Surface");
        EXPECT_EQ(DrawnFrom(*view, CasePlane(), "nodes"), L"mesh " + view->Global().m_projectKey + L" nodes");
        view->OnDraw();
        orva::test::PumpEvents(1);
    }
};

}

// Every line edit, its Undo and Restore, and both extensions make the fields' arrays anew;
// the velocity arrows shown before stay bound to the velocity of the edited mesh.
TEST_F(PlaneBindingsTest, TwoDEditsRebindTheVelocityArrowsWithEveryArray)
{
    LoadFlowResult();
    Command(kVelocityVectors);
    ASSERT_EQ(CasePlane().m_showVectors, 1);
    const std::wstring U = L"U Velocity (x)", V = L"V Velocity (y)";
    ExpectBound("result loaded", U, V);
    const int I = Mesh().GetI(), J = Mesh().GetJ();

    RunSteps({
        {"add an I line", [&] { LineTool(kAddILine, I / 2, J / 2); }, I + 1, J},
        {"add another I line", [&] { LineTool(kAddILine, 2, J / 3); }, I + 2, J},
        {"undo", [&] { Command(kUndo); }, I + 1, J},
        {"restore", [&] { Command(kRestore); }, I + 2, J},
        {"delete a J line", [&] { LineTool(kDeleteJLine, 1, J / 2); }, I + 2, J - 1},
        {"add a J line", [&] { LineTool(kAddJLine, 1, J / 4); }, I + 2, J},
        {"delete an I line", [&] { LineTool(kDeleteILine, 3, J / 2); }, I + 1, J},
        {"extend upstream", [&] { Extend(kExtendUpstream, 3); }, I + 1, J + 3},
        {"extend downstream", [&] { Extend(kExtendDownstream, 2); }, I + 1, J + 5},
        {"undo the extension", [&] { Command(kUndo); }, I + 1, J + 3},
        {"restore the extension", [&] { Command(kRestore); }, I + 1, J + 5},
    }, [&](const std::string& name) { ExpectBound(name, U, V); });

    // The edits saved as a new case: the current one goes back to its saved mesh.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kSaveChangesToNewRun);
    ASSERT_EQ(Mesh().GetI(), I);
    ASSERT_EQ(Mesh().GetJ(), J);
    ExpectBound("saved to a new run", U, V);
}

// The wave and the coastal sediment direction arrows are bound like the velocity.
TEST_F(PlaneBindingsTest, DirectionArrowsFollowTheEditedMesh)
{
    orva::test::WriteWaveAndSedimentResults(MeshNodeTypes(), CaseFile(""));
    Command(kWaveIntermediate);
    seams.messageBox.Clear();
    ASSERT_EQ(view->Global().m_waveResultState, 1);
    const int I = Mesh().GetI(), J = Mesh().GetJ();

    const struct {
        int command;
        const wchar_t *x, *y;
    } arrows[] = {{kWaveDirection, L"X Significant Wave Height", L"Y Significant Wave Height"},
                  {kSedimentDirection, L"X Sediment Transport Rate", L"Y Sediment Transport Rate"}};
    for (const auto& a : arrows) {
        SCOPED_TRACE(orva::Narrow(a.x));
        Command(a.command);
        ASSERT_EQ(CasePlane().m_showVectors, 1);
        ASSERT_EQ(DrawnFrom(*view, CasePlane(), "u"), a.x);
        LineTool(kAddILine, I / 2, J / 2);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        ExpectBound("an I line added", a.x, a.y, false);
        Command(kUndo);
        ExpectBound("undone", a.x, a.y, false);
    }
}

namespace {

constexpr int kCoastalSheet = 33125;

class PlaneBindings3DTest : public PlaneBindingsTest {
protected:
    void ExpectStackBound(const std::string& step)
    {
        SCOPED_TRACE(step);
        orva::test::ExpectStackPlanesBound(*view, true, true);
        orva::test::ExpectShownFieldLive(*view);
        view->OnDraw();
        orva::test::PumpEvents(1);
    }
};

}

// The water depth shown: the case plane keeps the bed elevation, the slice takes the depth.
TEST_F(PlaneBindings3DTest, StackEditsRebindTheCasePlanesDepthAndKeepTheSliceShown)
{
    LoadThreeDFlowResult();
    view->Global().m_scalarVariable = L"Water Depth";
    view->Global().m_vectorVariable.clear();
    view->ApplyDisplayVariable();
    PickPlaneEntry(0);
    Command(kVelocityVectors);
    ExpectStackBound("3D result loaded");
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    RunSteps({
        {"delete an I line", [&] { LineTool(kDeleteILine, I / 2, J / 2); }, I - 1, J},
        {"undo", [&] { Command(kUndo); }, I, J},
        {"restore", [&] { Command(kRestore); }, I - 1, J},
        {"add a J line", [&] { LineTool(kAddJLine, I / 3, J / 3); }, I - 1, J + 1},
        {"undo the J line", [&] { Command(kUndo); }, I - 1, J},
    }, [&](const std::string& name) { ExpectStackBound(name); });
}

// Choosing the 3D kind when the case has no levels: Yes and a layer count make the levels
// and reload the case, which is 3D at once; nothing the view keeps points into the case it
// replaced (the XY plot and the "Display Options" sheet read the shown field).
TEST_F(PlaneBindingsTest, TheThreeDKindWithNewLevelsReloadsAThreeDCase)
{
    ViewServices().inputVerticalLayerCount = [](CORVA_GUIView&, double& value) {
        value = 4;
        return true;
    };
    ASSERT_NE(view->m_displayedField, nullptr);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(33087);
    EXPECT_EQ(view->Global().m_modelKind, 6);
    EXPECT_EQ(view->Global().m_levelCount, 5) << "4 layers on 5 levels";
    EXPECT_TRUE(Checked(33087));
    ExpectPlanesOnLiveFields(*view);
    orva::test::ExpectShownFieldLive(*view);
    orva::test::PumpEvents(3);  // the idle updates of the XY-plot commands
}

// The coastal sheet reads the case's track files, which makes the track series anew: the
// plane that draws the track takes the new series, and no plane keeps the old ones, also
// when the user looks at another orientation of a 3D case.
TEST_F(PlaneBindings3DTest, TheCoastalSheetsReReadOfTheTrackLeavesNoPlaneOnTheOldSeries)
{
    MakeThreeDimensional();
    orva::test::WriteBestTrack(folder / "river_reach/river_reach_Case-1", L"river_reach");
    int runs = 0;
    orva::ScriptedDialog<ParameterSheetRequest> cancel([&](ParameterSheetRequest&) {
        ++runs;
        return orva::kDialogCancel;
    });
    Command(kCoastalSheet);
    ASSERT_EQ(runs, 1);
    ASSERT_FALSE(view->m_planeIJ.empty());
    CGLStructuredMeshPlane& strings = *view->m_planeIJ[0];
    EXPECT_EQ(strings.m_stormTrackCount, 3);
    EXPECT_EQ(DrawnFrom(*view, strings, "storm x"), L"track/TRACK_X");
    ExpectPlanesOnLiveFields(*view);

    // The JK orientation chosen in the "3D Plot Control" bar, then the sheet again.
    ChooseOrientation(g_planeJKRadio);
    ASSERT_EQ(view->m_planeOrientation, 1);
    Command(kCoastalSheet);
    ASSERT_EQ(runs, 2);
    ExpectPlanesOnLiveFields(*view);
    EXPECT_EQ(strings.m_stormTrackCount, 3);
    EXPECT_EQ(DrawnFrom(*view, strings, "storm radius"), L"track/TRACK_R");
    view->OnDraw();
}

// The orientation radios of the "3D Plot Control" bar show the chosen orientation's plane
// at once: its position in the box, its sliding plane drawn and the others' not, the
// legend on its values and the node readout on its plane; a line deleted under the JK
// position leaves no position past the mesh, and Undo none either.
TEST_F(PlaneBindings3DTest, OrientationRadiosShowTheirPlanePositionAndLegendAtOnce)
{
    LoadThreeDFlowResult();
    ASSERT_NE(g_planePositionEdit, nullptr);
    ASSERT_NE(g_planeSlider, nullptr);
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    auto slide = [](int position) {
        g_planeSlider->SetValue(position);
        wxCommandEvent event(wxEVT_SLIDER, g_planeSlider->GetId());
        event.SetEventObject(g_planeSlider);
        g_planeSlider->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(2);
    };
    auto visible = [&](CGLStructuredMeshPlane* plane) { return plane && plane->m_visible != 0; };
    ChooseOrientation(g_planeJKRadio);
    slide(I);
    ASSERT_EQ(view->m_planePositionJK, I);
    ChooseOrientation(g_planeKIRadio);
    slide(3);
    ASSERT_EQ(view->m_planePositionKI, 3);
    ChooseOrientation(g_planeIJRadio);
    slide(2);
    ASSERT_EQ(view->m_planePositionIJ, 2);

    // The pointer rests over node (2, 2) of the view: the world point under it.
    const CWHMeshNode* rest = Mesh().GetNode(1, 1);
    ASSERT_NE(rest, nullptr);
    const wxPoint pointer = PixelOf(rest->m_x, rest->m_y);
    Mouse(wxEVT_MOTION, pointer.x, pointer.y, false);
    orva::test::PumpEvents(1);
    double wx = 0, wy = 0, wz = 0;
    view->ScreenToWorld(pointer.x, pointer.y, wx, wy, wz);
    wx += view->Global().m_originX;
    wy += view->Global().m_originY;
    struct Case {
        wxRadioButton* radio;
        int orientation;
        int position;
    };
    for (const Case& c : {Case{g_planeJKRadio, 1, I}, Case{g_planeKIRadio, 2, 3}, Case{g_planeIJRadio, 0, 2},
                          Case{g_planeKIRadio, 2, 3}, Case{g_planeJKRadio, 1, I}}) {
        SCOPED_TRACE(c.orientation);
        ChooseOrientation(c.radio);
        EXPECT_EQ(view->m_planeOrientation, c.orientation);
        EXPECT_EQ(g_planePositionEdit->GetValue(), std::to_string(c.position));
        EXPECT_EQ(g_planeSlider->GetValue(), c.position);
        EXPECT_EQ(visible(view->m_current3dPlane), c.orientation == 0);
        EXPECT_EQ(visible(view->m_slidingPlaneJK), c.orientation == 1);
        EXPECT_EQ(visible(view->m_slidingPlaneKI), c.orientation == 2);
        // The legend spans the values of the plane on show, and the readout reads them.
        CGLStructuredMeshPlane* shown = c.orientation == 0 ? view->m_current3dPlane
                                        : c.orientation == 1 ? view->m_slidingPlaneJK
                                                             : view->m_slidingPlaneKI;
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(view->m_renderer->Legend(), nullptr);
        EXPECT_DOUBLE_EQ(view->m_renderer->Legend()->m_minimum, shown->m_rangeMin);
        EXPECT_DOUBLE_EQ(view->m_renderer->Legend()->m_maximum, shown->m_rangeMax);
        EXPECT_TRUE(orva::test::ShowsText(frame->GetStatusBar()->GetStatusText(3), shown->GetCursorValueText(wx, wy)));
    }

    // The last I line deleted under the JK plane, then undone.
    LineTool(kDeleteILine, I / 2, J / 2);
    ASSERT_EQ(Mesh().GetI(), I - 1);
    ChooseOrientation(g_planeJKRadio);
    EXPECT_LE(view->m_planePositionJK, I - 1);
    EXPECT_EQ(g_planePositionEdit->GetValue(), std::to_string(view->m_planePositionJK));
    Command(kUndo);
    ASSERT_EQ(Mesh().GetI(), I);
    ChooseOrientation(g_planeJKRadio);
    EXPECT_LE(view->m_planePositionJK, I);
    EXPECT_EQ(g_planePositionEdit->GetValue(), std::to_string(view->m_planePositionJK));
    EXPECT_EQ(g_planeSlider->GetValue(), view->m_planePositionJK);
}
