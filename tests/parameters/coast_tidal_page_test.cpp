// The coastal sheet's Tidal page over the real record: a new case's lists and enabled
// boxes, the open-boundary coding and the enable rules, the constituents taken only
// through "Set", "Total Num" rebuilding the list and refusing more than the record holds,
// the display-only boxes stored back unread, the round trip through "_tidalcnt.dat", and
// the unsteady wind table through the series sheet.
#include <gtest/gtest.h>

#include <array>

#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "parameters/coast_tidal_page.h"
#include "parameters/series_sheet_model.h"
#include "platform/dialog_seam.h"
#include "tests/parameters/parameter_case_fixture.h"
#include "tests/parameters/series_sheet_user.h"

namespace {

using TidalPage = CDLGCoastTidalModel;

// Pages are driven through scripted controls: a helper puts a state or text in place and then
// reports the control to the page, as a window would after a user's action. One set of controls
// serves the pages a test opens one after another, so a later Init writes over what the page
// before it showed.
class CoastTidalPage : public ParameterCase {
protected:
    std::array<std::string, 7> ReadCoastalFiles() const
    {
        // The array has seven places and the loop runs over kCoastalFiles, so the two sizes must
        // stay equal; a longer list would write past the end. A file that does not exist becomes
        // "(none)", which makes its appearing or vanishing count as a difference.
        std::array<std::string, 7> texts;
        for (std::size_t i = 0; i < kCoastalFiles.size(); ++i)
            texts[i] = Exists(kCoastalFiles[i]) ? Read(kCoastalFiles[i]) : "(none)";
        return texts;
    }
    void Choose(TidalPage& page, int id, int position)
    {
        // The new position has to be in the controls before OnControl, because the page reads it
        // from there. The result is dropped here; tests that check the page's modified mark call
        // OnControl themselves.
        controls.SetState(id, position);
        page.OnControl(id, controls);
    }
    // The user types into a box; the page hears the change.
    bool Type(TidalPage& page, int id, const wchar_t* text)
    {
        controls.SetText(id, text);
        return page.OnControl(id, controls);
    }

    orva::ScriptedControls controls;
};

}

TEST_F(CoastTidalPage, ANewCaseShowsItsListsAndLeavesTheSevenFilesByteIdentical)
{
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    const auto before = ReadCoastalFiles();
    TidalPage page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(TidalPage::kFlowType), 2);       // "Tidal + Wave"
    EXPECT_EQ(controls.GetState(TidalPage::kOpenBoundary), 1);   // "Observed Water Elevations"
    EXPECT_EQ(controls.GetState(TidalPage::kLocation), 1);       // "South Boundary"
    EXPECT_EQ(controls.GetState(TidalPage::kWindField), 3);      // "Storm or Hurricane (Holland Model))"
    EXPECT_EQ(controls.GetState(TidalPage::kEquationScheme), 0);
    EXPECT_EQ(controls.Items(TidalPage::kConstituent), std::vector<std::wstring>{L"1"});
    EXPECT_EQ(controls.GetState(TidalPage::kConstituent), 0);
    EXPECT_EQ(controls.GetText(TidalPage::kPeriod), L"44712");
    EXPECT_EQ(controls.GetText(TidalPage::kAmplitude), L"0.2");
    EXPECT_EQ(controls.GetText(TidalPage::kResidualStart), L"3108500");
    EXPECT_EQ(controls.GetText(TidalPage::kCheckI), L"100");
    EXPECT_EQ(controls.GetState(TidalPage::kWaveCurrent), 1);
    auto enabled = EnabledOf(page);
    // Observed elevations: the constituents are not edited here; no steady wind.
    for (int id : {1664, 1665, 1666, 1667, 1668, 1669, 1662, 1663, 1648})
        EXPECT_FALSE(enabled[id]) << id;
    for (int id : {1658, 1652, 1655, 1654, 1657})
        EXPECT_TRUE(enabled[id]) << id;
    for (int id : {1645, 1647, 1651, 1672, 1673, 1674, 1675, 1676, 1677, 1678})
        EXPECT_FALSE(enabled[id]) << id;
    // Fetch moves the boxes into the page and Store moves the page into the record. The assertion
    // ends the test on a refused Fetch, before Store and the second write can run.
    ASSERT_TRUE(page.Fetch(controls));
    EXPECT_EQ(page.Store(), 1);
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    const auto after = ReadCoastalFiles();
    for (std::size_t i = 0; i < kCoastalFiles.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << kCoastalFiles[i];
}

