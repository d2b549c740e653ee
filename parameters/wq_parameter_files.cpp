// The nine water-quality files. Values are written in the stream's default notation
// (six significant digits) and lines end in "\n"; readers take whitespace-separated
// values in a fixed order.
#include <algorithm>
#include <string>

#include "datastore/field_set.h"
#include "parameters/module_counts.h"
#include "parameters/module_shared_state.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/series_columns.h"
#include "parameters/water_quality_constituents.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

using parameter_io::FindSeries;
using parameter_io::RecreateSeries;
using parameter_io::RemoveSeries;
using parameter_io::SeriesValue;
using parameter_io::SetSeriesValue;
using parameter_io::TextBuilder;
using parameter_io::ValueReader;

namespace {

constexpr const char* kLineEnd = "\n";
// Each ".wq_bed" row has a time and seven values in both modes, so the reader asks for 1 + 7 = 8
// values a row.
constexpr int kBedColumns = 7;

std::wstring ProfileColumnName(int k)
{
    // The suffix counts from 0, so three profiles are WQPROFILE_0 to WQPROFILE_2. Writer and
    // reader both build the names here and so find the same columns.
    return L"WQPROFILE_" + std::to_wstring(k);
}

std::wstring BedColumnName(int k)
{
    return L"WQBED_" + std::to_wstring(k);
}

// A null series stands for a column the set does not have. It yields 0 so that the row keeps its
// width and the values after it keep their places.
double ValueOrZero(const CWHScalarField* series, int row)
{
    return series ? SeriesValue(*series, row) : 0.0;
}

// Rows of a time column and one value column, zero past the end of either; false (and no
// rows) when one of the columns is missing.
bool AppendPairRows(TextBuilder& t, CWHFieldSet& set, const wchar_t* timeName, const wchar_t* valueName, int rows)
{
    // Both columns are looked up before the first row goes out, so a missing one leaves the text
    // untouched and the caller can still add rows of its own. Otherwise exactly `rows` rows
    // follow, matching the count the caller has already written.
    const CWHScalarField* time = FindSeries(set, timeName);
    const CWHScalarField* value = FindSeries(set, valueName);
    if (!time || !value)
        return false;
    for (int i = 0; i < rows; ++i)
        t.Row(SeriesValue(*time, i), SeriesValue(*value, i));
    return true;
}

// Replaces the two columns by `rows` zero rows and reads the rows into them.
void ReadPairRows(ValueReader& r, CWHFieldSet& set, const wchar_t* timeName, const wchar_t* valueName, int rows)
{
    CWHScalarField* time = RecreateSeries(set, timeName, rows);
    CWHScalarField* value = RecreateSeries(set, valueName, rows);
    // When the text ends early the rows not reached keep their zeros: with 3 readable rows of 5,
    // rows 3 and 4 stay 0.
    for (int i = 0; i < rows && r.Ok(); ++i) {
        double t = 0, v = 0;
        // The pair is read whole before either half is stored, so a last time without its value is
        // dropped.
        if (!r.Get(t) || !r.Get(v))
            break;
        SetSeriesValue(*time, i, t);
        SetSeriesValue(*value, i, v);
    }
}

// A file of a row count, then that many rows of a time and a value column. A count of 0
// or less leaves the columns as they are.
void ReadPairFile(const std::string& path, const wchar_t* what, int& count, CWHFieldSet& set,
                  const wchar_t* timeName, const wchar_t* valueName)
{
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int rows = 0;
    if (!r.Get(rows))
        return;
    // The fit is checked with 2 values a row, so 10 rows ask for 20, and before anything is
    // replaced. A refused file thus leaves both the caller's count and the columns as they were.
    if (rows > 0 && !parameter_io::RowsFitFile(path, what, rows, 2, r.Remaining()))
        return;
    count = rows;
    if (rows > 0)
        ReadPairRows(r, set, timeName, valueName, rows);
}

bool AnyInState(const std::array<int, 8>& states, int wanted)
{
    return std::find(states.begin(), states.end(), wanted) != states.end();
}

}

