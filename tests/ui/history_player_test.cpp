// The history player through the real window: a generated flow history of the example
// case loads through the hub, "Flow History File Editor ..." opens the player, and its
// tool bar plays frames 1 to 10 with a skip of 4, each frame read and drawn before the
// next one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "datastore/case_data.h"
#include "playback/history_frame_readers.h"
#include "playback/ui/history_player_dialog.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_player_steps.h"
#include "tests/ui/shown_text.h"

namespace r = orva::test::results;

namespace {

class HistoryPlayerTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        saved = HistoryFrameReaders();
        manager = view->CaseManager();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->m_mesh, nullptr);
        r::FlowHistory history;
        history.nodes = MeshNodeTypes();
        history.window = r::Window::Whole(history.nodes);
        history.values = [](int f, int i, int) {
            return r::FlowValues{0.5f * float(f) + 0.001f * float(i), 0.1f, 0.01f, 3.0f + 0.1f * float(f), 1.0f,
                                 0.2f, 0.3f, 0};
        };
        r::WriteFrames(CaseFile(".his"), 12, [&](int f) { return history.Frame(f); });
        // The real flow reader, watched: the frame read and the time the view showed then.
        const HistoryFrameReader* flow = HistoryFrameReaders().Find(kFlowHistory);
        ASSERT_NE(flow, nullptr);
        HistoryFrameReaders().Install(kFlowHistory, [this, real = *flow](CFFOrva2d_eem& m, const int& exportFlag,
                                                                          const int& frame, const std::wstring& path,
                                                                          const int& mode, const double& minimum,
                                                                          const double& maximum) {
            reads.push_back(frame);
            shownBeforeRead.push_back(Title(1));
            real(m, exportFlag, frame, path, mode, minimum, maximum);
        });
    }
    void TearDown() override
    {
        HistoryFrameReaders() = saved;
        ExampleViewTest::TearDown();
    }
    void Type(CDLGHistoryEditor& player, int id, const char* text)
    {
        auto* box = dynamic_cast<wxTextCtrl*>(player.FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        box->ChangeValue(text);
    }
    std::string Box(CDLGHistoryEditor& player, int id)
    {
        auto* box = dynamic_cast<wxTextCtrl*>(player.FindWindow(id));
        return box ? box->GetValue().ToStdString() : "<none>";
    }

    CHistoryFrameReaders saved;
    CFFOrva2d_eem* manager = nullptr;
    std::vector<int> reads;
    std::vector<std::wstring> shownBeforeRead;
};

}

TEST_F(HistoryPlayerTest, TheFlowHistoryEditorPlaysFramesOneAndSixThroughTheRealWindow)
{
    wxUpdateUIEvent closed(32778);
    closed.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(closed);
    EXPECT_FALSE(closed.GetEnabled());  // no history loaded yet

    view->Global().m_scalarVariable.clear();  // the history's own variable, timed by its frames
    view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    ASSERT_EQ(manager->History(kFlowHistory).m_frameCount, 12);
    wxUpdateUIEvent enabled(32778);
    enabled.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(enabled);
    EXPECT_TRUE(enabled.GetEnabled());

    Command(32778);
    CDLGHistoryEditor* player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsShown());
    EXPECT_EQ(player->GetTitle(), "Flow History File");
    EXPECT_EQ(player->FindWindow(1057)->GetToolTipText(), "The range over every frame of the history");
    orva::test::ExpectBesideTheView(*view, *player);
    ASSERT_NE(player->ToolBar(), nullptr);
    EXPECT_EQ(player->Slider()->GetMax(), 12);
    EXPECT_EQ(Box(*player, 1044), "12");
    EXPECT_EQ(Box(*player, 1048), "12");
    EXPECT_TRUE(reads.empty());

    Type(*player, 1047, "1");
    Type(*player, 1048, "10");
    Type(*player, 1049, "4");
    orva::test::PressPlayerTool(*player, 32931);
    EXPECT_EQ(reads, (std::vector<int>{1, 6}));
    ASSERT_EQ(shownBeforeRead.size(), 2u);
    EXPECT_EQ(shownBeforeRead[1], TimeTitle(100.0));  // frame 1 was drawn before frame 6 was read
    EXPECT_EQ(Title(1), TimeTitle(600.0));            // the view keeps the last played frame
    EXPECT_EQ(Box(*player, 1043), "6");               // and so do the box and the slider
    EXPECT_EQ(player->Slider()->GetValue(), 6);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // Next goes on from it; Escape hides the player, and the command shows it again.
    orva::test::PressPlayerTool(*player, 32932);
    EXPECT_EQ(reads.back(), 7);
    EXPECT_EQ(Title(1), TimeTitle(700.0));
    EXPECT_EQ(player->Slider()->GetValue(), 7);
    orva::test::PressKey(player, WXK_ESCAPE);
    orva::test::PumpEvents(2);
    EXPECT_FALSE(player->IsShown());
    Command(32778);
    EXPECT_EQ(view->HistoryPlayer(), player);
    EXPECT_TRUE(player->IsShown());
    EXPECT_EQ(Box(*player, 1047), "1");  // re-targeting keeps From and Skip
    EXPECT_EQ(Box(*player, 1049), "4");

    // A burst of slider notifications (a fast drag) reads one frame: the thumb's last place.
    reads.clear();
    for (int position = 3; position <= 12; ++position) {
        player->Slider()->SetValue(position);
        wxCommandEvent scroll(wxEVT_SLIDER, 1042);
        scroll.SetEventObject(player->Slider());
        scroll.SetInt(position);
        player->Slider()->GetEventHandler()->ProcessEvent(scroll);
    }
    orva::test::PumpEvents(2);
    EXPECT_EQ(reads, std::vector<int>{12});
    EXPECT_EQ(Box(*player, 1043), "12");
    EXPECT_EQ(Title(1), TimeTitle(1200.0));

    view->OnCloseHistoryPlayer();
    EXPECT_EQ(view->m_historyPlayer, nullptr);
}

