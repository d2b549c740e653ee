// The 3D and Thermal pages' models over scripted controls and the real record: untouched
// pages store what they were given (a distribution method 0 becomes 1), the turbulence
// list, the symmetry rules, the layer count shown only, and the range refusals.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "parameters/three_d_page.h"
#include "parameters/thermal_page.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Adds one set of scripted controls to the case fixture. A test that opens several pages hands the
// same set to each, so what it reads back must come from the latest Init or a later edit.
class ThreeDThermalPages : public ParameterCase {
protected:
    orva::ScriptedControls controls;
};

}

TEST_F(ThreeDThermalPages, UntouchedPagesStoreTheFilesTheyWereGiven)
{
    record.m_verticalDistributionOption = 1;
    record.m_turbulenceModel3d = 4;  // no entry of the list: kept
    record.m_boundarySymmetry = {0, 1, 0, 0};
    record.m_thermalSimulation = 1;
    record.m_thermalHotStart = 1;
    record.m_initialTemperature = 12.5;
    record.Write3DParameters();
    record.WriteThermalParameters();
    const std::string threeD = Read(".pmt3d"), thermal = Read(".thermal_pmt");

    // The second argument is the level count: with 11 the page shows "10" in control 1427, one
    // less.
    CDLG3DPmtModel page(&record, 11);
    page.Init(controls);
    // Code 4 has no entry, so the list shows no selection (-1); the store must then keep the 4 and
    // not turn -1 into a code.
    EXPECT_EQ(controls.GetState(1419), -1);
    ASSERT_TRUE(page.Fetch(controls));
    EXPECT_EQ(page.Store(), 1);
    CDLGThermalPmtModel heat(&record);
    heat.Init(controls);
    ASSERT_TRUE(heat.Fetch(controls));
    EXPECT_EQ(heat.Store(), 1);
    record.Write3DParameters();
    record.WriteThermalParameters();
    EXPECT_EQ(Read(".pmt3d"), threeD);
    EXPECT_EQ(Read(".thermal_pmt"), thermal);
    EXPECT_EQ(controls.GetText(1427), L"10");

    // The record's default method 0 is shown and stored as 1.
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    CDLG3DPmtModel defaults(&fresh, 1);  // below two levels: the layer box is not checked
    defaults.Init(controls);
    EXPECT_EQ(controls.GetState(1414), 0);
    ASSERT_TRUE(defaults.Fetch(controls));
    defaults.Store();
    EXPECT_EQ(fresh.m_verticalDistributionOption, 1);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ThreeDThermalPages, TurbulenceListPositionsAndCodes)
{
    // Each pair is the stored code and its position in the list. The two part ways after 3: code 5
    // sits at position 4, and code 12 comes last at 10, behind 25.
    const std::pair<int, int> codes[] = {{0, 0}, {3, 3}, {5, 4}, {6, 5}, {7, 6}, {10, 7}, {21, 8}, {25, 9}, {12, 10}};
    for (const auto& [code, position] : codes) {
        SCOPED_TRACE(code);
        record.m_turbulenceModel3d = code;
        CDLG3DPmtModel page(&record, 5);
        page.Init(controls);
        EXPECT_EQ(controls.GetState(1419), position);
        // The state is set before OnControl tells the page. Storing position 1 leaves code 1 in
        // the record, so each round must set its own code again.
        controls.SetState(1419, 1);  // "Parabolic"
        EXPECT_TRUE(page.OnControl(1419, controls));
        ASSERT_TRUE(page.Fetch(controls));
        page.Store();
        EXPECT_EQ(record.m_turbulenceModel3d, 1);
    }
}