// ---- all nine ------------------------------------------------------------------------

void CFFOrva2d_parameters::ReadWaterQualityFiles()
{
    // The options must come first. The bed reader derives its mode from the simulation cycle and
    // the eutrophication option, and would otherwise compare the bed file with the options held
    // before.
    ReadWaterQualityOptions();
    ReadWaterQualityConstants();
    ReadWaterQualityInitial();
    ReadWaterQualityTemperature();
    ReadWaterQualityClimate();
    ReadWaterQualityProfiles();
    ReadWaterQualityDiffusivity();
    ReadWaterQualitySuspendedSediment();
    ReadWaterQualityBed();
}

bool CFFOrva2d_parameters::WriteWaterQualityFiles()
{
    // A writer may refuse because the options need no file or a series is missing; up to
    // two such refusals are allowed. A file that could not be written is never allowed.
    const std::size_t failuresBefore = m_failedWrites.size();
    // Each writer adds 1 for true and 0 for false, and none is skipped when an earlier one
    // refuses. With no bed file needed and no temperature series the sum is 7, which passes; one
    // more refusal gives 6, which does not. The sum alone cannot tell a refusal from a failed
    // write, so the growth of m_failedWrites is tested as well.
    int written = 0;
    written += WriteWaterQualityConstants();
    written += WriteWaterQualityInitial();
    written += WriteWaterQualityTemperature();
    written += WriteWaterQualityClimate();
    written += WriteWaterQualityProfiles();
    written += WriteWaterQualityDiffusivity();
    written += WriteWaterQualitySuspendedSediment();
    written += WriteWaterQualityOptions();
    written += WriteWaterQualityBed();
    return written >= 7 && m_failedWrites.size() == failuresBefore;
}

// ---- ".wq_opt" -----------------------------------------------------------------------

bool CFFOrva2d_parameters::WriteWaterQualityOptions()
{
    // These eleven values carry no names, so their order is the format. A value added or moved
    // here needs the same change in ReadWaterQualityOptions.
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    t.Row(m_wqSimulationCycle);
    t.Row(m_wqImplementationLevel, m_wqSodOption, m_wqReaerationOption);
    t.Row(m_wqSimulationMethod, m_wqEutrophicationOption, m_wqBedReleaseOption);
    t.Row(m_wqFrameCount);
    t.Row(m_wqFlowCondition, m_wqSedimentCondition, m_wqAdsorptionOption);
    if (!CommitFile(FilePath(".wq_opt"), t.Text()))
        return false;
    // The constituent states and kinetic levels are derived from the options only once the file is
    // in place; a failed write returns earlier and leaves both arrays as they were.
    DeriveWaterQualityConstituents(m_wqSimulationCycle, m_wqImplementationLevel, m_wqEutrophicationOption,
                                   m_wqConstituentState.data(), m_wqKineticLevel.data());
    return true;
}

void CFFOrva2d_parameters::ReadWaterQualityOptions()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".wq_opt"), text))
        return;
    ValueReader r(text);
    r.Get(m_wqSimulationCycle);
    r.Get(m_wqImplementationLevel);
    r.Get(m_wqSodOption);
    r.Get(m_wqReaerationOption);
    r.Get(m_wqSimulationMethod);
    r.Get(m_wqEutrophicationOption);
    r.Get(m_wqBedReleaseOption);
    r.Get(m_wqFrameCount);
    r.Get(m_wqFlowCondition);
    r.Get(m_wqSedimentCondition);
    r.Get(m_wqAdsorptionOption);
    // Both arrays are derived again from the options as they stand after reading. State 1 alone is
    // counted for the results: states 1, 1, 2, 0, 0, 0, 0, 1 give a count of 3. Without an options
    // file the method has returned by now, and arrays and count stay unchanged.
    DeriveWaterQualityConstituents(m_wqSimulationCycle, m_wqImplementationLevel, m_wqEutrophicationOption,
                                   m_wqConstituentState.data(), m_wqKineticLevel.data());
    // The results hold the simulated constituents only; those given by a series do not count.
    parameter_io::SetSharedWqConstituentCount(
        static_cast<int>(std::count(m_wqConstituentState.begin(), m_wqConstituentState.end(), 1)));
}