TEST_F(CoastTidalPage, OpenBoundaryCodingAndTheEnableRules)
{
    struct Case {
        int type, index;
        bool constituents, timeScale;
    };
    // Types 4 and 2 both show position 1, yet 4 alone closes the constituents, so the enabling
    // follows the type and not the list position. Type 6 has no entry, shows -1, and is the one
    // that opens the time scale.
    for (const Case& c : {Case{1, 0, true, false}, Case{4, 1, false, false}, Case{2, 1, true, false},
                          Case{6, -1, true, true}}) {
        SCOPED_TRACE(c.type);
        record.m_openBoundaryType = c.type;
        TidalPage page(&record);
        page.Init(controls);
        EXPECT_EQ(controls.GetState(TidalPage::kOpenBoundary), c.index);
        auto enabled = EnabledOf(page);
        EXPECT_EQ(enabled[TidalPage::kTotalNum], c.constituents);
        EXPECT_EQ(enabled[TidalPage::kSet], c.constituents);
        EXPECT_EQ(enabled[TidalPage::kTimeScale], c.timeScale);
        // A type the list does not show stays as it was.
        ASSERT_TRUE(page.Fetch(controls));
        // Type 2 is the telling case: it shows position 1, and a user's choice of position 1 means
        // 4. A Store that coded the position back would turn 2 into 4, and 6 would be lost
        // altogether.
        page.Store();
        EXPECT_EQ(record.m_openBoundaryType, c.type);
    }
    TidalPage page(&record);
    page.Init(controls);
    Choose(page, TidalPage::kOpenBoundary, 1);
    // A real choice does recode, and at once in OnControl: position 1 gives 4 and position 0 gives
    // 1, before any Fetch.
    EXPECT_EQ(page.m_openBoundaryType, 4);
    EXPECT_FALSE(EnabledOf(page)[TidalPage::kConstituent]);
    Choose(page, TidalPage::kOpenBoundary, 0);
    EXPECT_EQ(page.m_openBoundaryType, 1);
    EXPECT_TRUE(EnabledOf(page)[TidalPage::kConstituent]);

    // "Tidal Flow Only" disables the wave part; "Steady Uniform" enables the wind's speed
    // and angle.
    Choose(page, TidalPage::kFlowType, 1);
    for (int id : {1658, 1652, 1655, 1654, 1657})
        EXPECT_FALSE(EnabledOf(page)[id]) << id;
    Choose(page, TidalPage::kFlowType, 0);
    EXPECT_TRUE(EnabledOf(page)[TidalPage::kLocation]);
    Choose(page, TidalPage::kWindField, 0);
    EXPECT_TRUE(EnabledOf(page)[TidalPage::kWindSpeed]);
    EXPECT_TRUE(EnabledOf(page)[TidalPage::kWindAngle]);
    Choose(page, TidalPage::kWindField, 2);
    EXPECT_FALSE(EnabledOf(page)[TidalPage::kWindSpeed]);
}

