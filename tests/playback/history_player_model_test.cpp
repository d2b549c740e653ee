// The history player's logic on scripted boxes: stepping, typed frames, the slider, Play
// with its skip, checks and stop, the range radios and re-targeting, with a recording
// frame reader in the reader table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "playback/history_frame_readers.h"
#include "playback/history_player_model.h"
#include "tests/support/temp_folder.h"

namespace {

using Model = CHistoryPlayerModel;

// One call of a frame reader with the arguments the tests care about. The defaulted comparison is
// exact for the doubles too, so an expected range must match to the last bit.
struct Read {
    int kind, frame, mode;
    double minimum, maximum;
    bool operator==(const Read&) const = default;
};

// Stands in for the dialog and the view: it keeps the last value of each setting and the full
// sequence of messages and waits. Wait returns at once, so a Play with delays costs no time.
class RecordingHost : public IHistoryPlayerHost {
public:
    void SetTitle(const std::wstring& title) override { this->title = title; }
    void SetSliderRange(int minimum, int maximum) override { range = {minimum, maximum}; }
    void SetSliderPosition(int position) override { slider = position; }
    void EnableStepping(bool enable) override { stepping = enable; }
    void Repaint() override { ++repaints; }
    // The message is recorded before the hook runs. The hook is called from inside the model's own
    // call, which lets a test act in the middle of Play, where a user's click would arrive.
    void FrameMessage(int wParam) override
    {
        messages.push_back(wParam);
        if (onMessage)
            onMessage();
    }
    void Wait(int milliseconds) override { waits.push_back(milliseconds); }

    std::wstring title;
    std::pair<int, int> range{};
    int slider = 0;
    bool stepping = false;
    int repaints = 0;
    std::vector<int> messages;
    std::vector<int> waits;
    std::function<void()> onMessage;
};

class HistoryPlayerModelTest : public testing::Test {
protected:
    // The reader table is shared state outside the fixture, so it is saved before three kinds are
    // replaced by recorders. Other kinds keep whatever they had. The case folder and the stem
    // "reach" decide where companion history files are looked for.
    void SetUp() override
    {
        saved = HistoryFrameReaders();
        for (int kind : {kFlowHistory, kFlow3DHistory, kSuspendedLoad3DHistory})
            HistoryFrameReaders().Install(kind, [this, kind](CFFOrva2d_eem&, const int&, const int& frame,
                                                             const std::wstring&, const int& mode,
                                                             const double& minimum, const double& maximum) {
                // Only the call is recorded; no history file is opened, so the frame counts in
                // these tests need no data behind them.
                reads.push_back({kind, frame, mode, minimum, maximum});
            });
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_parameters->m_caseFolder = orva::Widen(folder.Path());
        manager.m_parameters->m_fileStem = L"reach";
    }
    // The recorders hold a pointer to this fixture, so the saved table must go back before the
    // fixture is destroyed.
    void TearDown() override { HistoryFrameReaders() = saved; }

    // Builds a model in the order the dialog uses: attach the boxes and the host, then initialize.
    // Every model opened in a test shares the same boxes and host, so a second Open fills them
    // anew. The range 1.5 to 2.5 is what the Min and Max boxes start from.
    std::unique_ptr<Model> Open(int frames, int kind = kFlowHistory, int mode = 0)
    {
        auto model = std::make_unique<Model>(kind, mode, frames, &manager, 1.5, 2.5);
        model->Attach(controls, host);
        model->OnInitDialog();
        return model;
    }
    // Frame numbers in the order read, companion reads included.
    std::vector<int> Frames() const
    {
        std::vector<int> frames;
        for (const Read& r : reads)
            frames.push_back(r.frame);
        return frames;
    }
    std::wstring Box(int id) const { return controls.GetText(id); }

    CHistoryFrameReaders saved;
    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CFFOrva2d_eem manager;
    orva::ScriptedControls controls;
    RecordingHost host;
    std::vector<Read> reads;
};

}

