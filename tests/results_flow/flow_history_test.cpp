// The 2D flow history: opening, frame reads under the range modes, sub-domain windows,
// flood kinds, exports, the node check and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text_reader.h"
#include "results_flow/flow_fields.h"
#include "results_flow/history_window.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace r = orva::test::results;

namespace {

// 10 x 10 with rows 0 and 9 inactive: 80 record nodes, frames of 3856 bytes. Node (3, 4)
// is dry in every frame.
struct TenByTen : FlowCase {
    TenByTen() : FlowCase(10, 10)
    {
        // The types must be set before Nodes() is taken, because the window and the records are
        // built from that result. With twenty nodes inactive, 80 records of 48 bytes and a 16-byte
        // header make the 3856-byte frame the tests count on.
        for (int i = 0; i < 10; ++i) {
            SetType(i, 0, r::kInactive);
            SetType(i, 9, r::kInactive);
        }
        SetType(0, 1, r::kBoundary);
        history.nodes = Nodes();
        history.window = r::Window::Whole(history.nodes);
        history.values = Values;
    }
    // Gives each node and frame its own U, so a value read back tells where it came from: frame 1,
    // node (2, 1) gives 1 + 0.01 * 12 = 1.12. A wet surface lies f above the bed, so the depth
    // equals the frame number, and the dry node's depth is -1.
    static r::FlowValues Values(int f, int i, int j)
    {
        const float bed = 0.1f * float(i);
        const bool dry = i == 3 && j == 4;
        // The dry node carries the extremes of every quantity but the water surface.
        const float u = dry ? 50.0f : float(f) + 0.01f * float(i + 10 * j);
        // The order is that of the record: U, V, third value, surface, bed, X shear, Y shear,
        // eighth value. The eighth is 100 * f + i, so frame 2 runs from 200 to 209 over the wet
        // nodes, while the dry node holds -30.
        return {u, -float(j), dry ? -9.0f : 0.5f, dry ? bed - 1 : bed + float(f), bed, 1.0f * float(f), 2.0f,
                dry ? -30.0f : float(100 * f + i)};
    }
    std::string WriteHistory(int frames, const std::string& name = "proj.his", const std::string& tail = {})
    {
        // CaseFile takes only what follows the case name, so the first four characters are dropped
        // and the name must start with a four-letter prefix such as "proj". A shorter name would
        // make substr throw.
        const std::string path = CaseFile(name.substr(4));
        // Frames are built from the history as it stands at this call, so a test that wants
        // another window must set it before writing. The tail follows the last frame as raw bytes
        // and serves to imitate a cut file.
        r::WriteFrames(path, frames, [this](int f) { return history.Frame(f); }, tail);
        return path;
    }
    r::FlowHistory history;
};

}

TEST(FlowHistory, OpeningShowsFrameOneAndCountsTheFrames)
{
    TenByTen c;
    // The later offsets and byte counts are multiples of this size, so a wrong fixture stops the
    // test here instead of failing in many places.
    ASSERT_EQ(c.history.FrameSize(), 3856);
    const std::string path = c.WriteHistory(5);
    c.manager.OpenFlowHistory(c.Wide(path), c.global->m_projectKey);
    ASSERT_TRUE(c.Messages().empty());
    const CHistoryChannel& channel = c.manager.History(kFlowHistory);
    EXPECT_EQ(channel.m_frameSize, 3856);
    EXPECT_EQ(channel.m_frameCount, 5);
    // Opening shows frame 1 in the fields but leaves the current frame at 0; only
    // ReadFlowHistoryFrame moves it to the frame asked for.
    EXPECT_EQ(channel.m_currentFrame, 0);
    EXPECT_EQ(c.manager.m_flowFrameTimes, (std::vector<double>{100, 200, 300, 400, 500}));
    // The open also passes the frame count and the first and last times on to the parameters, so
    // these have to agree with the frame times above.
    EXPECT_EQ(c.manager.m_parameters->m_wqFrameCount, 5);
    EXPECT_EQ(c.manager.m_parameters->m_wqStartFrameTime, 100.0);
    EXPECT_EQ(c.manager.m_parameters->m_wqEndFrameTime, 500.0);
    EXPECT_EQ(c.manager.m_flowHeaderValue, 0.5);
    EXPECT_EQ((c.manager.m_historyWindow), (std::array<int, 5>{0, 0, 10, 10, -1}));
    EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)", 2, 1), 1.12f);
    EXPECT_FLOAT_EQ(c.Value(L"Water Depth", 2, 1), 1.0f);
    EXPECT_EQ(c.Field(L"Velocity Magnitude")->m_time, 100.0);
    // The history leaves the fields only the result file has.
    EXPECT_EQ(c.Field(L"IniBed"), nullptr);
    EXPECT_EQ(c.Field(L"Bank_X"), nullptr);
    // Frame 1 read whole, then only the 16-byte header of each frame: small frames go in
    // one pass, so nothing beyond the file is read and no frame twice.
    EXPECT_LE(channel.m_stream.BytesRead(), std::uint64_t(5 * 3856));
    EXPECT_FALSE(c.manager.m_flowRangesScanned);
}

