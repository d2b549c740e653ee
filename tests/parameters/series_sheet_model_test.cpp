/*
 * Checks the grid sheet that edits a group of time series held in a CWHFieldSet, with the kind
 * number choosing the columns, headers and series names. A test fills the set, builds a model on
 * it, calls FillGrid, types into Cells() and ends with OnOK, whose Yes or No decides whether the
 * grid reaches the set. OnCreate only lays out a new grid; the series themselves are remade by a
 * later OK answered Yes. Message box answers are queued before the call that asks for them, and
 * control 1718 carries the number of ordinates in both directions.
 */
#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "parameters/series_sheet_model.h"
#include "platform/scripted_seams.h"

namespace {

using orva::kAnswerNo;
using orva::kAnswerYes;

// A set holding `names` as series of `length` values, id = position, value = 100*id + row.
void AddSeries(CWHFieldSet& set, const std::vector<std::wstring>& names, int length)
{
    for (const std::wstring& name : names) {
        // The id is read before the series is added, so the first series in an empty set gets 0
        // and a later call carries on from the current count.
        const int id = set.GetScalarCount();
        CWHScalarField* series = set.AddScalarSeries(name, id, length);
        // The value tells where it came from: series id 2 at index 14 holds 100 * 2 + 14 = 214.
        for (int i = 0; i < length; ++i)
            series->SetValue(i, 100.0 * id + i);
    }
}

// The seams supply the queued message box answers; the set starts empty, so ids given by AddSeries
// begin at 0 in each test.
class SeriesSheetModelTest : public testing::Test {
protected:
    orva::ScopedScriptedSeams seams;
    orva::ScriptedControls controls;
    CWHFieldSet set;
};

}