// Mode 2 selects the Customized radio. Opening fills the boxes but reads no frame, as the empty
// list of reads confirms; the first read waits for a user action.
TEST_F(HistoryPlayerModelTest, OpensOnFrameOneWithTheKindsTitleAndTheGivenRange)
{
    auto model = Open(20, kFlowHistory, 2);
    EXPECT_EQ(host.title, L"Flow History File");
    EXPECT_EQ(host.range, std::make_pair(1, 20));
    EXPECT_EQ(host.slider, 1);
    EXPECT_TRUE(host.stepping);
    EXPECT_EQ(Box(Model::kCurrentFrameBox), L"1");
    EXPECT_EQ(Box(Model::kFrameCountBox), L"20");
    EXPECT_EQ(Box(Model::kFromBox), L"1");
    EXPECT_EQ(Box(Model::kToBox), L"20");
    EXPECT_EQ(Box(Model::kSkipBox), L"0");
    EXPECT_EQ(Box(Model::kDelayBox), L"0");
    EXPECT_EQ(Box(Model::kMinBox), L"1.500");
    EXPECT_EQ(Box(Model::kMaxBox), L"2.500");
    EXPECT_EQ(Box(Model::kSplitBox), L"20");
    EXPECT_EQ(controls.GetState(Model::kLocalRadio), 0);
    EXPECT_EQ(controls.GetState(Model::kCustomizedRadio), 1);
    EXPECT_EQ(controls.GetState(Model::kExportTiffCheck), 0);
    EXPECT_TRUE(reads.empty());

    struct {
        int kind;
        const wchar_t* title;
    } titles[] = {{1, L"Sediment History File"}, {2, L"Bank Erosion History File"},
                  {8, L"3D SS Load Concentration History File"}, {11, L"Coast Sediment History File"},
                  {12, L"Coast Sediment History File"}};  // outside 0..11 the title stays
    // The order of the rows matters: 12 has no title of its own and must show the one that 11 has
    // just set.
    for (const auto& t : titles) {
        model->SetHistoryKind(t.kind);
        EXPECT_EQ(host.title, t.title) << t.kind;
    }
}

// The rows run in sequence on one model, so a row without typed text goes on from the frame where
// the row before ended. The limit is applied after the step: -4 becomes -3 and then 1, where
// limiting first would have given 2. In the same way 99 becomes 100 and then 10.
TEST_F(HistoryPlayerModelTest, StepsStayInsideTheHistoryAndATypedFrameIsTheBaseOfPreviousAndNext)
{
    auto model = Open(10);
    struct Case {
        const char* what;
        const wchar_t* typed;  // null: the box as it is
        void (Model::*step)();
        int frame;
    } cases[] = {
        {"Previous at 1 reads 1 again", nullptr, &Model::ShowPreviousFrame, 1},
        {"Next", nullptr, &Model::ShowNextFrame, 2},
        {"typed 7, Next", L"7", &Model::ShowNextFrame, 8},
        {"typed 7, Previous", L"7", &Model::ShowPreviousFrame, 6},
        {"Last ignores the box", L"3", &Model::ShowLastFrame, 10},
        {"Next at the end reads the end again", nullptr, &Model::ShowNextFrame, 10},
        {"First ignores the box", L"5", &Model::ShowFirstFrame, 1},
        {"a typed frame beyond the end", L"99", &Model::ShowNextFrame, 10},
        {"a typed frame below 1", L"-4", &Model::ShowNextFrame, 1},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the comparisons below demand exactly one read and one
        // message per step, even when the frame does not change.
        reads.clear();
        host.messages.clear();
        if (c.typed)
            controls.SetText(Model::kCurrentFrameBox, c.typed);
        (model.get()->*c.step)();
        EXPECT_EQ(Frames(), std::vector<int>{c.frame}) << c.what;
        EXPECT_EQ(host.slider, c.frame) << c.what;
        EXPECT_EQ(Box(Model::kCurrentFrameBox), std::to_wstring(c.frame)) << c.what;
        EXPECT_EQ(host.messages, std::vector<int>{Model::kPlayFrame}) << c.what;
    }
    // The reader gets the range mode and the customized range of the boxes.
    controls.SetText(Model::kMinBox, L"-1");
    controls.SetText(Model::kMaxBox, L"4");
    reads.clear();
    // The range in the boxes is handed to the reader even under mode 0, so it is up to the reader
    // whether to use it.
    model->ShowSliderFrame(4);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0], (Read{kFlowHistory, 4, 0, -1.0, 4.0}));
    EXPECT_EQ(host.slider, 1);  // the slider is where the user put it, not moved by the model
}

