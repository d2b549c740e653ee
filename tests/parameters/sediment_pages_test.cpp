// The Sediment and Soft Rock pages over scripted controls and the real record: a new
// record's texts and enabled boxes, the mode radios, the curvature reset, the bed-rock
// table, the ranges, and each page storing only its own members.
#include <gtest/gtest.h>

#include <map>

#include "parameters/sediment_pages.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Fixture for two pages that edit the same record. Init fills the controls from the record,
// OnControl reacts to a change the test has scripted, Fetch checks and takes the controls' values,
// and Store writes them to the record, so Fetch has to succeed before Store is called.
class SedimentPages : public ParameterCase {
protected:
    orva::ScriptedControls controls;
};

}

TEST_F(SedimentPages, NewRecordOnTheSedimentPage)
{
    CDLGSedimentParametersModel page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetText(1163), L"2.65");
    EXPECT_EQ(controls.GetText(1166), L"1000");
    EXPECT_EQ(controls.GetText(1161), L"100");
    EXPECT_EQ(controls.GetText(1162), L"0.01");
    EXPECT_EQ(controls.GetText(1164), L"0.01");
    EXPECT_EQ(controls.GetText(1772), L"32");
    // 1492 and 1491 are a pair of radios, and a new record has 1492 on. The page itself switches
    // the other one off, which the test checks after choosing 1491.
    EXPECT_EQ(controls.GetState(1492), 1);
    EXPECT_EQ(controls.GetState(1491), 0);
    EXPECT_EQ(controls.GetState(1908), 0);
    auto enabled = EnabledOf(page);
    for (int id : {1166, 1789, 1161, 1162, 1164})
        EXPECT_FALSE(enabled[id]) << id;

    // Steady mode enables the three boxes and is stored as 0.
    EXPECT_TRUE(page.OnControl(1491, controls));
    EXPECT_EQ(controls.GetState(1492), 0);
    enabled = EnabledOf(page);
    for (int id : {1161, 1162, 1164})
        EXPECT_TRUE(enabled[id]) << id;
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_steadyOrUnsteady, 0);

    // Switching curvature off resets a width no record could hold.
    controls.SetState(1165, 1);
    EXPECT_TRUE(page.OnControl(1165, controls));
    EXPECT_TRUE(EnabledOf(page)[1166]);
    // Typed while curvature is on. Switching it off puts 0 in the box, so the negative width never
    // gets as far as Fetch.
    controls.SetText(1166, L"-5");
    controls.SetState(1165, 0);
    page.OnControl(1165, controls);
    EXPECT_EQ(controls.GetText(1166), L"0");
    EXPECT_FALSE(EnabledOf(page)[1789]);
}

