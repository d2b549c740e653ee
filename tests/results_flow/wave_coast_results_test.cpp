// The wave and coastal result files: the ".wave_mdw" and ".sed_mdw" texts, the ".wave_his"
// and ".sed_his" histories and the "_MAXVars.dat" maxima, made by the generator from the
// files' layouts and read on a small mesh with a boundary and an inactive node.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "datastore/parse_progress.h"
#include "results_flow/coast_maxima_file.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace {

namespace r = orva::test::results;

// The two kinds that share the record layout, with their fields: the components, the
// magnitude and the third value, and the field of the kind's first slot.
struct Kind {
    // The member pointers let one test body drive the loader, the opener and the frame reader of
    // either kind through (manager.*pointer)(...). The what text goes into each failure message to
    // tell which kind failed.
    const char* what;
    const char* text;
    const char* history;
    HistoryKind kind;
    int firstSlot;
    std::wstring x, y, magnitude, third, firstSlotField;
    bool (CFFOrva2d_eem::*load)(const std::wstring&);
    bool (CFFOrva2d_eem::*open)(const std::wstring&);
    void (CFFOrva2d_eem::*read)(const int&, const int&, const std::wstring&, const int&, const double&,
                                const double&);
};

// The first slot does not hold the same sort of field for both kinds: slot 48 has the magnitude of
// the waves, slot 57 the X component of the sediment transport. That is why the table names the
// field next to the slot.
const Kind kKinds[] = {
    {"waves", ".wave_mdw", ".wave_his", kWaveHistory, 48, L"X Significant Wave Height", L"Y Significant Wave Height",
     L"Significant Wave Height", L"Significant Wave Period", L"Significant Wave Height",
     &CFFOrva2d_eem::LoadWaveResults, &CFFOrva2d_eem::OpenWaveHistory, &CFFOrva2d_eem::ReadWaveHistoryFrame},
    {"coast sediment", ".sed_mdw", ".sed_his", kCoastSedimentHistory, 57, L"X Sediment Transport Rate",
     L"Y Sediment Transport Rate", L"Total Sediment Transport Rate", L"Bed Changes", L"X Sediment Transport Rate",
     &CFFOrva2d_eem::LoadCoastSedimentResults, &CFFOrva2d_eem::OpenCoastSedimentHistory,
     &CFFOrva2d_eem::ReadCoastSedimentHistoryFrame},
};

// The values differ by frame and by node, so a wrong frame offset or a swapped i and j shows up.
// At (0, 0) the components are 3 and 4 times the frame number, which makes the magnitude 5 times
// it: frame 3 gives 9, 12 and 15. The factors are exact in a float, so most checks can ask for
// equality.
r::ComponentValues Values(int frame, int i, int j)
{
    r::ComponentValues v;
    v.x = 3.0f * float(frame) + float(i);
    v.y = 4.0f * float(frame) - float(j);
    v.third = 0.25f * float(frame) + float(i + j);
    return v;
}

// A 4 x 3 mesh: node (3, 0) inactive, node (1, 1) a boundary node.
struct WaveCoastCase : FlowCase {
    // Of the 12 nodes 11 have records. The inactive node (3, 0) has index 3 in the mesh, and the
    // tests use that index when they set its value directly.
    WaveCoastCase() : FlowCase(4, 3)
    {
        SetType(3, 0, r::kInactive);
        SetType(1, 1, r::kBoundary);
    }
    r::ComponentResults Results() const
    {
        r::ComponentResults c;
        c.nodes = Nodes();
        c.values = Values;
        return c;
    }
    // The node types are taken from the case at the time of the call, so a test that changes them
    // must do so before it writes the history. The tail follows the last whole frame and stands
    // for a frame that was cut short.
    std::wstring WriteHistory(const Kind& k, int frames, const std::string& tail = {})
    {
        const r::ComponentResults c = Results();
        const std::string path = CaseFile(k.history);
        r::WriteFrames(path, frames, [&](int f) { return c.Frame(f); }, tail);
        return Wide(path);
    }
    // Puts the values, the time and the ranges of the four fields into one list in a fixed order,
    // so two states compare with a single ==. A field that does not exist adds nothing, so one
    // that appears or vanishes changes the length of the list.
    std::vector<double> Snapshot(const Kind& k)
    {
        std::vector<double> all;
        for (const std::wstring& name : {k.x, k.y, k.magnitude, k.third})
            if (CWHScalarField* f = Field(name)) {
                all.insert(all.end(), f->Values().begin(), f->Values().end());
                all.insert(all.end(), {f->m_time, f->m_dataMin, f->m_dataMax, f->m_displayMin, f->m_displayMax});
            }
        return all;
    }
};

