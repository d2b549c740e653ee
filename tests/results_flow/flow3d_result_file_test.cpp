// The 3D flow result text with its level and pressure files: fields, planes, ranges, the
// writer and the time reset, against files made by the generator.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "datastore/display_names.h"
#include "datastore/vector_field.h"
#include "tests/results_flow/flow3d_case_fixture.h"

namespace r = orva::test::results;

namespace {

// Mostly quarters and eighths, which a float holds exactly, so many checks can compare for
// equality. The speed along x grows with i and k: 1.0 at (0, 0, 0) and 1 + 3 + 0.25 * 2 = 4.5 at i
// = 3, k = 2, the two ends expected in the range table. Only the pressure depends on the frame;
// the expected values take frame 1, so the top level has 100 + 2 + 1 = 103.
r::Level3D ResultLevel(int frame, int i, int j, int k)
{
    return {float(i + 2 * k), 1.0f + float(i) + 0.25f * float(k), float(j) + 0.5f, 0.125f * float(k), 0.2f,
            100.0f + float(k) + float(frame)};
}

// Surface and bed both rise by 1 per column, so the depth is 10 at every active node. The shears
// 1, 2 and 2 give a whole total: sqrt(1 + 4 + 4) = 3.
r::Trailer3D ResultTrailer(int frame, int i, int j)
{
    return {10.0f + float(i), float(i), 1.0f, 2.0f, 2.0f};
}

// The expected magnitude, computed in double from the float components. At (0, 0, 0) it is sqrt(1
// + 0.25 + 0), about 1.118. Checks against it allow 1e-6, since the loaded values pass through
// text.
double Speed(int i, int j, int k)
{
    const r::Level3D l = ResultLevel(1, i, j, k);
    return std::sqrt(double(l.u) * l.u + double(l.v) * l.v + double(l.w) * l.w);
}

class Flow3DResultTest : public testing::Test {
protected:
    // Writes the result beside the fixture's level file and returns its path. The header values
    // 0.5, 7 and 8 are arbitrary marks that the save and reset tests look for again; only the time
    // and the pressure flag vary between tests.
    std::string WriteResult(int pressure, double time = 3600)
    {
        return c.Write(".flw3d", r::Flow3DResultText(c.nodes, Flow3DCase::kL, {time, 0.5, 7, 8, pressure}, ResultLevel, ResultTrailer));
    }
    // Joins variable, family and index as the model names its planes: "U Velocity (x)", "_IJ_" and
    // 2 give "U Velocity (x)_IJ_2".
    std::wstring PlaneName(const wchar_t* variable, const char* family, int index)
    {
        return std::wstring(variable) + orva::Widen(family) + std::to_wstring(index);
    }
    Flow3DCase c;
};

}

