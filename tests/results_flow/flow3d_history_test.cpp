// The 3D flow history: its layout found from the file's size, frame 1 and the
// whole-history ranges at opening, frame reads under the range modes, and the export as a
// 3D flow result with its level file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "datastore/vector_field.h"
#include "tests/results_flow/flow3d_case_fixture.h"

namespace r = orva::test::results;

namespace {

r::Level3D Level(int frame, int i, int j, int k)
{
    return {float(i + 2 * k) + 0.5f * float(frame), float(frame) + 0.25f * float(k), float(j) - 1.0f,
            0.125f * float(i), 0.5f, -float(frame) - float(k)};
}

r::Trailer3D Trailer(int frame, int i, int j)
{
    return {10.0f + float(frame), float(i), float(frame), 2.0f, 2.0f};
}

class Flow3DHistoryTest : public testing::Test {
protected:
    r::Flow3DHistory History(bool pressure) const
    {
        r::Flow3DHistory h;
        h.nodes = c.nodes;
        h.levels = Flow3DCase::kL;
        h.pressure = pressure;
        h.level = Level;
        h.trailer = Trailer;
        return h;
    }
    std::string WriteHistory(bool pressure, int frames, const std::string& tail = {})
    {
        const r::Flow3DHistory h = History(pressure);
        const std::string path = c.CaseFile(".flw3d_his");
        r::WriteFrames(path, frames, [&](int f) { return h.Frame(f); }, tail);
        return path;
    }
    const CHistoryChannel& Channel() { return c.manager.History(kFlow3DHistory); }
    void Read(int frame, int mode = 0, double lo = 0, double hi = 0)
    {
        c.manager.ReadFlow3DHistoryFrame(0, frame, L"", mode, lo, hi);
    }
    Flow3DCase c;
};

}

TEST_F(Flow3DHistoryTest, OpeningReadsFrameOneAndTheRangesOfEveryFrame)
{
    c.manager.OpenFlow3DHistory(c.Wide(WriteHistory(false, 4)));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(Channel().m_frameCount, 4);
    EXPECT_EQ(Channel().m_currentFrame, 0);
    EXPECT_EQ(Channel().m_frameSize, History(false).FrameSize());
    const int n = 3 + 4 * 2;
    EXPECT_EQ(c.Value(L"Water Surface", n), 11.0);
    EXPECT_EQ(c.Value(L"Water Depth", n), 8.0);
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 60.0);
    EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)_IJ_2", n), 1.5f);
    EXPECT_EQ(c.Value(L"Pressure_IJ_2", n), 0.0);  // this layout has no pressure
    EXPECT_EQ(c.Field(L"V Velocity (y)_JK_3")->m_time, 60.0);
    EXPECT_EQ(c.Vector(L"U Velocity (x)"), nullptr);
    // Magnitude and total shear from the 4-byte values.
    const float u = 1.5f, v = 1.0f, w = 0.375f;
    EXPECT_EQ(c.Value(L"Velocity Magnitude_IJ_2", n), double(std::sqrt(u * u + v * v + w * w)));
    EXPECT_EQ(c.Value(L"Total Shear Stress", n), double(std::sqrt(1.0f + 4.0f + 4.0f)));

    // Whole-history data and third ranges; the bed keeps frame 1's.
    CWHScalarField* surface = c.Field(L"Water Surface");
    EXPECT_EQ(surface->m_dataMin, 11.0);
    EXPECT_EQ(surface->m_dataMax, 14.0);
    EXPECT_EQ(surface->m_cumulativeMax, 14.0);
    EXPECT_EQ(surface->m_displayMax, 11.0);
    EXPECT_EQ(c.Field(L"X Shear Stress")->m_dataMax, 4.0);
    EXPECT_EQ(c.global->m_range3dMin[2], 1.0);
    EXPECT_EQ(c.global->m_range3dMax[2], 4.5);
    EXPECT_EQ(c.global->m_range3dMin[0], 11.0);
    EXPECT_EQ(c.global->m_range3dMax[0], 14.0);
    EXPECT_EQ(c.global->m_range3dMax[12], 0.0);
}

TEST_F(Flow3DHistoryTest, TheLayoutFollowsTheFileWhenOnlyOneFits)
{
    // Written with pressures, opened after a result without them (and the reverse).
    for (bool pressure : {true, false}) {
        c.global->m_flow3dHasPressure = pressure ? 0 : 1;
        c.seams.messageBox.Clear();
        c.manager.OpenFlow3DHistory(c.Wide(WriteHistory(pressure, 3)));
        EXPECT_TRUE(c.Messages().empty()) << pressure;
        EXPECT_EQ(c.manager.m_flow3dHistoryPressure, pressure ? 1 : 0);
        EXPECT_EQ(Channel().m_frameCount, 3) << pressure;
        Read(3);
        EXPECT_EQ(c.Field(L"Water Surface")->m_time, 180.0);
        EXPECT_EQ(c.Value(L"Water Surface", 0), 13.0) << pressure;
        EXPECT_EQ(c.Value(L"Pressure_IJ_1", 0), pressure ? -4.0 : 0.0);
    }
}

