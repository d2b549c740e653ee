// The coastal sheet's Wave page over the real record: a new case's lists and the clamp of
// its angles to the half plane, the plane buttons clamping the page's own angles, the
// offshore button following "TMA", the structure types built once and taken only through
// "Set" (at most 8), the wind coefficients following "Wind Input", the round trip through
// "_n_karl.dat" and "_wave.dat", and the offshore wave table through the series sheet.
#include <gtest/gtest.h>

#include <array>

#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "parameters/coast_wave_page.h"
#include "parameters/series_sheet_model.h"
#include "platform/dialog_seam.h"
#include "tests/parameters/parameter_case_fixture.h"
#include "tests/parameters/series_sheet_user.h"

namespace {

using WavePage = CDLGCoastWaveModel;

// The controls hold what the user sees and the page holds what was last taken; the tests play the
// two against each other. Choose and Click report a change to the page, while a bare SetText
// leaves the text for the next Fetch or "Set" to find.
class CoastWavePage : public ParameterCase {
protected:
    void Choose(WavePage& page, int id, int position)
    {
        controls.SetState(id, position);
        page.OnControl(id, controls);
    }
    void Click(WavePage& page, int id)
    {
        // A click marks the clicked button and leaves its partner alone; clearing the other plane
        // button is the page's work, which the tests check through GetState.
        controls.SetState(id, 1);
        page.OnControl(id, controls);
    }

    orva::ScriptedControls controls;
};

}

TEST_F(CoastWavePage, ANewCaseShowsTheHalfPlaneAndOnlyItsAnglesChangeInTheFiles)
{
    // This write has to happen before the page opens: the baseline must still hold the record's
    // -180 and 180, which the page's clamp then turns into -90 and 90.
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    std::array<std::string, 7> before;
    for (std::size_t i = 0; i < kCoastalFiles.size(); ++i)
        before[i] = Exists(kCoastalFiles[i]) ? Read(kCoastalFiles[i]) : "(none)";
    WavePage page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(WavePage::kSpectrum), 0);     // "B-M"
    EXPECT_EQ(controls.GetState(WavePage::kComputation), 1);  // "Unsteady"
    EXPECT_EQ(controls.GetState(WavePage::kHalfPlane), 1);
    EXPECT_EQ(controls.GetState(WavePage::kFullPlane), 0);
    EXPECT_EQ(controls.GetText(WavePage::kMinAngle), L"-90");
    EXPECT_EQ(controls.GetText(WavePage::kMaxAngle), L"90");
    EXPECT_EQ(controls.GetText(WavePage::kOnshore), L"401");
    EXPECT_EQ(controls.GetText(WavePage::kDirectionBins), L"31");
    EXPECT_EQ(controls.GetText(WavePage::kFrequencyBins), L"11");
    EXPECT_EQ(controls.GetState(WavePage::kWindInput), 1);
    EXPECT_EQ(controls.GetState(WavePage::kWhitecapping), 1);
    EXPECT_EQ(controls.Items(WavePage::kStructureType), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
    EXPECT_EQ(controls.GetState(WavePage::kStructureType), 0);
    EXPECT_EQ(controls.GetText(WavePage::kTransmission), L"0");
    EXPECT_EQ(controls.GetState(WavePage::kEddyViscosity), 0);
    EXPECT_EQ(controls.GetState(WavePage::kBreakingFormula), 0);
    auto enabled = EnabledOf(page);
    // At first showing the offshore button is enabled whatever the spectrum.
    for (int id : {WavePage::kOffshore, WavePage::kBreakingGamma, WavePage::kTransitionWidth, WavePage::kWindCoefficient1,
                   WavePage::kWindCoefficient2})
        EXPECT_TRUE(enabled[id]) << id;
    ASSERT_TRUE(page.Fetch(controls));
    EXPECT_EQ(page.Store(), 1);
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    for (std::size_t i = 0; i < kCoastalFiles.size(); ++i) {
        const std::string after = Exists(kCoastalFiles[i]) ? Read(kCoastalFiles[i]) : "(none)";
        if (std::string(kCoastalFiles[i]) != "_wave.dat") {
            EXPECT_EQ(after, before[i]) << kCoastalFiles[i];
            continue;
        }
        // The half plane's clamp, and nothing else.
        std::string expected = before[i];
        // Both angles are looked for as one tab-separated pair with ten decimals, so a lone 180
        // elsewhere in the file is not taken for them. The assertion comes before the replace,
        // which would throw on a position of npos.
        const std::string angles = "-180.0000000000\t180.0000000000";
        ASSERT_NE(expected.find(angles), std::string::npos) << expected;
        expected.replace(expected.find(angles), angles.size(), "-90.0000000000\t90.0000000000");
        EXPECT_EQ(after, expected);
    }
}

