// The road of mesh edits over a shown flow result, on a copy of the example through the real
// frame: the run's final result opened from the project tree with its velocity arrows,
// streamlines and contour lines shown; every mesh edit (an I and a J line added, deleted and
// moved, a node moved, the mesh extended up- and downstream) undone and restored; edits
// over frames of the run's history; the edits saved to the current and to a new case; a
// local mesh made and loaded. After each step every array a plane draws from is a live
// array of the case, and the picture is the one a fresh load of the same data draws.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "datastore/field_set.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "tests/support/build_paths.h"
#include "tests/ui/coast_case_files.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/plane_bindings_check.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/roads/road_run.h"

namespace {

constexpr int kVectors = 32831, kStreamlines = 33112, kContourLines = 32835, kAddLocalMesh = 33139,
              kWaveIntermediate = 33127, kWaveDirection = 33130, kSedimentDirection = 33170;

class EditResultsRoad : public MeshEditSteps<RoadRunTest> {
protected:
    CGLStructuredMeshPlane& CasePlane() { return *view->m_renderer->GetFirstPlaneSet()->GetFirstPlane(); }
    int ViewPixels() const { return view->Global().m_viewportWidth * view->Global().m_viewportHeight; }

    // Every plane on live arrays of the case; the case plane's arrows and streamlines drawn
    // from the velocity, its contours from the shown field.
    void ExpectBound()
    {
        orva::test::ExpectPlanesOnLiveFields(*view);
        CGLStructuredMeshPlane& plane = CasePlane();
        EXPECT_EQ(orva::test::DrawnFrom(*view, plane, "u"), L"U Velocity (x)");
        EXPECT_EQ(orva::test::DrawnFrom(*view, plane, "v"), L"V Velocity (y)");
        EXPECT_EQ(orva::test::DrawnFrom(*view, plane, "values"), view->Global().m_scalarVariable);
        EXPECT_EQ(plane.m_showVectors, 1);
        EXPECT_EQ(plane.m_showStreamlines, 1);
        EXPECT_TRUE(plane.HasStreamlines()) << "the shown streamlines are traced on the mesh";
        if (view->m_displayedField) {
            CWHFieldSet* fields = view->m_wareHouse->GetDataSet(0)->GetFieldSet(view->Global().m_projectKey);
            EXPECT_EQ(view->m_displayedField, fields->GetScalarField(view->Global().m_scalarVariable));
        }
    }

    // One edit, then Undo (the picture of the data before it), Restore (the picture of the
    // edited data), and Undo again, so that the next edit starts from the loaded mesh.
    void EditUndoRestore(const std::string& name, const std::function<void()>& edit, int di, int dj,
                         const std::vector<unsigned char>& loaded)
    {
        const int I = Mesh().GetI(), J = Mesh().GetJ();
        std::vector<unsigned char> edited;
        Step(name, [&] {
            edit();
            ASSERT_EQ(Mesh().GetI(), I + di);
            ASSERT_EQ(Mesh().GetJ(), J + dj);
            ASSERT_GT(view->m_undoIndex, 0) << "one edit record";
            ExpectBound();
            edited = Pixels();
        });
        Step(name + ", undone", [&] {
            Command(kUndo);
            ASSERT_EQ(Mesh().GetI(), I);
            ExpectBound();
            orva::test::ExpectSamePicture(loaded, Pixels(), ViewPixels(), "undone, as loaded");
        });
        Step(name + ", restored", [&] {
            ASSERT_TRUE(Enabled(kRestore));
            Command(kRestore);
            ASSERT_EQ(Mesh().GetJ(), J + dj);
            ExpectBound();
            orva::test::ExpectSamePicture(edited, Pixels(), ViewPixels(), "restored, as edited");
        });
        Step(name + ", undone again", [&] {
            Command(kUndo);
            ASSERT_EQ(Mesh().GetJ(), J);
            ExpectBound();
        });
    }

