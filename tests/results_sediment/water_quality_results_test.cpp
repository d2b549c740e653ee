// The water-quality result text and history: loading, saving, frames under the range
// modes, the frame text the loader reads back, the export and refused files.
#include <gtest/gtest.h>

#include "datastore/display_names.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace r = orva::test::results;
namespace dn = display_name;

namespace {

// 4 x 3 with node (1, 0) inactive and (0, 0) a boundary node: 11 record nodes.
struct WqCase : FlowCase {
    WqCase() : FlowCase(4, 3)
    {
        SetType(1, 0, r::kInactive);
        SetType(0, 0, r::kBoundary);
        wq.nodes = Nodes();
        // Each constituent has its own tens, each frame adds 1, and i and j add eighths and
        // halves, which binary numbers hold exactly. Constituent 6 at (3, 2) in frame 1 is 60 + 1
        // + 0.375 + 1 = 62.375.
        wq.values = [](int f, int i, int j, int c) { return 10.0 * c + f + 0.125 * i + 0.5 * j; };
    }
    // Constituents are numbered from 1, the names are indexed from 0.
    const wchar_t* Name(int c) const { return dn::kWaterQualityItems[c - 1]; }
    // The tail is put after the last whole frame, to make a history that ends in a cut one.
    std::string WriteHistory(int frames, const std::string& tail = {}, const std::string& suffix = ".wq_his")
    {
        const std::string path = CaseFile(suffix);
        r::WriteFrames(path, frames, [this](int f) { return wq.Frame(f); }, tail);
        // The open takes the number of constituents from here, so it must agree with the frames
        // written. A test that wants a wrong count sets it after this call.
        global->m_wqConstituentCount = static_cast<int>(wq.numbers.size());
        return path;
    }
    // Flow history frames of the whole mesh beside the water-quality history.
    void WriteFlow(int frames)
    {
        r::FlowHistory flow;
        flow.nodes = Nodes();
        flow.window = r::Window::Whole(flow.nodes);
        flow.values = [](int f, int, int) { return r::FlowValues{0, 0, 0, 5.0f + float(f), 1.0f, 0, 0, 0}; };
        r::WriteFrames(CaseFile(".his"), frames, [&](int f) { return flow.Frame(f); });
    }
    r::WaterQuality wq;
};

}

TEST(WaterQualityResults, LoadReadsEveryRecordNodeAndSaveWritesItBack)
{
    WqCase c;
    const std::string path = c.Write("proj.wq_mdw", c.wq.ResultText("\r\n"));
    // A field that is there before the load, filled with -1: the 0 expected at the inactive node
    // shows that the load clears old values too.
    c.manager.m_fieldSet->AddScalarField(dn::kNitrateNitrogen, 31, 4, 3, 1, -1.0);
    ASSERT_TRUE(c.manager.LoadWaterQualityResults(c.Wide(path), L"meshname"));
    EXPECT_EQ(c.manager.m_meshName, L"meshname");
    EXPECT_EQ(c.global->m_wqResultState, 1);
    for (int k = 1; k <= 8; ++k) {
        CWHScalarField* f = c.Field(c.Name(k));
        ASSERT_NE(f, nullptr);
        // Field number and slot are both 29 plus the constituent, 30 to 37.
        EXPECT_EQ(f->GetId(), 29 + k);
        EXPECT_EQ(c.manager.m_fieldSlots[static_cast<std::size_t>(29 + k)], f);
        EXPECT_EQ(f->m_time, 100.0);
        EXPECT_DOUBLE_EQ(c.Value(c.Name(k), 0, 0), 10.0 * k + 1);      // boundary node
        // The last node: 10 k + 1 + 3 * 0.125 + 2 * 0.5.
        EXPECT_DOUBLE_EQ(c.Value(c.Name(k), 3, 2), 10.0 * k + 2.375);
        EXPECT_EQ(c.Value(c.Name(k), 1, 0), 0.0);  // inactive: no record
    }

    // Six significant digits, a TAB after every value, NH3's time on line 1.
    const std::string saved = c.CaseFile("_Run-2.wq_mdw");
    ASSERT_TRUE(c.manager.SaveWaterQualityResults(c.Wide(saved)));
    const std::vector<std::string> lines = FlowCase::Lines(saved);
    // The time and one line for each of the 11 record nodes; the inactive node gets no line.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "100");
    EXPECT_EQ(lines[1], "11\t21\t31\t41\t51\t61\t71\t81\t");
    // Slot 30 is constituent 1 and index 5 is node (1, 1), 1 + 4 * 1. The value has nine digits,
    // so six digits bring it back as 1.23457, while 82.375 survives whole.
    c.manager.m_fieldSlots[30]->SetValue(5, 1.23456789);
    ASSERT_TRUE(c.manager.SaveWaterQualityResults(c.Wide(saved)));
    ASSERT_TRUE(c.manager.LoadWaterQualityResults(c.Wide(saved), L"meshname"));
    EXPECT_DOUBLE_EQ(c.Value(c.Name(1), 1, 1), 1.23457);
    EXPECT_DOUBLE_EQ(c.Value(c.Name(8), 3, 2), 82.375);
}