TEST_F(CoastWavePage, PlaneButtonsClampThePagesAngles)
{
    WavePage page(&record);
    page.Init(controls);
    // -150 typed and not taken: the page's -90 is shown again, then the full plane's range
    // lets a taken -150 stand until the half plane clamps it.
    controls.SetText(WavePage::kMinAngle, L"-150");
    controls.SetText(WavePage::kSmax, L"12");
    Click(page, WavePage::kFullPlane);
    EXPECT_EQ(controls.GetText(WavePage::kMinAngle), L"-90");
    EXPECT_EQ(controls.GetText(WavePage::kSmax), L"12");  // typed elsewhere, kept
    EXPECT_EQ(controls.GetState(WavePage::kHalfPlane), 0);
    EXPECT_EQ(page.m_fullPlane, 1);
    EXPECT_FALSE(page.OnControl(WavePage::kFullPlane, controls));  // not a modification
    controls.SetText(WavePage::kMinAngle, L"-150");
    controls.SetText(WavePage::kMaxAngle, L"170");
    // Fetch makes -150 and 170 the page's own. Clicking the full plane again leaves them, as both
    // lie within -180 to 180; the half plane then clamps -150 to -90 and 170 to 90.
    ASSERT_TRUE(page.Fetch(controls));
    Click(page, WavePage::kFullPlane);
    EXPECT_EQ(controls.GetText(WavePage::kMinAngle), L"-150");
    Click(page, WavePage::kHalfPlane);
    EXPECT_EQ(controls.GetText(WavePage::kMinAngle), L"-90");
    EXPECT_EQ(controls.GetText(WavePage::kMaxAngle), L"90");
    EXPECT_EQ(controls.GetState(WavePage::kFullPlane), 0);
    EXPECT_EQ(page.m_fullPlane, 0);

    // A full-plane case opens within -180 and 180.
    record.m_fullPlane = 1;
    record.m_waveMinAngle = -200;
    record.m_waveMaxAngle = 120;
    // Init clamps by the plane in the record: -200 becomes -180 while 120, already in range,
    // stays. With the half plane 120 would have become 90.
    WavePage full(&record);
    full.Init(controls);
    EXPECT_EQ(controls.GetState(WavePage::kFullPlane), 1);
    EXPECT_EQ(controls.GetText(WavePage::kMinAngle), L"-180");
    EXPECT_EQ(controls.GetText(WavePage::kMaxAngle), L"120");
}

TEST_F(CoastWavePage, TheOffshoreButtonFollowsTmaAndTheWindCoefficientsFollowWindInput)
{
    // Code 2 is position 1, which is not "TMA". The button is enabled at opening all the same, as
    // the rule is applied when the user chooses a spectrum and not by Init.
    record.m_waveSpectrum = 2;
    WavePage page(&record);
    page.Init(controls);
    EXPECT_TRUE(EnabledOf(page)[WavePage::kOffshore]);
    Choose(page, WavePage::kSpectrum, 2);  // "TMA"
    EXPECT_TRUE(EnabledOf(page)[WavePage::kOffshore]);
    Choose(page, WavePage::kSpectrum, 0);  // "B-M"
    EXPECT_FALSE(EnabledOf(page)[WavePage::kOffshore]);
    Choose(page, WavePage::kSpectrum, 1);
    EXPECT_FALSE(EnabledOf(page)[WavePage::kOffshore]);
    EXPECT_EQ(page.m_spectrum, 2);

    controls.SetState(WavePage::kWindInput, 0);
    EXPECT_TRUE(page.OnControl(WavePage::kWindInput, controls));
    EXPECT_FALSE(EnabledOf(page)[WavePage::kWindCoefficient1]);
    EXPECT_FALSE(EnabledOf(page)[WavePage::kWindCoefficient2]);
    // Their values are stored all the same.
    controls.SetText(WavePage::kWindCoefficient1, L"6e-08");
    // Fetch reads the coefficient box although it is disabled, so 6e-08 reaches the record. Here
    // disabled does not mean skipped.
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_windInput, 0);
    EXPECT_DOUBLE_EQ(record.m_windInputCoefficient1, 6e-08);
}