TEST(FlowHistory, FramesAreFoundByOffsetInBothDirections)
{
    TenByTen c;
    c.manager.OpenFlowHistory(c.Wide(c.WriteHistory(8)), c.global->m_projectKey);
    const CHistoryChannel& channel = c.manager.History(kFlowHistory);
    // The order jumps forwards and backwards, takes the last frame and asks for 7 twice running.
    // The repeat must cost a read as well, so a frame is not skipped for being the current one.
    for (int frame : {7, 1, 4, 7, 7, 2, 8, 3}) {
        const auto reads = channel.m_stream.ReadCount();
        // The first argument 0 stores the frame in the fields, while 1 exports it to the path
        // given third. The fourth is the range mode, 0 local, 1 global, 2 customized, and the last
        // two are the limits for the customized mode.
        c.manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        EXPECT_EQ(channel.m_stream.ReadCount() - reads, 1u) << frame;
        // Frame numbers start at 1, so frame f covers the bytes from (f - 1) * 3856 up to f *
        // 3856. After reading frame 7 the stream stands at 26992.
        EXPECT_EQ(channel.m_stream.Tell(), std::uint64_t(frame) * 3856u) << frame;
        EXPECT_EQ(channel.m_currentFrame, frame);
        EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)", 2, 1), float(frame) + 0.12f) << frame;
        EXPECT_EQ(c.Field(L"Water Surface")->m_time, 100.0 * frame);
        EXPECT_EQ(c.manager.m_flowHeaderValue, 0.5 * frame);
    }
    // Frame 4 starts at byte 11568.
    c.manager.ReadFlowHistoryFrame(0, 4, L"", 0, 0.0, 0.0);
    EXPECT_EQ(channel.m_stream.Tell() - 3856, 11568u);
}

// Takes the three modes in turn on one open history. The global mode comes last because its first
// use changes state for good: the scan flag is set and the history-wide ranges are kept for later
// reads.
TEST(FlowHistory, RangeModesGiveTheFrameTheGivenOrTheHistoryWideRanges)
{
    TenByTen c;
    c.manager.OpenFlowHistory(c.Wide(c.WriteHistory(5)), c.global->m_projectKey);
    CWHScalarField* u = c.Field(L"U Velocity (x)");
    CWHScalarField* surface = c.Field(L"Water Surface");
    CWHScalarField* bed = c.Field(L"Flw Bed Elevation");

    // Local: the frame's ranges over wet nodes.
    c.manager.ReadFlowHistoryFrame(0, 3, L"", 0, 0.0, 0.0);
    EXPECT_FLOAT_EQ(u->m_displayMin, 3.10f);  // node (0, 1)
    // Node (9, 8) gives 3 + 0.01 * 89. The dry node's 50 would be the maximum if it were counted.
    EXPECT_FLOAT_EQ(u->m_displayMax, 3.89f);
    EXPECT_FLOAT_EQ(bed->m_displayMax, 0.9f);
    EXPECT_FALSE(c.manager.m_flowRangesScanned);

    // Customized: every field of the kind.
    c.manager.ReadFlowHistoryFrame(0, 2, L"", 2, 0.0, 5.0);
    for (int slot : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 25}) {
        EXPECT_EQ(c.manager.m_fieldSlots[slot]->m_displayMin, 0.0) << slot;
        EXPECT_EQ(c.manager.m_fieldSlots[slot]->m_displayMax, 5.0) << slot;
    }

    // Global: the first request scans the history once, with the rule of a frame's own
    // ranges: the dry node counts in none but the eighth value's.
    const auto reads = c.manager.History(kFlowHistory).m_stream.ReadCount();
    c.manager.ReadFlowHistoryFrame(0, 1, L"", 1, 0.0, 0.0);
    EXPECT_TRUE(c.manager.m_flowRangesScanned);
    EXPECT_EQ(c.manager.History(kFlowHistory).m_stream.ReadCount() - reads, 1u + 5u);
    CWHScalarField* depth = c.Field(L"Water Depth");
    // Called again after later reads with the same numbers, which shows that the history-wide
    // ranges stay put. The dry node would break them: its surface in frame 1 is 0.3 - 1 = -0.7,
    // below the expected 1.0, and its eddy viscosity is -9.
    auto expectHistoryRanges = [&](const char* when) {
        EXPECT_FLOAT_EQ(u->m_cumulativeMin, 1.10f) << when;
        EXPECT_FLOAT_EQ(u->m_cumulativeMax, 5.89f) << when;  // frame 5, node (9, 8)
        EXPECT_FLOAT_EQ(surface->m_cumulativeMin, 1.0f) << when;
        EXPECT_FLOAT_EQ(surface->m_cumulativeMax, 5.9f) << when;
        EXPECT_FLOAT_EQ(depth->m_cumulativeMin, 1.0f) << when;  // never a dry node's negative depth
        EXPECT_FLOAT_EQ(depth->m_cumulativeMax, 5.0f) << when;
        EXPECT_FLOAT_EQ(c.Field(L"Eddy Viscosity")->m_cumulativeMin, 0.5f) << when;
    };
    expectHistoryRanges("after the scan");
    // At this point the data range also holds the scan's maximum, not the 50 of the dry node that
    // frame 1 has just stored.
    EXPECT_FLOAT_EQ(u->m_dataMax, 5.89f);
    // Later reads use what the scan found, and storing a frame's values (the dry node's
    // too) never moves it, whatever the mode.
    const auto after = c.manager.History(kFlowHistory).m_stream.ReadCount();
    c.manager.ReadFlowHistoryFrame(0, 4, L"", 1, 0.0, 0.0);
    EXPECT_EQ(c.manager.History(kFlowHistory).m_stream.ReadCount() - after, 1u);
    expectHistoryRanges("after frame 4");
    // Nine reads mix the modes and frames, with limits far wider than the data. Neither the
    // customized limits of -100 and 100 nor the dry node's values may leak into the cumulative
    // ranges.
    for (int mode : {0, 2, 1})
        for (int frame : {5, 1, 3})
            c.manager.ReadFlowHistoryFrame(0, frame, L"", mode, -100.0, 100.0);
    expectHistoryRanges("after frames under every mode");
}