// The skip is the number of frames left out between two shown, so 4 means a stride of 5: 1, 6, and
// then 11, which is past 10.
TEST_F(HistoryPlayerModelTest, PlayReadsFromToWithTheSkipAndLeavesTheBoxesOnTheLastFramePlayed)
{
    auto model = Open(10);
    controls.SetText(Model::kSkipBox, L"4");
    controls.SetText(Model::kDelayBox, L"2");
    std::vector<int> drawnBeforeRead;
    // Notes which frame was read last at the moment the view is told. Reading everything first and
    // drawing later would give 6 twice.
    host.onMessage = [&] { drawnBeforeRead.push_back(reads.empty() ? 0 : reads.back().frame); };
    model->PlayFrames();
    EXPECT_EQ(Frames(), (std::vector<int>{1, 6}));  // 11 is beyond To
    EXPECT_EQ(drawnBeforeRead, (std::vector<int>{1, 6}));  // each frame drawn before the next read
    // The delay box is in seconds and the host waits in milliseconds. There is a wait after the
    // last frame as well, hence two for two frames.
    EXPECT_EQ(host.waits, (std::vector<int>{2000, 2000}));
    // A depth of zero means that each wait cursor begun during Play was also ended.
    EXPECT_EQ(seams.waitCursor.m_depth, 0);
    // The slider and the box show the frame the view shows.
    EXPECT_EQ(host.slider, 6);
    EXPECT_EQ(Box(Model::kCurrentFrameBox), L"6");
    EXPECT_FALSE(model->Playing());
    // Next after Play goes on from it.
    reads.clear();
    // The step starts from 6, where Play ended, and not from the From box, which still holds 1.
    model->ShowNextFrame();
    EXPECT_EQ(Frames(), std::vector<int>{7});
    EXPECT_EQ(host.slider, 7);

    // A negative skip plays every frame instead of never reaching To.
    reads.clear();
    // Taken literally, -3 would give a stride of -2 and move away from To. The To box still holds
    // 10, so playing from 8 gives three frames.
    controls.SetText(Model::kSkipBox, L"-3");
    controls.SetText(Model::kDelayBox, L"0");
    controls.SetText(Model::kFromBox, L"8");
    model->PlayFrames();
    EXPECT_EQ(Frames(), (std::vector<int>{8, 9, 10}));
}