TEST(WaveAndCoastResults, ResultTextsShowComponentsMagnitudeAndThirdValueWithZerosWhereNoRecord)
{
    for (const Kind& k : kKinds) {
        WaveCoastCase c;
        // The results are a copy, so the values and the index line tail set below stay within this
        // round of the loop.
        r::ComponentResults results = c.Results();
        // Components 3 and 4 at (0, 0) give 5; index lines of 300 characters are read.
        results.values = [](int, int i, int j) {
            r::ComponentValues v;
            v.x = i == 0 && j == 0 ? 3.0f : float(i);
            v.y = i == 0 && j == 0 ? 4.0f : float(j);
            v.third = 7.0f + float(i);
            return v;
        };
        results.indexLineTail = std::string("\t").append(290, 'x');
        ASSERT_TRUE((c.manager.*k.load)(c.Wide(c.Write(std::string("proj") + k.text, results.ResultText())))) << k.what;
        EXPECT_DOUBLE_EQ(c.Value(k.magnitude, 0, 0), 5.0) << k.what;
        EXPECT_DOUBLE_EQ(c.Value(k.x, 2, 1), 2.0) << k.what;
        EXPECT_DOUBLE_EQ(c.Value(k.y, 2, 1), 1.0) << k.what;
        EXPECT_DOUBLE_EQ(c.Value(k.third, 1, 1), 8.0) << k.what;  // the boundary node has a record
        for (const std::wstring& name : {k.x, k.y, k.magnitude, k.third})
            EXPECT_DOUBLE_EQ(c.Value(name, 3, 0), 0.0) << k.what;
        // The text is made as frame 1, and the generator gives each frame 100 units of time.
        EXPECT_DOUBLE_EQ(c.Field(k.magnitude)->m_time, 100.0) << k.what;
        // The inactive node's 0 takes no part in the range: the smallest third value is 7.
        EXPECT_DOUBLE_EQ(c.Field(k.third)->m_displayMin, 7.0) << k.what;
        EXPECT_EQ(c.manager.m_fieldSlots[static_cast<std::size_t>(k.firstSlot)], c.Field(k.firstSlotField)) << k.what;
        EXPECT_TRUE(c.Messages().empty()) << k.what;
    }
}

TEST(WaveAndCoastResults, ABadResultTextIsRefusedAndLeavesTheFieldsAsTheyWere)
{
    for (const Kind& k : kKinds) {
        const r::ComponentResults good = WaveCoastCase().Results();
        const std::string full = good.ResultText();
        // The first text loses its last 12 characters and so ends within the values of the last
        // node. The third keeps the header and the index line of the first record, then puts a
        // word where the first value belongs.
        const struct {
            const char* what;
            std::string text;
        } cases[] = {
            {"cut inside the last record", full.substr(0, full.size() - 12)},
            {"no header", ""},
            {"a word for a value", full.substr(0, full.find('\n', full.find('\n') + 1) + 1) + "x 1 2\n"},
        };
        for (const auto& bad : cases) {
            WaveCoastCase c;
            // A good text is loaded first, so the fields hold something that a half-finished read
            // of the bad text would change.
            ASSERT_TRUE((c.manager.*k.load)(c.Wide(c.Write("good.txt", full))));
            const std::vector<double> before = c.Snapshot(k);
            EXPECT_FALSE((c.manager.*k.load)(c.Wide(c.Write("bad.txt", bad.text)))) << k.what << ": " << bad.what;
            EXPECT_EQ(c.Snapshot(k), before) << k.what << ": " << bad.what;
            // The count covers both loads: the good one is silent and the refused one reports
            // once.
            ASSERT_EQ(c.Messages().size(), 1u) << k.what << ": " << bad.what;
        }
    }
}