TEST(FlowHistory, AGlobalOpenScansRangesAndTimesInOnePass)
{
    TenByTen c;
    // The last argument asks for the global ranges at the open, so the scan runs now and not at
    // the first read in global mode.
    c.manager.OpenFlowHistory(c.Wide(c.WriteHistory(6)), c.global->m_projectKey, true);
    const CHistoryChannel& channel = c.manager.History(kFlowHistory);
    EXPECT_TRUE(c.manager.m_flowRangesScanned);
    // One read fetches frame 1 for the fields and six more scan the frames whole. The times are
    // taken from those same reads, so there is no separate pass over the headers, and the byte
    // count below comes to exactly seven frames.
    EXPECT_EQ(channel.m_stream.ReadCount(), 1u + 6u);
    EXPECT_EQ(channel.m_stream.BytesRead(), std::uint64_t(7 * 3856));
    EXPECT_EQ(c.manager.m_flowFrameTimes.back(), 600.0);
    EXPECT_EQ(channel.m_currentFrame, 0);
    EXPECT_FLOAT_EQ(c.Field(L"Water Surface")->m_dataMax, 6.9f);
    // Frame 1 is what the fields show.
    EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)", 2, 1), 1.12f);
}

TEST(FlowHistory, FloodKindsStoreTheArrivalTimeOfEveryRecordNode)
{
    TenByTen c;
    // The model kind has to be set before the open, since the open creates the fields and the kind
    // decides which of them exist and what they are called.
    c.global->m_modelKind = 3;
    c.manager.OpenFlowHistory(c.Wide(c.WriteHistory(3)), c.global->m_projectKey);
    ASSERT_NE(c.manager.m_fieldSlots[56], nullptr);
    EXPECT_EQ(c.manager.m_fieldSlots[17]->GetName(), L"Peak Water Depth");
    EXPECT_EQ(c.manager.m_fieldSlots[14]->GetName(), L"Peak Velocity");
    c.manager.ReadFlowHistoryFrame(0, 2, L"", 0, 0.0, 0.0);
    CWHScalarField* arrival = c.Field(L"Arrival Time");
    EXPECT_EQ(arrival->m_time, 200.0);
    EXPECT_EQ(c.Value(L"Arrival Time", 5, 5), 205.0);
    EXPECT_EQ(c.Value(L"Arrival Time", 3, 4), -30.0);  // the dry node too
    // Unlike the other fields, the arrival time takes its local range over the dry node too, so
    // the minimum is that node's -30. The maximum is 200 + 9 at the nodes with I = 9.
    EXPECT_EQ(arrival->m_displayMin, -30.0);
    EXPECT_EQ(arrival->m_displayMax, 209.0);
}

TEST(FlowHistory, SubdomainHistoriesReadTheirWindowAndSkipTheBlock)
{
    TenByTen c;
    c.Write("proj.subdomain", r::SubdomainText({{1, 2, 9, 9}, {3, 2, 6, 5}}));
    c.history.window = r::Window::Region(2, 3, 2, 6, 5);
    ASSERT_EQ(c.history.window.RecordCount(c.history.nodes), 16);
    const std::string path = c.WriteHistory(4, "proj.subdomain_2.his");
    c.manager.OpenFlowHistory(c.Wide(path), L"subdomain");
    ASSERT_TRUE(c.Messages().empty());
    // Region 3..6 by 2..5 becomes a zero-based start of (2, 1) with the ends 6 and 5 left out,
    // followed by sub-domain number 2.
    EXPECT_EQ((c.manager.m_historyWindow), (std::array<int, 5>{2, 1, 6, 5, 2}));
    // A sub-domain frame carries 8 * 25 bytes besides its header and records, 984 in all. They
    // have to count in the frame size, or each frame after the first would be looked for too
    // early.
    EXPECT_EQ(c.manager.History(kFlowHistory).m_frameSize, 16 + 48 * 16 + 8 * 25);
    EXPECT_EQ(c.manager.History(kFlowHistory).m_frameCount, 4);
    EXPECT_EQ(c.manager.m_flowFrameTimes.back(), 400.0);
    for (int frame : {4, 2}) {
        c.manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        // Nodes (5, 4) and (2, 1) are opposite corners of the window, so a shift in either
        // direction shows up. Node (6, 4) lies one column outside it and keeps 0.
        EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)", 5, 4), float(frame) + 0.45f);
        EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)", 2, 1), float(frame) + 0.12f);
        EXPECT_EQ(c.Value(L"U Velocity (x)", 6, 4), 0.0);  // outside the window
    }
    c.manager.ReadFlowHistoryFrame(0, 3, L"", 1, 0.0, 0.0);
    // The highest bed in the window is 0.5 at I = 5, and in frame 4 the water stands 4 above it.
    // The scan therefore has to step over the extra bytes of each frame as well.
    EXPECT_FLOAT_EQ(c.Field(L"Water Surface")->m_cumulativeMax, 4.5f);

    // With the restart companion the same history is one of the whole mesh: its records,
    // of the window's nodes, are refused, the sub-domain history staying open.
    c.Write("proj.his_r", "");
    EXPECT_FALSE(c.manager.OpenFlowHistory(c.Wide(path), L"subdomain"));
    EXPECT_EQ(c.Messages().size(), 1u);
    EXPECT_EQ((c.manager.m_historyWindow), (std::array<int, 5>{2, 1, 6, 5, 2}));
    EXPECT_EQ(c.manager.History(kFlowHistory).m_frameCount, 4);
    // A whole-mesh history of that name reads over the whole mesh then; and the project key
    // as tag never reads a window.
    c.history.window = r::Window::Whole(c.history.nodes);
    // Writes whole-mesh frames under the same sub-domain name, so the next open differs from the
    // refused one in the records alone.
    c.WriteHistory(4, "proj.subdomain_2.his");
    EXPECT_TRUE(c.manager.OpenFlowHistory(c.Wide(path), L"subdomain"));
    EXPECT_EQ((c.manager.m_historyWindow), (std::array<int, 5>{0, 0, 10, 10, -1}));
    // Removes the companion so that it cannot be the cause of the next result: the project key as
    // tag is enough to read the whole mesh.
    unlink(c.CaseFile(".his_r").c_str());
    EXPECT_TRUE(c.manager.OpenFlowHistory(c.Wide(path), c.global->m_projectKey));
    EXPECT_EQ(c.manager.m_historyWindow[4], -1);
}

