/*
 * Drives the model behind a sheet dialog without a window: scripted message boxes supply the
 * answers and scripted controls hold the text of its fields. The usual path is FillGrid, which
 * writes the series into a table of text, then edits to cells, then OnOK or OnCreate. OnOK asks
 * first, and after a Yes it checks the cells and writes them back into the very fields the fixture
 * owns, so results are read from time and value. An answer has to be queued before the call that
 * asks for it.
 */
#include <gtest/gtest.h>

#include "datastore/scalar_field.h"
#include "datastore/spread_sheet_model.h"
#include "platform/data_exchange.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"

namespace {

using orva::kAnswerNo;
using orva::kAnswerYes;

void MakeSeries(CWHScalarField& field, const wchar_t* name, int id, std::vector<double> values)
{
    // Sized first, because SetValue drops a write past the end.
    field.SetupSeries(name, id, static_cast<int>(values.size()));
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        field.SetValue(i, values[static_cast<std::size_t>(i)]);
}

// Gives each test its own pair of five-point series, with times that increase by 10, which OK
// insists on.
class SpreadSheetModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        MakeSeries(time, L"WINDTIME", 0, {0, 10, 20, 30, 40});
        MakeSeries(value, L"WIND_U", 1, {1.5, 2, 2.5, 3, 3.5});
    }
    // The model gets pointers to the fixture's fields, so a successful OK changes them for every
    // model made in the same test. Without a second series the extra columns are there but have no
    // source.
    CSpreadSheetModel Model(int columns = 2, CWHScalarField* second = nullptr)
    {
        return CSpreadSheetModel(5, columns, L"X Velocity (m/s)", L"Time (sec)", L"Velocity (m/s)", &time, &value,
                                 second);
    }

    // Records each message box in the order shown, so the question comes at index 0 and a refusal
    // after it at index 1.
    orva::ScopedScriptedSeams seams;
    orva::ScriptedControls controls;
    CWHScalarField time, value;
};

}

