// The Bed Samples page's model over the real record: the grid layout, Add Sample's rows,
// Reset, the sum test of every sample before anything is stored, and samples made for
// another number of size classes.
#include <gtest/gtest.h>

#include "datastore/bed_sample.h"
#include "parameters/bed_sample_page.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// The helpers write straight into the record, so they have to run before a page is built on it and
// opened with Init.
class BedSamplePage : public ParameterCase {
protected:
    // Sets the count first: the loop then writes into the diameters by index, which needs the
    // vector to have its new length.
    void Classes(std::vector<double> diameters)
    {
        int count = static_cast<int>(diameters.size());
        record.SetSizeClassCount(&count);
        for (std::size_t i = 0; i < diameters.size(); ++i)
            record.m_sizeClassDiameters[i] = diameters[i];
    }
    // The porosity follows the last fraction, at the index equal to the class count: {0.3, 0.7}
    // with 0.35 is kept as 0.3, 0.7, 0.35. The record's sample count is not touched, so each test
    // sets it.
    void StoreSample(int s, std::vector<double> fractions, double porosity)
    {
        COrva2d_BedSample& sample = record.m_bedSamples[static_cast<std::size_t>(s)];
        sample.SetClassCount(static_cast<int>(fractions.size()));
        for (std::size_t i = 0; i < fractions.size(); ++i)
            sample.SetValue(static_cast<int>(i), fractions[i]);
        sample.SetValue(static_cast<int>(fractions.size()), porosity);
    }
    std::vector<std::wstring> Messages() const { return seams.messageBox.Texts(); }
    orva::ScriptedControls controls;
};

}

TEST_F(BedSamplePage, GridLayoutOfTheRecordsSamples)
{
    Classes({0.001, 0.01});
    StoreSample(0, {0.3, 0.7}, 0.35);
    record.m_bedSampleCount = 1;
    CDLGBedSampleModel page(&record);
    page.Init(controls);
    // Two heading rows come first, so sample n is in row n + 1. Porosity, last in the record, is
    // shown in column 1, and fraction i in column i + 2; two classes therefore give four columns.
    const CCellTable& cells = page.Cells();
    EXPECT_EQ(cells.Rows(), 100);
    EXPECT_EQ(cells.Columns(), 4);
    EXPECT_EQ(cells.FixedRows(), 2);
    EXPECT_EQ(cells.Text(0, 0), "Sample");
    EXPECT_EQ(cells.Text(0, 1), "Porosity");
    EXPECT_EQ(cells.Text(0, 2), "Size Class-1");
    EXPECT_EQ(cells.Text(1, 2), "(0.001)");
    EXPECT_EQ(cells.Text(1, 3), "(0.01)");
    EXPECT_EQ(cells.Text(2, 0), "1");
    // Rows are numbered even where there is no sample: 100 rows less the two headings leave room
    // for 98.
    EXPECT_EQ(cells.Text(99, 0), "98");
    EXPECT_EQ(cells.Text(2, 1), "0.35");
    EXPECT_EQ(cells.Text(2, 3), "0.7");
    EXPECT_TRUE(EnabledOf(page)[CDLGBedSampleModel::kAddSample]);

    // A record of more samples than 98 shows them all.
    record.m_bedSampleCount = 500;
    CDLGBedSampleModel many(&record);
    many.Init(controls);
    // 500 samples and two heading rows make 502 rows, with sample 500 in row 501. This is also the
    // limit, so AddSample refuses and reports it.
    EXPECT_EQ(many.Cells().Rows(), 502);
    EXPECT_EQ(many.Cells().Text(501, 0), "500");
    EXPECT_FALSE(many.AddSample());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], L"At most 500 bed samples are allowed.");
}