TEST(WaveAndCoastResults, HistoriesShowFramesUnderEachRangeModeOverEveryRecordNode)
{
    for (const Kind& k : kKinds) {
        WaveCoastCase c;
        // Three whole frames and a cut fourth.
        ASSERT_TRUE((c.manager.*k.open)(c.WriteHistory(k, 3, std::string(20, '\0')))) << k.what;
        // The channel is held by reference, so the checks further down see what later reads do to
        // it.
        const CHistoryChannel& channel = c.manager.History(k.kind);
        EXPECT_EQ(channel.m_frameCount, 3) << k.what;
        // One frame is 16 + 528 = 544 bytes. The 20 extra bytes are less than that and do not
        // count as a frame.
        EXPECT_EQ(channel.m_frameSize, 16 + 48 * 11) << k.what;
        // The current frame is still 0 after opening, although the fields already show frame 1; it
        // changes with the first explicit read.
        EXPECT_EQ(channel.m_currentFrame, 0) << k.what;
        // Frame 1 shown; the magnitude a 4-byte square root.
        EXPECT_DOUBLE_EQ(c.Value(k.x, 2, 2), 5.0) << k.what;
        EXPECT_DOUBLE_EQ(c.Value(k.magnitude, 0, 0), double(std::sqrt(3.0f * 3.0f + 4.0f * 4.0f))) << k.what;
        // The history-wide range takes every record node of every frame: x from 3 (frame 1,
        // i 0) to 11 (frame 3, i 2: the inactive (3, 0) has no record, (3, 1) does: 12).
        CWHScalarField* x = c.Field(k.x);
        // The smallest x lies in frame 1 at i = 0, 3 x 1 + 0, and the largest in frame 3 at i = 3,
        // 3 x 3 + 3.
        EXPECT_DOUBLE_EQ(x->m_cumulativeMin, 3.0) << k.what;
        EXPECT_DOUBLE_EQ(x->m_cumulativeMax, 12.0) << k.what;
        EXPECT_DOUBLE_EQ(x->m_dataMax, 12.0) << k.what;

        // The arguments of the reads below are 0 to show or 1 to export, the frame counted from 1,
        // the export path, the range mode, and the lower and upper limit that mode 2 uses.
        const std::wstring out = c.Wide(c.CaseFile("_frame.txt"));
        (c.manager.*k.read)(0, 2, out, 0, 0.0, 0.0);
        EXPECT_EQ(channel.m_currentFrame, 2) << k.what;
        EXPECT_DOUBLE_EQ(c.Value(k.x, 1, 0), 7.0) << k.what;
        EXPECT_DOUBLE_EQ(x->m_time, 200.0) << k.what;
        // Mode 0 takes the display range from the frame shown: x in frame 2 runs from 6 + 0 to 6 +
        // 3.
        EXPECT_DOUBLE_EQ(x->m_displayMin, 6.0) << k.what;
        EXPECT_DOUBLE_EQ(x->m_displayMax, 9.0) << k.what;
        EXPECT_DOUBLE_EQ(x->m_cumulativeMax, 12.0) << k.what;  // mode 0 keeps the history's range
        (c.manager.*k.read)(0, 3, out, 2, 0.0, 5.0);
        // Mode 2 puts the limits passed in, here 0 and 5, on all four fields, whatever values the
        // frame holds.
        for (const std::wstring& name : {k.x, k.y, k.magnitude, k.third}) {
            EXPECT_DOUBLE_EQ(c.Field(name)->m_displayMin, 0.0) << k.what;
            EXPECT_DOUBLE_EQ(c.Field(name)->m_displayMax, 5.0) << k.what;
        }
        // The inactive node keeps what it held.
        c.Field(k.x)->SetValue(3, -42.0);
        (c.manager.*k.read)(0, 1, out, 1, 0.0, 0.0);
        EXPECT_DOUBLE_EQ(c.Value(k.x, 3, 0), -42.0) << k.what;
        // A frame past the whole ones reads nothing.
        (c.manager.*k.read)(0, 4, out, 0, 0.0, 0.0);
        // The frame number stays at the last one read, so the channel still agrees with what the
        // fields show.
        EXPECT_EQ(channel.m_currentFrame, 1) << k.what;
        EXPECT_EQ(c.Messages().size(), 1u) << k.what;  // the cut frame, told once
    }
}

