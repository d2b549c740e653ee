// The road of a user who edits the mesh while a history is open, on the example's run
// through the real frame: while the mesh's I or J count is not the one the history was
// written for, the player's frame commands are refused with a message that says why, and
// box, slider, view and time stay on the frame shown; a node move or an Undo lets it play
// again. In the 3D kind a history the pending edits kept from loading is told. Before each
// step every file of the project is hashed and the files the step changed compared with
// the step's list (none: no step here saves anything).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/slider.h>

#include "playback/history_player_model.h"
#include "platform/number_format.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/road_run.h"

namespace {

using Names = std::vector<std::string>;

constexpr int kAddILine = 32888, kDeleteJLine = 32887, kMoveNode = 32892, kUndo = 32897,
              kPrevious = CHistoryPlayerModel::kPreviousFrame, kLast = CHistoryPlayerModel::kLastFrame,
              kFlowHistoryFile = 32777;

class PlayerEditsRoad : public MeshEditSteps<RoadRunTest> {
protected:
    std::filesystem::path Project() const { return folder / "river_reach"; }
    // `step` between two readings of every file of the project; the files it changed are
    // `expected`.
    void Changes(const Names& expected, const std::function<void()>& step)
    {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(Project());
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(Project())), expected);
    }
    // What the player and the view show: the frame in box and slider, the time title and
    // the depth at a node away from the edits.
    struct OnScreen {
        std::string box;
        int slider = 0;
        std::wstring time;
        double depth = 0;
        bool operator==(const OnScreen&) const = default;
    };
    OnScreen Now()
    {
        OnScreen s;
        s.box = Box(kCurrentFrameBox);
        s.slider = view->HistoryPlayer() ? view->HistoryPlayer()->Slider()->GetValue() : -1;
        s.time = Title(1);
        s.depth = RoadRunTest::Shown(2, 3);
        return s;
    }
    // The frame shown is frame `frame` of the run's history.
    void ExpectFrame(int frame)
    {
        EXPECT_EQ(Box(kCurrentFrameBox), std::to_string(frame));
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), frame);
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * frame));
        EXPECT_NEAR(RoadRunTest::Shown(2, 3), DepthAt(frame, 2, 3), 1e-4);
    }
    // The player's refusals since the last clear.
    int Refusals() const
    {
        int n = 0;
        for (const auto& call : seams.messageBox.Calls())
            n += call.caption == CHistoryPlayerModel::kErrorCaption &&
                 call.text.find(L"since its grid lines were edited") != std::wstring::npos;
        return n;
    }
};

}

TEST_F(PlayerEditsRoad, TheFrameCommandsAreRefusedWhileTheMeshIsNotTheHistorysOne)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    Step("the run's result, then its flow history opened from the tree and stepped to frame 3", [&] {
        Changes({}, [&] {
            OpenRunResultFromTheTree();
            OpenHistoryFromTheTree();
            ShowVariable(L"Water Depth");
            Tool(kNext);
            Tool(kNext);
        });
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        ExpectFrame(3);
    });
    Step("a node moved: the player still plays", [&] {
        Changes({}, [&] {
            Command(kMoveNode);
            Drag(PixelIn(12, 80, 0.1, 0.1), PixelIn(12, 80, 0.3, 0.4));
            Command(kPan);
            ASSERT_GT(view->m_undoIndex, 0);
            Tool(kNext);
        });
        EXPECT_EQ(Refusals(), 0);
        ExpectFrame(4);
        Command(kUndo);
        seams.messageBox.Clear();
    });
    OnScreen before;
    Step("an I line added: Previous, First, Last, Play, the exports and the slider are refused, saying why", [&] {
        LineTool(kAddILine, I / 2, J / 2);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        before = Now();
        seams.messageBox.Clear();
        Changes({}, [&] {
            for (int tool : {kPrevious, kFirst, kLast, kPlay, kExportImage, kCreateAvi}) {
                Tool(tool);
                EXPECT_EQ(Now(), before) << tool;
            }
            Type(kCurrentFrameBox, "9");
            Tool(kNext);
            EXPECT_EQ(Box(kCurrentFrameBox), "4") << "the typed frame is not taken";
            orva::test::SlidePlayer(*view->HistoryPlayer(), 10);
            EXPECT_EQ(Now(), before);
        });
        EXPECT_EQ(Refusals(), 8);
        EXPECT_TRUE(seams.fileChooser.Requests().empty()) << "no movie is asked for";
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        const std::wstring& text = seams.messageBox.Calls()[0].text;
        EXPECT_NE(text.find(L"hold values for a " + std::to_wstring(I) + L" x " + std::to_wstring(J) + L" mesh (I x J)"),
                  std::wstring::npos)
            << orva::Narrow(text);
        EXPECT_NE(text.find(L"the mesh is " + std::to_wstring(I + 1) + L" x " + std::to_wstring(J)), std::wstring::npos);
    });
    Step("Undo: the player plays again from the frame shown", [&] {
        seams.messageBox.Clear();
        Changes({}, [&] {
            Command(kUndo);
            ASSERT_EQ(Mesh().GetI(), I);
            Tool(kPrevious);
        });
        EXPECT_EQ(Refusals(), 0);
        ExpectFrame(3);
    });
    Step("a J line deleted: refused again, Undo and Last plays", [&] {
        LineTool(kDeleteJLine, I / 2, J / 2);
        ASSERT_EQ(Mesh().GetJ(), J - 1);
        seams.messageBox.Clear();
        Changes({}, [&] { Tool(kFirst); });
        EXPECT_EQ(Refusals(), 1);
        EXPECT_EQ(Box(kCurrentFrameBox), "3");
        Command(kUndo);
        seams.messageBox.Clear();
        Tool(kLast);
        EXPECT_EQ(Refusals(), 0);
        ExpectFrame(kRunFrames);
    });
}

TEST_F(PlayerEditsRoad, ThreeDimensionalFlowHistoryKeptOutByPendingEditsIsTold)
{
    MakeThreeDimensional();
    // The case's 3D flow history is there; with the mesh-size edit pending it is not read.
    Write(CaseFile(".flw3d_his"), "frames");
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    Step("an I line added in the 3D kind", [&] {
        LineTool(kAddILine, I / 2, J / 2);
        ASSERT_EQ(view->m_editsPending, 1);
        seams.messageBox.Clear();
    });
    Step("Flow History File, No to both questions: nothing is written, and the program says why", [&] {
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Changes({}, [&] { Command(kFlowHistoryFile); });
        const auto& calls = seams.messageBox.Calls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[2].text, L"The file " + orva::Widen(CaseFile(".flw3d_his")) +
                                     L" was not loaded: the mesh size (Imax * Jmax) was changed and the changes are not "
                                     L"saved. Save or undo them, then load it again.");
        EXPECT_EQ(view->m_editsPending, 1);
        EXPECT_EQ(Mesh().GetI(), I + 1);
        EXPECT_EQ(view->Global().m_flow3dResultState, 0);
    });
}