// ---- ".wq_pmt" -----------------------------------------------------------------------

bool CFFOrva2d_parameters::WriteWaterQualityConstants()
{
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    // This count heads the file although its rows come only after the settling rates, so the
    // reader has to hold on to it until then.
    t.Row(m_wqPhytoOrdinateCount);
    t.Row(m_wqNitrificationRate, m_wqOnMineralizationRate, m_wqOpMineralizationRate, m_wqPhytoGrowthRate,
          m_wqPhytoRespirationRate, m_wqPhytoDeathRate, m_wqDeoxygenationRate, m_wqDenitrificationRate,
          m_wqSedimentOxygenDemand);
    t.Row(m_wqNitrificationTempCoef, m_wqOnMineralizationTempCoef, m_wqOpMineralizationTempCoef,
          m_wqPhytoGrowthTempCoef, m_wqPhytoRespirationTempCoef, m_wqPhytoDeathTempCoef, m_wqDeoxygenationTempCoef,
          m_wqDenitrificationTempCoef, m_wqBedTempCoef);
    t.Row(m_wqNitrificationHalfSatO2, m_wqDenitrificationHalfSatO2, m_wqPhytoHalfSatN, m_wqPhytoHalfSatPCycle,
          m_wqPhytoHalfSatP, m_wqCbodHalfSatO2);
    t.Row(m_wqPhytoNRecycledFraction, m_wqPhytoPRecycledFraction, m_wqNbodDissolvedFraction,
          m_wqDissolvedInorganicPFraction, m_wqCbodDissolvedFraction, m_wqOnDissolvedFraction,
          m_wqOpDissolvedFraction);
    t.Row(m_wqNitrogenCarbonRatio, m_wqPhosphorusCarbonRatio, m_wqOxygenCarbonRatio, m_wqCarbonChlorophyllRatio);
    t.Row(m_wqSettlingCbod, m_wqSettlingPhyto, m_wqSettlingPO4);
    // The first line has promised this many rows, and without them a reader would take the
    // reaeration rate for a time. When a column is missing, rows at 0, 3600, 7200 and so on with
    // the factor 1 fill the place. A missing series is therefore no refusal here, unlike in the
    // writers of the other pairs.
    if (!AppendPairRows(t, *m_wqSeries, L"WQPHYTOTIME", L"WQPHYTO", m_wqPhytoOrdinateCount)) {
        for (int i = 0; i < m_wqPhytoOrdinateCount; ++i)
            t.Row(i * 3600.0, 1.0);
    }
    t.Row(m_wqReaerationRate, m_wqReaerationTempCoef);
    t.Row(m_wqGrowthCoefBelowOptimum, m_wqGrowthCoefAboveOptimum, m_wqOptimalGrowthTemp,
          m_wqSedimentLightExtinction, m_wqPredationRate, m_wqPredationTempCoef, m_wqPredationReferenceTemp,
          m_wqPhytoMinConcentration, m_wqPhytoDeathMinTemp);
    t.Row(m_wqDoBedDiffusion, m_wqSalinity, m_wqEquivalentRoughness, m_wqCriticalShearVelocity,
          m_wqTransitionalShearVelocity, m_wqInverseReynolds, m_wqDimensionlessCoef);
    t.Row(m_wqSettlingNbod, m_wqSettlingOn, m_wqSettlingOp);
    t.Row(m_wqBedPh, m_wqBedReleaseDoParameter, m_wqBedReleasePhParameter, m_wqBedLayerThickness);
    // The three bed arrays are written whole, one line each. Their lengths are part of the format,
    // because the reader loops over the same arrays: another length would shift each value that
    // follows.
    for (double v : m_wqBedFlux)
        t.Value(v);
    t.EndLine();
    for (double v : m_wqBedDiffusionCoef)
        t.Value(v);
    t.EndLine();
    for (double v : m_wqBedDissolvedFraction)
        t.Value(v);
    t.EndLine();
    t.Row(m_wqLangmuirConstant, m_wqMaxAdsorption);
    return CommitFile(FilePath(".wq_pmt"), t.Text());
}