TEST(WaveAndCoastResults, AnExportedFrameLoadsBackAsTheResultTextAndChangesNothing)
{
    for (const Kind& k : kKinds) {
        WaveCoastCase c;
        ASSERT_TRUE((c.manager.*k.open)(c.WriteHistory(k, 4)));
        (c.manager.*k.read)(0, 1, L"", 0, 0.0, 0.0);
        // Frame 1 is shown while frame 3 is exported, so an export that wrote into the fields or
        // their ranges would alter the snapshot.
        const std::vector<double> before = c.Snapshot(k);
        const std::string out = c.CaseFile(std::string("_frame3") + k.text);
        (c.manager.*k.read)(1, 3, c.Wide(out), 0, 0.0, 0.0);
        EXPECT_EQ(c.Snapshot(k), before) << k.what;
        const std::vector<std::string> lines = FlowCase::Lines(out);
        // One header line and three lines for each of the 11 nodes with a record: the indices,
        // three values, then five values.
        ASSERT_EQ(lines.size(), 1u + 3u * 11u) << k.what;
        // The times of frame 3 are 100 x 3 and 0.5 x 3.
        EXPECT_EQ(lines[0], "3.00000000e+02\t1.50000000e+00\t0") << k.what;
        EXPECT_EQ(lines[1], "1\t1\t1\t1") << k.what;
        // These five numbers do not come from Values, which would give 9, 12 and 0.75 here. They
        // show that the export also carries the parts of a record that the fields do not display.
        EXPECT_EQ(lines[3], "1.50000000e+00\t-2.50000000e+00\t3.50000000e+00\t-4.50000000e+00\t5.50000000e+00") << k.what;
        ASSERT_TRUE((c.manager.*k.load)(c.Wide(out))) << k.what;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i) {
                if (i == 3 && j == 0)
                    continue;
                const r::ComponentValues v = Values(3, i, j);
                // The text keeps eight decimals of the mantissa. For components up to 12 that
                // rounds by at most 5e-8, well inside the tolerance.
                EXPECT_NEAR(c.Value(k.x, i, j), v.x, 1e-6) << k.what;
                EXPECT_NEAR(c.Value(k.y, i, j), v.y, 1e-6) << k.what;
                EXPECT_NEAR(c.Value(k.third, i, j), v.third, 1e-6) << k.what;
                EXPECT_NEAR(c.Value(k.magnitude, i, j), std::sqrt(double(v.x) * v.x + double(v.y) * v.y), 1e-5)
                    << k.what;
            }
        EXPECT_DOUBLE_EQ(c.Field(k.x)->m_time, 300.0) << k.what;
    }
}

TEST(WaveAndCoastResults, AnAllInactiveMeshHasFramesOfTheHeaderAlone)
{
    WaveCoastCase c;
    // The types change before the history is written, so the file holds five headers of 16 bytes
    // and nothing else. The frame size is then still above zero, and the frame count comes out as
    // 80 / 16 = 5.
    for (int k = 0; k < 12; ++k)
        c.manager.m_mesh->SetNodeType(k, r::kInactive);
    ASSERT_TRUE(c.manager.OpenCoastSedimentHistory(c.WriteHistory(kKinds[1], 5)));
    EXPECT_EQ(c.manager.History(kCoastSedimentHistory).m_frameSize, 16);
    EXPECT_EQ(c.manager.History(kCoastSedimentHistory).m_frameCount, 5);
    c.manager.ReadCoastSedimentHistoryFrame(0, 4, L"", 0, 0.0, 0.0);
    // With no records to read, the time from the header is what tells that frame 4 was reached.
    EXPECT_DOUBLE_EQ(c.Field(L"Bed Changes")->m_time, 400.0);
}

