// The per-layer scalar results of the 3D model: suspended load per size class, the
// concentration and the water temperature, as result texts and histories.
#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/vector_field.h"
#include "tests/results_flow/flow3d_case_fixture.h"

namespace r = orva::test::results;

namespace {

// Takes the frame, class, i, j and level, in that order. Frame 1, class 0, node (3, 2), level 2
// gives 3 + 1 + 0.5 + 1 = 5.5, and class 1 gives 10 more. The results are multiples of 0.25, exact
// in both float and decimal text, which lets tests below compare whole planes for equality after a
// trip through a file.
float Value(int frame, int c, int i, int j, int k)
{
    return 10.0f * float(c) + float(i) + 0.5f * float(j) + 0.25f * float(k) + float(frame);
}

// Describes result data of one layout; the same description yields both the result text and the
// history frames, so the two hold matching values. The class count matters to the suspended load
// tests, which pass 2.
r::LayerHistory Layers(r::LayerLayout layout, const r::NodeTypes& nodes, int levels, int classes = 1)
{
    r::LayerHistory h;
    h.layout = layout;
    h.nodes = nodes;
    h.levels = levels;
    h.classes = classes;
    h.value = Value;
    return h;
}

// Writes the given number of frames, numbered from 1 as the readers count them, and returns the
// path to open.
std::string WriteHistory(const Flow3DCase& c, const r::LayerHistory& h, const std::string& suffix, int frames)
{
    const std::string path = c.CaseFile(suffix);
    r::WriteFrames(path, frames, [&](int f) { return h.Frame(f); });
    return path;
}

constexpr int kLayers = Flow3DCase::kL;
// The last node of the 4 x 3 mesh, index 11, where the test value is largest within a level.
const int kNode = 3 + 4 * 2;  // node (3, 2)

}

TEST(Thermal3DFiles, AResultLoadsTheWaterTemperaturePlanes)
{
    Flow3DCase c;
    const r::LayerHistory h = Layers(r::LayerLayout::Thermal, c.nodes, kLayers);
    c.Write(".thermal_mdw", h.ResultText());
    c.manager.LoadThermal3DResults(c.Wide(c.CaseFile(".thermal_mdw")));
    ASSERT_TRUE(c.Messages().empty());
    // The three plane families index their values differently: IJ_k by i + 4 * j, KI_j by k +
    // levels * i, and JK_i by k + levels * j. Node (3, 2) is thus looked up in IJ_2 at 11, in KI_2
    // at 1 + 3 * 3 = 10 for level 1, and in JK_3 at 2 + 3 * 2 = 8 for level 2.
    EXPECT_FLOAT_EQ(c.Value(L"Water Temperature_IJ_2", kNode), Value(1, 0, 3, 2, 2));
    EXPECT_FLOAT_EQ(c.Value(L"Water Temperature_KI_2", 1 + kLayers * 3), Value(1, 0, 3, 2, 1));
    EXPECT_FLOAT_EQ(c.Value(L"Water Temperature_JK_3", 2 + kLayers * 2), Value(1, 0, 3, 2, 2));
    EXPECT_EQ(c.Field(L"Water Temperature_JK_3")->m_time, 60.0);
    EXPECT_EQ(c.Vector(L"Temperature"), nullptr);
    // Entry 14 is the range of the top level only (the inactive node's zero included).
    EXPECT_EQ(c.global->m_range3dMin[14], 0.0);
    EXPECT_FLOAT_EQ(c.global->m_range3dMax[14], Value(1, 0, 3, 2, 2));
    // Each level keeps a maximum of its own: level 0 reaches 3 + 1 + 1 = 5, against 5.5 for the
    // top level.
    EXPECT_EQ(c.Field(L"Water Temperature_IJ_0")->m_cumulativeMax, Value(1, 0, 3, 2, 0));
    // The elevation planes are left alone.
    EXPECT_EQ(c.Value(L"Initial Bed Elevation_KI_0", 2 + kLayers * 1), 5.0);
}

