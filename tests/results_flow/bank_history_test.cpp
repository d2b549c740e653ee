// The bank-erosion history ".geo_his": the flow fields of its frames, the moved mesh of
// every frame, the node check, the text export and the refusals, on histories the
// generator writes from the file's layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "datastore/data_set.h"
#include "platform/paths.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace {

namespace r = orva::test::results;

// u changes with the frame, v with i, third and bed with j, and surface with frame and i, so
// mixed-up indices show in the expected numbers. Frames count from 1: node (2, 1) of frame 1 has
// surface 2 + 1 + 0.2 = 3.2 and bed 1.1.
r::FlowValues Flow(int frame, int i, int j)
{
    r::FlowValues v;
    v.u = 0.5f * float(frame);
    v.v = 0.25f * float(i);
    v.third = 0.01f * float(j);
    v.surface = 2.0f + float(frame) + 0.1f * float(i);
    v.bed = 1.0f + 0.1f * float(j);
    v.xShear = 0.5f;
    v.yShear = -0.5f;
    v.eighth = 9.0f;
    return v;
}

// A frame shifts the mesh by +frame in x and -frame in y, so node (3, 4) of frame 2 sits at (32,
// 38). The opposite signs make an exchange of the two shifts visible.
std::pair<float, float> MovedXY(int frame, int i, int j)
{
    return {10.0f * float(i) + float(frame), 10.0f * float(j) - float(frame)};
}

// A flow case that can also write bank-erosion histories. Its own Write would hide the one of
// FlowCase, which some tests call with a file name and raw contents; the using-declaration keeps
// both callable.
struct Case : FlowCase {
    Case(int ni, int nj) : FlowCase(ni, nj) {}
    using FlowCase::Write;
    r::BankHistory History() const
    {
        r::BankHistory h;
        h.nodes = Nodes();
        h.values = Flow;
        h.moved = MovedXY;
        return h;
    }
    // Writes the frames and then the tail bytes, which lets a test leave a partial frame at the
    // end. The file name is the same on each call, so a later history takes the place of an
    // earlier one.
    std::wstring Write(int frames, const std::string& tail = {}) const
    {
        const r::BankHistory h = History();
        const std::string path = CaseFile(".geo_his");
        r::WriteFrames(path, frames, [&](int f) { return h.Frame(f); }, tail);
        return Wide(path);
    }
    CWHDataSet& Data() { return *warehouse.GetDataSet(0); }
    CWHStructuredMesh* Moved(int frame) { return Data().GetStructuredMesh(L"BankMesh_" + std::to_wstring(frame)); }
};

TEST(BankHistory, FourFramesGiveFourMovedMeshesAndReopeningReplacesThem)
{
    Case c(10, 10);
    ASSERT_TRUE(c.manager.OpenBankHistory(c.Write(4)));
    const CHistoryChannel& channel = c.manager.History(kBankHistory);
    EXPECT_EQ(channel.m_frameSize, 5616);
    EXPECT_EQ(channel.m_frameCount, 4);
    EXPECT_EQ(channel.m_currentFrame, 0);
    for (int n = 1; n <= 4; ++n) {
        CWHStructuredMesh* mesh = c.Moved(n);
        ASSERT_NE(mesh, nullptr) << n;
        EXPECT_EQ(mesh->GetId(), -n);
        EXPECT_EQ(mesh->GetI(), 10);
        EXPECT_EQ(mesh->GetJ(), 10);
        EXPECT_DOUBLE_EQ(mesh->GetNode(3, 4)->m_x, 30.0 + n);
        EXPECT_DOUBLE_EQ(mesh->GetNode(3, 4)->m_y, 40.0 - n);
        // The height is the bed of the frame, computed in float and then widened; the double 1.4
        // would not compare equal.
        EXPECT_DOUBLE_EQ(mesh->GetNode(3, 4)->m_z, double(1.0f + 0.1f * 4.0f));
        EXPECT_EQ(mesh->GetElementCount(), 81) << n;
    }
    // A shorter history opened again replaces the meshes by name and leaves none over.
    ASSERT_TRUE(c.manager.OpenBankHistory(c.Write(2)));
    EXPECT_EQ(c.Moved(1)->GetId(), -1);
    EXPECT_NE(c.Moved(2), nullptr);
    EXPECT_EQ(c.Moved(3), nullptr);
    EXPECT_EQ(c.Moved(4), nullptr);
    EXPECT_EQ(c.Data().GetStructuredMeshCount(), 3);
    EXPECT_TRUE(c.Messages().empty());
}