TEST(WaveAndCoastResults, TheCoastalHistoryStaysOpenOverAMeshLoadAndTheWaveHistoryCloses)
{
    WaveCoastCase c;
    ASSERT_TRUE(c.manager.OpenCoastSedimentHistory(c.WriteHistory(kKinds[1], 2)));
    ASSERT_TRUE(c.manager.OpenWaveHistory(c.WriteHistory(kKinds[0], 2)));
    // The geometry has the same 4 x 3 size as the open case and again an inactive node at (3, 0),
    // marked by -10000. The different fate of the two histories therefore does not come from a
    // change in mesh size.
    std::string geo = "4\t3\n";
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            geo += std::to_string(10 * i) + "\t" + std::to_string(10 * j) + "\t1\t0.5\t" +
                   (i == 3 && j == 0 ? "-10000" : "0") + "\t0.03\n";
    c.manager.ReadGeoMesh(c.Wide(c.Write("proj.geo", geo)), c.global->m_projectKey);
    EXPECT_TRUE(c.manager.History(kCoastSedimentHistory).IsOpen());
    EXPECT_FALSE(c.manager.History(kWaveHistory).IsOpen());
}

// Gives each block and node of these small meshes its own value, so a field filled from the wrong
// block is noticed: block 6 at (2, 1) holds 60 + 2 + 0.1 = 62.1.
double Block(int block, int i, int j)
{
    return 10.0 * block + i + 0.1 * j;
}