TEST_F(CoastWavePage, StructureTypesAreTakenOnlyThroughSetAndHoldAtMostEight)
{
    WavePage page(&record);
    page.Init(controls);
    // Position 2 is the entry "3" and slot 2 of the coefficients. "Set" copies the box into the
    // chosen slot; choosing another entry refills the box from the page, which drops unset text.
    Choose(page, WavePage::kStructureType, 2);
    controls.SetText(WavePage::kTransmission, L"0.4");
    EXPECT_TRUE(page.OnControl(WavePage::kSet, controls));
    Choose(page, WavePage::kStructureType, 3);
    controls.SetText(WavePage::kTransmission, L"0.9");  // typed without "Set": lost
    Choose(page, WavePage::kStructureType, 2);
    EXPECT_EQ(controls.GetText(WavePage::kTransmission), L"0.4");
    // A new count does not rebuild the list.
    controls.SetText(WavePage::kStructureTypes, L"6");
    // Typing a count neither marks the page nor changes the list; the 6 is taken by Fetch, and the
    // six entries appear when a page is opened on the stored record.
    EXPECT_FALSE(page.OnControl(WavePage::kStructureTypes, controls));
    EXPECT_EQ(controls.Items(WavePage::kStructureType).size(), 4u);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadCoastalFiles();
    EXPECT_EQ(fresh.m_structureTypeCount, 6);
    EXPECT_DOUBLE_EQ(fresh.m_transmissionCoefficient[2], 0.4);
    EXPECT_DOUBLE_EQ(fresh.m_transmissionCoefficient[3], 0.0);
    WavePage reopened(&fresh);
    reopened.Init(controls);
    EXPECT_EQ(controls.Items(WavePage::kStructureType).size(), 6u);

    struct Case {
        const wchar_t* text;
        std::wstring message;
    };
    // 9 and 0 are the nearest counts outside 1 to 8 and get the range message; a word gets the
    // integer message instead.
    for (const Case& c : {Case{L"9", orva::IntegerRangeMessage(1, 8)}, Case{L"0", orva::IntegerRangeMessage(1, 8)},
                          Case{L"four", orva::kIntegerMessage}}) {
        SCOPED_TRACE(c.text);
        seams.messageBox.Clear();
        // The record now holds the 6 stored above, which is why a refused Fetch leaves the page at
        // 6 and not at a new case's 4. The message box is emptied first, so the one message found
        // belongs to this pass.
        WavePage refused(&record);
        refused.Init(controls);
        controls.SetText(WavePage::kStructureTypes, c.text);
        EXPECT_FALSE(refused.Fetch(controls));
        ASSERT_EQ(seams.messageBox.Texts().size(), 1u);
        EXPECT_EQ(seams.messageBox.Texts()[0], c.message);
        EXPECT_EQ(refused.m_structureTypeCount, 6);
        // "Set" takes nothing either.
        EXPECT_FALSE(refused.OnControl(WavePage::kSet, controls));
    }
}

TEST_F(CoastWavePage, EditedValuesReachTheFilesAndAFreshRecord)
{
    WavePage page(&record);
    page.Init(controls);
    // Three of these lists are coded one above the position, so 2, 1 and 1 come back as 3, 2 and
    // 2. The computation list is not: "Quasi-steady" at position 0 is stored as 0.
    Choose(page, WavePage::kSpectrum, 2);        // "TMA"
    Choose(page, WavePage::kComputation, 0);     // "Quasi-steady"
    Choose(page, WavePage::kEddyViscosity, 1);   // "Longuet-Higgins model (1970)"
    Choose(page, WavePage::kBreakingFormula, 1); // "Sine & Rolling Model"
    // The plane is clicked before the angle is typed, because the click writes the page's -90 over
    // the box. The plane matters later too: with the half plane a reopened page would show -170 as
    // -90.
    Click(page, WavePage::kFullPlane);
    controls.SetState(WavePage::kWhitecapping, 0);
    EXPECT_TRUE(page.OnControl(WavePage::kWhitecapping, controls));
    controls.SetText(WavePage::kMinAngle, L"-170");
    controls.SetText(WavePage::kHighFrequency, L"1.5");
    controls.SetText(WavePage::kSmax, L"25");
    controls.SetText(WavePage::kOnshore, L"300");
    controls.SetText(WavePage::kDirectionBins, L"37");
    controls.SetText(WavePage::kDryDepth, L"0.05");
    controls.SetText(WavePage::kBreakingGamma, L"0.78");
    controls.SetText(WavePage::kViscosityCoefficient, L"0.4");
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(record.WriteCoastalFiles(), 1);

    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadCoastalFiles();
    EXPECT_EQ(fresh.m_waveSpectrum, 3);
    EXPECT_EQ(fresh.m_unsteadyWave, 0);
    EXPECT_EQ(fresh.m_eddyViscosityModel, 2);
    EXPECT_EQ(fresh.m_breakingFormula, 2);
    EXPECT_EQ(fresh.m_fullPlane, 1);
    EXPECT_EQ(fresh.m_whitecapping, 0);
    EXPECT_DOUBLE_EQ(fresh.m_waveMinAngle, -170);
    EXPECT_DOUBLE_EQ(fresh.m_waveUpperFrequency, 1.5);
    EXPECT_DOUBLE_EQ(fresh.m_waveSmax, 25);
    EXPECT_EQ(fresh.m_onshoreLine, 300);
    EXPECT_EQ(fresh.m_directionBins, 37);
    EXPECT_DOUBLE_EQ(fresh.m_dryDepth, 0.05);
    EXPECT_DOUBLE_EQ(fresh.m_breakingGamma, 0.78);
    EXPECT_DOUBLE_EQ(fresh.m_waveViscosityCoefficient, 0.4);
    WavePage reopened(&fresh);
    reopened.Init(controls);
    EXPECT_EQ(controls.GetState(WavePage::kSpectrum), 2);
    EXPECT_EQ(controls.GetState(WavePage::kFullPlane), 1);
    EXPECT_EQ(controls.GetText(WavePage::kMinAngle), L"-170");
}

