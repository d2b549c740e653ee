// The chemical sheet's pages over scripted controls and the real record: untouched pages
// store the files they were given, the option radios with their enable rules, the
// dispersion method, and the samples grid with its layouts, Add Sample, Reset and store.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>

#include "datastore/bed_sample.h"
#include "parameters/chemical_option_pages.h"
#include "parameters/chemical_samples_page.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using Opt = CDLGCHOptModel;
using Samples = CDLGCHIniModel;

// One set of scripted controls serves all pages of a test, so a page's boxes hold its own values
// only after its Init.
class ChemicalPages : public ParameterCase {
protected:
    static std::string Cell(const Samples& page, int row, int column) { return page.Cells().Text(row, column); }
    // Follows the order a page needs: Fetch takes the control contents into the page and fails on
    // bad text, then Store moves them to the record. A failed ASSERT here leaves only this helper,
    // and the calling test goes on.
    void StoreAll(IParameterPageModel& page)
    {
        ASSERT_TRUE(page.Fetch(controls));
        EXPECT_EQ(page.Store(), 1);
    }
    orva::ScriptedControls controls;
};

}

TEST_F(ChemicalPages, UntouchedPagesStoreTheFilesTheyWereGiven)
{
    // These values differ from the defaults, so a page that stored a default in their place would
    // change the files.
    record.m_chemicalSimulationOption = 2;
    record.m_chemicalDispersionMethod = 0;
    record.m_dispersionRatio = 3.5;
    record.m_chemicalBedSampleCount = 1;
    record.m_chemicalBedLayerCounts[0] = 2;
    record.m_chemicalBedSamples[0].SetClassCount(8);
    for (int i = 0; i < 8; ++i)
        record.m_chemicalBedSamples[0].SetValue(i, 0.125 * (i + 1));
    record.m_chemicalBedLayerCount = 2;
    record.m_chemicalWaterSampleCount = 1;
    record.m_chemicalWaterSamples[0].SetClassCount(1);
    record.m_chemicalWaterSamples[0].SetValue(0, 2.5);
    ASSERT_EQ(record.WriteChemicalFiles(), 1);
    // Kept in memory because the second write below goes over the same files.
    const std::string sp = Read(".ch_sp"), dif = Read(".ch_dif"), pmt = Read(".ch_pmt");

    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadChemicalFiles();
    Opt options(&fresh);
    CDLGCHDifModel dispersion(&fresh);
    Samples samples(&fresh);
    for (IParameterPageModel* page : std::initializer_list<IParameterPageModel*>{&options, &dispersion, &samples}) {
        // Each page is initialised, fetched and stored before the next one starts, as they share
        // the controls.
        page->Init(controls);
        StoreAll(*page);
    }
    ASSERT_EQ(fresh.WriteChemicalFiles(), 1);
    EXPECT_EQ(Read(".ch_sp"), sp);
    EXPECT_EQ(Read(".ch_dif"), dif);
    EXPECT_EQ(Read(".ch_pmt"), pmt);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ChemicalPages, EditedPagesReachTheFilesAndAFreshRecord)
{
    Opt options(&record);
    options.Init(controls);
    // The option is clicked before the texts are typed: a click puts the page's own values back
    // into the boxes and would wipe out earlier edits.
    controls.SetState(Opt::kUnsteadyFlow, 1);
    options.OnControl(Opt::kUnsteadyFlow, controls);
    const std::pair<int, const wchar_t*> edits[] = {
        {Opt::kDecayWater, L"0.002"},     {Opt::kDecaySediment, L"0.003"},         {Opt::kPartition, L"12"},
        {Opt::kBedPorosity, L"0.35"},     {Opt::kMolecularWeight, L"250"},         {Opt::kHenryConstant, L"0.0004"},
        {Opt::kGasTransfer, L"0.00002"},  {Opt::kSedimentationExchange, L"2e-06"}, {Opt::kVerticalDiffusion, L"3e-06"},
        {Opt::kSuspendedConcentration, L"25"}, {Opt::kStartTime, L"3600"},         {Opt::kHistoryInterval, L"7"}};
    for (const auto& [id, text] : edits)
        controls.SetText(id, text);
    StoreAll(options);
    CDLGCHDifModel dispersion(&record);
    dispersion.Init(controls);
    controls.SetState(CDLGCHDifModel::kMethod, 0);
    dispersion.OnControl(CDLGCHDifModel::kMethod, controls);
    controls.SetText(CDLGCHDifModel::kSchmidt, L"0.7");
    controls.SetText(CDLGCHDifModel::kMinimum, L"0.01");
    StoreAll(dispersion);
    ASSERT_EQ(record.WriteChemicalFiles(), 1);

    // Only a record filled from the files shows what they really carry; the edited record would
    // hold the values anyway.
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadChemicalFiles();
    EXPECT_EQ(fresh.m_chemicalSimulationOption, 2);
    EXPECT_DOUBLE_EQ(fresh.m_decayRateWater, 0.002);
    EXPECT_DOUBLE_EQ(fresh.m_partitionCoefficient, 12);
    EXPECT_DOUBLE_EQ(fresh.m_chemicalBedPorosity, 0.35);
    EXPECT_DOUBLE_EQ(fresh.m_molecularWeight, 250);
    EXPECT_DOUBLE_EQ(fresh.m_chemicalSuspendedConcentration, 25);
    EXPECT_EQ(fresh.m_chemicalDispersionMethod, 0);
    // The ratio was not edited, so its 1.0 has to come through the page and the file unchanged.
    EXPECT_DOUBLE_EQ(fresh.m_dispersionRatio, 1.0);
    EXPECT_DOUBLE_EQ(fresh.m_chemicalSchmidtNumber, 0.7);
    // Written by no file, kept in the record.
    EXPECT_DOUBLE_EQ(record.m_chemicalStartTime, 3600);
    EXPECT_EQ(record.m_chemicalHistoryInterval, 7);
    EXPECT_EQ(record.m_chemicalCarried, (std::array<int, 2>{1, 1}));
}