// While Play runs its button shows Stop, the status bar says which frame shows and how to
// end it, and nothing else of the player takes input; a delay that is no whole number of
// seconds from 0 to 10 is refused with the player's own message.
TEST_F(HistoryPlayerTest, PlayShowsStopAndTheFrameAndTakesNoOtherInput)
{
    view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
    ASSERT_EQ(manager->History(kFlowHistory).m_frameCount, 12);
    Command(32778);
    CDLGHistoryEditor* player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    wxAuiToolBar& bar = *player->ToolBar();
    // The picture's middle: green for Play, red for Stop.
    auto redPicture = [&] {
        const wxImage image = bar.FindTool(32931)->GetBitmapBundle().GetBitmap(wxSize(16, 16)).ConvertToImage();
        const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
        return image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 80;
    };
    EXPECT_FALSE(redPicture());
    EXPECT_EQ(bar.FindTool(32931)->GetShortHelp(), "Play Frame");

    for (const char* delay : {"0.5", "11", "-1", "x"}) {
        seams.messageBox.Clear();
        Type(*player, 1050, delay);
        reads.clear();
        orva::test::PressPlayerTool(*player, 32931);
        EXPECT_TRUE(reads.empty()) << delay;
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << delay;
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Delay (sec) takes a whole number of seconds from 0 to 10.");
    }
    seams.messageBox.Clear();
    Type(*player, 1050, "0");
    Type(*player, 1047, "2");
    Type(*player, 1048, "8");
    Type(*player, 1049, "2");

    struct During {
        std::wstring status;
        wxString tip;
        bool otherToolsEnabled = true, sliderEnabled = true, boxesEnabled = true, playEnabled = false;
        bool pictureChanged = false;
    };
    std::vector<During> during;
    const HistoryFrameReader watched = *HistoryFrameReaders().Find(kFlowHistory);
    HistoryFrameReaders().Install(kFlowHistory, [&, watched](CFFOrva2d_eem& m, const int& exportFlag, const int& f,
                                                             const std::wstring& path, const int& mode,
                                                             const double& minimum, const double& maximum) {
        During d;
        d.status = seams.statusBar.GetPaneText(0);
        d.tip = bar.FindTool(32931)->GetShortHelp();
        d.playEnabled = bar.GetToolEnabled(32931);
        d.otherToolsEnabled = bar.GetToolEnabled(32932) || bar.GetToolEnabled(32935) || bar.GetToolEnabled(32937);
        d.sliderEnabled = player->Slider()->IsEnabled();
        d.boxesEnabled = player->FindWindow(1047)->IsEnabled() || player->FindWindow(wxID_CANCEL)->IsEnabled();
        d.pictureChanged = redPicture();
        during.push_back(d);
        watched(m, exportFlag, f, path, mode, minimum, maximum);
    });
    reads.clear();
    orva::test::PressPlayerTool(*player, 32931);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    ASSERT_EQ(reads, (std::vector<int>{2, 5, 8}));
    ASSERT_EQ(during.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(during[k].status, L"Playing frame " + std::to_wstring(2 + 3 * k) + L" of 12: press Stop to end");
        EXPECT_EQ(during[k].tip, "Stop");
        EXPECT_TRUE(during[k].pictureChanged);
        EXPECT_TRUE(during[k].playEnabled);
        EXPECT_FALSE(during[k].otherToolsEnabled);
        EXPECT_FALSE(during[k].sliderEnabled);
        EXPECT_FALSE(during[k].boxesEnabled);
    }
    // Afterwards everything is as before.
    EXPECT_EQ(bar.FindTool(32931)->GetShortHelp(), "Play Frame");
    EXPECT_FALSE(redPicture());
    EXPECT_TRUE(bar.GetToolEnabled(32932));
    EXPECT_TRUE(player->Slider()->IsEnabled());
    EXPECT_TRUE(player->FindWindow(1047)->IsEnabled());
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"Ready");
    EXPECT_EQ(Box(*player, 1043), "8");
}