TEST(Thermal3DFiles, AHistoryCountsItsFramesAndReadsThemInAnyOrder)
{
    Flow3DCase c;
    const r::LayerHistory h = Layers(r::LayerLayout::Thermal, c.nodes, kLayers);
    c.manager.OpenThermal3DHistory(c.Wide(WriteHistory(c, h, ".thermal_his", 12)));
    const CHistoryChannel& channel = c.manager.History(kThermal3DHistory);
    EXPECT_EQ(channel.m_frameCount, 12);
    EXPECT_EQ(channel.m_frameSize, h.FrameSize());
    // Opening a history also reads frame 1 into the planes, before any frame is asked for.
    EXPECT_FLOAT_EQ(c.Value(L"Water Temperature_IJ_1", kNode), Value(1, 0, 3, 2, 1));
    // 5, 3, 4: a seek to 5, one back to 3, and 4 follows 3 without one.
    std::uint64_t seeks = channel.m_stream.SeekCount();
    for (auto [frame, moves] : {std::pair{5, 1u}, {3, 1u}, {4, 0u}}) {
        // The arguments are the export flag, the frame, the export path, the range mode and the
        // range's two ends. The path is left empty when nothing is exported.
        c.manager.ReadThermal3DHistoryFrame(0, frame, L"", 2, -1.0, 1.0);
        EXPECT_EQ(channel.m_currentFrame, frame);
        EXPECT_EQ(channel.m_stream.SeekCount() - seeks, moves) << frame;
        seeks = channel.m_stream.SeekCount();
        EXPECT_FLOAT_EQ(c.Value(L"Water Temperature_KI_0", 2 + kLayers * 3), Value(frame, 0, 3, 0, 2));
        EXPECT_EQ(c.Field(L"Water Temperature_KI_0")->m_time, 60.0 * frame);
    }
    // Range mode 2 gives every plane the range; the frame reads leave the range table.
    for (const std::wstring name : {L"Water Temperature_IJ_0", L"Water Temperature_KI_2", L"Water Temperature_JK_1"}) {
        EXPECT_EQ(c.Field(name)->m_displayMin, -1.0);
        EXPECT_EQ(c.Field(name)->m_displayMax, 1.0);
    }
    // Still 5.5 from frame 1, although the planes now show frame 4, whose top level reaches 8.5.
    EXPECT_FLOAT_EQ(c.global->m_range3dMax[14], Value(1, 0, 3, 2, 2));
    // Range mode 0 ignores the given ends and returns to the plane's own range: level 0 of frame 2
    // reaches 3 + 1 + 2 = 6.
    c.manager.ReadThermal3DHistoryFrame(0, 2, L"", 0, -1.0, 1.0);
    EXPECT_EQ(c.Field(L"Water Temperature_IJ_0")->m_displayMax, Value(2, 0, 3, 2, 0));

    // An exported frame loads back with the result loader.
    const std::string out = c.folder.WriteFile("frame.thermal_mdw", "");
    c.manager.ReadThermal3DHistoryFrame(1, 7, c.Wide(out), 0, 0, 0);
    // Moves the planes back to frame 1, so that the values of frame 7 checked below can come only
    // from loading the exported file.
    c.manager.ReadThermal3DHistoryFrame(0, 1, L"", 0, 0, 0);
    c.manager.LoadThermal3DResults(c.Wide(out));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.Field(L"Water Temperature_IJ_2")->m_time, 420.0);
    EXPECT_FLOAT_EQ(c.Value(L"Water Temperature_IJ_2", kNode), Value(7, 0, 3, 2, 2));
    // The first 35 characters cover the time 60 * 7 = 420, the first index line and the first
    // value, which is 7 because node (0, 0) at level 0 adds nothing to the frame number.
    EXPECT_EQ(c.folder.ReadFile("frame.thermal_mdw").substr(0, 35), "4.20000000e+02\n1\t1\t1\n7.00000000e+00");
}