TEST_F(ChemicalPages, OptionRadiosAndTheirEnableRules)
{
    Opt page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(Opt::kSteadyFlow), 1);
    EXPECT_EQ(controls.GetState(Opt::kUnsteadySediment), 0);
    // The nine coefficients are on; the history interval and start time, which no file holds, off.
    EXPECT_EQ(EnabledOf(page).size(), 11u);
    // Goes through the whole list, so a control added to the rules must be accounted for here.
    for (const auto& [id, on] : EnabledOf(page))
        EXPECT_EQ(on, id != Opt::kHistoryInterval && id != Opt::kStartTime) << id;

    // A decay rate typed but not yet taken gives way to the page's value on a click.
    controls.SetText(Opt::kDecayWater, L"0.5");
    controls.SetState(Opt::kUnsteadySediment, 1);
    EXPECT_TRUE(page.OnControl(Opt::kUnsteadySediment, controls));
    EXPECT_EQ(controls.GetText(Opt::kDecayWater), L"1e-05");
    // Option 3 shows a concentration of 0, yet the page keeps the record's 10 to show again when
    // another option is clicked.
    EXPECT_EQ(controls.GetText(Opt::kSuspendedConcentration), L"0");
    EXPECT_EQ(controls.GetState(Opt::kSteadyFlow), 0);
    EXPECT_FALSE(EnabledOf(page)[Opt::kSuspendedConcentration]);
    // After a click on option 3 the partition coefficient stays enabled; only a page opened on a
    // stored option 3 disables it, as checked further down.
    EXPECT_TRUE(EnabledOf(page)[Opt::kPartition]);

    // Option 1 again shows the record's concentration, not the 0 of option 3.
    controls.SetState(Opt::kSteadyFlow, 1);
    page.OnControl(Opt::kSteadyFlow, controls);
    EXPECT_EQ(controls.GetText(Opt::kSuspendedConcentration), L"10");
    EXPECT_TRUE(EnabledOf(page)[Opt::kSuspendedConcentration]);

    // A page opened on a stored option 3 also shuts the partition coefficient.
    page.OnControl(Opt::kUnsteadySediment, controls);
    StoreAll(page);
    EXPECT_EQ(record.m_chemicalSimulationOption, 3);
    // Storing under option 3 makes the 0 permanent, so the former 10 is gone from the record.
    EXPECT_DOUBLE_EQ(record.m_chemicalSuspendedConcentration, 0);
    Opt reopened(&record);
    reopened.Init(controls);
    EXPECT_EQ(controls.GetState(Opt::kUnsteadySediment), 1);
    EXPECT_FALSE(EnabledOf(reopened)[Opt::kPartition]);
    EXPECT_FALSE(EnabledOf(reopened)[Opt::kSuspendedConcentration]);

    // An option outside 1 to 3 selects nothing and enables nothing.
    record.m_chemicalSimulationOption = 5;
    Opt odd(&record);
    // Cleared by hand because the radio is still on from the page before; otherwise the last check
    // could not tell whether Init had selected it.
    controls.SetState(Opt::kUnsteadySediment, 0);
    odd.Init(controls);
    // The two controls that no option enables are still listed, as disabled; the nine coefficients
    // are left out of the list altogether.
    EXPECT_EQ(odd.Enables(), (std::vector<std::pair<int, bool>>{{Opt::kHistoryInterval, false}, {Opt::kStartTime, false}}));
    EXPECT_EQ(controls.GetState(Opt::kUnsteadySediment), 0);
}

