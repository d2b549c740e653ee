// The Sediment Size Classes page's model over scripted controls and the real record: the
// sorted texts, duplicates and 0 dropped, the 21st class, densities kept with their class,
// the store of both modes and the cohesive classes' series.
#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "parameters/series_columns.h"
#include "parameters/size_class_page.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using SizeModel = CDLGSizeClassModel;

// Adds a helper that types a diameter and presses Add; the controls are shared by all pages a test
// opens.
class SizeClassPage : public ParameterCase {
protected:
    // Returns what OnControl reports: true when the class went into the list, false when it was
    // refused.
    bool Add(SizeModel& page, const wchar_t* diameter)
    {
        controls.SetText(SizeModel::kDiameter, diameter);
        return page.OnControl(SizeModel::kAdd, controls);
    }
    orva::ScriptedControls controls;
};

}

TEST_F(SizeClassPage, ClassesAreSortedAsTextsAndStoredInThatOrder)
{
    SizeModel page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetText(SizeModel::kBedLayers), L"3");
    EXPECT_EQ(controls.GetText(SizeModel::kMinThickness), L"0.05");
    // Texts have eight decimals, so for diameters of this size text order equals numeric order:
    // 0.00020000 comes before 0.00100000 and 0.01000000, although 0.0002 was added second.
    EXPECT_TRUE(Add(page, L"0.001"));
    EXPECT_TRUE(Add(page, L"0.0002"));
    EXPECT_TRUE(Add(page, L"0.01"));
    EXPECT_FALSE(Add(page, L"0.001"));  // a duplicate: no message
    EXPECT_FALSE(Add(page, L"0"));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(page.ClassTexts(), (std::vector<std::wstring>{L"0.00020000", L"0.00100000", L"0.01000000"}));
    EXPECT_EQ(controls.GetText(SizeModel::kDiameter), L"0");
    // Each new class starts with density 2650; row 4 has no class and stays blank.
    EXPECT_EQ(page.Cells().Text(3, 1), "2650");
    EXPECT_EQ(page.Cells().Text(4, 1), "");
    EXPECT_EQ(page.Store(), 1);
    ASSERT_EQ(record.m_sizeClassCount, 3);
    EXPECT_EQ(record.m_sizeClassDiameters, (std::vector<double>{0.0002, 0.001, 0.01}));
    // Store also brings the count to the shared record, not only to the one the page was given.
    EXPECT_EQ(Shared().m_sizeClassCount, 3);

    // Choosing a class shows its diameter; Clear All then stores no class and keeps the array.
    controls.SetState(SizeModel::kList, 1);
    EXPECT_FALSE(page.OnControl(SizeModel::kList, controls));
    EXPECT_EQ(controls.GetText(SizeModel::kDiameter), L"0.001");
    EXPECT_TRUE(page.OnControl(SizeModel::kClearAll, controls));
    page.Store();
    EXPECT_EQ(record.m_sizeClassCount, 0);
    // After Clear All the array still has three entries, so the count, and not the array's size,
    // says how many classes are valid.
    EXPECT_EQ(record.m_sizeClassDiameters.size(), 3u);
}

TEST_F(SizeClassPage, TheTwentyFirstClassIsRefused)
{
    SizeModel page(&record);
    page.Init(controls);
    // std::to_wstring writes six decimals, so 0.0001 to 0.0020 give twenty different texts and
    // none is dropped as a duplicate.
    for (int k = 1; k <= 20; ++k)
        ASSERT_TRUE(Add(page, std::to_wstring(0.0001 * k).c_str())) << k;
    EXPECT_FALSE(Add(page, L"0.5"));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"At most 20 size classes are allowed.");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Add Size Class Error");
    EXPECT_EQ(page.ClassTexts().size(), 20u);
    EXPECT_EQ(controls.GetText(SizeModel::kDiameter), L"0.5") << "the box keeps the refused diameter";
}