TEST(Concentration3DFiles, TheFileSaysHowManyLevelsItHolds)
{
    // The mesh has 10 levels but the file is written with 5. The planes must follow the file, both
    // in their number and in the length of their K direction.
    Flow3DCase c(10);
    const r::LayerHistory h = Layers(r::LayerLayout::Concentration, c.nodes, 10);
    c.Write(".con3d", h.ResultText(5));
    c.manager.LoadConcentration3DResults(c.Wide(c.CaseFile(".con3d")));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_NE(c.Field(L"Concentration_IJ_4"), nullptr);
    EXPECT_EQ(c.Field(L"Concentration_IJ_5"), nullptr);
    EXPECT_EQ(c.Field(L"Concentration_KI_1")->GetValueCount(), 5 * 4);
    EXPECT_EQ(c.Field(L"Concentration_JK_1")->GetValueCount(), 5 * 3);
    EXPECT_FLOAT_EQ(c.Value(L"Concentration_JK_3", 4 + 5 * 2), Value(1, 0, 3, 2, 4));
    // The range comes from the highest level in the file, level 4, and not from the mesh's level
    // 9: 3 + 1 + 1 + 1 = 6.
    EXPECT_FLOAT_EQ(c.global->m_range3dMax[12], Value(1, 0, 3, 2, 4));

    // K of 0 or above the mesh's levels is refused; the planes stay.
    for (int K : {0, 11}) {
        c.seams.messageBox.Clear();
        c.Write(".con3d", h.ResultText(K));
        c.manager.LoadConcentration3DResults(c.Wide(c.CaseFile(".con3d")));
        ASSERT_EQ(c.Messages().size(), 1u) << K;
        EXPECT_EQ(c.Messages()[0].rfind(L"Invalid 3D concentration result file ", 0), 0u);
        EXPECT_NE(c.Field(L"Concentration_IJ_4"), nullptr);
    }
}

TEST(Concentration3DFiles, AnExportedHistoryFrameLoadsBackAsAResult)
{
    Flow3DCase c;
    const r::LayerHistory h = Layers(r::LayerLayout::Concentration, c.nodes, kLayers);
    c.manager.OpenConcentration3DHistory(c.Wide(WriteHistory(c, h, ".con3d_his", 3)));
    EXPECT_EQ(c.manager.History(kConcentration3DHistory).m_frameCount, 3);
    // Eight bytes of time, then for each of the 11 record nodes 4 bytes and one 4-byte value a
    // level. With three levels that is 8 + 11 * 16 = 184.
    EXPECT_EQ(c.manager.History(kConcentration3DHistory).m_frameSize, 8 + 11 * (4 + 4 * kLayers));
    const std::string out = c.folder.WriteFile("frame.con3d", "");
    c.manager.ReadConcentration3DHistoryFrame(1, 3, c.Wide(out), 2, 0.0, 0.5);
    EXPECT_EQ(c.Field(L"Concentration_KI_1")->m_displayMax, 0.5);
    const std::string text = c.folder.ReadFile("frame.con3d");
    EXPECT_EQ(text.substr(0, text.find('\n')), "1.80000000e+02\t36\t3\t1");
    // A copy, since the next read overwrites the plane with frame 1.
    const std::vector<double> frame = c.Field(L"Concentration_KI_2")->Values();
    c.manager.ReadConcentration3DHistoryFrame(0, 1, L"", 0, 0, 0);
    c.manager.LoadConcentration3DResults(c.Wide(out));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.Field(L"Concentration_KI_2")->Values(), frame);
}