TEST_F(ChemicalPages, TheHistoryIntervalAndStartTimeAreShownDisabledWhateverTheOption)
{
    // No chemical file holds them: the user cannot type a value the model never sees.
    Opt page(&record);
    page.Init(controls);
    for (int option : {Opt::kSteadyFlow, Opt::kUnsteadyFlow, Opt::kUnsteadySediment}) {
        page.OnControl(option, controls);
        // Held in a local so that both iterators of the search belong to the same list.
        const auto enables = page.Enables();
        for (int id : {Opt::kHistoryInterval, Opt::kStartTime}) {
            const auto it = std::find_if(enables.begin(), enables.end(), [id](const auto& e) { return e.first == id; });
            // This has to stop the test, since the next line reads through the iterator.
            ASSERT_NE(it, enables.end()) << id;
            EXPECT_FALSE(it->second) << id << " under option " << option;
        }
    }
}

TEST_F(ChemicalPages, WhichEditsMarkTheOptionsPageModified)
{
    Opt page(&record);
    page.Init(controls);
    // OnControl returns whether the edit marks the page as modified. The set is fixed by control
    // id, and the text in the box is not changed here.
    for (int id : {Opt::kHistoryInterval, Opt::kDecayWater, Opt::kDecaySediment, Opt::kPartition, Opt::kBedPorosity,
                   Opt::kSedimentationExchange, Opt::kVerticalDiffusion})
        EXPECT_TRUE(page.OnControl(id, controls)) << id;
    for (int id : {Opt::kMolecularWeight, Opt::kHenryConstant, Opt::kGasTransfer, Opt::kSuspendedConcentration,
                   Opt::kStartTime})
        EXPECT_FALSE(page.OnControl(id, controls)) << id;
    // Not marked, still stored.
    controls.SetText(Opt::kMolecularWeight, L"321");
    StoreAll(page);
    EXPECT_DOUBLE_EQ(record.m_molecularWeight, 321);
    // Not a number: the framework's message, nothing stored.
    controls.SetText(Opt::kDecayWater, L"fast");
    EXPECT_FALSE(page.Fetch(controls));
    EXPECT_EQ(seams.messageBox.Texts().back(), orva::kNumberMessage);
}

TEST_F(ChemicalPages, DispersionMethodEnablesTheRatio)
{
    CDLGCHDifModel page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(CDLGCHDifModel::kMethod), 1);
    EXPECT_TRUE(EnabledOf(page)[CDLGCHDifModel::kRatio]);
    controls.SetState(CDLGCHDifModel::kMethod, 0);
    EXPECT_TRUE(page.OnControl(CDLGCHDifModel::kMethod, controls));
    EXPECT_FALSE(EnabledOf(page)[CDLGCHDifModel::kRatio]);
    // The ratio box is disabled by now, but its text is still fetched and stored, so the record
    // ends with method 0 and ratio 4.
    controls.SetText(CDLGCHDifModel::kRatio, L"4");
    StoreAll(page);
    EXPECT_EQ(record.m_chemicalDispersionMethod, 0);
    EXPECT_DOUBLE_EQ(record.m_dispersionRatio, 4);
}