TEST(FlowHistory, OnlyTheFileNameMakesASubdomainHistory)
{
    // Folders named like sub-domains, or holding underscores and digits, must not affect the
    // number. It is taken from the last part of the path alone.
    const struct {
        const char* relative;  // under the project folder
        int window;            // the sub-domain number read, -1 for the whole mesh
    } cases[] = {
        {"subdomain_runs/proj.subdomain_2.his", 2},
        {"subdomain_runs/proj.his", -1},
        {"runs_subdomain_1/proj.his", -1},
        {"runs_subdomain_1/proj.subdomain_2.his", 2},
        {"proj_Case-1/proj.subdomain_2.his", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        TenByTen t;
        // Written for the whole-mesh cases too, so a region is there to be picked by mistake if a
        // folder name were taken for a sub-domain.
        t.Write("proj.subdomain", r::SubdomainText({{1, 2, 9, 9}, {3, 2, 6, 5}}));
        if (c.window > 0)
            t.history.window = r::Window::Region(2, 3, 2, 6, 5);
        const std::string path = t.folder / c.relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        r::WriteFrames(path, 3, [&](int f) { return t.history.Frame(f); });
        EXPECT_EQ(history_window::SubdomainNumber(t.Wide(path)), c.window);
        EXPECT_EQ(history_window::NamesSubdomainHistory(t.Wide(path)), c.window > 0);
        t.manager.OpenFlowHistory(t.Wide(path), L"subdomain");
        EXPECT_TRUE(t.Messages().empty());
        EXPECT_EQ(t.manager.m_historyWindow[4], c.window);
        EXPECT_EQ(t.manager.History(kFlowHistory).m_frameCount, 3);
        t.manager.ReadFlowHistoryFrame(0, 2, L"", 0, 0.0, 0.0);
        EXPECT_FLOAT_EQ(t.Value(L"U Velocity (x)", 5, 4), 2.45f);
        // Node (7, 7) lies outside region 2, so it stays 0 for a sub-domain history and shows 2 +
        // 0.77 for one of the whole mesh. Node (5, 4) above is inside the window and reads 2.45
        // either way.
        EXPECT_FLOAT_EQ(t.Value(L"U Velocity (x)", 7, 7), c.window > 0 ? 0.0f : 2.77f);
    }
}

TEST(FlowHistory, ASubdomainRegionOutsideTheMeshRefusesTheOpen)
{
    const std::vector<r::Region> bad[] = {{{0, 2, 6, 5}}, {{3, 2, 11, 5}}, {{3, 2, 6, 11}}, {{6, 2, 3, 5}}, {{3, 5, 6, 2}}};
    for (const auto& regions : bad) {
        TenByTen c;
        c.Write("proj.subdomain", r::SubdomainText(regions));
        c.manager.OpenFlowHistory(c.Wide(c.WriteHistory(2, "proj.subdomain_1.his")), L"subdomain");
        ASSERT_EQ(c.Messages().size(), 1u);
        EXPECT_NE(c.Messages()[0].find(L"The sub-domain region 1 of " + c.Wide(c.CaseFile(".subdomain"))),
                  std::wstring::npos);
        EXPECT_NE(c.Messages()[0].find(L"lies outside the mesh."), std::wstring::npos);
        // The refusal comes before anything is set up: no channel is left open and no field has
        // been created.
        EXPECT_FALSE(c.manager.History(kFlowHistory).IsOpen());
        EXPECT_EQ(c.Field(L"Water Surface"), nullptr);
    }
}

TEST(FlowHistory, AnExportedFrameLoadsAsAResultFileAndLeavesTheFields)
{
    TenByTen c;
    c.manager.OpenFlowHistory(c.Wide(c.WriteHistory(5)), c.global->m_projectKey);
    c.manager.ReadFlowHistoryFrame(0, 2, L"", 0, 0.0, 0.0);
    CWHScalarField* u = c.Field(L"U Velocity (x)");
    // Kept from frame 2 to show that exporting frame 4 changes neither the values, nor the ranges,
    // nor the time of the fields on show.
    const double minimum = u->m_displayMin, time = u->m_time;
    const std::string out = c.CaseFile("_frame4.flw");
    c.manager.ReadFlowHistoryFrame(1, 4, c.Wide(out), 0, 0.0, 0.0);
    EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)", 2, 1), 2.12f);
    EXPECT_EQ(u->m_displayMin, minimum);
    EXPECT_EQ(u->m_time, time);
    std::string text;
    ASSERT_TRUE(orva::ReadWholeFile(out, text));
    // The first line carries frame 4's time, 100 * 4, and its header value, 0.5 * 4, so the header
    // comes from the exported frame and not from frame 2 on show.
    EXPECT_EQ(text.substr(0, text.find('\n')), "4.00000000e+02\t2.00000000e+00\t0");
    EXPECT_NE(text.find("\n11\t11\t2\t1\n"), std::string::npos);

    {
        // A second case with its own manager loads the export, so the values can come only from
        // the file.
        TenByTen back;
        back.manager.LoadFlowResults(back.Wide(out), back.global->m_projectKey);
        ASSERT_TRUE(back.Messages().empty());
        EXPECT_FLOAT_EQ(back.Value(L"U Velocity (x)", 2, 1), 4.12f);
        EXPECT_FLOAT_EQ(back.Value(L"Y Shear Stress", 2, 1), 2.0f);
        EXPECT_EQ(back.Field(L"Water Surface")->m_time, 400.0);
    }

    // The folder "missing" does not exist, so the output cannot be created. The single message
    // also shows that the export before it raised none.
    c.manager.ReadFlowHistoryFrame(1, 3, c.Wide(c.folder / "missing/f.flw"), 0, 0.0, 0.0);
    ASSERT_EQ(c.Messages().size(), 1u);
    EXPECT_NE(c.Messages()[0].find(L"f.flw"), std::wstring::npos);
}