TEST(WaterQualityResults, BadFilesAreRefusedAndLeaveTheFieldsAsTheyWere)
{
    struct Case {
        const char* what;
        std::function<void(WqCase&)> make;
        bool history;
    };
    const Case cases[] = {
        {"n = 0", [](WqCase& c) { c.WriteHistory(2); c.global->m_wqConstituentCount = 0; }, true},
        {"n = 9", [](WqCase& c) { c.WriteHistory(2); c.global->m_wqConstituentCount = 9; }, true},
        {"history shorter than a frame", [](WqCase& c) { c.WriteHistory(0, std::string(20, '\0')); }, true},
        {"result text cut short", [](WqCase& c) { c.Write("proj.wq_mdw", c.wq.ResultText().substr(0, 60)); }, false},
        {"result text missing", [](WqCase&) {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        WqCase c;
        // The one field made beforehand must keep its 7, and no field for another constituent may
        // appear, so a refusal has to come before fields are made or filled.
        c.manager.m_fieldSet->AddScalarField(dn::kAmmoniaNitrogen, 30, 4, 3, 1, 7.0);
        k.make(c);
        const bool ok = k.history ? c.manager.OpenWaterQualityHistory(c.Wide(c.CaseFile(".wq_his")))
                                  : c.manager.LoadWaterQualityResults(c.Wide(c.CaseFile(".wq_mdw")), L"m");
        EXPECT_FALSE(ok);
        EXPECT_EQ(c.Messages().size(), 1u);
        EXPECT_EQ(c.Value(dn::kAmmoniaNitrogen, 2, 2), 7.0);
        EXPECT_EQ(c.Field(dn::kNitrateNitrogen), nullptr);
    }
}

TEST(WaterQualityHistory, FramesOfThreeConstituentsFillTheirFieldsOnly)
{
    WqCase c;
    c.wq.numbers = {2, 6, 8};
    c.manager.m_fieldSet->AddScalarField(dn::kAmmoniaNitrogen, 30, 4, 3, 1, 7.0);
    c.WriteFlow(4);
    ASSERT_TRUE(c.manager.OpenWaterQualityHistory(c.Wide(c.WriteHistory(4))));
    ASSERT_TRUE(c.Messages().empty());
    const CHistoryChannel& channel = c.manager.History(kWaterQualityHistory);
    // Eight bytes of time, three numbers of 4 bytes, then three 4-byte values for each of 11
    // nodes: 152.
    EXPECT_EQ(channel.m_frameSize, 8 + 12 + 12 * 11);
    EXPECT_EQ(channel.m_frameCount, 4);
    EXPECT_EQ(channel.m_currentFrame, 0);
    // The flow history beside it was opened too.
    EXPECT_EQ(c.manager.History(kFlowHistory).m_frameCount, 4);
    EXPECT_DOUBLE_EQ(c.Value(c.Name(6), 3, 2), 62.375);
    EXPECT_EQ(c.Value(c.Name(1), 3, 2), 7.0);
    // Whole-history ranges; the display range as frame 1 left it.
    const CWHScalarField* no3 = c.Field(c.Name(2));
    // From 20 + 1 at node (0, 0) in frame 1 to 20 + 4 + 1.375 at node (3, 2) in frame 4, while the
    // display maximum is that of frame 1, 20 + 1 + 1.375.
    EXPECT_DOUBLE_EQ(no3->m_dataMin, 21.0);
    EXPECT_DOUBLE_EQ(no3->m_dataMax, 25.375);
    EXPECT_DOUBLE_EQ(no3->m_displayMax, 22.375);

    c.manager.ReadWaterQualityHistoryFrame(0, 3, L"", 0, 0.0, 0.0);
    EXPECT_EQ(channel.m_currentFrame, 3);
    EXPECT_DOUBLE_EQ(c.Value(c.Name(8), 0, 0), 83.0);
    EXPECT_EQ(c.Field(c.Name(8))->m_time, 300.0);
    // Range mode 0 fits the display range to the frame shown: 20 + 3 up to 20 + 3 + 1.375.
    EXPECT_DOUBLE_EQ(c.Field(c.Name(2))->m_displayMin, 23.0);
    EXPECT_DOUBLE_EQ(c.Field(c.Name(2))->m_displayMax, 24.375);
    for (int absent : {1, 3, 4, 5, 7}) {
        // A constituent the history lacks has no frame values to fit, so its display range is 0 to
        // 0, though its field keeps its values.
        EXPECT_EQ(c.Field(c.Name(absent))->m_displayMin, 0.0) << absent;
        EXPECT_EQ(c.Field(c.Name(absent))->m_displayMax, 0.0) << absent;
    }
    EXPECT_EQ(c.Value(c.Name(1), 3, 2), 7.0);
    // The current frame again, then frame 1, under mode 2.
    c.manager.ReadWaterQualityHistoryFrame(0, 3, L"", 2, -1.0, 1.0);
    EXPECT_EQ(c.Field(c.Name(3))->m_displayMax, 1.0);
    c.manager.ReadWaterQualityHistoryFrame(0, 1, L"", 1, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(c.Value(c.Name(8), 0, 0), 81.0);

    // The frame export is a result text the loader reads: every constituent of every
    // record node, the absent ones with their fields' values.
    const std::string frame = c.CaseFile("_frame.wq_mdw");
    c.manager.ReadWaterQualityHistoryFrame(1, 2, c.Wide(frame), 1, 0.0, 0.0);
    // Frame 1 was shown last, and writing out frame 2 does not change that.
    EXPECT_EQ(c.Field(c.Name(8))->m_time, 100.0);  // the export leaves the time
    ASSERT_TRUE(c.manager.LoadWaterQualityResults(c.Wide(frame), c.global->m_projectKey));
    EXPECT_EQ(c.Field(c.Name(1))->m_time, 200.0);
    // Frame 2 came through the text: 60 + 2 + 1.375. Constituent 1 is not in the history and
    // returns as the 7 its field held.
    EXPECT_DOUBLE_EQ(c.Value(c.Name(6), 3, 2), 63.375);
    EXPECT_DOUBLE_EQ(c.Value(c.Name(1), 3, 2), 7.0);
    EXPECT_EQ(c.Value(c.Name(4), 3, 2), 0.0);
}

TEST(WaterQualityHistory, ConstituentNumbersOutsideOneToEightAreSkipped)
{
    WqCase c;
    // The skipped numbers still take up a column at each node. Constituent 3 must be read from the
    // second: 30 + 1 + 0.25 + 0.5 = 31.75.
    c.wq.numbers = {0, 3, 12};
    ASSERT_TRUE(c.manager.OpenWaterQualityHistory(c.Wide(c.WriteHistory(2))));
    EXPECT_DOUBLE_EQ(c.Value(c.Name(3), 2, 1), 31.75);
    for (int k : {1, 2, 4, 8})
        EXPECT_EQ(c.Value(c.Name(k), 2, 1), 0.0);
}

TEST(WaterQualityHistory, FieldTimeAfterOpeningIsTheIntervalOfFramesTwoAndThree)
{
    const struct {
        int frames;
        double time;
    } cases[] = {{1, 100.0}, {2, 100.0}, {3, 50.0}, {5, 50.0}};
    for (const auto& k : cases) {
        WqCase c;
        // Frames 2 and 3 lie at 1100 and 1150, an interval of 50, while frame 1 stands apart at
        // 100. With fewer than three frames there is no such interval and the time of frame 1
        // stays.
        c.wq.time = [](int f) { return f == 1 ? 100.0 : 1000.0 + 50.0 * f; };
        ASSERT_TRUE(c.manager.OpenWaterQualityHistory(c.Wide(c.WriteHistory(k.frames))));
        EXPECT_EQ(c.Field(dn::kAmmoniaNitrogen)->m_time, k.time) << k.frames;
    }
}

TEST(WaterQualityHistory, AnOpenSubdomainFlowHistoryIsLeftAsItIs)
{
    WqCase c;
    c.Write("proj.subdomain", r::SubdomainText({{2, 2, 4, 3}}));
    r::FlowHistory flow;
    flow.nodes = c.Nodes();
    flow.window = r::Window::Region(1, 2, 2, 4, 3);
    flow.values = [](int f, int, int) { return r::FlowValues{0, 0, 0, float(f), 0, 0, 0, 0}; };
    const std::string sub = c.CaseFile(".subdomain_1.his");
    r::WriteFrames(sub, 3, [&](int f) { return flow.Frame(f); });
    // A whole-mesh flow history of 5 frames lies beside the water-quality file and would be opened
    // if none were open. The sub-domain one has 3, so the two can be told apart.
    c.WriteFlow(5);
    c.manager.OpenFlowHistory(c.Wide(sub), L"subdomain");
    const CHistoryChannel& channel = c.manager.History(kFlowHistory);
    const std::int64_t size = channel.m_frameSize;
    ASSERT_EQ(channel.m_frameCount, 3);
    ASSERT_TRUE(c.manager.OpenWaterQualityHistory(c.Wide(c.WriteHistory(3))));
    EXPECT_EQ(channel.m_path, c.Wide(sub));
    EXPECT_EQ(channel.m_frameSize, size);
    // Reading a frame shows that the window is still the sub-domain's, not just its path and size.
    c.manager.ReadFlowHistoryFrame(0, 2, L"", 0, 0.0, 0.0);
    EXPECT_FLOAT_EQ(c.Value(dn::kWaterSurface, 2, 2), 2.0f);
}

TEST(WaterQualityHistory, ExportWritesEveryFrameWithTheFlowHistoryInStep)
{
    WqCase c;
    c.wq.numbers = {2, 6, 8};
    const std::string out = c.CaseFile("_wq.txt");
    EXPECT_FALSE(c.manager.ExportWaterQualityHistory(c.Wide(out)));  // nothing open
    c.WriteFlow(3);
    // The 9 extra bytes are the start of a fourth frame. The history opens with its three whole
    // ones.
    ASSERT_TRUE(c.manager.OpenWaterQualityHistory(c.Wide(c.WriteHistory(3, std::string(9, '\0')))));
    EXPECT_EQ(c.Messages().size(), 1u);  // the cut frame, told once
    ASSERT_TRUE(c.manager.ExportWaterQualityHistory(c.Wide(out)));
    const std::vector<std::string> lines = FlowCase::Lines(out);
    // The number of frames, then 13 lines for each: the time, the constituent numbers and 11
    // nodes. Frame 3 therefore starts at index 1 + 2 * 13 = 27.
    ASSERT_EQ(lines.size(), 1u + 3u * 13u);
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], "1.00000000e+02");
    EXPECT_EQ(lines[2], "2\t6\t8\t");
    EXPECT_EQ(lines[3], "2.10000000e+01\t6.10000000e+01\t8.10000000e+01\t");
    EXPECT_EQ(lines[27], "3.00000000e+02");
    // The export moves the flow history along with each frame it writes, so it ends on the last.
    EXPECT_EQ(c.manager.History(kFlowHistory).m_currentFrame, 3);

    // A flow history shorter than the water-quality one: the first short read is told and
    // the old export stays.
    c.WriteFlow(2);
    c.manager.OpenFlowHistory(c.Wide(c.CaseFile(".his")), c.global->m_projectKey);
    // Counted after the reopening, so that just the messages of the export are compared.
    const std::size_t told = c.Messages().size();
    EXPECT_FALSE(c.manager.ExportWaterQualityHistory(c.Wide(out)));
    ASSERT_EQ(c.Messages().size(), told + 1);
    EXPECT_NE(c.Messages().back().find(L"Read error!"), std::wstring::npos);
    // The export fails at frame 3, after two frames were read, yet the earlier file keeps its full
    // length: a partial export must not replace it.
    EXPECT_EQ(FlowCase::Lines(out).size(), lines.size());
}

TEST(WaterQualityResults, AnUnwritableFileIsToldAndReturnsFalse)
{
    WqCase c;
    ASSERT_TRUE(c.manager.LoadWaterQualityResults(c.Wide(c.Write("proj.wq_mdw", c.wq.ResultText())), L"m"));
    // The folder does not exist, so the file cannot be made; the load before it provides fields to
    // save, which leaves the path as the cause of the failure.
    EXPECT_FALSE(c.manager.SaveWaterQualityResults(c.Wide(c.folder / "missing-folder/x.wq_mdw")));
    EXPECT_EQ(c.Messages().size(), 1u);
}
