// The Boundary Condition File page's model and its series files: the table New makes, the
// file layout byte for byte, the kind change, reading the case's own file and imported
// ones (mismatched, short and oversized files leave the table), the fraction check before
// anything is written, and the reset for new size classes.
#include <gtest/gtest.h>

#include "parameters/sediment_bc_file_page.h"
#include "parameters/sediment_boundary_file.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using BCFilePage = CDLGSedBCFileModel;

// Fixture for driving the page the way a user does: a test fills the record's size classes, lets
// the page set up the scripted controls, types into boxes or cells, and then presses a button or
// saves. The controls belong to the fixture, so several pages in one test share them and a later
// page finds the texts an earlier one left until it sets its own. Files go to the case's own
// paths, and the file chooser and message box are scripted, so answers are queued before the call
// that asks for them.
class SedBCFilePage : public ParameterCase {
protected:
    // The count is set before the diameters, which are then written by index into the record's own
    // array. An empty list sets the count to 0.
    void Classes(std::vector<double> diameters)
    {
        int count = static_cast<int>(diameters.size());
        record.SetSizeClassCount(&count);
        for (std::size_t i = 0; i < diameters.size(); ++i)
            record.m_sizeClassDiameters[i] = diameters[i];
    }
    std::vector<std::wstring> Messages() const { return seams.messageBox.Texts(); }
    // A page shown with `rows` data sets typed and New pressed.
    void MakeNew(BCFilePage& page, int rows)
    {
        // New takes the number of rows from the box, so the box is filled between Init and the
        // button press.
        page.Init(controls);
        controls.SetText(BCFilePage::kDataSets, std::to_wstring(rows));
        page.OnControl(BCFilePage::kNew, controls);
    }
    std::vector<std::string> Row(BCFilePage& page, int row, int columns)
    {
        std::vector<std::string> texts;
        // Column 0 holds the row number and is skipped. `row` counts data rows from 0 below the
        // two header rows, so Row(page, 0, 4) reads cells (2, 1) to (2, 4).
        for (int c = 1; c <= columns; ++c)
            texts.push_back(page.Cells().Text(row + BCFilePage::kHeaderRows, c));
        return texts;
    }
    orva::ScriptedControls controls;
};

}