TEST_F(SizeClassPage, DensitiesStayWithTheirClass)
{
    int two = 2;
    record.SetSizeClassCount(&two);
    record.m_sizeClassDiameters = {0.004, 0.001};  // stored out of text order
    record.m_sizeClassDensities[0] = 2000;
    record.m_sizeClassDensities[1] = 0.5;  // shown as 2650
    SizeModel page(&record);
    page.Init(controls);
    // 0.004 was stored first with 2000; sorting moves it to row 2 and its density has to move
    // along.
    EXPECT_EQ(page.ClassTexts(), (std::vector<std::wstring>{L"0.00100000", L"0.00400000"}));
    EXPECT_EQ(page.Cells().Text(1, 1), "2650");
    EXPECT_EQ(page.Cells().Text(2, 1), "2000");
    // The edit exists only in the grid, so Add must collect the cells before it rebuilds the rows
    // or the 2700 would be lost. The new class takes row 1 with 2650, 2700 moves to row 2 and 2000
    // to row 3.
    page.Cells().SetText(1, 1, "2700");  // typed, then a class added in front
    EXPECT_TRUE(Add(page, L"0.0005"));
    EXPECT_EQ(page.Cells().Text(1, 1), "2650");
    EXPECT_EQ(page.Cells().Text(2, 1), "2700");
    EXPECT_EQ(page.Cells().Text(3, 1), "2000");
    // Index 1 is now 0.001 with 2700; deleting it brings 0.004 and its 2000 up to row 2.
    controls.SetState(SizeModel::kList, 1);
    page.OnControl(SizeModel::kDelete, controls);
    EXPECT_EQ(page.Cells().Text(2, 1), "2000");
    page.Store();
    EXPECT_EQ(record.m_sizeClassDiameters, (std::vector<double>{0.0005, 0.004}));
    EXPECT_DOUBLE_EQ(record.m_sizeClassDensities[1], 2000);
}

TEST_F(SizeClassPage, CohesiveClassesGoToTheirSeries)
{
    // A stored layer count of 0 is shown as 7, and Store then writes that 7 to the record.
    record.m_cohesiveLayerCount = 0;
    record.m_cohesiveClassCount = 1;
    CWHScalarField* series = parameter_io::RecreateSeries(*record.m_cohesiveSeries, L"CS_SGP", 1);
    parameter_io::SetSeriesValue(*series, 0, 0.00002);
    SizeModel page(&record);
    // The mode is set before Init, since Init loads the list from the cohesive series or from the
    // ordinary classes accordingly.
    page.SetSheetMode(SizeModel::kCohesiveSheetMode);
    page.Init(controls);
    EXPECT_EQ(page.ClassTexts(), (std::vector<std::wstring>{L"0.00002000"}));
    EXPECT_EQ(controls.GetText(SizeModel::kBedLayers), L"7");
    EXPECT_FALSE(EnabledOf(page)[SizeModel::kMinThickness]);
    EXPECT_TRUE(Add(page, L"0.00001"));
    page.Store();
    EXPECT_EQ(record.m_cohesiveClassCount, 2);
    EXPECT_EQ(record.m_cohesiveLayerCount, 7);
    // The series is looked up again because the earlier pointer may not outlive Store. The added
    // 0.00001 sorts first, so the old class is now at index 1.
    series = parameter_io::FindSeries(*record.m_cohesiveSeries, L"CS_SGP");
    ASSERT_EQ(parameter_io::SeriesLength(*series), 2);
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*series, 1), 0.00002);
    EXPECT_EQ(record.m_sizeClassCount, 0) << "the non-cohesive classes are not touched";

    // A record without the cohesive series set gets one.
    CFFOrva2d_parameters fresh;
    fresh.m_cohesiveSeries.reset();
    SizeModel made(&fresh);
    made.SetSheetMode(SizeModel::kCohesiveSheetMode);
    made.Init(controls);
    EXPECT_EQ(controls.GetText(SizeModel::kBedLayers), L"3");
    EXPECT_TRUE(Add(made, L"0.00004"));
    made.Store();
    // Asserted before the dereference below; the set was reset above, so Store or the page has to
    // have made it.
    ASSERT_TRUE(fresh.m_cohesiveSeries);
    EXPECT_EQ(parameter_io::SeriesLength(*parameter_io::FindSeries(*fresh.m_cohesiveSeries, L"CS_SGP")), 1);
}

TEST_F(SizeClassPage, UntouchedPageKeepsTheSedimentFile)
{
    int two = 2;
    record.SetSizeClassCount(&two);
    // The diameters are already in sorted order; otherwise Store would reorder them and the file
    // would differ without any edit.
    record.m_sizeClassDiameters = {0.0005, 0.002};
    record.m_sizeClassDensities[1] = 2400;
    record.m_bedLayerCount = 4;
    ASSERT_EQ(record.WriteSedimentParameters(), 1);
    const std::string before = Read(".sed_pmt");
    // A second record reads the file back, so the page works on values that have been through the
    // file, and its write replaces the same file.
    CFFOrva2d_parameters stored;
    PointAtCase(stored);
    stored.ReadSedimentParameters();
    SizeModel page(&stored);
    page.Init(controls);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(stored.WriteSedimentParameters(), 1);
    EXPECT_EQ(Read(".sed_pmt"), before);
}