    // The frame the history player shows next is `frame`.
    void ShowFrame(int frame)
    {
        Type(kCurrentFrameBox, std::to_string(frame - 1));
        Tool(kNext);
        ASSERT_EQ(Box(kCurrentFrameBox), std::to_string(frame));
    }
    // While the mesh's size is not the history's, the next frame is refused with a message
    // and the frame shown stays.
    void ExpectNextFrameRefused()
    {
        const std::string shown = Box(kCurrentFrameBox);
        seams.messageBox.Clear();
        Tool(kNext);
        EXPECT_EQ(Box(kCurrentFrameBox), shown);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"since its grid lines were edited"), std::wstring::npos);
        seams.messageBox.Clear();
    }


    // What the road shows: the water depth with the arrows, streamlines and contour lines.
    void ShowTheOverlays()
    {
        ShowVariable(L"Water Depth");
        CGLStructuredMeshPlane& plane = CasePlane();
        if (!plane.m_showVectors)
            Command(kVectors);
        // A result read anew leaves the switch on with nothing traced: off and on again.
        if (plane.m_showStreamlines && !plane.HasStreamlines())
            Command(kStreamlines);
        if (!plane.m_showStreamlines)
            Command(kStreamlines);
        if (!(plane.m_showContours && plane.m_contourPlotType == 0))
            Command(kContourLines);
        ASSERT_EQ(plane.m_showVectors, 1);
        ASSERT_EQ(plane.m_showStreamlines, 1);
        ASSERT_EQ(plane.m_showContours, 1);
        ASSERT_EQ(plane.m_contourPlotType, 0) << "contour lines";
    }
};

}