void CFFOrva2d_parameters::ReadWaterQualityConstants()
{
    const std::string path = FilePath(".wq_pmt");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int rows = 0;
    if (!r.Get(rows))
        return;
    // The count is checked before the first constant is read, so a file whose rows cannot fit
    // changes no member at all.
    if (rows > 0 && !parameter_io::RowsFitFile(path, L"rows of the phytoplankton growth factors", rows, 2,
                                                r.Remaining()))
        return;
    m_wqPhytoOrdinateCount = rows;
    r.Get(m_wqNitrificationRate);
    r.Get(m_wqOnMineralizationRate);
    r.Get(m_wqOpMineralizationRate);
    r.Get(m_wqPhytoGrowthRate);
    r.Get(m_wqPhytoRespirationRate);
    r.Get(m_wqPhytoDeathRate);
    r.Get(m_wqDeoxygenationRate);
    r.Get(m_wqDenitrificationRate);
    r.Get(m_wqSedimentOxygenDemand);
    r.Get(m_wqNitrificationTempCoef);
    r.Get(m_wqOnMineralizationTempCoef);
    r.Get(m_wqOpMineralizationTempCoef);
    r.Get(m_wqPhytoGrowthTempCoef);
    r.Get(m_wqPhytoRespirationTempCoef);
    r.Get(m_wqPhytoDeathTempCoef);
    r.Get(m_wqDeoxygenationTempCoef);
    r.Get(m_wqDenitrificationTempCoef);
    r.Get(m_wqBedTempCoef);
    r.Get(m_wqNitrificationHalfSatO2);
    r.Get(m_wqDenitrificationHalfSatO2);
    r.Get(m_wqPhytoHalfSatN);
    r.Get(m_wqPhytoHalfSatPCycle);
    r.Get(m_wqPhytoHalfSatP);
    r.Get(m_wqCbodHalfSatO2);
    r.Get(m_wqPhytoNRecycledFraction);
    r.Get(m_wqPhytoPRecycledFraction);
    r.Get(m_wqNbodDissolvedFraction);
    r.Get(m_wqDissolvedInorganicPFraction);
    r.Get(m_wqCbodDissolvedFraction);
    r.Get(m_wqOnDissolvedFraction);
    r.Get(m_wqOpDissolvedFraction);
    r.Get(m_wqNitrogenCarbonRatio);
    r.Get(m_wqPhosphorusCarbonRatio);
    r.Get(m_wqOxygenCarbonRatio);
    r.Get(m_wqCarbonChlorophyllRatio);
    r.Get(m_wqSettlingCbod);
    r.Get(m_wqSettlingPhyto);
    r.Get(m_wqSettlingPO4);
    // A value missing among the constants so far ends the reading before the two columns are
    // replaced, so the growth factors already in the set survive a file that breaks off.
    if (!r.Ok())
        return;
    // This takes two values a row, so 24 rows move the reader on by 48 values to the reaeration
    // rate. With a count of 0 or less nothing is taken, since the writer puts no rows there
    // either.
    if (rows > 0)
        ReadPairRows(r, *m_wqSeries, L"WQPHYTOTIME", L"WQPHYTO", rows);
    r.Get(m_wqReaerationRate);
    r.Get(m_wqReaerationTempCoef);
    r.Get(m_wqGrowthCoefBelowOptimum);
    r.Get(m_wqGrowthCoefAboveOptimum);
    r.Get(m_wqOptimalGrowthTemp);
    r.Get(m_wqSedimentLightExtinction);
    r.Get(m_wqPredationRate);
    r.Get(m_wqPredationTempCoef);
    r.Get(m_wqPredationReferenceTemp);
    r.Get(m_wqPhytoMinConcentration);
    r.Get(m_wqPhytoDeathMinTemp);
    r.Get(m_wqDoBedDiffusion);
    r.Get(m_wqSalinity);
    r.Get(m_wqEquivalentRoughness);
    r.Get(m_wqCriticalShearVelocity);
    r.Get(m_wqTransitionalShearVelocity);
    r.Get(m_wqInverseReynolds);
    r.Get(m_wqDimensionlessCoef);
    r.Get(m_wqSettlingNbod);
    r.Get(m_wqSettlingOn);
    r.Get(m_wqSettlingOp);
    r.Get(m_wqBedPh);
    r.Get(m_wqBedReleaseDoParameter);
    r.Get(m_wqBedReleasePhParameter);
    r.Get(m_wqBedLayerThickness);
    // The loops take their lengths from the arrays, as the writer does, and the line ends between
    // the arrays count as plain whitespace.
    for (double& v : m_wqBedFlux)
        r.Get(v);
    for (double& v : m_wqBedDiffusionCoef)
        r.Get(v);
    for (double& v : m_wqBedDissolvedFraction)
        r.Get(v);
    r.Get(m_wqLangmuirConstant);
    r.Get(m_wqMaxAdsorption);
}