TEST_F(Flow3DHistoryTest, ASizeOfNeitherLayoutReadsTheWholeFramesOfTheFlagsLayout)
{
    c.global->m_flow3dHasPressure = 1;
    c.manager.OpenFlow3DHistory(c.Wide(WriteHistory(true, 2, "cut!")));
    EXPECT_EQ(c.manager.m_flow3dHistoryPressure, 1);
    EXPECT_EQ(Channel().m_frameCount, 2);
    ASSERT_EQ(c.Messages().size(), 1u);
    EXPECT_NE(c.Messages()[0].find(L"ends inside frame 3"), std::wstring::npos);
    Read(3);  // the cut frame is not there: nothing changes
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 60.0);

    // Shorter than a frame: told and refused, the open history and the fields as they were
    // (its file cut in place, so no frame of it can be read any more).
    c.seams.messageBox.Clear();
    c.Write(".flw3d_his", "short");
    EXPECT_FALSE(c.manager.OpenFlow3DHistory(c.Wide(c.CaseFile(".flw3d_his"))));
    EXPECT_EQ(c.Messages().size(), 1u);
    EXPECT_EQ(Channel().m_frameCount, 2);
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 60.0);
    Read(1);
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 60.0);
}

TEST_F(Flow3DHistoryTest, RangeModesSetTheDisplayRangesOfTheDepthAveragedFields)
{
    c.manager.OpenFlow3DHistory(c.Wide(WriteHistory(false, 3)));
    Read(2, 2, 0.0, 1.0);
    for (const wchar_t* name : {L"Water Surface", L"Water Depth", L"X Shear Stress", L"Y Shear Stress",
                                L"Total Shear Stress", L"Z Shear Stress"}) {
        EXPECT_EQ(c.Field(name)->m_displayMin, 0.0) << orva::Narrow(name);
        EXPECT_EQ(c.Field(name)->m_displayMax, 1.0) << orva::Narrow(name);
    }
    CWHScalarField* plane = c.Field(L"U Velocity (x)_KI_1");
    EXPECT_EQ(plane->m_displayMin, 2.0);  // the active nodes' speeds: the inactive node's zero is no value
    EXPECT_EQ(plane->m_displayMax, 2.5);
    EXPECT_NE(c.Field(L"Flw Bed Elevation")->m_displayMax, 1.0);
    Read(3, 0);
    EXPECT_EQ(c.Field(L"Water Surface")->m_displayMin, 13.0);
    EXPECT_EQ(c.Field(L"Water Surface")->m_displayMax, 13.0);
    EXPECT_EQ(c.Field(L"X Shear Stress")->m_displayMax, 3.0);
}

TEST_F(Flow3DHistoryTest, AnExportedFrameLoadsBackAsAResultWithItsLevelFile)
{
    c.manager.OpenFlow3DHistory(c.Wide(WriteHistory(true, 3)));
    const std::string out = c.folder.WriteFile("export/frame.flw3d", "old");
    c.manager.ReadFlow3DHistoryFrame(1, 2, c.Wide(out), 0, 0, 0);
    // The frame is loaded too; only the depth-averaged times stay.
    EXPECT_EQ(c.Value(L"Water Surface", 0), 12.0);
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 60.0);
    EXPECT_EQ(c.Field(L"U Velocity (x)_IJ_0")->m_time, 120.0);
    const std::string text = c.folder.ReadFile("export/frame.flw3d");
    EXPECT_EQ(text.substr(0, text.find('\n')), "1.20000000e+02\t1.20000000e+02\t0\t0\t1");
    const std::string levels = c.folder.ReadFile("export/proj.fuz");
    EXPECT_EQ(levels.substr(0, levels.find('\n', levels.find('\n') + 1)), "1\t1\t0\t1\t0\n1.00000000");

    std::map<std::wstring, std::vector<double>> frame;
    for (const wchar_t* name : {L"U Velocity (x)_IJ_2", L"Pressure_IJ_1", L"Eddy Viscosity_JK_0", L"Water Depth"})
        frame[name] = c.Field(name)->Values();
    const double sceneMax = c.global->m_extentZMax;
    c.global->m_extentZMax = 0;
    c.manager.LoadFlow3DResults(c.Wide(out));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 120.0);
    for (const auto& [name, values] : frame)
        for (std::size_t n = 0; n < values.size(); ++n)
            EXPECT_NEAR(c.Field(name)->Values()[n], values[n], 1e-6) << orva::Narrow(name) << " " << n;
    // The level file of the frame widens the scene with its elevations.
    EXPECT_EQ(c.global->m_extentZMax, 3.0 + 4.0 + 1.0);
    EXPECT_GE(sceneMax, 0.0);
}

TEST_F(Flow3DHistoryTest, FrameReadsSeekAndRebuildNoPositionIndex)
{
    c.manager.OpenFlow3DHistory(c.Wide(WriteHistory(false, 5)));
    const CWHFieldSet& set = *c.manager.m_fieldSet;
    const long long rebuilds = set.IndexRebuildCount();
    for (int f : {5, 3, 4, 4, 1}) {
        Read(f);
        EXPECT_EQ(Channel().m_currentFrame, f);
        EXPECT_EQ(c.Field(L"Water Surface")->m_time, 60.0 * f);
        EXPECT_FLOAT_EQ(c.Value(L"U Velocity (x)_JK_3", 1), Level(f, 3, 0, 1).u);
    }
    // No field comes or goes: the planes are refilled in place and nothing asked for the
    // position index.
    EXPECT_EQ(set.IndexRebuildCount() - rebuilds, 0);
    // Frames past the end read nothing.
    Read(6);
    EXPECT_EQ(Channel().m_currentFrame, 1);
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 60.0);
}