TEST_F(ThreeDThermalPages, SymmetryBoxesShutOutTheOtherPair)
{
    CDLG3DPmtModel page(&record, 5);
    page.Init(controls);
    for (const auto& [id, on] : EnabledOf(page))
        EXPECT_TRUE(on) << id;
    controls.SetState(1420, 1);  // West
    page.OnControl(1420, controls);
    EXPECT_FALSE(EnabledOf(page)[1422]);
    EXPECT_FALSE(EnabledOf(page)[1424]);
    controls.SetState(1423, 1);  // East as well
    page.OnControl(1423, controls);
    controls.SetState(1420, 0);  // West cleared: North and South again, East still set
    page.OnControl(1420, controls);
    EXPECT_TRUE(EnabledOf(page)[1422]);
    EXPECT_TRUE(EnabledOf(page)[1424]);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    // The slots follow the ids 1420, 1422, 1423, 1424, so East is slot 2. In the other direction,
    // {0, 1, 0, 0} below opens the page with box 1422 set.
    EXPECT_EQ(record.m_boundarySymmetry, (std::array<int, 4>{0, 0, 1, 0}));

    EXPECT_TRUE(page.OnControl(1421, controls));  // Reset
    EXPECT_EQ(controls.GetState(1423), 0);
    EXPECT_FALSE(page.OnControl(1414, controls));  // the distribution method marks nothing

    record.m_boundarySymmetry = {0, 1, 0, 0};
    CDLG3DPmtModel north(&record, 5);
    north.Init(controls);
    EXPECT_EQ(controls.GetState(1422), 1);
    EXPECT_FALSE(EnabledOf(north)[1420]);
    EXPECT_FALSE(EnabledOf(north)[1423]);
    // South stays open because it is North's partner; only West and East are shut.
    EXPECT_TRUE(EnabledOf(north)[1424]);
}

TEST_F(ThreeDThermalPages, ValuesOutOfRangeAreRefusedAndChangeNothing)
{
    struct Case {
        int control;
        const wchar_t* text;
        bool thermal;
    };
    const Case cases[] = {{1418, L"0.005", false}, {1418, L"101", false}, {1416, L"3", false},
                          {1415, L"-1", false},    {1934, L"1000.5", true}, {1934, L"-2", true},
                          {1933, L"100001", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " " + orva::Narrow(c.text));
        // Cleared in each round so that the count of 1 below is this case's message alone.
        seams.messageBox.Clear();
        CDLG3DPmtModel threeD(&record, 5);
        CDLGThermalPmtModel heat(&record);
        // The cast gives both arms of the conditional a common type; two different page classes
        // would have none.
        IParameterPageModel& page = c.thermal ? static_cast<IParameterPageModel&>(heat) : threeD;
        // Init puts the record's values back into the page's controls, so a refused text from the
        // round before does not spoil this one.
        page.Init(controls);
        controls.SetText(c.control, c.text);
        EXPECT_FALSE(page.Fetch(controls));
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(controls.FocusedControl(), c.control);
    }
    EXPECT_DOUBLE_EQ(record.m_eddyViscosityCoefficient, 1.0);
    EXPECT_DOUBLE_EQ(record.m_initialTemperature, 20.0);
}

TEST_F(ThreeDThermalPages, ThermalSwitchesReachTheFile)
{
    CDLGThermalPmtModel page(&record);
    page.Init(controls);
    controls.SetState(1932, 1);
    EXPECT_TRUE(page.OnControl(1932, controls));
    controls.SetState(1937, 1);
    EXPECT_TRUE(page.OnControl(1937, controls));
    controls.SetText(1934, L"20");
    ASSERT_TRUE(page.Fetch(controls));
    ASSERT_EQ(page.Store(), 1);
    record.WriteThermalParameters();
    // A second record reads the file back, so the values checked have gone through the text and
    // not just through memory.
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadThermalParameters();
    EXPECT_EQ(back.m_thermalSimulation, 1);
    EXPECT_EQ(back.m_thermalHotStart, 1);
    EXPECT_DOUBLE_EQ(back.m_initialTemperature, 20.0);
    // Without a record there is nothing to store into: the result is 0, where a store that worked
    // gives 1.
    CDLGThermalPmtModel without(nullptr);
    EXPECT_EQ(without.Store(), 0);
}