TEST(FlowHistory, ASparseHistoryIsReadPastFourGibibytes)
{
    // 100 x 100 nodes: frames of 480 016 bytes, about 9400 of them.
    FlowCase c(100, 100);
    r::FlowHistory history;
    history.nodes = c.Nodes();
    history.window = r::Window::Whole(history.nodes);
    history.values = [](int f, int i, int j) { return r::FlowValues{float(f), float(i + j), 0, 2, 1, 0, 0, 0}; };
    const std::int64_t size = history.FrameSize();
    // 9 << 29 bytes is 4.5 GiB. The division rounds down, so adding 2 puts even the start of the
    // last frame past that mark, well beyond what a 32-bit offset can hold.
    const int count = int((std::int64_t(9) << 29) / size) + 2;
    // This frame, number 4474, starts just below 2 GiB and ends above it, so an offset kept in a
    // signed 32-bit integer would overflow within it.
    const int pastTwo = int((std::int64_t(2) << 30) / size) + 1;
    const std::string path = c.CaseFile(".his");
    // Only the three frames listed here are checked afterwards, which keeps the test quick and the
    // disk space small for a file of this length.
    r::WriteSparseFrames(path, size, count, {1, pastTwo, count}, [&](int f) { return history.Frame(f); });
    c.manager.OpenFlowHistory(c.Wide(path), c.global->m_projectKey);
    const CHistoryChannel& channel = c.manager.History(kFlowHistory);
    ASSERT_EQ(channel.m_frameCount, count);
    EXPECT_GT(std::uint64_t(count - 1) * std::uint64_t(size), std::uint64_t(4) << 30);
    EXPECT_EQ(c.manager.m_flowFrameTimes[static_cast<std::size_t>(pastTwo - 1)], 100.0 * pastTwo);
    EXPECT_EQ(c.manager.m_flowFrameTimes.back(), 100.0 * count);
    // Goes to the end, back, to the end again and to the start. One seek and one read each time
    // show that the position is computed directly, with no stepping through the frames between.
    for (int frame : {count, pastTwo, count, 1}) {
        const auto seeks = channel.m_stream.SeekCount(), reads = channel.m_stream.ReadCount();
        c.manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        EXPECT_EQ(channel.m_stream.SeekCount() - seeks, 1u);
        EXPECT_EQ(channel.m_stream.ReadCount() - reads, 1u);
        EXPECT_EQ(channel.m_stream.Tell(), std::uint64_t(frame) * std::uint64_t(size));
        EXPECT_EQ(c.Field(L"Water Surface")->m_time, 100.0 * frame);
        EXPECT_EQ(c.Value(L"U Velocity (x)", 3, 4), double(frame));
        EXPECT_EQ(c.Value(L"V Velocity (y)", 3, 4), 7.0);
    }
}

