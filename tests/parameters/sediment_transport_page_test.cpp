// The Sediment Transport page over scripted controls and the real record: the old mode
// codes, the formula list, the options that zero their values, the cohesive settings, the
// quasi-steady flow and the two ranges.
#include <gtest/gtest.h>

#include <map>

#include "parameters/sediment_transport_page.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Expected content of m_cohesiveSettings once a mode other than 6 has been stored; the zeroing
// test compares all seven values with it.
constexpr std::array<double, 7> kDefaultSettings{10.0, 1.5, 4.0, 0.0001, 1.0, 0.5, 0.0};

// The record, the message box seams and the file helpers come from ParameterCase; GoogleTest
// builds a new fixture for each test, so no control state carries over between tests.
class SedimentTransportPage : public ParameterCase {
protected:
    orva::ScriptedControls controls;
};

}

TEST_F(SedimentTransportPage, ModesAndFormulas)
{
    struct Case {
        int stored;
        int entry;     // shown in 1281
        int restored;  // stored back untouched
        bool formulaEnabled;
    };
    // Codes 1 and 2 come back as 4 and 5, because entry n of the mode list is stored as n + 3:
    // entry 2 gives 5, entry 0 gives 3. Codes 6 and 0 have no entry, show as -1 and must survive
    // the round trip unchanged.
    const Case cases[] = {{2, 2, 5, true}, {1, 1, 4, true}, {3, 0, 3, false}, {6, -1, 6, false}, {0, -1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CFFOrva2d_parameters fresh;
        fresh.m_sedimentTransportOption = c.stored;
        // Formula codes follow the same rule as the modes: equation 5 is at list position 2, and
        // position 3 gives m_formula 6 further down.
        fresh.m_transportEquation = 5;
        CDLGSedTransportPmtModel page(&fresh);
        page.Init(controls);
        EXPECT_EQ(controls.GetState(1281), c.entry);
        EXPECT_EQ(controls.GetState(1613), 2);  // "Modified Engelund and Hansen formula"
        EXPECT_EQ(EnabledOf(page)[1613], c.formulaEnabled);
        // Fetch takes the values from the controls and Store passes them on to the record, so the
        // order matters.
        ASSERT_TRUE(page.Fetch(controls));
        page.Store();
        EXPECT_EQ(fresh.m_sedimentTransportOption, c.restored);
    }

    // Bed plus suspended load: "Wu et al. formula", the list disabled.
    CDLGSedTransportPmtModel page(&record);
    page.Init(controls);
    // Setting the state stands for the click; the test then calls OnControl itself to run the
    // page's reaction.
    controls.SetState(1281, 0);
    EXPECT_TRUE(page.OnControl(1281, controls));
    EXPECT_EQ(page.m_formula, 3);
    EXPECT_FALSE(EnabledOf(page)[1613]);
    // One call for 1281 has to pick up both changes, so the mode handler reads the formula list
    // 1613 again once that list is enabled.
    controls.SetState(1281, 1);
    controls.SetState(1613, 3);
    page.OnControl(1281, controls);
    EXPECT_EQ(page.m_transportMode, 4);
    EXPECT_EQ(page.m_formula, 6);
    EXPECT_TRUE(EnabledOf(page)[1613]);
}

TEST_F(SedimentTransportPage, OptionsZeroTheirValuesAndOnlyTheCohesiveModeKeepsItsSettings)
{
    // With both options at 1 and the mode at 6 nothing may be reset, so the first Fetch and Store
    // must return 7.5 and the settings 1 to 7.
    record.m_adaptationLengthOption = 1;
    record.m_adaptationLength = 7.5;
    record.m_adaptationFactorOption = 1;
    record.m_adaptationFactor = 0.3;
    record.m_sedimentTransportOption = 6;
    record.m_cohesiveSettings = {1, 2, 3, 4, 5, 6, 7};
    CDLGSedTransportPmtModel page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(1288), 1);
    EXPECT_TRUE(EnabledOf(page)[1289]);
    EXPECT_TRUE(EnabledOf(page)[1285]);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_DOUBLE_EQ(record.m_adaptationLength, 7.5);
    EXPECT_EQ(record.m_cohesiveSettings, (std::array<double, 7>{1, 2, 3, 4, 5, 6, 7}));

    controls.SetState(1286, 1);
    EXPECT_TRUE(page.OnControl(1286, controls));
    EXPECT_FALSE(EnabledOf(page)[1289]);
    controls.SetState(1283, 1);
    page.OnControl(1283, controls);
    // Entry 2 is stored as mode 5, which is not 6, so the settings 1 to 7 give way to the defaults
    // on Store.
    controls.SetState(1281, 2);
    page.OnControl(1281, controls);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_adaptationLengthOption, 2);
    EXPECT_DOUBLE_EQ(record.m_adaptationLength, 0);
    EXPECT_DOUBLE_EQ(record.m_adaptationFactor, 0);
    EXPECT_EQ(record.m_sedimentTransportOption, 5);
    EXPECT_EQ(record.m_cohesiveSettings, kDefaultSettings);
}

TEST_F(SedimentTransportPage, QuasiSteadyFlowForcesFastBedChangesAndRangesRefuse)
{
    record.m_steadyOrUnsteady = 0;
    // Option 20 together with a steady flag of 0 makes Init itself set the flag in the record to
    // 1, before any Fetch or Store.
    record.m_quasiSteadyOption = 20;
    CDLGSedTransportPmtModel page(&record);
    page.Init(controls);
    EXPECT_EQ(record.m_steadyOrUnsteady, 1);
    EXPECT_EQ(controls.GetState(1492), 1);
    EXPECT_EQ(controls.GetState(1491), 0);
    EXPECT_FALSE(EnabledOf(page)[1491]);
    EXPECT_FALSE(EnabledOf(page)[1492]);

    // Fetch stops at the first value out of range, shows one message and focuses that control;
    // 1584 is reported only after 1404 has been corrected.
    controls.SetText(1404, L"-1");
    EXPECT_FALSE(page.Fetch(controls));
    EXPECT_EQ(controls.FocusedControl(), 1404);
    controls.SetText(1404, L"0.7");
    controls.SetText(1584, L"1001");
    EXPECT_FALSE(page.Fetch(controls));
    EXPECT_EQ(controls.FocusedControl(), 1584);
    EXPECT_EQ(seams.messageBox.Calls().size(), 2u);
    // Store was not called, so the record keeps 0.5.
    EXPECT_DOUBLE_EQ(record.m_schmidtNumber, 0.5);
}

TEST_F(SedimentTransportPage, UntouchedPageKeepsTheFiles)
{
    // Mode 4 is a code that is stored back as it is; an old code such as 1 would return as 4 and
    // change the file.
    record.m_sedimentTransportOption = 4;
    record.m_transportEquation = 4;
    record.m_schmidtNumber = 0.8;
    record.m_bedload3dOption = 2;
    ASSERT_EQ(record.WriteSedimentParameters(), 1);
    // The texts must be taken before the second write, which replaces the files.
    const std::string sediment = Read(".sed_pmt"), transport = Read(".ns_pmt"), extra = Read(".sd_pmt");
    CDLGSedTransportPmtModel page(&record);
    page.Init(controls);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(record.WriteSedimentParameters(), 1);
    EXPECT_EQ(Read(".sed_pmt"), sediment);
    EXPECT_EQ(Read(".ns_pmt"), transport);
    EXPECT_EQ(Read(".sd_pmt"), extra);
}