// A refused Play shows one warning, reads nothing and puts the last accepted From and To back into
// the boxes.
TEST_F(HistoryPlayerModelTest, PlayRefusesBadBoxesWithThePartsMessagesAndRestoresThem)
{
    auto model = Open(20);
    controls.SetText(Model::kFromBox, L"2");
    controls.SetText(Model::kToBox, L"9");
    controls.SetText(Model::kDelayBox, L"1");
    // A step also takes over the other boxes, which is what makes these values the ones to return
    // to.
    model->ShowFirstFrame();  // makes 2, 9 and 1 the kept values
    reads.clear();
    struct Case {
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* delay;
        const wchar_t* message;
        const wchar_t* keptFrom;
        const wchar_t* keptTo;
    } cases[] = {
        {L"0", L"9", L"1", L"The starting frame should be from 1 to 20.", L"2", L"9"},
        {L"21", L"9", L"1", L"The starting frame should be from 1 to 20.", L"2", L"9"},
        {L"2", L"25", L"1", L"The ending frame should be from 1 to 20.", L"2", L"9"},
        {L"3", L"3", L"1", L"The starting frame should be smaller than the ending frame.", L"2", L"9"},
        {L"12", L"5", L"1", L"The starting frame should be smaller than the ending frame.", L"2", L"9"},
    };
    // The start is checked against the history before it is compared with the end: 21 with 9
    // breaks both rules but gives only the range message. Equal frames are refused too, as 3 and 3
    // show.
    for (const Case& c : cases) {
        controls.SetText(Model::kFromBox, c.from);
        controls.SetText(Model::kToBox, c.to);
        controls.SetText(Model::kDelayBox, c.delay);
        model->PlayFrames();
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << c.message;
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.message);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-History File Display Error");
        EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
        EXPECT_EQ(Box(Model::kFromBox), c.keptFrom) << c.message;
        EXPECT_EQ(Box(Model::kToBox), c.keptTo) << c.message;
        EXPECT_TRUE(reads.empty()) << c.message;
        seams.messageBox.Clear();
    }
    // Delay outside 0..10 and a split count outside 1..3000 are refused by the range check,
    // and the operation stops there (a Delay of 11 is never played).
    for (auto [box, text] : {std::pair{Model::kDelayBox, L"11"}, std::pair{Model::kDelayBox, L"-1"},
                             std::pair{Model::kSplitBox, L"3001"}, std::pair{Model::kSplitBox, L"0"}}) {
        // Every box is given a valid value first, so that the one set last is the only reason for
        // the refusal.
        controls.SetText(Model::kFromBox, L"2");
        controls.SetText(Model::kToBox, L"9");
        controls.SetText(Model::kDelayBox, L"1");
        controls.SetText(Model::kSplitBox, L"20");
        controls.SetText(box, text);
        model->PlayFrames();
        model->ShowNextFrame();
        // One message from Play and one from the step: a bad box stops both operations, and
        // neither of them corrects it for the other.
        EXPECT_EQ(seams.messageBox.Calls().size(), 2u) << text;
        EXPECT_TRUE(reads.empty()) << text;
        EXPECT_EQ(model->m_delaySeconds, 1);
        seams.messageBox.Clear();
    }
}