TEST_F(ChemicalPages, BedSamplesLayoutAddAndStore)
{
    Samples page(&record);
    page.Init(controls);
    // Two header rows and 18 layers make 20 rows; one layer column and four columns for each of 20
    // samples make 81.
    EXPECT_EQ(page.Cells().Rows(), 20);
    EXPECT_EQ(page.Cells().Columns(), 81);
    EXPECT_EQ(Cell(page, 0, 0), "Layer");
    EXPECT_EQ(Cell(page, 0, 1), "Sample-1");
    EXPECT_EQ(Cell(page, 0, 2), "      ");
    // Sample n begins at column 4 * (n - 1) + 1, so the second begins at 5 and its name stands
    // over the first of its four columns.
    EXPECT_EQ(Cell(page, 0, 5), "Sample-2");
    EXPECT_EQ(Cell(page, 1, 4), "Background Con. (mg/l)");
    EXPECT_EQ(Cell(page, 2, 0), "1");
    EXPECT_EQ(Cell(page, 19, 0), "18");
    EXPECT_EQ(page.Cells().LastFilledRow(2, 1), 0);

    // Add Sample takes the number of layers from this box. Three layers fill rows 2 to 4, below
    // the two header rows, and leave row 5 empty.
    controls.SetText(Samples::kLayers, L"3");
    page.OnControl(Samples::kAddSample, controls);
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(Cell(page, row, 1), "0.05");
        EXPECT_EQ(Cell(page, row, 2), "0");
        EXPECT_EQ(Cell(page, row, 3), "0.4");
        EXPECT_EQ(Cell(page, row, 4), "0");
    }
    EXPECT_EQ(Cell(page, 5, 1), "");
    controls.SetText(Samples::kLayers, L"2");
    page.OnControl(Samples::kAddSample, controls);
    // The second sample takes columns 5 to 8 and, with two layers, rows 2 and 3 only; samples in
    // one grid may differ in depth.
    EXPECT_EQ(Cell(page, 3, 8), "0");
    EXPECT_EQ(Cell(page, 4, 5), "");
    EXPECT_EQ(record.m_chemicalBedSampleCount, 0);  // only the store counts them

    // A negative concentration and a text that is no number are stored as 0.
    page.Cells().SetText(3, 2, "-4");
    page.Cells().SetText(2, 6, "lots");
    page.Cells().SetText(2, 7, "0.3");
    // Store works without a Fetch here because it reads the samples from the page's own cells.
    EXPECT_EQ(page.Store(), 1);
    EXPECT_EQ(record.m_chemicalBedSampleCount, 2);
    // The record's layer count is 3, from the deeper first sample, not the 2 of the last one.
    EXPECT_EQ(record.m_chemicalBedLayerCount, 3);
    EXPECT_EQ(Shared().m_chemicalBedSampleCount, 2);
    EXPECT_EQ(Shared().m_chemicalWaterSampleCount, 0);
    ASSERT_EQ(record.m_chemicalBedLayerCounts[0], 3);
    const std::vector<double> first(record.m_chemicalBedSamples[0].m_values.begin(),
                                    record.m_chemicalBedSamples[0].m_values.begin() + 12);
    // The grid's columns are stored one after another, three layers each. The -4 was layer 2 of
    // the second column, index 1 * 3 + 1 = 4, and is 0 here.
    EXPECT_EQ(first, (std::vector<double>{0.05, 0.05, 0.05, 0, 0, 0, 0.4, 0.4, 0.4, 0, 0, 0}));
    // With two layers the second column starts at index 2 and the third at 4, so the same quantity
    // has another index than in the three-layer sample.
    EXPECT_EQ(record.m_chemicalBedSamples[1].m_values[2], 0);    // "lots", concentration of layer 1
    EXPECT_EQ(record.m_chemicalBedSamples[1].m_values[4], 0.3);  // porosity of layer 1
    ASSERT_EQ(record.WriteChemicalSamples(), 1);
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadChemicalSamples();
    EXPECT_EQ(fresh.m_chemicalBedLayerCounts[1], 2);
    EXPECT_EQ(fresh.m_chemicalBedSamples[0].m_values[0], 0.05);

    // After Reset the headers stay (the first row marked), the values and the count go.
    page.OnControl(Samples::kReset, controls);
    EXPECT_EQ(Cell(page, 0, 1), "Sample-1");
    // The mark is a dot after the blanks of the header cell.
    EXPECT_EQ(Cell(page, 0, 2), "      .");
    EXPECT_EQ(Cell(page, 1, 2), "Con.(mg/l)");
    EXPECT_EQ(Cell(page, 2, 1), "");
    EXPECT_EQ(page.m_bedSamples, 0);
}