TEST_F(CoastTidalPage, ConstituentsAreTakenOnlyThroughSet)
{
    // Type 4 starts with the constituents closed, so the choice of position 0 below must come
    // first: it turns the type to 1 and opens the boxes that the rest of the test types into.
    record.m_openBoundaryType = 4;
    TidalPage page(&record);
    page.Init(controls);
    Choose(page, TidalPage::kOpenBoundary, 0);  // "Progressive Wave Only"
    EXPECT_TRUE(Type(page, TidalPage::kTotalNum, L"3"));
    EXPECT_EQ(controls.Items(TidalPage::kConstituent), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    // The rebuilt list has no entry chosen, and that leads to the next step: "Set" has no slot to
    // write to until the user picks one.
    EXPECT_EQ(controls.GetState(TidalPage::kConstituent), -1);
    // Nothing chosen: "Set" changes no constituent.
    controls.SetText(TidalPage::kPeriod, L"1000");
    // OnControl answers true even though nothing was taken, so the page counts as modified. The
    // loop then looks at the whole period array, where the slots still hold the 44712 of a new
    // case.
    EXPECT_TRUE(page.OnControl(TidalPage::kSet, controls));
    for (double period : page.m_periods)
        EXPECT_DOUBLE_EQ(period, 44712.0);

    // List positions start at 0 while the entries read from 1: position 1 is constituent "2" and
    // slot 1 of the arrays, where 43200, 0.5 and 1.25 turn up after the round trip.
    Choose(page, TidalPage::kConstituent, 1);
    EXPECT_EQ(controls.GetText(TidalPage::kPeriod), L"44712");
    controls.SetText(TidalPage::kPeriod, L"43200");
    controls.SetText(TidalPage::kAmplitude, L"0.5");
    controls.SetText(TidalPage::kPhase, L"1.25");
    EXPECT_TRUE(page.OnControl(TidalPage::kSet, controls));
    // Constituent 3: a period typed without "Set" is lost when another is chosen.
    Choose(page, TidalPage::kConstituent, 2);
    controls.SetText(TidalPage::kPeriod, L"99999");
    Choose(page, TidalPage::kConstituent, 1);
    EXPECT_EQ(controls.GetText(TidalPage::kPeriod), L"43200");
    Choose(page, TidalPage::kConstituent, 2);
    EXPECT_EQ(controls.GetText(TidalPage::kPeriod), L"44712");

    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadCoastalFiles();
    EXPECT_EQ(fresh.m_openBoundaryType, 1);
    EXPECT_EQ(fresh.m_tideConstituentCount, 3);
    EXPECT_DOUBLE_EQ(fresh.m_tidePeriod[0], 44712.0);
    EXPECT_DOUBLE_EQ(fresh.m_tidePeriod[1], 43200.0);
    EXPECT_DOUBLE_EQ(fresh.m_tideAmplitude[1], 0.5);
    EXPECT_DOUBLE_EQ(fresh.m_tidePhase[1], 1.25);
    EXPECT_DOUBLE_EQ(fresh.m_tidePeriod[2], 44712.0);
    EXPECT_DOUBLE_EQ(fresh.m_tideAmplitude[2], 0.2);
    TidalPage reopened(&fresh);
    reopened.Init(controls);
    EXPECT_EQ(controls.Items(TidalPage::kConstituent).size(), 3u);
    EXPECT_EQ(controls.GetState(TidalPage::kOpenBoundary), 0);
}

TEST_F(CoastTidalPage, TotalNumTakesOneToTwentyAndBadNumbersKeepThePage)
{
    // With the new case's type 4 "Total Num" is disabled and Fetch would pass over its text, so
    // type 1 is needed for the bad counts to be refused.
    record.m_openBoundaryType = 1;
    struct Case {
        int id;
        const wchar_t* text;
        std::wstring message;
    };
    for (const Case& c : {Case{TidalPage::kTotalNum, L"21", orva::IntegerRangeMessage(1, 20)},
                          Case{TidalPage::kTotalNum, L"0", orva::IntegerRangeMessage(1, 20)},
                          Case{TidalPage::kTotalNum, L"", orva::kIntegerMessage},
                          Case{TidalPage::kFrequency, L"hourly", orva::kNumberMessage}}) {
        SCOPED_TRACE(c.text);
        // Texts pile up in the shared message box, and the checks below want none after typing and
        // one after Fetch, so it is emptied on each pass.
        seams.messageBox.Clear();
        TidalPage page(&record);
        page.Init(controls);
        // Typing is read quietly and a count outside 1 to 20 leaves the list as it was.
        EXPECT_TRUE(Type(page, c.id, c.text));
        EXPECT_TRUE(seams.messageBox.Texts().empty());
        EXPECT_EQ(controls.Items(TidalPage::kConstituent).size(), 1u);
        // Fetch is the strict step: it shows one message, puts the focus on the box at fault and
        // leaves the page's count at 1.
        EXPECT_FALSE(page.Fetch(controls));
        ASSERT_EQ(seams.messageBox.Texts().size(), 1u);
        EXPECT_EQ(seams.messageBox.Texts()[0], c.message);
        EXPECT_EQ(controls.FocusedControl(), c.id);
        EXPECT_EQ(page.m_constituentCount, 1);
    }
    // Twenty is the most.
    TidalPage page(&record);
    page.Init(controls);
    Type(page, TidalPage::kTotalNum, L"20");
    EXPECT_EQ(controls.Items(TidalPage::kConstituent).size(), 20u);
    Choose(page, TidalPage::kConstituent, 19);
    controls.SetText(TidalPage::kPeriod, L"3600");
    page.OnControl(TidalPage::kSet, controls);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_tideConstituentCount, 20);
    EXPECT_DOUBLE_EQ(record.m_tidePeriod[19], 3600);
}