TEST_F(CoastWavePage, WhichControlsMarkThePage)
{
    WavePage page(&record);
    page.Init(controls);
    // A true result marks the page as modified. The ids go to one page in turn with no new state
    // or text, so the notice alone is what gets the answer.
    for (int id : {1680, 1681, 1682, 1684, 1689, 1690, 1691, 1692, 1693, 1694, 1695, 1697, 1698, 1700, 1701, 1705,
                   1710, 1711, 1685, 1686, 1696, 1699, 1703, 1706, 1707, 1709})
        EXPECT_TRUE(page.OnControl(id, controls)) << id;
    for (int id : {1702, 1921, 1922})
        EXPECT_FALSE(page.OnControl(id, controls)) << id;
}

TEST_F(CoastWavePage, OffshoreTableRowsReachTheRecordAndTheWaveFile)
{
    // The sheet opens with `shown` rows and the user keeps `confirmed` of them, so 101 records cut
    // to 4 rows must leave a count of 4.
    struct Case {
        int count, shown, confirmed;
    };
    // A new case holds 101 records; a count not above 0 opens 50 rows.
    for (const Case& c : {Case{101, 101, 4}, Case{0, 50, 2}}) {
        SCOPED_TRACE(c.count);
        // A new record per pass, so that the four rows saved first are not carried into the pass
        // that starts from 0.
        CFFOrva2d_parameters r;
        PointAtCase(r);
        r.m_waveRecordCount = c.count;
        int shown = -1;
        orva::ScriptedDialog<CSeriesSheetModel> sheet([&](CSeriesSheetModel& s) {
            EXPECT_EQ(s.Kind(), 1);
            EXPECT_EQ(s.Caption(), L"Offshore Wave");
            EXPECT_EQ(s.DataColumns(), 6);
            shown = s.Ordinates();
            s.FillGrid();
            EXPECT_EQ(s.Cells().Text(shown, 6), "0");
            return KeepRowsAndSave(s, c.confirmed, seams.messageBox, [&](CCellTable& cells) {
                // The edits sit in rows 1 and 2, since the second pass keeps just two rows. They
                // are found again in the file as 1.5 and 20 with ten decimals.
                cells.SetText(1, 1, "1.5");
                cells.SetText(2, 6, "20");
            });
        });
        WavePage page(&r);
        page.Init(controls);
        EXPECT_TRUE(page.OnControl(WavePage::kOffshore, controls));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(r.m_waveRecordCount, c.confirmed);
        ASSERT_NE(r.m_waveSeries->GetScalarFieldById(5), nullptr);
        EXPECT_EQ(r.m_waveSeries->GetScalarFieldById(0)->GetName(), L"WAVE_H3");
        EXPECT_EQ(r.m_waveSeries->GetScalarFieldById(5)->GetName(), L"WAVE_SMAX");
        ASSERT_EQ(r.WriteCoastalFiles(), 1);
        const std::string wave = Read("_wave.dat");
        EXPECT_NE(wave.find("1.5000000000"), std::string::npos);
        EXPECT_NE(wave.find("20.0000000000"), std::string::npos);
        // One line per record after the settings.
        std::size_t lines = 0;
        for (char ch : wave)
            lines += ch == '\n';
        // Nine lines of settings come first, so 4 records make 13 lines and 2 make 11; a line
        // written for an emptied row would break the sum.
        EXPECT_EQ(lines, 9u + static_cast<std::size_t>(c.confirmed));
    }
    orva::ScriptedDialog<CSeriesSheetModel> cancel([](CSeriesSheetModel&) { return orva::kDialogCancel; });
    WavePage page(&record);
    page.Init(controls);
    // Cancelling neither marks the page nor touches the count: the fixture's record still has the
    // 101 of a new case.
    EXPECT_FALSE(page.OnControl(WavePage::kOffshore, controls));
    EXPECT_EQ(record.m_waveRecordCount, 101);
}