// The hook runs inside Play after each frame. The third call asks for the stop, and Play ends
// before frame 4 is read. Each call also tries a step, which must do nothing, or extra frames
// would appear between those of Play.
TEST_F(HistoryPlayerModelTest, AStopRequestEndsPlayAfterTheFrameShown)
{
    auto model = Open(50);
    host.onMessage = [&] {
        if (reads.size() == 3)
            model->RequestStop();
        model->ShowNextFrame();  // a step during Play is not interleaved
    };
    model->PlayFrames();
    EXPECT_EQ(Frames(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(model->Playing());
    EXPECT_EQ(Box(Model::kCurrentFrameBox), L"3");
    EXPECT_EQ(host.slider, 3);
    // The next Play runs again.
    host.onMessage = nullptr;
    // The earlier stop request must not carry over, or this run would end before frame 50.
    reads.clear();
    controls.SetText(Model::kFromBox, L"48");
    model->PlayFrames();
    EXPECT_EQ(Frames(), (std::vector<int>{48, 49, 50}));
}

// The radios pass a mode to the reader: 0 for Local, 1 for Global and 2 for Customized. The view
// receives the radio's own id as the message instead of the one for a played frame.
TEST_F(HistoryPlayerModelTest, RadiosReadTheFrameOnShowUnderTheirModeAndRetargetingKeepsTheSettings)
{
    auto model = Open(100);
    model->OnRangeRadio(Model::kGlobalRadio);
    EXPECT_EQ(model->m_rangeMode, 1);
    EXPECT_EQ(host.messages, std::vector<int>{Model::kGlobalRadio});
    EXPECT_EQ(controls.GetState(Model::kGlobalRadio), 1);
    EXPECT_EQ(controls.GetState(Model::kLocalRadio), 0);
    // The frame on show, not a frame typed and not yet stepped to.
    EXPECT_EQ(reads, (std::vector<Read>{{kFlowHistory, 1, 1, 1.5, 2.5}}));
    model->ShowLastFrame();
    // Neither of these edits is taken up by the Local radio: it reads frame 100, which is on show,
    // with the old minimum of 1.5. The Customized radio then picks up the 3.
    controls.SetText(Model::kCurrentFrameBox, L"40");
    controls.SetText(Model::kMinBox, L"3");
    reads.clear();
    model->OnRangeRadio(Model::kLocalRadio);
    EXPECT_EQ(reads, (std::vector<Read>{{kFlowHistory, 100, 0, 1.5, 2.5}}));
    // Customized takes the Min and Max typed; a Max that is no number reads nothing.
    model->OnRangeRadio(Model::kCustomizedRadio);
    EXPECT_EQ(reads.back(), (Read{kFlowHistory, 100, 2, 3.0, 2.5}));
    controls.SetText(Model::kMaxBox, L"x");
    reads.clear();
    model->OnRangeRadio(Model::kCustomizedRadio);
    EXPECT_TRUE(reads.empty());
    controls.SetText(Model::kMaxBox, L"4");
    seams.messageBox.Clear();
    // Returns to a valid mode after the failed Customized attempt, so that the settings checked
    // after re-targeting have known values.
    model->OnRangeRadio(Model::kGlobalRadio);
    reads.clear();
    model->OnExportTiff();
    EXPECT_EQ(controls.GetState(Model::kExportTiffCheck), 1);

    controls.SetText(Model::kFromBox, L"50");
    controls.SetText(Model::kSkipBox, L"2");
    controls.SetText(Model::kSplitBox, L"30");
    controls.SetText(Model::kCurrentFrameBox, L"70");
    // The step takes over From, Skip and Split from the boxes, so they are settings by the time
    // the history is replaced.
    model->ShowNextFrame();
    // Re-targeting to a shorter history resets the current frame and To, but keeps From at 50
    // although only 20 frames remain. The mismatch surfaces at the next Play, which refuses it.
    model->SetFrameCount(20);
    model->SetHistoryKind(kFlowHistory);
    EXPECT_EQ(Box(Model::kCurrentFrameBox), L"1");
    EXPECT_EQ(Box(Model::kToBox), L"20");
    EXPECT_EQ(Box(Model::kFromBox), L"50");
    EXPECT_EQ(Box(Model::kSkipBox), L"2");
    EXPECT_EQ(Box(Model::kSplitBox), L"30");
    EXPECT_EQ(model->m_rangeMode, 1);
    EXPECT_EQ(model->m_exportTiff, 1);
    EXPECT_EQ(host.range, std::make_pair(1, 20));
    model->PlayFrames();
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The starting frame should be from 1 to 20.");
}

// The split count starts as the frame count, held within 1 to 3000: 4500 gives 3000 and 0 gives 1.
// Without that limit the opening value would itself fail the range check, and no step would work
// until the user changed it.
TEST_F(HistoryPlayerModelTest, SplitCountStartsWithinItsRangeAndNoFramesMeansNoReads)
{
    auto big = Open(4500);
    EXPECT_EQ(Box(Model::kSplitBox), L"3000");
    big->ShowLastFrame();
    EXPECT_EQ(Frames(), std::vector<int>{4500});
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    reads.clear();
    // With no frames every action is silently ignored: there is neither a read nor a message.
    // Giving the model five frames afterwards enables stepping again.
    auto empty = Open(0);
    EXPECT_FALSE(host.stepping);
    EXPECT_EQ(Box(Model::kSplitBox), L"1");
    empty->ShowNextFrame();
    empty->ShowLastFrame();
    empty->ShowSliderFrame(1);
    empty->PlayFrames();
    EXPECT_TRUE(reads.empty());
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    empty->SetFrameCount(5);
    EXPECT_TRUE(host.stepping);
}

// The two 3D kinds are companions of each other. Whether the other one is read depends on its file
// being present at the time of the step, so files added after opening are still found.
TEST_F(HistoryPlayerModelTest, The3DFlowAndSuspendedLoadReadTheirCompanionWhenItsFileExists)
{
    auto flow3d = Open(10, kFlow3DHistory);
    flow3d->ShowNextFrame();
    EXPECT_EQ(reads.size(), 1u);  // no companion file
    folder.WriteFile("reach.sdm3d_his", "x");
    folder.WriteFile("reach.flw3d_his", "x");
    reads.clear();
    flow3d->ShowNextFrame();
    ASSERT_EQ(reads.size(), 2u);
    // The companion comes first and the model's own kind last. The first step went to frame 2, so
    // this one reads frame 3 from both.
    EXPECT_EQ(reads[0].kind, kSuspendedLoad3DHistory);
    EXPECT_EQ(reads[1].kind, kFlow3DHistory);
    EXPECT_EQ(reads[0].frame, 3);
    EXPECT_EQ(reads[1].frame, 3);

    // Play reads the companion once, after the loop, at the last frame played.
    reads.clear();
    controls.SetText(Model::kFromBox, L"2");
    controls.SetText(Model::kToBox, L"4");
    // Frames 2, 3 and 4 of the model's own kind make three reads, and the companion makes the
    // fourth. During Play the companion therefore follows the model's own reads, the reverse of a
    // single step.
    flow3d->PlayFrames();
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[3], (Read{kSuspendedLoad3DHistory, 4, 0, 1.5, 2.5}));

    reads.clear();
    auto suspended = Open(10, kSuspendedLoad3DHistory);
    suspended->ShowFirstFrame();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].kind, kFlow3DHistory);

    // A kind without an installed reader reads nothing and still tells the view.
    reads.clear();
    host.messages.clear();
    // No recorder was installed for this kind, so an empty list of reads is expected, yet the
    // frame message must still be sent.
    auto wave = Open(10, kWaveHistory);
    wave->ShowNextFrame();
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(host.messages, std::vector<int>{Model::kPlayFrame});
}