TEST_F(EditResultsRoad, EditsUndoneAndRestoredOverAShownResultDrawWhatAFreshLoadDraws)
{
    std::vector<unsigned char> loaded;
    int I = 0, J = 0;
    Step("the run's result with arrows, streamlines and contours", [&] {
        OpenRunResultFromTheTree();
        ShowTheOverlays();
        I = Mesh().GetI();
        J = Mesh().GetJ();
        ExpectBound();
        loaded = Pixels();
    });

    // Edits over the run's history (opened before any edit: a case with edits opens no
    // history): a frame of the edited mesh is refused (the history's frames hold the
    // unedited mesh's nodes), then after Undo the frame draws what it drew before the edit.
    // A plane's z range only widens between two fits of the view to the mesh (an edit fits
    // it again): so the first frame drawn after an Undo is the picture every later Undo
    // draws again, and the values shown are the frame's.
    std::vector<unsigned char> fifth;
    Step("the run's history on frame 5", [&] {
        seams.messageBox.Clear();
        OpenHistoryFromTheTree();
        ShowTheOverlays();
        ShowFrame(5);
        EXPECT_NEAR(Shown(I / 2, J / 2), DepthAt(5, I / 2, J / 2), 1e-4);
        orva::test::ExpectPlanesOnLiveFields(*view);
    });
    const struct {
        const char* name;
        std::function<void()> edit;
    } historyEdits[] = {
        {"an I line added over the history", [&] { LineTool(kAddILine, I / 2, J / 2); }},
        {"a J line deleted over the history", [&] { LineTool(kDeleteJLine, I / 2, J / 3); }},
        {"the mesh extended over the history", [&] { Extend(kExtendDownstream, 2); }},
    };
    for (const auto& e : historyEdits) {
        Step(e.name, [&] {
            e.edit();
            ASSERT_NE(Mesh().GetI() * Mesh().GetJ(), I * J);
            orva::test::ExpectPlanesOnLiveFields(*view);
            ExpectNextFrameRefused();
            orva::test::ExpectPlanesOnLiveFields(*view);
        });
        Step(std::string(e.name) + ", undone, frame 5 again", [&] {
            Command(kUndo);
            ASSERT_EQ(Mesh().GetI() * Mesh().GetJ(), I * J);
            orva::test::ExpectPlanesOnLiveFields(*view);
            ShowFrame(5);
            orva::test::ExpectPlanesOnLiveFields(*view);
            for (auto [i, j] : {std::pair{2, 10}, std::pair{I / 2, J / 2}, std::pair{I - 3, J - 10}})
                EXPECT_NEAR(Shown(i, j), DepthAt(5, i, j), 1e-4) << i << " " << j;
            if (fifth.empty())
                fifth = Pixels();
            else
                orva::test::ExpectSamePicture(fifth, Pixels(), ViewPixels(), "frame 5 after Undo");
        });
        Step(std::string(e.name) + ", restored, the next frame refused", [&] {
            Command(kRestore);
            ExpectNextFrameRefused();
            orva::test::ExpectPlanesOnLiveFields(*view);
            Command(kUndo);
            orva::test::ExpectPlanesOnLiveFields(*view);
        });
    }

    // The final result opened again after the edits over the history shows the result;
    // every mesh edit over it, undone and restored, draws what the first load drew (the
    // edit fits the view to the mesh again, as a load does).
    Step("the run's result opened again", [&] {
        seams.messageBox.Clear();
        OpenRunResultFromTheTree();
        ShowTheOverlays();
        ExpectBound();
        for (auto [i, j] : {std::pair{2, 10}, std::pair{I / 2, J / 2}, std::pair{I - 3, J - 10}})
            EXPECT_NEAR(Shown(i, j), DepthAt(kRunFrames, i, j), 1e-4) << i << " " << j;
    });
    EditUndoRestore("an I line added", [&] { LineTool(kAddILine, I / 2, J / 2); }, 1, 0, loaded);
    EditUndoRestore("an I line deleted", [&] { LineTool(kDeleteILine, 3, J / 3); }, -1, 0, loaded);
    EditUndoRestore("a J line added", [&] { LineTool(kAddJLine, I / 3, J / 4); }, 0, 1, loaded);
    EditUndoRestore("a J line deleted", [&] { LineTool(kDeleteJLine, I / 2, 2 * J / 3); }, 0, -1, loaded);
    EditUndoRestore("an I line moved", [&] {
        Command(kMoveILine);
        Drag(PixelIn(5, J / 2, 0.85, 0.5), PixelIn(5, J / 2, 0.4, 0.5));
    }, 0, 0, loaded);
    EditUndoRestore("a J line moved", [&] {
        Command(kMoveJLine);
        Drag(PixelIn(I / 2, 40, 0.5, 0.1), PixelIn(I / 2, 40, 0.5, 0.6));
    }, 0, 0, loaded);
    EditUndoRestore("a node moved", [&] {
        Command(kMoveNode);
        Drag(PixelIn(8, 60, 0.1, 0.1), PixelIn(8, 60, 0.4, 0.3));
    }, 0, 0, loaded);
    EditUndoRestore("the mesh extended upstream", [&] { Extend(kExtendUpstream, 3); }, 0, 3, loaded);
    EditUndoRestore("the mesh extended downstream", [&] { Extend(kExtendDownstream, 2); }, 0, 2, loaded);

    std::vector<unsigned char> moved;
    Step("a node moved and saved to the current case", [&] {
        Command(kMoveNode);
        Drag(PixelIn(6, 90, 0.1, 0.1), PixelIn(6, 90, 0.3, 0.4));
        ASSERT_GT(view->m_undoIndex, 0);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        ASSERT_TRUE(Enabled(kSaveChangesToCurrentRun));
        Command(kSaveChangesToCurrentRun);
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to save the changes to Case-1 ?");
        seams.messageBox.Clear();
        EXPECT_EQ(view->m_editRecordCount, 0);
        ExpectBound();
        moved = Pixels();
    });
    Step("the saved case loaded again", [&] {
        LoadTheCaseAgain();
        orva::test::ExpectPlanesOnLiveFields(*view);
        ShowTheOverlays();
        ExpectBound();
        orva::test::ExpectSamePicture(moved, Pixels(), ViewPixels(), "the saved case loaded again");
    });
    Step("a J line added and saved to a new case", [&] {
        const std::vector<unsigned char> before = Pixels();
        LineTool(kAddJLine, I / 2, J / 2);
        ASSERT_EQ(Mesh().GetJ(), J + 1);
        ExpectBound();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToNewRun);
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        seams.messageBox.Clear();
        EXPECT_EQ(Mesh().GetJ(), J) << "the current case goes back to its saved mesh";
        ExpectBound();
        orva::test::ExpectSamePicture(before, Pixels(), ViewPixels(), "back to the saved case");
    });

    // A local mesh: the window picked with the mouse, refined into its local case and
    // opened by a second instance of the program (a stand-in in the install folder).
    Step("a local mesh made and loaded", [&] {
        const std::string install = folder / "install";
        ASSERT_TRUE(orva::MakeDirectories(install));
        ASSERT_TRUE(orva::CopyFileTo(orva::test::ArgvRecorderProgram(), install + "/ORVA_GUI_64", true));
        chmod((install + "/ORVA_GUI_64").c_str(), 0755);
        setenv(orva::SettingsStore::kInstallFolderEnvironment, (install + "/orva2d").c_str(), 1);
        Command(kAddLocalMesh);
        Click(3, 20);
        Click(9, 32);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        orva::test::ExpectPlanesOnLiveFields(*view);
        LoadLocalMesh(1, 2, 2);
        const std::string recorded = install + "/recorded_start.txt";
        for (int k = 0; k < 500 && orva::FileSize(recorded) <= 0; ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        unsetenv(orva::SettingsStore::kInstallFolderEnvironment);
        EXPECT_GT(orva::FileSize(recorded), 0) << "the second instance was started";
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectBound();
        view->OnDraw();
    });

    // The wave and coastal-sediment results' direction arrows, bound like the velocity: an
    // I line added under each, undone (the picture before it) and restored (the edited one).
    Step("the wave and sediment intermediate results loaded", [&] {
        orva::test::WriteWaveAndSedimentResults(MeshNodeTypes(), CaseFile(""));
        Command(kWaveIntermediate);
        seams.messageBox.Clear();
        ASSERT_EQ(view->Global().m_waveResultState, 1);
        orva::test::ExpectPlanesOnLiveFields(*view);
    });
    const struct {
        const char* name;
        int command;
        const wchar_t *x, *y;
    } arrows[] = {{"the wave direction", kWaveDirection, L"X Significant Wave Height", L"Y Significant Wave Height"},
                  {"the sediment transport direction", kSedimentDirection, L"X Sediment Transport Rate",
                   L"Y Sediment Transport Rate"}};
    for (const auto& a : arrows) {
        auto expectArrows = [&] {
            orva::test::ExpectPlanesOnLiveFields(*view);
            orva::test::ExpectShownFieldLive(*view);
            EXPECT_EQ(CasePlane().m_showVectors, 1);
            EXPECT_EQ(orva::test::DrawnFrom(*view, CasePlane(), "u"), a.x);
            EXPECT_EQ(orva::test::DrawnFrom(*view, CasePlane(), "v"), a.y);
        };
        std::vector<unsigned char> before, edited;
        Step(std::string(a.name) + " shown", [&] {
            Command(a.command);
            expectArrows();
            before = Pixels();
        });
        Step(std::string(a.name) + ", an I line added", [&] {
            const int ni = Mesh().GetI();
            LineTool(kAddILine, ni / 2, J / 2);
            ASSERT_EQ(Mesh().GetI(), ni + 1);
            expectArrows();
            edited = Pixels();
        });
        Step(std::string(a.name) + ", undone and restored", [&] {
            Command(kUndo);
            expectArrows();
            orva::test::ExpectSamePicture(before, Pixels(), ViewPixels(), "undone, as before");
            Command(kRestore);
            expectArrows();
            orva::test::ExpectSamePicture(edited, Pixels(), ViewPixels(), "restored, as edited");
            Command(kUndo);
            expectArrows();
        });
    }
}