TEST(FlowHistory, TheNodeCheckComparesEveryRecordOfFrameOne)
{
    TenByTen c;
    const std::string good = c.WriteHistory(2);
    EXPECT_TRUE(c.manager.CheckFlowHistoryNodes(10, 10, c.Wide(good)));
    EXPECT_FALSE(c.manager.CheckFlowHistoryNodes(10, 10, c.Wide(c.folder / "none.his")));
    // The sizes passed in must match the mesh of the run: the same file fails as soon as one of
    // them is off by one.
    EXPECT_FALSE(c.manager.CheckFlowHistoryNodes(9, 10, c.Wide(good)));

    r::FlowHistory shifted = c.history;
    // The function captures the very object that stores it by reference, so the object must stay
    // in place while frames are written. A copy of it would still look up the nodes of the
    // original.
    shifted.ints = [&](int, int i, int j) {
        r::FlowInts n = r::DefaultFlowInts(shifted.nodes, i, j);
        // Node (7, 8) is record 78 of 80. A check that stopped after the first records would miss
        // it.
        if (i == 7 && j == 8)
            n.node += 1;
        return n;
    };
    const std::string wrong = c.CaseFile("_wrong.his");
    r::WriteFrames(wrong, 1, [&](int f) { return shifted.Frame(f); });
    EXPECT_FALSE(c.manager.CheckFlowHistoryNodes(10, 10, c.Wide(wrong)));
    // A mesh whose inactive nodes differ from those of the run.
    c.SetType(4, 4, r::kInactive);
    EXPECT_FALSE(c.manager.CheckFlowHistoryNodes(10, 10, c.Wide(good)));
}

// A whole-mesh history of another mesh is refused even when it is long enough to hold whole
// frames of this one: its records name other nodes. A sub-domain history is not checked.
TEST(FlowHistory, AHistoryOfAnotherMeshLongEnoughForWholeFramesIsRefused)
{
    TenByTen c;
    const std::string good = c.WriteHistory(3);
    ASSERT_TRUE(c.manager.OpenFlowHistory(c.Wide(good), c.global->m_projectKey));
    c.manager.ReadFlowHistoryFrame(0, 2, L"", 0, 0, 0);
    const double second = c.Value(L"U Velocity (x)", 5, 4);

    r::FlowHistory fewer = c.history;  // the run of this mesh with node (5, 2) inactive
    // One record fewer makes a frame of 3808 bytes. Ten of them, 38080 bytes, hold nine whole
    // frames of 3856, so the length cannot give the mismatch away; record 16 does, naming node (6,
    // 2) where this mesh has (5, 2).
    fewer.nodes.At(5, 2) = r::kInactive;
    fewer.window = r::Window::Whole(fewer.nodes);
    const std::string other = c.CaseFile("_other.his");
    r::WriteFrames(other, 10, [&](int f) { return fewer.Frame(f); });
    EXPECT_FALSE(c.manager.OpenFlowHistory(c.Wide(other), c.global->m_projectKey));
    ASSERT_EQ(c.Messages().size(), 1u);
    EXPECT_NE(c.Messages()[0].find(L"was written for another mesh"), std::wstring::npos) << orva::Narrow(c.Messages()[0]);
    const CHistoryChannel& h = c.manager.History(kFlowHistory);
    // The refused open must leave the earlier history in use: path, frame count and values as
    // before, and the read of frame 3 below still works.
    EXPECT_EQ(h.m_path, c.Wide(good));
    EXPECT_EQ(h.m_frameCount, 3);
    EXPECT_EQ(c.Value(L"U Velocity (x)", 5, 4), second);
    c.manager.ReadFlowHistoryFrame(0, 3, L"", 0, 0, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(c.Value(L"U Velocity (x)", 5, 4)), TenByTen::Values(3, 5, 4).u);
}

