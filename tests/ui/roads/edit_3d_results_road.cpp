// The road of mesh edits on a 3D case with a shown 3D flow result, through the real frame:
// the example made 3D, the run's 3D result loaded with the case, a plane of each kind
// shown (the horizontal slice with its velocity arrows, a JK and a KI section); an I line
// deleted, a J line added, a level inserted and one deleted through the "Vertical
// Distribution" editor, each undone and restored; the edits saved to a new and to the
// current case. After each step every array a plane draws from is a live array of the case,
// the case plane keeps its water depth and the current plane the slice the user looks at,
// and an undone edit draws what the case drew before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_sheet_request.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/bar_controls.h"
#include "shell/main_frame.h"
#include "tests/ui/coast_case_files.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/plane_bindings_check.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/vertical_distribution_steps.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/roads/road_view.h"

namespace {

constexpr int kVectors = 32831, kAddPlane = 33081, kThreeDKind = 33087,
              kCoastalSheet = 33125;

class Edit3DResultsRoad : public VerticalDistributionSteps<MeshEditSteps<RoadViewTest>> {
protected:
    int ViewPixels() const { return view->Global().m_viewportWidth * view->Global().m_viewportHeight; }

    // Every plane on live arrays, the case plane with its bed and water depth, the slice the
    // user looks at with the variable and the velocity of its level, and the sections on
    // their meshes.
    void ExpectBound()
    {
        orva::test::ExpectStackPlanesBound(*view, true, true);
        for (const std::vector<CGLStructuredMeshPlane*>* kind : {&view->m_planeJK, &view->m_planeKI}) {
            int shown = 0;
            for (const CGLStructuredMeshPlane* plane : *kind)
                if (plane) {
                    ++shown;
                    EXPECT_NE(orva::test::DrawnFrom(*view, *plane, "nodes"), L"") << "a section without its mesh";
                }
            EXPECT_GT(shown, 0) << "a section of each kind is shown";
        }
    }

    // A fixed plane of the orientation whose radio is `radio`, at `position` of the bar.
    void AddPlaneAt(wxRadioButton* radio, int position)
    {
        ChooseOrientation(radio);
        ASSERT_NE(g_planeSlider, nullptr);
        g_planeSlider->SetValue(position);
        g_planePositionEdit->SetValue(std::to_string(position));
        orva::test::PumpEvents(1);
        Command(kAddPlane);
    }


    // One edit, then Undo, Restore and Undo again. The plot bar goes through the
    // orientations `visits` after each (the edit rebuilds it so, and the user comes back to
    // the horizontal planes): the case is first drawn after the same visits, so that an
    // undone edit draws what the case drew before it, and a restored one what the edit drew.
    void EditUndoRestore(const std::string& name, const std::function<void()>& edit,
                         const std::vector<wxRadioButton*>& visits)
    {
        const CGlobalData& g = view->Global();
        const int I = g.m_meshImax, J = g.m_meshJmax, L = g.m_levelCount;
        auto same = [&] { return g.m_meshImax == I && g.m_meshJmax == J && g.m_levelCount == L; };
        std::vector<unsigned char> before, edited;
        Step(name + ": the case before", [&] {
            for (wxRadioButton* radio : visits)
                ChooseOrientation(radio);
            ExpectBound();
            before = Pixels();
        });
        Step(name, [&] {
            edit();
            ASSERT_FALSE(same()) << "the edit changed the stack";
            ASSERT_GT(view->m_undoIndex, 0);
            ExpectBound();
            BackToTheHorizontalPlanes();
            ExpectBound();
            edited = Pixels();
        });
        Step(name + ", undone", [&] {
            Command(kUndo);
            ASSERT_TRUE(same());
            ExpectBound();
            BackToTheHorizontalPlanes();
            orva::test::ExpectSamePicture(before, Pixels(), ViewPixels(), "undone, as before");
        });
        Step(name + ", restored", [&] {
            ASSERT_TRUE(Enabled(kRestore));
            Command(kRestore);
            ASSERT_FALSE(same());
            ExpectBound();
            BackToTheHorizontalPlanes();
            orva::test::ExpectSamePicture(edited, Pixels(), ViewPixels(), "restored, as edited");
        });
        Step(name + ", undone again", [&] {
            Command(kUndo);
            ASSERT_TRUE(same());
            ExpectBound();
            BackToTheHorizontalPlanes();
            orva::test::ExpectSamePicture(before, Pixels(), ViewPixels(), "undone again, as before");
        });
    }
};

}