TEST_F(Flow3DResultTest, LoadsTheDepthAveragedFieldsAndThePlanesOfEveryLevel)
{
    // Checks the fixture's own mesh reading first, so a message left by it is not taken for one of
    // the load below. The streamed text is evaluated only on failure, when a first message exists.
    ASSERT_TRUE(c.Messages().empty()) << orva::Narrow(c.Messages()[0]);
    WriteResult(0);
    // A ".flw" path names the 3D file beside it.
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw")));
    ASSERT_TRUE(c.Messages().empty()) << orva::Narrow(c.Messages()[0]);
    CGlobalData& g = c.global.Get();
    EXPECT_EQ(g.m_flow3dHasPressure, 0);

    const int n = 1 + 4 * 2;  // node (1, 2)
    EXPECT_EQ(c.Value(L"Water Surface", n), 11.0);
    EXPECT_EQ(c.Value(L"Water Depth", n), 10.0);
    EXPECT_EQ(c.Value(L"Flw Bed Elevation", n), 1.0);
    EXPECT_EQ(c.Value(L"Total Shear Stress", n), 3.0);
    EXPECT_EQ(c.Value(L"Z Shear Stress", n), 2.0);
    // Each number serves twice: it is the field's id and its position in the manager's slot table,
    // so a field added under another slot fails here even if its name and values are right.
    for (auto [slot, name] : {std::pair{6, L"Water Surface"}, {7, L"Water Depth"}, {25, L"Flw Bed Elevation"},
                              {14, L"X Shear Stress"}, {15, L"Y Shear Stress"}, {28, L"Z Shear Stress"},
                              {16, L"Total Shear Stress"}}) {
        ASSERT_NE(c.Field(name), nullptr) << slot;
        EXPECT_EQ(c.manager.m_fieldSlots[static_cast<std::size_t>(slot)], c.Field(name));
        EXPECT_EQ(c.Field(name)->GetId(), slot);
        EXPECT_EQ(c.Field(name)->m_time, 3600.0);
    }
    // The per-layer vectors live only while the file is read.
    for (const wchar_t* name : {L"U Velocity (x)", L"Velocity Magnitude", L"Concentration"})
        EXPECT_EQ(c.Vector(name), nullptr);

    // The three plane families: names, ids, dimensions and index rules.
    CWHScalarField* ij = c.Field(PlaneName(L"U Velocity (x)", "_IJ_", 2));
    // A plane's id is its index within its family, so ids repeat between families and variables,
    // and the name is what tells planes apart. The horizontal plane holds 4 * 3 = 12 values in
    // mesh node order; node 9 on level 2 has u = 1 + 1 + 0.5 = 2.5.
    ASSERT_NE(ij, nullptr);
    EXPECT_EQ(ij->GetId(), 2);
    EXPECT_EQ(ij->GetValueCount(), 12);
    EXPECT_FLOAT_EQ(ij->GetValue(n), ResultLevel(1, 1, 2, 2).u);
    CWHScalarField* ki = c.Field(PlaneName(L"Velocity Magnitude", "_KI_", 2));
    ASSERT_NE(ki, nullptr);
    EXPECT_EQ(ki->GetId(), 2);
    // Vertical planes run over the levels first, so their first dimension is the level count and
    // the second the column or row count. Position 1 + 3 * 1 = 4 of this plane is level 1 at i =
    // 1, in the row j = 2 given by the plane's index.
    EXPECT_EQ(ki->GetI(), Flow3DCase::kL);
    EXPECT_EQ(ki->GetJ(), Flow3DCase::kI);
    EXPECT_NEAR(ki->GetValue(1 + 3 * 1), Speed(1, 2, 1), 1e-6);  // p = k + L i
    CWHScalarField* jk = c.Field(PlaneName(L"V Velocity (y)", "_JK_", 3));
    ASSERT_NE(jk, nullptr);
    // A JK plane fixes the column, here i = 3, and holds 3 levels by 3 rows. The position read
    // next, 2 + 3 * 2 = 8, is its last value: top level, last row, v = 2 + 0.5.
    EXPECT_EQ(jk->GetValueCount(), Flow3DCase::kL * Flow3DCase::kJ);
    EXPECT_FLOAT_EQ(jk->GetValue(2 + 3 * 2), ResultLevel(1, 3, 2, 2).v);  // p = k + L j
    EXPECT_EQ(jk->m_time, 3600.0);
    // Every plane range is that of the plane's active nodes: the inactive node's zero is
    // no value of the result.
    CWHScalarField* speed = c.Field(PlaneName(L"Velocity Magnitude", "_IJ_", 0));
    // Node 6 is the inactive (2, 1). Its stored 0 lies below every real speed, so a range that
    // counted it would start at 0 instead of about 1.118. The maximum comes from the far corner:
    // sqrt(4 * 4 + 2.5 * 2.5), about 4.717.
    EXPECT_EQ(speed->GetValue(2 + 4 * 1), 0.0);
    EXPECT_NEAR(speed->m_dataMin, Speed(0, 0, 0), 1e-6);
    EXPECT_NEAR(speed->m_displayMin, Speed(0, 0, 0), 1e-6);
    EXPECT_NEAR(speed->m_cumulativeMin, Speed(0, 0, 0), 1e-6);
    EXPECT_NEAR(speed->m_displayMax, Speed(3, 2, 0), 1e-6);

    // Without pressure every pressure is 0; the concentration planes are 0 everywhere.
    for (const char* family : {"_IJ_", "_KI_", "_JK_"})
        for (int index = 0; index < 3; ++index) {
            // Indices 0 to 2 exist in all three families: there are 3 levels, 3 rows and 4
            // columns. Pressure planes are therefore made even when the file has no pressures, and
            // readers of them need no special case.
            for (const wchar_t* name : {L"Concentration", L"Pressure"}) {
                CWHScalarField* f = c.Field(PlaneName(name, family, index));
                ASSERT_NE(f, nullptr);
                for (double v : f->Values())
                    EXPECT_EQ(v, 0.0);
            }
        }
    // The vertical elevation planes follow the horizontal ones.
    EXPECT_EQ(c.Value(L"Initial Bed Elevation_KI_0", 2 + 3 * 1), 1.0 + 2 * 2);
    // Position 7 is level 1 of row 2, and the elevation there is i + 2 * k = 3 + 2 = 5.
    EXPECT_EQ(c.Value(L"Initial Bed Elevation_JK_3", 1 + 3 * 2), 3.0 + 2 * 1);

    // The range table.
    EXPECT_EQ(g.m_range3dMin[0], 10.0);
    // Entry 0 is the surface, 10 + i over the columns 0 to 3, and entry 2 the x velocity over all
    // levels. Entry 11 is the pressure, which stays 0 to 0 here because the file was written
    // without it.
    EXPECT_EQ(g.m_range3dMax[0], 13.0);
    EXPECT_EQ(g.m_range3dMin[2], 1.0);
    EXPECT_EQ(g.m_range3dMax[2], 4.5);
    EXPECT_EQ(g.m_range3dMin[11], 0.0);
    EXPECT_EQ(g.m_range3dMax[11], 0.0);
    EXPECT_EQ(g.m_range3dMin[12], 0.0);
    EXPECT_EQ(g.m_range3dMax[12], 0.0);
    EXPECT_EQ(g.m_range3dMin[13], 0.0);
    EXPECT_EQ(g.m_range3dMax[13], 3.0);
    EXPECT_EQ(g.m_range3dMax[9], 3.0);
    // The inactive node keeps 0 in the depth-averaged fields and adds nothing to a range.
    EXPECT_EQ(c.Value(L"Water Surface", 2 + 4 * 1), 0.0);
}

