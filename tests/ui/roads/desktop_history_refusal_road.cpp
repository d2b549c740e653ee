// The road of a user who plays a water-quality history on a desktop (this road runs on a
// display of its own with openbox) and opens a history file that is refused, through the
// real frame and the program's own message boxes, answered with the keyboard and the mouse
// as a user answers them: a refused file of another history leaves the player mapped on
// its frame, the view, title, time and legend as they were, whichever way the box is
// closed; the player's own file replaced by another mesh's closes the player, said in a
// second box that names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "platform/wx/wx_message_box.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_shown.h"

namespace r = orva::test::results;

namespace {

constexpr int kFrames = 3, kWaterQualityHistoryFile = 33020, kWaveHistoryFile = 33128;

// How the user closes a message box.
enum class Answer { EnterKey, EscapeKey, ClickOk };

class DesktopHistoryRefusalRoad : public ShownDataChecks<RoadRunTest> {
protected:
    // The program's own message boxes while `command` runs, each closed by `answer` once the
    // window manager has given it the focus; the texts of the boxes shown. No case file
    // changes.
    std::vector<std::wstring> RunAnsweringBoxes(int command, Answer answer)
    {
        orva::WxMessageBox real;
        orva::IMessageBox* scripted = orva::Seams().messageBox;
        orva::Seams().messageBox = &real;
        std::vector<std::wstring> texts;
        int waited = 0;
        bool busy = false;
        // A timer's events come in the box's own loop too.
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (busy)
                return;
            busy = true;
            for (wxWindow* top : wxTopLevelWindows)
                if (auto* box = dynamic_cast<wxDialog*>(top); box && box->IsModal() && box->IsShownOnScreen()) {
                    if (box->IsActive()) {
                        waited = 0;
                        Close(*box, answer, texts);
                    } else if (++waited > 200) {
                        ADD_FAILURE() << "the box never took the focus";
                        box->EndModal(wxID_OK);
                    } else if (waited == 10) {
                        // A box the window manager leaves unfocused is clicked first, on its text.
                        wxUIActionSimulator user;
                        const wxRect area = box->GetScreenRect();
                        user.MouseMove(area.GetPosition() + wxPoint(area.width / 2, area.height / 3));
                        user.MouseClick();
                    }
                    break;
                }
            busy = false;
        });
        timer.Start(50);
        const orva::test::FileHashes files = CaseFiles();
        Command(command);
        timer.Stop();
        EXPECT_EQ(orva::test::ChangedFiles(files, CaseFiles()), std::vector<std::string>{}) << "a case file was written";
        orva::Seams().messageBox = scripted;
        // The keys' releases and the window manager's focus changes after the last box.
        for (int k = 0; k < 30; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(10);
        }
        return texts;
    }

    // The box's text kept, then the box closed the user's way (once: the box stays modal
    // until its loop sees the events).
    static void Close(wxDialog& box, Answer answer, std::vector<std::wstring>& texts)
    {
        if (box.GetClientData() == &texts)
            return;
        box.SetClientData(&texts);
        // The box lays its text out in lines, broken at blanks.
        std::wstring text;
        for (wxWindow* child : box.GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child))
                text += (text.empty() ? L"" : L" ") + label->GetLabelText().ToStdWstring();
        for (wchar_t& c : text)
            if (c == L'\n')
                c = L' ';
        texts.push_back(text);
        wxUIActionSimulator user;
        switch (answer) {
        case Answer::EnterKey:
            user.Char(WXK_RETURN);
            break;
        case Answer::EscapeKey:
            user.Char(WXK_ESCAPE);
            break;
        case Answer::ClickOk:
            if (wxWindow* ok = box.FindWindow(wxID_OK)) {
                user.MouseMove(ok->GetScreenRect().GetPosition() + wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2));
                user.MouseClick();
            }
            break;
        }
    }
};

}

TEST_F(DesktopHistoryRefusalRoad, ARefusedHistoryLeavesThePlayerMappedOrClosesItsOwn)
{
    const r::NodeTypes nodes = MeshNodeTypes();
    r::WaterQuality wq;
    wq.nodes = nodes;
    wq.values = [](int f, int i, int, int c) { return 2.0 + c + 0.5 * f + 0.01 * i; };
    Step("a water-quality history played to its second frame", [&] {
        std::ofstream(CaseFile(".wq_opt"), std::ios::binary) << "2\t1\t0\t0\t0\t7\t0\n1\n0\t0\t0\n";
        RestartAndOpen(wxSize(1200, 900), true);
        r::WriteFrames(CaseFile(".wq_his"), kFrames, [&](int f) { return wq.Frame(f); });
        Command(kWaterQualityHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        Tool(kNext);
        ASSERT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 2);
        ASSERT_TRUE(view->HistoryPlayer()->IsShownOnScreen());
    });

    // A wave history of another mesh, as another case's run leaves it.
    r::ComponentResults waves;
    waves.nodes = r::NodeTypes::Uniform(4, 5);
    r::WriteFrames(CaseFile(".wave_his"), kFrames, [&](int f) { return waves.Frame(f); });
    for (const auto& [answer, name] : {std::pair{Answer::EnterKey, "Enter"}, std::pair{Answer::EscapeKey, "Escape"},
                                       std::pair{Answer::ClickOk, "a click on OK"}})
        Step(std::string("a wave history of another mesh refused, the box closed with ") + name +
                 ": the player stays mapped on its frame",
             [&] {
                 const Seen before = Now();
                 const std::vector<unsigned char> picture = SettledPixels();
                 const std::vector<std::wstring> texts = RunAnsweringBoxes(kWaveHistoryFile, answer);
                 ASSERT_EQ(texts.size(), 1u);
                 EXPECT_NE(texts[0].find(L"holds no whole frame for the current mesh."), std::wstring::npos)
                     << orva::Narrow(texts[0]);
                 ASSERT_NE(view->HistoryPlayer(), nullptr);
                 EXPECT_TRUE(view->HistoryPlayer()->IsShownOnScreen()) << "the player was unmapped";
                 ExpectUnchanged(before, picture);
                 Tool(kNext);
                 EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 3);
                 Tool(kFirst);
                 Tool(kNext);
             });

    Step("the player's own file replaced by another mesh's: refused, then the player closes, said with the file", [&] {
        r::WaterQuality other;
        other.nodes = r::NodeTypes::Uniform(4, 5);
        other.values = [](int, int, int, int) { return 1.0; };
        r::WriteFrames(CaseFile(".wq_his") + ".new", kFrames, [&](int f) { return other.Frame(f); });
        std::filesystem::rename(CaseFile(".wq_his") + ".new", CaseFile(".wq_his"));
        const std::vector<std::wstring> texts = RunAnsweringBoxes(kWaterQualityHistoryFile, Answer::EnterKey);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NE(texts[0].find(L"holds no whole frame for the current mesh."), std::wstring::npos)
            << orva::Narrow(texts[0]);
        EXPECT_NE(texts[1].find(orva::Widen(CaseFile(".wq_his"))), std::wstring::npos) << orva::Narrow(texts[1]);
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
        const Seen s = Now();
        EXPECT_FALSE(s.player);
        EXPECT_EQ(s.title.rfind(s.highlighted, 0), 0u) << s;
    });
}