TEST_F(Edit3DResultsRoad, StackEditsUndoneAndRestoredKeepEveryPlaneOnTheCase)
{
    int I = 0, J = 0;
    Step("the example made 3D, its levels made at the \"create it?\" question", [&] {
        MakeThreeDimensional();
        EXPECT_TRUE(Checked(kThreeDKind)) << "the case is 3D after one choice of the kind";
        orva::test::ExpectPlanesOnLiveFields(*view);
        orva::test::ExpectShownFieldLive(*view);
        orva::test::PumpEvents(3);  // the idle updates of the XY-plot commands read the shown field
    });
    Step("the 3D case with its 3D flow result", [&] {
        LoadThreeDFlowResultOfTheCase();
        I = view->Global().m_meshImax;
        J = view->Global().m_meshJmax;
    });
    Step("a plane of each kind, arrows on the slice", [&] {
        AddPlaneAt(g_planeJKRadio, I / 2);
        AddPlaneAt(g_planeKIRadio, J / 2);
        ChooseOrientation(g_planeIJRadio);
        ASSERT_EQ(view->m_planeOrientation, 0);
        ShowVariable(L"Water Depth");
        PickPlaneEntry(0);
        Command(kVectors);
        ASSERT_NE(view->m_renderer->CurrentPlane(), nullptr);
        EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showVectors, 1);
        ExpectBound();
    });

    EditUndoRestore("an I line deleted", [&] { LineTool(kDeleteILine, I / 3, J / 2); },
                    {g_planeJKRadio, g_planeIJRadio});
    EditUndoRestore("a J line added", [&] { LineTool(kAddJLine, I / 2, J / 3); }, {g_planeKIRadio, g_planeIJRadio});
    EditUndoRestore("a level inserted", [&] {
        AddSurface();
        EXPECT_EQ(view->Global().m_levelCount, 4);
    }, {g_planeIJRadio, g_planeJKRadio, g_planeKIRadio, g_planeIJRadio});
    Step("a level inserted, the top level shown, undone: no position past the levels left", [&] {
        AddSurface();
        ASSERT_EQ(view->Global().m_levelCount, 4);
        BackToTheHorizontalPlanes();
        g_planeSlider->SetValue(4);
        g_planePositionEdit->SetValue("4");
        orva::test::PumpEvents(1);
        ASSERT_EQ(view->m_planePositionIJ, 4);
        Command(kUndo);
        ASSERT_EQ(view->Global().m_levelCount, 3);
        // What the bar shows right after the Undo, and after the user comes back to it.
        for (int visit = 0; visit < 2; ++visit) {
            SCOPED_TRACE(visit);
            EXPECT_LE(view->m_planePositionIJ, 3);
            if (view->m_planeOrientation == 0) {
                EXPECT_EQ(g_planePositionEdit->GetValue(), std::to_string(view->m_planePositionIJ));
                EXPECT_EQ(g_planeSlider->GetValue(), view->m_planePositionIJ);
                EXPECT_EQ(g_planeSlider->GetMax(), 3);
            }
            ExpectBound();
            BackToTheHorizontalPlanes();
        }
    });
    EditUndoRestore("a level deleted", [&] {
        DeleteSurface();
        EXPECT_EQ(view->Global().m_levelCount, 2);
    }, {g_planeIJRadio, g_planeJKRadio, g_planeKIRadio, g_planeIJRadio});

    Step("a J line added and saved to a new case", [&] {
        ChooseOrientation(g_planeKIRadio);
        ChooseOrientation(g_planeIJRadio);
        const std::vector<unsigned char> before = Pixels();
        LineTool(kAddJLine, I / 2, J / 2);
        ASSERT_EQ(view->Global().m_meshJmax, J + 1);
        ExpectBound();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToNewRun);
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        seams.messageBox.Clear();
        EXPECT_EQ(view->Global().m_meshJmax, J) << "the current case goes back to its saved stack";
        ExpectBound();
        BackToTheHorizontalPlanes();
        orva::test::ExpectSamePicture(before, Pixels(), ViewPixels(), "back to the saved case");
    });
    Step("an I line deleted and saved to the current case", [&] {
        LineTool(kDeleteILine, I / 2, J / 2);
        ASSERT_EQ(view->Global().m_meshImax, I - 1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToCurrentRun);
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"The mesh size (Imax * Jmax) is changed"), std::wstring::npos);
        seams.messageBox.Clear();
        EXPECT_EQ(view->m_editRecordCount, 0);
        orva::test::ExpectPlanesOnLiveFields(*view);
    });
    Step("the saved case loaded again", [&] {
        LoadTheCaseAgain();
        seams.messageBox.Clear();
        EXPECT_EQ(view->Global().m_meshImax, I - 1);
        orva::test::ExpectPlanesOnLiveFields(*view);
        view->OnDraw();
    });

    // The storm track drawn from the case's best track, which every read of the coastal
    // files makes anew: the plane follows the new series on every orientation, over an
    // edit and its Undo, and over a load of the case.
    int sheets = 0;
    orva::ScriptedDialog<ParameterSheetRequest> cancel([&](ParameterSheetRequest&) {
        ++sheets;
        return orva::kDialogCancel;
    });
    auto expectTrack = [&](const char* slot, const wchar_t* series) {
        orva::test::ExpectPlanesOnLiveFields(*view);
        ASSERT_FALSE(view->m_planeIJ.empty());
        EXPECT_EQ(view->m_planeIJ[0]->m_stormTrackCount, 3);
        EXPECT_EQ(orva::test::DrawnFrom(*view, *view->m_planeIJ[0], slot), series);
    };
    Step("the coastal sheet reads the case's storm track", [&] {
        orva::test::WriteBestTrack(folder / "river_reach/river_reach_Case-1", L"river_reach");
        Command(kCoastalSheet);
        ASSERT_EQ(sheets, 1);
        expectTrack("storm x", L"track/TRACK_X");
        view->OnDraw();
    });
    Step("the track read again on the JK sections", [&] {
        ChooseOrientation(g_planeJKRadio);
        Command(kCoastalSheet);
        ASSERT_EQ(sheets, 2);
        expectTrack("storm radius", L"track/TRACK_R");
        view->OnDraw();
    });
    Step("an I line deleted and undone under the track", [&] {
        BackToTheHorizontalPlanes();
        const int before = view->Global().m_meshImax;
        LineTool(kDeleteILine, I / 3, J / 2);
        ASSERT_EQ(view->Global().m_meshImax, before - 1);
        expectTrack("storm x", L"track/TRACK_X");
        Command(kUndo);
        ASSERT_EQ(view->Global().m_meshImax, before);
        expectTrack("storm radius", L"track/TRACK_R");
        view->OnDraw();
    });
    Step("the case loaded again with its track", [&] {
        LoadTheCaseAgain();
        seams.messageBox.Clear();
        orva::test::ExpectPlanesOnLiveFields(*view);  // the old record's series are gone
        view->OnDraw();
        Command(kCoastalSheet);
        ASSERT_EQ(sheets, 3);
        expectTrack("storm x", L"track/TRACK_X");
        view->OnDraw();
    });
}