// ShowRange brings the range in use back to the boxes. It touches only Min and Max, so the 4 typed
// into From survives. A minimum above the maximum, as in 1e20 and -1e20, counts as no range and
// changes nothing.
TEST_F(HistoryPlayerModelTest, MinAndMaxShowTheViewsRangeUnlessTheUserCustomizedIt)
{
    auto model = Open(10);
    controls.SetText(Model::kFromBox, L"4");  // typed, not yet read
    for (int radio : {Model::kLocalRadio, Model::kGlobalRadio}) {
        model->OnRangeRadio(radio);
        model->ShowRange(96.5, 101.25);
        // With the legend's digits.
        EXPECT_EQ(Box(Model::kMinBox), L"96.500") << radio;
        EXPECT_EQ(Box(Model::kMaxBox), L"101.250") << radio;
        EXPECT_EQ(Box(Model::kFromBox), L"4") << radio;
        model->ShowRange(1e20, -1e20);  // nothing shown: the boxes stay
        EXPECT_EQ(Box(Model::kMinBox), L"96.500") << radio;
    }
    // The user's own range is what Customized draws with.
    controls.SetText(Model::kMinBox, L"97");
    controls.SetText(Model::kMaxBox, L"99");
    model->OnRangeRadio(Model::kCustomizedRadio);
    // Under Customized the boxes belong to the user, so the view's 96.5 must not replace the 97.
    model->ShowRange(96.5, 101.25);
    EXPECT_EQ(Box(Model::kMinBox), L"97");
    reads.clear();
    model->ShowNextFrame();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0], (Read{kFlowHistory, 2, 2, 97.0, 99.0}));
    // Boxes the user did not edit give back the exact range, not the digits they show.
    model->OnRangeRadio(Model::kGlobalRadio);
    // The box shows 98.560, about 0.0000024 more than the real minimum. Reading the text back
    // would shift the range slightly, so the model has to keep the exact value for as long as the
    // box is not edited.
    model->ShowRange(98.559997558593750, 101.25);
    EXPECT_EQ(Box(Model::kMinBox), L"98.560");
    reads.clear();
    model->OnRangeRadio(Model::kCustomizedRadio);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back().minimum, 98.559997558593750);
    EXPECT_EQ(reads.back().maximum, 101.25);
}