// ---- ".wq_ini" -----------------------------------------------------------------------

bool CFFOrva2d_parameters::WriteWaterQualityInitial()
{
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    t.Row(m_wqConstituentCount);
    t.Row(m_wqInitialDistribution);
    t.Row(m_wqBeginningDay);
    const CWHScalarField* initial = FindSeries(*m_wqSeries, L"WQINICON");
    // Only distribution 1 has a line of concentrations, one per constituent. The reader stops
    // after the three leading values for any other distribution, so both conditions must stay
    // alike.
    if (initial && m_wqInitialDistribution == 1) {
        for (int i = 0; i < m_wqConstituentCount; ++i)
            t.ValueThenTab(SeriesValue(*initial, i));
        t.EndLine();
    }
    // The file is committed before the column is tested, so the three leading values are saved
    // even without WQINICON. The false result then counts as a refusal, not as a failed write.
    return CommitFile(FilePath(".wq_ini"), t.Text()) && initial;
}

void CFFOrva2d_parameters::ReadWaterQualityInitial()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".wq_ini"), text))
        return;
    ValueReader r(text);
    r.Get(m_wqConstituentCount);
    r.Get(m_wqInitialDistribution);
    r.Get(m_wqBeginningDay);
    if (!r.Ok() || m_wqInitialDistribution != 1)
        return;
    // The column is neither created nor resized here. Without it the values are still read but
    // dropped, and a file that ends early leaves the remaining rows with the values they had.
    CWHScalarField* initial = FindSeries(*m_wqSeries, L"WQINICON");
    for (int i = 0; i < m_wqConstituentCount; ++i) {
        double v = 0;
        if (!r.Get(v))
            break;
        if (initial)
            SetSeriesValue(*initial, i, v);  // never beyond the column's length
    }
}

// ---- ".wq_temp", ".wq_cli", ".wq_ss" -------------------------------------------------

bool CFFOrva2d_parameters::WriteWaterQualityTemperature()
{
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    t.Row(m_wqTemperatureOrdinateCount);
    // When a column is missing the file still gets its count, but no rows. It is committed all the
    // same, and the false result reports the missing series.
    bool complete = AppendPairRows(t, *m_wqSeries, L"WQTEMPTIME", L"WQTEMP", m_wqTemperatureOrdinateCount);
    return CommitFile(FilePath(".wq_temp"), t.Text()) && complete;
}

void CFFOrva2d_parameters::ReadWaterQualityTemperature()
{
    // Nothing stands between the count and the rows in this file, so the shared pair reader is
    // enough. The climate file has three light values in between and needs a reader of its own.
    ReadPairFile(FilePath(".wq_temp"), L"rows of the water temperature", m_wqTemperatureOrdinateCount, *m_wqSeries,
                 L"WQTEMPTIME", L"WQTEMP");
}