TEST_F(Flow3DResultTest, APressureFileReplacesThePressuresAndTheTimeOfThePlanes)
{
    WriteResult(1);
    // The file's pressures are negative while those of the result text start at 101, so the sign
    // alone tells which source filled a plane. The time 4000 differs from the result's 3600 for
    // the same reason.
    c.Write(".prss3du", r::PressureFileText(c.nodes, Flow3DCase::kL, 4000.0, [](int, int i, int j, int k) {
                return r::Level3D{0, 0, 0, 0, 0, -5.0f * float(k) - float(i)};
            }));
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw3d")));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.global->m_flow3dHasPressure, 1);
    // Node 3 is (3, 0), so level 2 holds -5 * 2 - 3 = -13. The pressure file's time goes to the
    // planes of the other variables too, while the depth-averaged fields keep the result's time.
    EXPECT_EQ(c.Value(L"Pressure_IJ_2", 3), -13.0);
    EXPECT_EQ(c.Field(L"Pressure_IJ_2")->m_time, 4000.0);
    EXPECT_EQ(c.Field(L"U Velocity (x)_KI_0")->m_time, 4000.0);
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 3600.0);
    // The pressure range spans both files' pressures.
    EXPECT_EQ(c.global->m_range3dMin[11], -13.0);
    // The upper end is still the result text's 100 + 2 + 1, although the planes no longer hold
    // that value.
    EXPECT_EQ(c.global->m_range3dMax[11], 103.0);
}

TEST_F(Flow3DResultTest, LevelsThatDoNotRiseLeaveTheSceneRangeToTheBed)
{
    // Starting both ends at 0.5, inside the bed range, makes a widening visible in either
    // direction. Had the falling levels 20, 19 and 18 counted, the maximum would be at least 18
    // instead of 3.
    c.global->m_extentZMin = 0.5;
    c.global->m_extentZMax = 0.5;
    WriteResult(0);
    // Every node's levels fall: only the beds (0 to 3) widen the scene.
    c.Write(".fuz", r::LevelFileText(c.nodes, Flow3DCase::kL, [](int, int, int, int k) {
                return r::Level3D{float(20 - k), 0, 0, 0, 0, 0};
            }));
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw3d")));
    EXPECT_EQ(c.global->m_extentZMin, 0.0);
    EXPECT_EQ(c.global->m_extentZMax, 3.0);
    // Rising levels widen it.
    c.Write(".fuz", r::LevelFileText(c.nodes, Flow3DCase::kL, ResultLevel));
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw3d")));
    // The highest active level is at i = 3, k = 2: 3 + 2 * 2 = 7.
    EXPECT_EQ(c.global->m_extentZMax, 7.0);
}