TEST(FlowHistory, TheNodeCheckReachesTheLastRecordOfALargeFrame)
{
    // 40000 record nodes, more than the check holds at once; the one wrong number is in
    // the last record, then in the first record after an inactive stretch.
    FlowCase c(200, 201);
    // Takes 150 nodes out at the end of line J = 100, so the record after node (49, 100) is that
    // of (0, 101) and the node numbers jump there.
    for (int i = 50; i < 200; ++i)
        c.SetType(i, 100, r::kInactive);
    r::FlowHistory history;
    history.nodes = c.Nodes();
    history.window = r::Window::Whole(history.nodes);
    history.values = [](int, int, int) { return r::FlowValues{}; };
    const std::string good = c.CaseFile(".his");
    r::WriteFrames(good, 1, [&](int f) { return history.Frame(f); });
    EXPECT_TRUE(c.manager.CheckFlowHistoryNodes(200, 201, c.Wide(good)));
    for (const auto& [wrongI, wrongJ] : {std::pair{199, 200}, std::pair{0, 101}}) {
        SCOPED_TRACE(testing::Message() << wrongI << ", " << wrongJ);
        r::FlowHistory shifted = history;
        // The two indices are copied under their own names because C++17 does not let a lambda
        // capture structured bindings directly.
        shifted.ints = [&, wrongI = wrongI, wrongJ = wrongJ](int, int i, int j) {
            r::FlowInts n = r::DefaultFlowInts(shifted.nodes, i, j);
            if (i == wrongI && j == wrongJ)
                n.node += 1;
            return n;
        };
        const std::string wrong = c.CaseFile("_wrong.his");
        r::WriteFrames(wrong, 1, [&](int f) { return shifted.Frame(f); });
        EXPECT_FALSE(c.manager.CheckFlowHistoryNodes(200, 201, c.Wide(wrong)));
    }
    // A frame cut before its last record.
    std::string frame = history.Frame(1);
    // A record takes 48 bytes, so dropping 60 removes the last one and the final 12 bytes of the
    // one before it.
    frame.resize(frame.size() - 60);
    const std::string cut = c.CaseFile("_cut.his");
    std::FILE* out = std::fopen(cut.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(frame.data(), 1, frame.size(), out);
    std::fclose(out);
    EXPECT_FALSE(c.manager.CheckFlowHistoryNodes(200, 201, c.Wide(cut)));
}

TEST(FlowHistory, DamagedHistoriesShowTheirWholeFramesOrNothing)
{
    TenByTen sample;
    const std::string frame = sample.history.Frame(1);
    struct Case {
        const char* what;
        int frames;
        std::string tail;
        // The frames that must be counted after the open; 0 means that the open is refused.
        int counted;
    };
    const Case cases[] = {
        {"cut at a frame boundary", 3, "", 3},
        {"cut inside a header", 3, frame.substr(0, 10), 3},
        {"cut inside a record", 3, frame.substr(0, 500), 3},
        {"shorter than frame 1", 0, frame.substr(0, 3855), 0},
        {"empty", 0, "", 0},
        {"of a 3 x 2 mesh", 0, std::string(16 + 5 * 48, '\0') + std::string(16 + 5 * 48, '\0'), 0},
    };
    for (const Case& k : cases) {
        TenByTen c;
        c.manager.OpenFlowHistory(c.Wide(c.WriteHistory(3)), c.global->m_projectKey);
        // Index 15 is node (5, 1), as 5 + 10 * 1. The value -77 occurs in no frame, so finding it
        // later proves that a refused open did not write to the fields.
        c.Field(L"Water Surface")->SetValue(15, -77.0);
        // Drops the messages so far, so the count below belongs to the open under test alone.
        c.seams.messageBox.Clear();
        const std::string path = c.WriteHistory(k.frames, std::string("proj") + "_" + k.what + ".his", k.tail);
        EXPECT_EQ(c.manager.OpenFlowHistory(c.Wide(path), c.global->m_projectKey), k.counted > 0) << k.what;
        // Only the file that ends on a frame boundary opens silently. A cut one opens with a
        // message about it, and a refused one gives a message too.
        EXPECT_EQ(c.Messages().size(), k.tail.empty() && k.frames > 0 ? 0u : 1u) << k.what;
        if (k.counted == 0) {
            // Refused: the fields as they were, the history open before still read.
            EXPECT_EQ(c.Value(L"Water Surface", 5, 1), -77.0) << k.what;
            EXPECT_EQ(c.manager.History(kFlowHistory).m_frameCount, 3) << k.what;
            EXPECT_EQ(c.manager.m_flowFrameTimes.size(), 3u) << k.what;
            c.manager.ReadFlowHistoryFrame(0, 2, L"", 0, 0.0, 0.0);
            EXPECT_EQ(c.Field(L"Water Surface")->m_time, 200.0) << k.what;
            continue;
        }
        EXPECT_EQ(c.manager.History(kFlowHistory).m_frameCount, k.counted) << k.what;
        // The cut frame is never read; the last whole frame is.
        c.manager.ReadFlowHistoryFrame(0, k.counted + 1, L"", 0, 0.0, 0.0);
        EXPECT_EQ(c.Field(L"Water Surface")->m_time, 100.0) << k.what;
        c.manager.ReadFlowHistoryFrame(0, k.counted, L"", 0, 0.0, 0.0);
        EXPECT_EQ(c.Field(L"Water Surface")->m_time, 100.0 * k.counted) << k.what;
    }
}

TEST(FlowHistory, ALargeFrameIsStoredWholeAcrossItsParts)
{
    // 400 x 400 record nodes: a frame large enough to be decoded in two parts, split in the
    // node order at J line 200. One dry node in each half carries an extreme of U.
    FlowCase c(400, 400);
    r::FlowHistory history;
    history.nodes = c.Nodes();
    history.window = r::Window::Whole(history.nodes);
    history.values = [](int f, int i, int j) {
        // The low extreme sits in the first half and the high one in the second, so if either part
        // counted its dry node, one end of the display range would be wrong.
        const bool dry = (i == 7 && j == 2) || (i == 5 && j == 399);
        const float u = dry ? (j < 200 ? -1000.0f : 1000.0f) : 0.001f * float(i + 400 * j) + float(f);
        return r::FlowValues{u, float(j), 0, dry ? -1.0f : 1.0f, 0, 0, 0, 0};
    };
    const std::string path = c.CaseFile(".his");
    r::WriteFrames(path, 2, [&](int f) { return history.Frame(f); });
    c.manager.OpenFlowHistory(c.Wide(path), c.global->m_projectKey);
    c.manager.ReadFlowHistoryFrame(0, 2, L"", 0, 0.0, 0.0);
    // These are the first and last nodes of both halves. Indices 79999 and 80000 meet at the
    // split, where a lost or doubled record would show.
    for (const auto& [i, j] : {std::pair{0, 0}, std::pair{399, 199}, std::pair{0, 200}, std::pair{399, 399}}) {
        EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)", i, j), 0.001f * float(i + 400 * j) + 2.0f) << i << "," << j;
        EXPECT_EQ(c.Value(L"V Velocity (y)", i, j), double(j)) << i << "," << j;
        EXPECT_EQ(c.Value(L"Water Depth", i, j), 1.0) << i << "," << j;
    }
    EXPECT_EQ(c.Value(L"U Velocity (x)", 5, 399), 1000.0);
    // The frame's range over the wet nodes of both parts; the data range over every node.
    const CWHScalarField* u = c.Field(L"U Velocity (x)");
    // The wet minimum is node (0, 0) with 0 + 2, and the maximum is node (399, 399), whose index
    // is 399 + 400 * 399 = 159999. The data range below keeps the dry extremes of -1000 and 1000.
    EXPECT_FLOAT_EQ(u->m_displayMin, 2.0f);
    EXPECT_FLOAT_EQ(u->m_displayMax, 0.001f * 159999.0f + 2.0f);
    EXPECT_EQ(u->m_dataMin, -1000.0);
    EXPECT_EQ(u->m_dataMax, 1000.0);
    EXPECT_EQ(c.Field(L"Water Depth")->m_displayMin, 1.0) << "dry nodes left out";
    EXPECT_EQ(c.Field(L"Water Depth")->m_dataMin, -1.0);
}

