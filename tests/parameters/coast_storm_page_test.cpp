// The coastal sheet's Storm page over the real record: the method list's coding and the
// track button, the round trip through "_storm.dat", and the track table through the
// series sheet, whose confirmed row count reaches the record and writes the storm files.
#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/field_set.h"
#include "parameters/coast_storm_page.h"
#include "parameters/series_sheet_model.h"
#include "platform/dialog_seam.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using StormPage = CDLGCoastStormModel;

// The page model runs here without a window: Init fills the controls from the record, Fetch takes
// them into the page, and Store passes the page on to the record.
class CoastStormPage : public ParameterCase {
protected:
    orva::ScriptedControls controls;
};

}

TEST_F(CoastStormPage, DefaultsInitAndStoreLeaveTheFilesByteIdentical)
{
    // The first write fixes the baseline in the record's own formatting, so a value altered on its
    // way through the boxes and back shows as a byte difference.
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    const std::string before = Read("_storm.dat");
    StormPage page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(StormPage::kMethod), 0);
    EXPECT_EQ(controls.GetText(StormPage::kRadius), L"45.6");
    EXPECT_EQ(controls.GetText(StormPage::kCenterPressure), L"96000");
    EXPECT_EQ(controls.GetText(StormPage::kDirection), L"135");
    EXPECT_TRUE(EnabledOf(page)[StormPage::kEditTrack]);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    EXPECT_EQ(Read("_storm.dat"), before);
}

TEST_F(CoastStormPage, MethodCodingAndTheTrackButton)
{
    struct Case {
        int method, index;
    };
    // Methods 1 and 0 swap places in the list, at positions 0 and 1, while 2 and 3 share position
    // 2, the one that switches the track button off.
    for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{2, 2}, Case{3, 2}}) {
        record.m_trackMethod = c.method;
        StormPage page(&record);
        page.Init(controls);
        EXPECT_EQ(controls.GetState(StormPage::kMethod), c.index) << c.method;
        EXPECT_EQ(EnabledOf(page)[StormPage::kEditTrack], c.index != 2) << c.method;
    }
    StormPage page(&record);
    page.Init(controls);
    // Setting the state alone does not tell the page, so OnControl follows. Position 1 is stored
    // as method 0, and a second record then reads that back from the file.
    controls.SetState(StormPage::kMethod, 1);
    EXPECT_TRUE(page.OnControl(StormPage::kMethod, controls));
    EXPECT_TRUE(EnabledOf(page)[StormPage::kEditTrack]);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_trackMethod, 0);
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadCoastalFiles();
    EXPECT_EQ(fresh.m_trackMethod, 0);
}

TEST_F(CoastStormPage, TrackTableRowsReachTheRecordAndWriteTheStormFiles)
{
    struct Case {
        int method, count, shown, confirmed;
        bool bestTrackWritten;
    };
    // A count of 34 opens 34 rows and a count of 0 opens 50. The rows kept, 3, 2 and 4, become the
    // new count; with method 0 no best-track file appears.
    for (const Case& c : {Case{1, 34, 34, 3, true}, Case{1, 0, 50, 2, true}, Case{0, 34, 34, 4, false}}) {
        SCOPED_TRACE(c.count);
        // The passes share one case folder: a file left by the method 1 passes would make the last
        // pass, which expects none, fail.
        std::filesystem::remove(PathOf("_besttrack.dat"));
        CFFOrva2d_parameters r;
        PointAtCase(r);
        r.m_trackMethod = c.method;
        r.m_trackPointCount = c.count;
        int shown = -1;
        // The callback plays the user when the page opens the sheet, so it has to be in place
        // before OnControl; its return value is the dialog's answer.
        orva::ScriptedDialog<CSeriesSheetModel> sheet([&](CSeriesSheetModel& s) {
            EXPECT_EQ(s.Kind(), 0);
            EXPECT_EQ(s.Caption(), L"Track Data");
            shown = s.Ordinates();
            orva::ScriptedControls sheetControls;
            s.FillGrid();
            // The user empties the rows after the confirmed ones and keeps the table.
            for (int row = c.confirmed + 1; row <= shown; ++row)
                for (int column = 1; column <= s.DataColumns(); ++column)
                    s.Cells().SetText(row, column, "");
            // Row 1 is among the kept rows, so this edit comes on top of the clearing. Grid rows
            // count from 1 and field values from 0: it is read below as GetValue(0).
            s.Cells().SetText(1, 1, "3600");
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            return s.OnOK(sheetControls) ? orva::kDialogOk : orva::kDialogCancel;
        });
        StormPage page(&r);
        page.Init(controls);
        EXPECT_TRUE(page.OnControl(StormPage::kEditTrack, controls));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(r.m_trackPointCount, c.confirmed);
        // The page holds its own copy of the count, which has to agree with the record after the
        // sheet closes.
        EXPECT_EQ(page.m_trackPointCount, c.confirmed);
        EXPECT_TRUE(Exists("_storm.dat"));
        EXPECT_EQ(Exists("_besttrack.dat"), c.bestTrackWritten);
        ASSERT_NE(r.m_trackSeries->GetScalarFieldById(0), nullptr);
        EXPECT_EQ(r.m_trackSeries->GetScalarFieldById(0)->GetName(), L"TRACKTIME");
        EXPECT_EQ(r.m_trackSeries->GetScalarFieldById(4)->GetName(), L"TRACK_R");
        EXPECT_DOUBLE_EQ(r.m_trackSeries->GetScalarFieldById(0)->GetValue(0), 3600);
    }
    // Cancel changes nothing.
    orva::ScriptedDialog<CSeriesSheetModel> cancel([](CSeriesSheetModel&) { return orva::kDialogCancel; });
    StormPage page(&record);
    page.Init(controls);
    EXPECT_FALSE(page.OnControl(StormPage::kEditTrack, controls));
    EXPECT_EQ(record.m_trackPointCount, 34);
}