TEST_F(Flow3DResultTest, AShortFileIsRefusedAndTheFieldsStayAsTheyWere)
{
    // This good load at time 100 is the state to be kept. The replacement results carry other
    // times, so any field still at 100 was not touched by a refused load.
    WriteResult(0, 100);
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw3d")));
    ASSERT_TRUE(c.Messages().empty());
    const std::string good = r::Flow3DResultText(c.nodes, Flow3DCase::kL, {200, 0, 0, 0, 0}, ResultLevel, ResultTrailer);
    const std::string goodLevels = c.Read(".fuz");
    const std::string pressure = r::PressureFileText(c.nodes, Flow3DCase::kL, 9.0, ResultLevel);
    // Each case spoils one of the three files and names the message expected for it. The flagged
    // text is cut to the length of the one without pressures, so it ends before the values its
    // header promises; the last case has a header line and nothing after it.
    struct Case {
        const char* what;
        std::string result, levels, pressure;
        const wchar_t* message;
    } cases[] = {
        {"result cut", good.substr(0, good.size() / 2), goodLevels, "", L"Invalid 3D flow result file "},
        {"pressure flag without pressures", r::Flow3DResultText(c.nodes, Flow3DCase::kL, {200, 0, 0, 0, 1}, ResultLevel, ResultTrailer).substr(0, good.size()), goodLevels, "", L"Invalid 3D flow result file "},
        {"level file of fewer nodes", good, r::LevelFileText(c.nodes, Flow3DCase::kL, ResultLevel, 5), "", L"Invalid level file (.fuz) !"},
        {"pressure file cut", good, goodLevels, pressure.substr(0, pressure.size() - 12), L"Invalid pressure file (.prss3du) !"},
        {"huge header", "1 0 0 0 1\n", goodLevels, "", L"Invalid 3D flow result file "},
    };
    for (const Case& k : cases) {
        c.seams.messageBox.Clear();
        c.Write(".flw3d", k.result);
        c.Write(".fuz", k.levels);
        // A pressure file left by an earlier case would be read with the next result, so it is
        // removed each time; removing a file that is not there is no error.
        std::filesystem::remove(c.CaseFile(".prss3du"));
        if (!k.pressure.empty())
            c.Write(".prss3du", k.pressure);
        c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw3d")));
        ASSERT_EQ(c.Messages().size(), 1u) << k.what;
        // Only the start is compared, because the text may go on after it, as with a file name.
        EXPECT_EQ(c.Messages()[0].rfind(k.message, 0), 0u) << k.what;
        // One depth-averaged field and one plane are checked because both groups must stay: a
        // fault in the level or pressure file has to be found before the result's values reach any
        // field.
        EXPECT_EQ(c.Field(L"Water Surface")->m_time, 100.0) << k.what;
        EXPECT_EQ(c.Field(L"U Velocity (x)_IJ_0")->m_time, 100.0) << k.what;
    }
    // No file at all changes nothing and tells nothing.
    c.seams.messageBox.Clear();
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile("_other.flw3d")));
    EXPECT_TRUE(c.Messages().empty());
}

TEST_F(Flow3DResultTest, SavedResultsLoadBackLevelByLevel)
{
    WriteResult(1);
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw3d")));
    // An edit of a horizontal plane is what the writer saves.
    c.Field(L"U Velocity (x)_IJ_1")->SetValue(5, 42.0);
    // With 1 as the last argument the header's time is written as 0; with 0, as below, it is the
    // time of the loaded result, 3600.
    ASSERT_TRUE(c.manager.SaveFlow3DResults(c.Wide(c.CaseFile("_saved.flw3d")), 1));
    const std::string saved = c.Read("_saved.flw3d");
    // The header's second value and integers as the file held them.
    EXPECT_EQ(saved.substr(0, saved.find('\n')), "0\t0.50000000\t7\t8\t1");
    // Node numbers and indices are written from 1: node 5 at (1, 1) becomes 6, 2, 2.
    EXPECT_NE(saved.find("\n6\t2\t2\n"), std::string::npos);  // node 5 is (1, 1)

    ASSERT_TRUE(c.manager.SaveFlow3DResults(c.Wide(c.CaseFile("_saved.flw3d")), 0));
    EXPECT_EQ(c.Read("_saved.flw3d").rfind("3600.00000000\t", 0), 0u);
    std::map<std::wstring, std::vector<double>> before;
    const wchar_t* names[] = {L"U Velocity (x)", L"V Velocity (y)", L"W Velocity (z)", L"Eddy Viscosity", L"Pressure"};
    for (const wchar_t* name : names)
        for (int k = 0; k < Flow3DCase::kL; ++k) {
            const std::wstring plane = std::wstring(name) + L"_IJ_" + std::to_wstring(k);
            before[plane] = c.Field(plane)->Values();
            // Spoils node 0 of each plane after its values are recorded, so a load that left the
            // planes alone could not pass the comparison.
            c.Field(plane)->SetValue(0, -1.0);
        }
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile("_saved.flw3d")));
    ASSERT_TRUE(c.Messages().empty());
    for (const auto& [plane, values] : before)
        for (int n = 0; n < 12; ++n)
            EXPECT_NEAR(c.Value(plane, n), values[static_cast<std::size_t>(n)], 1e-8) << orva::Narrow(plane) << " " << n;
    EXPECT_EQ(c.Value(L"U Velocity (x)_IJ_1", 5), 42.0);
    EXPECT_EQ(c.Value(L"Water Depth", 5), 10.0);

    // Without 3D flow planes there is nothing to save.
    c.manager.m_fieldSet->RemoveScalarField(L"Pressure_IJ_2");
    // One missing plane out of the whole set is enough for the writer to refuse, and it does so
    // before creating the output file.
    EXPECT_FALSE(c.manager.SaveFlow3DResults(c.Wide(c.CaseFile("_none.flw3d")), 0));
    EXPECT_EQ(c.Messages().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(c.CaseFile("_none.flw3d")));
}