// The readout of the horizontal plane on the top level gives the top level's elevation of
// the node under the mouse, before and after a surface below it is deleted (the plane stays
// on the top, one level lower), and after the Undo, without the slider being touched.
TEST_F(Edit3DResultsRoad, TheTopPlanesReadoutGivesItsOwnLevelsElevation)
{
    const int i = 4, j = 40;
    auto readout = [&] {
        Mouse(wxEVT_MOTION, NodePixel(i, j).x, NodePixel(i, j).y, false);
        orva::test::PumpEvents(1);
        return frame->GetStatusBar()->GetStatusText(CMainFrame::kPointInfoPane).ToStdWstring();
    };
    // The readout names the node and the elevation of level `level` (1-based) there.
    auto expectTopLevel = [&] {
        const int level = view->Global().m_levelCount;
        ASSERT_EQ(view->m_planePositionIJ, level) << "the plane is on the top level";
        const CWHStructuredMesh* mesh =
            view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(L"Mesh_IJ_" + std::to_wstring(level - 1));
        ASSERT_NE(mesh, nullptr);
        const std::wstring text = readout();
        EXPECT_TRUE(orva::test::ShowsText(text, L"I = " + std::to_wstring(i + 1) + L"  J = " + std::to_wstring(j + 1),
                                          orva::test::TextMatch::Part));
        EXPECT_TRUE(orva::test::ShowsText(text, L"Z = " + orva::Widen(orva::FormatFixed(mesh->GetNode(i, j)->m_z, 6)),
                                          orva::test::TextMatch::Part))
            << " level " << level;
    };
    Step("the 3D case with its result, the horizontal plane moved to the top level", [&] {
        MakeThreeDimensional();
        LoadThreeDFlowResultOfTheCase();
        MovePlaneSlider(view->Global().m_levelCount);
        expectTopLevel();
    });
    Step("the lowest inner surface deleted: the plane on the new top level", [&] {
        DeleteSurface();
        ASSERT_EQ(view->Global().m_levelCount, 2);
        BackToTheHorizontalPlanes();
        expectTopLevel();
    });
    Step("undone: the plane stays on its level, now the middle one", [&] {
        Command(kUndo);
        ASSERT_EQ(view->Global().m_levelCount, 3);
        BackToTheHorizontalPlanes();
        ASSERT_EQ(view->m_planePositionIJ, 2);
        MovePlaneSlider(3);
        expectTopLevel();
    });
}