TEST_F(CoastTidalPage, DisplayOnlyBoxesAreStoredBackUnread)
{
    // Values no range would take, as a file may give them: the page still leaves.
    record.m_checkPointJ = 0;
    record.m_tideConstituentCount = 0;  // the open-boundary type 4 disables "Total Num"
    record.m_residualEndTime = 42;
    TidalPage page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetText(TidalPage::kCheckJ), L"0");
    // Unreadable text is the proof that these boxes are not parsed: one that was would make Fetch
    // fail, and the record's 0, 100 and 10 could not come back unchanged.
    for (int id : {TidalPage::kCheckJ, TidalPage::kCheckI, TidalPage::kResidualStart, TidalPage::kStaticDepth, TidalPage::kBottomFriction})
        controls.SetText(id, L"not a number");
    controls.SetState(TidalPage::kAdjustTimeStep, 1);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_checkPointJ, 0);
    EXPECT_EQ(record.m_checkPointI, 100);
    EXPECT_EQ(record.m_tideConstituentCount, 0);
    EXPECT_DOUBLE_EQ(record.m_residualEndTime, 42);
    EXPECT_DOUBLE_EQ(record.m_staticWaterDepth, 10.0);
    EXPECT_EQ(record.m_adjustTimeStep, 0);
}

TEST_F(CoastTidalPage, EditedValuesReachTheFileAndAFreshRecord)
{
    TidalPage page(&record);
    page.Init(controls);
    // Positions start at 0 and the record's codes at 1, so the choices 0, 3 and 0 are expected as
    // 1, 4 and 1. Choosing "Steady Uniform" before the typing also opens the speed and angle
    // boxes.
    Choose(page, TidalPage::kFlowType, 0);    // "Nearshore Flow Only"
    Choose(page, TidalPage::kLocation, 3);    // "North Boundary"
    Choose(page, TidalPage::kWindField, 0);   // "Steady Uniform"
    controls.SetState(TidalPage::kStructureInput, 1);
    EXPECT_TRUE(page.OnControl(TidalPage::kStructureInput, controls));
    controls.SetState(TidalPage::kWaveCurrent, 1);
    // These texts are set without OnControl: Fetch reads the boxes as they stand and does not
    // depend on the page having heard of the change.
    controls.SetText(TidalPage::kCurrentStartLine, L"7");
    controls.SetText(TidalPage::kFrequency, L"1800");
    controls.SetText(TidalPage::kIterations, L"4");
    controls.SetText(TidalPage::kWindFriction, L"0.002");
    controls.SetText(TidalPage::kWindSpeed, L"12.5");
    controls.SetText(TidalPage::kWindAngle, L"45");
    controls.SetText(TidalPage::kOutputStart, L"600");
    controls.SetText(TidalPage::kLastPeriodInterval, L"120");
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(record.WriteCoastalFiles(), 1);

    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadCoastalFiles();
    EXPECT_EQ(fresh.m_coastFlowType, 1);
    EXPECT_EQ(fresh.m_offshoreLocation, 4);
    EXPECT_EQ(fresh.m_coastWindField, 1);
    EXPECT_EQ(fresh.m_inputStructureInfo, 1);
    EXPECT_EQ(fresh.m_currentEffectStartLine, 7);
    EXPECT_DOUBLE_EQ(fresh.m_waveCurrentFrequency, 1800);
    EXPECT_EQ(fresh.m_iterationCount, 4);
    EXPECT_DOUBLE_EQ(fresh.m_windFrictionCoefficient, 0.002);
    EXPECT_DOUBLE_EQ(fresh.m_coastWindSpeed, 12.5);
    EXPECT_DOUBLE_EQ(fresh.m_coastWindAngle, 45);
    EXPECT_DOUBLE_EQ(fresh.m_outputStartTime, 600);
    EXPECT_EQ(fresh.m_lastPeriodOutputInterval, 120);
    TidalPage reopened(&fresh);
    reopened.Init(controls);
    EXPECT_EQ(controls.GetState(TidalPage::kFlowType), 0);
    EXPECT_EQ(controls.GetState(TidalPage::kLocation), 3);
    EXPECT_EQ(controls.GetText(TidalPage::kWindSpeed), L"12.5");
}

