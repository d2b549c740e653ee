/*
 * Checks the playback of a sediment history, a file of timed frames of node records, along with
 * the flow history whose frames give the water surface and the bed. The playback tests write the
 * files of a small mesh through a HistoryCase, open them with OpenSedimentHistory and then ask
 * ReadSedimentHistoryFrame for frames numbered from 1. The first argument of that call picks the
 * path: 0 puts the frame into the fields, 1 writes it to a file. Expected numbers come from simple
 * formulas in frame and node, so a wrong frame or node shows as a wrong value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/text_reader.h"
#include "results_sediment/flow_frame_pairing.h"
#include "tests/results_sediment/sediment_case_fixture.h"


TEST(SedimentHistory, PairingTakesTheNearerOrTheEarlierFrame)
{
    // Five times make four intervals. 460 lies 60 past frame 4 and 40 short of frame 5, so the
    // nearest is 5 and the earlier 4; 450 is a tie and goes to the earlier. The last time, 500, is
    // the end of frame 4's interval, so Earlier gives 4 there. Times outside the list, 50 and 900,
    // give back the 7 passed in.
    const std::vector<double> times = {100, 200, 300, 400, 500};
    struct Case {
        double time;
        int nearest, earlier;
    } cases[] = {{460, 5, 4}, {440, 4, 4}, {450, 4, 4}, {400, 4, 4}, {500, 5, 4}, {50, 7, 7}, {900, 7, 7}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.time);
        EXPECT_EQ(PairedFlowFrame(times, 7, t.time, FramePairing::Nearest), t.nearest);
        EXPECT_EQ(PairedFlowFrame(times, 7, t.time, FramePairing::Earlier), t.earlier);
    }
    // A single time makes no interval, so even an exact match gives back the number passed in.
    EXPECT_EQ(PairedFlowFrame({100}, 3, 100, FramePairing::Nearest), 3);
}

TEST(SedimentHistory, FrameSizesFollowTheModeAndFramesShowTheirFlow)
{
    struct Case {
        // Mode 1 carries the bed-load pair of records, mode 2 the suspended-load pair and mode 3
        // both, which is what the frame size depends on.
        int mode;
        int pairs;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.mode);
        HistoryCase c(4, 3);
        c.SetType(0, 2, r::kInactive);
        // The last two times run backwards and lie on either side of 450, the middle between flow
        // frames 4 and 5, so pairing has to go by time and not by frame number.
        const std::string sed = c.WriteHistories(t.mode, {100, 200, 460, 440});
        ASSERT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), c.global->m_projectKey), 1);
        ASSERT_TRUE(c.Messages().empty());
        const CHistoryChannel& h = c.manager.History(kSedimentHistory);
        // Two size classes, and 12 nodes less the inactive one. A node takes 3 * 28 + 28 = 112
        // bytes plus 48 for each pair, so a frame has 24 + 11 * 160 = 1784 bytes in modes 1 and 2
        // and 24 + 11 * 208 = 2312 in mode 3.
        const std::int64_t C = 2, N = 11;
        EXPECT_EQ(h.m_frameSize, 24 + N * (3 * (20 + 4 * C) + (20 + 4 * C) + t.pairs * 2 * (16 + 4 * C)));
        EXPECT_EQ(h.m_frameCount, 4);
        // Opening shows the values of frame 1 but leaves the current frame at 0 until a frame is
        // asked for.
        EXPECT_EQ(h.m_currentFrame, 0);
        EXPECT_EQ(c.manager.History(kFlowHistory).m_frameCount, 5);
        // Frame 1 shown, with the ranges of every frame as data and third ranges.
        EXPECT_FLOAT_EQ(float(c.Value(dn::kBedChange, 1, 1)), 0.5f - 0.1f - 0.05f);
        // Bed change is 0.5 f - 0.1 i - 0.05 j in frame f, so the maximum over the whole history
        // is 0.5 * 4 = 2.
        const CWHScalarField* change = c.Field(dn::kBedChange);
        EXPECT_FLOAT_EQ(float(change->m_dataMax), 2.0f);  // frame 4, node (0, 0)
        EXPECT_FLOAT_EQ(float(change->m_cumulativeMax), 2.0f);
        // The bed-load rate is 2 + f + i, at most 2 + 4 + 3 = 9. Mode 2 has no bed-load records,
        // so the maximum stays at its starting value.
        EXPECT_EQ(c.Field(dn::kBedLoadTransportRate)->m_dataMax, t.mode == 2 ? -1e20 : 2.0 + 4 + 3);

        // 460 lies between flow frames 4 and 5: the nearer, 5; 440 gives 4.
        c.manager.ReadSedimentHistoryFrame(0, 3, L"", 0, 0, 0);
        // The surface is 10 plus the number of the flow frame, so it tells which frame was paired.
        EXPECT_EQ(c.FlowSurface(), 15.0);
        EXPECT_EQ(c.Field(dn::kWaterSurface)->m_time, 460.0);
        EXPECT_EQ(c.Field(dn::kBedChange)->m_time, 460.0);
        EXPECT_FLOAT_EQ(float(c.Value(dn::kBedChange, 1, 1)), 1.5f - 0.15f);
        EXPECT_FLOAT_EQ(float(c.Value(dn::kBedElevation, 1, 1)), 1.5f);  // the flow frame's bed
        EXPECT_EQ(h.m_currentFrame, 3);
        // Range mode 2 takes the display range from the last two arguments, here 0 to 5, for plain
        // fields and class components alike.
        c.manager.ReadSedimentHistoryFrame(0, 4, L"", 2, 0, 5);
        EXPECT_EQ(c.FlowSurface(), 14.0);
        EXPECT_EQ(c.Field(dn::kD50Distribution)->m_displayMax, 5.0);
        EXPECT_EQ(c.Component(dn::kFinalBedComposition, 0)->m_displayMin, 0.0);
        EXPECT_EQ(c.Value(dn::kSuspendedLoadConcentration, 1, 1), t.mode == 1 ? 0.0 : 3.0 + 4 + 1);
    }
}

TEST(SedimentHistory, ExportedFrameLoadsAsAResultAndLeavesTheFields)
{
    HistoryCase c(3, 3);
    const std::string sed = c.WriteHistories(3, {100, 200, 300});
    ASSERT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), c.global->m_projectKey), 1);
    c.manager.ReadSedimentHistoryFrame(0, 1, L"", 0, 0, 0);
    const double shown = c.ComponentValue(dn::kFractionalBedChanges, 0, 1, 1);
    const std::string out = c.CaseFile("_frame2.sdm");
    // With 1 as first argument frame 2 goes to the file while the fields go on showing frame 1.
    c.manager.ReadSedimentHistoryFrame(1, 2, c.Wide(out), 0, 0, 0);
    EXPECT_EQ(c.ComponentValue(dn::kFractionalBedChanges, 0, 1, 1), shown);
    EXPECT_EQ(FlowCase::Read(out).substr(0, 16), "2.00000000e+02\n3");
    ASSERT_EQ(c.manager.LoadSedimentResults(c.Wide(out)), 1);
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.Field(dn::kBedChange)->m_time, 200.0);
    EXPECT_FLOAT_EQ(float(c.Value(dn::kBedChange, 1, 1)), 1.0f - 0.15f);
    EXPECT_FLOAT_EQ(float(c.Value(dn::kBedLoadTransportRate, 2, 0)), 6.0f);
    EXPECT_FLOAT_EQ(float(c.ComponentValue(dn::kFractionalBedChanges, 0, 1, 1)), 0.25f);
}

TEST(SedimentHistory, SubdomainHistoryPairsWithItsSubdomainFlow)
{
    HistoryCase c(6, 5);
    c.Write("proj.subdomain", r::SubdomainText({{1, 1, 6, 5}, {3, 2, 5, 4}}));
    // Region 2 spans nodes 3 to 5 by 2 to 4 counted from 1, which makes 9 record nodes.
    const r::Window window = r::Window::Region(2, 3, 2, 5, 4);
    const std::string sed =
        c.WriteHistories(3, {100, 200, 300}, 3, &window, ".subdomain_2.sed", ".subdomain_2.his");
    ASSERT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), L"subdomain"), 1);
    ASSERT_TRUE(c.Messages().empty());
    // First node counted from 0, then the last node counted from 1, then the region number: 3, 2
    // becomes 2, 1 while 5, 4 stays.
    EXPECT_EQ(c.manager.m_historyWindow, (std::array<int, 5>{2, 1, 5, 4, 2}));
    EXPECT_EQ(c.manager.History(kFlowHistory).m_path, c.Wide(c.CaseFile(".subdomain_2.his")));
    EXPECT_EQ(c.manager.History(kFlowHistory).m_frameSize, 16 + 48 * 9 + 8 * 4 * 4);
    // Flow frames 1 and 2 each read whole, the block after the records passed over.
    c.manager.ReadSedimentHistoryFrame(0, 1, L"", 0, 0, 0);
    EXPECT_EQ(c.Value(dn::kWaterSurface, 2, 1), 11.0);
    c.manager.ReadSedimentHistoryFrame(0, 2, L"", 0, 0, 0);
    EXPECT_EQ(c.Value(dn::kWaterSurface, 2, 1), 12.0);
    // Fields are addressed by whole-mesh indices: (4, 3) is the last node of the region.
    EXPECT_FLOAT_EQ(float(c.Value(dn::kBedChange, 4, 3)), 1.0f - 0.4f - 0.15f);

    // With another tag the same file is a whole-mesh history, refused for its size.
    c.seams.messageBox.Clear();
    // The tag decides how the frames are measured: a whole-mesh frame needs 30 node records where
    // these have 9.
    EXPECT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), c.global->m_projectKey), 0);
    EXPECT_FALSE(c.Messages().empty());
    // With the restart companion no history is a sub-domain history; refused, it leaves the
    // sub-domain history open.
    c.Write("proj.sed_r", "");
    c.seams.messageBox.Clear();
    EXPECT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), L"subdomain"), 0);
    EXPECT_EQ(c.manager.m_historyWindow, (std::array<int, 5>{2, 1, 5, 4, 2}));
    EXPECT_EQ(c.manager.History(kSedimentHistory).m_frameCount, 3);
}

TEST(SedimentHistory, RefusalsAndAMissingFlowHistory)
{
    struct Case {
        const char* what;
        // Runs after both histories are written and before the open, so it damages files that were
        // good.
        std::function<void(HistoryCase&, const std::string& sed)> spoil;
        int opened;
        std::wstring message;  // the start of the one message
    } cases[] = {
        {"empty bed file", [](HistoryCase& c, const std::string&) { c.Write("proj.bed", ""); }, 0,
         L"Fail to load sediment history file !"},
        {"class count of 10^9",
         [](HistoryCase& c, const std::string& sed) {
             std::string frames = FlowCase::Read(sed);
             const std::string huge = [] { std::string s; r::AppendInt32(s, 1000000000); return s; }();
             // Bytes 20 to 23 end the 24-byte frame header and hold the class count. The mismatch
             // with the bed file has to be found before the count is used for a size.
             frames.replace(20, 4, huge);
             c.Write("proj.sed", frames);
         },
         0, L"Inconsistent size class number in bed file!"},
        {"cut mid-frame",
         [](HistoryCase& c, const std::string& sed) {
             const std::string frames = FlowCase::Read(sed);
             // Ten bytes less cut frame 3 short; frames 1 and 2 stay whole, so the history opens
             // with a warning.
             c.Write("proj.sed", frames.substr(0, frames.size() - 10));
         },
         1, L"The history file "},
        {"paired flow missing", [](HistoryCase& c, const std::string&) { orva::RemoveFile(c.CaseFile(".his")); }, 1,
         L"The flow history "},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        HistoryCase c(3, 3);
        const std::string sed = c.WriteHistories(3, {100, 200, 300});
        t.spoil(c, sed);
        EXPECT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), c.global->m_projectKey), t.opened);
        ASSERT_EQ(c.Messages().size(), 1u);
        EXPECT_EQ(c.Messages()[0].substr(0, t.message.size()), t.message);
        if (t.opened) {
            c.manager.ReadSedimentHistoryFrame(0, 2, L"", 0, 0, 0);  // no flow, no second message
            EXPECT_EQ(c.Messages().size(), 1u);
            EXPECT_FLOAT_EQ(float(c.Value(dn::kBedChange, 0, 0)), 1.0f);
        }
    }
}

TEST(SedimentHistory, AFileRefusedWhileAHistoryIsOpenLeavesThatOnePlaying)
{
    const struct {
        const char* what;
        std::function<std::string(HistoryCase&)> write;  // the refused file's bytes
    } cases[] = {
        {"made for another mesh",
         [](HistoryCase& c) {
             r::Sediment other = c.layout;
             other.nodes = r::NodeTypes::Uniform(2, 2);
             other.window = r::Window::Whole(other.nodes);
             return other.Frame(1);
         }},
        {"class count of 10^9",
         [](HistoryCase& c) {
             std::string frames = FlowCase::Read(c.CaseFile(".sed"));
             std::string huge;
             r::AppendInt32(huge, 1000000000);
             return frames.replace(20, 4, huge);
         }},
        {"shorter than a frame header", [](HistoryCase&) { return std::string(10, '\0'); }},
        {"of this mesh with a node fewer, long enough for whole frames",
         [](HistoryCase& c) {
             r::Sediment fewer = c.layout;
             fewer.nodes.At(1, 2) = r::kInactive;
             fewer.window = r::Window::Whole(fewer.nodes);
             fewer.time = [](int f) { return 100.0 * f; };  // more frames than the open history's times
             std::string frames;
             // Six frames of 8 nodes are 6 * 1688 = 10128 bytes, room for five frames of 9 nodes
             // at 1896 each. Size alone would accept the file, so the refusal has to come from the
             // nodes.
             for (int f = 1; f <= 6; ++f)
                 frames += fewer.Frame(f);
             return frames;
         }},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        HistoryCase c(3, 3);
        const std::string sed = c.WriteHistories(3, {100, 200, 300});
        ASSERT_EQ(c.manager.OpenSedimentHistory(c.Wide(sed), c.global->m_projectKey), 1);
        c.manager.ReadSedimentHistoryFrame(0, 3, L"", 0, 0, 0);
        // Frame 3 is read first for its value, then frame 2, which is left showing when the bad
        // file arrives.
        const double third = c.Value(dn::kBedChange, 1, 1);
        c.manager.ReadSedimentHistoryFrame(0, 2, L"", 0, 0, 0);
        const double second = c.Value(dn::kBedChange, 1, 1), surface = c.FlowSurface();
        ASSERT_NE(second, third);

        // Written under a name of its own, so the open history's file is untouched.
        const std::string refused = c.Write("proj_new.sed", t.write(c));
        EXPECT_EQ(c.manager.OpenSedimentHistory(c.Wide(refused), c.global->m_projectKey), 0);
        EXPECT_EQ(c.Messages().size(), 1u);
        // The open history, its paired flow frame and the values shown stay.
        const CHistoryChannel& h = c.manager.History(kSedimentHistory);
        EXPECT_EQ(h.m_path, c.Wide(sed));
        EXPECT_EQ(h.m_frameCount, 3);
        EXPECT_EQ(h.m_currentFrame, 2);
        EXPECT_EQ(c.Value(dn::kBedChange, 1, 1), second);
        EXPECT_EQ(c.FlowSurface(), surface);
        // Turning to another frame needs the old path, frame size and times, so this shows that
        // none was replaced.
        c.manager.ReadSedimentHistoryFrame(0, 3, L"", 0, 0, 0);
        EXPECT_EQ(c.Value(dn::kBedChange, 1, 1), third);
    }
}

TEST(SedimentHistory, NodeCheckTellsAnotherMesh)
{
    HistoryCase c(3, 3);
    const std::string sed = c.WriteHistories(3, {100});
    EXPECT_EQ(c.manager.CheckSedimentHistoryNodes(3, 3, c.Wide(sed)), 1);
    // One node fewer now has a record, so the file written above no longer fits the mesh.
    c.SetType(2, 0, r::kInactive);
    c.SetType(0, 2, r::kBoundary);
    EXPECT_EQ(c.manager.CheckSedimentHistoryNodes(3, 3, c.Wide(sed)), 0);
    // A file that is not there gives the same 0 as one of another mesh.
    EXPECT_EQ(c.manager.CheckSedimentHistoryNodes(3, 3, c.Wide(c.CaseFile(".none"))), 0);
}
