/*
 * Checks how the water-quality part of the parameter record travels to and from its text files:
 * the exact text written, the values read back, and what happens to short, oversized or
 * inconsistent files. The plain tests call the derivation functions alone. The fixture tests fill
 * the record and its named series, write or read files in the case folder, and compare the text or
 * a second record pointed at the same case. Cycle and option decide the constituent states and the
 * bed mode, and these decide which series a writer needs, so they must be set before the call
 * under test.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "datastore/field_set.h"
#include "parameters/water_quality_constituents.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using State = std::array<int, 8>;

// The first three members go in, the two arrays are the expected results, one slot for each
// constituent. In a state, 1 means simulated and 2 means prescribed by a series.
struct DerivationCase {
    int cycle, level, option;
    State state, level8;
};

// Adds helpers for the record's named series, which the writers look up by name and the readers
// fill.
class WqFiles : public ParameterCase {
protected:
    CWHScalarField* AddSeries(const std::wstring& name, std::vector<double> values)
    {
        CWHFieldSet& set = *record.m_wqSeries;
        // A series of the same name is dropped first, so a test can give a name again with another
        // length. The position passed below is then the count after the removal, which is the end
        // of the set.
        set.RemoveScalarField(name);
        CWHScalarField* f = set.AddScalarSeries(name, set.GetScalarCount(), static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            f->SetValue(static_cast<int>(i), values[i]);
        return f;
    }
    static std::vector<double> Values(CFFOrva2d_parameters& r, const std::wstring& name)
    {
        CWHScalarField* f = r.m_wqSeries->GetScalarField(name);
        // A missing series and an empty one both come back as {}; use Has where the difference
        // matters.
        return f ? f->Values() : std::vector<double>{};
    }
    static bool Has(CFFOrva2d_parameters& r, const std::wstring& name)
    {
        return r.m_wqSeries->GetScalarField(name) != nullptr;
    }
};

// The first line is the phytoplankton ordinate count. It is 0 here, so no series rows stand
// between the seventh line, "0 0 0", and the eighth, "1 1.028".
const char* const kDefaultConstants =
    "0\n"
    "0.1\t0.075\t0.1\t2\t0.125\t0.02\t0.18\t0.08\t0.0001\n"
    "1.08\t1.08\t1.08\t1.068\t1.045\t1\t1.047\t1.045\t1.05\n"
    "2\t0.1\t0.025\t1\t0.001\t0.5\n"
    "0.5\t0.5\t0.5\t0.85\t0.5\t0.5\t0.5\n"
    "0.25\t0.025\t2.667\t50\n"
    "0\t0\t0\n"
    "1\t1.028\n"
    "0.006\t0.008\t25\t0.045\t0\t0.04\t20\t0\t5\n"
    "0.002\t0\t0.25\t11\t10\t3\t6.5\n"
    "0\t0\t0\n"
    "7\t0.5\t100\t0.25\n"
    "0.01\t0.01\t0.01\t0.01\t0.01\t0.01\n"
    "0.002\t0.002\t0.002\t0.002\t0.002\t0.002\n"
    "0.5\t0.5\t0.5\t0.5\n"
    "0.5\t0.0051\n";

// Compared as a whole with the box's text, so it must match character for character, down to its
// spelling and the full-width exclamation mark U+FF01 at the end.
const wchar_t* const kBedQuestion =
    L"The existing .wq_bed file is not conistsent with the current Water Quality simulation options! \n"
    L"Do you want to re-create a new .wq_bed file? If Yes, the current .wq_bed wil be deleted\uFF01";

}

TEST(WqConstituents, DerivationTable)
{
    const State zero{};
    // Cycle 1 goes by the level and cycle 2 by the option. Levels 3 and 4 give the same states and
    // differ only in the kinetic levels, and option 9 gives the same result as 7.
    const DerivationCase cases[] = {
        {1, 1, 0, {0, 0, 0, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0}},
        {1, 2, 0, {1, 0, 0, 0, 1, 1, 0, 0}, {1, 0, 0, 0, 1, 2, 0, 0}},
        {1, 3, 0, {1, 1, 0, 2, 1, 1, 1, 0}, {2, 1, 0, 0, 1, 3, 1, 0}},
        {1, 4, 0, {1, 1, 0, 2, 1, 1, 1, 0}, {3, 2, 0, 0, 2, 4, 2, 0}},
        {2, 0, 1, {2, 2, 2, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}},
        {2, 0, 2, {1, 1, 2, 1, 0, 0, 1, 0}, {4, 3, 0, 1, 0, 0, 3, 0}},
        {2, 0, 3, {2, 2, 1, 1, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1}},
        {2, 0, 4, {1, 1, 0, 2, 0, 2, 1, 0}, {3, 2, 0, 0, 0, 0, 2, 0}},
        {2, 0, 5, {0, 0, 1, 2, 0, 0, 0, 1}, {0, 0, 2, 0, 0, 0, 0, 2}},
        {2, 0, 6, {1, 1, 1, 1, 1, 1, 1, 1}, {3, 2, 2, 1, 2, 4, 2, 2}},
        {2, 0, 7, {1, 1, 1, 1, 1, 1, 1, 1}, {5, 4, 3, 1, 3, 4, 4, 3}},
        {2, 0, 9, {1, 1, 1, 1, 1, 1, 1, 1}, {5, 4, 3, 1, 3, 4, 4, 3}},
    };
    for (const auto& c : cases) {
        // Both arrays start at 9, a value no row expects, so a slot the function leaves unwritten
        // shows up as a mismatch.
        State state{9, 9, 9, 9, 9, 9, 9, 9}, level{9, 9, 9, 9, 9, 9, 9, 9};
        DeriveWaterQualityConstituents(c.cycle, c.level, c.option, state.data(), level.data());
        EXPECT_EQ(state, c.state) << c.cycle << " " << c.level << " " << c.option;
        EXPECT_EQ(level, c.level8) << c.cycle << " " << c.level << " " << c.option;
    }
    // Combinations outside the table change nothing.
    for (auto [cycle, level] : {std::pair{1, 5}, std::pair{1, 0}, std::pair{3, 1}}) {
        State state{}, kinetic{};
        // The 7 is a marker: it would be lost if the call cleared or filled the states for an
        // unknown cycle or level.
        state[2] = 7;
        DeriveWaterQualityConstituents(cycle, level, 1, state.data(), kinetic.data());
        EXPECT_EQ(state[2], 7);
        EXPECT_EQ(kinetic, zero);
    }
}

TEST(WqConstituents, BedMode)
{
    // The arguments are cycle and option. The result is the number of bed series the file carries:
    // 1, 7, or 0 for no bed file.
    EXPECT_EQ(WaterQualityBedMode(1, 3), 1);
    EXPECT_EQ(WaterQualityBedMode(2, 6), 1);
    EXPECT_EQ(WaterQualityBedMode(2, 7), 7);
    EXPECT_EQ(WaterQualityBedMode(2, 8), 0);
    EXPECT_EQ(WaterQualityBedMode(2, 1), 0);
    EXPECT_EQ(WaterQualityBedMode(3, 7), 0);
}

TEST_F(WqFiles, DefaultRecordWritesTheGoldenFiles)
{
    // Only ".wq_temp" (no series) and ".wq_bed" (no bed series) fall short: still a success.
    EXPECT_TRUE(record.WriteWaterQualityFiles());
    EXPECT_EQ(Read(".wq_opt"), "1\n1\t2\t1\n1\t1\t1\n0\n1\t1\t1\n");
    EXPECT_EQ(Read(".wq_pmt"), kDefaultConstants);
    // Count 0, then 1, then beginning day 0. The row of concentrations is empty but still ends its
    // line, hence the two line breaks.
    EXPECT_EQ(Read(".wq_ini"), "0\n1\n0\n\n");
    // A writer that lacks its series returns false but still leaves a file with its count line.
    EXPECT_EQ(Read(".wq_temp"), "0\n");
    EXPECT_EQ(Read(".wq_cli"), "0\n0\t0\t0\n");
    EXPECT_EQ(Read(".wq_profile"), "0\n0\n");
    EXPECT_EQ(Read(".wq_dif"), "0\n1\n1\n0\n");
    EXPECT_EQ(Read(".wq_ss"), "0\n");
    // The header holds the ordinate count, the bed mode and 7, the number of values in a row. The
    // 7 stays the same in mode 1.
    EXPECT_EQ(Read(".wq_bed"), "0\t1\t7\n");
    // Writing the options derived the constituents: CBOD and DO only.
    EXPECT_EQ(record.m_wqConstituentState, (State{0, 0, 0, 0, 1, 1, 0, 0}));
}

TEST_F(WqFiles, WriteAllFailsOnAThirdRefusalOrAnyUnwritableFile)
{
    // The default record already has two refusals, the temperature and the bed, and these are
    // tolerated. Without the initial concentrations there is a third, which turns the overall
    // result to false.
    record.m_wqSeries->RemoveScalarField(L"WQINICON");
    EXPECT_FALSE(record.WriteWaterQualityFiles());

    // Every writer has what it needs, but one file cannot be written: never a success.
    record.m_wqSeries->AddScalarSeries(L"WQINICON", 0, 8);
    // With ordinate counts of 0 the writers only need these series to exist, so empty ones are
    // enough to remove both refusals.
    for (const wchar_t* name : {L"WQTEMPTIME", L"WQTEMP", L"WQBEDTIME", L"WQBED_0"})
        AddSeries(name, {});
    EXPECT_TRUE(record.WriteWaterQualityFiles());
    // A folder takes the place of the file, so opening that path for writing fails.
    ASSERT_TRUE(orva::RemoveFile(PathOf(".wq_dif")));
    ASSERT_TRUE(orva::MakeDirectories(PathOf(".wq_dif")));
    EXPECT_FALSE(record.WriteWaterQualityDiffusivity());
    // This is the only failure left, yet it is enough: an unwritable file does not fall under the
    // two tolerated refusals.
    EXPECT_FALSE(record.WriteWaterQualityFiles());

    CFFOrva2d_parameters elsewhere;
    PointAtMissingFolder(elsewhere);
    EXPECT_FALSE(elsewhere.WriteWaterQualityFiles());
    EXPECT_FALSE(elsewhere.WriteWaterQualityOptions());
    // A failed options write derives nothing.
    EXPECT_EQ(elsewhere.m_wqConstituentState, State{});
}

TEST_F(WqFiles, SeriesRowsAndTrailingTabs)
{
    record.m_wqPhytoOrdinateCount = 3;
    EXPECT_TRUE(record.WriteWaterQualityConstants());
    // Without the phytoplankton series: hourly rows of factor 1.
    std::string text = Read(".wq_pmt");
    // The search text includes the lines before and after the series, so an extra or a missing row
    // would fail it as well.
    EXPECT_NE(text.find("0\t0\t0\n0\t1\n3600\t1\n7200\t1\n1\t1.028\n"), std::string::npos) << text;

    AddSeries(L"WQPHYTOTIME", {0, 60});
    AddSeries(L"WQPHYTO", {0.5, 0.25});
    EXPECT_TRUE(record.WriteWaterQualityConstants());
    text = Read(".wq_pmt");
    // A series shorter than its count gives zeros, so the file holds the rows it states.
    EXPECT_NE(text.find("0\t0\t0\n0\t0.5\n60\t0.25\n0\t0\n1\t1.028\n"), std::string::npos) << text;

    // Only the first three of the eight values are written, each followed by a tab, the last one
    // too.
    record.m_wqConstituentCount = 3;
    AddSeries(L"WQINICON", {1.5, 2, 0.125, 9, 9, 9, 9, 9});
    EXPECT_TRUE(record.WriteWaterQualityInitial());
    EXPECT_EQ(Read(".wq_ini"), "3\n1\n0\n1.5\t2\t0.125\t\n");

    // Each row is a time and then one value from every profile: at 3600 the second values, 2.5 and
    // 4. The tab after the last value is part of the format.
    record.m_wqProfileCount = 2;
    record.m_wqProfileOrdinateCount = 2;
    AddSeries(L"WQPROFILETIME", {0, 3600});
    AddSeries(L"WQPROFILE_0", {1.25, 2.5});
    AddSeries(L"WQPROFILE_1", {3, 4});
    EXPECT_TRUE(record.WriteWaterQualityProfiles());
    EXPECT_EQ(Read(".wq_profile"), "2\n2\n0\t1.25\t3\t\n3600\t2.5\t4\t\n");

    record.m_wqTemperatureOrdinateCount = 2;
    AddSeries(L"WQTEMPTIME", {0, 86400});
    // Numbers are written with six significant digits, so 1.23456789 becomes 1.23457. These rows
    // carry no tab at the end.
    AddSeries(L"WQTEMP", {12.5, 1.23456789});
    EXPECT_TRUE(record.WriteWaterQualityTemperature());
    EXPECT_EQ(Read(".wq_temp"), "2\n0\t12.5\n86400\t1.23457\n");
}

TEST_F(WqFiles, WritersThatLackTheirSeries)
{
    // Phytoplankton in the kinetics needs the light climate; state 1 needs the suspended sediment.
    record.m_wqConstituentState[kPHYTO] = 2;
    EXPECT_FALSE(record.WriteWaterQualityClimate());
    EXPECT_TRUE(record.WriteWaterQualitySuspendedSediment());
    EXPECT_FALSE(record.WriteWaterQualityProfiles());  // a constituent in state 2 without the profile time
    // The refusal above did not keep the file from being written; it holds the two zero counts.
    EXPECT_EQ(Read(".wq_profile"), "0\n0\n");
    record.m_wqConstituentState[kPHYTO] = 1;
    EXPECT_FALSE(record.WriteWaterQualitySuspendedSediment());
    EXPECT_TRUE(record.WriteWaterQualityProfiles());

    // No bed mode: no file at all.
    record.m_wqSimulationCycle = 2;
    // Option 9 derives the same states as option 7 but has no bed mode, so the writer returns
    // false before it creates a file.
    record.m_wqEutrophicationOption = 9;
    EXPECT_FALSE(record.WriteWaterQualityBed());
    EXPECT_FALSE(Exists(".wq_bed"));
}

TEST_F(WqFiles, BedFileInBothModes)
{
    record.m_wqBedOrdinateCount = 2;
    AddSeries(L"WQBEDTIME", {0, 10});
    // In mode 1 the single series goes into the fifth of the seven values and the others are
    // written as 0: time 0 gives 0 0 0 0 8 0 0.
    AddSeries(L"WQBED_0", {8, 7});
    EXPECT_TRUE(record.WriteWaterQualityBed());
    EXPECT_EQ(Read(".wq_bed"), "2\t1\t7\n0\t0\t0\t0\t0\t8\t0\t0\t\n10\t0\t0\t0\t0\t7\t0\t0\t\n");

    record.m_wqSimulationCycle = 2;
    record.m_wqEutrophicationOption = 7;
    // WQBED_0 is already there from mode 1. Column j holds j and 10j, so the row at time 10 must
    // read 7 10 20 30 40 50 60 and a swapped column would show.
    for (int j = 1; j < 7; ++j)
        AddSeries(L"WQBED_" + std::to_wstring(j), {double(j), double(10 * j)});
    EXPECT_TRUE(record.WriteWaterQualityBed());
    EXPECT_EQ(Read(".wq_bed"), "2\t7\t7\n0\t8\t1\t2\t3\t4\t5\t6\t\n10\t7\t10\t20\t30\t40\t50\t60\t\n");

    CFFOrva2d_parameters back;
    PointAtCase(back);
    // The reader compares the mode in the file with the one cycle and option call for. Without
    // these two lines it would find 7 against the default's 1 and ask the question.
    back.m_wqSimulationCycle = 2;
    back.m_wqEutrophicationOption = 7;
    back.ReadWaterQualityBed();
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(back.m_wqBedOrdinateCount, 2);
    EXPECT_EQ(Values(back, L"WQBEDTIME"), (std::vector<double>{0, 10}));
    EXPECT_EQ(Values(back, L"WQBED_0"), (std::vector<double>{8, 7}));
    EXPECT_EQ(Values(back, L"WQBED_6"), (std::vector<double>{6, 60}));
}

TEST_F(WqFiles, InconsistentBedFileAnsweredNoIsReadInItsOwnMode)
{
    Write(".wq_bed", "1\t7\t7\n5\t1\t2\t3\t4\t5\t6\t7\t\n");
    // No answer is queued, and the read goes on as it does for No, which is also the button the
    // box offers as default.
    record.ReadWaterQualityBed();  // the defaults call for mode 1
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const auto& call = seams.messageBox.Calls()[0];
    EXPECT_EQ(call.text, kBedQuestion);
    EXPECT_EQ(call.caption, L"ORVA_GUI-Question");
    EXPECT_EQ(call.icon, orva::MessageIcon::Question);
    EXPECT_EQ(call.buttons, orva::MessageButtons::YesNoDefaultNo);
    // The mode in the file wins over the one the options call for, so all seven columns are loaded
    // from the row.
    EXPECT_EQ(Values(record, L"WQBED_0"), (std::vector<double>{1}));
    EXPECT_EQ(Values(record, L"WQBED_6"), (std::vector<double>{7}));
    EXPECT_TRUE(Exists(".wq_bed"));

    // A mode-1 file read while the options call for mode 7: only value 4 is kept.
    CFFOrva2d_parameters seven;
    PointAtCase(seven);
    seven.m_wqSimulationCycle = 2;
    seven.m_wqEutrophicationOption = 7;
    Write(".wq_bed", "1\t1\t7\n5\t1\t2\t3\t4\t5\t6\t7\t\n");
    seven.ReadWaterQualityBed();
    // The row's values are 1 to 7 after the time 5; index 4 of them is 5, and it becomes WQBED_0.
    EXPECT_EQ(Values(seven, L"WQBED_0"), (std::vector<double>{5}));
    EXPECT_FALSE(Has(seven, L"WQBED_1"));
}

TEST_F(WqFiles, InconsistentBedFileAnsweredYesBecomesTheBackup)
{
    const std::string stale = "1\t7\t7\n5\t1\t2\t3\t4\t5\t6\t7\t\n";
    Write(".wq_bed", stale);
    // An older backup is put in the way on purpose: moving the stale file must replace it and not
    // fail on it.
    Write(".wq_bed0", "an older backup\n");
    // The answer has to be queued before the read, since the box is answered inside that call.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    record.ReadWaterQualityBed();
    EXPECT_FALSE(Exists(".wq_bed"));
    // The replaced file is kept, never lost, even where a backup existed already.
    EXPECT_EQ(Read(".wq_bed0"), stale);
    EXPECT_FALSE(Has(record, L"WQBEDTIME"));
    EXPECT_EQ(record.m_wqBedOrdinateCount, 0);
}

TEST_F(WqFiles, OptionsSetTheSharedConstituentCount)
{
    Write(".wq_opt", "1\n1\t2\t1\n1\t1\t1\n0\n1\t1\t1\n");
    record.ReadWaterQualityOptions();
    // The reader counts the constituents in state 1. The default options simulate CBOD and DO,
    // which makes 2.
    EXPECT_EQ(Shared().m_wqConstituentCount, 2);

    // Eutrophication option 1: the nutrients are series (state 2) and do not count.
    Write(".wq_opt", "2\r\n1\t2\t1\r\n0\t1\t1\r\n25\r\n2\t3\t2\r\n");
    record.ReadWaterQualityOptions();
    EXPECT_EQ(Shared().m_wqConstituentCount, 1);
    EXPECT_EQ(record.m_wqConstituentState, (State{2, 2, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(record.m_wqSimulationMethod, 0);
    EXPECT_EQ(record.m_wqFrameCount, 25);
    EXPECT_EQ(record.m_wqFlowCondition, 2);
    EXPECT_EQ(record.m_wqSedimentCondition, 3);
    EXPECT_EQ(record.m_wqAdsorptionOption, 2);

    // A missing file changes nothing, the shared count included.
    ASSERT_TRUE(orva::RemoveFile(PathOf(".wq_opt")));
    // The 5 fits neither file read above, so it can only survive if the read leaves the shared
    // count alone.
    Shared().m_wqConstituentCount = 5;
    record.ReadWaterQualityOptions();
    EXPECT_EQ(Shared().m_wqConstituentCount, 5);
}

// Every double the files carry besides the series, in one fixed order.
std::vector<double*> FileDoubles(CFFOrva2d_parameters& r)
{
    // The order itself is free, but it must be the same for both records: the round trip compares
    // entry i of one with entry i of the other.
    std::vector<double*> constants = {
        &r.m_wqNitrificationRate, &r.m_wqNitrificationTempCoef, &r.m_wqNitrificationHalfSatO2,
        &r.m_wqNbodDissolvedFraction, &r.m_wqDenitrificationRate, &r.m_wqDenitrificationTempCoef,
        &r.m_wqDenitrificationHalfSatO2, &r.m_wqSettlingPO4, &r.m_wqDissolvedInorganicPFraction,
        &r.m_wqPhytoGrowthRate, &r.m_wqPhytoRespirationRate, &r.m_wqPhytoDeathRate, &r.m_wqPhytoGrowthTempCoef,
        &r.m_wqPhytoRespirationTempCoef, &r.m_wqSettlingPhyto, &r.m_wqPhytoHalfSatN, &r.m_wqPhytoHalfSatP,
        &r.m_wqDeoxygenationRate, &r.m_wqDeoxygenationTempCoef, &r.m_wqCbodHalfSatO2, &r.m_wqCbodDissolvedFraction,
        &r.m_wqSettlingCbod, &r.m_wqReaerationRate, &r.m_wqReaerationTempCoef, &r.m_wqOnMineralizationRate,
        &r.m_wqOnMineralizationTempCoef, &r.m_wqPhytoHalfSatPCycle, &r.m_wqPhytoNRecycledFraction,
        &r.m_wqOnDissolvedFraction, &r.m_wqOpMineralizationRate, &r.m_wqOpMineralizationTempCoef,
        &r.m_wqPhytoPRecycledFraction, &r.m_wqOpDissolvedFraction, &r.m_wqNitrogenCarbonRatio,
        &r.m_wqPhosphorusCarbonRatio, &r.m_wqOxygenCarbonRatio, &r.m_wqCarbonChlorophyllRatio,
        &r.m_wqSedimentOxygenDemand, &r.m_wqBedTempCoef, &r.m_wqPhytoDeathTempCoef, &r.m_wqGrowthCoefBelowOptimum,
        &r.m_wqGrowthCoefAboveOptimum, &r.m_wqOptimalGrowthTemp, &r.m_wqSedimentLightExtinction,
        &r.m_wqPredationRate, &r.m_wqPredationTempCoef, &r.m_wqPredationReferenceTemp,
        &r.m_wqPhytoMinConcentration, &r.m_wqPhytoDeathMinTemp, &r.m_wqDoBedDiffusion, &r.m_wqSalinity,
        &r.m_wqEquivalentRoughness, &r.m_wqCriticalShearVelocity, &r.m_wqTransitionalShearVelocity,
        &r.m_wqInverseReynolds, &r.m_wqDimensionlessCoef, &r.m_wqSettlingNbod, &r.m_wqSettlingOn,
        &r.m_wqSettlingOp, &r.m_wqBedPh, &r.m_wqBedReleaseDoParameter, &r.m_wqBedReleasePhParameter,
        &r.m_wqBedLayerThickness, &r.m_wqLangmuirConstant, &r.m_wqMaxAdsorption,
        &r.m_wqSaturatedLightIntensity, &r.m_wqDaylightFraction, &r.m_wqBackgroundLightAttenuation,
        &r.m_wqDispersionRatio, &r.m_wqSchmidtNumber, &r.m_wqMinimumDispersion, &r.m_wqBeginningDay};
    // The loops run by reference, so the addresses are those of the record's own elements and not
    // of a copy. They are valid only as long as the record lives.
    for (double& v : r.m_wqBedFlux)
        constants.push_back(&v);
    for (double& v : r.m_wqBedDiffusionCoef)
        constants.push_back(&v);
    for (double& v : r.m_wqBedDissolvedFraction)
        constants.push_back(&v);
    return constants;
}

TEST_F(WqFiles, EveryValueRoundTrips)
{
    CFFOrva2d_parameters& r = record;
    std::vector<double*> constants = FileDoubles(r);
    // Keeps the list complete: an entry dropped by mistake would otherwise just go unchecked.
    EXPECT_EQ(constants.size(), 81u + 7u);
    // Every field gets a different value, so two swapped fields are noticed. The values run from
    // 100 to 121.75 in quarters, which six digits and a double both hold exactly, so the
    // comparison needs no tolerance.
    for (std::size_t i = 0; i < constants.size(); ++i)
        *constants[i] = 100.0 + 0.25 * static_cast<double>(i);
    // Eutrophication option 6: every constituent simulated, bed mode 1.
    r.m_wqSimulationCycle = 2;
    r.m_wqImplementationLevel = 3;
    r.m_wqSodOption = 1;
    r.m_wqReaerationOption = 2;
    r.m_wqSimulationMethod = 0;
    r.m_wqEutrophicationOption = 6;
    r.m_wqBedReleaseOption = 2;
    r.m_wqFrameCount = 12;
    r.m_wqFlowCondition = 2;
    r.m_wqSedimentCondition = 3;
    r.m_wqAdsorptionOption = 2;
    r.m_wqDispersionMethod = 1;
    // Only two of the eight concentrations are written. The other six are 0 in the series below
    // because the reader gives back zeros for them.
    r.m_wqConstituentCount = 2;
    r.m_wqInitialDistribution = 1;
    AddSeries(L"WQINICON", {4.5, 0.0001, 0, 0, 0, 0, 0, 0});
    r.m_wqPhytoOrdinateCount = 2;
    AddSeries(L"WQPHYTOTIME", {0, 1.068});
    AddSeries(L"WQPHYTO", {1, 2});
    r.m_wqClimateOrdinateCount = 1;
    AddSeries(L"WQCLITIME", {1});
    AddSeries(L"WQCLI", {300});
    r.m_wqSuspendedSedimentOrdinateCount = 1;
    AddSeries(L"WQSSTIME", {5});
    AddSeries(L"WQSS", {50});
    r.m_wqTemperatureOrdinateCount = 1;
    AddSeries(L"WQTEMPTIME", {6});
    AddSeries(L"WQTEMP", {18});
    r.m_wqProfileCount = 1;
    r.m_wqProfileOrdinateCount = 1;
    AddSeries(L"WQPROFILETIME", {7});
    AddSeries(L"WQPROFILE_0", {0.7});
    r.m_wqBedOrdinateCount = 1;
    AddSeries(L"WQBEDTIME", {8});
    AddSeries(L"WQBED_0", {9});
    ASSERT_TRUE(r.WriteWaterQualityFiles());

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadWaterQualityFiles();
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    std::vector<double*> backConstants = FileDoubles(back);
    for (std::size_t i = 0; i < constants.size(); ++i)
        EXPECT_EQ(*backConstants[i], *constants[i]) << "constant " << i;
    EXPECT_EQ(back.m_wqSimulationCycle, 2);
    EXPECT_EQ(back.m_wqImplementationLevel, 3);
    EXPECT_EQ(back.m_wqSodOption, 1);
    EXPECT_EQ(back.m_wqReaerationOption, 2);
    EXPECT_EQ(back.m_wqSimulationMethod, 0);
    EXPECT_EQ(back.m_wqEutrophicationOption, 6);
    EXPECT_EQ(back.m_wqBedReleaseOption, 2);
    EXPECT_EQ(back.m_wqFrameCount, 12);
    EXPECT_EQ(back.m_wqDispersionMethod, 1);
    EXPECT_EQ(back.m_wqConstituentState, (State{1, 1, 1, 1, 1, 1, 1, 1}));
    // The kinetic levels are worked out again from cycle and option while the options are read;
    // they match the table's row for option 6.
    EXPECT_EQ(back.m_wqKineticLevel, (State{3, 2, 2, 1, 2, 4, 2, 2}));
    // Two counts with the same name: the shared one is the number of constituents in state 1, here
    // all 8, while the record's own is the 2 stated in the .wq_ini file.
    EXPECT_EQ(Shared().m_wqConstituentCount, 8);
    EXPECT_EQ(back.m_wqConstituentCount, 2);
    EXPECT_EQ(Values(back, L"WQINICON"), (std::vector<double>{4.5, 0.0001, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Values(back, L"WQPHYTOTIME"), (std::vector<double>{0, 1.068}));
    EXPECT_EQ(Values(back, L"WQPHYTO"), (std::vector<double>{1, 2}));
    EXPECT_EQ(Values(back, L"WQCLI"), (std::vector<double>{300}));
    EXPECT_EQ(Values(back, L"WQSSTIME"), (std::vector<double>{5}));
    EXPECT_EQ(Values(back, L"WQTEMP"), (std::vector<double>{18}));
    EXPECT_EQ(Values(back, L"WQPROFILETIME"), (std::vector<double>{7}));
    EXPECT_EQ(Values(back, L"WQPROFILE_0"), (std::vector<double>{0.7}));
    EXPECT_EQ(Values(back, L"WQBED_0"), (std::vector<double>{9}));
    EXPECT_EQ(back.m_wqBedOrdinateCount, 1);
}

TEST_F(WqFiles, ShortFilesStopWhereTheyEnd)
{
    // The text ends after the method and the ratio, so the Schmidt number must keep the 1.0 it
    // had.
    Write(".wq_dif", "1\n2.5\n");
    record.ReadWaterQualityDiffusivity();
    EXPECT_EQ(record.m_wqDispersionMethod, 1);
    EXPECT_EQ(record.m_wqDispersionRatio, 2.5);
    EXPECT_EQ(record.m_wqSchmidtNumber, 1.0);

    // The initial concentrations never go beyond the column.
    Write(".wq_ini", "10\n1\n3.5\n1 2 3 4 5 6 7 8 9 10\n");
    record.ReadWaterQualityInitial();
    // The count is taken as the file states it, 10, although only eight values find room in the
    // series.
    EXPECT_EQ(record.m_wqConstituentCount, 10);
    EXPECT_EQ(record.m_wqBeginningDay, 3.5);
    EXPECT_EQ(Values(record, L"WQINICON"), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Rows that stop early leave zeros in the columns of the stated length.
    Write(".wq_temp", "3\n0 10\n60 11\n");
    record.ReadWaterQualityTemperature();
    EXPECT_EQ(Values(record, L"WQTEMP"), (std::vector<double>{10, 11, 0}));
}

TEST_F(WqFiles, CountsOutOfRangeAreRefused)
{
    // The record starts with a valid series, to show that a refused count leaves both the old
    // count and the old values in place.
    AddSeries(L"WQTEMPTIME", {1});
    AddSeries(L"WQTEMP", {2});
    record.m_wqTemperatureOrdinateCount = 1;
    Write(".wq_temp", "2000000000\n0 1\n");
    record.ReadWaterQualityTemperature();
    EXPECT_EQ(record.m_wqTemperatureOrdinateCount, 1);
    EXPECT_EQ(Values(record, L"WQTEMP"), (std::vector<double>{2}));

    Write(".wq_profile", "50\n1\n0 1 2\n");
    record.ReadWaterQualityProfiles();
    EXPECT_EQ(record.m_wqProfileCount, 0);
    EXPECT_FALSE(Has(record, L"WQPROFILETIME"));

    Write(".wq_bed", "900000\t1\t7\n0 1 2 3 4 5 6 7\n");
    record.ReadWaterQualityBed();
    EXPECT_FALSE(Has(record, L"WQBEDTIME"));

    Write(".wq_pmt", "1000000000\n");
    record.ReadWaterQualityConstants();
    EXPECT_EQ(record.m_wqPhytoOrdinateCount, 0);

    // Four files were read and each gave exactly one message; a refused count does not lead to a
    // second one from the rows.
    ASSERT_EQ(seams.messageBox.Calls().size(), 4u);
    for (const auto& call : seams.messageBox.Calls()) {
        EXPECT_EQ(call.caption, L"ORVA_GUI-Error");
        EXPECT_NE(call.text.find(L"out of range"), std::wstring::npos) << call.text;
    }
}

TEST_F(WqFiles, TruncatedFilesAreReadSafely)
{
    // Mode 7 and counts of 2 give every file below real rows, so the cuts also fall inside series
    // data.
    record.m_wqSimulationCycle = 2;
    record.m_wqEutrophicationOption = 7;
    record.m_wqConstituentCount = 8;
    record.m_wqPhytoOrdinateCount = 2;
    record.m_wqTemperatureOrdinateCount = 2;
    record.m_wqProfileCount = 2;
    record.m_wqProfileOrdinateCount = 2;
    record.m_wqBedOrdinateCount = 2;
    for (const wchar_t* name : {L"WQPHYTOTIME", L"WQPHYTO", L"WQTEMPTIME", L"WQTEMP", L"WQPROFILETIME",
                                L"WQPROFILE_0", L"WQPROFILE_1", L"WQBEDTIME", L"WQBED_0", L"WQBED_1", L"WQBED_2",
                                L"WQBED_3", L"WQBED_4", L"WQBED_5", L"WQBED_6"})
        AddSeries(name, {1.5, 2.5});
    // The result is not checked, since not every writer has its series here; only the texts of the
    // six files are used.
    record.WriteWaterQualityFiles();
    for (const char* ext : {".wq_opt", ".wq_pmt", ".wq_ini", ".wq_temp", ".wq_profile", ".wq_bed"}) {
        const std::string full = Read(ext);
        // Each file is cut at every length from empty to one character short, and each cut is read
        // by a new record, so nothing carries over.
        for (std::size_t length = 0; length < full.size(); ++length) {
            Write(ext, full.substr(0, length));
            CFFOrva2d_parameters back;
            PointAtCase(back);
            back.ReadWaterQualityFiles();
            for (const wchar_t* name : {L"WQPHYTO", L"WQTEMP", L"WQPROFILE_1", L"WQBED_6"}) {
                // A series may be missing after a cut. If it is there it has at most two values:
                // the counts are the single digit 2, so a cut cannot turn them into a larger
                // number.
                if (CWHScalarField* f = back.m_wqSeries->GetScalarField(name)) {
                    EXPECT_LE(f->GetValueCount(), 2) << ext << " " << length;
                }
            }
        }
        // The whole file goes back before the next one is cut, so only one file at a time is
        // short.
        Write(ext, full);
    }
}
