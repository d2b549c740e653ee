// The Cohesive Bed Samples page's model over the real record: samples added to a set that
// holds none yet, the layer grid of the chosen sample, edits kept when samples are added or
// chosen, many samples each from its own row, and the samples file read back.
#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "datastore/vector_field.h"
#include "parameters/cohesive_sample_page.h"
#include "parameters/series_columns.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using M = CDLGCohesiveSampleModel;

// Prepares a record with two classes and three layers, which the page needs before it can add a
// sample.
class CohesiveSamplePage : public ParameterCase {
protected:
    // The base set-up runs first, since the lines after it change the record it prepares. The
    // sample series are left out on purpose: the page has to create them.
    void SetUp() override
    {
        ParameterCase::SetUp();
        record.m_cohesiveClassCount = 2;
        record.m_cohesiveLayerCount = 3;
        CWHScalarField* classes = parameter_io::RecreateSeries(*record.m_cohesiveSeries, L"CS_SGP", 2);
        parameter_io::SetSeriesValue(*classes, 0, 0.00001);
        parameter_io::SetSeriesValue(*classes, 1, 0.00004);
    }
    // Returns -1 for an absent vector, a value no check here expects, so an uncreated series fails
    // the test without a null access.
    double Component(const wchar_t* vector, int c, int sample)
    {
        CWHVectorField* field = record.m_cohesiveSeries->GetVectorField(vector);
        return field ? parameter_io::SeriesValue(*field->GetComponentAt(c), sample) : -1;
    }
    orva::ScriptedControls controls;
};

}

// Follows edits from the grids to the record and on to the samples file. Text typed into a grid
// must reach the record when a sample is added, another is chosen or Store is called.
TEST_F(CohesiveSamplePage, AddSampleMakesTheSeriesAndFillsBothGrids)
{
    M page(&record);
    page.Init(controls);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(controls.GetText(M::kLayerCount), L"3");
    // Two heading rows hold the class names and sizes, with the classes from column 4 on, so
    // sample s stands in row s + 2.
    EXPECT_EQ(page.SampleCells().Text(0, 4), "Class-1");
    EXPECT_EQ(page.SampleCells().Text(1, 5), "4e-05");
    // Two heading rows plus one row for each of the three layers.
    EXPECT_EQ(page.LayerCells().Rows(), 5);
    EXPECT_TRUE(page.OnControl(M::kAddSample, controls));
    EXPECT_EQ(page.SampleNames(), (std::vector<std::wstring>{L"Sample-1"}));
    EXPECT_EQ(page.SampleCells().Text(2, 1), "0");
    EXPECT_EQ(page.SampleCells().Text(2, 4), "0.5");
    EXPECT_EQ(page.SampleCells().Text(2, 5), "0.5");
    EXPECT_EQ(page.LayerCells().Text(4, 1), "0");
    EXPECT_EQ(page.LayerCells().Text(4, 6), "0.5");
    // Component 5 is the second class of the third layer, 2 x 2 + 1, and a new sample gives each
    // of the two classes 0.5.
    EXPECT_EQ(Component(L"BED_FRACTION", 5, 0), 0.5);
    EXPECT_EQ(record.m_cohesiveSeries->GetVectorField(L"BED_FRACTION")->GetComponentCount(), 6);

    // Edits of sample 1 stay when a second sample is added and when samples are chosen.
    page.SampleCells().SetText(2, 2, "0.08");
    page.LayerCells().SetText(2, 1, "1500");
    EXPECT_TRUE(page.AddSample());
    EXPECT_EQ(page.SampleNames().size(), 2u);
    EXPECT_EQ(page.SampleCells().Text(2, 2), "0.08");
    page.ChooseSample(1);
    EXPECT_EQ(page.LayerCells().Text(2, 1), "0");
    // Row 3 is the second layer of sample 2. Going back to sample 1 must store it, as the
    // component check below runs before Store.
    page.LayerCells().SetText(3, 2, "7");
    page.ChooseSample(0);
    EXPECT_EQ(page.LayerCells().Text(2, 1), "1500");
    EXPECT_EQ(Component(L"SHEAR_STRENGTH", 1, 1), 7);
    EXPECT_EQ(page.Store(), 1);
    EXPECT_EQ(record.m_cohesiveSampleCount, 2);

    ASSERT_EQ(record.WriteCohesiveSamples(), 1);
    CFFOrva2d_parameters back;
    PointAtCase(back);
    // The samples file does not carry the class count, and without it the reader would expect
    // lines with no fractions.
    back.m_cohesiveClassCount = 2;
    back.m_cohesiveLayerCount = 3;
    back.ReadCohesiveSamples();
    EXPECT_EQ(back.m_cohesiveSampleCount, 2);
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*parameter_io::FindSeries(*back.m_cohesiveSeries, L"CRITIC_DEP"), 0),
                     0.08);
}

// Gives each of 120 samples its own number as concentration, so a shifted row shows at once: the
// sample at index 119 must hold 119.
TEST_F(CohesiveSamplePage, ManySamplesEachFromItsOwnRowAndResetStoresNone)
{
    M page(&record);
    page.Init(controls);
    for (int s = 0; s < 120; ++s)
        page.AddSample();
    EXPECT_EQ(page.SampleCells().Rows(), 122);
    for (int s = 0; s < 120; ++s)
        page.SampleCells().SetText(s + 2, 3, std::to_string(s));
    page.Store();
    CWHScalarField* concentration = parameter_io::FindSeries(*record.m_cohesiveSeries, L"SUS_CON");
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*concentration, 119), 119);
    EXPECT_TRUE(page.OnControl(M::kReset, controls));
    // After the reset, storing must write a count of 0 instead of keeping the 120 stored before.
    page.Store();
    EXPECT_EQ(record.m_cohesiveSampleCount, 0);
}

// Init reports both shortages, classes before layers. The button is disabled, and AddSample also
// refuses by itself when called directly.
TEST_F(CohesiveSamplePage, WithoutClassesOrLayersNoSampleIsAdded)
{
    record.m_cohesiveClassCount = 0;
    record.m_cohesiveLayerCount = 0;
    M page(&record);
    page.Init(controls);
    EXPECT_EQ(seams.messageBox.Texts(), (std::vector<std::wstring>{L"Please define size classes first !",
                                                                   L"Please set number of bed layers !"}));
    EXPECT_FALSE(EnabledOf(page)[M::kAddSample]);
    EXPECT_FALSE(page.AddSample());
}