TEST_F(SpreadSheetModelTest, FillWritesHeadersRowNumbersAndSixDecimals)
{
    auto model = Model(4);
    ASSERT_TRUE(model.FillGrid());
    const CCellTable& cells = model.Cells();
    // Five ordinates still get 2000 rows, header included; only a longer series makes the table
    // grow, as the 2500 ordinates below give 2501 rows.
    EXPECT_EQ(cells.Rows(), 2000);
    // The four data columns come after one for the row numbers.
    EXPECT_EQ(cells.Columns(), 5);
    const char* headers[] = {" Num ", "Time (sec)", "Velocity (m/s)", "   Value-2    ", "Value 4"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(cells.Text(0, c), headers[c]);
    EXPECT_EQ(cells.Text(1, 0), "1");
    EXPECT_EQ(cells.Text(1999, 0), "1999");
    EXPECT_EQ(cells.Text(2, 1), "10.000000");
    EXPECT_EQ(cells.Text(5, 2), "3.500000");
    EXPECT_EQ(cells.Text(1, 3), "");  // no second value series
    EXPECT_EQ(cells.Text(6, 1), "");
    // The row numbers run to the end of the table but do not make a row count as filled.
    EXPECT_EQ(model.LastFilledRow(), 5);

    // The count asked for exceeds the five stored values, and reading a field past its end gives
    // 0.
    CSpreadSheetModel large(2500, 2, L"c", L"x", L"y", &time, &value, nullptr);
    ASSERT_TRUE(large.FillGrid());
    EXPECT_EQ(large.Cells().Rows(), 2501);
    EXPECT_EQ(large.Cells().Text(2500, 1), "0.000000");  // beyond the series: its zeros
}

TEST_F(SpreadSheetModelTest, OkTakesTheLastFilledRowAndLeavesOutTheRowsLeftEmpty)
{
    auto model = Model();
    model.FillGrid();
    // Filling row 8 leaves a gap of two rows after the five original ones.
    model.Cells().SetText(8, 1, "80");
    model.Cells().SetText(8, 2, "9");
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(model.OnOK(controls));
    // Rows 6 and 7 hold nothing: they are left out, and the count is the rows stored.
    EXPECT_EQ(model.Ordinates(), 6);
    // The new count is also written back to the dialog's own control.
    EXPECT_EQ(controls.GetText(1594), L"6");
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to save the sheet data?");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Question);
    ASSERT_EQ(time.GetValueCount(), 6);
    ASSERT_EQ(value.GetValueCount(), 6);
    // Storing resizes the series but must keep its name and id.
    EXPECT_EQ(time.Name(), L"WINDTIME");
    EXPECT_EQ(value.GetId(), 1);
    EXPECT_EQ(time.GetValue(4), 40.0);
    EXPECT_EQ(time.GetValue(5), 80.0);
    EXPECT_EQ(value.GetValue(5), 9.0);
    EXPECT_EQ(value.m_dataMax, 9.0);  // the store widens the range
    // The table is rewritten to match what was stored, so the 80 moves up from row 8 to row 6.
    EXPECT_EQ(model.Cells().Text(6, 1), "80");
    EXPECT_EQ(model.Cells().Text(8, 1), "");
}

// An empty time beside a filled value reads as 0, which breaks the order: clearing the time in row
// 3 puts 0 after 10. Equal times are refused too.
TEST_F(SpreadSheetModelTest, TimesThatDoNotIncreaseAreRefusedWithTheRowNamed)
{
    const struct {
        const char* what;
        int row, column;
        const char* text;
        int refusedRow;  // 0: stored
        const wchar_t* message;
    } cases[] = {
        {"a time cleared", 3, 1, "", 3, L"The times of a series must increase: row 3 (0) does not come after row 2 (10)."},
        {"a time going back", 4, 1, "15", 4,
         L"The times of a series must increase: row 4 (15) does not come after row 3 (20)."},
        {"a time repeated", 2, 1, "0", 2, L"The times of a series must increase: row 2 (0) does not come after row 1 (0)."},
        {"a value cleared", 3, 2, "", 0, L""},  // reads as 0, as the value of an empty cell always did
        {"a whole row cleared", 3, 0, "", 0, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each case, since those that are stored change the series.
        MakeSeries(time, L"WINDTIME", 0, {0, 10, 20, 30, 40});
        MakeSeries(value, L"WIND_U", 1, {1.5, 2, 2.5, 3, 3.5});
        auto model = Model();
        model.FillGrid();
        orva::LoadControls(model, controls);
        // Column 0 in a case stands for the whole row, so the loop covers columns 1 and 2;
        // otherwise it runs once.
        for (int column = c.column == 0 ? 1 : c.column; column <= (c.column == 0 ? 2 : c.column); ++column)
            model.Cells().SetText(c.row, column, c.text);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(kAnswerYes);
        EXPECT_EQ(model.OnOK(controls), c.refusedRow == 0);
        EXPECT_EQ(model.Stored(), c.refusedRow == 0);
        EXPECT_EQ(model.RefusedCell().row, c.refusedRow);
        // The question comes first and the refusal second, so the check happens after the user has
        // said Yes.
        if (c.refusedRow) {
            ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
            EXPECT_EQ(seams.messageBox.Calls()[1].text, c.message);
            EXPECT_EQ(model.RefusedCell().column, 1);
            EXPECT_EQ(time.GetValueCount(), 5);  // nothing stored
            EXPECT_EQ(time.GetValue(2), 20.0);
        } else {
            EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
            // A row that is empty throughout is left out, giving 4 values. A row with only its
            // value cleared still counts and is stored as 0.
            EXPECT_EQ(time.GetValueCount(), c.column == 0 ? 4 : 5);
        }
    }
}

// Reading for a plot is more lenient than OK: text that OK would refuse is read as far as it is a
// number, or else as 0.
TEST_F(SpreadSheetModelTest, PlotDataFillsEmptyXCellsWithTenStepsAndReadsLeadingNumbers)
{
    CWHScalarField second;
    MakeSeries(second, L"V2", 2, {7, 7, 7, 7, 7});
    auto model = Model(3, &second);
    model.FillGrid();
    model.Cells().SetText(3, 1, "");
    model.Cells().SetText(4, 2, "2.5 m/s");
    model.Cells().SetText(5, 3, "");
    // This alone makes row 6 count as filled, so there are six ordinates and row 6 needs a time
    // too.
    model.Cells().SetText(6, 2, "x");
    bool changed = false;
    const auto data = model.ReadPlotData(changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(model.Ordinates(), 6);
    // The empty times in rows 3 and 6 become 20 and 50, each ten more than the row before.
    EXPECT_EQ(data.x, (std::vector<double>{0, 10, 20, 30, 40, 50}));
    // "2.5 m/s" gives 2.5, and "x", which has no leading number, gives 0.
    EXPECT_EQ(data.y1, (std::vector<double>{1.5, 2, 2.5, 2.5, 3.5, 0}));
    EXPECT_EQ(data.y2, (std::vector<double>{7, 7, 7, 7, 0, 0}));
}

// After a No the count is the smaller of the last filled row and the length of the series, so a
// caller that uses it as a bound stays within the stored values.
TEST_F(SpreadSheetModelTest, NoStoresNothingAndHandsBackNoMoreThanTheSeriesHold)
{
    auto model = Model();
    model.FillGrid();
    model.Cells().SetText(9, 1, "90");
    seams.messageBox.QueueAnswer(kAnswerNo);
    EXPECT_TRUE(model.OnOK(controls));  // No still closes with OK
    EXPECT_EQ(model.Ordinates(), 5);    // not 9: the series hold 5
    EXPECT_EQ(time.GetValueCount(), 5);
    EXPECT_EQ(time.GetValue(1), 10.0);

    auto fewer = Model();
    fewer.FillGrid();
    for (int c = 1; c <= 2; ++c)
        fewer.Cells().SetText(5, c, "");
    seams.messageBox.QueueAnswer(kAnswerNo);
    EXPECT_TRUE(fewer.OnOK(controls));
    // Here the table is the shorter one: row 4 against five stored values.
    EXPECT_EQ(fewer.Ordinates(), 4);  // the last filled row stands
}

TEST_F(SpreadSheetModelTest, YesRefusesAFilledCellThatIsNoNumberAndStoresNothing)
{
    const struct {
        int row, column;
        const char* text;
    } refused[] = {{2, 2, "abc"}, {4, 1, "2.5 m/s"}, {5, 2, "1,5"}, {3, 2, "nan"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        auto model = Model();
        model.FillGrid();
        orva::LoadControls(model, controls);
        const double before = value.GetValue(0);
        model.Cells().SetText(r.row, r.column, r.text);
        // A good cell is edited along with the bad one; it must not reach the series while the
        // other is refused.
        model.Cells().SetText(1, 2, "9");
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(kAnswerYes);
        EXPECT_FALSE(model.OnOK(controls));  // the dialog stays open
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
        // The framework's text, and where the cell is: the user sees one cell of 2000 rows.
        EXPECT_EQ(seams.messageBox.Calls()[1].text,
                  L"Please enter a number.\nRow " + std::to_wstring(r.row) + L", column \"" +
                      (r.column == 1 ? L"Time (sec)" : L"Velocity (m/s)") + L"\": \"" + orva::Widen(r.text) + L"\"");
        EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI");
        EXPECT_EQ(model.RefusedCell().row, r.row);
        EXPECT_EQ(model.RefusedCell().column, r.column);
        EXPECT_FALSE(model.Stored());
        EXPECT_EQ(value.GetValue(0), before);
        // Mended, the next OK stores (a time between those around it).
        const double mended = r.column == 1 ? (r.row - 1) * 10.0 + 5 : 42.0;
        const std::string number = std::to_string(mended);  // not a temporary: GCC bug 105329 at -O3
        // Spaces around a number are allowed.
        model.Cells().SetText(r.row, r.column, " " + number + " ");
        seams.messageBox.QueueAnswer(kAnswerYes);
        EXPECT_TRUE(model.OnOK(controls));
        EXPECT_TRUE(model.Stored());
        // A successful OK also clears the refused cell that the earlier attempt left in the model.
        EXPECT_EQ(model.RefusedCell().row, 0);
        EXPECT_EQ(value.GetValue(0), 9.0);
        // Row 0 holds the headers, so table row r is value r - 1 of the series.
        EXPECT_EQ((r.column == 1 ? time : value).GetValue(r.row - 1), mended);
    }
    // No stores nothing and refuses nothing; empty cells are no refusal.
    auto model = Model(3);
    model.FillGrid();
    orva::LoadControls(model, controls);
    model.Cells().SetText(2, 2, "abc");
    seams.messageBox.QueueAnswer(kAnswerNo);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_FALSE(model.Stored());
    // Emptied, the cell reads as 0 and no longer stands in the way of a Yes.
    model.Cells().SetText(2, 2, "");
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_TRUE(model.Stored());
}

TEST_F(SpreadSheetModelTest, CreateChangesNoSeriesUntilOkIsAnsweredYes)
{
    auto model = Model();
    model.FillGrid();
    seams.messageBox.QueueAnswer(kAnswerYes);
    // Create takes its row count from this control, so the text must be in place before the call.
    controls.SetText(1594, L"3");
    ASSERT_TRUE(model.OnCreate(controls));
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"Creating new sheet will wash out the old sheet data. \nDo you want to create a new sheet?");
    // The new sheet has three rows of zeros, and the fourth is empty.
    EXPECT_EQ(model.Cells().Text(1, 1), "0.000000");
    EXPECT_EQ(model.Cells().Text(4, 1), "");
    // Cancel now: the caller's series are as they were.
    EXPECT_EQ(time.GetValueCount(), 5);
    EXPECT_EQ(value.GetValue(4), 3.5);

    // A new sheet's zero times are no series: OK refuses them until the times increase.
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_FALSE(model.OnOK(controls));
    EXPECT_EQ(time.GetValueCount(), 5);
    // Row 1 may stay at 0; with 60 and 120 after it the times increase and OK goes through.
    model.Cells().SetText(2, 1, "60");
    model.Cells().SetText(3, 1, "120");
    model.Cells().SetText(2, 2, "4");
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_EQ(model.Ordinates(), 3);
    ASSERT_EQ(value.GetValueCount(), 3);
    EXPECT_EQ(value.GetValue(1), 4.0);
    EXPECT_EQ(value.GetValue(0), 0.0);
    EXPECT_EQ(time.GetValueCount(), 3);
}

TEST_F(SpreadSheetModelTest, CreateAfterNoOrABadCountChangesNothing)
{
    auto model = Model();
    model.FillGrid();
    // A No ends Create before the count is looked at, and the press is not recorded.
    seams.messageBox.QueueAnswer(kAnswerNo);
    EXPECT_FALSE(model.OnCreate(controls));
    EXPECT_FALSE(model.CreatePressed());

    // The first two lie just outside the limits of 0 and 1000000. Text that is no integer gets a
    // message of its own.
    const std::pair<const wchar_t*, const wchar_t*> refused[] = {
        {L"-1", L"Please enter an integer between 0 and 1000000."},
        {L"1000001", L"Please enter an integer between 0 and 1000000."},
        {L"ten", L"Please enter an integer."},
    };
    for (const auto& [text, message] : refused) {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(kAnswerYes);
        controls.SetText(1594, text);
        EXPECT_FALSE(model.OnCreate(controls)) << text;
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u) << text;
        EXPECT_EQ(seams.messageBox.Calls()[1].text, message);
        // The focus goes to the count, so the user can correct it, and the old sheet and its five
        // ordinates stay.
        EXPECT_EQ(controls.FocusedControl(), 1594);
        EXPECT_EQ(model.Ordinates(), 5);
        EXPECT_EQ(model.Cells().Text(5, 2), "3.500000");
    }
}

// Text in a column without a series still decides whether a row counts as filled.
TEST_F(SpreadSheetModelTest, AFourthColumnIsShownButNeverStored)
{
    auto model = Model(4);
    model.FillGrid();
    model.Cells().SetText(6, 4, "1");
    // The added rows need times that go on increasing, since an empty one would read as 0 and be
    // refused.
    model.Cells().SetText(6, 1, "50");
    model.Cells().SetText(7, 4, "1");
    model.Cells().SetText(7, 1, "60");
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_EQ(model.Ordinates(), 7);  // the rows count as filled
    EXPECT_EQ(time.GetValueCount(), 7);
}