TEST(BankHistory, RimRecordNodesAreBoundaryNodesAndNodesWithoutARecordSitAtTheOrigin)
{
    Case c(10, 10);
    for (auto [i, j] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        c.SetType(i, j, r::kInactive);
    ASSERT_TRUE(c.manager.OpenBankHistory(c.Write(2)));
    EXPECT_EQ(c.manager.History(kBankHistory).m_frameSize, 16 + 56 * 96);
    const CWHStructuredMesh* mesh = c.Moved(2);
    ASSERT_NE(mesh, nullptr);
    // Nodes on the four sides get -20000 and inner nodes 0. Node (2, 2) touches the inactive
    // corner block diagonally and still counts as an inner node, so a missing neighbour alone does
    // not make a boundary node.
    const struct {
        int i, j, type;
    } nodes[] = {{5, 0, -20000}, {9, 5, -20000}, {5, 9, -20000}, {0, 5, -20000}, {5, 5, 0}, {2, 2, 0}};
    for (const auto& n : nodes)
        EXPECT_EQ(mesh->GetNode(n.i, n.j)->m_type, n.type) << n.i << "," << n.j;
    const CWHMeshNode* none = mesh->GetNode(0, 0);
    EXPECT_EQ(none->m_type, -10000);
    EXPECT_DOUBLE_EQ(none->m_x, 0.0);
    EXPECT_DOUBLE_EQ(none->m_y, 0.0);
    EXPECT_DOUBLE_EQ(none->m_z, 0.0);
    // Every moved mesh has the node types of the first.
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(c.Moved(1)->GetNode(k)->m_type, mesh->GetNode(k)->m_type) << k;
}

TEST(BankHistory, FramesFillTheFlowFieldsWithoutAWetTest)
{
    Case c(4, 3);
    c.global->m_modelKind = 3;  // a flood kind: the shear and eddy names stay
    c.SetType(3, 0, r::kInactive);
    ASSERT_TRUE(c.manager.OpenBankHistory(c.Write(3)));
    // The values follow from Flow and MovedXY at frame 1: the depth is 3.2 - 1.1 = 2.1, Bank_X is
    // 20 + 1 = 21 and Bank_Y is 10 - 1 = 9. The sums are taken in float before widening, so that
    // they match the stored floats.
    const struct {
        const wchar_t* name;
        int slot;
        double value;  // of node (2, 1) in frame 1
    } fields[] = {
        {L"Water Surface", 6, double(2.0f + 1.0f + 0.2f)},
        {L"Water Depth", 7, double((2.0f + 1.0f + 0.2f) - (1.0f + 0.1f))},
        {L"U Velocity (x)", 8, 0.5},
        {L"X Shear Stress", 14, 0.5},
        {L"Y Shear Stress", 15, -0.5},
        {L"Eddy Viscosity", 17, double(0.01f)},
        {L"Flw Bed Elevation", 25, double(1.0f + 0.1f)},
        {L"Bank_X", 26, 21.0},
        {L"Bank_Y", 27, 9.0},
    };
    for (const auto& f : fields) {
        ASSERT_NE(c.Field(f.name), nullptr) << orva::Narrow(f.name);
        EXPECT_EQ(c.manager.m_fieldSlots[static_cast<std::size_t>(f.slot)], c.Field(f.name)) << orva::Narrow(f.name);
        EXPECT_DOUBLE_EQ(c.Value(f.name, 2, 1), f.value) << orva::Narrow(f.name);
        EXPECT_DOUBLE_EQ(c.Field(f.name)->m_time, 100.0) << orva::Narrow(f.name);
    }
    // History-wide ranges over every record node of every frame, dry ones included.
    CWHScalarField* surface = c.Field(L"Water Surface");
    // The minimum 3.0 comes from i = 0 in frame 1 and the maximum 5.3 from i = 3 in frame 3,
    // although frame 1 is the one shown. Node (3, 0) has no record, but (3, 1) and (3, 2) have the
    // same surface.
    EXPECT_DOUBLE_EQ(surface->m_cumulativeMin, 3.0);
    EXPECT_DOUBLE_EQ(surface->m_cumulativeMax, double(2.0f + 3.0f + 0.3f));
    EXPECT_DOUBLE_EQ(surface->m_dataMax, surface->m_cumulativeMax);

    // With 0 as the fourth argument the display range becomes that of the frame read, 5.0 to 5.3
    // for frame 3. With 2, the last two arguments set it, as the later call for frame 2 shows with
    // -1 and 4.
    c.manager.ReadBankHistoryFrame(0, 3, L"", 0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(c.Value(L"U Velocity (x)", 1, 1), 1.5);
    EXPECT_DOUBLE_EQ(c.Value(L"Bank_X", 1, 1), 13.0);
    EXPECT_DOUBLE_EQ(surface->m_time, 300.0);
    EXPECT_DOUBLE_EQ(surface->m_displayMin, 5.0);
    EXPECT_DOUBLE_EQ(surface->m_displayMax, double(2.0f + 3.0f + 0.3f));
    c.manager.ReadBankHistoryFrame(0, 2, L"", 2, -1.0, 4.0);
    EXPECT_DOUBLE_EQ(c.Field(L"Froude Number")->m_displayMin, -1.0);
    EXPECT_DOUBLE_EQ(c.Field(L"Flw Bed Elevation")->m_displayMax, 4.0);
    EXPECT_EQ(c.manager.History(kBankHistory).m_currentFrame, 2);
}

TEST(BankHistory, TheExportWritesEveryFrameAndTheFrameExportOneOfThem)
{
    Case c(3, 2);
    c.SetType(2, 0, r::kInactive);
    const std::string out = c.CaseFile("_bank.txt");
    // With no history open nothing is written.
    EXPECT_FALSE(c.manager.ExportBankHistory(c.Wide(out)));
    EXPECT_FALSE(orva::PathExists(out));
    ASSERT_TRUE(c.manager.OpenBankHistory(c.Write(2)));
    ASSERT_TRUE(c.manager.ExportBankHistory(c.Wide(out)));
    const std::vector<std::string> lines = FlowCase::Lines(out);
    // One count line, then per frame a header and three lines for each of the five nodes with a
    // record: 1 + 2 * 16 = 33. Frame 2 therefore starts at index 17.
    ASSERT_EQ(lines.size(), 1u + 2u * (1u + 3u * 5u));
    EXPECT_EQ(lines[0], "2");
    EXPECT_EQ(lines[1], "1.00000000e+02\t5.00000000e-01\t0");
    EXPECT_EQ(lines[2], "1\t1\t1\t1");
    EXPECT_EQ(lines[3], "5.00000000e-01\t0.00000000e+00\t0.00000000e+00");
    EXPECT_EQ(lines[4], "3.00000000e+00\t1.00000000e+00\t5.00000000e-01\t-5.00000000e-01\t9.00000000e+00\t"
                        "1.00000000e+00\t-1.00000000e+00");
    EXPECT_EQ(lines[17], "2.00000000e+02\t1.00000000e+00\t0");
    const std::string frame = c.CaseFile("_frame2.txt");
    // A first argument of 1 writes the frame to the given file instead of filling the fields. That
    // file has no count line, so it equals the full export from index 17 on.
    c.manager.ReadBankHistoryFrame(1, 2, c.Wide(frame), 0, 0.0, 0.0);
    const std::vector<std::string> frameLines = FlowCase::Lines(frame);
    EXPECT_EQ(frameLines, std::vector<std::string>(lines.begin() + 17, lines.end()));
    EXPECT_DOUBLE_EQ(c.Field(L"Water Surface")->m_time, 100.0);  // the export changes no field

    // A file that cannot be written is told and leaves nothing.
    EXPECT_FALSE(c.manager.ExportBankHistory(c.Wide(c.CaseFile("_missing/bank.txt"))));
    EXPECT_EQ(c.Messages().size(), 1u);
}

TEST(BankHistory, TheNodeCheckComparesEveryRecordsNodeNumber)
{
    Case c(4, 3);
    c.SetType(3, 0, r::kInactive);
    const std::wstring own = c.Write(1);
    EXPECT_TRUE(c.manager.CheckBankHistoryNodes(4, 3, own));
    EXPECT_FALSE(c.manager.CheckBankHistoryNodes(4, 4, own));
    r::BankHistory other = c.History();
    // With a row length of 5, row 0 still agrees with the case and the first difference comes at
    // (0, 1): 6 where a 4-wide mesh has 5. A check of the first record alone would let this file
    // pass.
    other.ints = [](int, int i, int j) { return r::FlowInts{1, i + j * 5 + 1, 0, 0}; };  // of a 5-wide mesh
    const std::string path = c.CaseFile("_other.geo_his");
    r::WriteFrames(path, 1, [&](int f) { return other.Frame(f); });
    EXPECT_FALSE(c.manager.CheckBankHistoryNodes(4, 3, c.Wide(path)));
    EXPECT_FALSE(c.manager.CheckBankHistoryNodes(4, 3, c.Wide(c.CaseFile(".none"))));
    const std::string cut = c.Write("proj_short.geo_his", std::string(30, '\0'));
    EXPECT_FALSE(c.manager.CheckBankHistoryNodes(4, 3, c.Wide(cut)));
    // Only a file that fits gives the flow results its second header value.
    c.manager.m_flowHeaderValue = 7.0;
    EXPECT_FALSE(c.manager.CheckBankHistoryNodes(4, 3, c.Wide(path)));
    EXPECT_EQ(c.manager.m_flowHeaderValue, 7.0);
    EXPECT_TRUE(c.manager.CheckBankHistoryNodes(4, 3, own));
    EXPECT_NE(c.manager.m_flowHeaderValue, 7.0);
}

TEST(BankHistory, UnreadableOrOversizedHistoriesAreRefusedBeforeAnyMeshIsBuilt)
{
    // Here frames selects how the file is made: 0 writes just the tail, 100 bytes and so less than
    // one frame; -1 writes no file; -2 writes a sparse file.
    const struct {
        const char* what;
        int frames;
        std::string tail;
    } cases[] = {
        {"no whole frame", 0, std::string(100, '\0')},
        {"missing", -1, {}},
        {"more moved meshes than memory", -2, {}},
    };
    // Alone, or while another bank-erosion history is open, which plays on.
    for (const auto& bad : cases)
        for (const bool another : {false, true}) {
            SCOPED_TRACE(std::string(bad.what) + (another ? ", another open" : ""));
            Case c(100, 100);
            const r::BankHistory h = c.History();
            if (another) {
                const std::string open = c.CaseFile("_open.geo_his");
                r::WriteFrames(open, 2, [&](int f) { return h.Frame(f); });
                ASSERT_TRUE(c.manager.OpenBankHistory(c.Wide(open)));
            }
            std::wstring path = c.Wide(c.CaseFile(".geo_his"));
            if (bad.frames == 0) {
                c.Write("proj.geo_his", bad.tail);
            } else if (bad.frames == -2) {
                // A sparse file of more frames than the machine's memory holds meshes of.
                const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
                // At 32 bytes a node, one mesh of 100 x 100 takes 320000 bytes. With 16 GiB of
                // memory, 17179869184 / 320000 is cut to 53687, and adding 2 puts the total above
                // the memory in spite of the cut.
                const int frames = static_cast<int>(double(pages) * double(pageSize) / (100.0 * 100.0 * 32.0)) + 2;
                r::WriteSparseFrames(c.CaseFile(".geo_his"), h.FrameSize(), frames, {1}, [&](int f) { return h.Frame(f); });
            }
            EXPECT_FALSE(c.manager.OpenBankHistory(path));
            EXPECT_EQ(c.Messages().size(), 1u);
            if (!another) {
                EXPECT_EQ(c.Data().GetStructuredMeshCount(), 1);
                EXPECT_EQ(c.Field(L"Bank_X"), nullptr);
                EXPECT_EQ(c.manager.History(kBankHistory).m_frameCount, 0);
                continue;
            }
            EXPECT_EQ(c.Data().GetStructuredMeshCount(), 3);
            ASSERT_EQ(c.manager.History(kBankHistory).m_frameCount, 2);
            // Reading a frame after the refusal shows that the earlier history is still the one in
            // use: its surface at (3, 4) in frame 2 is 2 + 2 + 0.3 = 4.3.
            c.manager.ReadBankHistoryFrame(0, 2, L"", 0, 0, 0);
            EXPECT_EQ(c.manager.History(kBankHistory).m_currentFrame, 2);
            EXPECT_FLOAT_EQ(static_cast<float>(c.Value(L"Water Surface", 3, 4)), Flow(2, 3, 4).surface);
        }
}

TEST(BankHistory, AHistoryCutInsideAFrameCountsItsWholeFrames)
{
    Case c(4, 3);
    // A frame takes 16 bytes plus 56 for each of the 12 nodes, 688 in all, so the file's 3 * 688 +
    // 40 = 2104 bytes hold three frames and the 40 left over are not counted.
    ASSERT_TRUE(c.manager.OpenBankHistory(c.Write(3, std::string(40, '\0'))));
    EXPECT_EQ(c.manager.History(kBankHistory).m_frameCount, 3);
    EXPECT_EQ(c.Moved(4), nullptr);
}

}