// The status bar's node readout is read again with every picture: after each step of the
// player, a play, a load and another variable it gives the value the view shows now at the
// node under the pointer, though the pointer stayed where it was (over the player). A
// project closed takes the readout with it.
TEST_F(HistoryPlayerTest, TheNodeReadoutFollowsEveryPicture)
{
    view->Global().m_scalarVariable.clear();
    view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
    Command(32778);
    CDLGHistoryEditor* player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);

    const CWHStructuredMesh& mesh = *manager->m_mesh;
    const int i = 3, j = 10, node = i + j * mesh.GetI();
    const CWHMeshNode* at = mesh.GetNode(i, j);
    ASSERT_NE(at, nullptr);
    const wxPoint pixel = PixelOf(at->m_x, at->m_y);
    Mouse(wxEVT_MOTION, pixel.x, pixel.y, false);
    orva::test::PumpEvents(1);
    const std::wstring where = L"I = 4  J = 11  G = " + std::to_wstring(node + 1);
    // The readout names the node under the pointer and the value the view shows there now.
    auto expectReadout = [&](const std::string& when) {
        const std::wstring text = status->GetStatusText(3).ToStdWstring();
        EXPECT_TRUE(orva::test::ShowsText(text, where, orva::test::TextMatch::Start)) << when;
        const std::size_t var = text.find(L"Var = ");
        ASSERT_NE(var, std::wstring::npos) << when;
        EXPECT_NEAR(std::stod(text.substr(var + 6)), view->m_currentValues[node], 1e-6) << when;
    };
    expectReadout("the pointer moved over the node");

    const double first = view->m_currentValues[node];
    struct Step {
        const char* when;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"Next", [&] { orva::test::PressPlayerTool(*player, 32932); }},
        {"Play to the last frame", [&] { orva::test::PressPlayerTool(*player, 32931); }},
        {"First", [&] { orva::test::PressPlayerTool(*player, 32935); }},
        {"a result loaded", [&] {
             r::FlowHistory other;
             other.nodes = MeshNodeTypes();
             other.window = r::Window::Whole(other.nodes);
             other.values = [](int f, int, int) {
                 return r::FlowValues{7.0f + float(f), 0.1f, 0.01f, 9.0f + float(f), 1.0f, 0.2f, 0.3f, 0};
             };
             r::WriteFrames(CaseFile(".his"), 3, [&](int f) { return other.Frame(f); });
             view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
         }},
        {"another variable clicked", [&] { ShowVariable(L"Initial Water Surface"); }},
    };
    std::vector<double> shown{first};
    for (const Step& step : steps) {
        step.act();
        shown.push_back(view->m_currentValues[node]);
        expectReadout(step.when);
    }
    // Each step showed another value there, so a readout of the picture before would show.
    for (std::size_t k = 1; k < shown.size(); ++k)
        EXPECT_NE(shown[k], shown[k - 1]) << steps[k - 1].when;

    // The project opened again: the readout reads the node under the pointer in what the view
    // shows now. File > New closes it: nothing is under the pointer any more.
    ASSERT_TRUE(OpenThroughTheDocument(ExampleKey() + L".geo"));
    expectReadout("the project opened again");
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.fileChooser.QueueCancel();
    Command(57600);
    EXPECT_EQ(view->Global().m_geometryLoaded, 0);
    EXPECT_TRUE(orva::test::ShowsText(status->GetStatusText(3), L"")) << "no node of the project closed";
    Mouse(wxEVT_MOTION, pixel.x + 1, pixel.y, false);
    orva::test::PumpEvents(1);
    EXPECT_TRUE(orva::test::ShowsText(status->GetStatusText(3), L""));
}