bool CFFOrva2d_parameters::WriteWaterQualityClimate()
{
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    t.Row(m_wqClimateOrdinateCount);
    t.Row(m_wqSaturatedLightIntensity, m_wqDaylightFraction, m_wqBackgroundLightAttenuation);
    bool complete = AppendPairRows(t, *m_wqSeries, L"WQCLITIME", L"WQCLI", m_wqClimateOrdinateCount);
    if (!CommitFile(FilePath(".wq_cli"), t.Text()))
        return false;
    // Without the series the file is still enough unless phytoplankton is in the kinetics.
    return complete || m_wqConstituentState[kPHYTO] == 0;
}

void CFFOrva2d_parameters::ReadWaterQualityClimate()
{
    const std::string path = FilePath(".wq_cli");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int rows = 0;
    if (!r.Get(rows))
        return;
    r.Get(m_wqSaturatedLightIntensity);
    r.Get(m_wqDaylightFraction);
    r.Get(m_wqBackgroundLightAttenuation);
    // With no rows, the light values and the count are taken over and the columns stay as they
    // are, the same rule ReadPairFile follows.
    if (rows <= 0) {
        m_wqClimateOrdinateCount = rows;
        return;
    }
    // Ok() covers the three light values, which are already stored. A failure here keeps the old
    // count and the old columns together, as neither has been touched yet.
    if (!r.Ok() || !parameter_io::RowsFitFile(path, L"rows of the light climate", rows, 2, r.Remaining()))
        return;
    m_wqClimateOrdinateCount = rows;
    ReadPairRows(r, *m_wqSeries, L"WQCLITIME", L"WQCLI", rows);
}

bool CFFOrva2d_parameters::WriteWaterQualitySuspendedSediment()
{
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    t.Row(m_wqSuspendedSedimentOrdinateCount);
    bool complete = AppendPairRows(t, *m_wqSeries, L"WQSSTIME", L"WQSS", m_wqSuspendedSedimentOrdinateCount);
    if (!CommitFile(FilePath(".wq_ss"), t.Text()))
        return false;
    // A missing series is a refusal only when phytoplankton is in state 1. State 2 passes here,
    // whereas the climate writer lets only state 0 pass without its series.
    return complete || m_wqConstituentState[kPHYTO] != 1;
}

void CFFOrva2d_parameters::ReadWaterQualitySuspendedSediment()
{
    ReadPairFile(FilePath(".wq_ss"), L"rows of the suspended sediment", m_wqSuspendedSedimentOrdinateCount,
                 *m_wqSeries, L"WQSSTIME", L"WQSS");
}

// ---- ".wq_profile" -------------------------------------------------------------------

bool CFFOrva2d_parameters::WriteWaterQualityProfiles()
{
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    t.Row(m_wqProfileCount);
    t.Row(m_wqProfileOrdinateCount);
    const CWHScalarField* time = FindSeries(*m_wqSeries, L"WQPROFILETIME");
    // The time column decides whether there are any rows; without it the file holds just the two
    // counts.
    if (time) {
        std::vector<const CWHScalarField*> columns;
        // A column that is not found stays in the list as null to hold its place. With three
        // profiles and WQPROFILE_1 missing, each row is the time, a value, 0 and a value.
        for (int k = 0; k < m_wqProfileCount; ++k)
            columns.push_back(FindSeries(*m_wqSeries, ProfileColumnName(k)));
        for (int i = 0; i < m_wqProfileOrdinateCount; ++i) {
            t.ValueThenTab(SeriesValue(*time, i));
            for (const CWHScalarField* column : columns)
                t.ValueThenTab(ValueOrZero(column, i));
            t.EndLine();
        }
    }
    if (!CommitFile(FilePath(".wq_profile"), t.Text()))
        return false;
    // The missing time column matters only if some constituent is in state 2, that is, given by a
    // series instead of simulated.
    return time || !AnyInState(m_wqConstituentState, 2);
}