TEST_F(BedSamplePage, AddSampleRowsAndTheSumTest)
{
    struct Case {
        int classes;
        const char* fraction;
    };
    // Four classes share the sum as exactly 0.25 each. Three get 0.333333, which adds up to
    // 0.999999, so the sum test has to allow a small difference or a freshly added sample could
    // not be stored.
    for (const Case& c : {Case{4, "0.25"}, Case{3, "0.333333"}}) {
        SCOPED_TRACE(c.classes);
        Classes(std::vector<double>(static_cast<std::size_t>(c.classes), 0.001));
        // The record is shared by both rounds, and the first one stores a sample. Without this the
        // second added sample would not be in row 2.
        record.m_bedSampleCount = 0;
        CDLGBedSampleModel page(&record);
        page.Init(controls);
        EXPECT_TRUE(page.OnControl(CDLGBedSampleModel::kAddSample, controls));
        EXPECT_EQ(page.Cells().Text(2, 1), "0.4");
        for (int col = 2; col < c.classes + 2; ++col)
            EXPECT_EQ(page.Cells().Text(2, col), c.fraction);
        EXPECT_EQ(record.m_bedSampleCount, 0) << "nothing reaches the record before the store";
        EXPECT_EQ(page.Store(), 1);
        EXPECT_EQ(record.m_bedSampleCount, 1);
        // The store must also reach the record that Shared() returns, not just the one the page
        // was given.
        EXPECT_EQ(Shared().m_bedSampleCount, 1);
        EXPECT_EQ(record.m_bedSamples[0].m_classCount, c.classes);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BedSamplePage, EveryFailingSampleIsNamedAndNothingIsStored)
{
    Classes({0.001, 0.01});
    StoreSample(0, {0.5, 0.5}, 0.4);
    StoreSample(1, {0.5, 0.5}, 0.4);
    record.m_bedSampleCount = 2;
    CDLGBedSampleModel page(&record);
    page.Init(controls);
    // Adds sample 3 in row 4 with even fractions, so the "x" typed below leaves a sum of 0.5.
    page.AddSample();
    page.Cells().SetText(2, 1, "0.3");   // a porosity typed on a good sample
    page.Cells().SetText(3, 3, "0.6");   // sample 2: 0.5 + 0.6
    page.Cells().SetText(4, 2, "x");     // sample 3: no number reads 0
    // Sample 2 adds up to 1.1 and sample 3 to 0.5. Both are reported in row order, and the valid
    // new porosity of sample 1 is held back with them: the store takes all samples or none.
    EXPECT_EQ(page.Store(), 0);
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"The sum of the fractions of Sample 2 should be 1.",
                                                     L"The sum of the fractions of Sample 3 should be 1."}));
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    EXPECT_EQ(record.m_bedSampleCount, 2);
    EXPECT_DOUBLE_EQ(record.m_bedSamples[0].m_values[2], 0.4) << "no value reached the record";

    // An empty cell stores 0; Reset then Store leaves no samples.
    page.Cells().SetText(3, 3, "0.5");
    page.Cells().SetText(4, 2, "");
    page.Cells().SetText(4, 3, "1");
    EXPECT_EQ(page.Store(), 1);
    EXPECT_EQ(record.m_bedSampleCount, 3);
    EXPECT_DOUBLE_EQ(record.m_bedSamples[2].m_values[0], 0);
    // The porosity typed before the failed store was kept in its cell and reaches the record now.
    EXPECT_DOUBLE_EQ(record.m_bedSamples[0].m_values[2], 0.3);
    page.OnControl(CDLGBedSampleModel::kReset, controls);
    EXPECT_EQ(page.Cells().Text(2, 1), "");
    EXPECT_EQ(page.Store(), 1);
    EXPECT_EQ(record.m_bedSampleCount, 0);
}

TEST_F(BedSamplePage, SamplesOfAnotherClassCountAreBroughtToTheCurrentOne)
{
    Classes({0.001, 0.002, 0.004});
    // The porosity is at index 2, where a three-class sample keeps its third fraction. The page
    // has to place it by the sample's own class count: 0.33 goes to column 1, column 4 stays
    // empty, and the store moves it to index 3.
    StoreSample(0, {0.5, 0.5}, 0.33);  // made when there were two classes
    record.m_bedSampleCount = 1;
    CDLGBedSampleModel page(&record);
    page.Init(controls);
    EXPECT_EQ(page.Cells().Text(2, 1), "0.33");
    EXPECT_EQ(page.Cells().Text(2, 4), "");
    // The empty third fraction counts as 0, so 0.5 + 0.5 still passes the sum test.
    EXPECT_EQ(page.Store(), 1);
    ASSERT_EQ(record.m_bedSamples[0].m_classCount, 3);
    ASSERT_EQ(record.m_bedSamples[0].m_values.size(), 4u);
    EXPECT_DOUBLE_EQ(record.m_bedSamples[0].m_values[3], 0.33);

    // No size classes: the message, the buttons off, nothing stored.
    CFFOrva2d_parameters none;
    // A new record has no size classes, so only the sample and porosity columns remain. Store
    // still returns 1, as there is no sample to fail.
    CDLGBedSampleModel empty(&none);
    empty.Init(controls);
    EXPECT_EQ(Messages().back(), L"Please define size classes first !");
    EXPECT_FALSE(EnabledOf(empty)[CDLGBedSampleModel::kReset]);
    EXPECT_EQ(empty.Cells().Columns(), 2);
    EXPECT_EQ(empty.Store(), 1);
}

TEST_F(BedSamplePage, UntouchedPageKeepsTheSedimentFile)
{
    Classes({0.0005, 0.002});
    StoreSample(0, {0.25, 0.75}, 0.41);
    // Includes a fraction of exactly 0, which has to come back as written and not be dropped as an
    // empty cell.
    StoreSample(1, {1, 0}, 0.3);
    record.m_bedSampleCount = 2;
    ASSERT_EQ(record.WriteSedimentParameters(), 1);
    const std::string before = Read(".sed_pmt");
    CFFOrva2d_parameters stored;
    PointAtCase(stored);
    stored.ReadSedimentParameters();
    CDLGBedSampleModel page(&stored);
    page.Init(controls);
    EXPECT_EQ(page.Store(), 1);
    ASSERT_EQ(stored.WriteSedimentParameters(), 1);
    // The values passed through the grid's text cells on the way, so equal files show that this
    // conversion changes nothing the file records.
    EXPECT_EQ(Read(".sed_pmt"), before);
}