TEST(CoastMaxima, BlocksByTheFlagsFillTheirFieldsAndTheDirectionGivesTheComponents)
{
    WaveCoastCase c;
    // Cleared beforehand, so the 1 expected after the load can only come from the file's flag.
    c.global->m_coastMaxHasWaves = 0;
    // The wave direction block holds pi/3 everywhere.
    auto value = [](int block, int i, int j) { return block == 8 ? M_PI / 3 : Block(block, i, j); };
    ASSERT_TRUE(c.manager.LoadCoastMaxResults(c.Wide(c.Write("proj_MAXVars.dat", r::CoastMaximaText(4, 3, 1, 1, 50.0, value)))));
    EXPECT_EQ(c.global->m_coastMaxHasWaves, 1);
    EXPECT_EQ(c.global->m_coastMaxHasSediment, 1);
    // Blocks are counted from 1. The direction in block 8 has no row here, because it is used up
    // in the two wave height components checked after the loop.
    const struct {
        const wchar_t* name;
        int slot;
        int block;
    } fields[] = {{L"Max Water Surface", 61, 3}, {L"Max Water Depth", 62, 5}, {L"Max Significant Wave Height", 63, 6},
                  {L"Max Significant Wave Period", 64, 7}, {L"Max Deposition", 66, 9}, {L"Max Erosion", 67, 10}};
    for (const auto& f : fields) {
        CWHScalarField* field = c.Field(f.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(c.manager.m_fieldSlots[static_cast<std::size_t>(f.slot)], field);
        EXPECT_DOUBLE_EQ(c.Value(f.name, 2, 1), Block(f.block, 2, 1));
        // The inactive node is stored but not ranged: (3, 0) would be the largest x.
        EXPECT_DOUBLE_EQ(c.Value(f.name, 3, 0), Block(f.block, 3, 0));
        // The range runs from the first to the last node of the mesh: for block 3 from 30.0 at (0,
        // 0) to 33.2 at (3, 2).
        EXPECT_DOUBLE_EQ(field->m_displayMax, Block(f.block, 3, 2));
        EXPECT_DOUBLE_EQ(field->m_dataMin, Block(f.block, 0, 0));
        EXPECT_DOUBLE_EQ(field->m_time, 50.0);
    }
    // The components are the height times the cosine and the sine of the direction in radians. For
    // pi/3 and a height of 62.1 they are 31.05 and about 53.78.
    EXPECT_NEAR(c.Value(L"X Max Significant Wave Height", 2, 1), Block(6, 2, 1) * 0.5, 1e-12);
    EXPECT_NEAR(c.Value(L"Y Max Significant Wave Height", 2, 1), Block(6, 2, 1) * std::sqrt(3.0) / 2, 1e-12);
    // The two components do not sit side by side: X is in slot 65 and Y in slot 68, with
    // deposition and erosion between them.
    EXPECT_EQ(c.manager.m_fieldSlots[65], c.Field(L"X Max Significant Wave Height"));
    EXPECT_EQ(c.manager.m_fieldSlots[68], c.Field(L"Y Max Significant Wave Height"));
}

TEST(CoastMaxima, TheFlagsInEitherOrderAddTheFieldsTheyCallFor)
{
    WaveCoastCase c;
    // All loads go into the same case, so each one meets the fields and flags that the load before
    // it left behind.
    auto load = [&](int waves, int bed) {
        return c.manager.LoadCoastMaxResults(
            c.Wide(c.Write("proj_MAXVars.dat", r::CoastMaximaText(4, 3, waves, bed, 1.0, Block))));
    };
    ASSERT_TRUE(load(0, 0));
    EXPECT_EQ(c.Field(L"Max Significant Wave Height"), nullptr);
    EXPECT_EQ(c.manager.m_fieldSlots[63], nullptr);
    EXPECT_NE(c.Field(L"Max Water Depth"), nullptr);
    ASSERT_TRUE(load(1, 0));
    EXPECT_DOUBLE_EQ(c.Value(L"Max Significant Wave Height", 1, 1), Block(6, 1, 1));
    EXPECT_EQ(c.Field(L"Max Deposition"), nullptr);
    EXPECT_EQ(c.global->m_coastMaxHasWaves, 1);
    EXPECT_EQ(c.global->m_coastMaxHasSediment, 0);
    ASSERT_TRUE(load(0, 1));
    // Deposition is still block 9 when the wave flag is 0; the sediment blocks do not take over
    // the numbers of the wave blocks.
    EXPECT_DOUBLE_EQ(c.Value(L"Max Deposition", 1, 1), Block(9, 1, 1));
    // The flags follow the latest file, so the wave flag set by the second load goes back to 0.
    EXPECT_EQ(c.global->m_coastMaxHasWaves, 0);
}

TEST(CoastMaxima, TooFewBlocksForTheFlagsAreRefusedWithNothingChanged)
{
    // With both flags 10 blocks are needed and 9 are given; with waves alone 8 are needed and 7
    // are given. The five blocks of the middle case would do only for a file with both flags at 0.
    for (const auto& [waves, bed, blocks] : {std::tuple{1, 1, 9}, std::tuple{0, 1, 5}, std::tuple{1, 0, 7}}) {
        WaveCoastCase c;
        ASSERT_TRUE(c.manager.LoadCoastMaxResults(
            c.Wide(c.Write("good.dat", r::CoastMaximaText(4, 3, 0, 0, 1.0, [](int, int, int) { return 2.0; })))));
        // The good file holds 2.0 everywhere at time 1, the bad one other values at time 9, so
        // values or a time taken over before the refusal would be seen.
        const std::vector<double> before = c.Field(L"Max Water Surface")->Values();
        EXPECT_FALSE(c.manager.LoadCoastMaxResults(
            c.Wide(c.Write("bad.dat", r::CoastMaximaText(4, 3, waves, bed, 9.0, Block, blocks)))));
        EXPECT_EQ(c.Field(L"Max Water Surface")->Values(), before);
        EXPECT_DOUBLE_EQ(c.Field(L"Max Water Surface")->m_time, 1.0);
        EXPECT_EQ(c.global->m_coastMaxHasWaves, 0);
        EXPECT_EQ(c.global->m_coastMaxHasSediment, 0);
        EXPECT_EQ(c.Messages().size(), 1u);
    }
}

TEST(CoastMaxima, TheBarStepsOncePerBlockOfTen)
{
    // The bar is set up for 10 steps whatever the flags say, and one step is made per block read:
    // 5 without flags, 3 more for waves, 2 more for sediment. Without both flags it stops short of
    // its end.
    for (const auto& [waves, bed, steps] : {std::tuple{0, 0, 5}, std::tuple{1, 0, 8}, std::tuple{1, 1, 10}}) {
        // Starting from -1 tells a begin callback that was never called from one called with 0.
        int begun = -1, stepped = 0;
        const ParseProgress progress{[&](int n) { begun = n; }, [&] { ++stepped; }, {}, {}};
        CoastMaxima maxima;
        std::wstring error;
        ASSERT_TRUE(ParseCoastMaxima(r::CoastMaximaText(2, 2, waves, bed, 0.0, Block), 4, maxima, error, progress));
        EXPECT_EQ(begun, 10);
        EXPECT_EQ(stepped, steps);
    }
}

}