void CFFOrva2d_parameters::ReadWaterQualityProfiles()
{
    const std::string path = FilePath(".wq_profile");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int count = 0, rows = 0;
    if (!r.Get(count))
        return;
    // The row count is read before the column count is tested, so a file starting with 0 and 12
    // still sets 12 ordinates. The columns in the set are left alone on this path.
    if (!r.Get(rows) || count <= 0) {
        m_wqProfileCount = count;
        if (r.Ok())
            m_wqProfileOrdinateCount = rows;
        return;
    }
    // The column count is bounded first, since it enters the row width and decides how many
    // columns are created. A row has the time and one value per profile, so 3 profiles need 4
    // values.
    if (!parameter_io::CountInRange(path, L"profile columns", count, 0, kWqConstituents) ||
        !parameter_io::RowsFitFile(path, L"rows of the profiles", rows, count + 1, r.Remaining()))
        return;
    m_wqProfileCount = count;
    m_wqProfileOrdinateCount = rows;
    std::vector<CWHScalarField*> columns;
    CWHScalarField* time = RecreateSeries(*m_wqSeries, L"WQPROFILETIME", rows);
    // Only the columns up to the new count are recreated. Higher ones from a record with more
    // profiles stay in the set, but the writer looks no further than m_wqProfileCount.
    for (int k = 0; k < count; ++k)
        columns.push_back(RecreateSeries(*m_wqSeries, ProfileColumnName(k), rows));
    // Values are stored as they are read, so a file that ends within a row keeps that row's first
    // values, and the rest stay at the zeros of the new columns.
    for (int i = 0; i < rows; ++i) {
        double v = 0;
        if (!r.Get(v))
            return;
        SetSeriesValue(*time, i, v);
        for (CWHScalarField* column : columns) {
            if (!r.Get(v))
                return;
            SetSeriesValue(*column, i, v);
        }
    }
}

// ---- ".wq_dif" -----------------------------------------------------------------------

bool CFFOrva2d_parameters::WriteWaterQualityDiffusivity()
{
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    t.Row(m_wqDispersionMethod);
    t.Row(m_wqDispersionRatio);
    t.Row(m_wqSchmidtNumber);
    t.Row(m_wqMinimumDispersion);
    // No series is involved, so false can only mean that the file was not written.
    return CommitFile(FilePath(".wq_dif"), t.Text());
}

void CFFOrva2d_parameters::ReadWaterQualityDiffusivity()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".wq_dif"), text))
        return;
    ValueReader r(text);
    r.Get(m_wqDispersionMethod);
    r.Get(m_wqDispersionRatio);
    r.Get(m_wqSchmidtNumber);
    r.Get(m_wqMinimumDispersion);
}

// ---- ".wq_bed" -----------------------------------------------------------------------

bool CFFOrva2d_parameters::WriteWaterQualityBed()
{
    // Mode 0 means these options need no bed file. The method then refuses without touching an
    // existing one, and WriteWaterQualityFiles counts that as one of its allowed refusals.
    const int mode = WaterQualityBedMode(m_wqSimulationCycle, m_wqEutrophicationOption);
    if (mode == 0)
        return false;
    TextBuilder t(TextBuilder::kDefaultNotation, kLineEnd);
    // The third number is 7 in both modes; only the second tells a reader how many of the seven
    // places carry data.
    t.Row(m_wqBedOrdinateCount, mode, kBedColumns);
    const CWHScalarField* time = FindSeries(*m_wqSeries, L"WQBEDTIME");
    if (time) {
        // In mode 1 the single column (the DO) stands in place 4 of the seven.
        std::vector<const CWHScalarField*> columns(kBedColumns, nullptr);
        if (mode == 7) {
            for (int j = 0; j < kBedColumns; ++j)
                columns[static_cast<std::size_t>(j)] = FindSeries(*m_wqSeries, BedColumnName(j));
        } else {
            // Places count from 0, so four zeros come before the value. A time of 3600 with 2.5 in
            // WQBED_0 becomes 3600, 0, 0, 0, 0, 2.5, 0, 0.
            columns[4] = FindSeries(*m_wqSeries, BedColumnName(0));
        }
        for (int i = 0; i < m_wqBedOrdinateCount; ++i) {
            t.ValueThenTab(SeriesValue(*time, i));
            for (const CWHScalarField* column : columns)
                t.ValueThenTab(ValueOrZero(column, i));
            t.EndLine();
        }
    }
    return CommitFile(FilePath(".wq_bed"), t.Text()) && time;
}

