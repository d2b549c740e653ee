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
#include <string>
#include <vector>

#include "tests/ui/roads/box_user.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_shown.h"
#include "tests/ui/shown_text.h"

namespace r = orva::test::results;
using orva::test::BoxAnswer;
using orva::test::SeenBox;
using orva::test::ShowsText;
using orva::test::TextMatch;

namespace {

constexpr int kFrames = 3, kWaterQualityHistoryFile = 33020, kWaveHistoryFile = 33128;

class DesktopHistoryRefusalRoad : public ShownDataChecks<RoadRunTest> {
protected:
    // The program's own message boxes while `command` runs, each closed by `answer` once the
    // window manager has given it the focus, as they showed. No case file changes.
    std::vector<SeenBox> RunAnsweringBoxes(int command, BoxAnswer answer)
    {
        const orva::test::FileHashes files = CaseFiles();
        std::vector<SeenBox> seen;
        {
            orva::test::BoxUser user([answer](const SeenBox&) { return answer; });
            Command(command);
            seen = user.seen;
        }
        EXPECT_EQ(orva::test::ChangedFiles(files, CaseFiles()), std::vector<std::string>{}) << "a case file was written";
        return seen;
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
    for (const BoxAnswer answer : {BoxAnswer::Enter, BoxAnswer::Escape, BoxAnswer::Ok})
        Step(std::string("a wave history of another mesh refused, the box closed with ") + orva::test::AnswerName(answer) +
                 ": the player stays mapped on its frame",
             [&] {
                 const Seen before = Now();
                 const std::vector<unsigned char> picture = SettledPixels();
                 const std::vector<SeenBox> seen = RunAnsweringBoxes(kWaveHistoryFile, answer);
                 ASSERT_EQ(seen.size(), 1u);
                 EXPECT_TRUE(ShowsText(seen[0].shown, L"holds no whole frame for the current mesh.", TextMatch::Part));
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
        const std::vector<SeenBox> seen = RunAnsweringBoxes(kWaterQualityHistoryFile, BoxAnswer::Enter);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(ShowsText(seen[0].shown, L"holds no whole frame for the current mesh.", TextMatch::Part));
        EXPECT_TRUE(ShowsText(seen[1].shown, orva::Widen(CaseFile(".wq_his")), TextMatch::Part));
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
        const Seen s = Now();
        EXPECT_FALSE(s.player);
        EXPECT_EQ(s.title.rfind(s.highlighted, 0), 0u) << s;
    });
}