TEST_F(SedimentPages, RangesOfTheSedimentPageRefuseAndStoreNothing)
{
    struct Case {
        int id;
        const wchar_t* text;
        bool accepted;
    };
    // Each case changes one box of an otherwise new record. Two boxes are tried on both sides of a
    // limit: 1789 takes 3 but not 4, and 1164 takes 1e-6 but not 0.
    const Case cases[] = {{1789, L"4", false}, {1789, L"3", true},   {1788, L"10.5", false},
                          {1164, L"0", false}, {1164, L"1e-6", true}, {1161, L"2.5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFFOrva2d_parameters fresh;
        CDLGSedimentParametersModel page(&fresh);
        page.Init(controls);
        controls.SetText(c.id, c.text);
        EXPECT_EQ(page.Fetch(controls), c.accepted);
        if (!c.accepted) {
            // A refused value also gets the focus, so the user lands on the box that has to be
            // corrected.
            EXPECT_EQ(controls.FocusedControl(), c.id);
        }
    }
}

TEST_F(SedimentPages, NewRecordOnTheSoftRockPageAndTheBedRockTable)
{
    CDLGSoftRockModel page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(1901), 0);
    EXPECT_EQ(controls.GetText(1902), L"1000000");
    EXPECT_EQ(controls.GetText(1944), L"1");
    EXPECT_EQ(controls.GetText(1945), L"10");
    // -1 means that no entry is selected.
    EXPECT_EQ(controls.GetState(1908), -1);
    struct Row {
        int entry;
        bool method, transport, ticked;
    };
    // Entry 1 enables the method boxes, entry 2 the transport boxes and entry 3 both. The tick of
    // 1906 goes with the transport boxes.
    const Row rows[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, true}, {3, true, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        CFFOrva2d_parameters fresh;
        fresh.m_bedRockSimulation = row.entry;
        CDLGSoftRockModel shown(&fresh);
        orva::ScriptedControls boxes;
        shown.Init(boxes);
        auto enabled = EnabledOf(shown);
        for (int id : {1904, 1905, 1907, 1903})
            EXPECT_EQ(enabled[id], row.method) << id;
        EXPECT_EQ(enabled[1906], row.transport);
        EXPECT_EQ(enabled[1908], row.transport);
        EXPECT_EQ(boxes.GetState(1906), row.ticked ? 1 : 0);
    }

    // "Modified Sklar and Dietrich (2004)" chosen on the page.
    controls.SetState(1901, 2);
    EXPECT_TRUE(page.OnControl(1901, controls));
    auto enabled = EnabledOf(page);
    EXPECT_FALSE(enabled[1904]);
    EXPECT_FALSE(enabled[1903]);
    EXPECT_EQ(controls.GetState(1906), 1);
    controls.SetState(1908, 1);
    page.OnControl(1908, controls);
    EXPECT_EQ(controls.GetState(1900), 1);
    controls.SetState(1903, 3);
    page.OnControl(1903, controls);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_bedRockSimulation, 2);
    // These two lists are stored one higher than the chosen index: index 1 in 1908 becomes 2 and
    // index 3 in 1903 becomes 4. The choice in 1901 is stored unshifted, index 2 as 2.
    EXPECT_EQ(record.m_rockTransportOption, 2);
    EXPECT_EQ(record.m_shearStressMethod, 4);
    // The box's value is stored, not a scaled copy.
    EXPECT_DOUBLE_EQ(record.m_rockErosionCoefficient, 1000000.0);

    // The value is checked although box 1904 is disabled for the chosen entry, so Fetch still
    // fails.
    controls.SetText(1904, L"6");
    EXPECT_FALSE(page.Fetch(controls));
}

TEST_F(SedimentPages, EachPageStoresOnlyItsOwnMembersAndUntouchedPagesKeepTheFile)
{
    // Values other than a new record's, so that a page falling back to defaults would change the
    // files compared at the end.
    record.m_bedRockSimulation = 3;
    record.m_shearStressA = 0.3;
    record.m_localScourOption = 2;
    record.m_curvatureOption = 1;
    record.m_averageWidth = 45;
    ASSERT_EQ(record.WriteSedimentParameters(), 1);
    const std::string before = Read(".sed_pmt");
    const std::string transport = Read(".ns_pmt");
    CFFOrva2d_parameters stored;
    // The new record has to point at the case before it can read the files written above.
    PointAtCase(stored);
    stored.ReadSedimentParameters();
    CDLGSedimentParametersModel sediment(&stored);
    CDLGSoftRockModel rock(&stored);
    // Both pages are open at once, so each needs its own controls. The rock page is filled before
    // the sediment page stores 2.7; if it stored the whole record, it would bring back the old
    // 2.65.
    orva::ScriptedControls other;
    sediment.Init(controls);
    rock.Init(other);
    // The sediment page edits the specific gravity; the rock page, stored later, keeps it.
    controls.SetText(1163, L"2.7");
    ASSERT_TRUE(sediment.Fetch(controls));
    sediment.Store();
    ASSERT_TRUE(rock.Fetch(other));
    rock.Store();
    EXPECT_DOUBLE_EQ(stored.m_specificGravity, 2.7);
    // Undoes the one deliberate edit, so that any remaining difference in the files comes from the
    // two pages storing values nobody touched.
    stored.m_specificGravity = 2.65;
    ASSERT_EQ(stored.WriteSedimentParameters(), 1);
    EXPECT_EQ(Read(".sed_pmt"), before);
    EXPECT_EQ(Read(".ns_pmt"), transport);
}