TEST(FlowHistory, EveryEntryOfEveryNodeIsDerivedFromItsRecord)
{
    // Meshes whose record nodes run in blocks broken by inactive nodes, ending inside a
    // block, small and large enough to be decoded in several parts; wet, dry and NaN nodes.
    struct Shape {
        int ni, nj;
    };
    for (const Shape shape : {Shape{13, 11}, Shape{401, 333}}) {
        FlowCase c(shape.ni, shape.nj);
        for (int j = 0; j < shape.nj; ++j)
            c.SetType((j * 7) % shape.ni, j, r::kInactive);
        r::FlowHistory history;
        history.nodes = c.Nodes();
        history.window = r::Window::Whole(history.nodes);
        history.values = [](int f, int i, int j) {
            const float x = 0.37f * float(i) - 0.11f * float(j) + float(f);
            const float bed = 0.01f * float((i * 5 + j * 3) % 17);
            const int kind = (i + 3 * j) % 9;  // 0 dry, 1 a NaN surface, else wet
            // A dry node lies 0.5 below its bed, and the wet ones stand 0.2 to 0.8 above it, as
            // the kind runs from 2 to 8.
            const float surface = kind == 0 ? bed - 0.5f : kind == 1 ? std::nanf("") : bed + 0.1f * float(kind);
            return r::FlowValues{std::sin(x), std::cos(x) * float(j % 5), 0.5f + x, surface, bed, -x, 2.0f * x,
                                 float(i - j)};
        };
        const std::string path = c.CaseFile(".his");
        r::WriteFrames(path, 2, [&](int f) { return history.Frame(f); });
        c.manager.OpenFlowHistory(c.Wide(path), c.global->m_projectKey);
        c.manager.ReadFlowHistoryFrame(0, 2, L"", 0, 0.0, 0.0);

        using namespace flow_fields;
        Ranges expected;
        for (int j = 0; j < shape.nj; ++j)
            for (int i = 0; i < shape.ni; ++i) {
                // Must stay the same rule as the one that set the inactive nodes above, since
                // those have no record to compare with.
                if ((j * 7) % shape.ni == i)
                    continue;
                const r::FlowValues v = history.values(2, i, j);
                // The array follows the order of the values in the record. DeriveFloat then works
                // out this one node by itself, and that result is the reference for what the
                // reader stored when it decoded the whole frame.
                const float read[8] = {v.u, v.v, v.third, v.surface, v.bed, v.xShear, v.yShear, v.eighth};
                const Derived d = DeriveFloat(read);
                for (int e = 0; e < kEntryCount - 1; ++e) {
                    // Fields are indexed over the whole mesh, inactive nodes included, so the
                    // index is i + j * ni and not the number of the record.
                    const double stored = c.manager.m_fieldSlots[kEntrySlot[e]]->GetValue(i + j * shape.ni);
                    // The match has to be exact, without tolerance. NaN never equals itself, so a
                    // NaN on both sides is accepted separately.
                    ASSERT_TRUE(stored == d[e] || (std::isnan(stored) && std::isnan(d[e])))
                        << shape.ni << " x " << shape.nj << " node " << i << "," << j << " entry " << e;
                }
                // The expected ranges are gathered one node at a time and compared exactly below,
                // so the way the reader splits a frame and joins the partial ranges must not
                // change them.
                if (IsWet(d))
                    for (int e = 0; e < kEntryCount - 1; ++e)
                        expected.Widen(e, d[e]);
            }
        // The frame's ranges over the wet nodes, NaN left out.
        for (int e = 0; e < kEntryCount - 1; ++e) {
            const CWHScalarField* f = c.manager.m_fieldSlots[kEntrySlot[e]];
            EXPECT_EQ(f->m_displayMin, expected.minimum[e]) << shape.ni << " entry " << e;
            EXPECT_EQ(f->m_displayMax, expected.maximum[e]) << shape.ni << " entry " << e;
        }
    }
}