TEST_F(SedBCFilePage, NewMakesEqualFractionsAndSaveWritesTheLayout)
{
    Classes({0.001, 0.01});
    BCFilePage page(&record);
    MakeNew(page, 3);
    using V = std::vector<std::string>;
    // New puts the rows 10 apart in the first column, writes 1 in the second and gives each class
    // an equal share: two classes get 1 / 2 = 0.5.
    EXPECT_EQ(Row(page, 0, 4), (V{"0", "1", "0.5", "0.5"}));
    EXPECT_EQ(Row(page, 1, 4), (V{"10", "1", "0.5", "0.5"}));
    EXPECT_EQ(Row(page, 2, 4), (V{"20", "1", "0.5", "0.5"}));
    EXPECT_EQ(Row(page, 3, 4), (V{"", "", "", ""}));
    // Ids count from 0 and names from 1, so id 2 is "Class-3".
    EXPECT_EQ(page.Rows().GetScalarFieldById(2)->GetName(), L"Class-3");
    const CCellTable& cells = page.Cells();
    // The grid has 1000 rows even for three data sets; it grows only for larger tables, as the
    // last page test checks.
    EXPECT_EQ(cells.Rows(), 1000);
    // Three fixed columns (row number, time and concentration) plus one for each of the two
    // classes.
    EXPECT_EQ(cells.Columns(), 5);
    EXPECT_EQ(cells.Text(0, 0), " No. ");
    EXPECT_EQ(cells.Text(0, 2), "Concentration");
    EXPECT_EQ(cells.Text(1, 2), "kg/m^3");
    EXPECT_EQ(cells.Text(0, 4), "Size Class-2");
    EXPECT_EQ(cells.Text(1, 3), "(0.001)");
    EXPECT_EQ(cells.Text(2, 0), "1");

    // Save asks the chooser for a path, so the answer has to be queued first.
    seams.fileChooser.QueueResult({orva::Widen(PathOf(".sbc"))});
    EXPECT_TRUE(page.Save(controls));
    // The first line holds the class count and the row count. Every cell of a data row is followed
    // by a tab, the last one too, so each row ends in a tab and a newline.
    EXPECT_EQ(Read(".sbc"), "2\t3\n0\t1\t0.5\t0.5\t\n10\t1\t0.5\t0.5\t\n20\t1\t0.5\t0.5\t\n");
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Save As SBC File");
    EXPECT_EQ(seams.fileChooser.Requests()[0].initialName, L"*.sbc");

    // Load reads the case's own file back into a fresh page.
    BCFilePage fresh(&record);
    fresh.Init(controls);
    fresh.OnControl(BCFilePage::kLoad, controls);
    EXPECT_EQ(fresh.m_dataSets, 3);
    EXPECT_EQ(controls.GetText(BCFilePage::kDataSets), L"3");
    EXPECT_EQ(Row(fresh, 2, 4), (V{"20", "1", "0.5", "0.5"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SedBCFilePage, FractionSumsAreCheckedBeforeAnyFileIsTouched)
{
    Classes({0.001, 0.01});
    struct Case {
        const char* first;
        const char* second;
        bool saved;
    };
    // The sum may miss 1 slightly: 0.5 + 0.4995 is off by 0.0005 and passes, 0.5 + 0.498 is off by
    // 0.002 and is refused. "abc" counts as 0, so with 1 beside it the sum is exactly 1.
    for (const Case& c : {Case{"0.5", "0.499999", true}, Case{"0.5", "0.4995", true}, Case{"0.5", "0.498", false},
                          Case{"abc", "1", true}}) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        seams.messageBox.Clear();
        // Known old content shows whether a refused save left the file alone; a file opened for
        // writing before the check would have lost it.
        Write(".sbc", "old");
        BCFilePage page(&record);
        MakeNew(page, 2);
        // Table row 3 is the second data row, and columns 3 and 4 are its fractions. The message
        // counts data rows from 1 and so names row 2.
        page.Cells().SetText(3, 3, c.first);
        page.Cells().SetText(3, 4, c.second);
        EXPECT_EQ(page.SaveTo(PathOf(".sbc"), controls), c.saved);
        if (c.saved) {
            // A cell that is no number is written as the 0 it reads as.
            const std::string first = std::string(c.first) == "abc" ? "0" : c.first;
            EXPECT_EQ(Read(".sbc"), "2\t2\n0\t1\t0.5\t0.5\t\n10\t1\t" + first + "\t" + c.second + "\t\n");
            EXPECT_TRUE(Messages().empty());
        } else {
            EXPECT_EQ(Read(".sbc"), "old");
            EXPECT_EQ(Messages(), std::vector<std::wstring>{L"The sum of the fractions of 2 should be 1."});
        }
    }
}

TEST_F(SedBCFilePage, PastedTabAndCommaTextIsSaved)
{
    Classes({0.001, 0.01});
    BCFilePage page(&record);
    MakeNew(page, 2);
    // The text is spread from cell (2, 1), the first data row's first value. Tabs and commas both
    // separate cells, while the file is written with tabs either way.
    page.Cells().Paste("5\t2\t0.25\t0.75\n", 2, 1);
    page.Cells().Paste("15,3,0.6,0.4\n", 3, 1);
    ASSERT_TRUE(page.SaveTo(PathOf(".sbc"), controls));
    EXPECT_EQ(Read(".sbc"), "2\t2\n5\t2\t0.25\t0.75\t\n15\t3\t0.6\t0.4\t\n");
}

TEST_F(SedBCFilePage, ACellIsSavedAsTypedOnlyWhenTheFilesReaderTakesItWhole)
{
    Classes({0.001, 0.01});
    // Text that is a number as a whole is kept as typed, apart from surrounding spaces: "1e3"
    // stays "1e3" and is not rewritten as 1000. Otherwise the leading part that reads as a number
    // is written: "12abc" gives 12, "1e" gives 1, "0x10" gives 0, and an empty cell gives 0.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {" 2.5 ", "2.5"}, {"1e3", "1e3"}, {"+4", "+4"}, {".5", ".5"},
        // No number as a whole to the file's reader, though C's strtod takes "0x10" whole.
        {"0x10", "0"}, {"1e", "1"}, {"12abc", "12"}, {"", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        BCFilePage page(&record);
        MakeNew(page, 1);
        page.Cells().SetText(2, 1, c.typed);
        ASSERT_TRUE(page.SaveTo(PathOf(".sbc"), controls));
        EXPECT_EQ(Read(".sbc"), std::string("2\t1\n") + c.written + "\t1\t0.5\t0.5\t\n");
        // Reading the file back shows that whatever was typed, the result is a file the reader
        // accepts.
        SedimentBoundarySeries series;
        EXPECT_EQ(ReadSedimentBoundaryFile(PathOf(".sbc"), series), SedimentBoundaryReadResult::Ok);
    }
}

TEST_F(SedBCFilePage, BadFilesLeaveTableAndBoxes)
{
    Classes({0.001, 0.01});
    struct Case {
        std::string content;
        std::wstring message;
    };
    const std::wstring invalid = L"The file " + orva::Widen(PathOf(".sbc")) +
                                 L" is not a valid sediment boundary condition file.";
    // The record has two classes. The header is judged before the rows: "3 5" announces five rows
    // and has none, yet the message is about the class count, and the row count of 2000000000 is
    // refused as out of range, not as missing rows.
    const std::vector<Case> cases = {
        {"3\t5\n", L"Number of size classes is not compatiable !"},
        {"0\t5\n", L"Please define size classes first !"},
        {"2\t3\n0 1 0.5 0.5\n10 1 0.5\n", invalid},
        {"2\t2\n0 1 0.5 0.5\n10 x 0.5 0.5\n", invalid},
        {"two rows\n", invalid},
        {"2\t-4\n", invalid},
        {"2\t2000000000\n0 1 0.5 0.5\n", L"The number of data sets in the file " + orva::Widen(PathOf(".sbc")) +
                                             L" is out of range: 2000000000 (0 to 10000 allowed)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        seams.messageBox.Clear();
        BCFilePage page(&record);
        MakeNew(page, 4);
        Write(".sbc", c.content);
        seams.fileChooser.QueueResult({orva::Widen(PathOf(".sbc"))});
        page.OnControl(BCFilePage::kImport, controls);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{c.message});
        EXPECT_EQ(page.m_dataSets, 4);
        EXPECT_EQ(page.m_classes, 2);
        EXPECT_EQ(controls.GetText(BCFilePage::kDataSets), L"4");
        // Row 5 is the fourth data row, whose first value New set to 30; a partly imported file
        // would have changed it or emptied it.
        EXPECT_EQ(page.Cells().Text(5, 1), "30");
    }
    // A missing case file changes nothing either.
    BCFilePage page(&record);
    MakeNew(page, 4);
    // The bed-load kind points the page at the case's ".bbc" file, which this test never writes,
    // so Load finds no file.
    controls.SetState(BCFilePage::kFileKind, BCFilePage::kBedLoad);
    page.OnControl(BCFilePage::kFileKind, controls);
    page.OnControl(BCFilePage::kLoad, controls);
    EXPECT_EQ(page.m_dataSets, 4);
}

TEST_F(SedBCFilePage, KindChangeEmptiesTheTableAndBedLoadSavesBbc)
{
    Classes({0.001, 0.01});
    BCFilePage page(&record);
    MakeNew(page, 3);
    controls.SetState(BCFilePage::kFileKind, BCFilePage::kBedLoad);
    page.OnControl(BCFilePage::kFileKind, controls);
    EXPECT_EQ(page.Cells().Text(0, 2), "Transport Rate");
    EXPECT_EQ(page.Cells().Text(1, 2), "kg/m/s");
    EXPECT_EQ(page.Cells().Text(2, 1), "");
    EXPECT_FALSE(page.Rows().GetScalarFieldById(0));
    // A cancelled chooser makes Save return false, but the request is still recorded, so its
    // caption can be checked without writing a file.
    seams.fileChooser.QueueCancel();
    EXPECT_FALSE(page.Save(controls));
    EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Save As BBC File");
    EXPECT_EQ(page.CaseFilePath(), PathOf(".bbc"));
}

TEST_F(SedBCFilePage, CoastalSheetWithTheSwitchOnAndNoClasses)
{
    record.m_coastSedimentTransport = 1;
    BCFilePage page(&record);
    // The sheet mode is set before MakeNew calls Init, because Init's message already depends on
    // it.
    page.SetSheetMode(BCFilePage::kCoastalSheetMode);
    MakeNew(page, 2);
    EXPECT_EQ(Messages(), std::vector<std::wstring>{L"Please define size classes first!"});
    // Without size classes the coastal page works with a single class, whose fraction is then 1.
    EXPECT_EQ(page.m_classes, 1);
    EXPECT_EQ(Row(page, 1, 3), (std::vector<std::string>{"10", "1", "1"}));
    EXPECT_EQ(page.Cells().Text(1, 2), "      ");
    EXPECT_EQ(page.Cells().Text(1, 3), "( )");
    seams.fileChooser.QueueCancel();
    page.Save(controls);
    EXPECT_EQ(seams.fileChooser.Requests().back().initialName, L"*.cbc");
    // The data-set box is disabled once a table has been made; the next test finds it enabled
    // again after Init.
    EXPECT_FALSE(EnabledOf(page)[BCFilePage::kDataSets]);

    // The sediment sheet asks for classes whatever the switch.
    seams.messageBox.Clear();
    record.m_coastSedimentTransport = 0;
    BCFilePage sediment(&record);
    sediment.Init(controls);
    EXPECT_EQ(Messages(), std::vector<std::wstring>{L"Please define size classes first !"});
}

TEST_F(SedBCFilePage, ResetForNewClassesKeepsTheRowsAndTwoKinds)
{
    Classes({0.001, 0.01});
    BCFilePage page(&record);
    MakeNew(page, 2);
    EXPECT_EQ(page.KindTexts().front(), L"Suspended Sediment/Concentration Boundary Condition File (.sbc/.cbc)");
    Classes({0.001, 0.01, 0.1});
    page.Init(controls);
    // Init runs twice on purpose: the list of kinds must still have two entries and not grow with
    // each call.
    page.Init(controls);
    ASSERT_EQ(page.KindTexts().size(), 2u);
    EXPECT_EQ(page.KindTexts().front(), L"Suspended Sediment Boundary Condition File (.sbc)");
    EXPECT_EQ(page.Cells().Columns(), 6);
    EXPECT_EQ(page.Cells().Text(1, 5), "(0.1)");
    // The row made for two classes is still there after the change to three; only the class
    // columns were set up anew.
    EXPECT_EQ(page.Cells().Text(3, 1), "10");
    EXPECT_TRUE(EnabledOf(page)[BCFilePage::kDataSets]);
    EXPECT_FALSE(EnabledOf(page)[BCFilePage::kClasses]);
}

TEST_F(SedBCFilePage, LargeTablesGrowTheGridAndAreCapped)
{
    Classes({0.001});
    BCFilePage page(&record);
    MakeNew(page, 1500);
    EXPECT_EQ(page.Cells().Rows(), 1502);
    // Row 1501 is data row 1499 counted from 0, and 1499 * 10 = 14990.
    EXPECT_EQ(page.Cells().Text(1501, 1), "14990");
    page.Init(controls);
    // One more than the 10000 rows allowed: New shows one message and the 1500 rows stay as they
    // are.
    controls.SetText(BCFilePage::kDataSets, L"10001");
    page.OnControl(BCFilePage::kNew, controls);
    EXPECT_EQ(page.m_dataSets, 1500);
    EXPECT_EQ(seams.messageBox.Texts().size(), 1u);
}

TEST(SedimentBoundaryFile, ParsesWhitespaceSeparatedRows)
{
    SedimentBoundarySeries series;
    // Mixes CRLF, a tab, repeated spaces and a last line without a newline; the reader accepts
    // them all alike. Value(1, 1) is the second row's second number, with both indexes counted
    // from 0.
    ASSERT_EQ(ParseSedimentBoundaryText("1 2\r\n0 1 1\r\n 10\t2  1", series), SedimentBoundaryReadResult::Ok);
    EXPECT_EQ(series.rowCount, 2);
    EXPECT_EQ(series.Value(1, 1), 2.0);
    SedimentBoundarySeries empty;
    EXPECT_EQ(ParseSedimentBoundaryText("21 1\n", empty), SedimentBoundaryReadResult::Invalid);
    // Zero rows is a valid count, so a header alone makes a complete file.
    EXPECT_EQ(ParseSedimentBoundaryText("1 0\n", empty), SedimentBoundaryReadResult::Ok);
}