void CFFOrva2d_parameters::ReadWaterQualityBed()
{
    // The record's options decide whether the file is looked at; in mode 0 it is not even opened,
    // and the bed series stay as they are.
    const int recordMode = WaterQualityBedMode(m_wqSimulationCycle, m_wqEutrophicationOption);
    if (recordMode == 0)
        return;
    const std::string path = FilePath(".wq_bed");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int rows = 0, fileMode = 0, valuesPerRow = 0;
    r.Get(rows);
    r.Get(fileMode);
    // This number is read only to get past it. The row width used below comes from kBedColumns.
    r.Get(valuesPerRow);
    if (!r.Ok())
        return;
    // After a Yes the file is renamed and the count and columns keep their present values. After a
    // No the reading goes on in the file's own mode, not the record's.
    if (fileMode != recordMode) {
        if (orva::AskBeforeDeleting(
                L"The existing .wq_bed file is not conistsent with the current Water Quality simulation options! \n"
                L"Do you want to re-create a new .wq_bed file? If Yes, the current .wq_bed wil be deleted\uFF01",
                L"ORVA_GUI-Question")) {
            // The old file becomes the backup (replacing an older one), so it is never lost.
            orva::RenamePath(path, FilePath(".wq_bed0"));
            return;
        }
    }
    // The width is 8 in either mode, so 10 rows ask for 80 values even where a single column
    // carries data.
    if (rows > 0 && !parameter_io::RowsFitFile(path, L"rows of the bed layer", rows, 1 + kBedColumns, r.Remaining()))
        return;
    m_wqBedOrdinateCount = rows;
    if (rows <= 0)
        return;
    // All the old columns go first, because the file may bring fewer. Going from mode 7 to mode 1
    // would otherwise leave WQBED_1 to WQBED_6 beside a new time column they do not belong to.
    RemoveSeries(*m_wqSeries, L"WQBEDTIME");
    for (int j = 0; j < kBedColumns; ++j)
        RemoveSeries(*m_wqSeries, BedColumnName(j));
    CWHScalarField* time = RecreateSeries(*m_wqSeries, L"WQBEDTIME", rows);
    std::vector<CWHScalarField*> columns(kBedColumns, nullptr);
    // The mode comes from the file and may be any number, while the list has seven places. The
    // clamp keeps the index inside it: 1 stays 1, -2 becomes 0 and 12 becomes 7.
    const int columnCount = std::clamp(fileMode, 0, kBedColumns);
    for (int j = 0; j < columnCount; ++j)
        columns[static_cast<std::size_t>(j)] = RecreateSeries(*m_wqSeries, BedColumnName(j), rows);
    for (int i = 0; i < rows; ++i) {
        double v = 0;
        if (!r.Get(v))
            return;
        SetSeriesValue(*time, i, v);
        // All seven values are read even where no column takes them, since the next row's time
        // would otherwise be read from the middle of this row.
        for (int j = 0; j < kBedColumns; ++j) {
            if (!r.Get(v))
                return;
            // This undoes the writer's placing: in mode 1 the value at place 4 goes to WQBED_0 and
            // the other six are dropped. In other modes place j goes to column j, and places
            // without a column are null and skipped.
            CWHScalarField* target = fileMode == 1 ? (j == 4 ? columns[0] : nullptr) : columns[static_cast<std::size_t>(j)];
            if (target)
                SetSeriesValue(*target, i, v);
        }
    }
}