TEST_F(Flow3DResultTest, TheTimeResetKeepsEveryValueButTheTime)
{
    const std::string path = WriteResult(1, 7200);
    // The header is rewritten in exponent form with the time alone changed: 0.5 becomes
    // 5.00000000e-01, while 7, 8 and the pressure flag stay. The result is loaded again below to
    // check that the node values came through too.
    ASSERT_TRUE(c.manager.ResetFlow3DResultsTime(c.Wide(path)));
    const std::string reset = c.Read(".flw3d");
    EXPECT_EQ(reset.substr(0, reset.find('\n')), "0.00000000e+00\t5.00000000e-01\t7\t8\t1");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    c.manager.LoadFlow3DResults(c.Wide(path));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 0.0);
    EXPECT_FLOAT_EQ(c.Value(L"Pressure_IJ_2", 3), ResultLevel(1, 3, 0, 2).pressure);
    EXPECT_FLOAT_EQ(c.Value(L"W Velocity (z)_IJ_1", 11), ResultLevel(1, 3, 2, 1).w);

    // A file that does not read whole is told and stays as it was.
    const std::string cut = reset.substr(0, reset.size() - 40);
    // The cut falls in the node data, so the fault appears only after much of the file has been
    // read; the original must still be whole at that point.
    c.Write(".flw3d", cut);
    EXPECT_FALSE(c.manager.ResetFlow3DResultsTime(c.Wide(path)));
    EXPECT_EQ(c.Messages().size(), 1u);
    EXPECT_EQ(c.Read(".flw3d"), cut);
}

TEST_F(Flow3DResultTest, ReloadingRefillsThePlanesInPlaceAsIfFresh)
{
    WriteResult(0, 100);
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw3d")));
    // This plane lies in row j = 1, which contains the inactive node, so the range checks at the
    // end also cover leaving out its zero. The pointer is kept to show that the reload reuses the
    // object.
    CWHScalarField* plane = c.Field(L"Eddy Viscosity_KI_1");
    // Range flag, display range, cumulative minimum and label are all changed here; a refill that
    // skipped one of them would carry the edit into the new result.
    plane->m_fixedRange = 1;
    plane->SetDisplayRange(-7, 7);
    plane->m_cumulativeMin = -9;
    plane->SetLabel(L"edited");
    const CWHFieldSet& set = *c.manager.m_fieldSet;
    const long long before = set.IndexRebuildCount();
    WriteResult(0, 200);
    c.manager.LoadFlow3DResults(c.Wide(c.CaseFile(".flw3d")));
    // The seven depth-averaged fields are removed and added again, the 70 planes refilled in
    // place; the position index waits for its next use.
    const int fields = set.GetScalarCount();
    // The 70 planes are 7 variables times 3 + 3 + 4 planes. The count is read before and after
    // ScalarIndex(), because that call is what rebuilds the index: the load itself adds 0
    // rebuilds, the first use adds 1.
    EXPECT_EQ(set.IndexRebuildCount() - before, 0);
    EXPECT_EQ(static_cast<int>(set.ScalarIndex().size()), fields);
    EXPECT_EQ(set.IndexRebuildCount() - before, 1);
    EXPECT_EQ(c.Field(L"Eddy Viscosity_KI_1"), plane);
    EXPECT_EQ(plane->m_fixedRange, 0);
    EXPECT_EQ(plane->GetLabel(), L"");
    EXPECT_EQ(plane->m_time, 200.0);
    // The eddy viscosity of every active node; the inactive node's zero is left out.
    EXPECT_FLOAT_EQ(plane->m_displayMin, 0.2f);
    EXPECT_FLOAT_EQ(plane->m_displayMax, 0.2f);
    EXPECT_FLOAT_EQ(plane->m_cumulativeMin, 0.2f);
    EXPECT_FLOAT_EQ(plane->m_dataMin, 0.2f);
}