TEST_F(ChemicalPages, WaterSamplesAndTheKindSwitch)
{
    record.m_chemicalBedSampleCount = 1;
    record.m_chemicalBedLayerCounts[0] = 1;
    record.m_chemicalBedSamples[0].SetClassCount(4);
    Samples page(&record);
    page.Init(controls);
    // Row 2, column 2 is the concentration of layer 1; with a single layer it is stored at index
    // 1.
    page.Cells().SetText(2, 2, "7.5");
    // The new kind is set in the control before the call, since OnControl is given only the
    // control's id and has to read the choice there.
    controls.SetState(Samples::kKind, Samples::kWaterKind);
    EXPECT_TRUE(page.OnControl(Samples::kKind, controls));
    // The bed grid was stored first.
    EXPECT_EQ(record.m_chemicalBedSamples[0].m_values[1], 7.5);
    // One header row and 499 numbered samples; water samples run down the rows, one value each,
    // where bed samples run across.
    EXPECT_EQ(page.Cells().Rows(), 500);
    EXPECT_EQ(Cell(page, 0, 0), "Sample");
    EXPECT_EQ(Cell(page, 0, 1), "Con. (mg/l)");
    EXPECT_EQ(Cell(page, 499, 0), "499");
    page.OnControl(Samples::kAddSample, controls);
    EXPECT_EQ(Cell(page, 1, 1), "0");
    // Save reaches the record and the shared counts at once, without Store being called by the
    // test.
    page.OnControl(Samples::kSave, controls);
    EXPECT_EQ(record.m_chemicalWaterSampleCount, 1);
    EXPECT_EQ(Shared().m_chemicalWaterSampleCount, 1);

    page.OnControl(Samples::kReset, controls);
    EXPECT_EQ(Cell(page, 1, 1), "");
    // Storing the emptied water grid sets only the water count to 0; the bed sample stored at the
    // switch keeps its 7.5.
    page.Store();
    EXPECT_EQ(record.m_chemicalWaterSampleCount, 0);
    EXPECT_EQ(record.m_chemicalBedSampleCount, 1);
    EXPECT_EQ(record.m_chemicalBedSamples[0].m_values[1], 7.5);
}

TEST_F(ChemicalPages, SampleLimits)
{
    Samples page(&record);
    page.Init(controls);
    // The grid has 18 layer rows, so 0 and 19 lie just outside the range; "two" fails earlier, as
    // no integer.
    for (const wchar_t* text : {L"0", L"19", L"two"}) {
        SCOPED_TRACE(text);
        // Messages are cleared for each text, so the count of one belongs to that text alone.
        seams.messageBox.Clear();
        controls.SetText(Samples::kLayers, text);
        page.OnControl(Samples::kAddSample, controls);
        EXPECT_EQ(page.m_bedSamples, 0);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    }
    EXPECT_EQ(seams.messageBox.Texts().back(), orva::kIntegerMessage);

    // Beyond 20 bed samples the grid grows; the 501st sample of a kind is refused.
    controls.SetText(Samples::kLayers, L"1");
    for (int i = 0; i < 21; ++i)
        page.OnControl(Samples::kAddSample, controls);
    // 21 samples need 1 + 21 * 4 = 85 columns, and the last one starts at 4 * 20 + 1 = 81.
    EXPECT_EQ(page.Cells().Columns(), 85);
    EXPECT_EQ(Cell(page, 0, 81), "Sample-21");
    EXPECT_EQ(Cell(page, 2, 81), "0.05");
    controls.SetState(Samples::kKind, Samples::kWaterKind);
    // Switching the kind stores the 21 bed samples; the Store at the end runs with the water grid
    // showing.
    page.OnControl(Samples::kKind, controls);
    seams.messageBox.Clear();
    for (int i = 0; i < 501; ++i)
        page.OnControl(Samples::kAddSample, controls);
    EXPECT_EQ(page.m_waterSamples, 500);
    // The grid opens with room for 499 samples and gains a row for the 500th. The 501st attempt
    // adds neither a row nor a count, only the message.
    EXPECT_EQ(page.Cells().Rows(), 501);
    EXPECT_EQ(Cell(page, 500, 1), "0");
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, Samples::kTooManySamples);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    page.Store();
    ASSERT_EQ(record.WriteChemicalSamples(), 1);
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadChemicalSamples();
    // 500 is the largest count that the page, the writer and the reader all accept.
    EXPECT_EQ(fresh.m_chemicalWaterSampleCount, 500);
    EXPECT_EQ(fresh.m_chemicalBedSampleCount, 21);
}