TEST_F(SeriesSheetModelTest, EachKindHasItsColumnsHeadersAndSeries)
{
    struct Case {
        int kind;
        int columns;
        std::vector<std::string> headers;
        std::vector<std::wstring> series;
    };
    // Kind 9 has no layout of its own and gets that of kind 0. Kind 4 shows all 8 columns here
    // because there is no set; with a set, its column count follows the series present.
    const Case cases[] = {
        {0, 5, {" Num ", "Time (sec) ", "   X    ", "   Y    ", "Pcen (Pa)", "Rmax (m) "},
         {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"}},
        {1, 6, {" Num ", "   H3   ", "   T3   ", "  Alfa  ", "  Tide  ", "  Gama  ", "  Smax  "},
         {L"WAVE_H3", L"WAVE_T3", L"WAVE_ALFA", L"WAVE_TIDE", L"WAVE_GAMA", L"WAVE_SMAX"}},
        {2, 3, {" Num ", "Time (sec) ", " Vel (m/s)", " Angle (degree) "}, {L"WIND_TIME", L"WIND_VEL", L"WIND_ANG"}},
        {3, 5,
         {" Num ", "Time (sec) ", " Surface Temp (degree)", " Surface Elevation (m)", " Bed Temp (degree)",
          " Bed Elevation (m)"},
         {L"TEMP_TIME", L"TEMP_T1", L"TEMP_H1", L"TEMP_T2", L"TEMP_H2"}},
        {4, 8,
         {" Num ", "Time (sec) ", " NH3 (mg/l)", " NO3 (mg/l)", " PO4 (mg/l)", " CBOD (mg/l)", " DO (mg/l)",
          " ON (mg/l)", " OP (mg/l)"},
         {L"WQBEDTIME", L"WQBED_0", L"WQBED_1", L"WQBED_2", L"WQBED_3", L"WQBED_4", L"WQBED_5", L"WQBED_6"}},
        {9, 5, {" Num ", "Time (sec) ", "   X    ", "   Y    ", "Pcen (Pa)", "Rmax (m) "},
         {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"}},
    };
    for (const Case& c : cases) {
        CSeriesSheetModel model(c.kind, 15, L"Sheet", nullptr);
        EXPECT_EQ(model.DataColumns(), c.columns) << c.kind;
        ASSERT_TRUE(model.FillGrid());
        // The grid has 2000 rows for 15 ordinates; 2500 ordinates need 2501, one of them for the
        // headers.
        EXPECT_EQ(model.Cells().Rows(), 2000);
        // Column 0 holds the row number, hence one more than the data columns. The assertion stops
        // the test before the loop below could index past the grid.
        ASSERT_EQ(model.Cells().Columns(), c.columns + 1);
        for (int col = 0; col <= c.columns; ++col)
            EXPECT_EQ(model.Cells().Text(0, col), c.headers[static_cast<std::size_t>(col)]) << c.kind << " " << col;
        EXPECT_EQ(model.SeriesNames(), c.series) << c.kind;
        // Row 15 is the last ordinate and shows zeros, while row 16 is beyond the data and stays
        // blank.
        EXPECT_EQ(model.Cells().Text(15, c.columns), "0");  // no set: zeros
        EXPECT_EQ(model.Cells().Text(16, 1), "");
        EXPECT_TRUE(model.OnOK(controls));  // without a set OK closes at once
    }
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    CSeriesSheetModel large(0, 2500, L"Track Data", &set);
    ASSERT_TRUE(large.FillGrid());
    EXPECT_EQ(large.Cells().Rows(), 2501);
}

TEST_F(SeriesSheetModelTest, FillShowsTheSeriesByIdAndZeroForAMissingOne)
{
    AddSeries(set, {L"TRACKTIME", L"TRACK_X", L"TRACK_Y"}, 15);
    // Ids 0, 1, 2 and 4 are present. Column c reads the series of id c - 1, so column 4 finds
    // nothing and shows zeros over the 15 rows.
    set.AddScalarSeries(L"TRACK_R", 4, 15);  // no series of id 3
    CSeriesSheetModel model(0, 15, L"Track Data", &set);
    ASSERT_TRUE(model.FillGrid());
    EXPECT_EQ(model.Cells().Text(2, 1), "1");
    // Column 3 is id 2 and row 15 is index 14, which gives 214.
    EXPECT_EQ(model.Cells().Text(15, 3), "214");
    EXPECT_EQ(model.Cells().Text(1, 4), "0");  // "Pcen (Pa)": no series of id 3
    EXPECT_EQ(model.Cells().Text(15, 4), "0");
    EXPECT_EQ(model.Cells().Text(16, 2), "");
}

TEST_F(SeriesSheetModelTest, YesStoresEveryTypedRowIntoEveryColumnsSeries)
{
    AddSeries(set, {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"}, 15);
    CSeriesSheetModel model(0, 15, L"Track Data", &set);
    model.FillGrid();
    // One cell in each of rows 16 and 17 is enough to lengthen the data to 17 rows. The leading
    // number counts, so "12abc" is stored as 12, and cells left blank in those rows become 0.
    model.Cells().SetText(16, 1, "1.5e3");
    model.Cells().SetText(17, 5, "12abc");
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_EQ(model.Ordinates(), 17);
    EXPECT_EQ(controls.GetText(1718), L"17");
    // All five series grow together, including those with nothing typed in the new rows.
    for (int id = 0; id < 5; ++id)
        EXPECT_EQ(set.GetScalarFieldById(id)->GetValueCount(), 17) << id;
    EXPECT_EQ(set.GetScalarField(L"TRACKTIME")->GetValue(15), 1500.0);
    EXPECT_EQ(set.GetScalarField(L"TRACK_R")->GetValue(16), 12.0);
    EXPECT_EQ(set.GetScalarField(L"TRACK_X")->GetValue(16), 0.0);
    // Values from before the growth survive: id 1 at index 3 is 100 + 3 = 103.
    EXPECT_EQ(set.GetScalarField(L"TRACK_X")->GetValue(3), 103.0);
}

TEST_F(SeriesSheetModelTest, NoKeepsTheSeriesAndReturnsTheFilledRows)
{
    AddSeries(set, {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"}, 15);
    CSeriesSheetModel model(0, 15, L"Track Data", &set);
    model.FillGrid();
    // Emptying rows 10 to 15 makes row 9 the last filled one. With No, that 9 is returned as the
    // count while the series keep their 15 values.
    for (int r = 10; r <= 15; ++r)
        for (int c = 1; c <= 5; ++c)
            model.Cells().SetText(r, c, "");
    seams.messageBox.QueueAnswer(kAnswerNo);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_EQ(model.Ordinates(), 9);
    EXPECT_EQ(set.GetScalarField(L"TRACK_P")->GetValueCount(), 15);
    // Id 3 at index 12 still holds 312, although its cell was emptied.
    EXPECT_EQ(set.GetScalarField(L"TRACK_P")->GetValue(12), 312.0);

    // Rows typed beyond the series and No: the count stays within the series.
    CSeriesSheetModel longer(0, 15, L"Track Data", &set);
    longer.FillGrid();
    // The last filled row is now 40, but No leaves the series at 15 values, so the returned count
    // is cut to 15; a caller using 40 would read past their end.
    longer.Cells().SetText(40, 2, "1");
    seams.messageBox.QueueAnswer(kAnswerNo);
    EXPECT_TRUE(longer.OnOK(controls));
    EXPECT_EQ(longer.Ordinates(), 15);
}

TEST_F(SeriesSheetModelTest, CreateRemakesTheKindsSeriesOnlyWhenOkIsAnsweredYes)
{
    AddSeries(set, {L"OTHER"}, 4);
    // The set already holds one of the three wind series, under id 1, so the remake has to replace
    // it and not add a second.
    AddSeries(set, {L"WIND_VEL"}, 4);  // id 1
    CSeriesSheetModel model(2, 4, L"Unsteady Wind", &set);
    model.FillGrid();
    // OnCreate asks its own question and OnOK asks another, so each needs a queued answer.
    seams.messageBox.QueueAnswer(kAnswerYes);
    // OnCreate takes the new number of ordinates from this box: rows 1 to 3 become zeros and row
    // 4, filled before, is blanked.
    controls.SetText(1718, L"3");
    ASSERT_TRUE(model.OnCreate(controls));
    EXPECT_EQ(model.Cells().Text(3, 3), "0");
    EXPECT_EQ(model.Cells().Text(4, 1), "");
    EXPECT_EQ(set.GetScalarCount(), 2);  // Cancel here would leave the set alone
    // The old series still has 4 values, because creating has changed only the grid so far.
    EXPECT_EQ(set.GetScalarField(L"WIND_VEL")->GetValueCount(), 4);

    model.Cells().SetText(2, 3, "270");
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_EQ(model.Ordinates(), 3);
    ASSERT_NE(set.GetScalarField(L"WIND_ANG"), nullptr);
    // The old WIND_VEL is removed first, leaving one series. The new ones take the count at each
    // creation as their id, 1, 2 and 3, so WIND_VEL moves from 1 to 2.
    EXPECT_EQ(set.GetScalarField(L"WIND_TIME")->GetId(), 1);  // "OTHER" holds id 0
    EXPECT_EQ(set.GetScalarField(L"WIND_VEL")->GetId(), 2);
    EXPECT_EQ(set.GetScalarField(L"WIND_ANG")->GetId(), 3);
    EXPECT_EQ(set.GetScalarField(L"WIND_VEL")->GetValueCount(), 3);
    // Columns bind by id: in a set holding another series, column 3 ("Angle") stores
    // into the series of id 2.
    EXPECT_EQ(set.GetScalarFieldById(2)->GetValue(1), 270.0);
    EXPECT_EQ(set.GetScalarField(L"WIND_ANG")->GetValue(1), 0.0);
}

TEST_F(SeriesSheetModelTest, CreateOnAnEmptySetStillSaves)
{
    // With no other series in the set, the remade ones get ids 0 to 4, which match columns 1 to 5.
    CSeriesSheetModel model(0, 0, L"Track Data", &set);
    model.FillGrid();
    seams.messageBox.QueueAnswer(kAnswerYes);
    controls.SetText(1718, L"2");
    ASSERT_TRUE(model.OnCreate(controls));
    // Column 5, row 2 goes to id 4, index 1, which is TRACK_R.
    model.Cells().SetText(2, 5, "8");
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(model.OnOK(controls));
    const wchar_t* names[] = {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"};
    for (int id = 0; id < 5; ++id) {
        // The pointer is asserted first because the next lines dereference it.
        ASSERT_NE(set.GetScalarFieldById(id), nullptr);
        EXPECT_EQ(set.GetScalarFieldById(id)->Name(), names[id]);
        EXPECT_EQ(set.GetScalarFieldById(id)->GetValueCount(), 2);
    }
    EXPECT_EQ(set.GetScalarField(L"TRACK_R")->GetValue(1), 8.0);
}

TEST_F(SeriesSheetModelTest, CreateWithNoOrdinatesGivesEmptySeries)
{
    AddSeries(set, {L"TEMP_TIME", L"TEMP_T1", L"TEMP_H1", L"TEMP_T2", L"TEMP_H2"}, 6);
    CSeriesSheetModel model(3, 6, L"Thermal", &set);
    model.FillGrid();
    seams.messageBox.QueueAnswer(kAnswerYes);
    // 0 is a valid number of ordinates: the grid ends up with no filled row, and OK with Yes still
    // remakes the series, each with no values.
    controls.SetText(1718, L"0");
    ASSERT_TRUE(model.OnCreate(controls));
    EXPECT_EQ(model.LastFilledRow(), 0);
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_EQ(model.Ordinates(), 0);
    EXPECT_EQ(set.GetScalarField(L"TEMP_H2")->GetValueCount(), 0);
}

TEST_F(SeriesSheetModelTest, WaterQualityBedCreateMakesTheSeriesTheGridShows)
{
    struct Case {
        std::vector<std::wstring> present;
        int columns;
        const char* lastHeader;
        std::vector<std::wstring> made;
    };
    // The column count comes from the series in the set. With a single WQBED series the sheet has
    // two columns and the second is headed " DO (mg/l)", not the " NH3 (mg/l)" that heads column 2
    // in the full layout.
    const Case cases[] = {
        {{L"WQBEDTIME", L"WQBED_0"}, 2, " DO (mg/l)", {L"WQBEDTIME", L"WQBED_0"}},
        {{L"WQBEDTIME", L"WQBED_0", L"WQBED_1", L"WQBED_2", L"WQBED_3", L"WQBED_4", L"WQBED_5", L"WQBED_6"},
         8,
         " OP (mg/l)",
         {L"WQBEDTIME", L"WQBED_0", L"WQBED_1", L"WQBED_2", L"WQBED_3", L"WQBED_4", L"WQBED_5", L"WQBED_6"}},
    };
    for (const Case& c : cases) {
        // A new set for each case, so ids start at 0 and nothing is left from the case before.
        CWHFieldSet bed;
        AddSeries(bed, c.present, 3);
        CSeriesSheetModel model(4, 3, L"Bed", &bed);
        ASSERT_EQ(model.DataColumns(), c.columns);
        model.FillGrid();
        EXPECT_EQ(model.Cells().Text(0, c.columns), c.lastHeader);
        // WQBED_0 has id 1 and row 3 is index 2: 100 + 2 = 102.
        EXPECT_EQ(model.Cells().Text(3, 2), "102");  // "WQBED_0" by name
        seams.messageBox.QueueAnswer(kAnswerYes);
        controls.SetText(1718, L"2");
        ASSERT_TRUE(model.OnCreate(controls));
        seams.messageBox.QueueAnswer(kAnswerYes);
        ASSERT_TRUE(model.OnOK(controls));
        // The count is the same as before, so the old series were replaced and not joined by new
        // ones; their ids run from 0 in the order of the names.
        EXPECT_EQ(bed.GetScalarCount(), static_cast<int>(c.made.size()));
        for (std::size_t i = 0; i < c.made.size(); ++i) {
            ASSERT_NE(bed.GetScalarField(c.made[i]), nullptr);
            EXPECT_EQ(bed.GetScalarField(c.made[i])->GetId(), static_cast<int>(i));
            EXPECT_EQ(bed.GetScalarField(c.made[i])->GetValueCount(), 2);
        }
        EXPECT_EQ(bed.GetScalarField(L"WQBED_7"), nullptr);
        // Opened again, the sheet has the same layout.
        EXPECT_EQ(CSeriesSheetModel(4, 2, L"Bed", &bed).DataColumns(), c.columns);
    }
}