TEST(SuspendedLoad3DFiles, ClassesFollowOneAnotherAndSumPerPlane)
{
    Flow3DCase c;
    // The class count is taken from the global data, so it has to be set before a load or an open.
    c.global->m_sizeClassCount = 2;
    const r::LayerHistory h = Layers(r::LayerLayout::SuspendedLoad, c.nodes, kLayers, 2);
    c.Write(".sdm3d", h.ResultText());
    // A ".sdm" path names the 3D file.
    c.manager.LoadSuspendedLoad3DResults(c.Wide(c.CaseFile(".sdm")));
    ASSERT_TRUE(c.Messages().empty());
    // One vector a plane, with one component for each size class; its id is the plane's number.
    CWHVectorField* classes = c.Vector(L"Suspended Load Fractional Concentration_IJ_2");
    ASSERT_NE(classes, nullptr);
    ASSERT_EQ(classes->GetComponentCount(), 2);
    EXPECT_EQ(classes->GetId(), 2);
    EXPECT_FLOAT_EQ(classes->GetComponentAt(1)->GetValue(kNode), Value(1, 1, 3, 2, 2));
    EXPECT_EQ(classes->GetComponentAt(1)->m_time, 60.0);
    // 5.5 for class 0 and 15.5 for class 1 make 21, which is also the upper end of range entry 13:
    // the entry follows the sum and not the single classes.
    const double sum = double(Value(1, 0, 3, 2, 2)) + double(Value(1, 1, 3, 2, 2));
    EXPECT_FLOAT_EQ(c.Value(L"Suspended Load Concentration_IJ_2", kNode), sum);
    EXPECT_FLOAT_EQ(c.global->m_range3dMax[13], sum);
    EXPECT_EQ(c.global->m_range3dMin[13], 0.0);
    CWHVectorField* alongJ = c.Vector(L"Suspended Load Fractional Concentration_JK_3");
    ASSERT_NE(alongJ, nullptr);
    EXPECT_FLOAT_EQ(alongJ->GetComponentAt(0)->GetValue(1 + kLayers * 2), Value(1, 0, 3, 2, 1));
    EXPECT_FLOAT_EQ(c.Value(L"Suspended Load Concentration_KI_0", 2 + kLayers * 3),
                    double(Value(1, 0, 3, 0, 2)) + double(Value(1, 1, 3, 0, 2)));
    EXPECT_EQ(c.Vector(L"3D Suspended Load Fractional Concentration"), nullptr);

    // More classes than the file holds: refused, the planes stay.
    c.global->m_sizeClassCount = 3;
    c.manager.LoadSuspendedLoad3DResults(c.Wide(c.CaseFile(".sdm3d")));
    ASSERT_EQ(c.Messages().size(), 1u);
    EXPECT_EQ(c.Vector(L"Suspended Load Fractional Concentration_IJ_2")->GetComponentCount(), 2);
}

TEST(SuspendedLoad3DFiles, AHistoryFrameExportsAsAResultOfTheSameValues)
{
    Flow3DCase c;
    c.global->m_sizeClassCount = 2;
    const r::LayerHistory h = Layers(r::LayerLayout::SuspendedLoad, c.nodes, kLayers, 2);
    c.manager.OpenSuspendedLoad3DHistory(c.Wide(WriteHistory(c, h, ".sdm3d_his", 4)));
    // A reference to the manager's own channel, so the check after the refused open sees its state
    // at that moment.
    const CHistoryChannel& channel = c.manager.History(kSuspendedLoad3DHistory);
    EXPECT_EQ(channel.m_frameCount, 4);
    // Here a record takes 12 bytes before its level values, and the 11 nodes are repeated for both
    // classes: 8 + 2 * 11 * 24 = 536.
    EXPECT_EQ(channel.m_frameSize, 8 + 2 * 11 * (12 + 4 * kLayers));
    const std::string out = c.folder.WriteFile("frame.sdm3d", "");
    c.manager.ReadSuspendedLoad3DHistoryFrame(1, 4, c.Wide(out), 2, 0.0, 2.0);
    // The given range must reach the planes of the sums and the components of the single classes
    // alike.
    EXPECT_EQ(c.Field(L"Suspended Load Concentration_JK_0")->m_displayMax, 2.0);
    EXPECT_EQ(c.Vector(L"Suspended Load Fractional Concentration_KI_1")->GetComponentAt(1)->m_displayMax, 2.0);
    std::vector<double> sums = c.Field(L"Suspended Load Concentration_IJ_1")->Values();
    // Frame 1 replaces the planes first, so the sums and the time of 240 must come from the
    // exported file.
    c.manager.ReadSuspendedLoad3DHistoryFrame(0, 1, L"", 0, 0, 0);
    c.manager.LoadSuspendedLoad3DResults(c.Wide(out));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.Field(L"Suspended Load Concentration_IJ_1")->Values(), sums);
    EXPECT_EQ(c.Field(L"Suspended Load Concentration_IJ_1")->m_time, 240.0);

    // A history of no whole frame is refused: the open one keeps its frames and the planes stay.
    c.Write(".sdm3d_his", "");
    EXPECT_FALSE(c.manager.OpenSuspendedLoad3DHistory(c.Wide(c.CaseFile(".sdm3d_his"))));
    EXPECT_EQ(channel.m_frameCount, 4);
    EXPECT_EQ(c.Field(L"Suspended Load Concentration_IJ_1")->m_time, 240.0);
}