TEST_F(CoastTidalPage, WhichControlsMarkThePage)
{
    TidalPage page(&record);
    page.Init(controls);
    // The result of OnControl is whether the page becomes modified. One page takes the ids in
    // turn, with no new state or text put in for them.
    for (int id : {1644, 1646, 1658, 1660, 1650, 1652, 1648, 1655, 1657, 1661, 1662, 1663, 1664, 1665, 1666, 1667,
                   1669, 1670, 1671})
        EXPECT_TRUE(page.OnControl(id, controls)) << id;
    for (int id : {1654, 1668})
        EXPECT_FALSE(page.OnControl(id, controls)) << id;
}

TEST_F(CoastTidalPage, WindTableRowsReachTheRecordAndTheWindFile)
{
    struct Case {
        int count, shown, confirmed;
    };
    // A count of 0 opens 50 rows to fill in and a count of 12 opens 12; the 3 or 5 rows kept then
    // become the record's count.
    for (const Case& c : {Case{0, 50, 3}, Case{12, 12, 5}}) {
        SCOPED_TRACE(c.count);
        CFFOrva2d_parameters r;
        PointAtCase(r);
        r.m_windHistoryCount = c.count;  // with no series in the set yet
        int shown = -1;
        orva::ScriptedDialog<CSeriesSheetModel> sheet([&](CSeriesSheetModel& s) {
            EXPECT_EQ(s.Kind(), 2);
            EXPECT_EQ(s.Caption(), L"Unsteady Wind");
            EXPECT_EQ(s.DataColumns(), 3);
            shown = s.Ordinates();
            s.FillGrid();
            // The series does not exist yet, so a "0" in the last column of the last row shows
            // that FillGrid filled the grid down to its end.
            EXPECT_EQ(s.Cells().Text(shown, 3), "0");
            return KeepRowsAndSave(s, c.confirmed, seams.messageBox, [&](CCellTable& cells) {
                // Row 2 is kept in both passes. Its speed is checked at the end as GetValue(1),
                // since field values count from 0.
                cells.SetText(2, 1, "600");
                cells.SetText(2, 2, "8.5");
            });
        });
        TidalPage page(&r);
        page.Init(controls);
        EXPECT_TRUE(page.OnControl(TidalPage::kWindVelocity, controls));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(r.m_windHistoryCount, c.confirmed);
        ASSERT_NE(r.m_windHistorySeries->GetScalarFieldById(2), nullptr);
        EXPECT_EQ(r.m_windHistorySeries->GetScalarFieldById(0)->GetName(), L"WIND_TIME");
        EXPECT_EQ(r.m_windHistorySeries->GetScalarFieldById(2)->GetName(), L"WIND_ANG");
        ASSERT_EQ(r.WriteCoastalFiles(), 1);
        // The second record was not handed any rows by the sheet, so the count and the speed must
        // have come through the file.
        CFFOrva2d_parameters fresh;
        PointAtCase(fresh);
        fresh.ReadCoastalFiles();
        EXPECT_EQ(fresh.m_windHistoryCount, c.confirmed);
        ASSERT_NE(fresh.m_windHistorySeries->GetScalarField(L"WIND_VEL"), nullptr);
        EXPECT_DOUBLE_EQ(fresh.m_windHistorySeries->GetScalarField(L"WIND_VEL")->GetValue(1), 8.5);
    }
    // Cancel changes nothing and does not mark the page.
    orva::ScriptedDialog<CSeriesSheetModel> cancel([](CSeriesSheetModel&) { return orva::kDialogCancel; });
    TidalPage page(&record);
    page.Init(controls);
    EXPECT_FALSE(page.OnControl(TidalPage::kWindVelocity, controls));
    EXPECT_EQ(record.m_windHistoryCount, 0);
    // A bad number on the page stops before the table opens.
    int opened = 0;
    // The counter is what shows that the sheet stayed closed: a false from OnControl alone would
    // look the same after a cancel.
    orva::ScriptedDialog<CSeriesSheetModel> counted([&](CSeriesSheetModel&) {
        ++opened;
        return orva::kDialogCancel;
    });
    controls.SetText(TidalPage::kWindFriction, L"?");
    EXPECT_FALSE(page.OnControl(TidalPage::kWindVelocity, controls));
    EXPECT_EQ(opened, 0);
}
